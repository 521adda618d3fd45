// Hosting a control by class id: made from a dialog template and by
// CreateControl, driven by InvokeHelper, GetProperty and SetProperty, its
// exceptions thrown as COleDispatchException, its events received by the
// container's event sink map.
#include <afxdisp.h>
#include <afxwin.h>

#include "display/Headless.h"
#include "framework/ActiveXControl.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The class id that RegisterSheet binds to TestSheet and that CreateControl is given below. The
// dialog template 27022 has to name the same one, or the dialog would have no TestSheet to
// subclass.
constexpr char kSheetClass[] = "{B0475003-7740-11D1-BDC3-0020AF9F8E6E}";
constexpr UINT kSheetId = 27040;

// A small sheet: cell texts by (row, column), an active cell, a key-down
// event, and a method that refuses with an exception.
class TestSheet : public tv::ActiveXControl {
 public:
  // Counts the sheets alive in the whole process, not in one test. The first test expects 0 after
  // its dialog is destroyed, so a sheet leaked by a test that ran before it would fail that check
  // too.
  static inline int s_alive = 0;
  TestSheet() { ++s_alive; }

  // Plays the server side of InvokeHelper: the id picks the member and flags tells a read, a write
  // and a call apart. What goes wrong is reported as an HRESULT, which the caller's side turns
  // into a C++ exception.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO* info,
                 UINT*) override {
    // IDispatch passes arguments last first. With three arguments arg(0) reads rgvarg[2] and
    // arg(2) reads rgvarg[0].
    auto arg = [&](UINT i) -> VARIANT& { return p->rgvarg[p->cArgs - 1 - i]; };  // in call order
    // Converts into a local VARIANT, so a caller may pass a short or a text where a LONG is meant
    // and its own argument stays as it was.
    auto asLong = [&](UINT i) {
      VARIANT v;
      VariantInit(&v);
      VariantChangeType(&v, &arg(i), 0, VT_I4);
      return v.lVal;
    };
    switch (id) {
      case 0x1D:  // active row
        if (flags != DISPATCH_PROPERTYGET || !result) return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4, result->lVal = row_;
        return S_OK;
      case 0x119:  // text of a cell
        if (flags == DISPATCH_PROPERTYGET) {
          // A read takes row and column only. Indexing the map adds an empty text for a cell that
          // was never written, which is why (3, 3) reads as "" and not as an error.
          if (p->cArgs != 2 || !result) return DISP_E_BADPARAMCOUNT;
          result->vt = VT_BSTR;
          result->bstrVal = tv::AnsiToBstr(cells_[{asLong(0), asLong(1)}]);
          return S_OK;
        }
        // A property write carries its new value as the one named argument, DISPID_PROPERTYPUT. It
        // counts among the three in cArgs and comes last in call order, hence arg(2) below.
        if (p->cArgs != 3 || p->cNamedArgs != 1 || p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
          return DISP_E_BADPARAMCOUNT;
        cells_[{asLong(0), asLong(1)}] = tv::BstrToAnsi(arg(2).bstrVal);
        return S_OK;
      case 0x20:  // sheet colour
        if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
        colour_ = asLong(0);
        // The colour is used in WM_PAINT alone, so the window has to be marked for repainting
        // before the change can be seen.
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return S_OK;
      case 0xA9:  // the active cell into two LONG*
        // The type is checked before plVal is followed. Plain numbers, such as the 1 and 2 passed
        // in the exception test, stop here with a type mismatch and are not taken for addresses.
        if (flags != DISPATCH_METHOD || p->cArgs != 2 || arg(0).vt != (VT_I4 | VT_BYREF)) return DISP_E_TYPEMISMATCH;
        *arg(0).plVal = row_;
        *arg(1).plVal = col_;
        return S_OK;
      case 0xD3:  // sets the active cell
        row_ = asLong(0), col_ = asLong(1);
        return S_OK;
      case 0x97:  // print: refused
        *info = EXCEPINFO{};
        // DISP_E_EXCEPTION tells the caller to look in EXCEPINFO. Its strings are allocated here
        // and become the caller's to free, as is the rule for IDispatch.
        info->wCode = 20001;
        info->bstrDescription = tv::AnsiToBstr("Ingen skriver");
        info->bstrSource = tv::AnsiToBstr("TestSheet");
        return DISP_E_EXCEPTION;
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // IsDialogMessage asks this before it uses a key for navigation. The answer claims the keys
    // for the control, so that they arrive below as WM_KEYDOWN.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN) {
      SHORT key = static_cast<SHORT>(wParam), shift = GetKeyState(VK_SHIFT) < 0 ? 1 : 0;
      VARIANTARG keyArg{}, shiftArg{};
      // The key travels as a pointer to the local variable and the shift state as a plain value,
      // so a handler can change only the key. The event has to be handled before FireEvent
      // returns, because key is read on the next line and dies with this block.
      keyArg.vt = VT_I2 | VT_BYREF, keyArg.piVal = &key;
      shiftArg.vt = VT_I2, shiftArg.iVal = shift;
      FireEvent(DISPID_KEYDOWN, {keyArg, shiftArg});
      lastKeyAfterEvent_ = key;
      return 0;
    }
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m_hWnd, &ps);
      RECT r;
      GetClientRect(m_hWnd, &r);
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(colour_));
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      // Cells are 60 by 18 pixels and numbered from 1. Cell (3, 3) therefore starts at (120, 36),
      // and the point (150, 45) that the first test probes lies within it, clear of the grid
      // lines.
      for (int x = 0; x < r.right; x += 60) PatBlt(dc, x, 0, 1, r.bottom, BLACKNESS);
      for (int y = 0; y < r.bottom; y += 18) PatBlt(dc, 0, y, r.right, 1, BLACKNESS);
      for (const auto& [cell, text] : cells_)
        TextOut(dc, (cell.second - 1) * 60 + 3, (cell.first - 1) * 18 + 2, text.c_str(), int(text.size()));
      EndPaint(m_hWnd, &ps);
      return 0;
    }
    return ActiveXControl::WindowProc(message, wParam, lParam);
  }

  // The key as the event's handler left it: the same code if it was not touched, 0 if the handler
  // consumed it.
  SHORT lastKeyAfterEvent_ = 0;

 protected:
  // Protected, so that a sheet cannot live on the stack or be deleted by a test. It goes when its
  // last reference does.
  ~TestSheet() override { --s_alive; }

 private:
  std::map<std::pair<LONG, LONG>, std::string> cells_;
  LONG row_ = 1, col_ = 1, colour_ = LONG(RGB(255, 255, 255));
};

