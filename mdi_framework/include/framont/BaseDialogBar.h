#pragma once
// CBaseDialogBar: a control bar laid out by the dialog template of its
// identifier, registered with the main frame or living modeless in a child
// frame, where its OK and Cancel buttons close it. Owner-draw messages of
// its controls go on to its owner; controls without a command handler can
// be shown disabled.
#include <afxext.h>

#include "framont/RegToolBar.h"

class CBaseDialogBar : public CDialogBar {
  DECLARE_DYNCREATE(CBaseDialogBar)

 public:
  explicit CBaseDialogBar(CWnd* pParent = nullptr);
  ~CBaseDialogBar() override;

  virtual void DoDataExchange(CDataExchange* pDX);
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  // Run once after the bar window is made.
  virtual void InitDialogBar();
  // Both close a modeless bar; the others do nothing here.
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnAbort();
  virtual void OnRetry();
  virtual void OnIgnore();
  virtual void OnYes();
  virtual void OnNo();

  UINT GetID() const { return m_nID; }
  UINT SetID(UINT nID);
  CRegToolBar* GetRegistre() const { return m_pRegistre; }
  void SetRegistre(CRegToolBar* pRegistre) { m_pRegistre = pRegistre; }
  BOOL SetDisableIfNoHndler(BOOL bDisable) { return m_bDisableIfNoHndler = bDisable; }
  BOOL GetDisableIfNoHndler() const { return m_bDisableIfNoHndler; }

  BOOL LoadPosition(struct tagPOSITIONBAR* pPos, CString* pPrefix);
  void SavePosition(CString* pPrefix);

 protected:
  UINT m_nID = 0;
  CRegToolBar* m_pRegistre = nullptr;
  BOOL m_bDisableIfNoHndler = FALSE;

 private:
  void CloseModeless();
};
