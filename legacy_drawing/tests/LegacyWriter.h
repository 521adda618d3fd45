#pragma once
// Lays out old-format drawings byte by byte for the tests: container files,
// packed drawing files and the packed drawing's memory form, from a short
// list of objects. Damaged variants are made by changing one field of a
// good image at the offsets it reports.
#include <windows.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace legacytest {

struct Pt {
  short x = 0, y = 0, z = 0;
};

struct Object {
  BYTE type = 1;
  BYTE state = 0;
  BYTE selected = 0;
  BYTE layer = 0;
  std::vector<Pt> points;
  BYTE byte0 = 0;  // a text's multi-line flag
  BYTE width = 0, style = 0, brush = 0, bkMode = 0;
  std::array<BYTE, 9> colours{};  // line or text, brush, background: blue, green, red each
  std::string text;
  short height = 100, escapement = 0, orientation = 0;
  BYTE font = 0, pitch = 0x22;
  WORD bits = 4;
  std::vector<BYTE> image;  // type 14
  WORD owner = 0;
};

struct MObject {
  BYTE state = 0;
  std::vector<WORD> members;
};

struct Drawing {
  std::vector<Object> objects;
  std::vector<MObject> mobjects;
  std::vector<BYTE> extra;
  WORD firstLabel = 1;
  std::set<int> hidden;
  std::vector<std::string> faces = {"Arial"};
  BYTE defaultLayer = 0;
};

// The bytes, where each stored block starts in them (npos: not stored) and
// the offset of the descriptors' header part.
struct Image {
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::vector<BYTE> bytes;
  std::array<std::size_t, 13> at{};
  std::size_t descriptors = 12, descriptorStep = 8;  // of the used word: + 4 (memory form: + 2)
  std::size_t usedWord(int block) const { return descriptors + descriptorStep * block + (descriptorStep == 8 ? 4 : 2); }
  std::size_t imagesAt = npos;
};

Image ContainerFile(const Drawing& d);
Image PackedFile(const Drawing& d);
Image PackedMemory(const Drawing& d);

// The handle word a written descriptor or image record holds: it names
// nothing in the reading process.
constexpr DWORD kStaleHandle = 0x7EADBEEF;

// A one-field change of an image.
void PutU8(std::vector<BYTE>& b, std::size_t at, BYTE v);
void PutU16(std::vector<BYTE>& b, std::size_t at, WORD v);
WORD GetU16(const std::vector<BYTE>& b, std::size_t at);

}  // namespace legacytest
