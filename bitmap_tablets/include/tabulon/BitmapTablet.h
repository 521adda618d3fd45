#pragma once
// CBitmapTablet: one tablet on screen, the pictures of a tablet
// configuration in a grid of equal cells, docked on one side of the main
// frame. A picture pressed and released over its cell is announced to the
// main window's command routing as "PanelDrag" with an SPanelDragInfo.
//
// One geometry serves painting, hit testing, scrolling and saving: the
// columns and rows shown come from the placement, and the pictures run row
// by row on a wide tablet (more columns than rows), column by column
// otherwise. What a cell shows is what a click on it announces.
#include <afxwin.h>

#include "tabulon/SmallTablet.h"

class CBitmapTablet;
class CDib;
class CTabulonConfig;
class CWndInfoBulle;
struct AFX_SIZEPARENTPARAMS;

// The record a tablet hands to the main window; it lives on the tablet's
// stack for the duration of one call.
struct SPanelDragInfo {
  int nBitmapIndex = -1;
  CBitmapTablet* pTablet = nullptr;
  CString csInfo;
};

class CBitmapTablet : public CSmallTablet {
 public:
  static constexpr int kMaxPictures = 100;
  static constexpr UINT_PTR kToolTipTimer = 732;
  static constexpr UINT kToolTipDelay = 1500;
  static constexpr UINT kToolTipQuickDelay = 30;
  // Hit codes of the caption's scroll buttons.
  static constexpr int kHitRightScroll = 100;
  static constexpr int kHitLeftScroll = 101;

  CBitmapTablet(CTabulonConfig* pConfig, WORD wDrawMode, BOOL bStatusInfo);
  ~CBitmapTablet() override;

  // ---- Pictures ----
  void ReleasedEffect();
  void PressedEffect(CPoint* pOrigin, BOOL bRelease);
  int GetSelectedBitmap(CPoint point) const;
  BOOL GetSelectedBitmap(CPoint* pOrigin, int nIndex) const;
  CString GetBitmapPath(int nIndex) const { return m_csaPaths[nIndex]; }
  CString GetBitmapInfo(int nIndex) const;
  CString GetBitmapToolTips(int nIndex) const;
  BOOL FindTooltip(const CString& key1, const CString& key2, CString& tooltip) const;
  void GotoFirstBitmap();
  void SetShowScrollBar(BOOL bShow);
  void SetIndexEnfonce(int nIndex) { m_nSelected = nIndex; }
  int GetIndexEnfonce() const { return m_nSelected; }
  void GetPanelName(CString& name) const { name = m_csName; }
  void SetLibelleBarre(const CString& text);
  void RefreshBitmap(CStringArray* pPaths, CStringArray* pInfos, CStringArray* pToolTips);
  static COLORREF GetButtonColor() { return ::GetSysColor(COLOR_BTNFACE); }
  int GetPictureCount() const { return m_nCount; }
  int GetFirstShown() const { return m_nFirst; }
  int GetLastLineStart() const { return m_nLastLineStart; }

  // ---- Scrolling ----
  BOOL NeedsScrollButtons() const;
  BOOL IsLeftScrollGrayed() const;
  BOOL IsRightScrollGrayed() const;
  void ScrollTopRight();
  void ScrollBottomLeft();

  // ---- Docking and sizing ----
  void GetPosition(DWORD* pSide, CRect& rect) const;
  int GetWidth() const { return m_rcPlacement.Width() - kExtraWidth; }
  int GetHeight() const { return m_rcPlacement.Height() - kExtraHeight; }
  int GetNbBitmapX() const;
  int GetNbBitmapY() const;
  int TableMinWidth() const { return m_wMinCellWidth + 6; }
  int TableMinHeight() const { return m_wMinCellHeight + 17; }
  // Hides the window for a nonzero argument and shows it for 0.
  void SetVisible(BOOL bHide);
  int GetSide() const { return m_nSide; }
  int GetLineCount() const { return m_nLineCount; }
  const CRect& GetPlacement() const { return m_rcPlacement; }
  BOOL IsDraggingEdge() const { return m_bEdgeDrag; }

