#pragma once
// CTovrenLandmarkDlg ("Utvalg av samleskinner"): asks the marking of a
// busbar set or kit as a free prefix and a number, refusing one another
// symbol of the project carries.
#include <afxwin.h>

class CTovrenLandmarkDlg : public CDialog {
 public:
  CTovrenLandmarkDlg(CStringList* pUsedLabels, const CString& prefix, const CString& number, CWnd* pParent);

  CString GetNewLabel() const;
  const CString& GetInitialLabel() const { return m_strInitialLabel; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnNumberFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CStringList* m_pUsedLabels;
  CString m_strPrefix;
  CString m_strNumber;
  CString m_strInitialLabel;
  CEdit m_prefixEdit;
  CEdit m_numberEdit;
};
