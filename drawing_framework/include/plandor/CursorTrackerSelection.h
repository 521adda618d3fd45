#pragma once
// CCursorTrackerSelection: the drawing view's resting tool. A click or a
// rubber band selects (Shift adds or toggles), dragging the middle of the
// selection's tracker moves the selection, with Ctrl held copies it. It
// reports through commands of its own (51316 to 51319) that an application
// handles.
#include "plandor/PackedCursor.h"

class CSelectRectTracker;

class CCursorTrackerSelection : public CPackedCursor {
  DECLARE_DYNAMIC(CCursorTrackerSelection)

 public:
  CCursorTrackerSelection(UINT nCommand, UINT nCursor, void* pPacked);
  ~CCursorTrackerSelection() override;

  // Accepted (drawing views only): the view follows the selection.
  BOOL Attach(CGraphView* pView) override;
  // The view's tracker goes.
  void Detach() override;
  void Activate(WORD code) override;
  // The rubber band, never the ghost.
  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  // After a rubber band: a click or a rectangle selection.
  BOOL DoAction() override;
  void MouseMoveCursor(UINT flags, CPoint* pt) override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  void LButtonUpCursor(UINT flags, CPoint* pt) override;
  BOOL OnSetCursor() override;

  virtual CSelectRectTracker* GetTracker();
  // Keeps the tracker's fixation point; the argument is not used.
  virtual void UpdateSelectionLogic(int nUnused);
  // The tracker's hit code at a device point; -1 without a tracker.
  virtual int HitTest(CPoint pt);

  // The fixed point of a resize by `nHandle`: the opposite handle's corner.
  static void GetOrigin(CGraphView* pView, CSelectRectTracker* pTracker, int nHandle, CPoint* pOut);
  void DestroyPacked();
  BOOL IsTrackerTime() const { return m_bTracking; }
  BOOL IsMoveAllowed() const { return m_bMoveAllowed; }
  int GetHitCode() const { return m_nHitCode; }

 protected:
  // A move of the tracker's middle (hit code 8) from `pt` (device).
  void MoveTracker(UINT flags, CPoint pt);
  // A handle pressed: the base tool does not resize.
  virtual void ResizeTracker(int nHandle, CPoint pt);
  // Before a press is handled (the decor tool gives the tracker a ghost).
  virtual void PrepareTracker() {}
  // The vector of a finished move (logical; the decor tool's is virtual).
  virtual CSize MoveVector(CSelectRectTracker* pTracker, const CRect& before);
  virtual UINT MoveCommand(BOOL bCopy) const;
  // Around Track: the decor tool keeps a copy of the ghost (the outline
  // mode drags only the frame) and gives it back after the move.
  virtual HPACKED BeforeMoveTrack(CSelectRectTracker*) { return nullptr; }
  virtual void AfterMoveTrack(HPACKED) {}
  // A refused move (the decor tool beeps).
  virtual void OnMoveRefused() {}
  void ConfineCursor();
  void FreeCursor();
  // A click or rectangle selection after a rubber band: the tool's own
  // commands, or with `bDocument` the document's (in its coordinates).
  BOOL SelectByRubberBand(BOOL bDocument);

  int m_nHitCode;
  HCURSOR m_hCopyCursor;
  HCURSOR m_hMoveCursor;
  BOOL m_bMoveAllowed;
  CPoint m_ptSavedFixation;
  BOOL m_bTracking;
};
