// Attraction zones, the draw list and the title-block attribute record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SymbolTestSupport.h"
#include "symbols/AttrZone.h"
#include "symbols/Attribut.h"
#include "symbols/DrawList.h"
#include "symbols/Symbol.h"
#include "vostic/Cnct.h"

namespace plannertest::attrzone {

// Zone and hook types as a library gives them: the zone accepts HOOK.
struct Types {
  // The member initialisers have built the types by the time this body runs. pointZone and odd get
  // no accepted hook, as they serve only to see which zone is made from them.
  Types() {
    plain.AddAcceptedHook("HOOK");
    stepped.AddAcceptedHook("HOOK");
    stepless.AddAcceptedHook("HOOK");
  }
  // stepped and stepless differ only in the low word, 5 against 0; the tests read these back as
  // steps of 50 and 0.
  CCnctType plain{"PLAIN", 0x20010000}, stepped{"STEPPED", 0x20040005}, stepless{"STEPLESS", 0x20040000},
      pointZone{"POINT", 0x20080000}, odd{"ODD", 0x20030000}, hook{"HOOK", 0x11000000}, other{"OTHER", 0x11000000};
};

// A connection bound to a type; library units (the zone doubles them).
std::unique_ptr<CCnct> Connection(const CCnctType& type, RECT rect) {
  auto c = std::make_unique<CCnct>(type.GetType(), rect, POINT{});
  c->Bind(&type);
  return c;
}

class Zones : public ::testing::Test {
 protected:
  // Must stay ahead of hook and other: members are initialised in the order of their declaration,
  // and both connections are made from t.
  Types t;
  std::unique_ptr<CCnct> hook = Connection(t.hook, RECT{}), other = Connection(t.other, RECT{});
};

TEST_F(Zones, AZoneIsTheConnectionRectangleDoubledAndNormalised) {
  // The rectangle comes upside down, top 50 and bottom 0. Doubled it is (20, 100, 120, 0), and
  // normalising swaps top and bottom to give (20, 0, 120, 100).
  auto c = Connection(t.plain, RECT{10, 50, 60, 0});
  CAttrZone zone(c.get());
  EXPECT_EQ(zone.GetRect(), CRect(20, 0, 120, 100));
  EXPECT_EQ(zone.GetConnection(), c.get());
  EXPECT_TRUE(zone.Accepts(hook.get()));
  EXPECT_FALSE(zone.Accepts(other.get()));
}

// The point (100, 50) tells this from CRect::PtInRect, which leaves out the right and bottom
// edges. For a plain zone the two outputs are the point's own coordinates.
TEST_F(Zones, APlainZoneHoldsItsRightAndBottomEdges) {
  CAttrZone zone;
  zone.SetRect(CRect(0, 0, 100, 50));
  const struct {
    POINT p;
    bool in;
  } cases[] = {{{100, 50}, true}, {{0, 0}, true}, {{101, 10}, false}, {{10, 51}, false}, {{-1, 0}, false}};
  for (const auto& c : cases) {
    int a = -9, b = -9;
    EXPECT_EQ(zone.Contains(c.p, &a, &b), c.in) << c.p.x << "," << c.p.y;
    if (c.in) {
      EXPECT_EQ(CPoint(a, b), CPoint(c.p));
    }
  }
}

TEST_F(Zones, ASegmentedZoneTakesWholeStepsFromItsBottom) {
  auto c = Connection(t.stepped, RECT{0, 0, 10, 200});  // step 5 mm = 50
  // The doubling makes the zone 400 high but leaves the step at 50. Steps are counted from the
  // bottom at 400: y 300 gives 100 / 50 = 2, while y 280 gives 120, no whole number of steps, and
  // is refused.
  CAttrZoneSegmented zone(c.get());
  EXPECT_EQ(zone.GetStep(), 50);
  EXPECT_EQ(zone.GetRect(), CRect(0, 0, 20, 400));
  int a = -1, b = -1;
  EXPECT_TRUE(zone.Contains(POINT{10, 300}, &a, &b));  // 100 above the bottom
  EXPECT_EQ(a, 2);
  EXPECT_FALSE(zone.Contains(POINT{10, 280}, &a, &b));  // 120 above
  EXPECT_TRUE(zone.Contains(POINT{10, 400}, &a, &b));
  EXPECT_EQ(a, 0);
  // A zone without height counts along its width.
  CAttrZoneSegmented flat(c.get());
  // Top and bottom are equal, so the steps run from the left edge: (250 - 100) / 50 = 3, while 260
  // is 160 away and falls between two steps.
  flat.SetRect(CRect(100, 10, 400, 10));
  EXPECT_TRUE(flat.Contains(POINT{250, 10}, &a, &b));
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(flat.Contains(POINT{260, 10}, &a, &b));
}

TEST_F(Zones, ZoneKindsMakeTheirZonesAndAStepOfZeroAPlainOne) {
  auto segmented = Connection(t.stepped, RECT{0, 0, 10, 10}), plain = Connection(t.plain, RECT{0, 0, 10, 10}),
       point = Connection(t.pointZone, RECT{0, 0, 0, 0}), odd = Connection(t.odd, RECT{0, 0, 10, 10}),
       stepless = Connection(t.stepless, RECT{0, 0, 50, 50});
  // The zones are the caller's to delete, hence the smart pointers. A connection of a kind that
  // has no zone gives null, as odd shows below.
  std::unique_ptr<CAttrZone> a(CAttrZone::FromConnection(segmented.get(), "S1")),
      b(CAttrZone::FromConnection(plain.get(), "S1")), c(CAttrZone::FromConnection(point.get(), "S1"));
  EXPECT_TRUE(a->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)));
  EXPECT_FALSE(b->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)));
  EXPECT_NE(c, nullptr);
  EXPECT_EQ(CAttrZone::FromConnection(odd.get(), "S1"), nullptr);
  TestLog log;
  // A step of zero falls back to a plain zone, and the log names the owner. S2 comes twice to show
  // that an owner is reported once, S3 that another owner still gets its own line.
  for (const char* owner : {"S2", "S2", "S3"}) {
    std::unique_ptr<CAttrZone> z(CAttrZone::FromConnection(stepless.get(), owner));
    EXPECT_FALSE(z->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) << owner;
    int i = -1, j = -1;
    EXPECT_TRUE(z->Contains(POINT{33, 17}, &i, &j));
    EXPECT_EQ(i, 33);
  }
  const std::string text = log.Text();
  // Equal first and last positions mean a single mention, but they are also equal when the text is
  // absent, which the next check rules out.
  EXPECT_EQ(text.find("symbol S2"), text.rfind("symbol S2"));
  EXPECT_NE(text.find("symbol S2"), std::string::npos);
  EXPECT_NE(text.find("symbol S3"), std::string::npos);
}

