// Bitmap files read into global blocks and written back.
#include "RenderTestSupport.h"

#include <fstream>

using namespace grafextest;
using namespace grafex;

namespace {

// Returns 0 for a failed open, because INVALID_HANDLE_VALUE is not zero and callers test the
// result as a plain flag. Writing uses CREATE_ALWAYS, so a file left by an earlier run is emptied
// first.
int Open(const std::string& path, bool write) {
  HANDLE f = CreateFile(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                        write ? CREATE_ALWAYS : OPEN_EXISTING, 0, nullptr);
  return f == INVALID_HANDLE_VALUE ? 0 : static_cast<int>(HandleValue(f));
}

// The cast passes through unsigned so that a negative int is not sign-extended into the upper half
// of a 64-bit handle.
void Close(int file) { CloseHandle(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(static_cast<unsigned>(file)))); }

HDIB Read(const std::string& path) {
  const int f = Open(path, false);
  HDIB dib = f ? SK_ReadDIBFile(f) : nullptr;
  if (f) Close(f);
  return dib;
}

}  // namespace

TEST(DibFiles, ABitmapFileReadsAndWritesBackByteForByte) {
  const std::string folder = tvtest::Folder("dib");
  const std::string original = WriteBitmapFile(folder + "/in.bmp", 5, 3, 10, 20, 30);
  HDIB dib = Read(original);
  ASSERT_NE(nullptr, dib);
  const std::string bytes = FileContents(original);
  // The block starts at the information header, so the 14 bytes of the file header are skipped in
  // the comparison.
  EXPECT_EQ(0, std::memcmp(GlobalLock(dib), bytes.data() + 14, bytes.size() - 14));
  GlobalUnlock(dib);
  const std::string copy = folder + "/out.bmp";
  const int out = Open(copy, true);
  ASSERT_EQ(1, SK_SaveDIB(dib, out));
  Close(out);
  // The image size the writer computes (3 rows of 16 bytes) goes into its field.
  std::string expected = bytes;
  // Offset 34 is the 14-byte file header plus 20, the low byte of biSizeImage.
  expected[34] = 48;
  EXPECT_EQ(expected, FileContents(copy));
  GlobalFree(dib);
}

TEST(DibFiles, WhatIsNoBitmapOrNoInformationHeaderIsRefused) {
  const std::string folder = tvtest::Folder("dib");
  {
    std::ofstream(folder + "/text.bmp", std::ios::binary) << "XX this is no bitmap file at all";
    std::ofstream(folder + "/short.bmp", std::ios::binary) << "BM";
  }
  EXPECT_EQ(nullptr, Read(folder + "/text.bmp"));
  EXPECT_EQ(nullptr, Read(folder + "/short.bmp"));
  EXPECT_EQ(nullptr, SK_ReadDIBFile(0));

  // A core header (12 bytes) is not written, nor a header that announces
  // more bits than the block holds.
  HGLOBAL core = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  static_cast<BYTE*>(GlobalLock(core))[0] = 12;
  GlobalUnlock(core);
  const int out = Open(folder + "/never.bmp", true);
  EXPECT_EQ(0, SK_SaveDIB(core, out));
  auto* p = static_cast<BYTE*>(GlobalLock(core));
  // Now a 40-byte header claims 200 by 200 pixels at 24 bits: 600 bytes a row, 120000 in all,
  // against a block of 64.
  p[0] = 40, p[4] = 200, p[8] = 200, p[12] = 1, p[14] = 24;
  GlobalUnlock(core);
  EXPECT_EQ(0, SK_SaveDIB(core, out));
  EXPECT_EQ(0, SK_SaveDIB(nullptr, out));
  Close(out);
  // Opening for writing already created the file, so its being empty shows that none of the three
  // refusals wrote a byte.
  EXPECT_EQ("", FileContents(folder + "/never.bmp"));
  GlobalFree(core);
}
