#pragma once
// CBaseMdiChild: the framework's MDI child frame. It says which of the main
// frame's bars it uses and whether each is visible while it is active (its
// bar entries: identifier << 16 | visible), and owns its modeless dialog
// bars. Derived children register their bars in OnCreate.
#include <afxext.h>
#include <afxtempl.h>

#include "framont/RegToolBar.h"

class CBaseDialogBar;
class CBaseMainFrame;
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

 protected:
  BOOL LoadPosition(CControlBar* pBar, tagPOSITIONBAR* pPos, CString* pPrefix);
  void SavePosition(CControlBar* pBar, CString* pPrefix);
  CBaseMainFrame* MainFrame() const;
  // Adds the entry, or gives an entry it already has the new visible flag.
  void AddEntry(UINT nID, BOOL bVisible);
  // Shows or hides, with delay, the modeless dialog bars of a framework child.
  void ShowModelessDialogBars(CWnd* pChild, BOOL bShow);

  CList<DWORD, DWORD> m_listToolBars;
  BOOL m_bDrawRulers = TRUE;
  CTypedPtrList<CPtrList, CBaseDialogBar*> m_listDialogBars;
};
