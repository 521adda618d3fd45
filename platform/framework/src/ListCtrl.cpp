/*
 * Gives the list-view control typed methods, most of which pack their arguments into an LVITEM,
 * LVCOLUMN or RECT and send one LVM_ message. The longer overloads of SetItem, InsertItem and
 * InsertColumn fill the structure, and its mask tells the control which fields count. Handles that
 * come back are turned into objects: image lists through CImageList::FromHandle, child windows
 * through tv::TemporaryWindow. Drawing requests for owner-drawn rows arrive reflected from the
 * parent in OnChildNotify.
 */
#include "framework/ListCtrl.h"

#include "WndThreadState.h"
#include "framework/Edit.h"
#include "framework/HeaderCtrl.h"
#include "framework/ImageList.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::~CListCtrl() { DestroyWindow(); }

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
  return CImageList::FromHandle((HIMAGELIST)Send(LVM_GETIMAGELIST, nImageList));
}

// The returned wrapper is for the list that was set before, not for pImageList.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return CImageList::FromHandle((HIMAGELIST)Send(LVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

// Only the fields named in nMask take effect, so callers pass null or 0 for the others, as
// SetItemData does.
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.stateMask = nStateMask;
  item.state = nState;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return SetItem(&item);
}

// A POSITION here is the item index plus one, so that index 0 differs from the null that ends the
// loop. With items 2 and 5 selected, pos 3 returns 2 and becomes 6; the next call returns 5, the
// search gives -1 and pos becomes null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int index = int((DWORD_PTR)pos) - 1;
  pos = (POSITION)(DWORD_PTR)(1 + GetNextItem(index, LVNI_SELECTED));
  return index;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect) return FALSE;
  // The message reads the wanted part of the item from left before it overwrites the rectangle
  // with the result.
  lpRect->left = LONG(nCode);
  return (BOOL)Send(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

CEdit* CListCtrl::GetEditControl() const {
  HWND edit = (HWND)Send(LVM_GETEDITCONTROL);
  return tv::TemporaryWindow<CEdit>(edit);
}

CEdit* CListCtrl::EditLabel(int nItem) {
  HWND edit = (HWND)Send(LVM_EDITLABEL, nItem);
  return tv::TemporaryWindow<CEdit>(edit);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item{};
  item.state = nState;
  // Only the state bits set in nMask change; this message does not look at the item's mask field.
  item.stateMask = nMask;
  return (BOOL)Send(LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // The buffer grows until the text fits, as the framework's does.
  std::vector<char> buffer(256);
  for (;;) {
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = buffer.data();
    item.cchTextMax = int(buffer.size());
    const int length = (int)Send(LVM_GETITEMTEXT, nItem, (LPARAM)&item);
    // A length that fills the buffer may mean the text was cut: with 256 bytes, 254 characters are
    // accepted but 255 cause a retry with 512. Doubling stops at 65536, where whatever fitted is
    // returned, so the loop ends for a text of any length.
    if (length < int(buffer.size()) - 1 || buffer.size() >= 65536) return CString(buffer.data());
    buffer.resize(buffer.size() * 2);
  }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return (int)Send(LVM_GETITEMTEXT, nItem, (LPARAM)&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return (BOOL)Send(LVM_SETITEMTEXT, nItem, (LPARAM)&item);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  // Zeroed first, so the result is 0 when the control does not fill in lParam.
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  GetItem(&item);
  return (DWORD_PTR)item.lParam;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  // The rectangle carries the request in: left holds the area code and top the subitem index. A
  // separate RECT is used so that ref keeps its old value when the call fails.
  RECT rc{nArea, iSubItem, 0, 0};
  const BOOL ok = (BOOL)Send(LVM_GETSUBITEMRECT, iItem, (LPARAM)&rc);
  if (ok) ref = rc;
  return ok;
}

// A negative iCount stands for all columns, counted through the header control, or 0 without one.
// piArray must have room for that many entries.
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) {
  if (iCount < 0) {
    CHeaderCtrl* header = GetHeaderCtrl();
    iCount = header ? header->GetItemCount() : 0;
  }
  return (BOOL)Send(LVM_GETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  return tv::TemporaryWindow<CHeaderCtrl>((HWND)Send(LVM_GETHEADER));
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.state = nState;
  item.stateMask = nStateMask;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  const int index = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return index;
}

// A width or subitem of -1 means not given: its mask bit stays clear and the control uses its own
// default.
int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

// The caller owns the returned object and must delete it, which destroys the drag list too.
// lpPoint receives the image's starting position from the control.
CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint) {
  HIMAGELIST list = (HIMAGELIST)Send(LVM_CREATEDRAGIMAGE, nItem, (LPARAM)lpPoint);
  if (!list) return nullptr;
  auto* image = new CImageList;
  image->Attach(list);
  return image;
}

// The owner draws the rows of an owner-drawn report; the default draws
// nothing.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Drawing is the one notification answered here; TRUE marks it as handled, even when DrawItem is
// not overridden and nothing is drawn.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  return TRUE;
}
