/*
 * Wraps the header control window of the common controls: calls go out as HDM_ messages, and the
 * image list handles that come back are turned into CImageList objects. Drawing runs the other
 * way: WM_DRAWITEM arrives in OnChildNotify, which passes it to DrawItem, while other messages go
 * on to CWnd.
 */
#include "framework/HeaderCtrl.h"

#include "framework/ImageList.h"

#include <vector>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CHeaderCtrl::~CHeaderCtrl() { DestroyWindow(); }

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
  // The message answers with the list that was set before.
  return CImageList::FromHandle((HIMAGELIST)Send(HDM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CHeaderCtrl::GetImageList() const { return CImageList::FromHandle((HIMAGELIST)Send(HDM_GETIMAGELIST)); }

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
  // -1 asks for as many entries as there are items.
  if (iCount < 0) iCount = GetItemCount();
  return (BOOL)Send(HDM_GETORDERARRAY, iCount, (LPARAM)piArray);
}

// The owner draws the items of an owner-drawn header; the default draws
// nothing.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  return TRUE;
}
