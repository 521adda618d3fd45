#pragma once
// The spreadsheet control hosted in a real dialog, and a wrapper that calls
// it by dispatch id through InvokeHelper as its host program does.
#include <afxdisp.h>
#include <afxwin.h>

#include "display/Headless.h"
#include "spreadsheet/SheetControl.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace sheettest {

constexpr UINT kSheetId = 27040;

class CSheet : public CWnd {
 public:
  spreadsheet::CSheetControl& Control() { return *spreadsheet::CSheetControl::FromWindow(m_hWnd); }

  LONG Get(DISPID id) {
    LONG value = 0;
    InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &value, nullptr);
    return value;
  }
  SHORT GetShort(DISPID id) {
    SHORT value = 0;
    InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I2, &value, nullptr);
    return value;
  }
  void PutLong(DISPID id, LONG value) {
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, value);
  }
  void PutBool(DISPID id, BOOL value) {
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, value);
  }
  void PutText(DISPID id, LPCSTR value) {
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, value);
  }
  void SetColText(LONG col, LPCSTR text) {
    static const BYTE parms[] = VTS_I4 VTS_BSTR;
    InvokeHelper(0x110, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, col, text);
  }
  void SetNumberRC(LONG row, LONG col, double value) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_R8;
    InvokeHelper(0x117, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, row, col, value);
  }
  CString GetTextRC(LONG row, LONG col) {
    CString result;
    static const BYTE parms[] = VTS_I4 VTS_I4;
    InvokeHelper(0x119, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms, row, col);
    return result;
  }
  void SetTextRC(LONG row, LONG col, LPCSTR text) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_BSTR;
    InvokeHelper(0x119, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, row, col, text);
  }
  SHORT GetColWidth(LONG col) {
    SHORT result = 0;
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x11B, DISPATCH_PROPERTYGET, VT_I2, &result, parms, col);
    return result;
  }
  void SetColWidth(LONG col, SHORT width) {
    static const BYTE parms[] = VTS_I4 VTS_I2;
    InvokeHelper(0x11B, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, col, width);
  }
  void SetColHidden(LONG col, BOOL hidden) {
    static const BYTE parms[] = VTS_I4 VTS_BOOL;
    InvokeHelper(0x128, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, col, hidden);
  }
  void ClearRange(LONG r1, LONG c1, LONG r2, LONG c2, LONG type) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4;
    InvokeHelper(0x8B, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, r1, c1, r2, c2, type);
  }
  void Method0(DISPID id) { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
  void FilePrint(BOOL dialog) {
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x97, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, dialog);
  }
  void GetActiveCell(LONG* row, LONG* col) {
    static const BYTE parms[] = VTS_PI4 VTS_PI4;
    InvokeHelper(0xA9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row, col);
  }
  void GetSelection(SHORT index, LONG* r1, LONG* c1, LONG* r2, LONG* c2) {
    static const BYTE parms[] = VTS_I2 VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4;
    InvokeHelper(0xAE, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, index, r1, c1, r2, c2);
  }
  void SetActiveCell(LONG row, LONG col) {
    static const BYTE parms[] = VTS_I4 VTS_I4;
    InvokeHelper(0xD3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, row, col);
  }
  void SetAlignment(SHORT horizontal, BOOL wrap, SHORT vertical, SHORT orientation) {
    static const BYTE parms[] = VTS_I2 VTS_BOOL VTS_I2 VTS_I2;
    InvokeHelper(0xD4, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, horizontal, wrap, vertical, orientation);
  }
  void SetFont(LPCSTR name, SHORT size, BOOL bold, BOOL italic, BOOL underline, BOOL strikeout, LONG colour,
               BOOL outline, BOOL shadow) {
    static const BYTE parms[] = VTS_BSTR VTS_I2 VTS_BOOL VTS_BOOL VTS_BOOL VTS_BOOL VTS_I4 VTS_BOOL VTS_BOOL;
    InvokeHelper(0xD9, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, name, size, bold, italic, underline, strikeout,
                 colour, outline, shadow);
  }
  void SetFontTarget(BOOL a, BOOL b, BOOL c) {
    static const BYTE parms[] = VTS_BOOL VTS_BOOL VTS_BOOL;
    InvokeHelper(0xDA, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, a, b, c);
  }
  void AutoFit(LONG r1, LONG c1, LONG r2, LONG c2, BOOL flag) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL;
    InvokeHelper(0xE3, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, r1, c1, r2, c2, flag);
  }
  void SetSelection(LONG r1, LONG c1, LONG r2, LONG c2) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4;
    InvokeHelper(0xE4, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, r1, c1, r2, c2);
  }
  void Sort(LONG r1, LONG c1, LONG r2, LONG c2, BOOL rows, LONG k1, LONG k2, LONG k3) {
    static const BYTE parms[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL VTS_I4 VTS_I4 VTS_I4;
    InvokeHelper(0xE6, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, r1, c1, r2, c2, rows, k1, k2, k3);
  }
};

// The dialog of the template, its sheet attached; key-down events counted.
class CSheetHost : public CDialog {
 public:
  CSheetHost() : CDialog(27022) {}
  CSheet m_sheet;
  int m_keyEvents = 0;
  SHORT m_lastKey = 0, m_lastShift = -1;
  bool m_takeDelete = false;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return m_sheet.SubclassDlgItem(kSheetId, this);
  }
  void OnKeyDownSheet(short* KeyCode, short Shift) {
    ++m_keyEvents;
    m_lastKey = *KeyCode;
    m_lastShift = Shift;
    if (m_takeDelete && *KeyCode == VK_DELETE) *KeyCode = 0;
  }
  DECLARE_EVENTSINK_MAP()
};

// A shown host dialog, destroyed at the end of the test.
struct HostedSheet {
  CSheetHost host;
  HostedSheet() {
    EXPECT_TRUE(host.Create(27022));
    host.ShowWindow(SW_SHOW);
  }
  ~HostedSheet() { host.DestroyWindow(); }
  CSheet& sheet() { return host.m_sheet; }
  spreadsheet::CSheetControl& control() { return host.m_sheet.Control(); }
};

inline void SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  ASSERT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str()));
}

// The dialog's own keyboard handling, as its message loop does it.
inline void Pump(HWND dialog) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace sheettest
