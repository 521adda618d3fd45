// Enhanced metafiles recorded, read back, enumerated and played; damaged
// metafiles refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "GdiTestSupport.h"
#include "testsupport/TestEnv.h"

using gditest::Canvas;

namespace {

// A frame of exactly 256 x 256 pixels of the default screen (1280 x 1024
// pixels, 339 x 271 mm), so that playing it into 256 x 256 pixels maps one
// to one.
constexpr RECT kFrame{0, 0, 6780, 6775};

void DrawShapes(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 150));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, 20, 20, 120, 90);
  Ellipse(dc, 60, 100, 200, 180);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 10, 240, nullptr);
  LineTo(dc, 240, 200);
  POINT triangle[] = {{150, 20}, {240, 60}, {170, 90}};
  Polygon(dc, triangle, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

HENHMETAFILE RecordShapes(const char* file = nullptr) {
  HDC dc = CreateEnhMetaFile(nullptr, file, &kFrame, "Tovren\0Test\0");
  DrawShapes(dc);
  return CloseEnhMetaFile(dc);
}

std::vector<BYTE> Bits(HENHMETAFILE mf) {
  std::vector<BYTE> bytes(GetEnhMetaFileBits(mf, 0, nullptr));
  GetEnhMetaFileBits(mf, UINT(bytes.size()), bytes.data());
  return bytes;
}

int CALLBACK CollectTypes(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  reinterpret_cast<std::vector<DWORD>*>(data)->push_back(record->iType);
  return 1;
}

// A fill and a 3-D edge keep their brushes' records: each brush created,
// selected for its fill, the one before selected back, and deleted.
TEST(MetaFile, FillsRecordTheirBrushes) {
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, nullptr);
  ASSERT_NE(dc, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{10, 10, 40, 30};
  FillRect(dc, &r, red);
  DeleteObject(red);
  RECT edge{50, 10, 60, 20};
  DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_TOP);
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  ASSERT_NE(mf, nullptr);
  std::vector<DWORD> types;
  ASSERT_TRUE(EnumEnhMetaFile(nullptr, mf, CollectTypes, &types, nullptr));
  const std::vector<DWORD> expected = {EMR_HEADER,       EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_BITBLT,
                                       EMR_SELECTOBJECT, EMR_DELETEOBJECT,        EMR_CREATEBRUSHINDIRECT,
                                       EMR_SELECTOBJECT, EMR_BITBLT,              EMR_SELECTOBJECT,
                                       EMR_DELETEOBJECT, EMR_EOF};
  EXPECT_EQ(types, expected);
  DeleteEnhMetaFile(mf);
}

TEST(MetaFile, RecordsRealRecords) {
  HENHMETAFILE mf = RecordShapes();
  ASSERT_NE(mf, nullptr);
  std::vector<DWORD> types;
  ASSERT_TRUE(EnumEnhMetaFile(nullptr, mf, CollectTypes, &types, nullptr));
  const std::vector<DWORD> expected = {
      EMR_HEADER, EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT,
      EMR_RECTANGLE, EMR_ELLIPSE, EMR_SELECTOBJECT, EMR_MOVETOEX, EMR_LINETO, EMR_POLYGON,
      EMR_SELECTOBJECT, EMR_SELECTOBJECT, EMR_DELETEOBJECT, EMR_DELETEOBJECT, EMR_EOF};
  EXPECT_EQ(types, expected);
  ENHMETAHEADER header{};
  ASSERT_GT(GetEnhMetaFileHeader(mf, sizeof header, &header), 0u);
  EXPECT_EQ(header.dSignature, DWORD(ENHMETA_SIGNATURE));
  EXPECT_EQ(header.rclFrame.right, kFrame.right);
  EXPECT_EQ(header.nRecords, DWORD(expected.size()));
  EXPECT_EQ(header.nBytes, DWORD(Bits(mf).size()));
  EXPECT_EQ(header.rclBounds.left, 10);
  EXPECT_EQ(header.rclBounds.bottom, 240);
  char description[64] = {};
  const UINT n = GetEnhMetaFileDescription(mf, sizeof description, description);
  EXPECT_EQ(std::string(description, n), std::string("Tovren\0Test\0", 12));
  DeleteEnhMetaFile(mf);
}

