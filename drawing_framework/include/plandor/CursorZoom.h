#pragma once
// CCursorZoom: one rubber-band drag in blue, then the graphic view's zoom
// onto the dragged rectangle (49006); the tool ends after each drag and on
// Escape.
#include "framont/RubberCursor.h"

class CCursorZoom : public CRubberCursor {
 public:
  explicit CCursorZoom(UINT nCommand);
  // The zoom when the two corners differ in x and in y; FALSE.
  BOOL DoAction() override;
};
