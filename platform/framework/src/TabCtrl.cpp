/*
 * Thin wrapper over the tab control: Create makes the window, and each InsertItem sends a zeroed
 * TCITEM whose mask names the fields the control may read.
 */
#include "framework/TabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() { DestroyWindow(); }

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  // The cast only satisfies the non-const field; inserting reads the text.
  item.pszText = const_cast<LPSTR>(lpszItem);
  return TabCtrl_InsertItem(m_hWnd, nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  return TabCtrl_InsertItem(m_hWnd, nItem, &item);
}
