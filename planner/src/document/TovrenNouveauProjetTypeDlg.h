#pragma once
// CTovrenNouveauProjetTypeDlg (27297, "Nytt prosjekt"): a new project from
// an example: the new project's name and the example it starts from.
#include <afxwin.h>

class CTovrenNouveauProjetTypeDlg : public CDialog {
 public:
  // `examples`: the names offered (the examples folder's projects without
  // extension); the caller's, read at opening.
  CTovrenNouveauProjetTypeDlg(const CStringArray& examples, CWnd* pParent = nullptr);

  // After OK.
  CString GetProjectName() const { return m_strProjectName; }
  CString GetExample() const { return m_strExample; }

  CString m_strProjectName;
  CString m_strExample;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClickExample();
  DECLARE_MESSAGE_MAP()

 private:
  const CStringArray& m_examples;
  CListBox m_listExample;
};
