#pragma once
// CStaticLink: a text static that behaves as a hyperlink: underlined, blue,
// purple once visited, the hand cursor over it, its target opened by the
// shell on a click. Its colours come from the reflected control-colour
// message, so only the text styles (left, centre, right) are painted as a
// link; any other static type is painted as the parent has it.
#include <afxwin.h>

#include "pelmic/Hyperlink.h"

class CStaticLink : public CStatic {
  DECLARE_DYNAMIC(CStaticLink)

 public:
  // With deleteOnDestroy the object deletes itself once its window is gone.
  CStaticLink(const char* link = nullptr, BOOL bDeleteOnDestroy = FALSE);
  ~CStaticLink() override;

  // The target; when empty, the window text is taken at the first click.
  CHyperlink m_link;
  COLORREF m_color;

  static COLORREF g_colorUnvisited;
  static COLORREF g_colorVisited;
  // The hand cursor, null until it was had (it is looked for once).
  static HICON g_hCursorLink;

 protected:
  CFont m_font;  // the control's font underlined, made at the first painting
  BOOL m_bDeleteOnDestroy;

  void PostNcDestroy() override;

  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};