TEST(MetaFile, PlaysBackAsDrawnDirectly) {
  Canvas direct(256, 256), played(256, 256);
  DrawShapes(direct.dc());
  HENHMETAFILE mf = RecordShapes();
  const RECT target{0, 0, 256, 256};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), mf, &target));
  EXPECT_EQ(played.Pixels(), direct.Pixels());
  // Played into half the size, the picture shrinks with it.
  Canvas half(128, 128);
  const RECT small{0, 0, 128, 128};
  PlayEnhMetaFile(half.dc(), mf, &small);
  EXPECT_EQ(half.At(30, 30), direct.At(60, 60));
  EXPECT_EQ(half.At(10, 20), RGB(200, 0, 0)) << half.Row(20, 5, 15, RGB(200, 0, 0));
  DeleteEnhMetaFile(mf);
}

TEST(MetaFile, FileAndMemoryFormsRoundTrip) {
  const std::string path = tvtest::Folder("emf") + "/shapes.emf";
  HENHMETAFILE recorded = RecordShapes(path.c_str());
  ASSERT_NE(recorded, nullptr);
  HENHMETAFILE read = GetEnhMetaFile(path.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Bits(read), Bits(recorded));
  const auto bytes = Bits(read);
  HENHMETAFILE fromMemory = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
  ASSERT_NE(fromMemory, nullptr);
  HENHMETAFILE copy = CopyEnhMetaFile(fromMemory, nullptr);
  EXPECT_EQ(Bits(copy), bytes);
  for (HENHMETAFILE mf : {recorded, read, fromMemory, copy}) EXPECT_TRUE(DeleteEnhMetaFile(mf));
  EXPECT_FALSE(DeleteEnhMetaFile(copy));
}

TEST(MetaFile, TextRecordsPlayBack) {
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, nullptr);
  HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 255));
  TextOut(dc, 30, 30, "Tavle", 5);
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  DeleteObject(font);
  std::vector<DWORD> types;
  EnumEnhMetaFile(nullptr, mf, CollectTypes, &types, nullptr);
  EXPECT_NE(std::find(types.begin(), types.end(), DWORD(EMR_EXTCREATEFONTINDIRECTW)), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), DWORD(EMR_EXTTEXTOUTW)), types.end());
  Canvas canvas(256, 256);
  const RECT target{0, 0, 256, 256};
  PlayEnhMetaFile(canvas.dc(), mf, &target);
  int blue = 0;
  for (int y = 30; y < 55; ++y)
    for (int x = 30; x < 100; ++x) blue += GetBValue(canvas.At(x, y)) > 200 && GetRValue(canvas.At(x, y)) < 100;
  EXPECT_GT(blue, 20);
  DeleteEnhMetaFile(mf);
}

// Pattern brushes (colour and monochrome) and extended pens (geometric with
// flat caps and dashes, cosmetic dotted), each deleted once used.
void DrawPatternsAndPens(HDC dc) {
  const COLORREF check[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255), RGB(255, 0, 0)};
  HBITMAP colour = CreateBitmap(2, 2, 1, 32, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(memory, colour);
  for (int i = 0; i < 4; ++i) SetPixel(memory, i % 2, i / 2, check[i]);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  const WORD stripes[] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};  // rows: white, black, ...
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, stripes);
  SetTextColor(dc, RGB(0, 160, 0));
  SetBkColor(dc, RGB(250, 250, 0));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  for (HBITMAP picture : {colour, mono}) {
    HBRUSH brush = CreatePatternBrush(picture);
    HGDIOBJ old = SelectObject(dc, brush);
    const int top = picture == colour ? 10 : 60;
    Rectangle(dc, 10, top, 110, top + 40);
    SelectObject(dc, old);
    DeleteObject(brush);
  }
  LOGBRUSH lb{BS_SOLID, RGB(120, 0, 120), 0};
  HPEN pens[] = {ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 9, &lb, 0, nullptr),
                 ExtCreatePen(PS_COSMETIC | PS_DOT, 1, &lb, 0, nullptr)};
  for (int i = 0; i < 2; ++i) {
    SelectObject(dc, pens[i]);
    MoveToEx(dc, 20, 140 + 40 * i, nullptr);
    LineTo(dc, 220, 140 + 40 * i);
    SelectObject(dc, GetStockObject(NULL_PEN));
    DeleteObject(pens[i]);
  }
  SelectObject(dc, oldPen);
  DeleteObject(colour);
  DeleteObject(mono);
}