TEST_F(Zones, ASegmentedZoneWithoutStepNeitherDividesNorLoops) {
  auto c = Connection(t.stepless, RECT{0, 0, 50, 50});
  // Made directly, because FromConnection gives a plain zone for this type. Without a step the
  // segmented zone answers as a plain one does, with the point itself as candidate.
  CAttrZoneSegmented zone(c.get());
  ASSERT_EQ(zone.GetStep(), 0);
  int a = -1, b = -1;
  EXPECT_TRUE(zone.Contains(POINT{30, 40}, &a, &b));
  CPointArray out;
  zone.CollectCandidates(out, POINT{30, 40}, POINT{0, 0}, hook.get(), 20);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0], CPoint(30, 40));
}

TEST_F(Zones, PlainCandidatesAreClampedWithinTheTolerance) {
  auto c = Connection(t.plain, RECT{0, 0, 50, 50});  // (0, 0) to (100, 100)
  CAttrZone zone(c.get());
  const struct {
    POINT p;
    int count;
    CPoint at;
  } cases[] = {{{130, 50}, 1, {100, 50}}, {{-20, -30}, 1, {0, 0}}, {{50, 50}, 1, {50, 50}},
               {{131, 50}, 0, {}},        {{50, -31}, 0, {}}};
  for (const auto& k : cases) {
    CPointArray out;
    // The zone's origin is put at (1000, 2000), so the point goes in and the candidate comes out
    // in shifted coordinates. With a tolerance of 30, x 130 is pulled back to the edge at 100, but
    // 131 is too far.
    zone.CollectCandidates(out, POINT{k.p.x + 1000, k.p.y + 2000}, POINT{1000, 2000}, hook.get(), 30);
    ASSERT_EQ(out.GetSize(), k.count) << k.p.x << "," << k.p.y;
    if (k.count) {
      EXPECT_EQ(out[0], CPoint(k.at.x + 1000, k.at.y + 2000));
    }
  }
  CPointArray refused;
  // The point lies inside the zone, so only the connection's type can refuse it.
  zone.CollectCandidates(refused, POINT{50, 50}, POINT{0, 0}, other.get(), 30);
  EXPECT_EQ(refused.GetSize(), 0);
}