// Each test calls this first, so registering the same class id again has to succeed. A failed
// ASSERT here leaves only this function, and the test itself runs on.
void RegisterSheet() {
  ASSERT_TRUE(tv::RegisterActiveXControl(kSheetClass, [] { return new TestSheet; }));
}

// The wrapper as the system writes one: every member one dispatch id.
class CSheet : public CWnd {
 public:
  LONG GetRow() {
    LONG result = 0;
    InvokeHelper(0x1D, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
  }
  // parms holds one type code for each argument after it. Those arguments are variadic, so the
  // compiler does not check them: their number, order and types must match parms exactly. With
  // VT_BSTR as the result type, InvokeHelper fills a CString.
  CString GetTextRC(LONG nRow, LONG nCol) {
    CString result;
    static const BYTE parms[] = VTS_I4 VTS_I4;
    InvokeHelper(0x119, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms, nRow, nCol);
    return result;
  }
  void SetTextRC(LONG nRow, LONG nCol, LPCSTR lpszNewValue) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_BSTR;
    // The new value goes last, after the indexes, because InvokeHelper names the last argument of
    // a property write as the value.
    InvokeHelper(0x119, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, nRow, nCol, lpszNewValue);
  }
  void GetActiveCell(LONG* pRow, LONG* pCol) {
    // VTS_PI4 passes the caller's own pointers as VT_I4 by reference, so the control writes
    // straight into *pRow and *pCol.
    static const BYTE parms[] = VTS_PI4 VTS_PI4;
    InvokeHelper(0xA9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, pRow, pCol);
  }
  void SetActiveCell(LONG nRow, LONG nCol) {
    static const BYTE parms[] = VTS_I4 VTS_I4;
    InvokeHelper(0xD3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, nRow, nCol);
  }
  void FilePrint(BOOL bShowPrintDlg) {
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x97, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bShowPrintDlg);
  }
};

