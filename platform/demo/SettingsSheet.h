#pragma once
// The cabinet's settings as a property sheet of two pages: the cabinet
// itself and its supply.
#include <afxdlgs.h>

class CCabinetDoc;

class CCabinetPage : public CPropertyPage {
 public:
  explicit CCabinetPage(CCabinetDoc* pDoc);
  CString m_name, m_note;
  int m_bEarthed = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CSupplyPage : public CPropertyPage {
 public:
  explicit CSupplyPage(CCabinetDoc* pDoc);
  int m_nVoltage = 0;
  int m_nPhases = 3;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

class CSettingsSheet : public CPropertySheet {
 public:
  CSettingsSheet(CCabinetDoc* pDoc, CWnd* pParent);
  INT_PTR DoModal() override;

 private:
  CCabinetDoc* m_pDoc;
  CCabinetPage m_cabinet;
  CSupplyPage m_supply;
};
