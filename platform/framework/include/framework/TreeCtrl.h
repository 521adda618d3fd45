/*
 * Offers tree view operations as typed methods over the TreeView_ macros, all inline ones acting
 * on the control in m_hWnd. Items are known by HTREEITEM handles that the control gives out on
 * insertion and that are invalid once the item is deleted. Navigation goes through GetNextItem
 * with a TVGN_ code, selection through Select, and the single-property setters through the long
 * SetItem, whose mask names the fields to change.
 */
#pragma once
// CTreeCtrl: the framework's wrapper of a tree view ("SysTreeView32").
#include "framework/Wnd.h"
#include "framework/ImageList.h"
#include "framework/Edit.h"
#include "controls/TreeView.h"

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return TreeView_InsertItem(m_hWnd, lpInsertStruct); }
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // Only TVIF_TEXT is in the mask, so the zeros for images, state and lParam are placeholders. The
  // defaults append the item at the top level.
  HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST) {
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
  }
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
  }
  // Deletes the item's whole subtree too, so handles kept for its descendants become invalid as
  // well; TVI_ROOT empties the tree.
  BOOL DeleteItem(HTREEITEM hItem) { return TreeView_DeleteItem(m_hWnd, hItem); }
  BOOL DeleteAllItems() { return TreeView_DeleteAllItems(m_hWnd); }
  BOOL Expand(HTREEITEM hItem, UINT nCode) { return TreeView_Expand(m_hWnd, hItem, nCode); }
  UINT GetCount() const { return TreeView_GetCount(m_hWnd); }
  UINT GetIndent() const { return TreeView_GetIndent(m_hWnd); }
  void SetIndent(UINT nIndent) { TreeView_SetIndent(m_hWnd, static_cast<int>(nIndent)); }
  CImageList* GetImageList(UINT nImageList) const {
    return CImageList::FromHandle(TreeView_GetImageList(m_hWnd, static_cast<int>(nImageList)));
  }
  // nImageListType chooses between the normal list and the state list (TVSIL_NORMAL, TVSIL_STATE).
  // Null removes that list, and the result wraps the one it replaces.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType) {
    return CImageList::FromHandle(
        TreeView_SetImageList(m_hWnd, pImageList ? pImageList->GetSafeHandle() : nullptr, nImageListType));
  }
  // Gives null when there is no such item, which ends a walk: take GetRootItem or GetChildItem,
  // then repeat GetNextSiblingItem until null.
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const { return TreeView_GetNextItem(m_hWnd, hItem, nCode); }
  HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
  // The first visible item, the caret, the drop highlight and the root belong to the whole tree,
  // so these lookups pass a null item.
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  BOOL ItemHasChildren(HTREEITEM hItem) const;
  BOOL Select(HTREEITEM hItem, UINT nCode) { return TreeView_Select(m_hWnd, hItem, nCode); }
  // Moves the caret, which is the selection; null leaves nothing selected. SelectDropTarget only
  // changes the highlight and keeps the selection.
  BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
  BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
  BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
  // The caller sets hItem and mask first, and for TVIF_TEXT also pszText and cchTextMax, the
  // buffer and its size.
  BOOL GetItem(TVITEM* pItem) const { return TreeView_GetItem(m_hWnd, pItem); }
  BOOL SetItem(TVITEM* pItem) { return TreeView_SetItem(m_hWnd, pItem); }
  BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
               UINT nStateMask, LPARAM lParam);
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem) { return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0); }
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  // Without TVIF_TEXT in the mask the null text is ignored, so the label stays as it is.
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
  }
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const { return TreeView_GetItemState(m_hWnd, hItem, nStateMask); }
  // Only bits in nStateMask change. With TVIS_BOLD (0x10) as the mask, nState 0x10 makes the item
  // bold and 0 makes it plain, while its other states stay.
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
  }
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  // The value shares the item's lParam, so it replaces whatever was given there at insertion.
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
  }
  // FALSE means the item is not visible, for example under a collapsed parent, and lpRect then
  // holds no usable rectangle. bTextOnly limits the result to the label instead of the full line.
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    return TreeView_GetItemRect(m_hWnd, hItem, lpRect, bTextOnly);
  }
  CEdit* EditLabel(HTREEITEM hItem);
  CEdit* GetEditControl() const;
  UINT GetVisibleCount() const { return TreeView_GetVisibleCount(m_hWnd); }
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // The caller fills pt in client coordinates; the control writes flags and hItem back into the
  // structure and returns the same item, or null.
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const { return TreeView_HitTest(m_hWnd, pHitTestInfo); }
  CImageList* CreateDragImage(HTREEITEM hItem);
  // Sorts the direct children alone, by their text; deeper levels need a call for each parent.
  BOOL SortChildren(HTREEITEM hItem) { return TreeView_SortChildren(m_hWnd, hItem, FALSE); }
  // The callback compares the lParam values of two items, not their handles, so the item data must
  // be enough to order them.
  BOOL SortChildrenCB(LPTVSORTCB pSort) { return TreeView_SortChildrenCB(m_hWnd, pSort, FALSE); }
  // Expands collapsed parents or scrolls as needed. The result is nonzero only if it scrolled
  // without expanding anything, so zero is not a failure.
  BOOL EnsureVisible(HTREEITEM hItem) { return TreeView_EnsureVisible(m_hWnd, hItem); }
  COLORREF SetBkColor(COLORREF clr) { return TreeView_SetBkColor(m_hWnd, clr); }
  COLORREF SetTextColor(COLORREF clr) { return TreeView_SetTextColor(m_hWnd, clr); }
  COLORREF GetBkColor() const { return TreeView_GetBkColor(m_hWnd); }
  COLORREF GetTextColor() const { return TreeView_GetTextColor(m_hWnd); }
  // Returns the previous height; -1 restores the default. Without TVS_NONEVENHEIGHT an odd height
  // is rounded down, so 17 becomes 16.
  SHORT SetItemHeight(SHORT cyHeight) { return static_cast<SHORT>(TreeView_SetItemHeight(m_hWnd, cyHeight)); }
  SHORT GetItemHeight() const { return static_cast<SHORT>(TreeView_GetItemHeight(m_hWnd)); }
};
