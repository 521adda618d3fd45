/*
 * Carries sample values from members into the controls of a dialog and back, so that tests can
 * compare both sides. DoDataExchange serves both directions; the handlers only count their calls,
 * and OnInitDialog notes what was in place before the first exchange. ControlText reads a control
 * through its window, past the members.
 */
#pragma once
// The framework dialog of the dialog and data-exchange tests: template
// 8000 of resources/test.rc with one member per kind of exchange.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "controls/DialogDriver.h"
#include "support/SavePng.h"
#include "testsupport/TestEnv.h"

#include <string>

namespace dlgtest {

// Only the first id is set and the rest follow from it, so kShort is 8002 and kLBExact 8021. A
// name added in the middle shifts the later ids away from the template.
enum : int {
  kByte = 8001, kShort, kInt, kUInt, kLong, kDWord, kInt64, kUInt64, kFloat, kDouble, kName,
  kCheck, kRadio, kRadio2, kRadio3, kCBIndex, kCBString, kLBString, kLBIndex, kCBExact, kLBExact
};

class CExchangeDlg : public CDialog {
 public:
  explicit CExchangeDlg(CWnd* pParent = nullptr) : CDialog(8000, pParent) {}

  BYTE m_byte = 1;
  short m_short = -2;
  int m_int = 3;
  UINT m_uint = 4;
  long m_long = -5;
  DWORD m_dword = 6;
  LONGLONG m_int64 = -7;
  ULONGLONG m_uint64 = 8;
  float m_float = 1.5f;
  double m_double = 0.1;
  CString m_name = "Skap";
  int m_check = 1;
  // Zero-based place in the group that starts at kRadio: 2 stands for kRadio3.
  int m_radio = 2;
  int m_cbIndex = 1;
  CString m_cbString = "Kabel";
  CString m_lbString = "Grønn";
  int m_lbIndex = 0;
  CString m_cbExact = "Skinne";
  CString m_lbExact = "Alfa";
  CWnd m_nameEdit;
  int m_nameChanges = 0;
  bool m_attachedAtInit = false;
  int m_kicks = 0;

 protected:
  // Each DDV check stands right after the DDX call for its control, because a failed check returns
  // the user to the control exchanged last. kName serves twice: DDX_Control attaches m_nameEdit to
  // it and DDX_Text moves its text.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kName, m_nameEdit);
    DDX_Text(pDX, kByte, m_byte);
    DDX_Text(pDX, kShort, m_short);
    DDX_Text(pDX, kInt, m_int);
    DDV_MinMaxInt(pDX, m_int, 0, 100);
    DDX_Text(pDX, kUInt, m_uint);
    DDX_Text(pDX, kLong, m_long);
    DDX_Text(pDX, kDWord, m_dword);
    DDX_Text(pDX, kInt64, m_int64);
    DDX_Text(pDX, kUInt64, m_uint64);
    DDX_Text(pDX, kFloat, m_float);
    DDV_MinMaxFloat(pDX, m_float, -10.0f, 10.0f);
    DDX_Text(pDX, kDouble, m_double);
    DDX_Text(pDX, kName, m_name);
    DDV_MaxChars(pDX, m_name, 8);
    DDX_Check(pDX, kCheck, m_check);
    DDX_Radio(pDX, kRadio, m_radio);
    DDX_CBIndex(pDX, kCBIndex, m_cbIndex);
    DDX_CBString(pDX, kCBString, m_cbString);
    DDX_LBString(pDX, kLBString, m_lbString);
    DDX_LBIndex(pDX, kLBIndex, m_lbIndex);
    DDX_CBStringExact(pDX, kCBExact, m_cbExact);
    DDX_LBStringExact(pDX, kLBExact, m_lbExact);
  }
  BOOL OnInitDialog() override {
    // The base call runs the first exchange, so this has to be recorded before it.
    m_attachedAtInit = CWnd::FromHandlePermanent(m_hWnd) == this && GetDlgItem(kName) != nullptr;
    return CDialog::OnInitDialog();
  }
  void OnNameChange() { ++m_nameChanges; }
  LRESULT OnKickIdle(WPARAM, LPARAM) {
    ++m_kicks;
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

inline std::string ControlText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

using tvtest::SavePng;

}  // namespace dlgtest
