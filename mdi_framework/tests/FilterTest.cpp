// The snap grids: storing and addressing grids, snapping to them, and the
// grids of the installation's registry.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "FramontTestSupport.h"
#include "framont/Filter.h"
#include "framont/GraphView.h"

namespace {

// Checks snapping and grid bookkeeping on a CFilter directly, then the grids a new CGraphView
// takes from the registry. The indexes are the point to watch: GetCurrentFilter reads the first
// grid at 0 and the current one at -1, while 0 in SetSizeFilter means the current grid. Points go
// through ApplicFilter, which moves them only when a grid exists and the filter is active. The
// registry tests need an application object before the view, because the grids lie under its key.
TEST(Filter, SnapsToTheNearestCrossingHalvesAwayFromZero) {
  CFilter filter(nullptr, 8);
  const CSize step(50, 50);
  filter.AddFilter("g", nullptr, &step, 0);
  filter.ActivateFilter(TRUE);
  struct Case {
    CPoint in, out;
  } cases[] = {
      {{24, 26}, {0, 50}}, {{-24, -26}, {0, -50}}, {{25, 0}, {50, 0}}, {{-25, 0}, {-50, 0}}, {{0, 0}, {0, 0}},
      {{74, 126}, {50, 150}},
  };
  for (const Case& c : cases) {
    // Starts off the expected results, so an output that was never written is noticed.
    CPoint out(-1, -1);
    filter.ApplicFilter(0, &c.in, &out);
    EXPECT_EQ(out, c.out) << c.in.x << "," << c.in.y;
  }
}

TEST(Filter, AnOriginOffTheLinesShiftsTheCrossings) {
  CFilter filter(nullptr, 8);
  const CSize step(10, 20);
  const CPoint origin(13, -7);
  filter.AddFilter("g", &origin, &step, 0);
  filter.SetCurrent(0);
  filter.ActivateFilter(TRUE);
  const CPoint in(14, 14);
  CPoint out;
  filter.ApplicFilter(0, &in, &out);
  // The crossings lie at 13 plus multiples of 10 and at -7 plus multiples of 20, so (14, 14) goes
  // to (13, 13).
  EXPECT_EQ(out, CPoint(10 + 3, 20 - 7));
}

TEST(Filter, InactiveOrWithoutAGridThePointPasses) {
  CFilter filter(nullptr, 8);
  const CPoint in(24, 26);
  CPoint out;
  filter.ActivateFilter(TRUE);
  filter.ApplicFilter(0, &in, &out);  // no grid
  EXPECT_EQ(out, in);
  // A null step stands for 50, so an active filter would move (24, 26) to (0, 50).
  filter.AddFilter("g", nullptr, nullptr, 0);
  filter.ActivateFilter(FALSE);
  filter.ApplicFilter(0, &in, &out);
  EXPECT_EQ(out, in);
}

TEST(Filter, TheLastGridWithStepFiftyIsCurrentAndTenAreKept) {
  CFilter filter(nullptr, 8);
  const CSize fifty(50, 50), hundred(100, 100), five(5, 10);
  EXPECT_EQ(filter.AddFilter("a", nullptr, &five, 0), 0);
  EXPECT_EQ(filter.AddFilter("b", nullptr, &fifty, 0), 1);
  EXPECT_EQ(filter.AddFilter("c", nullptr, &hundred, 0), 2);
  // Only a step of 50 makes an added grid current, so "c" with step 100 leaves "b" in place.
  EXPECT_EQ(filter.GetCurrent(), 1);
  EXPECT_EQ(filter.AddFilter("d", nullptr, nullptr, 0), 3);  // default step 50
  EXPECT_EQ(filter.GetCurrent(), 3);
  for (int i = 4; i < 10; ++i) EXPECT_EQ(filter.AddFilter("x", nullptr, &five, 0), i);
  // The 0 returned for a full list is also the first grid's index, so the name is read back to
  // show that "a" was not replaced.
  EXPECT_EQ(filter.AddFilter("full", nullptr, &fifty, 0), 0);  // nothing stored
  tagFilterDef def;
  ASSERT_TRUE(filter.GetCurrentFilter(&def, 0));
  EXPECT_STREQ(def.strName, "a");
  EXPECT_EQ(filter.GetCurrent(), 3);
}

TEST(Filter, IndexZeroOfTheSettersIsTheCurrentGrid) {
  CFilter filter(nullptr, 8);
  const CSize five(5, 5), fifty(50, 50);
  filter.AddFilter("a", nullptr, &five, RGB(1, 0, 0));
  filter.AddFilter("b", nullptr, &fifty, RGB(2, 0, 0));
  filter.AddFilter("c", nullptr, &five, RGB(3, 0, 0));
  const CSize seven(7, 7);
  // "b" is current because of its step of 50; the answer is the step it had before.
  EXPECT_EQ(filter.SetSizeFilter(&seven, 0), fifty);
  tagFilterDef def;
  ASSERT_TRUE(filter.GetCurrentFilter(&def, -1));
  EXPECT_EQ(def.sizeStep, seven);
  // The colour's answer is the current grid's previous colour.
  EXPECT_EQ(filter.SetColorFilter(RGB(9, 9, 9), 2), RGB(2, 0, 0));
  ASSERT_TRUE(filter.GetCurrentFilter(&def, 2));
  EXPECT_EQ(def.crColor, RGB(9, 9, 9));
  const CPoint origin(4, 4);
  EXPECT_EQ(filter.SetOriginFilter(&origin, 2), CPoint(0, 0));
  EXPECT_EQ(filter.DeleteFilter(0), 0);
  // With the current grid deleted, -1 finds nothing; 10 lies past the ten places.
  EXPECT_FALSE(filter.GetCurrentFilter(&def, -1));
  EXPECT_FALSE(filter.GetCurrentFilter(&def, 10));
}

class CGridsApp : public CWinApp {
 public:
  CGridsApp() : CWinApp(framonttest::kAppName) { SetRegistryKey(framonttest::kRegistryKey); }
};

TEST(RegistryGrids, NamedGridsWithExtentAreLoadedInRegistryOrder) {
  ASSERT_TRUE(framonttest::ImportRegFixture("grids.reg"));
  CGridsApp app;
  auto* view = new CGraphView;
  CFilter* filter = view->GetFilter();
  tagFilterDef def;
  ASSERT_TRUE(filter->GetCurrentFilter(&def, 0));
  // The step is appended to the registered name, each number padded to three places; longer
  // numbers such as 2000 are not cut.
  EXPECT_STREQ(def.strName, "Fin (  5, 10)");
  EXPECT_EQ(def.sizeStep, CSize(5, 10));
  EXPECT_EQ(def.crColor, RGB(0, 0, 255));
  EXPECT_EQ(def.ptOrigin, CPoint(0, 0));
  ASSERT_TRUE(filter->GetCurrentFilter(&def, 1));
  EXPECT_STREQ(def.strName, "Middels ( 50, 50)");
  EXPECT_EQ(def.crColor, RGB(0x80, 0x40, 0));  // the low byte of each component
  ASSERT_TRUE(filter->GetCurrentFilter(&def, 2));
  EXPECT_STREQ(def.strName, "Grov (100,100)");
  ASSERT_TRUE(filter->GetCurrentFilter(&def, 3));  // "Null" and the unnamed grid are skipped
  EXPECT_STREQ(def.strName, "Stor (2000,2000)");
  EXPECT_FALSE(filter->GetCurrentFilter(&def, 4));
  EXPECT_EQ(filter->GetCurrent(), 1);               // 50 came before 100
  // Loading grids neither shows them nor switches snapping on.
  EXPECT_FALSE(filter->GetVisibilityFilter());
  EXPECT_FALSE(filter->GetActivateFilter());
  delete view;
}

TEST(RegistryGrids, EveryNameOfALongListIsReadAndTheFirstTenKept) {
  CGridsApp app;
  const std::string base = "Software\\TovrenTest\\FramontTest\\FILTERS\\";
  for (int i = 0; i < 12; ++i) {
    // 30-character names: the list is far longer than 200 bytes.
    char sub[64];
    // The two-digit prefix keeps name order equal to number order, so 10 does not sort before 2.
    std::snprintf(sub, sizeof sub, "%02d_grid_with_a_rather_long_name", i);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, (base + sub).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    const std::string name = "G" + std::to_string(i);
    // The size of a REG_SZ value includes the terminating null. No step is written, which is why
    // the names below end in the default of 50.
    RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()), DWORD(name.size() + 1));
    RegCloseKey(key);
  }
  auto* view = new CGraphView;
  tagFilterDef def;
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(view->GetCurrentFilter(&def, i)) << i;
    EXPECT_STREQ(def.strName, ("G" + std::to_string(i) + " ( 50, 50)").c_str());
  }
  // All ten have step 50, so the last one added is the current one.
  EXPECT_EQ(view->GetFilter()->GetCurrent(), 9);
  delete view;
}

TEST(RegistryGrids, WithoutTheKeyTheViewHasNoGrid) {
  CGridsApp app;
  auto* view = new CGraphView;
  tagFilterDef def;
  // No fixture is imported here, so there is no current grid to read.
  EXPECT_FALSE(view->GetCurrentFilter(&def, -1));
  delete view;
}

}  // namespace
