#pragma once
// CDockState: where a frame's control bars are (docked in which dock bar
// and row, or floating where), as SaveBarState and LoadBarState keep it in
// the application's profile: the section "<name>-Summary" (Bars, ScreenCX,
// ScreenCY) and one section "<name>-Bar<n>" per bar and dock bar (BarID,
// Visible, Horz, Floating, XPos, YPos, MRUWidth, Docking, MRUDockID,
// MRUDockLeftPos ... MRUDockBottomPos, MRUFloatStyle, MRUFloatXPos,
// MRUFloatYPos; for a dock bar Bars and Bar#<i>: the ids of its rows, 0
// ending each row).
//
// A profile written by another program or an older layout is read with
// care: a section with an absurd count is refused, a place off the present
// screen is brought onto it, and a bar id the frame does not know is
// skipped when the state is applied.
#include "framework/Object.h"
#include "framework/Point.h"
#include "framework/PtrArray.h"
#include "framework/Rect.h"
#include "framework/Size.h"

class CControlBar;
class CArchive;
class CDockState;

class CControlBarInfo {
 public:
  CControlBarInfo();

  UINT m_nBarID = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bFloating = FALSE;
  BOOL m_bHorz = TRUE;
  BOOL m_bDockBar = FALSE;
  CPoint m_pointPos;  // the floating frame's place (screen) or the bar's in its dock bar (client)
  UINT m_nMRUWidth = 32767;
  BOOL m_bDocking = FALSE;  // the bar can be dragged (it has a dock context)
  UINT m_uMRUDockID = 0;
  CRect m_rectMRUDockPos;
  DWORD m_dwMRUFloatStyle = 0;
  CPoint m_ptMRUFloatPos;
  // A dock bar's rows: bar ids, 0 ending a row.
  CPtrArray m_arrBarID;
  CControlBar* m_pBar = nullptr;  // while the state is applied

  BOOL SaveState(LPCSTR lpszProfileName, int nIndex);
  // FALSE when the section does not hold a usable record.
  BOOL LoadState(LPCSTR lpszProfileName, int nIndex, CDockState* pDockState);
  void Serialize(CArchive& ar, CDockState* pDockState);
  // Brings a record as read (from a profile or an archive) within what a
  // bar can take: places on the coordinate range, known dock bar ids only.
  void Sanitize();
};

class CDockState : public CObject {
  DECLARE_SERIAL(CDockState)

 public:
  CDockState();
  ~CDockState() override;

  // The infos, owned (CControlBarInfo*).
  CPtrArray m_arrBarInfo;

  void LoadState(LPCSTR lpszProfileName);
  void SaveState(LPCSTR lpszProfileName);
  void Clear();
  DWORD GetVersion() const { return m_dwVersion; }
  void Serialize(CArchive& ar) override;

  // Positions are kept for the screen they were saved on; a state of
  // another screen size is scaled to this one, and kept on it.
  CPoint ScalePoint(CPoint pt) const;
  CRect ScaleRectPos(const CRect& rect) const;
  CSize GetScreenSize() const;
  void SetScreenSize(CSize& size);

  DWORD m_dwVersion = 2;
  BOOL m_bScaling = FALSE;
  CSize m_sizeDevice;
  CSize m_sizeLogical;  // the screen the state was saved on
};
