#pragma once
// CCursorArc: the drawing tool of an arc: two clicks on its ends, the third
// on its way; the arc shown last is the one created.
#include "plandor/WorkAreaCursor.h"
#include "numbra/Arc.h"

class CCursorArc : public CWorkAreaCursor {
 public:
  explicit CCursorArc(UINT nCommand);

  // Two ends: the arc through the pointer; one end in relative
  // coordinates: a dotted guide line.
  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL ValidatePoint(CPoint* pt) override;
  BOOL DoAction() override;
  const CArc& GetArc() const { return m_arc; }

 protected:
  CArc m_arc;
};
