// Device-independent bitmap files: read after their file header into a
// global block, and written back with a file header of their own.
#include "FileTargets.h"
#include "Render.h"
#include "grafex/SkRender.h"

#include <cstdlib>
#include <vector>

using namespace grafex;

namespace {

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40, kCoreHeader = 12;
constexpr WORD kBitmapMagic = 19778;  // "BM"

// A short read counts as failure; a length of 0 succeeds without touching the file.
bool ReadExactly(HANDLE f, void* to, DWORD n) {
  DWORD read = 0;
  return n == 0 || (ReadFile(f, to, n, &read, nullptr) && read == n);
}

// Entries of the colour table and their size for a header form.
std::size_t ColourTableBytes(const Bytes& dib) {
  // A 40-byte header may give its own entry count at offset 32; otherwise depths of 1, 4 and 8
  // bits have a full table and other depths none. An 8-bit image with count 0 takes 256 * 4 = 1024
  // bytes, a 4-bit one with the 12-byte header 16 * 3 = 48.
  const DWORD headerSize = dib.U32(0);
  const int bits = headerSize == kCoreHeader ? dib.U16(10) : dib.U16(14);
  std::size_t entries = 0;
  if (headerSize == kInfoHeader && dib.U32(32) != 0) entries = dib.U32(32);
  else if (bits == 1 || bits == 4 || bits == 8) entries = std::size_t{1} << bits;
  return entries * (headerSize == kCoreHeader ? 3 : 4);
}

}  // namespace

HDIB SK_ReadDIBFile(HFILE file) {
  HANDLE f = FileFromInt(file);
  const DWORD length = GetFileSize(f, nullptr);
  if (length == INVALID_FILE_SIZE || length < kFileHeader) return nullptr;
  BYTE head[kFileHeader] = {};
  if (!ReadExactly(f, head, kFileHeader) || (head[0] | head[1] << 8) != kBitmapMagic) return nullptr;
  // The block is as long as the whole file, so the 14 bytes left over at its end stay zero. On
  // success it passes to the caller.
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
  if (!dib) return nullptr;
  const bool ok = ReadExactly(f, GlobalLock(dib), length - static_cast<DWORD>(kFileHeader));
  GlobalUnlock(dib);
  if (!ok) {
    GlobalFree(dib);
    return nullptr;
  }
  return dib;
}

int SK_SaveDIB(HDIB dib, HFILE file) {
  if (!dib) return 0;
  const std::size_t size = GlobalSize(dib);
  if (size < kInfoHeader) return 0;
  const Bytes b(static_cast<BYTE*>(GlobalLock(dib)), size);
  int result = 0;
  try {
    if (b.U32(0) == kInfoHeader) {
      const DWORD compression = b.U32(16);
      DWORD bits = b.U32(20);
      // Run-length rows have no fixed length, so their stored size is kept; for the rest it is
      // computed and written back into the caller's block.
      if (compression != BI_RLE8 && compression != BI_RLE4) {
        // Rows are padded to 4 bytes: 10 pixels of 24 bits give (240 + 31) / 32 * 4 = 32.
        const DWORD rowBytes = (static_cast<DWORD>(b.U16(14)) * b.U32(4) + 31) / 32 * 4;
        // A top-down bitmap has a negative height.
        bits = rowBytes * static_cast<DWORD>(std::labs(b.I32(8)));
        b.SetU32(20, bits);
      }
      const std::size_t table = ColourTableBytes(b);
      const std::size_t body = kInfoHeader + table + bits;
      b.At(0, body);  // the block must hold what its header announces
      BYTE head[kFileHeader] = {};
      const Bytes h(head, kFileHeader);
      h.SetU16(0, kBitmapMagic);
      h.SetU32(2, static_cast<DWORD>(kFileHeader + body));
      h.SetU32(10, static_cast<DWORD>(kFileHeader + kInfoHeader + table));
      HANDLE f = FileFromInt(file);
      result = WriteAll(f, head, kFileHeader) && WriteAll(f, b.data(), static_cast<DWORD>(body)) ? 1 : 0;
    }
  } catch (const CBriselException&) {
    // Caught here so that the unlock below still runs.
    result = 0;
  }
  GlobalUnlock(dib);
  return result;
}
