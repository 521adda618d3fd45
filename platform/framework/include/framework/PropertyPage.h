#pragma once
// CPropertyPage: a page of a property sheet, a dialog made from its template
// the first time the sheet shows it. The sheet's PSN_ notifications become
// the virtual operations: OnSetActive, OnKillActive (reads the controls
// back), OnApply (OnOK), OnReset (OnCancel), OnQueryCancel.
#include <prsht.h>

#include "framework/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
  void Construct(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

  // Enables the sheet's Apply button while any page is modified.
  void SetModified(BOOL bChanged = TRUE);
  void CancelToClose();
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;

  // The record the sheet makes the page from. dwSize may be set to any
  // version's size (the system's pages give 52); the sheet reads our record.
  PROPSHEETPAGE m_psp{};

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PreInitDialog() override;

 private:
  friend UINT CALLBACK AfxPropPageCallback(HWND, UINT message, PROPSHEETPAGE* pPropPage);
  void Prepare(LPCSTR lpszTemplateName, UINT nIDCaption);

  CString m_strCaption;
  CString m_strTemplate;
  BOOL m_bFirstSetActive = TRUE;
  BOOL m_bCreateHooked = FALSE;
};
