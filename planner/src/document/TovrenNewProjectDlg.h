#pragma once
// CTovrenNewProjectDlg (27018, "Nytt prosjekt"): the name of a new project,
// its cabinet family with the family's picture, and for a Zelvor family with
// a high-series kit in the catalogue the choice between the system module
// and the kit (kept per user as "KitZelvorHS").
#include <afxwin.h>

class CTovrenCatalog;

class CTovrenNewProjectDlg : public CDialog {
 public:
  // The families come from `pCatalog`, or from the application's catalogue
  // tables when it is null.
  explicit CTovrenNewProjectDlg(CWnd* pParent = nullptr, const CTovrenCatalog* pCatalog = nullptr);
  ~CTovrenNewProjectDlg() override;
  CTovrenNewProjectDlg(const CTovrenNewProjectDlg&) = delete;
  CTovrenNewProjectDlg& operator=(const CTovrenNewProjectDlg&) = delete;

  // After OK.
  CString GetProjectName() const { return m_strProjectName; }
  CString GetFamilyName() const { return m_strFamilyName; }
  // The family table's id of the chosen family; 0 when it is not there.
  int GetFamilyId() const;
  int GetZelvorHS() const { return m_nZelvorHS; }

  CString m_strProjectName;
  CString m_strFamilyName;
  CString m_strNameLabel;
  CString m_strFamilyLabel;
  int m_nZelvorHS = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectFamily();
  afx_msg void OnDoubleClickFamily();
  afx_msg void OnSystemModule();
  afx_msg void OnHighSeriesKit();
  DECLARE_MESSAGE_MAP()

 private:
  CString SelectedFamily() const;
  void CheckKit();
  bool CatalogueHasHighSeriesKit() const;
  void SetKitChoice(int nZelvorHS);
  void StoreKitChoice() const;
  bool ReadFamilyImage(short id, CString& image) const;
  bool ShowPicture(const CString& folder, const CString& name);
  void Refuse(UINT nMessage, int nFocus);
  const CTovrenCatalog* Catalog() const;

  const CTovrenCatalog* m_pCatalog;
  CListBox m_listFamily;
  CStatic m_picture;
  CButton m_buttonModule;
  CButton m_buttonKit;
  HBITMAP m_hPicture = nullptr;  // the picture static's bitmap, ours
};
