/*
 * Checks the arithmetic of rectangles, points and sizes with small numbers that can be followed by
 * hand. Left and top edges belong to a rectangle, right and bottom edges do not, and the results
 * for emptiness and overlap follow from that.
 */
#include <afx.h>

#include <gtest/gtest.h>

TEST(Rect, EdgesAndEmptiness) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 59)));  // right and bottom edges excluded
  // No width makes it empty, although it is 4 high.
  EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectEmpty() == FALSE);
  EXPECT_TRUE(CRect().IsRectNull());
  // TopLeft and BottomRight refer into the rectangle, so assigning to them moves two edges and
  // leaves the others.
  r.TopLeft() = CPoint(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 30, 60));
  r.BottomRight() -= CSize(10, 10);
  EXPECT_EQ(r, CRect(0, 0, 20, 50));

  CRect flipped(30, 40, 10, 20);
  EXPECT_TRUE(flipped.IsRectEmpty());
  flipped.NormalizeRect();
  EXPECT_EQ(flipped, CRect(10, 20, 30, 40));
}

TEST(Rect, IntersectionUnionAndMoves) {
  CRect out;
  EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
  EXPECT_EQ(out, CRect(5, 5, 10, 10));
  // They touch at x = 10, which the first one excludes, so nothing is shared and the result is set
  // to zeros.
  EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
  EXPECT_TRUE(out.IsRectNull());
  // Empty rectangles take no part in a union.
  EXPECT_TRUE(out.UnionRect(CRect(0, 0, 0, 0), CRect(2, 3, 4, 5)));
  EXPECT_EQ(out, CRect(2, 3, 4, 5));
  EXPECT_EQ(CRect(0, 0, 1, 1) | CRect(5, 5, 6, 6), CRect(0, 0, 6, 6));
  EXPECT_EQ(CRect(0, 0, 4, 4) & CRect(2, 2, 8, 8), CRect(2, 2, 4, 4));

  CRect r(0, 0, 10, 10);
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(-2, -3, 12, 13));
  // The four amounts belong to left, top, right and bottom: -2 + 2, -3 + 3, 12 - 0 and 13 - 1.
  r.DeflateRect(2, 3, 0, 1);
  EXPECT_EQ(r, CRect(0, 0, 12, 12));
  r.OffsetRect(CPoint(5, -5));
  EXPECT_EQ(r, CRect(5, -5, 17, 7));
  EXPECT_EQ(r + CSize(1, 1), CRect(6, -4, 18, 8));
  EXPECT_EQ(CPoint(7, 9) - CPoint(2, 4), CSize(5, 5));
  // Each half is read back as a signed 16-bit number, which keeps -3 negative.
  EXPECT_EQ(CPoint(MAKELPARAM(-3, 4)), CPoint(-3, 4));
  RECT plain;
  SetRect(&plain, 1, 2, 3, 4);
  EXPECT_TRUE(EqualRect(&plain, CRect(1, 2, 3, 4)));
  // The part removed spans the full width, so what is left, rows 4 to 10, is still one rectangle.
  EXPECT_TRUE(SubtractRect(&plain, CRect(0, 0, 10, 10), CRect(0, 0, 10, 4)));
  EXPECT_EQ(CRect(plain), CRect(0, 4, 10, 10));
}