TEST_F(Zones, SegmentedCandidatesAreTheGridPointsRowByRow) {
  auto c = Connection(t.stepped, RECT{0, 0, 100, 100});  // (0, 0) to (200, 200), step 50
  CAttrZoneSegmented zone(c.get());
  CPointArray out;
  // The candidates start at the grid line before the square's left and top edges: x runs from 50
  // to 150 and y from 0 to 100, with x changing fastest. Column 50 and row 0 therefore lie just
  // outside the square.
  zone.CollectCandidates(out, POINT{130, 60}, POINT{0, 0}, hook.get(), 40);  // square (90, 20)-(170, 100)
  const std::vector<CPoint> expected = {{50, 0},  {100, 0},  {150, 0},  {50, 50}, {100, 50},
                                        {150, 50}, {50, 100}, {100, 100}, {150, 100}};
  ASSERT_EQ(out.GetSize(), INT_PTR(expected.size()));
  for (INT_PTR i = 0; i < out.GetSize(); ++i) EXPECT_EQ(out[i], expected[i]) << i;
  CPointArray far;
  zone.CollectCandidates(far, POINT{500, 500}, POINT{0, 0}, hook.get(), 40);
  EXPECT_EQ(far.GetSize(), 0);
}

TEST_F(Zones, ZonesAreOrderedByBottomThenLeft) {
  CAttrZone high, lowLeft, lowRight;
  high.SetRect(CRect(500, 0, 600, 900));
  lowLeft.SetRect(CRect(0, 0, 100, 100));
  lowRight.SetRect(CRect(200, 0, 300, 100));
  // The larger bottom coordinate comes first, 900 before 100, although this zone lies furthest
  // right; the left edge decides only between equal bottoms.
  EXPECT_TRUE(CAttrZone::ComesBefore(high, lowLeft));
  EXPECT_TRUE(CAttrZone::ComesBefore(lowLeft, lowRight));
  EXPECT_FALSE(CAttrZone::ComesBefore(lowRight, lowLeft));
  // The order has to be strict for sorting: a zone does not come before itself.
  EXPECT_FALSE(CAttrZone::ComesBefore(lowLeft, lowLeft));
}

TEST(DrawList, EqualDepthsKeepTheirInsertionOrder) {
  CSymbol a, b, c, d;
  CDrawList list;
  // The last argument is the depth and sorts ascending: 5, 10, then a and c, which share 20 and
  // stay in the order they were inserted.
  list.Insert(&a, 4, 1, 20);
  list.Insert(&b, 4, 1, 10);
  list.Insert(&c, 4, 0, 20);
  list.Insert(&d, 4, 1, 5);
  const std::vector<CSymbol*> order = {&d, &b, &a, &c};
  ASSERT_EQ(list.GetSize(), 4);
  for (INT_PTR i = 0; i < 4; ++i) EXPECT_EQ(list[i]->m_pSymbol, order[i]) << i;
  EXPECT_EQ(list[3]->m_lMode, 0);
  list.RemoveAll();
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(Attribut, TheRecordReadsBackAndAnyNonZeroByteIsEditable) {
  CAttribut source;
  source.SetNumber(3);
  source.SetName("DESIGNER");
  source.SetEditable(true);
  source.SetDefaultText("NN");
  source.SetUserText("Kari");
  source.SetRect(CRect(1, 2, 3, 4));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    source.Serialize(ar);
  }
  // The length is read after the block above has closed the archive, which flushes its buffer into
  // the file. Detach then hands the memory to the test, which must free it.
  const auto length = static_cast<UINT>(file.GetLength());
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  std::free(data);
  // Number 4, name 1 + 8, editable flag 1, default text 1 + 2, user text 1 + 4 and rectangle 16
  // make 38 bytes. The flag is thus at offset 13, where it is overwritten with 7.
  ASSERT_EQ(bytes.size(), 4u + 9 + 1 + 3 + 5 + 16);
  EXPECT_EQ(bytes[4 + 9], 1);
  bytes[4 + 9] = 7;
  CMemFile in(bytes.data(), UINT(bytes.size()));
  CArchive ar(&in, CArchive::load);
  CAttribut read;
  read.Serialize(ar);
  EXPECT_EQ(read.GetNumber(), 3);
  EXPECT_EQ(read.GetName(), "DESIGNER");
  EXPECT_TRUE(read.IsEditable());
  EXPECT_EQ(read.GetDefaultText(), "NN");
  EXPECT_EQ(read.GetUserText(), "Kari");
  EXPECT_EQ(read.GetRect(), CRect(1, 2, 3, 4));
}

}  // namespace plannertest::attrzone
