#pragma once
// CCursorSegment: the drawing tool of a segment: a first click, the second creates the line, with red XOR feedback; it stays for
// the next object.
#include "framont/DrawCursor.h"

class CCursorSegment : public CDrawCursor {
 public:
  explicit CCursorSegment(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  // A click outside the work rectangle only beeps.
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  // Inside the drawing's work rectangle.
  BOOL IsPointValide(CPoint* pt);
};
