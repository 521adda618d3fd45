#pragma once
// CDlgUtPreference: the dialog in which the user chooses the order in which
// the terminal-block selector offers range, function and support.
#include <afxwin.h>

class CUtPreferences;

class CDlgUtPreference : public CDialog {
 public:
  explicit CDlgUtPreference(CWnd* parent = nullptr);

  using CDialog::DoModal;
  // The dialog's result; 0, showing nothing, without preferences.
  INT_PTR DoModal(CUtPreferences* par_UtPreference);

  CUtPreferences* m_pUtPreferences = nullptr;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CButton m_btnRekke;
  CButton m_btnFonction;
  CButton m_btnSupport;
};
