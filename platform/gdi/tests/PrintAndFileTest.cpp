// The PDF printer, and bitmaps and icons read from files and resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "framework/AfxModule.h"
#include "gdi/GdiSupport.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

using gditest::Canvas;

namespace {

using tvtest::CommandOutput;

// Draws the same two pages for the printer tests, on a context whose document StartDoc has already
// opened. A failed ASSERT here returns only from this helper, so the calling test carries on with
// its own checks.
void PrintTwoPages(HDC dc) {
  // MM_LOMETRIC counts in tenths of a millimetre with y growing upwards, so everything on the page
  // has a negative y. The rectangle below runs from 10 to 100 mm across and from 10 to 60 mm down.
  SetMapMode(dc, MM_LOMETRIC);
  HFONT font = CreateFont(-60, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(dc, font);
  ASSERT_GT(StartPage(dc), 0);
  Rectangle(dc, 100, -100, 1000, -600);
  TextOut(dc, 150, -150, "Tovren utskrift", 15);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  Ellipse(dc, 100, -100, 500, -500);
  ASSERT_GT(EndPage(dc), 0);
  // The font has to be out of the context before it is deleted, hence the stock font selected in
  // its place.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// Checks the chain from DEVMODE to device caps to the finished PDF. Only the orientation is
// changed, so the paper and the resolution come from DefaultDevMode.
TEST(Printer, WritesAPdfWithThePagesAndPaperOfTheSettings) {
  DEVMODE mode;
  tv::DefaultDevMode(&mode);
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  HDC dc = CreateDC("WINSPOOL", tv::PrinterName(), nullptr, &mode);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  // A4 on its side at 300 dots per inch: 297 mm / 25.4 * 300 is 3507.9, rounded to 3508, and 210
  // mm gives 2480.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3508);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2480);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 297);
  const std::string path = tvtest::Folder("print") + "/out.pdf";
  DOCINFO info{sizeof(DOCINFO), "Tavle 1", path.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  PrintTwoPages(dc);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_EQ(tv::LastPrintOutput(), path);
  // pdfinfo and pdftotext read the file independently of the code that wrote it. The page size is
  // in points, 1/72 inch: 297 mm / 25.4 * 72 = 841.89.
  const std::string pdfinfo = CommandOutput("pdfinfo '" + path + "'");
  EXPECT_NE(pdfinfo.find("Pages:           2"), std::string::npos) << pdfinfo;
  EXPECT_NE(pdfinfo.find("841.89 x 595.276 pts (A4)"), std::string::npos) << pdfinfo;
  EXPECT_NE(pdfinfo.find("Tavle 1"), std::string::npos) << pdfinfo;
  EXPECT_NE(CommandOutput("pdftotext '" + path + "' -").find("Tovren utskrift"), std::string::npos);
}

TEST(Printer, APrintCommandIsGivenThePdf) {
  const std::string folder = tvtest::Folder("spool");
  // With cp -t the target folder comes first, so the command still works with the path of the PDF
  // put after it.
  setenv("TOVREN_PRINT_COMMAND", ("cp -t '" + folder + "'").c_str(), 1);
  HDC dc = CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr);
  // No output name is given here, so the path has to be asked for afterwards through
  // LastPrintOutput.
  DOCINFO info{sizeof(DOCINFO), "Tavle", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  PrintTwoPages(dc);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::string printed = tv::LastPrintOutput();
  EXPECT_FALSE(std::ifstream(printed).good()) << "the spooled PDF is removed";
  // The copy keeps the base name of the spooled file: everything after the last slash.
  const std::string copy = folder + "/" + printed.substr(printed.rfind('/') + 1);
  EXPECT_NE(CommandOutput("pdfinfo '" + copy + "'").find("Pages:           2"), std::string::npos);
  unsetenv("TOVREN_PRINT_COMMAND");
}

TEST(Printer, AbortedDocumentLeavesNoFile) {
  HDC dc = CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr);
  const std::string path = tvtest::Folder("print") + "/aborted.pdf";
  DOCINFO info{sizeof(DOCINFO), "x", path.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  // The abort comes with a page open and something drawn on it, so there is unfinished output to
  // discard.
  StartPage(dc);
  Rectangle(dc, 0, 0, 100, 100);
  EXPECT_GT(AbortDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_FALSE(std::ifstream(path).good());
  // The context is already deleted at this point; a page call on its stale handle must answer
  // SP_ERROR.
  EXPECT_EQ(EndPage(dc), SP_ERROR);
}

// A BMP file built field by field: 24 bits, bottom-up rows.
std::vector<BYTE> Bmp24(int w, int h, const std::vector<COLORREF>& topDownPixels) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 gives 9 bytes, padded to 12, while
  // a width of 4 gives exactly 12.
  const int stride = ((w * 3 + 3) / 4) * 4;
  std::vector<BYTE> out;
  // Both writers put the low byte first, as the format demands, so 0x4D42 comes out as the letters
  // B and M.
  auto u16 = [&](unsigned v) { out.push_back(BYTE(v)), out.push_back(BYTE(v >> 8)); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  // The bits start at 54, after the 14-byte file header and the 40-byte info header. A 3 x 2
  // picture makes a file of 54 + 12 * 2 = 78 bytes.
  u16(0x4D42), u32(54 + stride * h), u32(0), u32(54);
  u32(40), u32(w), u32(h), u16(1), u16(24), u32(0), u32(stride * h), u32(0), u32(0), u32(0), u32(0);
  // A positive height in the header means that the bottom row is stored first, so the top-down
  // input is walked backwards.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = topDownPixels[y * w + x];
      // A 24-bit pixel is stored blue, green, red.
      out.push_back(GetBValue(c)), out.push_back(GetGValue(c)), out.push_back(GetRValue(c));
    }
    for (int pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::string WriteFile(const std::string& name, const std::vector<BYTE>& bytes) {
  const std::string path = tvtest::Folder("images") + "/" + name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned. An empty vector leaves an empty file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

TEST(ImageFiles, ABmpFileLoadsWithItsPixels) {
  // RGB(1, 2, 3) has three different channels, so a swap of red and blue shows, and the width of 3
  // makes the reader skip row padding.
  const std::vector<COLORREF> pixels = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                        RGB(1, 2, 3), RGB(255, 255, 255), RGB(0, 0, 0)};
  const std::string path = WriteFile("three.bmp", Bmp24(3, 2, pixels));
  HBITMAP b = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(b, nullptr);
  BITMAP bm{};
  GetObject(b, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, b);
  // The index runs row by row from the top: i = 4 is pixel (1, 1), the white one.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetPixel(dc, i % 3, i / 3), pixels[i]) << i;
  DeleteDC(dc);
  DeleteObject(b);
}

TEST(ImageFiles, DamagedBmpFilesAreRefused) {
  const auto good = Bmp24(4, 4, std::vector<COLORREF>(16, RGB(9, 9, 9)));
  // Overwrites bytes in a copy of the good file, so each such case differs from a loadable file in
  // one field and keeps its length of 102 bytes.
  auto with = [&](size_t offset, std::vector<BYTE> value) {
    auto bytes = good;
    std::copy(value.begin(), value.end(), bytes.begin() + offset);
    return bytes;
  };
  // The offsets count from the start of the file: 10 is where the bits begin, 14 the info header's
  // size, 18 the width, 22 the height, 28 the bits per pixel and 30 the compression. The width
  // becomes 0x7FFFFFFF, whose row size overflows 32 bits, and the height 0x80000000, which has no
  // positive counterpart in 32 bits.
  const std::vector<std::vector<BYTE>> damaged = {
      {},
      {'B', 'M'},
      std::vector<BYTE>(good.begin(), good.begin() + 40),          // header cut
      std::vector<BYTE>(good.begin(), good.end() - 10),            // bits cut
      with(0, {'X', 'Y'}),                                         // not BM
      with(10, {0xFF, 0xFF, 0, 0}),                                // bits beyond the end
      with(18, {0xFF, 0xFF, 0xFF, 0x7F}),                          // absurd width
      with(22, {0, 0, 0, 0x80}),                                   // the smallest height
      with(28, {7, 0}),                                            // 7 bits per pixel
      with(30, {1, 0, 0, 0}),                                      // run-length compressed
      with(14, {200, 0, 0, 0}),                                    // an unknown header size
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::string path = WriteFile("bad" + std::to_string(i) + ".bmp", damaged[i]);
    EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr) << "case " << i;
  }
  EXPECT_EQ(LoadImage(nullptr, "/no/such/file.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST(ImageFiles, IconFileDrawsThroughItsMask) {
  // A 2 x 2 icon: picture red, blue / green, black; mask opaque except the
  // bottom-right pixel, whose black picture lets the background through.
  std::vector<BYTE> ico;
  auto u8 = [&](unsigned v) { ico.push_back(BYTE(v)); };
  auto u16 = [&](unsigned v) { u8(v & 0xFF), u8(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  // Info header, 2 x 2 pixels of 4 bytes, and two mask rows padded to 4 bytes: 40 + 16 + 8 = 64.
  const unsigned imageSize = 40 + 2 * 4 * 2 + 2 * 4;
  u16(0), u16(1), u16(1);
  // The image starts at 22, after the 6-byte header and this single 16-byte directory entry.
  u8(2), u8(2), u8(0), u8(0), u16(1), u16(32), u32(imageSize), u32(22);
  // The height is 4 for a 2-pixel icon because it counts the picture and the mask stacked on each
  // other. The pixels that follow all have a zero top byte, so opacity has to come from the mask.
  u32(40), u32(2), u32(4), u16(1), u16(32), u32(0), u32(0), u32(0), u32(0), u32(0), u32(0);
  // XOR picture, bottom-up: bottom row green, black; top row red, blue.
  u32(0x0000FF00), u32(0x00000000), u32(0x00FF0000), u32(0x000000FF);
  // AND mask, bottom-up, rows of 4 bytes: bottom row "0 1", top row "0 0".
  u32(0x40), u32(0x00);
  const std::string path = WriteFile("two.ico", ico);
  HICON icon = static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  Canvas canvas(4, 4, RGB(7, 77, 177));
  ASSERT_TRUE(DrawIcon(canvas.dc(), 1, 1, icon));
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(2, 1), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(1, 2), RGB(0, 255, 0));
  // The mask bit is set here and the picture is black, so the background stays as it was.
  EXPECT_EQ(canvas.At(2, 2), RGB(7, 77, 177));
  EXPECT_EQ(canvas.At(0, 0), RGB(7, 77, 177));
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  // GetIconInfo hands out bitmaps that the caller must delete; they are separate from the icon.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  EXPECT_TRUE(DestroyIcon(icon));
  // 30 bytes leave the directory whole but only 8 bytes of the image, though the entry still
  // promises 64.
  ico.resize(30);
  const std::string cut = WriteFile("cut.ico", ico);
  EXPECT_EQ(LoadImage(nullptr, cut.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace

namespace {

TEST(ImageFiles, BitmapAndIconResourcesLoad) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(101), RT_BITMAP);
  ASSERT_NE(module, nullptr);
  HBITMAP b = LoadBitmap(module, MAKEINTRESOURCE(101));
  ASSERT_NE(b, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, b);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
  // The bitmap is still selected, so the context goes first.
  DeleteDC(dc);
  DeleteObject(b);
  EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(999)), nullptr);
  HICON icon = static_cast<HICON>(LoadImage(AfxFindResourceHandle(MAKEINTRESOURCE(102), RT_GROUP_ICON),
                                            MAKEINTRESOURCE(102), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bm{};
  GetObject(info.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmHeight, 16);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DestroyIcon(icon);
}

// LoadIcon, and LoadImage with LR_SHARED, hand out one handle per resource
// and size, which DestroyIcon leaves alone; a load without LR_SHARED, and a
// copy of a shared icon, are the caller's own and go with DestroyIcon.
TEST(ImageFiles, ASharedIconIsOneHandleThatDestroyIconLeaves) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(102), RT_GROUP_ICON);
  ASSERT_NE(module, nullptr);
  Canvas canvas(20, 20, RGB(7, 77, 177));
  HICON shared = LoadIcon(module, MAKEINTRESOURCE(102));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(102)), shared);
  // Zero sizes with LR_DEFAULTSIZE mean the system icon size, which the next check spells out as
  // 32 x 32; both must find the handle LoadIcon gave.
  EXPECT_EQ(LoadImage(module, MAKEINTRESOURCE(102), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED), shared);
  EXPECT_EQ(LoadImage(module, MAKEINTRESOURCE(102), IMAGE_ICON, 32, 32, LR_SHARED), shared);
  HICON small = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(102), IMAGE_ICON, 16, 16, LR_SHARED));
  ASSERT_NE(small, nullptr);
  EXPECT_NE(small, shared) << "another size, another shared handle";
  EXPECT_EQ(LoadImage(module, MAKEINTRESOURCE(102), IMAGE_ICON, 16, 16, LR_SHARED), small);
  SIZE size{};
  // The handle found under 32 x 32 still reports 16 x 16: shared handles are told apart by the
  // size asked for, not by the size of the picture.
  ASSERT_TRUE(tv::IconSize(shared, &size));
  EXPECT_EQ(size.cx, 16);
  EXPECT_EQ(size.cy, 16);

  // DestroyIcon reports success on a shared icon, so the drawing and the repeated load below are
  // what prove that it survived.
  EXPECT_TRUE(DestroyIcon(shared));
  EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, shared, 0, 0, 0, nullptr, DI_NORMAL)) << "still there";
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(102)), shared);

  HICON own = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(102), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  HICON other = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(102), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_NE(own, other);
  HICON copy = CopyIcon(shared);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared);
  // Each handle is tried after its own destruction, and drawing with it must fail rather than
  // reach freed data.
  for (HICON mine : {own, other, copy}) {
    EXPECT_TRUE(DestroyIcon(mine));
    EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, mine, 0, 0, 0, nullptr, DI_NORMAL)) << "destroyed";
  }
  EXPECT_FALSE(tv::IconSize(own, &size));
}

}  // namespace
