#pragma once
// CDlgColonneVisible (27310, "Synlige kolonner"): whether the bill of
// materials shows its EAN and EAN-13 columns.
#include <afxwin.h>

class CDlgColonneVisible : public CDialog {
 public:
  CDlgColonneVisible(BOOL bEanVisible, BOOL bEan13Visible, CWnd* pParent = nullptr);

  // The boxes' states after OK; as given after Cancel.
  BOOL m_bEanVisible;
  BOOL m_bEan13Visible;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
