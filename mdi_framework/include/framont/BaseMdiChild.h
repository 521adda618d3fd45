#pragma once
// CBaseMdiChild: the framework's MDI child frame. It says which of the main
// frame's bars it uses and whether each is visible while it is active (its
// bar entries: identifier << 16 | visible), and owns its modeless dialog
// bars and up to two rulers that follow its graphic view. Activated, it
// has its bars shown and the others hidden, and tells all top-level
// windows by "RefreshDisplay" when the displayed kind of child changed.
// Derived children register their bars and rulers in OnCreate.
#include <afxext.h>
#include <afxtempl.h>

#include "framont/RegToolBar.h"

class CBaseDialogBar;
class CBaseMainFrame;
class CBaseRulerBar;
class CBaseToolBar;

class CBaseMdiChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CBaseMdiChild)

 public:
  CBaseMdiChild();
  ~CBaseMdiChild() override;

  // The registered message "RefreshDisplay".
  static UINT ZN_REFRESHDISPLAY;

  BOOL RegisterToolBar(UINT nID, BOOL bEnable, BOOL bVisible, CRuntimeClass* pClass);
  BOOL RegisterDialogBar(UINT nID, UINT nStyle, BOOL bShow, BOOL bDisableIfNoHndler, CRuntimeClass* pClass);
  BOOL CreateModelessDialogBar(UINT nID, UINT nStyle, BOOL bDisableIfNoHndler, CRuntimeClass* pClass);
  void DestroyModelessDialogBar(UINT nID);
  POSITION GetModelessDialogBar(UINT nID);
  CBaseDialogBar* FindModelessDialogBar(UINT nID);
  void ShowModelessDialogBar(CWnd* pChild);
  void HideModelessDialogBar(CWnd* pChild);
  void DestroyToolBar(UINT nID, BOOL bDelay);
  BOOL IsToolBarOwner(UINT nID, int* pVisible);

  // The bar entries in registration order.
  CList<DWORD, DWORD>& GetBarEntries() { return m_listToolBars; }
  // Joins a modeless dialog bar made by the main frame for this child.
  void AddModelessDialogBar(CBaseDialogBar* pBar) { m_listDialogBars.AddTail(pBar); }
  // Every entry of the bar takes the visible flag.
  void SetEntryVisible(UINT nID, BOOL bVisible);
  void UpdateToolBars();
  void UpdateRegistryVisibilityFromWin();

  // Bar positions under a profile name ("General" when null).
  void SavePositionBar(const char* pszName);
  void LoadPositionBar(const char* pszName);

  // ---- Rulers (type 1 horizontal, 2 vertical) ----
  BOOL CreateRulerBar(UINT nType);
  CBaseRulerBar* GetRulerHorz() const { return m_pRulerHorz; }
  CBaseRulerBar* GetRulerVert() const { return m_pRulerVert; }
  BOOL IsDrawRulers() const { return m_bDrawRulers; }
  void TraceIndicator();
  void EraseIndicator();
  void StartIndicator();
  void StopIndicator();
  void UpdateIndicator(CPoint* ptScreen);
  // 49007: null both rulers, an int 1 the horizontal one, any other int the vertical.
  BOOL UpdateSizeRulers(void* pData);
  // 49001: {bar, change in device pixels}.
  BOOL ScrollRulers(void* pData);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The framework's, then the rulers bound and drawn for the shown frame.
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  BOOL LoadPosition(CControlBar* pBar, tagPOSITIONBAR* pPos, CString* pPrefix);
  void SavePosition(CControlBar* pBar, CString* pPrefix);
  CBaseMainFrame* MainFrame() const;
  // Adds the entry, or gives an entry it already has the new visible flag.
  void AddEntry(UINT nID, BOOL bVisible);
  // Shows or hides, with delay, the modeless dialog bars of a framework child.
  void ShowModelessDialogBars(CWnd* pChild, BOOL bShow);
  void LoadPositionBar(CControlBar* pBar);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void ToolBarCmd(UINT nID);
  afx_msg void OnToolBars();
  afx_msg void OnDrawRulers();
  afx_msg void OnUpdateDrawRulers(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CList<DWORD, DWORD> m_listToolBars;
  BOOL m_bDrawRulers = TRUE;
  CTypedPtrList<CPtrList, CBaseDialogBar*> m_listDialogBars;
  CBaseRulerBar* m_pRulerHorz = nullptr;
  CBaseRulerBar* m_pRulerVert = nullptr;

 private:
  // The rulers that exist, horizontal first.
  template <class Work>
  void ForEachRuler(Work work);
  void BindRulers();
};
