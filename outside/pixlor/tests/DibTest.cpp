// The device-independent bitmap as its callers use it: loaded from a bitmap
// resource or an open BMP file, measured, painted stretched through a
// handle or a CDC, its palette realised; damaged pictures load nothing.
#include <gtest/gtest.h>
#include <pixlor/Dib.h>

#include "testsupport/MemoryCanvas.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kQuarters = 101;
constexpr UINT kPalette = 102;
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kYellow = RGB(255, 255, 0);

// A BMP file of a width x height picture; every field can be spoilt.
struct Bmp {
  WORD key = 0x4D42;
  // Only the value of the size field changes; Bytes still writes a 40-byte header.
  DWORD headerSize = 40;
  LONG width = 4;
  LONG height = 2;
  WORD planes = 1;
  WORD bpp = 24;
  DWORD compression = BI_RGB;
  DWORD colorsUsed = 0;
  DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
  long bitsOffsetShift = 0;  // added to the true offset of the bits
  long cutBits = 0;          // bytes of bits left out at the end
  // Pixel colours top row first; the table of 8-bit pictures is these colours.
  std::vector<COLORREF> pixels = {kRed, kGreen, kBlue, kWhite, kBlack, kBlack, kWhite, kRed};

  // The bits and the table are built first, since the headers need their sizes. The default
  // picture has 24 bytes of bits at offset 54, 78 bytes in all.
  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> bits;
    // Spoilt sizes get no bits; the header alone must refuse them.
    const LONG rows = width <= 0 || width > 64 || height < -64 || height > 64 ? 0 : height < 0 ? -height : height;
    // Rows are padded to whole 4-byte units: 4 pixels take 12 bytes at 24 bits, 8 at 16 bits and 4
    // at 8 bits. A negative width makes this value meaningless, but then there are no rows to use
    // it.
    const size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
    for (LONG r = 0; r < rows; ++r) {
      const LONG y = height < 0 ? r : rows - 1 - r;  // file row r holds picture row y
      std::vector<BYTE> row(stride, 0);
      for (LONG x = 0; x < width; ++x) {
        const COLORREF c = pixels[size_t(y * width + x) % pixels.size()];
        if (bpp == 24) {
          row[size_t(x) * 3] = GetBValue(c), row[size_t(x) * 3 + 1] = GetGValue(c), row[size_t(x) * 3 + 2] = GetRValue(c);
        } else if (bpp == 8) {
          row[size_t(x)] = BYTE(size_t(y * width + x) % pixels.size());
        } else if (bpp == 16) {
          // Packs 5-6-5 to match the default masks: pure red becomes 31 << 11 = 0xF800.
          const WORD v = WORD(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) | (GetBValue(c) >> 3));
          row[size_t(x) * 2] = BYTE(v), row[size_t(x) * 2 + 1] = BYTE(v >> 8);
        }
      }
      bits.insert(bits.end(), row.begin(), row.end());
    }
    // cutBits must not exceed the bytes built above, or the unsigned size would wrap round.
    bits.resize(bits.size() - size_t(cutBits));
    std::vector<BYTE> table;
    tv::ByteWriter t(table);
    if (compression == BI_BITFIELDS)
      for (DWORD m : masks) t.U32(m);
    if (bpp == 8)
      for (COLORREF c : pixels) t.U8(GetBValue(c)), t.U8(GetGValue(c)), t.U8(GetRValue(c)), t.U8(0);
    const DWORD offset = 14 + 40 + DWORD(table.size());
    std::vector<BYTE> out;
    tv::ByteWriter w(out);
    w.U16(key);
    w.U32(offset + DWORD(bits.size()));
    w.U32(0);
    // The sum is taken signed so that a negative shift works: -20 turns 54 into 34.
    w.U32(DWORD(long(offset) + bitsOffsetShift));
    w.U32(headerSize);
    w.U32(DWORD(width));
    w.U32(DWORD(height));
    w.U16(planes);
    w.U16(bpp);
    w.U32(compression);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(colorsUsed);
    w.U32(0);
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
  }
};

