#pragma once
// The pages of the article property sheet: each reads the article of its
// sheet once, when its window is made. A page without an article stays
// empty.
#include <afxdlgs.h>

#include "select/BehTermListCtrl.h"
#include "select/CharactListCtrl.h"

class CReference;

// The article of the sheet a page lies on; null without one.
CReference* SheetReferenceOf(const CWnd* page);

// "Generelt".
class CReferencePropertyGeneral : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyGeneral)

 public:
  CReferencePropertyGeneral();

  CString m_csId, m_csName, m_csLabel, m_csEanBase, m_csEan, m_csCount, m_csPrice, m_csHalfModules, m_csParentId,
      m_csType, m_csSubstId, m_csImageFile, m_csTechDoc, m_csPackage, m_csQtyInRef, m_csRole, m_csSelection;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// "Katalog".
class CReferencePropertyCatalog : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyCatalog)

 public:
  CReferencePropertyCatalog();

  CString m_csProviderId, m_csProvider, m_csCatalog, m_csCatalogLabel, m_csVersion, m_csPaper, m_csPage;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// "Service".
class CReferencePropertyService : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyService)

 public:
  CReferencePropertyService();

  CString m_csId, m_csName, m_csLabel, m_csServices[6];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// "Skjematikk".
class CReferencePropertyScheme : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyScheme)

 public:
  CReferencePropertyScheme();

  CString m_csSymbolId, m_csMultiLine, m_csSingleLine, m_csPanels;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// "Installasjonsvaner": the terminal behaviours.
class CReferencePropertyBehav : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyBehav)

 public:
  CReferencePropertyBehav();

  CBehTermListCtrl m_lstBehTerm;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// "Egenskaper": the characteristics, listed only while "Vis alle
// kjennemerker" is ticked.
class CReferencePropertyCharact : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyCharact)

 public:
  CReferencePropertyCharact();

  BOOL FillCharacts();

  CCharactListCtrl m_lstCharact;
  BOOL m_bShowAll = FALSE;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnShowAllCharacts();
  DECLARE_MESSAGE_MAP()
};

// "Kommersielt".
class CReferencePropertyTrading : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyTrading)

 public:
  CReferencePropertyTrading();

  CString m_csClass, m_csFamilyId, m_csFamilyName, m_csFamilyLabel;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};