// Records "LLLL" twice at the middle of a y-up mapping with a font turned
// by `escapement`, selected before or after the mapping is set.
HENHMETAFILE RecordTurnedText(int escapement, bool fontFirst) {
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, nullptr);
  HFONT font = CreateFont(-20, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  if (fontFirst) SelectObject(dc, font);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, 1, -1, nullptr);
  SetViewportOrgEx(dc, 128, 128, nullptr);
  if (!fontFirst) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 0, 0, "LLLL", 4);
  // Drawn again with the same font: the turn made for the first text must
  // not stay behind for the second.
  TextOut(dc, 0, 0, "LLLL", 4);
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  DeleteObject(font);
  return mf;
}

// A turned text recorded under a y-up mapping climbs on the screen when
// played, as it does when drawn directly under that mapping, whether its
// font was selected before the mapping was set or after.
TEST(MetaFile, TurnedTextPlaysBackTheWayItWasDrawn) {
  for (const bool fontFirst : {false, true}) {
    HENHMETAFILE mf = RecordTurnedText(-900, fontFirst);
    Canvas canvas(256, 256);
    const RECT target{0, 0, 256, 256};
    ASSERT_TRUE(PlayEnhMetaFile(canvas.dc(), mf, &target));
    int above = 0, below = 0, left = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        if (canvas.At(x, y) == RGB(255, 255, 255)) continue;
        (y <= 129 ? above : below) += 1;
        left += x < 127;
      }
    EXPECT_GT(above, 50) << "font first " << fontFirst;
    EXPECT_EQ(below, 0) << "font first " << fontFirst;
    EXPECT_EQ(left, 0) << "font first " << fontFirst << ": the glyphs' tops face left, the body lies right";
    DeleteEnhMetaFile(mf);
  }
}

// The most negative escapement a damaged file can hold turns the other way
// without overflowing.
TEST(MetaFile, MostNegativeEscapementPlaysBack) {
  HENHMETAFILE mf = RecordTurnedText(INT_MIN, true);
  Canvas canvas(256, 256);
  const RECT target{0, 0, 256, 256};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), mf, &target));
  int ink = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) ink += canvas.At(x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 50);
  DeleteEnhMetaFile(mf);
}

