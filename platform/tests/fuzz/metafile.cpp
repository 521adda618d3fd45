// Fuzz target: the bytes as an enhanced metafile and as an old (16-bit)
// metafile, each played into a memory context, into a frame and through
// record enumeration.
#include <windows.h>

#include "testsupport/MemoryCanvas.h"
#include "win32/ByteIO.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

int CALLBACK PlayRecord(HDC hdc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM) {
  PlayEnhMetaFileRecord(hdc, table, record, static_cast<UINT>(objects));
  return 1;
}

void Play(HDC dc, HENHMETAFILE metafile) {
  if (!metafile) return;
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  char description[256];
  GetEnhMetaFileDescription(metafile, sizeof description, description);
  const RECT frame{0, 0, 64, 48};
  PlayEnhMetaFile(dc, metafile, &frame);
  EnumEnhMetaFile(dc, metafile, PlayRecord, nullptr, &frame);
  DeleteEnhMetaFile(metafile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvtest::MemoryCanvas canvas(64, 48);
  Play(canvas.dc(), SetEnhMetaFileBits(static_cast<UINT>(size), data));
  const METAFILEPICT picture{MM_ANISOTROPIC, 2000, 1500, nullptr};
  Play(canvas.dc(), SetWinMetaFileBits(static_cast<UINT>(size), data, nullptr, &picture));
  return 0;
}

// Seeds: an enhanced metafile recorded by the layer, and an old metafile
// of a few records written out here (the layer records no old ones).
namespace {

void PutFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> RecordedEmf() {
  const RECT frame{0, 0, 2000, 1500};
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &frame, "Tovren\0Tavle\0");
  HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 200, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, 5, 5, 40, 30);
  Ellipse(dc, 10, 10, 60, 45);
  const POINT points[] = {{0, 0}, {30, 40}, {60, 5}};
  Polygon(dc, points, 3);
  TextOut(dc, 4, 20, "Q1 \xe6\xf8\xe5", 7);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<std::uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  return bytes;
}

void Record(tv::ByteWriter& w, std::uint16_t function, std::initializer_list<std::int16_t> params) {
  w.U32(static_cast<std::uint32_t>(3 + params.size()));
  w.U16(function);
  for (std::int16_t p : params) w.I16(p);
}

std::vector<std::uint8_t> OldMetafile() {
  std::vector<std::uint8_t> body;
  tv::ByteWriter r(body);
  Record(r, 0x020B, {0, 0});        // SetWindowOrg
  Record(r, 0x020C, {48, 64});      // SetWindowExt
  Record(r, 0x02FC, {0, 0xFF, 0, 0});  // CreateBrushIndirect: solid red
  Record(r, 0x012D, {0});           // SelectObject
  Record(r, 0x041B, {30, 50, 4, 4});  // Rectangle
  Record(r, 0x0418, {40, 60, 10, 10});  // Ellipse
  Record(r, 0x01F0, {0});           // DeleteObject
  Record(r, 0x0000, {});            // end
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  w.U16(1);   // memory metafile
  w.U16(9);   // header size in words
  w.U16(0x0300);
  w.U32(static_cast<std::uint32_t>(9 + body.size() / 2));
  w.U16(1);   // objects
  w.U32(7);   // longest record in words
  w.U16(0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  PutFile(std::string(folder) + "/drawing.emf", RecordedEmf());
  PutFile(std::string(folder) + "/shapes.wmf", OldMetafile());
}