// The counter gives each call its own file. The stream closes on return, so the contents are
// written out before the caller opens the path.
std::string WriteFile(const std::vector<BYTE>& bytes, const std::string& prefix = "") {
  static int count = 0;
  const std::string path = tvtest::Folder("bmp") + "/picture" + std::to_string(++count) + ".bmp";
  std::ofstream out(path, std::ios::binary);
  out << prefix;
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

BOOL Open(CDib& dib, const std::vector<BYTE>& bytes) {
  CFile file(WriteFile(bytes).c_str(), CFile::modeRead | CFile::shareDenyNone);
  return dib.OpenDIB(file);
}

// The colours at the given points after painting the whole picture 1:1.
std::vector<COLORREF> PaintedAt(CDib& dib, int width, int height, const std::vector<POINT>& points) {
  // The background is none of the pictures' colours, so an unpainted pixel cannot pass for a
  // painted one.
  tvtest::MemoryCanvas canvas(width, height, RGB(1, 2, 3));
  RECT whole{0, 0, width, height};
  EXPECT_TRUE(dib.PaintDIB(canvas.dc(), &whole, &whole));
  std::vector<COLORREF> out;
  for (POINT p : points) out.push_back(GetPixel(canvas.dc(), p.x, p.y));
  return out;
}

// "width x height" as GetDIBSize tells it, "none" when it fails.
std::string SizeOf(const CDib& dib) {
  // GetDIBSize also fails when either pointer is null, so both are passed to make "none" mean an
  // empty object.
  DWORD w = 0, h = 0;
  return dib.GetDIBSize(&w, &h) ? std::to_string(w) + " x " + std::to_string(h) : "none";
}

TEST(Dib, LoadsABitmapResourceAndPaintsItStretched) {
  CDib dib;
  ASSERT_TRUE(dib.LoadDIB(kQuarters));
  EXPECT_EQ(SizeOf(dib), "64 x 48");
  EXPECT_EQ(PaintedAt(dib, 64, 48, {{5, 5}, {60, 5}, {5, 40}, {60, 40}}),
            (std::vector<COLORREF>{kRed, kGreen, kBlue, kWhite}));

  // Twice the size, through a CDC, from the lower right quarter only.
  tvtest::MemoryCanvas canvas(128, 96);
  CDC dc;
  dc.Attach(canvas.dc());
  RECT destination{0, 0, 128, 96}, lowerRight{32, 24, 64, 48};
  EXPECT_TRUE(dib.PaintDIB(&dc, &destination, &lowerRight));
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 10), kWhite);
  // Source rectangles count down from the top. For a picture stored bottom-up, PaintDIB turns the
  // bottoms 48 and 24 into the start rows 0 and 24.
  RECT upperLeft{0, 0, 32, 24};
  EXPECT_TRUE(dib.PaintDIB(&dc, &destination, &upperLeft));
  EXPECT_EQ(GetPixel(canvas.dc(), 120, 90), kRed);
  // Without this the CDC's destructor would delete the context that belongs to the canvas.
  dc.Detach();
}

TEST(Dib, FindsTheResourceAlongTheFrameworksModuleChain) {
  // The layer's module searched first does not hold it; the program does.
  AfxSetResourceHandle(GetModuleHandle("tvplatform"));
  CDib dib;
  // EXPECT lets a failed load go on to the reset below; ASSERT would return first and leave the
  // changed resource handle to later tests.
  EXPECT_TRUE(dib.LoadDIB(kPalette));
  tv::ResetResourceHandle();
}

TEST(Dib, PaintsUprightIntoAYUpMapping) {
  CDib dib;
  ASSERT_TRUE(dib.LoadDIB(kQuarters));
  tvtest::MemoryCanvas canvas(64, 48);
  // The mode has to be set first, because the extents are ignored in MM_TEXT. With the viewport
  // below, logical y 48 lands on device row 0 and logical y 0 on row 48.
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 64, 48, nullptr);
  SetViewportExtEx(canvas.dc(), 64, -48, nullptr);
  SetViewportOrgEx(canvas.dc(), 0, 48, nullptr);
  // As the worksheet's logo is painted: the destination's top above its bottom.
  RECT destination{0, 48, 64, 0}, source{0, 0, 64, 48};
  EXPECT_TRUE(dib.PaintDIB(canvas.dc(), &destination, &source));
  // GetPixel takes logical coordinates, so the mapping is undone before reading. MM_TEXT alone
  // keeps the viewport origin, and (5, 5) would then mean device row 53.
  SetMapMode(canvas.dc(), MM_TEXT);
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 5), kRed);
  EXPECT_EQ(GetPixel(canvas.dc(), 60, 40), kWhite);
}

TEST(Dib, PalettePicturesRealiseTheirPaletteOnATrueColourSurface) {
  CDib dib;
  ASSERT_TRUE(dib.LoadDIB(kPalette));
  EXPECT_EQ(SizeOf(dib), "16 x 8");
  tvtest::MemoryCanvas canvas(16, 8);
  EXPECT_TRUE(dib.RealizeDIBPalette(canvas.dc(), FALSE));
  CDC dc;
  dc.Attach(canvas.dc());
  EXPECT_TRUE(dib.RealizeDIBPalette(&dc, TRUE));
  dc.Detach();
  EXPECT_EQ(PaintedAt(dib, 16, 8, {{2, 2}, {13, 6}}), (std::vector<COLORREF>{kBlack, kYellow}));

  CDib trueColour;
  ASSERT_TRUE(trueColour.LoadDIB(kQuarters));
  EXPECT_TRUE(trueColour.RealizeDIBPalette(canvas.dc(), FALSE));
  // The cast chooses between the HDC and CDC* overloads. The context is checked before the
  // palette, so a null one fails even for a picture that has no palette.
  EXPECT_FALSE(trueColour.RealizeDIBPalette(static_cast<HDC>(nullptr), FALSE));
}

