#pragma once
// CDlgEditionAttribut (27314, "Endre atributt"): the value of a title-block
// field. Enter ends it with OK; Ctrl+Enter starts a new line.
#include <afxwin.h>

class CDlgEditionAttribut : public CDialog {
 public:
  explicit CDlgEditionAttribut(CWnd* pParent = nullptr);

  // Set before the dialog is shown, read after OK.
  CString m_strText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
