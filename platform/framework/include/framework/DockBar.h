#pragma once
// CDockBar: the strip along one side of a frame (AFX_IDW_DOCKBAR_TOP ..
// BOTTOM) or the inside of a floating mini frame (AFX_IDW_DOCKBAR_FLOAT)
// that holds docked control bars in rows. m_arrBars lists the bars row by
// row: element 0 is null, and a null ends each row. The dock bar takes as
// much of the frame's side as its rows need and places its bars in them,
// each at its own offset along the row when there is room.
#include "framework/ControlBar.h"
#include "framework/PtrArray.h"

#include <utility>
#include <vector>

class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)

 public:
  explicit CDockBar(BOOL bFloating = FALSE);
  ~CDockBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

  // Takes pBar into a row: by lpRect (screen coordinates) the row it
  // touches and its place there, without one a new row at the end.
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
  void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
  // Takes pBar at the end of the last row (bNewRow: of a new row), at pos
  // (client coordinates) when there is room; SetDockState's rows.
  void PlaceControlBar(CControlBar* pBar, CPoint pos, BOOL bNewRow);
  // Takes pBar out; its row closes up (a row left empty goes). FALSE when
  // the dock bar does not hold it.
  BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
  int GetDockedCount() const;
  int GetDockedVisibleCount() const;
  // The index of pBar in m_arrBars, -1 when absent.
  int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
  CControlBar* GetDockedControlBar(int nPos) const;
  void ShowAll(BOOL bShow);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL IsDockBar() const override { return TRUE; }
  void DoPaint(CDC* pDC) override;

  BOOL m_bFloating;
  CPtrArray m_arrBars;
  BOOL m_bLayoutQuery = FALSE;
  CRect m_rectLayout;  // the frame's remaining rectangle of the running layout

 protected:
  // The index where a bar dropped at rect (client coordinates) goes.
  int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);
  // Takes pBar from the dock bar that held it; that bar's floating frame
  // goes when it is left empty.
  void TakeFromOldDockBar(CControlBar* pBar);
  void Adopt(CControlBar* pBar, const CRect* pRectClient);
  // The row limits: pairs of indexes [first, end) of m_arrBars.
  std::vector<std::pair<int, int>> Rows() const;

  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  friend class CFrameWnd;
  friend class CMiniDockFrameWnd;
};
