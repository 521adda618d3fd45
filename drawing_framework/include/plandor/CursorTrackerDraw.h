#pragma once
// CCursorTrackerDraw: the selection tool of decor-editing mode. It drives
// the drawing document directly (51301, 51302, 51309, 51310, 51315), keeps
// a move inside the drawing's work rectangle and resizes the selection by
// the tracker's handles.
#include "plandor/CursorTrackerSelection.h"

class CCursorTrackerDraw : public CCursorTrackerSelection {
  DECLARE_DYNAMIC(CCursorTrackerDraw)

 public:
  CCursorTrackerDraw(UINT nCommand, UINT nCursor, void* pPacked);
  ~CCursorTrackerDraw() override;

  BOOL DoAction() override;
  // While a move is tracked: refused (unsnapped) outside the work
  // rectangle, snapped inside.
  void FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) override;

 protected:
  void ResizeTracker(int nHandle, CPoint pt) override;
  void PrepareTracker() override;
  CSize MoveVector(CSelectRectTracker* pTracker, const CRect& before) override;
  UINT MoveCommand(BOOL bCopy) const override;
  HPACKED BeforeMoveTrack(CSelectRectTracker* pTracker) override;
  void AfterMoveTrack(HPACKED hGhost) override;
  void OnMoveRefused() override;
};
