// Bad arguments are refused with the control's exception, the call's own
// failures with the dispatch codes, and nothing changes.
#include "SheetTestSupport.h"

#include <cmath>

using namespace sheettest;

TEST(SheetRefusal, BadArgumentsRaiseTheControlsException) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetTextRC(1, 1, "Quenor");
  struct Case {
    const char* what;
    std::function<void()> call;
    WORD code;
  } cases[] = {
      {"row 0", [&] { sheet.SetTextRC(0, 1, "x"); }, 20001},
      {"column past the sheet", [&] { sheet.SetNumberRC(1, 257, 1); }, 20001},
      {"a number that is none", [&] { sheet.SetNumberRC(1, 1, std::nan("")); }, 20002},
      {"an infinite number", [&] { sheet.SetNumberRC(1, 2, HUGE_VAL); }, 20002},
      {"negative row of a get", [&] { sheet.GetTextRC(-3, 1); }, 20001},
      {"unknown number format", [&] { sheet.PutText(0x54, "dd.mm.yy"); }, 20003},
      {"print area no reference", [&] { sheet.PutText(0x2E, "A1:J"); }, 20004},
      {"alignment out of range", [&] { sheet.PutLong(0x51B, 7); }, 20002},
      {"negative width", [&] { sheet.SetColWidth(2, -5); }, 20002},
      {"clear type 4", [&] { sheet.ClearRange(1, 1, 1, 1, 4); }, 20002},
      {"selection index past the ranges", [&] {
         LONG a, b, c, d;
         sheet.GetSelection(1, &a, &b, &c, &d);
       }, 20002},
      {"range half whole", [&] { sheet.SetSelection(-1, 1, 3, 1); }, 20001},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what;
    } catch (COleDispatchException* e) {
      EXPECT_EQ(e->m_wCode, c.code) << c.what;
      EXPECT_FALSE(e->m_strDescription.IsEmpty()) << c.what;
      e->Delete();
    }
  }
  EXPECT_STREQ(sheet.GetTextRC(1, 1), "Quenor");
  EXPECT_EQ(sheet.Get(0x58), 1);
  EXPECT_TRUE(hosted.control().PrintSettings().area.empty());
  EXPECT_EQ(hosted.control().Grid().Look(1, 1).numberFormat, "General");
}

TEST(SheetRefusal, WrongCountsTypesAndMembersAreDispatchFailures) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  struct Case {
    const char* what;
    std::function<void()> call;
    SCODE expected;
  } cases[] = {
      {"unknown id", [&] { sheet.Method0(0x777); }, DISP_E_MEMBERNOTFOUND},
      {"put of a get-only property", [&] { sheet.PutLong(0x58, 3); }, DISP_E_MEMBERNOTFOUND},
      {"too few arguments", [&] {
         static const BYTE parms[] = VTS_I4;
         sheet.InvokeHelper(0x119, DISPATCH_PROPERTYGET, VT_BSTR, nullptr, parms, 1);
       }, DISP_E_BADPARAMCOUNT},
      {"a number that is none", [&] {
         static const BYTE parms[] = VTS_BSTR VTS_I4;
         sheet.InvokeHelper(0xD3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, "tre", 1);
       }, DISP_E_TYPEMISMATCH},
      {"active cell by value", [&] {
         static const BYTE parms[] = VTS_I4 VTS_I4;
         sheet.InvokeHelper(0xA9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 1, 1);
       }, DISP_E_TYPEMISMATCH},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what;
    } catch (COleException* e) {
      EXPECT_EQ(e->m_sc, c.expected) << c.what;
      e->Delete();
    }
  }
  EXPECT_EQ(hosted.control().Calls().back().result, DISP_E_TYPEMISMATCH);
}
