/*
 * Turns list box operations into LB_ messages: the inline methods pack their arguments into wParam
 * and lParam, hand them to Send and cast the LRESULT back. The class declares no data of its own,
 * so strings, selection and item data live in the control, and the window must exist before these
 * calls mean anything. Items are named by 0-based index, which shifts as strings are inserted or
 * deleted. Failure usually comes back as LB_ERR (-1), not as an exception. Messages from the
 * control travel the other way, through OnChildNotify to the virtual handlers.
 */
#pragma once
// CListBox: the framework's wrapper of a "ListBox" control. An owner-drawn
// list's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM (and
// WM_VKEYTOITEM, WM_CHARTOITEM) come back from the parent to the object
// through reflection, as calls of the virtual DrawItem ... CharToItem.
#include "framework/Wnd.h"
#include "controls/WinStdControls.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  CListBox();
  ~CListBox() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- general ----
  int GetCount() const { return (int)Send(LB_GETCOUNT); }
  int GetHorizontalExtent() const { return (int)Send(LB_GETHORIZONTALEXTENT); }
  // The scrollable width in pixels. The control does not work it out from its strings, so the
  // caller measures the widest one and sets it again when the content changes.
  void SetHorizontalExtent(int cxExtent) { Send(LB_SETHORIZONTALEXTENT, (WPARAM)cxExtent); }
  int GetTopIndex() const { return (int)Send(LB_GETTOPINDEX); }
  int SetTopIndex(int nIndex) { return (int)Send(LB_SETTOPINDEX, (WPARAM)nIndex); }
  LCID GetLocale() const { return (LCID)Send(LB_GETLOCALE); }
  LCID SetLocale(LCID nNewLocale) { return (LCID)Send(LB_SETLOCALE, (WPARAM)nNewLocale); }
  int InitStorage(int nItems, UINT nBytes) { return (int)Send(LB_INITSTORAGE, (WPARAM)nItems, (LPARAM)nBytes); }
  DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)Send(LB_GETITEMDATA, (WPARAM)nIndex); }
  // Shares its storage with GetItemData: one value per item, read here as a pointer. A bad index
  // gives LB_ERR cast to a pointer, (void*)-1, so a null test does not catch it.
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return (int)Send(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
  }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  int GetItemRect(int nIndex, LPRECT lpRect) const { return (int)Send(LB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect); }
  int GetSel(int nIndex) const { return (int)Send(LB_GETSEL, (WPARAM)nIndex); }
  int GetText(int nIndex, LPSTR lpszBuffer) const { return (int)Send(LB_GETTEXT, (WPARAM)nIndex, (LPARAM)lpszBuffer); }
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const { return (int)Send(LB_GETTEXTLEN, (WPARAM)nIndex); }
  void SetColumnWidth(int cxWidth) { Send(LB_SETCOLUMNWIDTH, (WPARAM)cxWidth); }
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
    return (BOOL)Send(LB_SETTABSTOPS, (WPARAM)nTabStops, (LPARAM)rgTabStops);
  }
  void SetTabStops() { Send(LB_SETTABSTOPS); }
  // One stop means a repeating distance: a value of 40 puts stops at 40, 80, 120 and so on, in
  // dialog units. The address is used only during the call, so a temporary will do.
  BOOL SetTabStops(const int& cxEachStop) { return SetTabStops(1, const_cast<int*>(&cxEachStop)); }
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    return (int)Send(LB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELPARAM(cyItemHeight, 0));
  }
  int GetItemHeight(int nIndex) const { return (int)Send(LB_GETITEMHEIGHT, (WPARAM)nIndex); }
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return (int)Send(LB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
  }
  int GetCaretIndex() const { return (int)Send(LB_GETCARETINDEX); }
  // With bScroll FALSE the list scrolls until the item is fully visible; with TRUE, partly visible
  // is enough.
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
    return (int)Send(LB_SETCARETINDEX, (WPARAM)nIndex, (LPARAM)bScroll);
  }
  // The item at point (client coordinates); bOutside when the point lies
  // outside the client area or below the last item.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

  // ---- single selection ----
  int GetCurSel() const { return (int)Send(LB_GETCURSEL); }
  // Passing -1 clears the selection, and the control then returns LB_ERR although nothing failed.
  int SetCurSel(int nSelect) { return (int)Send(LB_SETCURSEL, (WPARAM)nSelect); }

  // ---- multiple selection ----
  int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)Send(LB_SETSEL, (WPARAM)bSelect, (LPARAM)nIndex); }
  int GetSelCount() const { return (int)Send(LB_GETSELCOUNT); }
  int GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return (int)Send(LB_GETSELITEMS, (WPARAM)nMaxItems, (LPARAM)rgIndex);
  }
  void SetAnchorIndex(int nIndex) { Send(LB_SETANCHORINDEX, (WPARAM)nIndex); }
  int GetAnchorIndex() const { return (int)Send(LB_GETANCHORINDEX); }
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);

  // ---- strings ----
  int AddString(LPCSTR lpszItem) { return (int)Send(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
  int DeleteString(UINT nIndex) { return (int)Send(LB_DELETESTRING, (WPARAM)nIndex); }
  // Index -1 appends. Unlike AddString, this does not sort the item into place, even in an
  // LBS_SORT list.
  int InsertString(int nIndex, LPCSTR lpszItem) { return (int)Send(LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszItem); }
  void ResetContent() { Send(LB_RESETCONTENT); }
  int Dir(UINT attr, LPCSTR lpszWildCard) { return (int)Send(LB_DIR, (WPARAM)attr, (LPARAM)lpszWildCard); }
  // Matches a prefix, ignoring case. The search begins after nStartAfter and wraps round to the
  // top; -1 searches from the first item.
  int FindString(int nStartAfter, LPCSTR lpszItem) const {
    return (int)Send(LB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
  }
  int SelectString(int nStartAfter, LPCSTR lpszItem) {
    return (int)Send(LB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
  }

  // ---- owner drawing (reached through reflection) ----
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
  // The result answers WM_VKEYTOITEM: -2 means the key was fully handled, -1 asks for the default
  // action, and 0 or more asks for the default action on that item.
  virtual int VKeyToItem(UINT nKey, UINT nIndex);
  virtual int CharToItem(UINT nKey, UINT nIndex);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
