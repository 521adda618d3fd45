#pragma once
// The pages of the functional-group property sheet: each reads the group of
// its sheet whenever it becomes active, and refuses activation without one.
#include <afxdlgs.h>

#include "select/CharactListCtrl.h"

class CFunctGrp;

// The group of the sheet a page lies on; null without one.
CFunctGrp* SheetFunctGrpOf(const CWnd* page);

// "Generelt".
class CFunctGrpPropertyGeneral : public CPropertyPage {
  DECLARE_DYNCREATE(CFunctGrpPropertyGeneral)

 public:
  CFunctGrpPropertyGeneral();

  CString m_csMainId, m_csFamilyId, m_csCount, m_csPanels, m_csSource, m_csRules;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
};

// "Katalog".
class CFunctGrpPropertyCatalog : public CPropertyPage {
  DECLARE_DYNCREATE(CFunctGrpPropertyCatalog)

 public:
  CFunctGrpPropertyCatalog();

  CString m_csId, m_csProvider, m_csCatalog, m_csLabel, m_csVersion, m_csPaper;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
};

// "Egenskaper": the group's characteristics, listed only while "Vis alle
// kjennemerker" is ticked.
class CFunctGrpPropertyCharact : public CPropertyPage {
  DECLARE_DYNCREATE(CFunctGrpPropertyCharact)

 public:
  CFunctGrpPropertyCharact();

  BOOL FillCharacts();

  CCharactListCtrl m_lstCharact;
  BOOL m_bShowAll = FALSE;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  afx_msg void OnShowAllCharacts();
  DECLARE_MESSAGE_MAP()
};
