// Fuzz target: a file read as a BMP, an icon and a cursor (LoadImage with
// LR_LOADFROMFILE, at its own size and resized), each result drawn into a
// memory context and freed.
#include <windows.h>

#include "testsupport/MemoryCanvas.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// TMPDIR must be set, because a std::string cannot be built from the null pointer getenv gives for
// a missing variable.
std::string InputPath() { return std::string(std::getenv("TMPDIR")) + "/input.img"; }

void PutFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends and a
  // reader that opens the path next sees all of it. Truncating keeps the tail of a longer earlier
  // input out of a shorter one.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes over the bitmap and deletes it, so the caller must not use the handle afterwards.
void DrawBitmap(HDC target, HBITMAP bitmap) {
  HDC source = CreateCompatibleDC(target);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(target, 0, 0, 64, 64, source, 0, 0, SRCCOPY);
  // The bitmap has to leave the source context first, since GDI does not delete a bitmap that is
  // still selected into one.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

// Takes over the icon and destroys it. Zero width and height without DI_DEFAULTSIZE draw it at its
// own size.
void DrawIconHandle(HDC target, HICON icon) {
  DrawIconEx(target, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  ICONINFO info{};
  // GetIconInfo hands out new bitmaps that belong to the caller, so both are deleted here or each
  // input would leak them. The colour bitmap is null for a black-and-white icon.
  if (GetIconInfo(icon, &info)) {
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
  DestroyIcon(icon);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputPath();
  PutFile(path, std::vector<std::uint8_t>(data, data + size));
  tvtest::MemoryCanvas canvas(64, 64);
  // Side 0 without LR_DEFAULTSIZE keeps the size stored in the file, and 16 makes the loader
  // resize.
  for (int side : {0, 16}) {
    if (HANDLE bitmap = LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, side, side, LR_LOADFROMFILE))
      DrawBitmap(canvas.dc(), static_cast<HBITMAP>(bitmap));
    for (UINT type : {IMAGE_ICON, IMAGE_CURSOR}) {
      if (HANDLE icon = LoadImage(nullptr, path.c_str(), type, side, side, LR_LOADFROMFILE))
        DrawIconHandle(canvas.dc(), static_cast<HICON>(icon));
    }
  }
  return 0;
}

// Seeds: BMP files of each depth and an icon and a cursor file, made from
// the bits the layer gives for a drawn bitmap.
namespace {

std::vector<std::uint8_t> PackedDib(HDC dc, HBITMAP bitmap, int bpp, int width, int height) {
  // Room for the largest colour table, 256 entries, because GetDIBits writes the table behind the
  // header at 8 bits per pixel and below.
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
  header->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header->bmiHeader.biWidth = width;
  header->bmiHeader.biHeight = height;
  header->bmiHeader.biPlanes = 1;
  header->bmiHeader.biBitCount = static_cast<WORD>(bpp);
  header->bmiHeader.biCompression = BI_RGB;
  // Rows are padded to whole 32-bit units: 16 pixels at 1 bit give (16 + 31) / 32 = 1 unit or 4
  // bytes, and at 24 bits (384 + 31) / 32 = 12 units or 48 bytes.
  const std::size_t stride = ((std::size_t(width) * bpp + 31) / 32) * 4;
  std::vector<std::uint8_t> bits(stride * height);
  GetDIBits(dc, bitmap, 0, height, bits.data(), header, DIB_RGB_COLORS);
  const std::size_t colors = bpp <= 8 ? (std::size_t{1} << bpp) : 0;
  // Keeps only the table entries this depth uses (2, 16 or 256, none above 8 bits), so that the
  // bits follow directly.
  std::vector<std::uint8_t> out(info.begin(), info.begin() + sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

std::vector<std::uint8_t> BmpFile(const std::vector<std::uint8_t>& dib, int bpp) {
  const std::size_t colors = bpp <= 8 ? (std::size_t{1} << bpp) : 0;
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  w.U16(0x4D42);
  w.U32(static_cast<std::uint32_t>(14 + dib.size()));
  w.U32(0);
  // Offset of the pixel bits from the start of the file: 14 + 40 + 256 * 4 = 1078 at 8 bits, 54 at
  // 24 or 32.
  w.U32(static_cast<std::uint32_t>(14 + sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD)));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// An icon or cursor file of one image: the DIB with its height doubled and
// an AND mask of zeros after the colour bits.
std::vector<std::uint8_t> IconFile(std::vector<std::uint8_t> dib, int side, bool cursor) {
  std::vector<std::uint8_t> patched;
  tv::ByteWriter doubled(patched);
  // The first 8 bytes, header size and width, stay as they are; the height at bytes 8 to 11 is
  // replaced, and copying resumes at byte 12.
  for (std::size_t i = 0; i < 8; ++i) doubled.U8(dib[i]);
  doubled.I32(side * 2);
  std::copy(dib.begin() + 12, dib.end(), std::back_inserter(patched));
  // One 4-byte mask row per image row, which fits sides up to 32: side 16 adds 64 bytes.
  patched.resize(patched.size() + std::size_t(side) * 4, 0);
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  w.U16(0);
  w.U16(cursor ? 2 : 1);
  w.U16(1);
  w.U8(static_cast<std::uint8_t>(side));
  w.U8(static_cast<std::uint8_t>(side));
  w.U8(0);
  w.U8(0);
  // An icon's entry holds planes and bits per pixel in these two fields, a cursor's the hotspot,
  // here (3, 5). The fixed 32 means the DIB passed in must be a 32-bit one.
  w.U16(cursor ? 3 : 1);
  w.U16(cursor ? 5 : 32);
  w.U32(static_cast<std::uint32_t>(patched.size()));
  // The image starts after the 6-byte file header and one 16-byte entry.
  w.U32(22);
  out.insert(out.end(), patched.begin(), patched.end());
  return out;
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  constexpr int kSide = 16;
  tvtest::MemoryCanvas canvas(kSide, kSide, RGB(0, 128, 255));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT box{2, 2, 10, 12};
  FillRect(canvas.dc(), &box, red);
  DeleteObject(red);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  MoveToEx(canvas.dc(), 0, 15, nullptr);
  LineTo(canvas.dc(), 15, 0);
  const std::string base(folder);
  for (int bpp : {1, 4, 8, 24, 32}) {
    const auto dib = PackedDib(canvas.dc(), canvas.bitmap(), bpp, kSide, kSide);
    PutFile(base + "/depth" + std::to_string(bpp) + ".bmp", BmpFile(dib, bpp));
  }
  const auto dib = PackedDib(canvas.dc(), canvas.bitmap(), 32, kSide, kSide);
  PutFile(base + "/icon.ico", IconFile(dib, kSide, false));
  PutFile(base + "/cursor.cur", IconFile(dib, kSide, true));
}
