#pragma once
// CDrawCursor: a tool that enters a given number of points (the next click
// acts), or any number ended by a double click.
#include "framont/Cursor.h"

class CDrawCursor : public CCursor {
 public:
  CDrawCursor(UINT nCommand, LPCSTR lpszCursor, UINT nMessage);

  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  void LButtonDblClkCursor(UINT flags, CPoint* pt) override;
  // A point must differ from the last one entered.
  BOOL ValidatePoint(CPoint* pt) override;
  // A small cross (6 device pixels each way) on each entered point.
  void TraceFixCursor(CDC* pDC, int from, int to) override;
  // Enter asks a point by keyboard and clicks; Escape takes back a point or
  // ends the tool.
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 protected:
  int m_nPointsNeeded;
  BOOL m_bOpenEnded;
};
