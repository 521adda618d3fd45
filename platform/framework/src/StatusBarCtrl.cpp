// CStatusBarCtrl: creation, texts read back with their drawing type, and
// owner-drawn parts reached through reflection.
#include "framework/StatusBarCtrl.h"

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

CStatusBarCtrl::CStatusBarCtrl() = default;
CStatusBarCtrl::~CStatusBarCtrl() { DestroyWindow(); }

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const {
  CString text;
  const int length = GetTextLength(nPane, pType);
  if (length > 0) {
    // The length is asked for first because SB_GETTEXT carries no buffer size; the extra character
    // holds the terminator. An empty part skips this step, but GetTextLength has already filled
    // pType.
    GetText(text.GetBuffer(length + 1), nPane, pType);
    text.ReleaseBuffer(length);
  }
  return text;
}

int CStatusBarCtrl::GetText(LPSTR lpszText, int nPane, int* pType) const {
  const LRESULT answer = Send(SB_GETTEXT, (WPARAM)nPane, (LPARAM)lpszText);
  // The answer packs the drawing type into the high word and the length into the low word.
  if (pType) *pType = HIWORD(answer);
  return LOWORD(answer);
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const {
  const LRESULT answer = Send(SB_GETTEXTLENGTH, (WPARAM)nPane);
  if (pType) *pType = HIWORD(answer);
  return LOWORD(answer);
}

BOOL CStatusBarCtrl::GetBorders(int& nHorz, int& nVert, int& nSpacing) const {
  // Zeroed, so that the three results are 0 if the control fills in nothing.
  int borders[3] = {};
  const BOOL ok = GetBorders(borders);
  nHorz = borders[0];
  nVert = borders[1];
  nSpacing = borders[2];
  return ok;
}

void CStatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes WM_DRAWITEM as reflected by the parent and hands it to DrawItem, the hook for a derived
// class to paint its parts. TRUE marks the message as handled.
BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}
