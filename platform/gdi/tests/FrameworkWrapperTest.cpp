// The framework's wrappers of contexts and drawing objects.
#include <gtest/gtest.h>

#include "framework/DC.h"

namespace {

TEST(Wrappers, FromHandleGivesTheAttachedWrapperOrOneTemporaryOne) {
  CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
  EXPECT_EQ(CPen::FromHandle(pen), &pen);
  HPEN loose = CreatePen(PS_DOT, 0, 0);
  CPen* temp = CPen::FromHandle(loose);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(CPen::FromHandle(loose), temp);
  CGdiObject::DeleteTempMap();
  EXPECT_EQ(GetObjectType(loose), DWORD(OBJ_PEN)) << "temporary wrappers do not own their handle";
  DeleteObject(loose);
  HPEN owned = pen;
  pen.DeleteObject();
  EXPECT_EQ(GetObjectType(owned), 0u);
}

TEST(Wrappers, CdcDrawsOnItsOutputAndMeasuresOnItsAttributeContext) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(20, 10, 1, 32, nullptr));
  CBitmap* old = memory.SelectObject(&bitmap);
  ASSERT_NE(old, nullptr);
  memory.FillSolidRect(0, 0, 20, 10, RGB(9, 8, 7));
  EXPECT_EQ(memory.GetPixel(19, 9), RGB(9, 8, 7));
  memory.SetMapMode(MM_LOMETRIC);
  EXPECT_EQ(memory.GetMapMode(), MM_LOMETRIC);
  CSize size(254, 254);
  memory.LPtoDP(&size);
  EXPECT_EQ(size.cx, 96);
  EXPECT_EQ(size.cy, -96);
  EXPECT_FALSE(memory.IsPrinting());
  memory.SelectObject(old);
  CDC printer;
  ASSERT_TRUE(printer.CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr));
  EXPECT_TRUE(printer.IsPrinting());
}

TEST(Wrappers, WindowContextsWithoutAWindowManagerDrawOnTheScreen) {
  CClientDC client(nullptr);
  EXPECT_NE(client.GetSafeHdc(), nullptr);
  EXPECT_EQ(client.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_TRUE(client.IsKindOf(RUNTIME_CLASS(CDC)));
  EXPECT_FALSE(client.IsKindOf(RUNTIME_CLASS(CPaintDC)));
  CPaintDC paint(nullptr);
  EXPECT_TRUE(paint.IsKindOf(RUNTIME_CLASS(CPaintDC)));
  EXPECT_EQ(paint.m_ps.hdc, paint.m_hDC);
}

}  // namespace
