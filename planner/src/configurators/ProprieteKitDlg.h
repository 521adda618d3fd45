#pragma once
// CProprieteKitDlg ("Tilhører systemmodulen"): the properties of a device
// or kit, its catalogue reference, for a busbar kit its bar values, and in
// the family side's service mode the parts that side mounted in the kit.
// The dialog changes nothing: the caller gives the symbol GetNewLabel()
// after OK.
#include <afxcmn.h>
#include <afxwin.h>

#include <memory>

class CSymbol;
class CTovrenKitData;

class CProprieteKitDlg : public CDialog {
 public:
  CProprieteKitDlg(CStringList* pUsedLabels, CSymbol* pSymbol, CWnd* pParent);
  ~CProprieteKitDlg() override;

  CString GetNewLabel() const;
  const CString& GetInitialLabel() const { return m_strInitialLabel; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowReference();
  void InsertColumns();
  void FillParts(const CTovrenKitData& kit);
  const CTovrenKitData* FindServiceKit() const;

  CStringList* m_pUsedLabels;
  CSymbol* m_pSymbol;
  CString m_strInitialLabel;
  CString m_strPrefix;
  CString m_strNumber;
  std::unique_ptr<CImageList> m_pImages;
  CListCtrl m_parts;
  CEdit m_prefixEdit;
  CEdit m_numberEdit;
  CStatic m_reference, m_description;
  CStatic m_poles, m_centreDistance, m_barsPerPole, m_height, m_width;
};