TEST(MetaFile, PatternBrushesAndExtendedPensPlayBackAsDrawn) {
  Canvas direct(256, 256), played(256, 256);
  DrawPatternsAndPens(direct.dc());
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, nullptr);
  DrawPatternsAndPens(dc);
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  std::vector<DWORD> types;
  EnumEnhMetaFile(nullptr, mf, CollectTypes, &types, nullptr);
  for (DWORD type : {EMR_CREATEDIBPATTERNBRUSHPT, EMR_CREATEMONOBRUSH, EMR_EXTCREATEPEN})
    EXPECT_EQ(std::count(types.begin(), types.end(), type), type == EMR_EXTCREATEPEN ? 2 : 1) << type;
  EXPECT_EQ(std::count(types.begin(), types.end(), DWORD(EMR_DELETEOBJECT)), 4);
  const RECT target{0, 0, 256, 256};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), mf, &target));
  EXPECT_EQ(played.Pixels(), direct.Pixels());
  // What the picture shows: the pattern's own colours, the monochrome one
  // in text and background colour, a flat end of the wide dashed line.
  EXPECT_EQ(played.At(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(played.At(11, 10), RGB(0, 0, 255));
  EXPECT_EQ(played.At(10, 64), RGB(250, 250, 0));
  EXPECT_EQ(played.At(10, 65), RGB(0, 160, 0));
  EXPECT_EQ(played.At(21, 140), RGB(120, 0, 120));
  EXPECT_EQ(played.At(17, 140), RGB(255, 255, 255)) << "flat cap";
  EXPECT_EQ(played.Row(180, 20, 32, RGB(120, 0, 120)), "###...###...");
  DeleteEnhMetaFile(mf);
}

TEST(MetaFile, EnumerationStopsWhenTheCallbackSaysSo) {
  HENHMETAFILE mf = RecordShapes();
  int seen = 0;
  auto stopAtThree = [](HDC, HANDLETABLE*, const ENHMETARECORD*, int, LPARAM data) -> int {
    return ++*reinterpret_cast<int*>(data) < 3;
  };
  EXPECT_FALSE(EnumEnhMetaFile(nullptr, mf, stopAtThree, &seen, nullptr));
  EXPECT_EQ(seen, 3);
  DeleteEnhMetaFile(mf);
}

TEST(MetaFile, DamagedMetafilesAreRefused) {
  HENHMETAFILE mf = RecordShapes();
  const std::vector<BYTE> good = Bits(mf);
  DeleteEnhMetaFile(mf);
  auto patched = [&](size_t offset, DWORD value) {
    auto bytes = good;
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
  };
  const size_t firstRecord = good[4] | (good[5] << 8);
  const std::vector<std::vector<BYTE>> damaged = {
      {},
      std::vector<BYTE>(good.begin(), good.begin() + 60),           // header cut short
      std::vector<BYTE>(good.begin(), good.end() - 20),             // no EMR_EOF
      patched(40, 0x12345678),                                      // signature
      patched(0, EMR_POLYGON),                                      // not a header
      patched(48, DWORD(good.size() + 100)),                        // size beyond the bytes
      patched(firstRecord + 4, 0x7FFFFFF0),                         // a record past the end
      patched(firstRecord + 4, 6),                                  // a record size not a multiple of four
      patched(firstRecord + 4, 0),                                  // a record of no size
  };
  for (size_t i = 0; i < damaged.size(); ++i)
    EXPECT_EQ(SetEnhMetaFileBits(UINT(damaged[i].size()), damaged[i].data()), nullptr) << "case " << i;

  const std::string path = tvtest::Folder("emf") + "/bad.emf";
  std::ofstream(path, std::ios::binary) << "not a metafile";
  EXPECT_EQ(GetEnhMetaFile(path.c_str()), nullptr);
  EXPECT_EQ(GetEnhMetaFile((tvtest::Folder("emf") + "/missing.emf").c_str()), nullptr);
}

TEST(MetaFile, RecordsWithBadCountsPlayNothing) {
  // A polygon record claiming more points than it holds.
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, nullptr);
  POINT p[] = {{0, 0}, {100, 0}, {100, 100}};
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, p, 3);
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  auto bytes = Bits(mf);
  DeleteEnhMetaFile(mf);
  const size_t header = bytes[4] | (bytes[5] << 8);
  size_t offset = header;
  while (offset < bytes.size() && bytes[offset] != EMR_POLYGON) offset += bytes[offset + 4] | (bytes[offset + 5] << 8);
  ASSERT_LT(offset, bytes.size());
  const DWORD huge = 0x10000000;
  std::memcpy(bytes.data() + offset + 24, &huge, 4);
  HENHMETAFILE damaged = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
  ASSERT_NE(damaged, nullptr);
  Canvas canvas(256, 256);
  const RECT target{0, 0, 256, 256};
  PlayEnhMetaFile(canvas.dc(), damaged, &target);
  EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 256 * 256);
  DeleteEnhMetaFile(damaged);
}

}  // namespace

