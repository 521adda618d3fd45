#pragma once
// CControlBar: the base of the bars that a frame lays out along its edges
// (toolbars, status bars, dialog bars, the dock bars themselves).
//
// A bar takes its place when the frame lays out (WM_SIZEPARENT): it asks
// CalcFixedLayout for its size along the side that its CBRS_ALIGN_ style
// names, takes that strip out of the frame's remaining rectangle and moves
// itself there. Its borders (CBRS_BORDER_ sides, the m_cx/cy...Border
// margins) and its gripper are its non-client area; what the bar shows
// lives in its client area. At idle (WM_IDLEUPDATECMDUI) a bar carries out
// a delayed show or hide and asks its frame for the state of its items.
#include "framework/AfxPrivateMessages.h"
#include "framework/AfxResourceIds.h"
#include "framework/CmdUI.h"
#include "framework/Wnd.h"

class CFrameWnd;
class CDockBar;
class CDockContext;

// ---- Bar styles (m_dwStyle; the low word also travels in the window style) ----
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// ---- CalcDynamicLayout's modes ----
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// ---- The standard command ids of bars and their indicators ----
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_INDICATOR_KANA
#define ID_INDICATOR_KANA 0xE706
#endif

// The window class of bars that are not common controls.
#define AFX_WNDCONTROLBAR "AfxControlBar80"

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar();
  ~CControlBar() override;

  // ---- Attributes ----
  int GetCount() const { return m_nCount; }
  void SetBarStyle(DWORD dwStyle);
  DWORD GetBarStyle() { return m_dwStyle; }
  void SetBorders(LPCRECT lpRect);
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  CRect GetBorders() const;
  // The frame that docks the bar (the main frame also while it floats).
  CFrameWnd* GetDockingFrame() const;
  BOOL IsFloating() const;
  void SetInPlaceOwner(CWnd* pWnd);

  // ---- Layout ----
  // The bar's whole (window) size when it stands along a side.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // nLength: the length asked for with LM_LENGTHY/LM_MRUWIDTH modes, -1 for the bar's own.
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  // The client rectangle less borders and gripper.
  virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;

  // ---- Updating ----
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

  // ---- Docking ----
  // The sides (CBRS_ALIGN_ bits) where the bar may dock; CBRS_FLOAT_MULTI
  // lets it share a floating frame. Makes the drag context on first call.
  void EnableDocking(DWORD dwDockStyle);

  // ---- Implementation ----
  virtual void DelayShow(BOOL bShow);
  // Visible, counting a delayed show or hide as done.
  virtual BOOL IsVisible() const;
  // The style that this layout gives the bar (a pending show or hide applied
  // when the layout moves windows).
  virtual DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
  // Carries out a pending DelayShow now.
  void ApplyDelayedShow();
  // Shows or hides the bar at once, dropping a pending DelayShow.
  void ShowNow(BOOL bShow);
  virtual BOOL IsDockBar() const { return FALSE; }
  virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

  BOOL m_bAutoDelete = FALSE;  // deleted by PostNcDestroy
  CWnd* m_pInPlaceOwner = nullptr;
  int m_cxLeftBorder = 6;
  int m_cxRightBorder = 6;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;
  int m_cxDefaultGap = 2;
  UINT m_nMRUWidth = 32767;  // the last width chosen while floating
  int m_nCount = 0;          // items of the bar (buttons, panes)

  enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };
  UINT m_nStateFlags = 0;
  DWORD m_dwStyle = 0;      // CBRS_ styles
  DWORD m_dwDockStyle = 0;  // where it may dock
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  CDockContext* m_pDockContext = nullptr;

  // ---- Painting ----
  virtual void DoPaint(CDC* pDC);
  void DrawBorders(CDC* pDC, CRect& rect);
  void DrawGripper(CDC* pDC, const CRect& rect);
  // The borders and gripper, drawn into the non-client area.
  void EraseNonClient();

 protected:
  // The gripper's strip across the bar, 0 when it has none here.
  int GripperSize() const;
  // Sends the fly-by prompt of nID (0: the idle prompt) to the frame.
  void SetStatusText(INT_PTR nHit);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMsg);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  friend class CFrameWnd;
  friend class CDockBar;
  friend class CDockContext;
};
