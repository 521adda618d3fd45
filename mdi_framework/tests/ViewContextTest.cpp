// The view context: the four coordinate levels, zoom and scroll, showing,
// and the coordinate point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framont/MapPage.h"
#include "framont/Page.h"
#include "framont/VCPoint.h"
#include "framont/ViewContext.h"

namespace {

// The planner's landscape sheet: logical (0, 0) bottom left, y upward.
struct PlannerSheet {
  CPage page{8400, 5940, "A4"};
  // Members are built in declaration order, so the page exists before the map takes its address.
  CMapPage map{&page};
  PlannerSheet() { map.SetMapPage(CPoint(0, 5940), 1.0, 1, -1); }
};

// A context with a divisor set directly (zoom atom / divisor).
class CTestContext : public CViewContext {
 public:
  using CViewContext::CViewContext;
  // Bypasses ScaleTo, so a divisor can be tried without working out a zoom that truncates to it.
  void SetDivisor(int d) { m_nDivisor = d; }
};

TEST(ViewContext, DefaultContextHasZoomOneAndIsInactive) {
  CViewContext vc;
  EXPECT_EQ(vc.GetAtom(), 10);
  EXPECT_EQ(vc.GetDivisor(), 10);
  // The zoom is atom over divisor, 10 / 10.
  EXPECT_DOUBLE_EQ(vc.Scale(), 1.0);
  EXPECT_FALSE(vc.IsActive());
  PlannerSheet sheet;
  vc.SetMapPage(&sheet.map);
  EXPECT_FALSE(vc.IsActive());
  CRect empty(5, 5, 5, 5);
  vc.SetViewport(&empty);
  EXPECT_TRUE(vc.IsActive());  // empty but not all zero
}

TEST(ViewContext, DeviceAndLogicalRoundTripOnThePlannerSheet) {
  PlannerSheet sheet;
  CViewContext vc(&sheet.map);
  CPoint p(3, 4);
  vc.D2L(&p);
  // The y value is mirrored about the origin: 5940 - 4 = 5936.
  EXPECT_EQ(p, CPoint(3, 5936));
  vc.L2D(&p);
  EXPECT_EQ(p, CPoint(3, 4));
}

TEST(ViewContext, PageLogicalStepsRoundHalvesAwayFromZero) {
  struct Case {
    int divisor;
    std::vector<int> device, pageLogical;
  } cases[] = {
      {3, {1, 2, 5, -1, -2}, {0, 1, 2, 0, -1}},
      {20, {3, -3, 0}, {6, -6, 0}},
      {1, {10, 15}, {1, 2}},
  };
  CPage page(100, 100, nullptr);
  CMapPage map(&page);  // origin 0, scale 1: logical = page-logical
  for (const Case& c : cases) {
    CTestContext vc(&map);
    vc.SetDivisor(c.divisor);
    std::vector<int> v = c.device;
    vc.X_D2L(v.data(), int(v.size()));
    // Each value is multiplied by divisor / 10: with divisor 3, 5 gives 1.5 and so 2, and -2 gives
    // -0.6 and so -1.
    EXPECT_EQ(v, c.pageLogical) << "divisor " << c.divisor;
  }
  CTestContext vc(&map);
  vc.SetDivisor(3);
  int one = 1;
  // The plain length overload takes only the zoom: 1 * 10 / 3 = 3.33 gives 3.
  vc.L2D(&one, 1);
  EXPECT_EQ(one, 3);
}

TEST(ViewContext, ProductsDoNotOverflowThirtyTwoBits) {
  CPage page(100, 100, nullptr);
  CMapPage map(&page);
  CTestContext vc(&map);
  vc.SetDivisor(1000);
  int v = 3000000;  // times the divisor is past 2^31
  vc.X_D2L(&v, 1);
  // The product 3,000,000,000 is formed in 64 bits and fits an int again after the division by 10.
  EXPECT_EQ(v, 300000000);
  vc.X_L2D(&v, 1);
  EXPECT_EQ(v, 3000000);
}

TEST(ViewContext, StrictScrollingSnapsToTheAtom) {
  CViewContext vc;
  vc.SetScrollPos(15, -15);
  EXPECT_EQ(vc.ScrollPos(), CPoint(15, -15));
  EXPECT_FALSE(vc.IsScrollPosXStrict());
  vc.SetStrictScroll(TRUE);
  // Switching to strict moves the position already set: 15 is halfway and goes away from zero, to
  // 20.
  EXPECT_EQ(vc.ScrollPos(), CPoint(20, -20));
  EXPECT_TRUE(vc.IsScrollPosXStrict());
  EXPECT_EQ(vc.Atomize(-10), -10);
  EXPECT_EQ(vc.Atomize(24), 20);
  vc.SetStrictScroll(FALSE);
  EXPECT_EQ(vc.Atomize(24), 24);
}

TEST(ViewContext, ScaleToRoundsTheDivisorDown) {
  struct Case {
    double zoom;
    int divisor;
  } cases[] = {{20, 1}, {10, 1}, {2, 5}, {3, 3}, {0.75, 13}, {1, 10}, {0.1, 100}};
  for (const Case& c : cases) {
    CViewContext vc;
    vc.ScaleTo(c.zoom);
    // 10 / 0.75 = 13.33 is cut to 13; zooms of 10 and above share divisor 1.
    EXPECT_EQ(vc.GetDivisor(), c.divisor) << c.zoom;
  }
  CViewContext vc;
  vc.ScaleTo(1, 4);
  EXPECT_EQ(vc.GetDivisor(), 40);
}

TEST(ViewContext, ZoomsThatAreNoPositiveNumberKeepTheDivisor) {
  const double bad[] = {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                        -std::numeric_limits<double>::infinity()};
  for (double z : bad) {
    CViewContext vc;
    // Divisor 5 differs from the default 10 and from the minimum 1, so a reset to either would be
    // noticed.
    vc.ScaleTo(2.0);
    vc.ScaleTo(z);
    EXPECT_EQ(vc.GetDivisor(), 5) << z;
  }
  CViewContext vc;
  vc.ScaleTo(0, 0);
  EXPECT_EQ(vc.GetDivisor(), 10);
}

TEST(ViewContext, IncrementAndDecrementStepTheDivisor) {
  CViewContext vc;
  vc.ScaleTo(10.0);
  // The divisor is already 1, the largest zoom, so this step changes nothing.
  vc.IncrementScale();
  EXPECT_EQ(vc.GetDivisor(), 1);
  vc.DecrementScale();
  vc.DecrementScale();
  EXPECT_EQ(vc.GetDivisor(), 3);
  vc.SetZoomAtom(20);  // zoom 10/3 stays as near as the new atom allows
  EXPECT_EQ(vc.GetAtom(), 20);
  EXPECT_EQ(vc.GetDivisor(), 6);
}

TEST(ViewContext, SizesAreSignedByThePageAxes) {
  PlannerSheet sheet;
  CViewContext vc(&sheet.map);
  CSize s(40, 30);
  vc.D2L(&s);
  // The height changes sign because y runs upward on this sheet; converting back restores it.
  EXPECT_EQ(s, CSize(40, -30));
  vc.L2D(&s);
  EXPECT_EQ(s, CSize(40, 30));
}

TEST(ViewContext, SetViewportNormalisesTheCallersRectangle) {
  CViewContext vc;
  CRect r(100, 80, 10, 20);
  vc.SetViewport(&r);
  // The rectangle passed in is itself put in order, not only the stored copy.
  EXPECT_EQ(r, CRect(10, 20, 100, 80));
  EXPECT_EQ(vc.GetViewport(), CRect(10, 20, 100, 80));
  // The cast picks the rectangle overload; a bare nullptr would fit the window one equally well.
  vc.SetViewport(static_cast<CRect*>(nullptr));
  EXPECT_EQ(vc.GetViewport(), CRect(0, 0, 0, 0));
}

TEST(ViewContext, ShowFitsTheRectangleAndCentresOnIt) {
  PlannerSheet sheet;
  CRect viewport(0, 0, 420, 300);
  CViewContext vc(&sheet.map, 0, 0, 1.0, &viewport);
  vc.ShowFullPage();
  // 420 / 8400 and 300 / 5940: the smaller, 0.05, gives divisor 200.
  EXPECT_EQ(vc.GetDivisor(), 200);
  EXPECT_EQ(vc.szDPage(), CSize(420, 297));
  // The page's centre lies 4200 and 2970 units from its corner. Times 10 / 200 that is 210 and
  // 148.5, rounded to 149; less half the viewport, 210 and 150, this leaves 0 and -1.
  EXPECT_EQ(vc.ScrollPos(), CPoint(0, -1));
  CRect point(100, 100, 100, 100);  // no extent: the largest zoom
  vc.Show(&point);
  EXPECT_EQ(vc.GetDivisor(), 1);
  // At divisor 1 lengths grow tenfold. The point lies 100 right of the page's left edge and 5840
  // below its top, hence 1000 and 58400 before half the viewport is taken off.
  EXPECT_EQ(vc.ScrollPos(), CPoint(1000 - 210, 58400 - 150));
}

TEST(ViewContext, ShowWithAViewportWithoutExtentKeepsTheZoom) {
  PlannerSheet sheet;
  CRect viewport(0, 0, 0, 0);
  CViewContext vc(&sheet.map, 0, 0, 2.0, &viewport);
  CRect r(0, 0, 100, 100);
  vc.Show(&r);
  // The ratio is 0 / 100 = 0, which ScaleTo ignores, so the divisor from zoom 2 remains.
  EXPECT_EQ(vc.GetDivisor(), 5);
}

TEST(ViewContext, CopiesCarryEveryField) {
  PlannerSheet sheet;
  CRect viewport(0, 0, 50, 40);
  CViewContext vc(&sheet.map, 30, 20, 2.0, &viewport);
  // 30 and 20 are already multiples of the atom, so strict scrolling does not move them.
  vc.SetStrictScroll(TRUE);
  CViewContext copy(&vc);
  EXPECT_EQ(copy.ScrollPos(), CPoint(30, 20));
  EXPECT_EQ(copy.GetDivisor(), 5);
  EXPECT_TRUE(copy.IsScrollStrict());
  EXPECT_EQ(copy.GetMapPage(), &sheet.map);
  EXPECT_EQ(copy.GetViewport(), viewport);
}

TEST(VCPoint, KindsOfCoordinates) {
  PlannerSheet sheet;
  char unit[] = "mm";
  sheet.map.SetUser(0.1, unit);
  CRect viewport(0, 0, 100, 100);
  CViewContext vc(&sheet.map, 0, 0, 1.0, &viewport);
  CVCPoint p(&vc, 3, 4, CT_DEVICE);
  EXPECT_EQ(p.GetRef(), CPoint(3, 5936));
  // The type stays logical: the kind given to the constructor only says how to read the input.
  EXPECT_EQ(p.GetType(), CT_LOGICAL);
  p.Set(CT_USER);
  EXPECT_DOUBLE_EQ(p.DX(), 0.3);
  // 5936 * 0.1 = 593.6; the integer coordinate is the rounded user value.
  EXPECT_EQ(p.Y(), 594);
  p.Set(CT_PAGE);
  EXPECT_EQ(p.X(), 3);
  // Page coordinates take scale and sign but not the origin, hence -5936 and not 4.
  EXPECT_EQ(p.Y(), -5936);
  p.Set(CT_DEVICE);
  EXPECT_EQ(p.X(), 3);
  EXPECT_EQ(p.Y(), 4);
  CVCPoint user(&vc, 1.25, 2.0, CT_USER);
  // 1.25 / 0.1 = 12.5 rounds to 13, which shows that the fraction is kept until after the
  // conversion.
  EXPECT_EQ(user.GetRef(), CPoint(13, 20));
  CVCPoint page(&vc, 100, 5940, CT_PAGE);
  EXPECT_EQ(page.GetRef(), CPoint(100, -5940));
}

TEST(VCPoint, KeepsItsLogicalValueWhenTheContextChanges) {
  PlannerSheet sheet;
  CViewContext first(&sheet.map);
  CViewContext second(&sheet.map, 50, 0, 2.0);
  CVCPoint p(&first, 10, 10, CT_DEVICE);
  const CPoint logical = p.GetRef();
  p.ChangeContext(&second);
  EXPECT_EQ(p.GetRef(), logical);
  p.Set(CT_DEVICE);
  // The second context has zoom 2 and scroll 50, so logical x 10 appears at -30.
  EXPECT_EQ(p.X(), 2 * 10 - 50);
  CVCPoint other(&first);
  // Copy takes over the logical reference but not the context.
  other.Copy(p);
  other.Set(CT_DEVICE);
  EXPECT_EQ(other.X(), 10);  // shown in its own context's terms
}

}  // namespace
