/*
 * Declares seven dialog pages that show one reference's data, most of them through text members
 * that DoDataExchange carries to the controls. The pages are dynamically creatable, so their
 * constructors take no argument, and a page finds its reference through SheetReferenceOf once it
 * lies in a sheet. The base OnInitDialog runs the exchange, so texts must be set before it or
 * exchanged again afterwards.
 */
#pragma once
// The reference property sheet's pages but "Format": each fills its texts
// from the sheet's reference when its dialog is initialised and writes
// nothing back.
#include <afxdlgs.h>

#include "kelvane/BehTermListCtrl.h"
#include "kelvane/CharactPage.h"

class CReference;

// The reference of the sheet a page lies in; null outside such a sheet.
CReference* SheetReferenceOf(CWnd* page);

class CReferencePropertyGeneral : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyGeneral)

 public:
  CReferencePropertyGeneral();
  CString m_sId, m_sName, m_sLabel, m_sEanBase, m_sEan, m_sCount, m_sPrice, m_sHalfModules, m_sRole,
      m_sSelection, m_sType, m_sSubstitute, m_sImageFile, m_sTechnicalDocument;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

class CReferencePropertyCatalog : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyCatalog)

 public:
  CReferencePropertyCatalog();
  CString m_sProviderId, m_sProvider, m_sCatalog, m_sCatalogLabel, m_sVersion, m_sPaperCatalog, m_sPage;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

class CReferencePropertyService : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyService)

 public:
  CReferencePropertyService();
  CString m_sId, m_sName, m_sLabel;
  // As many entries as ServiceType has values, from 0 (planning time) to 5 (wiring cost).
  CString m_aServices[6];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

class CReferencePropertyScheme : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyScheme)

 public:
  CReferencePropertyScheme();
  CString m_sSymbolId, m_sMultiLine, m_sSingleLine, m_sPanels;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

class CReferencePropertyBehav : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyBehav)

 public:
  CReferencePropertyBehav();
  // A control rather than a text: rows can go in only when it has a window, so filling must come
  // after the exchange that attaches it.
  CBehTermListCtrl m_list;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// Has no DoDataExchange of its own: it keeps the one of CCharactPage and adapts that page by
// overriding Fill.
class CReferencePropertyCharact : public CCharactPage {
  DECLARE_DYNCREATE(CReferencePropertyCharact)

 public:
  CReferencePropertyCharact();

 protected:
  BOOL OnInitDialog() override;
  BOOL Fill() override;
};

class CReferencePropertyTrading : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyTrading)

 public:
  CReferencePropertyTrading();
  CString m_sClass, m_sFamilyId, m_sFamilyName, m_sFamilyLabel;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};