TEST(Dib, AMissingResourceLeavesTheObjectEmpty) {
  CDib dib;
  EXPECT_FALSE(dib.LoadDIB(4711));
  // Starting from 7 shows that the failing call writes the zeros itself.
  DWORD w = 7, h = 7;
  EXPECT_FALSE(dib.GetDIBSize(&w, &h));
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(h, 0u);
  tvtest::MemoryCanvas canvas(4, 4);
  RECT r{0, 0, 4, 4};
  EXPECT_FALSE(dib.PaintDIB(canvas.dc(), &r, &r));
  // A failed load drops what was held.
  ASSERT_TRUE(dib.LoadDIB(kQuarters));
  EXPECT_FALSE(dib.LoadDIB(4711));
  EXPECT_TRUE(dib.IsEmpty());
}

TEST(Dib, OpensBmpFilesOfEachLayout) {
  struct Case {
    const char* what;
    Bmp bmp;
  };
  Bmp bottomUp, topDown, palette, bitfields;
  topDown.height = -2;
  palette.bpp = 8;
  // Must equal the number of colours Bytes writes. With 0 the loader would expect the full 256
  // entries, 1024 bytes, which this small file does not hold.
  palette.colorsUsed = 8;
  bitfields.bpp = 16;
  bitfields.compression = BI_BITFIELDS;
  for (const Case& c : {Case{"24-bit bottom-up", bottomUp}, Case{"24-bit top-down", topDown},
                        Case{"8-bit with its table", palette}, Case{"16-bit 5-6-5", bitfields}}) {
    CDib dib;
    ASSERT_TRUE(Open(dib, c.bmp.Bytes())) << c.what;
    EXPECT_EQ(SizeOf(dib), "4 x 2") << c.what;
    // The last point is pixel 7, red in the second row; with the first row's colours it catches a
    // picture painted upside down.
    EXPECT_EQ(PaintedAt(dib, 4, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}),
              (std::vector<COLORREF>{kRed, kGreen, kBlue, kWhite, kRed}))
        << c.what;
  }
}

TEST(Dib, ReadsFromTheFilesCurrentPosition) {
  const std::string path = WriteFile(Bmp{}.Bytes(), "prefix");
  CFile file(path.c_str(), CFile::modeRead);
  // Skips the six bytes of the prefix, so that reading starts at the BM key.
  file.Seek(6, CFile::begin);
  CDib dib;
  EXPECT_TRUE(dib.OpenDIB(file));
  // From the start the first two bytes are "pr", not the key. The rewind matters, since the first
  // load read to the end and a file with nothing left fails anyway.
  file.SeekToBegin();
  EXPECT_FALSE(dib.OpenDIB(file));
}

TEST(Dib, DamagedFilesLoadNothing) {
  struct Case {
    const char* what;
    void (*spoil)(Bmp&);
  };
  // Each entry spoils a valid picture so that one loading check refuses it. With bits cut short,
  // 23 bytes remain of the 24 needed; a shift of -20 puts the bits at packed offset 20, before the
  // header's end at 40; 200 colours need 800 bytes where the table has 32.
  const std::vector<Case> cases = {
      {"not BM", [](Bmp& b) { b.key = 0x4D43; }},
      {"core header", [](Bmp& b) { b.headerSize = 12; }},
      {"header size 39", [](Bmp& b) { b.headerSize = 39; }},
      {"header larger than the file", [](Bmp& b) { b.headerSize = 124; }},
      {"no width", [](Bmp& b) { b.width = 0; }},
      {"negative width", [](Bmp& b) { b.width = -4; }},
      {"no height", [](Bmp& b) { b.height = 0; }},
      {"huge", [](Bmp& b) { b.width = 32767, b.height = 32767; }},
      {"two planes", [](Bmp& b) { b.planes = 2; }},
      {"7 bits", [](Bmp& b) { b.bpp = 7; }},
      {"run-length coded", [](Bmp& b) { b.compression = BI_RLE8, b.bpp = 8; }},
      {"masks on 24 bits", [](Bmp& b) { b.compression = BI_BITFIELDS; }},
      {"more colours than 8 bits hold", [](Bmp& b) { b.bpp = 8, b.colorsUsed = 300; }},
      {"colour table cut", [](Bmp& b) { b.bpp = 8, b.colorsUsed = 200; }},
      {"bits cut short", [](Bmp& b) { b.cutBits = 1; }},
      {"bits inside the header", [](Bmp& b) { b.bitsOffsetShift = -20; }},
      {"bits offset past the end", [](Bmp& b) { b.bitsOffsetShift = 1000; }},
  };
  for (const auto& c : cases) {
    Bmp bmp;
    c.spoil(bmp);
    CDib dib;
    EXPECT_FALSE(Open(dib, bmp.Bytes())) << c.what;
    EXPECT_TRUE(dib.IsEmpty()) << c.what;
  }
  // These lengths stop at successive points: an empty file, one ending before the bits offset, a
  // bare file header, and a partial info header. In the last two the stored offset 54 already lies
  // past the end.
  for (size_t length : {0u, 10u, 14u, 30u}) {
    auto bytes = Bmp{}.Bytes();
    bytes.resize(length);
    CDib dib;
    EXPECT_FALSE(Open(dib, bytes)) << length << " bytes";
  }
}

}  // namespace
