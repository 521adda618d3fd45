#pragma once
// CMoveCursor: moves or copies the selected objects by a distance typed in
// the move/copy dialog (19220). It never waits for the mouse: attaching it
// runs the dialog and ends the tool.
#include "plandor/PackedCursor.h"

class CDlgGetVect;

class CMoveCursor : public CPackedCursor {
 public:
  // The view passes (51002, 19001, FALSE) for a move, (51007, 19002, TRUE)
  // for a copy.
  CMoveCursor(UINT nCommand, UINT nCursor, BOOL bCopy);

  // Runs AutoMove and answers FALSE: the tool ends at once.
  BOOL Attach(CGraphView* pView) override;
  // The first point takes the selection as the packed drawing; losing the
  // last one drops it.
  void NotifyPoint(int added) override;
  // The vector from the first point to the current one, as a move (51309)
  // or a copy (51310); the document's answer.
  BOOL DoAction() override;
  // The grid's snapping, not the rubber band's.
  void FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  // The dialog, then the end of the tool; FALSE.
  BOOL AutoMove();
  // The dialog's copies, each one action by the typed distance, counted in
  // the dialog; stops at the first refused one.
  void DoCopy(CDlgGetVect* pDlg);
  BOOL IsCopy() const { return m_bCopy; }

 protected:
  BOOL m_bCopy;
};
