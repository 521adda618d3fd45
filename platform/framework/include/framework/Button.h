#pragma once
// CButton: the framework's wrapper of a "Button" control. An owner-drawn
// button's WM_DRAWITEM comes back from the parent through reflection as a
// call of the virtual DrawItem.
#include "framework/Wnd.h"
#include "controls/WinStdControls.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  CButton();
  ~CButton() override;

  virtual BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  UINT GetState() const { return (UINT)Send(BM_GETSTATE); }
  void SetState(BOOL bHighlight) { Send(BM_SETSTATE, (WPARAM)bHighlight); }
  int GetCheck() const { return (int)Send(BM_GETCHECK); }
  void SetCheck(int nCheck) { Send(BM_SETCHECK, (WPARAM)nCheck); }
  // The BS_ style values of the button (the low byte of its style).
  UINT GetButtonStyle() const { return (UINT)GetWindowLong(m_hWnd, GWL_STYLE) & 0xFF; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { Send(BM_SETSTYLE, (WPARAM)nStyle, (LPARAM)bRedraw); }
  HICON SetIcon(HICON hIcon) { return (HICON)Send(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
  HICON GetIcon() const { return (HICON)Send(BM_GETIMAGE, IMAGE_ICON); }
  HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)Send(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
  HBITMAP GetBitmap() const { return (HBITMAP)Send(BM_GETIMAGE, IMAGE_BITMAP); }
  HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)Send(BM_SETIMAGE, IMAGE_CURSOR, (LPARAM)hCursor); }
  HCURSOR GetCursor() { return (HCURSOR)Send(BM_GETIMAGE, IMAGE_CURSOR); }

  // Owner draw: a class that draws its buttons overrides this.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
