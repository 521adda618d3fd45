#pragma once
// CRubberCursor: a tool that drags a rectangle from a button-down point to
// the button-up point, then acts.
#include "framont/Cursor.h"

class CRubberCursor : public CCursor {
 public:
  CRubberCursor(UINT nCommand, LPCSTR lpszCursor, UINT nMessage);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  // Snaps only when the flags carry 0x1000.
  void FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  void LButtonUpCursor(UINT flags, CPoint* pt) override;
  void RButtonDownCursor(UINT flags, CPoint* pt) override;
  void RButtonUpCursor(UINT flags, CPoint* pt) override;
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  static constexpr UINT kSnapFlag = 0x1000;

 protected:
  // Ends captures and pointer confinement; with empty, forgets the points.
  void Initialize(BOOL empty);

  BOOL m_bRightButton;
  BOOL m_bEndOnEscape;
  BOOL m_bRightDrag;
  UINT m_nUpFlags;
  BOOL m_bDragging;
  int m_nPenStyle;
  COLORREF m_crPen;
};
