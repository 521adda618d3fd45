// The page and the page map: sizes, conversions, user values, archives; the
// base document's page and its two payload commands.
#include <gtest/gtest.h>

#include <afx.h>

#include <vector>

#include "Rounding.h"
#include "framont/BaseDoc.h"
#include "framont/FramontIds.h"
#include "framont/MapPage.h"
#include "framont/Page.h"

namespace {

// Checks the page arithmetic from the rounding up to the base document. A CPage holds a size and a
// name; a CMapPage adds origin, signed scales and a user factor, and converts between page,
// logical and user values. The archive tests go through Stored and Load, which write an object to
// memory and read one back, so the byte layout is pinned as well as the round trip. The last tests
// ask a CBaseDoc for its page map and first rectangle by command.
TEST(Rounding, HalvesGoAwayFromZero) {
  struct Case {
    double x;
    int r;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {0.4, 0}, {-0.4, 0}, {0.0, 0}, {1e300, INT_MAX}, {-1e300, INT_MIN}};
  // Values outside the range of int, such as 1e300, have to end at its limits; a plain cast would
  // be undefined.
  for (const Case& c : cases) EXPECT_EQ(framont::Round(c.x), c.r) << c.x;
}

// The page size, origin, scale and signs are the input, the rest is expected. Each logical origin
// is minus the page origin times the signed scale: 100 at 0.5 gives -50. Results are truncated
// toward zero: origin 3 with scale -0.5 gives 1.5 and so 1, and width 3 gives -1.
struct MapCase {
  const char* name;
  int cx, cy;
  CPoint origin;
  double scale;
  int xSign, ySign;
  int orgX, orgY, width, height;
  CRect pageRect;
};

TEST(MapPage, SizesAndPageRectFollowOriginScaleAndSigns) {
  const MapCase cases[] = {
      {"base document", 29700, 21000, {14850, 10500}, 1.0, 1, -1, -14850, 10500, 29700, -21000,
       {-14850, 10500, 14850, -10500}},
      {"planner landscape", 8400, 5940, {0, 5940}, 1.0, 1, -1, 0, 5940, 8400, -5940, {0, 5940, 8400, 0}},
      {"planner portrait", 5940, 8400, {0, 8400}, 1.0, 1, -1, 0, 8400, 5940, -8400, {0, 8400, 5940, 0}},
      {"half scale", 1000, 500, {100, 0}, 0.5, 1, 1, -50, 0, 500, 250, {-50, 0, 450, 250}},
      {"truncated", 3, 3, {3, 3}, 0.5, -1, -1, 1, 1, -1, -1, {1, 1, 0, 0}},
  };
  for (const MapCase& c : cases) {
    CPage page(c.cx, c.cy, "p");
    CMapPage map(&page);
    map.SetMapPage(c.origin, c.scale, c.xSign, c.ySign);
    EXPECT_EQ(map.OrgX(), c.orgX) << c.name;
    EXPECT_EQ(map.OrgY(), c.orgY) << c.name;
    EXPECT_EQ(map.Width(), c.width) << c.name;
    EXPECT_EQ(map.Height(), c.height) << c.name;
    EXPECT_EQ(map.PageRect(), c.pageRect) << c.name;
    EXPECT_EQ(map.XSign(), c.xSign) << c.name;
    EXPECT_EQ(map.YSign(), c.ySign) << c.name;
  }
}

TEST(MapPage, AZeroScaleHasThePositiveSign) {
  CMapPage map;
  map.SetMapPage(CPoint(0, 0), 0.0, -1, 1);
  // The sign is read back from the scale, and zero is not negative, so the -1 passed in is lost.
  EXPECT_EQ(map.XSign(), 1);
  EXPECT_EQ(map.YSign(), 1);
}

TEST(MapPage, PageUnitsToLogicalApplyTheOriginInXOnly) {
  CPage page(8400, 5940, nullptr);
  CMapPage map(&page);
  map.SetMapPage(CPoint(100, 5940), 1.0, 1, -1);
  std::vector<int> xs = {100, 0, 250}, ys = {5940, 0, -3};
  map.X_HM2L(xs.data(), 3);
  map.Y_HM2L(ys.data(), 3);
  // In x the origin is subtracted, 250 - 100 = 150; in y only the sign acts, so 5940 becomes
  // -5940.
  EXPECT_EQ(xs, (std::vector<int>{0, -100, 150}));
  EXPECT_EQ(ys, (std::vector<int>{-5940, 0, 3}));
  map.X_L2HM(xs.data(), 3);
  map.Y_L2HM(ys.data(), 3);
  EXPECT_EQ(xs, (std::vector<int>{0, -100, 150}));  // no origin on the way back
  EXPECT_EQ(ys, (std::vector<int>{5940, 0, -3}));
  int untouched = 7;
  // A count of 0 must leave the value alone.
  map.X_HM2L(&untouched, 0);
  EXPECT_EQ(untouched, 7);
}

TEST(MapPage, UserValuesRoundHalvesAwayFromZero) {
  CMapPage map;
  map.SetUser(0.5, nullptr);
  // 1.25 / 0.5 = 2.5 rounds to 3; the way back multiplies, 7 * 0.5 = 3.5.
  EXPECT_EQ(map.GetLogicValue(1.25), 3);
  EXPECT_EQ(map.GetLogicValue(-1.25), -3);
  EXPECT_DOUBLE_EQ(map.GetUserValue(7), 3.5);
  EXPECT_TRUE(map.UserUnit().IsEmpty());
}

TEST(MapPage, ZeroFactorsConvertToZeroInsteadOfDividing) {
  CMapPage map;
  map.SetMapPage(CPoint(0, 0), 0.0, 1, 1);
  map.SetUser(0.0, nullptr);
  // Dividing by the factor would give infinity here, so zero is the agreed answer.
  EXPECT_EQ(map.GetLogicValue(12.5), 0);
  int v[2] = {40, -40};
  map.X_L2HM(v, 2);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 0);
}

