#pragma once
// CProprieteJDBDlg ("Tilhører samleskinnen"): the properties of one busbar
// set, its catalogue reference and bar values shown, its marking edited.
// The dialog changes nothing: the caller gives the symbol GetNewLabel()
// after OK.
#include <afxwin.h>

class CSymbol;

class CProprieteJDBDlg : public CDialog {
 public:
  CProprieteJDBDlg(CStringList* pUsedLabels, CSymbol* pSymbol, CWnd* pParent);

  CString GetNewLabel() const;
  const CString& GetInitialLabel() const { return m_strInitialLabel; }

  // The texts of the two mounting values; empty for a value the table
  // does not know.
  static CString BusbarMountingText(long lValue);
  static CString BarMountingText(long lValue);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowValues(bool bBusBar);

  CStringList* m_pUsedLabels;
  CSymbol* m_pSymbol;
  CString m_strInitialLabel;
  CString m_strPrefix;
  CString m_strNumber;
  CEdit m_prefixEdit;
  CEdit m_numberEdit;
  CStatic m_reference, m_description;
  CStatic m_poles, m_centreDistance, m_barsPerPole, m_height, m_width, m_busbarMounting, m_length, m_barMounting;
};