  // ---- Shared state ----
  static BOOL m_bPressed;
  static CBitmapTablet* m_pPressedWnd;
  static CWndInfoBulle* m_pInfoBulle;
  static BOOL m_bInfoBulleOn;
  static BOOL m_bInfoBulleIsDisplayed;
  static BOOL m_bInfoBulleTimer1;
  static BOOL m_bCanToolTipBeDisplayedImmediatly;
  static int m_nProductIndex;
  static int m_nOldProductIndex;
  static CBitmapTablet* m_ptCrtToolTipFatherWnd;
  // Deletes the shared bubble (the chooser's saving and destructor).
  static void DeleteInfoBulle();

  static UINT WM_PANELDRAG;
  static UINT SM_DESTROY;
  static UINT SM_MOVE;
  static UINT WM_SUPPRESS;
  static UINT WM_MODIF;
  static UINT WM_RESTORE;

  // One step of an edge drag, for the placement (screen coordinates) and
  // the pointer; exposed for the sizing arithmetic's tests.
  void NewSizeWhenResize(CPoint point);
  // The scroll alignment of a resize: first shown at the start of a line of
  // n pictures, without an empty last line of m lines.
  void ProxTopLeft(int n, int m);
  // The layout of one WM_SIZEPARENT for the frame's remaining rectangle.
  void Layout(AFX_SIZEPARENTPARAMS* pLayout);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcPaint();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Columns and rows shown by a placement of that size.
  int ColumnsOf(const CRect& rect) const { return (rect.Width() - kExtraWidth) / m_wCellWidth; }
  int RowsOf(const CRect& rect) const { return (rect.Height() - kExtraHeight) / m_wCellHeight; }
  BOOL IsWide() const { return GetNbBitmapX() > GetNbBitmapY(); }
  BOOL IsTallSide() const { return m_nSide == 20551 || m_nSide == 20552; }
  // The 1-based number of the picture in cell (column, row).
  int PictureNumber(int column, int row) const;
  void LoadPictures();
  void FreePictures();
  void DrawDib(CDC& dc, int nIndex, int x, int y);
  void DrawRaised(CDC& dc, int x, int y);
  void DrawPressedLook(CDC& dc, int x, int y, BOOL bPressed);
  void DrawCell(BOOL bPressed);
  void DrawScrollBar(CDC& dc, int nStep);
  void RepaintButtons(int nStep);
  void AfterScrollStep(int nStep);
  void SetStatus(const CString& text);
  void Announce(UINT nMessage);
  void ShowContextMenu(CPoint point);
  void PrepareMenu(CMenu& popup);
  void MoveToSide(int nSide);
  // Edge drags.
  void StartEdgeDrag();
  void ContinueEdgeDrag(CPoint point);
  void FinishEdgeDrag();
  void DrawInvertFrame(const CRect& rect);
  BOOL CanGrow(int cols, int rows) const;
  // Tooltips.
  void ToolTipMouseMove(CPoint point);
  void ToolTipTimer();
  void ToolTipButtonDown();
  void ToolTipButtonUp();

  BOOL m_bRoutedEnable = FALSE;
  int m_nCount = 0;
  WORD m_wCellWidth = 40;
  WORD m_wCellHeight = 40;
  WORD m_wMinCellWidth = 40;
  WORD m_wMinCellHeight = 40;
  int m_nFirst = 1;
  int m_nLastLineStart = 1;
  CDib* m_pDibs[kMaxPictures] = {};
  BOOL m_bStatusInfo = FALSE;
  BOOL m_bEdgeDrag = FALSE;
  int m_nHitCode = 0;
  CRect m_rcPlacement;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bScrollRepaint = FALSE;
  BOOL m_bHorizontalScroll = FALSE;
  BOOL m_bVerticalScroll = FALSE;
  BOOL m_bScrollPressed = FALSE;
  BOOL m_bScrollEnabled = TRUE;
  int m_nSelected = -1;
  BOOL m_bPressInClient = FALSE;
  CPoint m_ptPressed;
  WORD m_wDrawMode = 3;
  CString m_csName;
  int m_nSide = 20552;
  int m_nLastSide = 20552;
  int m_nLineCount = 1;
  BOOL m_bFirstLayout = TRUE;
  BOOL m_bContextMenu = TRUE;
  CStringArray m_csaPaths;
  CStringArray m_csaInfos;
  CStringArray m_csaToolTips;
  CMenu m_menu;
  BOOL m_bToolTipTimer = FALSE;
};
