#pragma once
// CTovrenMainFrame: the main window (class "ClassTovrenQuenor"): status
// panes, the tiled MDI background, the tablet chooser, and the tablets'
// drag turned into the view's drop command.
#include <afxtempl.h>

#include "TovrenMdiClient.h"
#include "plandor/BriselMainFrame.h"

class CTabulonCheckListDlg;

class CTovrenMainFrame : public CBriselMainFrame {
  DECLARE_DYNAMIC(CTovrenMainFrame)

 public:
  // The tablets' registered messages.
  static UINT WM_PANELDRAG;
  static UINT WM_SLAVEDESTROYED;
  static UINT WM_SLAVEMOVED;

  CTovrenMainFrame();
  ~CTovrenMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The tablets of a family key (family id, + 1000 for the Zelvor HS range).
  void FilterTablets(int nFamilyKey);
  static int FamilyKey(int nFamilyId, BOOL bZelvorHS) { return nFamilyId + (bZelvorHS ? 1000 : 0); }
  void CloseTabletChooser();
  // The chooser's tooltip of a product valid for the system; the reference
  // name itself when there is none, empty without reference or chooser.
  CString GetProductTooltip(const CString& reference, const CString& provider) const;
  // The same through the program's main window (empty when there is none).
  static CString ProductTooltip(const CString& reference, const CString& provider);

  CTabulonCheckListDlg* GetTabletChooser() const { return m_pTabletChooser; }
  const CStringArray& GetTabletFilter() const { return m_tabletFilter; }
  CTovrenMdiClient& GetTovrenMdiClient() { return m_wndTovrenClient; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnTabletChooser();
  DECLARE_MESSAGE_MAP()

 private:
  bool SetStatusPanes();
  LRESULT ForwardToChooser(UINT nMessage, WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

  CTovrenMdiClient m_wndTovrenClient;
  CTabulonCheckListDlg* m_pTabletChooser = nullptr;
  CStringArray m_tabletFilter;
};
