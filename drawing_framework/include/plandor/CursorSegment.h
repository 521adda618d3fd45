#pragma once
// CCursorSegment: the drawing tool of a segment: a first click, the second creates the line, with red XOR feedback; it stays for
// the next object.
#include "plandor/WorkAreaCursor.h"

class CCursorSegment : public CWorkAreaCursor {
 public:
  explicit CCursorSegment(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
};
