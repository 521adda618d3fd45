#pragma once
// CFunctGrpPropertySheet: a functional group's three pages (composition,
// catalogue, characteristics), which read the group each time they become
// active. The group shows it modeless and keeps it; the sheet owns its
// pages.
#include <afxdlgs.h>

#include "kelvane/CharactPage.h"

class CFunctGrp;

class CFunctGrpPropertyGeneral : public CPropertyPage {
  DECLARE_DYNCREATE(CFunctGrpPropertyGeneral)

 public:
  CFunctGrpPropertyGeneral();
  CString m_sComposition, m_sCount, m_sCatalogNote, m_sPanels;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CFunctGrpPropertyCatalog : public CPropertyPage {
  DECLARE_DYNCREATE(CFunctGrpPropertyCatalog)

 public:
  CFunctGrpPropertyCatalog();
  CString m_sCatalog, m_sCatalogLabel, m_sCatalogId, m_sPaperCatalog, m_sProvider, m_sVersion;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CFunctGrpPropertyCharact : public CCharactPage {
  DECLARE_DYNCREATE(CFunctGrpPropertyCharact)

 public:
  CFunctGrpPropertyCharact();
  BOOL OnSetActive() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL Fill() override;
};

class CFunctGrpPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CFunctGrpPropertySheet)

 public:
  CFunctGrpPropertySheet(UINT caption, CWnd* parent, UINT selectedPage, CFunctGrp* group);
  ~CFunctGrpPropertySheet() override;

  CFunctGrp* GetFunctGrp() const { return m_pFunctGrp; }

 private:
  CFunctGrp* m_pFunctGrp;
  CFunctGrpPropertyGeneral* m_pGeneral;
  CFunctGrpPropertyCatalog* m_pCatalog;
  CFunctGrpPropertyCharact* m_pCharact;
};
