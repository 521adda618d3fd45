#pragma once
// CCursorSelection: an inert rubber band (dotted black) that Escape does
// not end and whose action does nothing; for applications that want one.
#include "framont/RubberCursor.h"

class CCursorSelection : public CRubberCursor {
 public:
  explicit CCursorSelection(UINT nCommand);
  // Escape is ignored; other keys are the rubber band's.
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