TEST(MapPage, UserStringAppendsValueBlankAndUnit) {
  CMapPage map;
  char unit[] = "mm";
  map.SetUser(1.0, unit);
  CString out = "Bredde: ";
  map.GetUserString(5, out);
  // The text already in the string stays in front, and the value gets two decimals.
  EXPECT_STREQ(out, "Bredde: 5.00 mm");
  map.SetUser(1e20, unit);  // far wider than any fixed buffer
  CString wide;
  map.GetUserString(1000, wide);
  EXPECT_STREQ(wide, "99999999999999991611392.00 mm");  // the double nearest 1e23
}

std::vector<BYTE> Stored(CObject& object) {
  CMemFile file;
  {
    // The archive lives in its own block: its destructor flushes the buffered bytes, and before
    // that the file would look too short.
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
  }
  const auto length = static_cast<UINT>(file.GetLength());
  // Detach gives the buffer to the caller, who has to free it. The length is taken beforehand
  // because the file is empty afterwards.
  BYTE* bytes = file.Detach();
  std::vector<BYTE> out(bytes, bytes + length);
  free(bytes);
  return out;
}

// The bytes come by value because CMemFile wants a writable buffer. It only attaches to them, and
// the parameter outlives both file and archive.
void Load(CObject& object, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), UINT(bytes.size()));
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
}

TEST(PageArchive, BytesAreSizeThenName) {
  CPage page(29700, -5, "A4");
  // 29700 is 0x7404, stored low byte first; -5 is 0xFFFFFFFB. The name follows a one-byte length.
  EXPECT_EQ(Stored(page), (std::vector<BYTE>{0x04, 0x74, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF, 2, 'A', '4'}));
  CPage back;
  Load(back, Stored(page));
  EXPECT_EQ(back.Get(), CSize(29700, -5));
  EXPECT_STREQ(back.GetName(), "A4");
}

TEST(PageArchive, ANameInTwoByteCharactersReadsBackAsSingleBytes) {
  // cx 1, cy 2, then the two-byte string marker, length 3 and "Blå".
  std::vector<BYTE> bytes = {1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFE, 0xFF, 3, 'B', 0, 'l', 0, 0xE5, 0};
  CPage page;
  // The length counts characters, so six bytes follow it.
  Load(page, bytes);
  EXPECT_EQ(page.Get(), CSize(1, 2));
  EXPECT_STREQ(page.GetName(), "Blå");
}

