#pragma once
// CTovrenSymbolChoiceDlg (27019, "Skapkonfigurasjon"): the cabinet matrix
// of a family, from the catalogue tables' vignettes. A family with a single
// matrix ends the dialog at once with that matrix chosen.
#include <afxcoll.h>
#include <afxwin.h>

class CTovrenCatalog;

class CTovrenSymbolChoiceDlg : public CDialog {
 public:
  // The vignettes come from `pCatalog`, or from the application's
  // catalogue tables when it is null.
  explicit CTovrenSymbolChoiceDlg(CWnd* pParent = nullptr, const CTovrenCatalog* pCatalog = nullptr);

  // Before the dialog is shown; a negative id (the default) lists every
  // family's matrices.
  void SetFamily(int nFamilyId) { m_nFamilyId = nFamilyId; }
  // After OK: the configurator symbol of the chosen matrix (the first
  // vignette of that matrix name).
  CString GetSymbolName() const;

  CString m_strSelection;
  CString m_strHeading;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClickList();
  DECLARE_MESSAGE_MAP()

 private:
  const CTovrenCatalog* Catalog() const;

  const CTovrenCatalog* m_pCatalog;
  int m_nFamilyId = -1;
  CStringArray m_vignetteNames;
  CStringArray m_matrixNames;
  CListBox m_list;
};
