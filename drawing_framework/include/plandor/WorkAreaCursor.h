#pragma once
// CWorkAreaCursor: the base of the drawing tools whose clicks must fall
// inside the drawing's work rectangle. A click that fails the tool's test
// only beeps; one that passes goes on as CDrawCursor's.
#include "framont/DrawCursor.h"

class CWorkAreaCursor : public CDrawCursor {
 public:
  // The standard arrow and no status message of its own.
  explicit CWorkAreaCursor(UINT nCommand) : CDrawCursor(nCommand, nullptr, 0) {}

  // The current point is tested first.
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  // Inside the drawing's work rectangle; a tool with a larger footprint
  // tests that instead.
  virtual BOOL IsPointValide(CPoint* pt);
};