TEST(PageArchive, ATruncatedArchiveThrowsAndKeepsWhatWasRead) {
  CPage page(9, 9, "x");
  bool thrown = false;
  try {
    // The width is complete, but only two of the height's four bytes are there.
    Load(page, {5, 0, 0, 0, 6, 0});
  } catch (CArchiveException* e) {
    thrown = e->m_cause == CArchiveException::endOfFile;
    // MFC throws exceptions by pointer, and the handler has to delete them.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(page.Width(), 5);
}

TEST(MapPageArchive, BytesAreOriginScalesFactorAndUnitAndThePageStays) {
  CPage page(100, 100, "p");
  CMapPage map(&page);
  char unit[] = "mm";
  map.SetMapPage(CPoint(3, -1), 2.0, 1, -1);
  map.SetUser(0.5, unit);
  const std::vector<BYTE> bytes = Stored(map);
  // Two 4-byte coordinates, two scales and the user factor at 8 bytes each, then a length byte and
  // "mm".
  ASSERT_EQ(bytes.size(), 4u + 4 + 8 + 8 + 8 + 3);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8), (std::vector<BYTE>{3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  // 2.0 and -2.0 as little-endian doubles.
  EXPECT_EQ(bytes[15], 0x40);
  // Byte 23 is the top byte of the y scale; its sign bit turns 0x40 into 0xC0.
  EXPECT_EQ(bytes[23], 0xC0);
  EXPECT_EQ(std::vector<BYTE>(bytes.end() - 3, bytes.end()), (std::vector<BYTE>{2, 'm', 'm'}));
  CPage other(1, 1, "o");
  CMapPage back(&other);
  Load(back, bytes);
  EXPECT_EQ(back.PageOrigin(), CPoint(3, -1));
  EXPECT_DOUBLE_EQ(back.ScaleY(), -2.0);
  EXPECT_DOUBLE_EQ(back.UserFactor(), 0.5);
  EXPECT_STREQ(back.UserUnit(), "mm");
  // Width 1 times scale 2 gives 2; the stored map's page would have given 200.
  EXPECT_EQ(back.Width(), 2);  // still the page it had
}

TEST(PageClasses, ArchivesCreateThemByName) {
  EXPECT_EQ(CRuntimeClass::FromName("CPage"), RUNTIME_CLASS(CPage));
  EXPECT_EQ(CRuntimeClass::FromName("CMapPage"), RUNTIME_CLASS(CMapPage));
  CObject* made = RUNTIME_CLASS(CMapPage)->CreateObject();
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMapPage)));
  delete made;
}

TEST(BaseDoc, StartsWithA4LandscapeAboutItsCentre) {
  CBaseDoc doc;
  EXPECT_EQ(doc.GetPage().Get(), CSize(29700, 21000));
  EXPECT_STREQ(doc.GetPage().GetName(), "A4 Landscape");
  CMapPage* map = nullptr;
  // The command answers through its extra pointer, so the caller passes the address of a map
  // pointer.
  EXPECT_TRUE(doc.OnCmdMsg(ID_FRAMONT_GETPAGEDEF, CN_COMMAND, &map, nullptr));
  EXPECT_EQ(map, &doc.GetMapPage());
  EXPECT_EQ(map->PageRect(), CRect(-14850, 10500, 14850, -10500));
  RECT first{0, 0, 0, 0};
  EXPECT_TRUE(doc.OnCmdMsg(ID_FRAMONT_INITRECT, CN_COMMAND, &first, nullptr));
  // The page rectangle widened by 20 on each side; y runs upward, so the top grows and the bottom
  // falls.
  EXPECT_EQ(CRect(first), CRect(-14870, 10520, 14870, -10520));
}

TEST(BaseDoc, SerialisingWritesAndReadsNothing) {
  CBaseDoc doc;
  EXPECT_TRUE(Stored(doc).empty());
  // Three bytes cannot fill even one int, so reading a size here would throw.
  Load(doc, {1, 2, 3});
  EXPECT_EQ(doc.GetPage().Width(), 29700);
}

}  // namespace
