/*
 * Turns calls on a header control into HDM_ messages sent to its window, so the items live in the
 * control and the inline members keep no copy of them. Owner drawing runs the other way, arriving
 * through OnChildNotify.
 */
#pragma once
// CHeaderCtrl: the framework's wrapper of a "SysHeader32" control; an
// owner-drawn item's WM_DRAWITEM comes back to the object as DrawItem.
#include "framework/Wnd.h"
#include "controls/Header.h"

class CImageList;

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  CHeaderCtrl() = default;
  ~CHeaderCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const { return (int)Send(HDM_GETITEMCOUNT); }
  // The caller sets the item's mask first; it selects which fields the control fills in.
  BOOL GetItem(int nPos, HDITEM* pHeaderItem) const { return (BOOL)Send(HDM_GETITEM, nPos, (LPARAM)pHeaderItem); }
  BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)Send(HDM_SETITEM, nPos, (LPARAM)pHeaderItem); }
  int InsertItem(int nPos, HDITEM* phdi) { return (int)Send(HDM_INSERTITEM, nPos, (LPARAM)phdi); }
  BOOL DeleteItem(int nPos) { return (BOOL)Send(HDM_DELETEITEM, nPos); }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)Send(HDM_GETITEMRECT, nIndex, (LPARAM)lpRect); }
  BOOL Layout(HD_LAYOUT* pHeaderLayout) { return (BOOL)Send(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
  int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) { return (int)Send(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo); }
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
  // Maps a left-to-right place to an item index: with items shown as 2, 0, 1, order 0 gives 2.
  int OrderToIndex(int nOrder) const { return (int)Send(HDM_ORDERTOINDEX, nOrder); }
  BOOL GetOrderArray(LPINT piArray, int iCount = -1);
  BOOL SetOrderArray(int iCount, LPINT piArray) { return (BOOL)Send(HDM_SETORDERARRAY, iCount, (LPARAM)piArray); }

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // SendMessage returns only after the control has handled the message, so pointers to the
  // caller's local structures stay valid throughout.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
