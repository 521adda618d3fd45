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

// A handle met as a CGdiObject (a stock object selected out) and then as a
// pen is a pen to the second caller: each class has its own temporary.
TEST(Wrappers, AHandleMetAsTwoClassesHasATemporaryOfEachClass) {
  HPEN loose = CreatePen(PS_DASH, 0, RGB(4, 5, 6));
  CGdiObject* plain = CGdiObject::FromHandle(loose);
  CPen* pen = CPen::FromHandle(loose);
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_NE(static_cast<CGdiObject*>(pen), plain);
  EXPECT_EQ(pen->m_hObject, loose);
  EXPECT_EQ(CGdiObject::FromHandle(loose), plain);
  EXPECT_EQ(CPen::FromHandle(loose), pen);
  EXPECT_TRUE(CBrush::FromHandle(reinterpret_cast<HBRUSH>(loose))->IsKindOf(RUNTIME_CLASS(CBrush)));

  // A wrapper attached as a plain CGdiObject is no pen either; an attached
  // pen is what both classes get.
  CGdiObject stock;
  ASSERT_TRUE(stock.CreateStockObject(BLACK_PEN));
  CPen* black = CPen::FromHandle(static_cast<HPEN>(stock.m_hObject));
  EXPECT_TRUE(black->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(CGdiObject::FromHandle(stock.m_hObject), &stock);
  CPen owned(PS_SOLID, 1, RGB(7, 8, 9));
  EXPECT_EQ(CGdiObject::FromHandle(owned.m_hObject), &owned);
  stock.Detach();

  CGdiObject::DeleteTempMap();
  EXPECT_EQ(GetObjectType(loose), DWORD(OBJ_PEN)) << "no temporary owns its handle";
  DeleteObject(loose);
}

// The context's former pen, selected out after a stock object went in,
// comes back as a pen.
TEST(Wrappers, SelectingAPenAfterAStockObjectGivesThePenBackAsAPen) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CGdiObject* former = memory.SelectStockObject(NULL_PEN);
  ASSERT_NE(former, nullptr);
  CPen pen(PS_SOLID, 2, RGB(1, 1, 1));
  CPen* previous = memory.SelectObject(&pen);
  ASSERT_NE(previous, nullptr);
  EXPECT_TRUE(previous->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(previous->m_hObject, GetStockObject(NULL_PEN));
  EXPECT_EQ(memory.SelectObject(previous), &pen);
  memory.SelectObject(former);
  CGdiObject::DeleteTempMap();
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
