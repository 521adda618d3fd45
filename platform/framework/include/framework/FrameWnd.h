#pragma once
// CFrameWnd: the framework's main and document frame. It makes its view
// (AFX_IDW_PANE_FIRST) from a CCreateContext, lays its control bars and the
// view out by RecalcLayout (WM_SIZEPARENT to each child, the pane taking
// what remains), routes commands through its active view and itself to the
// application, brings menu items and bars up to date at idle through
// CCmdUI, keeps its title after the active document (FWS_ADDTOTITLE), and
// shows the prompts of menu items and buttons ("prompt\ntip" strings) in its
// message bar.
//
// The docking members (EnableDocking ... SetDockState) belong to the
// control bars (FrameWndDocking.cpp).
#include <vector>

#include "framework/AfxPrivateMessages.h"
#include "framework/AfxResourceIds.h"
#include "framework/CreateContext.h"
#include "framework/Menu.h"
#include "framework/PtrList.h"
#include "framework/Wnd.h"

class CControlBar;
class CDockBar;
class CDockState;
class CDocument;
class CMiniDockFrameWnd;
class CView;
struct CPrintPreviewState;
struct tagNMHDR;

// Handlers of window messages that frames take.
// void OnEnterIdle(UINT nWhy, CWnd* pWho)
#define ON_WM_ENTERIDLE() TV_ON_VOID(WM_ENTERIDLE, pThis->OnEnterIdle((UINT)call.wParam, TV_WND(call.lParam)))
// BOOL OnQueryEndSession()
#define ON_WM_QUERYENDSESSION() TV_ON_RESULT(WM_QUERYENDSESSION, pThis->OnQueryEndSession())
// LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
#define ON_WM_MENUCHAR()                                                                              \
  TV_ON_RESULT(WM_MENUCHAR, pThis->OnMenuChar(TV_LO(call.wParam), TV_HI(call.wParam), \
                                              CMenu::FromHandle((HMENU)call.lParam)))

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  // The window manager's default place and size (CW_USEDEFAULT).
  static const CRect rectDefault;

  CFrameWnd();
  ~CFrameWnd() override;

  // ---- Creation ----
  // lpszMenuName: the frame's menu (kept as m_hMenuDefault).
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // The frame of resource nIDResource: its menu, accelerators, icon and
  // title (the first part of the string nIDResource, up to "\n").
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // The view of pContext as the child nID; null when it cannot be made.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  BOOL LoadAccelTable(LPCSTR lpszResourceName);

  // ---- The active view and document ----
  virtual CDocument* GetActiveDocument();
  CView* GetActiveView() const { return m_pViewActive; }
  // The new view gets OnActivateView, the old one its deactivation; with
  // bNotify the frame's title follows.
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  // The frame whose view and document are active: this one, for an MDI
  // frame its active child.
  virtual CFrameWnd* GetActiveFrame();
  // WM_INITIALUPDATE to the views, an active view chosen, the frame shown.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);

  // ---- Title ----
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  CString GetTitle() const { return m_strTitle; }
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // "Document - Title" (or "Title - Document" with FWS_PREFIXTITLE, a
  // window number ":n" after the document's name when m_nWindow > 0).
  void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
  void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }

  // ---- Menus ----
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
  void DelayUpdateFrameMenu(HMENU hMenuAlt);
  virtual HACCEL GetDefaultAccelerator();

  // ---- Layout ----
  // Lays the bars and the pane out in the client area (RepositionBars);
  // bNotify tells the in-place frame hook (none here).
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // RecalcLayout at the next idle time.
  void DelayRecalcLayout(BOOL bNotify = TRUE);
  virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);

  // ---- Message bar and prompts ----
  // The status text: nID's prompt (the part of the string before "\n"),
  // AFX_IDS_IDLEMESSAGE for 0.
  void SetMessageText(LPCSTR lpszText);
  void SetMessageText(UINT nID);
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  // The status bar (the descendant AFX_IDW_STATUS_BAR), or null.
  virtual CWnd* GetMessageBar();
  BOOL IsTracking() const {
    return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_HELPMODEMESSAGE && m_nIDTracking != AFX_IDS_IDLEMESSAGE;
  }

  // ---- Modal state and floating windows ----
  virtual void BeginModalState();
  virtual void EndModalState();
  BOOL InModalState() const { return m_cModalStack != 0; }
  void ShowOwnedWindows(BOOL bShow);
  virtual void NotifyFloatingWindows(DWORD dwFlags);
  virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pModeStuff);

  // ---- Help ----
  // Help mode (ID_CONTEXT_HELP, as the application's handler asks): the
  // next command asks for its help (WM_COMMANDHELP) instead of running;
  // Esc leaves it. F1 and Shift+F1 are ID_HELP and ID_CONTEXT_HELP, which
  // go through the routing to the application.
  afx_msg void OnContextHelp();
  void ExitHelpMode();

  // ---- Control bars and docking (the bodies of the docking members are
  // the control bars' own) ----
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
  void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L /* CBRS_ALIGN_TOP */);
  CControlBar* GetControlBar(UINT nID);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  void SaveBarState(LPCSTR lpszProfileName) const;
  void LoadBarState(LPCSTR lpszProfileName);
  void GetDockState(CDockState& state) const;
  void SetDockState(const CDockState& state);
  CDockBar* CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);
  CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
  void DestroyDockBars();

  // ---- Overrides ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL IsFrameWnd() const override;
  void PostNcDestroy() override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

  // ---- State (names of the original, read by the bars and the views) ----
  enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

  BOOL m_bAutoMenuEnable = TRUE;  // menu items without handler are disabled
  int m_nWindow = -1;             // the ":n" of the title; -1 none, 0 the only one
  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  DWORD m_dwPromptContext = 0;
  BOOL m_bHelpMode = FALSE;
  CFrameWnd* m_pNextFrameWnd = nullptr;
  CRect m_rectBorder;
  CPtrList m_listControlBars;
  int m_nShowDelay = -1;  // SW_ to apply at idle, -1 none
  UINT m_nIDHelp = 0;
  UINT m_nIDTracking = 0;     // the item whose prompt is shown
  UINT m_nIDLastMessage = 0;  // the prompt last put into the message bar
  CView* m_pViewActive = nullptr;
  UINT m_nIdleFlags = 0;
  BOOL m_bInRecalcLayout = FALSE;
  CRuntimeClass* m_pFloatingFrameClass = nullptr;
  CString m_strTitle;
  HMENU m_hMenuAlt = nullptr;  // the menu DelayUpdateFrameMenu asked for
  BOOL m_bFrameMenuVisible = TRUE;
  // Print preview's way to close the preview instead of the frame.
  BOOL(CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;

 protected:
  int m_cModalStack = 0;
  // The windows BeginModalState disabled, enabled again by EndModalState.
  std::vector<HWND> m_disabledByModal;

  // The document's name in the title, through UpdateFrameTitleForDocument.
  void UpdateFrameTitleFromActiveDocument(BOOL bAddToTitle);
  // Runs what the idle flags ask for.
  void ApplyIdleFlags();

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnToolTipText(UINT nID, tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL OnQueryEndSession();
  afx_msg BOOL OnBarCheck(UINT nID);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

  friend class CWnd;
  friend class CView;
  friend class CMDIFrameWnd;
  friend class CMDIChildWnd;
};