class CSheetHost : public CDialog {
 public:
  CSheetHost() : CDialog(27022) {}
  CSheet m_sheet;
  int m_keyEvents = 0;
  // The shift state starts at -1, a value the control does not send, so a 0 found later shows that
  // the handler ran.
  SHORT m_lastKey = 0, m_lastShift = -1;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The child comes from the dialog template and already exists here. Subclassing ties it to
    // m_sheet, and the wrapper's calls have no control to reach before that.
    return m_sheet.SubclassDlgItem(kSheetId, this);
  }
  // The parameters have to agree with VTS_PI2 VTS_I2 in the sink map: a pointer for the
  // by-reference key, a plain short for the shift state.
  void OnKeyDownSheet(short* KeyCode, short Shift) {
    ++m_keyEvents;
    m_lastKey = *KeyCode;
    m_lastShift = Shift;
    if (*KeyCode == VK_DELETE) *KeyCode = 0;  // taken: the control sees it consumed
  }
  DECLARE_EVENTSINK_MAP()
};

// The entry is found by control id and event id together. -602 is DISPID_KEYDOWN, the id TestSheet
// passes to FireEvent.
BEGIN_EVENTSINK_MAP(CSheetHost, CDialog)
  ON_EVENT(CSheetHost, kSheetId, -602 /* KeyDown */, OnKeyDownSheet, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

// The dialog's own keyboard handling, as its message loop does it.
void Pump(HWND dialog) {
  MSG msg;
  // Runs until the queue is empty and does not wait for more. A message that IsDialogMessage has
  // taken is already handled, and dispatching it again would deliver it twice.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  ASSERT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str()));
}

}  // namespace

TEST(ActiveX, ATemplateControlAnswersInvokeHelper) {
  RegisterSheet();
  CSheetHost host;
  ASSERT_TRUE(host.Create(27022));
  host.ShowWindow(SW_SHOW);
  ASSERT_NE(host.m_sheet.GetControlUnknown(), nullptr);
  host.m_sheet.SetTextRC(1, 1, "Quenor");
  host.m_sheet.SetTextRC(2, 4, "Måler");
  EXPECT_STREQ(host.m_sheet.GetTextRC(1, 1), "Quenor");
  // The escape ends before the l, which is no hex digit, so the expected text is five bytes with å
  // as the single byte E5.
  EXPECT_STREQ(host.m_sheet.GetTextRC(2, 4), "M\xE5ler");  // code-page text both ways
  EXPECT_STREQ(host.m_sheet.GetTextRC(3, 3), "");
  host.m_sheet.SetActiveCell(2, 4);
  EXPECT_EQ(host.m_sheet.GetRow(), 2);
  LONG row = 0, col = 0;
  host.m_sheet.GetActiveCell(&row, &col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 4);
  LONG viaProperty = 0;
  host.m_sheet.GetProperty(0x1D, VT_I4, &viaProperty);
  EXPECT_EQ(viaProperty, 2);
  constexpr COLORREF kPaleYellow = RGB(255, 255, 192);
  host.m_sheet.SetProperty(0x20, VT_I4, LONG(kPaleYellow));
  // Sends the pending WM_PAINT at once. Without it GetPixel could still read the old background.
  UpdateWindow(host.m_sheet.m_hWnd);
  HDC sheetDC = ::GetDC(host.m_sheet.m_hWnd);
  EXPECT_EQ(GetPixel(sheetDC, 150, 45), kPaleYellow);  // inside the empty cell (3, 3)
  ::ReleaseDC(host.m_sheet.m_hWnd, sheetDC);
  UpdateWindow(host.m_hWnd);
  SavePng(host.m_hWnd, "activex-sheet-dialog.png");
  host.DestroyWindow();
  EXPECT_EQ(TestSheet::s_alive, 0);  // the window's reference went with it
}

