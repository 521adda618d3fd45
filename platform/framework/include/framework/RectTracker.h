#pragma once
// CRectTracker: a rectangle shown with a line, hatching and resize handles,
// which the user moves and sizes with the mouse. Track and TrackRubberBand
// run their own capture loop (GetMessage until the left button goes up;
// Esc and the right button cancel and put the rectangle back), drawing the
// dragged frame as XOR feedback on the clip window's context.
//
// Coordinates are device units of the window tracked in (client area).
// Hit codes name the corners and edges of m_rect as it stands: for a
// rectangle turned inside out, hitTopLeft is the corner at (left, top)
// wherever it is shown; NormalizeHit gives the code as seen.
#include <windows.h>

#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/Size.h"

class CDC;
class CWnd;

class CRectTracker {
 public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };

  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker();
  CRectTracker(LPCRECT lpSrcRect, UINT nStyle);

  UINT m_nStyle;
  CRect m_rect;
  CSize m_sizeMin;
  int m_nHandleSize;

  void Draw(CDC* pDC) const;
  void GetTrueRect(LPRECT lpTrueRect) const;
  BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
  BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
  BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
  int HitTest(CPoint point) const;
  int NormalizeHit(int nHandle) const;

  // Overridables, in the order of the original's table.
  virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
  virtual void AdjustRect(int nHandle, LPRECT lpRect);
  virtual void OnChangedRect(const CRect& rectOld);
  virtual UINT GetHandleMask() const;
  virtual ~CRectTracker();
  virtual int GetHandleSize(LPCRECT lpRect = nullptr) const;

 protected:
  BOOL m_bAllowInvert;
  CRect m_rectLast;
  CSize m_sizeLast;
  BOOL m_bErase;       // DrawTrackerRect is called to take a frame away
  BOOL m_bFinalErase;  // ... for the last time in this track

  int HitTestHandles(CPoint point) const;
  void GetHandleRect(int nHandle, CRect* pHandleRect) const;
  // The coordinates of m_rect that handle nHandle moves (null: that axis
  // stays) and their values now.
  void GetModifyPointers(int nHandle, int** ppx, int** ppy, int* px, int* py);
  BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
  void Construct();
};
