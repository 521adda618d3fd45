#pragma once
// CCmdUI: one user-interface item (a menu item, a button, a bar's pane)
// whose state the update handlers set. DoUpdate asks a command target for an
// ON_UPDATE_COMMAND_UI handler; the bars derive from it to apply the state
// to their own items.
#include "framework/CmdTarget.h"

class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI();
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;  // the control or bar that shows the item
  UINT m_nIndexMax = 0;
  CMenu* m_pParentMenu = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  // The item's state. Without a menu or a control these only record it.
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCSTR lpszText);
  // Lets the update request go on to the next command target.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget for the state. With bDisableIfNoHndler, an item that no
  // update handler enabled and for which no command handler exists is
  // disabled. TRUE when an update handler answered.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
