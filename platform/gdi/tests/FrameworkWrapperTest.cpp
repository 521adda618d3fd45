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

// A handle met first as a CGdiObject (a stock object selected out) and
// then as a pen is a pen to both callers; a class asked for gets an
// object of that class, whatever the handle was met as before.
TEST(Wrappers, AHandleMetAsTwoClassesGivesEachAnObjectOfItsClass) {
  HPEN loose = CreatePen(PS_DASH, 0, RGB(4, 5, 6));
  CGdiObject* plain = CGdiObject::FromHandle(loose);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->IsKindOf(RUNTIME_CLASS(CPen))) << "a temporary is of its handle's own class";
  CPen* pen = CPen::FromHandle(loose);
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(static_cast<CGdiObject*>(pen), plain);
  EXPECT_EQ(pen->m_hObject, loose);
  EXPECT_EQ(CPen::FromHandle(loose), pen);
  CBrush* asBrush = CBrush::FromHandle(reinterpret_cast<HBRUSH>(loose));
  EXPECT_TRUE(asBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
  EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(loose)), asBrush);
  HFONT font = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  EXPECT_TRUE(CGdiObject::FromHandle(font)->IsKindOf(RUNTIME_CLASS(CFont)));
  EXPECT_TRUE(CGdiObject::FromHandle(GetStockObject(WHITE_BRUSH))->IsKindOf(RUNTIME_CLASS(CBrush)));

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
  EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
  DeleteObject(loose);
  DeleteObject(font);
}

// The objects a context gives back are of their own class: the former pen
// of SelectStockObject is a pen, as callers that take it for one expect,
// and so is the stock pen selected out after it.
TEST(Wrappers, SelectingAPenAfterAStockObjectGivesThePenBackAsAPen) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CGdiObject* former = memory.SelectStockObject(NULL_PEN);
  ASSERT_NE(former, nullptr);
  EXPECT_TRUE(former->IsKindOf(RUNTIME_CLASS(CPen)));
  CGdiObject* formerBrush = memory.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(formerBrush, nullptr);
  EXPECT_TRUE(formerBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
  memory.SelectObject(formerBrush);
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
