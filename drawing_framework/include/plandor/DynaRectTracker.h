#pragma once
// CDynaRectTracker: the coloured rectangle tracker working with a mouse
// tool of a graphic view. While the rectangle or a handle is dragged, each
// position goes through the tool's grid filter in logical coordinates, a
// logical fixation point follows the moved rectangle (so the distance of a
// move can be read afterwards), the rulers and the status bar follow, and
// Ctrl pressed or released lets the tool change the mouse pointer. Without
// a tool it is the plain tracker.
#include <afxext.h>
#include <afxwin.h>

#include "ostrel/ColorRectTracker.h"

class CCursor;
class CGraphView;
class CMDIChildWnd;

class CDynaRectTracker : public CColorRectTracker {
 public:
  CDynaRectTracker();
  // `pCursor` must not be null; the fixation point starts at the
  // rectangle's top-left corner.
  CDynaRectTracker(const RECT* rect, UINT nStyle, DWORD crHandle, CCursor* pCursor);
  ~CDynaRectTracker() override;

  virtual void AttachCursor(CCursor* pCursor);
  // The tool's filter applied to the dragged rectangle (handle 8: its
  // fixation point; 0 to 7: the corner or edge the handle moves).
  virtual void FilterTracker(UINT nFlags, int nHandle, CDC* pDC, CGraphView* pView);
  // Called before each redraw of the dragged frame; nothing here.
  virtual void OnScroll(CRect& rect, CGraphView* pView, CDC* pDC);

  void DetachCursor() { m_pCursor = nullptr; }
  CCursor* GetCursor() const { return m_pCursor; }
  void SetFixationPoint(CPoint* pt);
  void GetFixationPoint(CPoint* pOut) const { *pOut = m_ptFixation; }
  void GetStartPoint(CPoint& out) const { out = m_ptStart; }
  void GetMoveVector(CSize* pOut) const { *pOut = m_ptFixation - m_ptStart; }
  UINT GetMessage() const { return m_nLastMessage; }
  // Adds a device distance, converted to logical units, to the fixation
  // point (with a tool only).
  void MoveFixation(CSize* pDelta);
  // The logical corner of the rectangle that handle `nHandle` moves (0, 7,
  // 8: left-top; 1, 4, 5: right-top; 2, 6: right-bottom; 3: left-bottom).
  void GetFirstPoint(CGraphView* pView, int nHandle, CPoint* pOut) const;

  // FALSE off the rectangle; else TrackHandle on the handle hit.
  BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
  // The tracking loop: TRUE when the rectangle changed. Escape does not
  // cancel, the right button does; a cancelled or unmoved track puts back
  // the rectangle and the fixation point.
  BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);

 protected:
  CGraphView* ToolView() const;

  CCursor* m_pCursor;
  CPoint m_ptFixation;
  CPoint m_ptStart;
  CRect m_rcRelative;
  CMDIChildWnd* m_pMDIChild;
  UINT m_nLastMessage;
};
