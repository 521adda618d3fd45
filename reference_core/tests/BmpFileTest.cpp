// The BMP helpers: the size rule and its limit, the colour table and
// palette, and damaged files, which are refused without reading past
// their end.
#include "BmpBytes.h"
#include "BmpFile.h"

#include <gtest/gtest.h>

#include "testsupport/MemoryCanvas.h"
#include "testsupport/TestEnv.h"

#include <string>

namespace {

using kelvanetest::BmpBytes;

// Files written by the tests go to a scratch folder, and cases may overwrite one another's file
// under the same name.
std::string Temp(const std::string& name) { return tvtest::Folder("bmp") + "/" + name; }

// The damaged pictures are ready-made files in the source tree, unlike those that BmpBytes writes.
std::string Damaged(const std::string& name) { return tvtest::SourceDir() + "/reference_core/tests/resources/" + name; }

int SizeOf(const std::string& path, long& width, long& height) { return ReadBmpSize(path.c_str(), width, height); }

struct SizeCase {
  const char* what;
  BmpBytes bmp;
  int result;
  long width, height;
};

// The limit is 900000 bytes of rows, tried on both sides. A declared size counts as it stands;
// with 0 declared, width, height and depth give it. At 24 bits, 601 pixels take 1804 bytes a row
// with padding, so 500 rows make 902000 and are refused.
TEST(BmpFile, TheSizeRuleAndItsLimit) {
  BmpBytes declared900000;
  declared900000.sizeImage = 900000;
  // Without rows the file is far shorter than the size it declares, and the case passes all the
  // same: the size check goes by the headers.
  declared900000.rows = false;
  BmpBytes declared900001 = declared900000;
  declared900001.sizeImage = 900001;
  BmpBytes implied600;  // 600 x 500 x 3 = 900000 bytes
  implied600.width = 600;
  implied600.height = 500;
  implied600.rows = false;
  BmpBytes implied601 = implied600;
  implied601.width = 601;
  BmpBytes topDown;
  topDown.width = 5;
  topDown.height = -3;
  BmpBytes hugeTopDown = topDown;
  // Five pixels take 16 bytes a row, so 0x7FFFFFFF rows need about 34 billion bytes. Kept in a
  // signed 32-bit number, the product would wrap to -16 and slip under the limit.
  hugeTopDown.height = -0x7FFFFFFF;
  hugeTopDown.rows = false;
  const SizeCase cases[] = {
      {"900000 declared bytes pass", declared900000, 1, 4, 2},
      {"900001 declared bytes are refused", declared900001, -2, 0, 0},
      {"600 x 500 x 24 passes", implied600, 1, 600, 500},
      {"601 x 500 x 24 is refused", implied601, -2, 0, 0},
      {"a top-down picture reports a positive height", topDown, 1, 5, 3},
      {"a huge negative height is refused", hugeTopDown, -2, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting at -5 shows that a refusal writes 0 into both values instead of leaving them alone.
    long width = -5, height = -5;
    EXPECT_EQ(SizeOf(c.bmp.Write(Temp("size.bmp")), width, height), c.result) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
  }
  long width = -5, height = -5;
  // A file that cannot be opened gives -1, apart from the -2 of a picture that is too large.
  EXPECT_EQ(SizeOf(Temp("missing.bmp"), width, height), -1);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// Depths of 1, 4 and 8 bits bring a colour table of 2, 16 and 256 entries and must yield a palette
// of that length; 24 and 32 bits store colours directly and leave the palette null.
TEST(BmpFile, PicturesOfEveryDepthLoadWithTheirPalettes) {
  tvtest::MemoryCanvas canvas(32, 32);
  const struct {
    std::uint16_t bits;
    std::uint32_t table;
    int entries;  // of the palette; 0: none
  } cases[] = {{1, 2, 2}, {4, 16, 16}, {8, 256, 256}, {24, 0, 0}, {32, 0, 0}};
  for (const auto& c : cases) {
    BmpBytes bmp;
    bmp.bits = c.bits;
    bmp.tableEntries = c.table;
    // This fill keeps the pixel indexes at 0 or 1, within even the two-entry table of the 1-bit
    // case.
    bmp.fill = 0x01;
    HBITMAP bitmap = nullptr;
    HPALETTE palette = nullptr;
    ASSERT_EQ(LoadBmpFile(canvas.dc(), bmp.Write(Temp("depth.bmp")).c_str(), bitmap, palette), 1) << c.bits;
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    if (c.entries) {
      ASSERT_NE(palette, nullptr) << c.bits;
      WORD count = 0;
      // For a palette, GetObject stores the number of entries in a WORD.
      GetObject(palette, sizeof count, &count);
      EXPECT_EQ(count, c.entries) << c.bits;
      DeleteObject(palette);
    } else {
      EXPECT_EQ(palette, nullptr) << c.bits;
    }
    // A successful load hands both handles to the caller, who must delete them.
    DeleteObject(bitmap);
  }
}

TEST(BmpFile, TheSampleImageOf256ColoursGetsA256EntryPalette) {
  tvtest::MemoryCanvas canvas(80, 60);
  const std::string file = tvtest::SourceDir() + "/data/images/km_klemme.bmp";
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  ASSERT_EQ(LoadBmpFile(canvas.dc(), file.c_str(), bitmap, palette), 1);
  WORD count = 0;
  GetObject(palette, sizeof count, &count);
  EXPECT_EQ(count, 256);
  EXPECT_EQ(DrawBmp(canvas.dc(), bitmap, palette, 0, 0), 1);
  // A terminal of the first table colour beyond the grey ramp (red).
  EXPECT_EQ(GetPixel(canvas.dc(), 7, 20), RGB(200, 40, 40));
  DeleteObject(bitmap);
  DeleteObject(palette);
}

TEST(BmpFile, DamagedFilesAreRefused) {
  const char* const files[] = {"negative_height.bmp", "huge_colours.bmp", "offset_past_end.bmp",
                               "truncated_rows.bmp",  "short_header.bmp", "not_a_bitmap.bmp",
                               "compressed.bmp"};
  tvtest::MemoryCanvas canvas(16, 16);
  for (const char* name : files) {
    // The handles start as non-null dummies, so the checks below prove that a failed load resets
    // both; a caller can then test them for null without having cleared them first.
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
    HPALETTE palette = reinterpret_cast<HPALETTE>(1);
    EXPECT_EQ(LoadBmpFile(canvas.dc(), Damaged(name).c_str(), bitmap, palette), 0) << name;
    EXPECT_EQ(bitmap, nullptr) << name;
    EXPECT_EQ(palette, nullptr) << name;
  }
  // The headers alone decide the size: a damaged header cannot be read.
  long width = 0, height = 0;
  // A header that cannot be read gives -1, while a readable one with an excessive height gives -2.
  EXPECT_EQ(SizeOf(Damaged("short_header.bmp"), width, height), -1);
  EXPECT_EQ(SizeOf(Damaged("not_a_bitmap.bmp"), width, height), -1);
  EXPECT_EQ(SizeOf(Damaged("negative_height.bmp"), width, height), -2);
}

TEST(BmpFile, TheCopiesDrawWholePartAndStretched) {
  BmpBytes bmp;
  bmp.width = 8;
  bmp.height = 8;
  bmp.fill = 0x00;  // black
  tvtest::MemoryCanvas canvas(40, 40);
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  ASSERT_EQ(LoadBmpFile(canvas.dc(), bmp.Write(Temp("black.bmp")).c_str(), bitmap, palette), 1);
  EXPECT_EQ(DrawBmp(canvas.dc(), bitmap, palette, 2, 2), 1);
  // Eight pixels from 2 cover 2 to 9, so (9, 9) is the last black pixel and (10, 10) is still the
  // white canvas.
  EXPECT_EQ(GetPixel(canvas.dc(), 9, 9), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 10), RGB(255, 255, 255));
  // Right and bottom are exclusive: the part is 3 x 3 pixels and covers x 20 to 22 and y 2 to 4 on
  // the canvas.
  RECT part{0, 0, 3, 3};
  EXPECT_EQ(DrawBmpPart(canvas.dc(), bitmap, palette, 20, 2, part), 1);
  EXPECT_EQ(GetPixel(canvas.dc(), 22, 4), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 23, 5), RGB(255, 255, 255));
  // The rectangle gives the stretched size, and the two numbers before it in the call give the
  // place: 16 x 4 from (2, 30) covers x 2 to 17 and y 30 to 33.
  RECT target{0, 0, 16, 4};
  EXPECT_EQ(StretchBmp(canvas.dc(), bitmap, palette, 2, 30, target), 1);
  EXPECT_EQ(GetPixel(canvas.dc(), 17, 33), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 18, 33), RGB(255, 255, 255));
  EXPECT_EQ(DrawBmp(nullptr, bitmap, palette, 0, 0), 0);
  // A 24-bit picture has no palette, so the bitmap is the one handle to delete.
  DeleteObject(bitmap);
}

TEST(BmpFile, TheTransparentColourLeavesTheTargetAsItWas) {
  // The blue target makes the skipped pixels visible: where the source is white, blue must remain,
  // and the red and green pixels must be copied unchanged.
  tvtest::MemoryCanvas source(4, 1), target(4, 1, RGB(0, 0, 255));
  SetPixel(source.dc(), 0, 0, RGB(255, 255, 255));
  SetPixel(source.dc(), 1, 0, RGB(255, 0, 0));
  SetPixel(source.dc(), 2, 0, RGB(255, 255, 255));
  SetPixel(source.dc(), 3, 0, RGB(0, 128, 0));
  DrawBmpTransparent(target.dc(), source.dc(), 0, 0, 4, 1, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(target.dc(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(target.dc(), 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(target.dc(), 2, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(target.dc(), 3, 0), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(source.dc(), 0, 0), RGB(255, 255, 255)) << "the source is left as it was";
}

}  // namespace
