#pragma once
// CDockContext: a control bar's drag between docked places and floating.
// StartDrag runs the drag's own loop: the drag rectangle (the bar's outline
// where it would dock, thick where it would float) is drawn on the screen
// context in XOR and follows the mouse; the Ctrl key keeps the bar
// floating; the left button's release docks or floats the bar; Esc or the
// right button cancels. ToggleDocking (a double click) floats a docked bar
// at its last floating place and docks a floating bar at its last docked
// place (the MRU places, saved with the bar state).
#include "framework/ControlBar.h"

class CDockBar;

class CDockContext {
 public:
  explicit CDockContext(CControlBar* pBar);
  virtual ~CDockContext();

  // pt: the mouse in screen coordinates.
  virtual void StartDrag(CPoint pt);
  void Move(CPoint pt);
  void EndDrag();
  void OnKey(int nChar, BOOL bDown);
  void CancelLoop();
  virtual void ToggleDocking();

  // The dock bar that a rectangle in screen coordinates would reach, or null.
  CDockBar* GetDockBar(DWORD dwOverDockStyle);
  DWORD CanDock();
  // Where the bar was last docked (MRU) and floated.
  CRect m_rectMRUDockPos;
  UINT m_uMRUDockID = 0;
  DWORD m_dwMRUFloatStyle = 0;
  CPoint m_ptMRUFloatPos;

  CControlBar* m_pBar;
  CFrameWnd* m_pDockSite;
  DWORD m_dwDockStyle = 0;
  DWORD m_dwOverDockStyle = 0;
  BOOL m_bForceFrame = FALSE;  // Ctrl: stay floating
  BOOL m_bDragging = FALSE;
  CRect m_rectLast;
  CSize m_sizeLast;
  CPoint m_ptLast;
  CRect m_rectDragHorz;  // the bar's outline laid out horizontally
  CRect m_rectDragVert;
  CRect m_rectFrameDragHorz;  // and as a floating frame

 protected:
  // Draws (and erases, drawn again) the drag rectangle on the screen context.
  void DrawFocusRect(BOOL bRemoveRect = FALSE);
  BOOL Track();
  void InitLoop();
  // The drag's result: docks or floats the bar.
  void DockOrFloat();
};
