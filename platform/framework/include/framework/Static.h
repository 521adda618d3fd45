/*
 * Turns calls for the control's icon, bitmap, cursor or metafile into STM_ messages sent to its
 * window. The control itself holds the image, so the wrapper keeps no copy of the handle.
 */
#pragma once
// CStatic: the framework's wrapper of a "Static" control.
#include "framework/Wnd.h"
#include "controls/WinStdControls.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  CStatic();
  ~CStatic() override;

  virtual BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

  HICON SetIcon(HICON hIcon) { return (HICON)Send(STM_SETICON, (WPARAM)hIcon); }
  HICON GetIcon() const { return (HICON)Send(STM_GETICON); }
  // The image type in wParam tells the control what kind of handle lParam is. The return value is
  // the handle set before, if there was one, which the caller has to keep track of or free.
  HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)Send(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
  HBITMAP GetBitmap() const { return (HBITMAP)Send(STM_GETIMAGE, IMAGE_BITMAP); }
  HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)Send(STM_SETIMAGE, IMAGE_CURSOR, (LPARAM)hCursor); }
  HCURSOR GetCursor() { return (HCURSOR)Send(STM_GETIMAGE, IMAGE_CURSOR); }
  HENHMETAFILE SetEnhMetaFile(HENHMETAFILE hMetaFile) {
    return (HENHMETAFILE)Send(STM_SETIMAGE, IMAGE_ENHMETAFILE, (LPARAM)hMetaFile);
  }
  HENHMETAFILE GetEnhMetaFile() const { return (HENHMETAFILE)Send(STM_GETIMAGE, IMAGE_ENHMETAFILE); }

  // Owner draw (SS_OWNERDRAW): a class that draws its static overrides this.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // Sends to m_hWnd as it stands, so the control's window must exist before any setter or getter
  // is used.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
