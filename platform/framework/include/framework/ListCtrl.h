/*
 * Wraps the list view in typed methods, the simple ones inline through Send as LVM_ messages, the
 * others only declared here. The class declares no data members: items, columns, selection and
 * colours are held by the control, so its window must exist before they are used. Items and
 * columns are addressed by 0-based index, with -1 commonly meaning "none" or "before the first".
 * An index is no lasting identity, since inserting, deleting and sorting move items; the item data
 * set by SetItemData travels with its item.
 */
#pragma once
// CListCtrl: the framework's wrapper of a "SysListView32" control. An
// owner-drawn report's WM_DRAWITEM comes back to the object as DrawItem.
#include "framework/Wnd.h"
#include "framework/String.h"
#include "framework/Rect.h"
#include "framework/Size.h"
#include "framework/Position.h"
#include "controls/ListView.h"

class CImageList;
class CHeaderCtrl;
class CEdit;

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl() = default;
  ~CListCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- attributes ----
  COLORREF GetBkColor() const { return (COLORREF)Send(LVM_GETBKCOLOR); }
  BOOL SetBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
  CImageList* GetImageList(int nImageList) const;
  // CImageList destroys the list it owns along with itself, so the object passed in has to outlive
  // the control's use of it.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  int GetItemCount() const { return (int)Send(LVM_GETITEMCOUNT); }
  BOOL GetItem(LVITEM* pItem) const { return (BOOL)Send(LVM_GETITEM, 0, (LPARAM)pItem); }
  BOOL SetItem(const LVITEM* pItem) { return (BOOL)Send(LVM_SETITEM, 0, (LPARAM)pItem); }
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  UINT GetCallbackMask() const { return (UINT)Send(LVM_GETCALLBACKMASK); }
  BOOL SetCallbackMask(UINT nMask) { return (BOOL)Send(LVM_SETCALLBACKMASK, nMask); }
  // The search excludes nItem itself, so -1 starts at the first item and passing each result back
  // in walks all matches until -1 returns.
  int GetNextItem(int nItem, int nFlags) const { return (int)Send(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
  // The POSITION is the item index plus one, not a pointer: item 0 becomes 1, and the -1 of an
  // empty selection becomes 0, a null position that ends the caller's loop.
  POSITION GetFirstSelectedItemPosition() const {
    return (POSITION)(DWORD_PTR)(1 + GetNextItem(-1, LVNI_SELECTED));
  }
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  // The 32-bit message takes the point by address, so coordinates are not cut to 16 bits. Pointing
  // at the by-value parameter works because SendMessage returns only after the control has read
  // it.
  BOOL SetItemPosition(int nItem, POINT pt) { return (BOOL)Send(LVM_SETITEMPOSITION32, nItem, (LPARAM)&pt); }
  BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const {
    return (BOOL)Send(LVM_GETITEMPOSITION, nItem, (LPARAM)lpPoint);
  }
  int GetStringWidth(LPCSTR lpsz) const { return (int)Send(LVM_GETSTRINGWIDTH, 0, (LPARAM)lpsz); }
  CEdit* GetEditControl() const;
  int GetColumnWidth(int nCol) const { return (int)Send(LVM_GETCOLUMNWIDTH, nCol); }
  // The width travels in the low word, so LVSCW_AUTOSIZE (-1) is sent as 0xFFFF.
  BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)Send(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return (BOOL)Send(LVM_GETCOLUMN, nCol, (LPARAM)pColumn); }
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return (BOOL)Send(LVM_SETCOLUMN, nCol, (LPARAM)pColumn); }
  BOOL GetViewRect(LPRECT lpRect) const { return (BOOL)Send(LVM_GETVIEWRECT, 0, (LPARAM)lpRect); }
  COLORREF GetTextColor() const { return (COLORREF)Send(LVM_GETTEXTCOLOR); }
  BOOL SetTextColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
  COLORREF GetTextBkColor() const { return (COLORREF)Send(LVM_GETTEXTBKCOLOR); }
  BOOL SetTextBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }
  int GetTopIndex() const { return (int)Send(LVM_GETTOPINDEX); }
  int GetCountPerPage() const { return (int)Send(LVM_GETCOUNTPERPAGE); }
  BOOL GetOrigin(LPPOINT lpPoint) const { return (BOOL)Send(LVM_GETORIGIN, 0, (LPARAM)lpPoint); }
  BOOL SetItemState(int nItem, LVITEM* pItem) { return (BOOL)Send(LVM_SETITEMSTATE, nItem, (LPARAM)pItem); }
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const { return (UINT)Send(LVM_GETITEMSTATE, nItem, nMask); }
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  // In an LVS_OWNERDATA list this sets the number of items; in other lists it only reserves memory
  // ahead of insertions.
  void SetItemCount(int nItems) { Send(LVM_SETITEMCOUNT, nItems); }
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  UINT GetSelectedCount() const { return (UINT)Send(LVM_GETSELECTEDCOUNT); }
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
  int GetSelectionMark() const { return (int)Send(LVM_GETSELECTIONMARK); }
  int SetSelectionMark(int iIndex) { return (int)Send(LVM_SETSELECTIONMARK, 0, iIndex); }
  // The zero wParam is the style mask and means that all extended styles are replaced. To add one,
  // combine it with GetExtendedStyle() first, or the others are switched off.
  DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
  DWORD GetExtendedStyle() const { return (DWORD)Send(LVM_GETEXTENDEDLISTVIEWSTYLE); }
  BOOL SetColumnOrderArray(int iCount, LPINT piArray) {
    return (BOOL)Send(LVM_SETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
  }
  BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
  CHeaderCtrl* GetHeaderCtrl() const;
  // The state image index sits in bits 12 to 15. Image 2 (checked) is 0x2000, which shifts to 2,
  // and 2 - 1 > 0 gives TRUE; image 1 (unchecked) is 0x1000, and 1 - 1 gives FALSE.
  BOOL GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
  // Writes the same image numbers GetCheck reads, 2 for checked and 1 for unchecked. The mask
  // confines the change to those bits, leaving selection and focus alone.
  BOOL SetCheck(int nItem, BOOL fCheck = TRUE) {
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
  }

  // ---- operations ----
  int InsertItem(const LVITEM* pItem) { return (int)Send(LVM_INSERTITEM, 0, (LPARAM)pItem); }
  // Use the returned index for later calls on the item, not nItem: a list with a sorting style
  // places it by its text.
  int InsertItem(int nItem, LPCSTR lpszItem);
  int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  // Later items move up by one, so a loop deleting several should run from the highest index down.
  BOOL DeleteItem(int nItem) { return (BOOL)Send(LVM_DELETEITEM, nItem); }
  BOOL DeleteAllItems() { return (BOOL)Send(LVM_DELETEALLITEMS); }
  int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const { return (int)Send(LVM_FINDITEM, nStart, (LPARAM)pFindInfo); }
  int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)Send(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)Send(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
    return (BOOL)Send(LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0));
  }
  BOOL Scroll(CSize size) { return (BOOL)Send(LVM_SCROLL, size.cx, size.cy); }
  // Only marks the range, both ends included, as needing repaint; call UpdateWindow to have it
  // painted at once.
  BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)Send(LVM_REDRAWITEMS, nFirst, nLast); }
  BOOL Arrange(UINT nCode) { return (BOOL)Send(LVM_ARRANGE, nCode); }
  CEdit* EditLabel(int nItem);
  int InsertColumn(int nCol, const LVCOLUMN* pColumn) { return (int)Send(LVM_INSERTCOLUMN, nCol, (LPARAM)pColumn); }
  int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return (BOOL)Send(LVM_DELETECOLUMN, nCol); }
  // The caller owns the image list made (delete it).
  CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
  BOOL Update(int nItem) { return (BOOL)Send(LVM_UPDATE, nItem); }
  // pfnCompare receives the item data of two items, not their indexes, and dwData as its third
  // argument. Give items distinct data with SetItemData beforehand, or the callback cannot tell
  // them apart. Indexes and positions obtained before the sort may name other items afterwards.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return (BOOL)Send(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare);
  }

  // The owner draws the items of an LVS_OWNERDRAWFIXED report.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Const because it leaves the object itself unchanged, even when the message alters the control.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