namespace {

// An old-form metafile built field by field: a red pen, a blue brush and a
// rectangle.
std::vector<BYTE> OldMetafile() {
  std::vector<BYTE> out;
  auto u16 = [&](unsigned v) { out.push_back(BYTE(v)), out.push_back(BYTE(v >> 8)); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  u16(1), u16(9), u16(0x300), u32(0), u16(2), u32(8), u16(0);
  u32(8), u16(0x02FA), u16(PS_SOLID), u16(1), u16(0), u32(RGB(255, 0, 0));
  u32(4), u16(0x012D), u16(0);
  u32(7), u16(0x02FC), u16(BS_SOLID), u32(RGB(0, 0, 255)), u16(0);
  u32(4), u16(0x012D), u16(1);
  u32(7), u16(0x041B), u16(40), u16(50), u16(10), u16(10);
  u32(3), u16(0);
  const unsigned words = unsigned(out.size() / 2);
  out[6] = BYTE(words), out[7] = BYTE(words >> 8), out[8] = BYTE(words >> 16), out[9] = BYTE(words >> 24);
  return out;
}

TEST(MetaFile, OldFormConvertsToEnhancedRecords) {
  const auto wmf = OldMetafile();
  HENHMETAFILE mf = SetWinMetaFileBits(UINT(wmf.size()), wmf.data(), nullptr, nullptr);
  ASSERT_NE(mf, nullptr);
  std::vector<DWORD> types;
  EnumEnhMetaFile(nullptr, mf, CollectTypes, &types, nullptr);
  const std::vector<DWORD> start = {EMR_HEADER, EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_CREATEBRUSHINDIRECT,
                                    EMR_SELECTOBJECT, EMR_RECTANGLE};
  ASSERT_GE(types.size(), start.size());
  EXPECT_EQ(std::vector<DWORD>(types.begin(), types.begin() + 6), start);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(mf, sizeof header, &header);
  EXPECT_EQ(header.rclBounds.left, 10);
  EXPECT_EQ(header.rclBounds.right, 50);
  DeleteEnhMetaFile(mf);

  auto bad = wmf;
  bad[2] = 3;  // a header of the wrong size
  EXPECT_EQ(SetWinMetaFileBits(UINT(bad.size()), bad.data(), nullptr, nullptr), nullptr);
  auto cut = wmf;
  cut.resize(30);  // shorter than its header says
  EXPECT_EQ(SetWinMetaFileBits(UINT(cut.size()), cut.data(), nullptr, nullptr), nullptr);
}

}  // namespace

namespace gditest::metafileedges {

// The bounds (left, top, right, bottom) of each EMR_BITBLT recorded.
int CALLBACK CollectBlitBounds(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  if (record->iType == EMR_BITBLT) {
    const auto* p = reinterpret_cast<const std::int32_t*>(record->dParm);
    reinterpret_cast<std::vector<RECT>*>(data)->push_back(RECT{p[0], p[1], p[2], p[3]});
  }
  return 1;
}

TEST(MetaFile, BlocksReachingPastTheCoordinateRangeAreRecordedHeldToIt) {
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &kFrame, nullptr);
  ASSERT_NE(dc, nullptr);
  // The far edges lie beyond INT_MAX and below INT_MIN: they are held
  // there, not wrapped round to the other side.
  EXPECT_TRUE(PatBlt(dc, INT_MAX - 5, INT_MIN + 5, 100, -100, PATCOPY));
  EXPECT_TRUE(PatBlt(dc, INT_MIN, 0, 0, 10, PATCOPY));
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  ASSERT_NE(mf, nullptr);
  std::vector<RECT> bounds;
  EnumEnhMetaFile(nullptr, mf, CollectBlitBounds, &bounds, nullptr);
  ASSERT_EQ(bounds.size(), 2u);
  EXPECT_EQ(bounds[0].left, INT_MAX - 5);
  EXPECT_EQ(bounds[0].right, INT_MAX - 1);
  EXPECT_EQ(bounds[0].top, INT_MIN);
  EXPECT_EQ(bounds[0].bottom, INT_MIN + 4);
  EXPECT_EQ(bounds[1].left, INT_MIN);
  EXPECT_EQ(bounds[1].right, INT_MIN);  // an empty block's inclusive edge stays in range
  ENHMETAHEADER header{};
  ASSERT_GT(GetEnhMetaFileHeader(mf, sizeof header, &header), 0u);
  EXPECT_EQ(header.rclBounds.right, INT_MAX);
  EXPECT_EQ(header.rclBounds.top, INT_MIN);
  DeleteEnhMetaFile(mf);
}

}  // namespace gditest::metafileedges
