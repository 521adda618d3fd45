#pragma once
// CReferencePropertyFormat: the "Format" page. The user orders and ticks
// the keywords of a reference's text line (its displayed properties), and
// chooses whether plain-text clipboard data are that line or the key.
#include <afxdlgs.h>

#include "framework/CheckListBox.h"

class CReferencePropertyFormat : public CPropertyPage {
  DECLARE_DYNCREATE(CReferencePropertyFormat)

 public:
  CReferencePropertyFormat();

  CStatic m_static;
  CCheckListBox m_checkList;
  // 0 "Custom format :", 1 "Predefinert format:".
  int m_nRadio;

  // Writes the list to the registry and takes the radio as the clipboard
  // text choice; FALSE when the key cannot be opened or read.
  BOOL OnApply() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelchangeList();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnApplyButton();
  afx_msg void OnCustom();
  afx_msg void OnPredefined();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateButtons();
  void EnableChoice();
  void Move(int by);
};
