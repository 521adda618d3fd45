/*
 * Drives a combo box purely by messages: each inline member packs its arguments into one CB_ or
 * WM_ message, and Send delivers it synchronously to m_hWnd and returns the control's answer, cast
 * to the member's type. Items, selection and text live in the control and not in this object, so
 * the window must exist before these calls mean anything. A failing call usually comes back as
 * CB_ERR (-1), or CB_ERRSPACE when memory runs out. Owner drawing runs the other way, with
 * OnChildNotify receiving the message and the four item virtuals doing the work.
 */
#pragma once
// CComboBox: the framework's wrapper of a "ComboBox" control. Owner-drawn
// combo boxes get DrawItem ... DeleteItem through reflection, as CListBox.
#include "framework/Wnd.h"
#include "controls/WinStdControls.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox();
  ~CComboBox() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- general ----
  int GetCount() const { return (int)Send(CB_GETCOUNT); }
  // Gives CB_ERR when nothing is selected, so test the result before using it as an index.
  int GetCurSel() const { return (int)Send(CB_GETCURSEL); }
  // An index of -1 clears the selection. The parent gets no CBN_SELCHANGE for a selection made
  // this way.
  int SetCurSel(int nSelect) { return (int)Send(CB_SETCURSEL, (WPARAM)nSelect); }
  LCID GetLocale() const { return (LCID)Send(CB_GETLOCALE); }
  LCID SetLocale(LCID nNewLocale) { return (LCID)Send(CB_SETLOCALE, (WPARAM)nNewLocale); }
  int GetTopIndex() const { return (int)Send(CB_GETTOPINDEX); }
  int SetTopIndex(int nIndex) { return (int)Send(CB_SETTOPINDEX, (WPARAM)nIndex); }
  int InitStorage(int nItems, UINT nBytes) { return (int)Send(CB_INITSTORAGE, (WPARAM)nItems, (LPARAM)nBytes); }
  void SetHorizontalExtent(UINT nExtent) { Send(CB_SETHORIZONTALEXTENT, (WPARAM)nExtent); }
  UINT GetHorizontalExtent() const { return (UINT)Send(CB_GETHORIZONTALEXTENT); }
  int SetDroppedWidth(UINT nWidth) { return (int)Send(CB_SETDROPPEDWIDTH, (WPARAM)nWidth); }
  int GetDroppedWidth() const { return (int)Send(CB_GETDROPPEDWIDTH); }
  // The edit field's selection: start in the low word, end in the high word.
  DWORD GetEditSel() const { return (DWORD)Send(CB_GETEDITSEL); }
  BOOL LimitText(int nMaxChars) { return (BOOL)Send(CB_LIMITTEXT, (WPARAM)nMaxChars); }
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    // Both positions share one LPARAM, 16 bits each: (2, 5) travels as 0x00050002. An end of -1
    // becomes 0xFFFF, so (0, -1) selects the whole text.
    return (BOOL)Send(CB_SETEDITSEL, 0, MAKELPARAM((WORD)nStartChar, (WORD)nEndChar));
  }
  DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)Send(CB_GETITEMDATA, (WPARAM)nIndex); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return (int)Send(CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
  }
  // A bad index gives CB_ERR cast to a pointer, which is not null, so a null test does not detect
  // it.
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  // The message carries no buffer size: lpszText must have room for GetLBTextLen(nIndex) + 1
  // characters.
  int GetLBText(int nIndex, LPSTR lpszText) const { return (int)Send(CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)lpszText); }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return (int)Send(CB_GETLBTEXTLEN, (WPARAM)nIndex); }
  // An index of -1 sets the height of the selection field instead of a list item.
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    return (int)Send(CB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELPARAM(cyItemHeight, 0));
  }
  int GetItemHeight(int nIndex) const { return (int)Send(CB_GETITEMHEIGHT, (WPARAM)nIndex); }
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return (int)Send(CB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
  }
  int SetExtendedUI(BOOL bExtended = TRUE) { return (int)Send(CB_SETEXTENDEDUI, (WPARAM)bExtended); }
  BOOL GetExtendedUI() const { return (BOOL)Send(CB_GETEXTENDEDUI); }
  void GetDroppedControlRect(LPRECT lprect) const { Send(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }
  BOOL GetDroppedState() const { return (BOOL)Send(CB_GETDROPPEDSTATE); }

  // ---- operations ----
  void ShowDropDown(BOOL bShowIt = TRUE) { Send(CB_SHOWDROPDOWN, (WPARAM)bShowIt); }
  int AddString(LPCSTR lpszString) { return (int)Send(CB_ADDSTRING, 0, (LPARAM)lpszString); }
  // Later items move down by one, so delete several from the highest index to the lowest.
  int DeleteString(UINT nIndex) { return (int)Send(CB_DELETESTRING, (WPARAM)nIndex); }
  // An index of -1 appends. Unlike AddString, this does not sort the list, even with CBS_SORT.
  int InsertString(int nIndex, LPCSTR lpszString) {
    return (int)Send(CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszString);
  }
  void ResetContent() { Send(CB_RESETCONTENT); }
  int Dir(UINT attr, LPCSTR lpszWildCard) { return (int)Send(CB_DIR, (WPARAM)attr, (LPARAM)lpszWildCard); }
  // Matches a prefix, ignoring case. The search starts after nStartAfter and wraps round; -1
  // searches from the top.
  int FindString(int nStartAfter, LPCSTR lpszString) const {
    return (int)Send(CB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
  }
  int SelectString(int nStartAfter, LPCSTR lpszString) {
    return (int)Send(CB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
  }
  void Clear() { Send(WM_CLEAR); }
  void Copy() { Send(WM_COPY); }
  void Cut() { Send(WM_CUT); }
  void Paste() { Send(WM_PASTE); }

  // ---- owner drawing (reached through reflection) ----
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // It can be const, even for messages that change the control, because no member of this object
  // changes.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
