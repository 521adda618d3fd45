/*
 * Wraps toolbar messages in typed methods; the inline ones pass through the private Send to the
 * window in m_hWnd, and the buttons, images and sizes stay in the control. A button is named in
 * two ways: state and text calls take its command id, while inserting, deleting and moving take
 * its zero-based position, and CommandToIndex leads from the first to the second. Create comes
 * first, then bitmap and button sizes, then images and buttons.
 */
#pragma once
// CToolBarCtrl: the framework's wrapper of a toolbar control ("ToolbarWindow32").
#include "framework/Wnd.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/ToolTipCtrl.h"
#include "controls/ToolBar.h"

class CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)

 public:
  CToolBarCtrl();
  ~CToolBarCtrl() override;

  // Creates the control and tells it the size of TBBUTTON.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- buttons ----
  BOOL EnableButton(int nID, BOOL bEnable = TRUE) { return (BOOL)Send(TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable, 0)); }
  BOOL CheckButton(int nID, BOOL bCheck = TRUE) { return (BOOL)Send(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0)); }
  BOOL PressButton(int nID, BOOL bPress = TRUE) { return (BOOL)Send(TB_PRESSBUTTON, nID, MAKELPARAM(bPress, 0)); }
  BOOL HideButton(int nID, BOOL bHide = TRUE) { return (BOOL)Send(TB_HIDEBUTTON, nID, MAKELPARAM(bHide, 0)); }
  // The flag travels in the low word of lParam, as in the other state setters here, with the high
  // word zero.
  BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE) {
    return (BOOL)Send(TB_INDETERMINATE, nID, MAKELPARAM(bIndeterminate, 0));
  }
  BOOL IsButtonEnabled(int nID) const { return (BOOL)Send(TB_ISBUTTONENABLED, nID); }
  BOOL IsButtonChecked(int nID) const { return (BOOL)Send(TB_ISBUTTONCHECKED, nID); }
  BOOL IsButtonPressed(int nID) const { return (BOOL)Send(TB_ISBUTTONPRESSED, nID); }
  BOOL IsButtonHidden(int nID) const { return (BOOL)Send(TB_ISBUTTONHIDDEN, nID); }
  BOOL IsButtonIndeterminate(int nID) const { return (BOOL)Send(TB_ISBUTTONINDETERMINATE, nID); }
  // Replaces the whole set of TBSTATE_ bits, so a value without TBSTATE_ENABLED also disables the
  // button. To change one bit, start from GetState or use the single-state methods above.
  BOOL SetState(int nID, UINT nState) { return (BOOL)Send(TB_SETSTATE, nID, MAKELPARAM(nState, 0)); }
  int GetState(int nID) const { return (int)Send(TB_GETSTATE, nID); }
  // lpButtons must point to nNumButtons consecutive TBBUTTON entries; the control steps through
  // them by the structure size it was told, so that size has to be set beforehand.
  BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons) {
    return (BOOL)Send(TB_ADDBUTTONS, nNumButtons, (LPARAM)lpButtons);
  }
  BOOL InsertButton(int nIndex, LPTBBUTTON lpButton) { return (BOOL)Send(TB_INSERTBUTTON, nIndex, (LPARAM)lpButton); }
  // Takes a position, not a command id; the buttons after it move down by one, so delete from the
  // end when removing several.
  BOOL DeleteButton(int nIndex) { return (BOOL)Send(TB_DELETEBUTTON, nIndex); }
  BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const { return (BOOL)Send(TB_GETBUTTON, nIndex, (LPARAM)lpButton); }
  int GetButtonCount() const { return (int)Send(TB_BUTTONCOUNT); }
  // An unknown id gives -1 from the control, which appears here as 0xFFFFFFFF because the result
  // is unsigned; compare before using it as an index.
  UINT CommandToIndex(UINT nID) const { return (UINT)Send(TB_COMMANDTOINDEX, nID); }
  BOOL MoveButton(UINT nOldPos, UINT nNewPos) { return (BOOL)Send(TB_MOVEBUTTON, nOldPos, nNewPos); }
  BOOL SetCmdID(int nIndex, UINT nID) { return (BOOL)Send(TB_SETCMDID, nIndex, nID); }
  // The caller must fill cbSize and dwMask first, since the mask selects the fields to be read.
  // nID is a command id unless the mask holds TBIF_BYINDEX.
  BOOL GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const { return (BOOL)Send(TB_GETBUTTONINFO, nID, (LPARAM)ptbbi); }
  BOOL SetButtonInfo(int nID, TBBUTTONINFO* ptbbi) { return (BOOL)Send(TB_SETBUTTONINFO, nID, (LPARAM)ptbbi); }
  // The point is in the toolbar's client coordinates. A negative result means that it is over a
  // separator or no button.
  int HitTest(LPPOINT ppt) const { return (int)Send(TB_HITTEST, 0, (LPARAM)ppt); }
  int GetHotItem() const { return (int)Send(TB_GETHOTITEM); }
  // Takes an index, with -1 for no hot item, and returns the index that was hot before.
  int SetHotItem(int nHot) { return (int)Send(TB_SETHOTITEM, nHot); }

  // ---- images and texts ----
  // Adds nNumButtons images from bitmap resource nBitmapID of the
  // resource module, or from pBitmap; the index of the first image.
  int AddBitmap(int nNumButtons, UINT nBitmapID);
  int AddBitmap(int nNumButtons, CBitmap* pBitmap);
  BOOL ReplaceBitmap(LPTBREPLACEBITMAP pReplaceBitmap) { return (BOOL)Send(TB_REPLACEBITMAP, 0, (LPARAM)pReplaceBitmap); }
  int AddString(UINT nStringID);
  // Texts separated by zeros and ended by two.
  int AddStrings(LPCSTR lpszStrings) { return (int)Send(TB_ADDSTRING, 0, (LPARAM)lpszStrings); }
  // The message carries no buffer length, so lpszText must have room for the whole text and its
  // ending zero. The result is the length without that zero, or -1 on failure.
  int GetButtonText(UINT nID, LPSTR lpszText) const { return (int)Send(TB_GETBUTTONTEXT, nID, (LPARAM)lpszText); }
  BOOL ChangeBitmap(int nID, int iBitmap) { return (BOOL)Send(TB_CHANGEBITMAP, nID, MAKELPARAM(iBitmap, 0)); }
  int GetBitmap(int nID) const { return (int)Send(TB_GETBITMAP, nID); }
  DWORD GetBitmapFlags() const { return (DWORD)Send(TB_GETBITMAPFLAGS); }
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)Send(TB_GETIMAGELIST)); }
  CImageList* SetDisabledImageList(CImageList* pImageList);
  CImageList* GetDisabledImageList() const {
    return CImageList::FromHandle((HIMAGELIST)Send(TB_GETDISABLEDIMAGELIST));
  }
  CImageList* SetHotImageList(CImageList* pImageList);
  CImageList* GetHotImageList() const { return CImageList::FromHandle((HIMAGELIST)Send(TB_GETHOTIMAGELIST)); }

  // ---- sizes and layout ----
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)Send(TB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
  BOOL GetRect(int nID, LPRECT lpRect) const { return (BOOL)Send(TB_GETRECT, nID, (LPARAM)lpRect); }
  void SetButtonStructSize(int nSize) { Send(TB_BUTTONSTRUCTSIZE, nSize); }
  // Width goes in the low word and height in the high word: 23 by 22 is sent as 0x00160017.
  BOOL SetButtonSize(CSize size) { return (BOOL)Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
  // The control accepts a new image size only before bitmaps are added.
  BOOL SetBitmapSize(CSize size) { return (BOOL)Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
  // Packed as in SetButtonSize: LOWORD is the width and HIWORD the height.
  DWORD GetButtonSize() const { return (DWORD)Send(TB_GETBUTTONSIZE); }
  BOOL SetButtonWidth(int cxMin, int cxMax) { return (BOOL)Send(TB_SETBUTTONWIDTH, 0, MAKELPARAM(cxMin, cxMax)); }
  BOOL SetIndent(int iIndent) { return (BOOL)Send(TB_SETINDENT, iIndent); }
  void AutoSize() { Send(TB_AUTOSIZE); }
  // nRows is a request: bLarger lets the control use more rows when it cannot wrap to exactly that
  // number. lpRect receives the resulting bounding rectangle.
  void SetRows(int nRows, BOOL bLarger, LPRECT lpRect) { Send(TB_SETROWS, MAKEWPARAM(nRows, bLarger), (LPARAM)lpRect); }
  int GetRows() const { return (int)Send(TB_GETROWS); }
  BOOL GetMaxSize(LPSIZE pSize) const { return (BOOL)Send(TB_GETMAXSIZE, 0, (LPARAM)pSize); }
  DWORD GetStyle() const { return (DWORD)Send(TB_GETSTYLE); }
  void SetStyle(DWORD dwStyle) { Send(TB_SETSTYLE, 0, dwStyle); }
  DWORD GetExtendedStyle() const { return (DWORD)Send(TB_GETEXTENDEDSTYLE); }
  // Replaces all extended styles and returns the previous ones; combine with GetExtendedStyle to
  // keep those already set.
  DWORD SetExtendedStyle(DWORD dwExStyle) { return (DWORD)Send(TB_SETEXTENDEDSTYLE, 0, dwExStyle); }

  // ---- tips and owner ----
  CToolTipCtrl* GetToolTips() const;
  void SetToolTips(CToolTipCtrl* pTip);
  void SetOwner(CWnd* pWnd);

 private:
  // Can be const because only the control changes, not this object. SendMessage returns after the
  // control has handled the message, so pointers passed in lParam need to last only for the call.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
