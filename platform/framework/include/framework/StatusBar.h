#pragma once
// CStatusBar: a control bar that is a status bar control
// ("msctls_statusbar32"). Its panes are indicators: each has a command id
// (its text is the string of that id, the text's width the pane's), a
// style (SBPS_) and a text; pane 0 of a frame's bar shows the frame's
// messages (the bar's window text). At idle the panes take their state from
// the frame (CCmdUI: a disabled indicator shows no text).
#include "framework/ControlBar.h"

#include <controls/StatusBar.h>

#include <vector>

class CStatusBarCtrl;

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// One pane as the bar keeps it.
struct AFX_STATUSPANE {
  UINT nID;       // the indicator's command id, ID_SEPARATOR for none
  int cxText;     // the width of its text area
  UINT nStyle;    // SBPS_ styles
  UINT nFlags;    // SBPF_ below
  CString strText;
};
#define SBPF_UPDATE 0x0001  // the control has not been told the text yet

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  CStatusBar();
  ~CStatusBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT nID = AFX_IDW_STATUS_BAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
  // One pane per id; a null array makes nIDCount empty panes. FALSE when an
  // indicator's string is missing (the pane stays, empty).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  CString GetPaneText(int nIndex) const;
  void GetPaneText(int nIndex, CString& rString) const;
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  CStatusBarCtrl& GetStatusBarCtrl() const;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  // The pane's record; null for an index out of range.
  AFX_STATUSPANE* _GetPanePtr(int nIndex) const;
  // Gives the control its parts: widths, with a stretching pane taking
  // what the others leave.
  void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);

  int m_nMinHeight = 0;

 protected:
  int PaneCount() const { return (int)m_panes.size(); }
  std::vector<AFX_STATUSPANE> m_panes;
  int m_cyLine = 0;  // one line of the bar's font; 0 until measured (again after WM_SETFONT)

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};
