#pragma once
// Dialog data exchange: CDataExchange and the DDX_ functions that move
// values between a window's controls and its members (UpdateData calls the
// window's DoDataExchange), and the DDV_ checks of the values read.
//
// Numbers are written and read in the C numeric locale, whatever the
// user's. A value that does not parse, or is out of a DDV_ range, is told
// with the framework's message (AfxMessageBox), the focus goes back to its
// control (an edit's text selected) and the exchange fails (CUserException;
// UpdateData gives FALSE). A number too large for its member is refused as
// one that does not parse.
#include <windows.h>

#include "framework/AfxResourceIds.h"
#include "framework/String.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;

  // The control nIDC of the window (CNotSupportedException when missing),
  // noted as the one a failure goes back to.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focus back to the last control, then CUserException.
  [[noreturn]] void Fail();
};

// ---- Edit controls and other windows' texts ----
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// DWORD is UINT in this layer: the UINT form serves both.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value);
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// ---- Buttons ----
// 0, 1 or 2 (BST_INDETERMINATE); another value sets 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a WS_GROUP group; value the index of
// the checked one among the group's radio buttons, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// ---- Lists ----
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// ---- Controls as objects ----
// Subclasses control nIDC into rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// ---- Validation (when saving only) ----
// Also limits the last edit control to nChars when loading.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal);
void DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);

// Sets a window's text only when it differs (no flicker, no needless
// change notification).
void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew);
