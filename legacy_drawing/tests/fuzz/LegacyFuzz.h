#pragma once
// What the old-format fuzz targets share: the drawings their seeds are laid
// out from (by the tests' writer, tests/LegacyWriter.h: the library itself
// writes no file), the input put into a file for the readers of paths, and
// the work done with whatever the readers accept.
#include "LegacyWriter.h"
#include "grafex/Grafex.h"
#include "vimbrel/Vimbrel.h"
#include "win32/WinMessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace legacyfuzz {

inline legacytest::Object Shape(BYTE type, std::vector<legacytest::Pt> points, BYTE layer = 0) {
  legacytest::Object o;
  o.type = type, o.points = std::move(points), o.layer = layer;
  o.colours = {10, 20, 30, 40, 50, 60, 70, 80, 90}, o.width = 2, o.bkMode = 1;
  return o;
}

inline legacytest::Object Text(const std::string& text, legacytest::Pt at, BYTE layer = 0) {
  legacytest::Object o = Shape(4, {at}, layer);
  o.text = text;
  return o;
}

// One object of every type on three layers, a multi-line text, an image,
// a multi-object, a destroyed object, a hidden layer and extra bytes.
inline legacytest::Drawing EveryType() {
  legacytest::Drawing d;
  d.objects.push_back(Shape(1, {{0, 0}, {100, 50}}));
  d.objects.push_back(Shape(2, {{0, 0}, {50, 50}, {100, 0}, {150, 50}}));
  d.objects.push_back(Shape(3, {{0, 0}, {0, 0}, {-100, 0}, {0, 100}, {100, 0}}));
  d.objects.push_back(Text("Tavle \xe6\xf8\xe5", {10, 20}));
  d.objects.push_back(Shape(5, {{0, 0}, {200, 100}}, 1));
  d.objects.push_back(Shape(6, {{0, 0}, {200, 100}, {20, 20}}, 1));
  legacytest::Object image = Shape(14, {});
  image.image = {0x42, 0x4D, 0, 0, 1, 2, 3, 4};
  d.objects.push_back(image);
  d.objects.push_back(Shape(7, {{0, 0}, {100, 100}}, 1));
  d.objects.push_back(Shape(8, {{0, 0}, {300, 100}}, 1));
  d.objects.push_back(Shape(9, {{0, 0}, {100, 0}, {50, 80}}, 1));
  d.objects.push_back(Shape(11, {{0, 0}, {0, 0}, {-50, 0}, {0, 50}, {50, 0}}, 1));
  d.objects.push_back(Shape(12, {{0, 0}, {0, 0}, {-60, 0}, {0, 60}, {60, 0}}, 1));
  d.objects.push_back(Shape(13, {{0, 0}, {30, 60}, {60, 0}, {90, 60}}, 1));
  legacytest::Object lines = Text("To\nlinjer", {0, -100});
  lines.byte0 = 1;
  d.objects.push_back(lines);
  d.objects.push_back(Shape(1, {{5, 5}, {6, 6}}, 2));
  d.objects.back().state = 3;
  // Last: a plain object of the multi-object type stops the conversion.
  d.objects.push_back(Shape(10, {{0, 0}}, 1));
  d.hidden = {2};
  d.mobjects = {{0, {1, 2}}};
  d.extra = {1, 2, 3};
  d.faces = {"Arial", "Courier New"};
  return d;
}

// A line and a text: the smallest drawing with points and strings.
inline legacytest::Drawing Small() {
  legacytest::Drawing d;
  d.objects.push_back(Shape(1, {{0, 0}, {10, 10}}, 3));
  d.objects.push_back(Text("P3", {0, 5}, 3));
  return d;
}

inline void PutFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The seeds of one writer: an empty drawing, the small one and every type.
using Writer = legacytest::Image (*)(const legacytest::Drawing&);
inline void WriteSeeds(const char* folder, const char* extension, Writer write) {
  const std::string at = std::string(folder) + "/";
  const legacytest::Drawing empty;
  PutFile(at + "empty" + extension, write(empty).bytes);
  PutFile(at + "small" + extension, write(Small()).bytes);
  PutFile(at + "every-type" + extension, write(EveryType()).bytes);
}

// The input as a file of the process's temporary folder (the readers of a
// path take nothing else).
inline std::string InputFile(const std::uint8_t* data, std::size_t size, const char* name) {
  const std::string path = std::string(std::getenv("TMPDIR")) + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// A container read from outside: a packed drawing merged into it, then the
// whole converted into a drawing of the engine.
inline void UseContainer(HGLOBAL container) {
  legacytest::Image piece = legacytest::PackedMemory(Small());
  if (HGLOBAL packed = VBL_LoadPacked(reinterpret_cast<char*>(piece.bytes.data()), '^', 0,
                                      static_cast<DWORD>(piece.bytes.size()))) {
    VBL_AddPacked(container, packed, 0, 1, tagShortPoint{40, -40}, 0);
    VBL_DestroyPacked(packed);
  }
  HMGU engine = SK_CreateBrisel(0);
  VBL_ConvertMGU(container, engine);
  SK_DestroyBrisel(engine);
  VBL_DestroyBrisel(container);
}

// A packed drawing read from outside: merged twice into a new container
// (moved and selected, then on the default layer), which is converted.
inline void UsePacked(HGLOBAL packed) {
  HGLOBAL container = VBL_CreateBrisel(0);
  VBL_AddPacked(container, packed, 0, 1, tagShortPoint{100, 100}, 0);
  VBL_AddPacked(container, packed, 0, 0, tagShortPoint{0, 0}, 1);
  VBL_DestroyPacked(packed);
  HMGU engine = SK_CreateBrisel(0);
  VBL_ConvertMGU(container, engine);
  SK_DestroyBrisel(engine);
  VBL_DestroyBrisel(container);
}

// Every refusal shows the library's error box, which the layer keeps for
// tests: forgotten after each input, so a long run does not gather them.
inline void Done() { tv::ResetMessageBoxes(); }

}  // namespace legacyfuzz
