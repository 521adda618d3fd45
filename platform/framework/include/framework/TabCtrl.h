/*
 * Inline methods turn typed calls into TabCtrl_ macros sent to the inherited m_hWnd. They keep no
 * copy of the items, selection or images, so the control must exist before they are used. Tabs are
 * named by zero-based index, which shifts when an earlier tab is inserted or deleted.
 */
#pragma once
// CTabCtrl: the framework's wrapper of a tab control ("SysTabControl32").
#include "framework/Wnd.h"
#include "framework/ImageList.h"
#include "controls/TabControl.h"

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl();
  ~CTabCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  CImageList* GetImageList() const { return CImageList::FromHandle(TabCtrl_GetImageList(m_hWnd)); }
  // A null pImageList becomes a null handle, which takes the images off the tabs; the result wraps
  // the list set before.
  CImageList* SetImageList(CImageList* pImageList) {
    return CImageList::FromHandle(TabCtrl_SetImageList(m_hWnd, pImageList ? pImageList->GetSafeHandle() : nullptr));
  }
  int GetItemCount() const { return TabCtrl_GetItemCount(m_hWnd); }
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const { return TabCtrl_GetItem(m_hWnd, nItem, pTabCtrlItem); }
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) { return TabCtrl_SetItem(m_hWnd, nItem, pTabCtrlItem); }
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) { return TabCtrl_InsertItem(m_hWnd, nItem, pTabCtrlItem); }
  LONG InsertItem(int nItem, LPCSTR lpszItem);
  LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  BOOL DeleteItem(int nItem) { return TabCtrl_DeleteItem(m_hWnd, nItem); }
  BOOL DeleteAllItems() { return TabCtrl_DeleteAllItems(m_hWnd); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const { return TabCtrl_GetItemRect(m_hWnd, nItem, lpRect); }
  int GetCurSel() const { return TabCtrl_GetCurSel(m_hWnd); }
  // Returns the previously selected index or -1; the parent gets no TCN_SELCHANGE, so the caller
  // must switch the page itself.
  int SetCurSel(int nItem) { return TabCtrl_SetCurSel(m_hWnd, nItem); }
  int GetCurFocus() const { return TabCtrl_GetCurFocus(m_hWnd); }
  void SetCurFocus(int nItem) { TabCtrl_SetCurFocus(m_hWnd, nItem); }
  int HitTest(TCHITTESTINFO* pHitTestInfo) const { return TabCtrl_HitTest(m_hWnd, pHitTestInfo); }
  void AdjustRect(BOOL bLarger, LPRECT lpRect) { TabCtrl_AdjustRect(m_hWnd, bLarger, lpRect); }
  // The old size comes back packed in one DWORD, width low and height high: 0x00150060 gives
  // CSize(96, 21).
  CSize SetItemSize(CSize size) {
    const DWORD old = TabCtrl_SetItemSize(m_hWnd, size.cx, size.cy);
    return CSize(LOWORD(old), HIWORD(old));
  }
  void SetPadding(CSize size) { TabCtrl_SetPadding(m_hWnd, size.cx, size.cy); }
  void RemoveImage(int nImage) { TabCtrl_RemoveImage(m_hWnd, nImage); }
  int GetRowCount() const { return TabCtrl_GetRowCount(m_hWnd); }
};