TEST(ActiveX, TheControlsExceptionIsThrownAsADispatchException) {
  RegisterSheet();
  CSheetHost host;
  ASSERT_TRUE(host.Create(27022));
  // Set in the handler and checked at the end, since a call that throws nothing would otherwise
  // skip all the checks and pass.
  bool caught = false;
  try {
    host.m_sheet.FilePrint(FALSE);
  } catch (COleDispatchException* e) {
    caught = true;
    EXPECT_EQ(e->m_wCode, 20001);
    EXPECT_STREQ(e->m_strDescription, "Ingen skriver");
    EXPECT_STREQ(e->m_strSource, "TestSheet");
    char text[64];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "Ingen skriver");
    // MFC exceptions are thrown as pointers, and whoever catches one must release it with Delete.
    e->Delete();
  }
  EXPECT_TRUE(caught);
  // An unknown member and a wrong argument type are COleExceptions.
  struct Case {
    DISPID id;
    WORD flags;
    SCODE expected;
  };
  // 0x777 falls through to the default case of TestSheet::Invoke. 0xA9 exists, but gets two plain
  // numbers where it wants two pointers.
  for (const Case& c : {Case{0x777, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND}, Case{0xA9, DISPATCH_METHOD, DISP_E_TYPEMISMATCH}}) {
    static const BYTE parms[] = VTS_I4 VTS_I4;
    try {
      host.m_sheet.InvokeHelper(c.id, c.flags, VT_EMPTY, nullptr, parms, 1, 2);
      ADD_FAILURE() << c.id;
    } catch (COleException* e) {
      EXPECT_EQ(e->m_sc, c.expected) << c.id;
      e->Delete();
    }
  }
  host.DestroyWindow();
}

TEST(ActiveX, KeyDownReachesTheEventSinkMapWithItsReference) {
  RegisterSheet();
  CSheetHost host;
  ASSERT_TRUE(host.Create(27022));
  host.ShowWindow(SW_SHOW);
  host.m_sheet.SetFocus();
  // The cast holds because the factory registered for this class id makes nothing but TestSheet
  // objects.
  auto* control = static_cast<TestSheet*>(tv::FindActiveXControl(host.m_sheet.m_hWnd));
  ASSERT_NE(control, nullptr);
  tv::headless::PressKey('A');
  tv::headless::ReleaseKey('A');
  Pump(host.m_hWnd);
  EXPECT_EQ(host.m_keyEvents, 1);
  EXPECT_EQ(host.m_lastKey, 'A');
  EXPECT_EQ(host.m_lastShift, 0);
  EXPECT_EQ(control->lastKeyAfterEvent_, 'A');
  tv::headless::PressKey(VK_DELETE);
  tv::headless::ReleaseKey(VK_DELETE);
  Pump(host.m_hWnd);
  EXPECT_EQ(host.m_keyEvents, 2);
  EXPECT_EQ(host.m_lastKey, VK_DELETE);
  EXPECT_EQ(control->lastKeyAfterEvent_, 0);  // the handler wrote through the reference
  host.DestroyWindow();
}

TEST(ActiveX, CreateControlByClassIdAndRefusalsWithoutOne) {
  RegisterSheet();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Vert", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  CSheet sheet;
  CLSID clsid{};
  ASSERT_TRUE(tv::GuidFromAnsi(kSheetClass, clsid));
  ASSERT_TRUE(sheet.CreateControl(clsid, nullptr, WS_VISIBLE, CRect(5, 5, 200, 100), &parent, 300));
  EXPECT_EQ(::GetDlgCtrlID(sheet.m_hWnd), 300);
  sheet.SetTextRC(1, 2, "Antall");
  EXPECT_STREQ(sheet.GetTextRC(1, 2), "Antall");
  // Not registered, not a class id, or a plain window: no control.
  CSheet other;
  const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_FALSE(other.CreateControl(unknown, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 301));
  EXPECT_FALSE(other.CreateControl("Tidestone.F1Book", nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 302));
  EXPECT_EQ(parent.GetControlUnknown(), nullptr);
  // The exception is a pointer, so it is deleted inside and an int is thrown in its place.
  // EXPECT_THROW then has a type to match and nothing leaks.
  EXPECT_THROW(
      {
        try {
          LONG row = 0;
          parent.InvokeHelper(0x1D, DISPATCH_PROPERTYGET, VT_I4, &row, nullptr);
        } catch (COleException* e) {
          e->Delete();
          throw 1;
        }
      },
      int);
  parent.DestroyWindow();
}
