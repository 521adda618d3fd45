#pragma once
// CTovrenChangeScaleDlg ("Tegningsstørrelse"): the worksheet's scale shown,
// a new one chosen from the fixed scales not above the largest the
// worksheet allows.
#include <afxwin.h>

class CTovrenChangeScaleDlg : public CDialog {
 public:
  CTovrenChangeScaleDlg(float fCurrentScale, float fLargestScale, CWnd* pParent);

  // The chosen scale; meaningful after OK only.
  float GetNewScale() const { return m_fNewScale; }

  // A scale as the dialog shows it: "%4.2f" in the C notation, whatever
  // the user's locale.
  static CString FormatScale(float fScale);
  // An entry's text read as a number in the C notation; 0 when it is none.
  static float ReadScale(const CString& text);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectionChange();
  DECLARE_MESSAGE_MAP()

 private:
  void RemoveLargerScales();
  void UpdateOkButton();

  CString m_strCurrentScale;
  CString m_strCurrentLabel;
  CString m_strNewLabel;
  int m_nSelected = -1;
  float m_fLargestScale;
  float m_fNewScale = 0.0f;
  CComboBox m_scales;
};
