// Fuzz target: a bitmap file read by SK_ReadDIBFile from an open file and
// written back by SK_SaveDIB.
#include "SeedDrawing.h"

#include "win32/ByteIO.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Returns 0 when the file cannot be opened, so callers can test the int directly; the handle is
// narrowed to the int that the SK file calls take. Reading needs an existing file, while writing
// empties one left by an earlier input.
int Open(const std::string& path, bool write) {
  HANDLE f = CreateFile(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                        write ? CREATE_ALWAYS : OPEN_EXISTING, 0, nullptr);
  return f == INVALID_HANDLE_VALUE ? 0 : static_cast<int>(reinterpret_cast<std::uintptr_t>(f));
}

// Widening through unsigned zero-extends the int; a direct cast would sign-extend a handle with
// its top bit set into a different 64-bit value.
void Close(int file) { CloseHandle(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(static_cast<unsigned>(file)))); }

// TMPDIR must be set, because a std::string cannot be built from the null that getenv otherwise
// returns.
std::string TempPath(const char* name) { return std::string(std::getenv("TMPDIR")) + "/" + name; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = TempPath("input.bmp");
  grafexfuzz::PutFile(in, data, size);
  const int file = Open(in, false);
  if (!file) return 0;
  HDIB dib = SK_ReadDIBFile(file);
  // Closed before the result is tested, so a rejected bitmap does not leave its handle open.
  Close(file);
  if (!dib) return 0;
  if (const int out = Open(TempPath("output.bmp"), true)) {
    SK_SaveDIB(dib, out);
    Close(out);
  }
  GlobalFree(dib);
  return 0;
}

// Seeds: 24-bit and 8-bit bitmaps written by SK_SaveDIB.
namespace {

HGLOBAL Dib(int width, int height, int bpp) {
  // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, giving 16 bytes; at 8
  // bits they are 40 bits, giving 8.
  const std::size_t stride = ((std::size_t(width) * bpp + 31) / 32) * 4;
  const std::size_t colors = bpp <= 8 ? (std::size_t{1} << bpp) : 0;
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter w(bytes);
  w.U32(40);
  w.I32(width);
  w.I32(height);
  w.U16(1);
  w.U16(static_cast<std::uint16_t>(bpp));
  w.U32(BI_RGB);
  w.U32(static_cast<std::uint32_t>(stride * height));
  w.I32(2835);
  w.I32(2835);
  // Zero colours used means the full table for the depth, which is the 256 entries written below
  // for 8 bits.
  w.U32(0);
  w.U32(0);
  // Builds a grey ramp: entry 1 is 0x010101 and entry 255 is 0xFFFFFF, with the fourth byte left
  // at zero.
  for (std::size_t i = 0; i < colors; ++i) w.U32(static_cast<std::uint32_t>(i * 0x010101));
  for (std::size_t i = 0; i < stride * height; ++i) w.U8(static_cast<std::uint8_t>(i * 5));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  return block;
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  for (int bpp : {24, 8}) {
    HGLOBAL dib = Dib(5, 3, bpp);
    if (const int out = Open(std::string(folder) + "/depth" + std::to_string(bpp) + ".bmp", true)) {
      SK_SaveDIB(dib, out);
      Close(out);
    }
    GlobalFree(dib);
  }
}
