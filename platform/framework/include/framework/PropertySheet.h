#pragma once
// CPropertySheet: a tab control over CPropertyPage pages with OK, Cancel,
// Apply and Help. DoModal runs it modal; Create makes it modeless, with the
// four buttons hidden and disabled and the sheet shortened by their row.
#include <prsht.h>

#include <vector>

#include "framework/PtrArray.h"
#include "framework/Wnd.h"

class CPropertyPage;
class CTabCtrl;

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  void Construct(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  // Modeless; the default style is that of a modeless sheet.
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
  // IDOK or IDCANCEL, -1 when the sheet could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int nEndID);

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
  CTabCtrl* GetTabControl() const;
  void PressButton(int nButton);

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL ContinueModal() override;

  PROPSHEETHEADER m_psh{};
  BOOL m_bModeless = FALSE;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT HandlePressButton(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The owner DoModal runs under, and Create's when it is given none.
  CWnd* m_pParentWnd = nullptr;

 private:
  BOOL CreateSheet(CWnd* pParentWnd);
  // The records of the pages, laid out for PropertySheet.
  void BuildPageRecords();
  // A modeless sheet's buttons go; the sheet loses their row.
  void HideButtonRow();
  // When OK or Cancel has ended the sheet (it shows no page any more): the
  // result, and a modeless sheet goes.
  void TakeEndOfSheet(int nResult);

  CPtrArray m_pages;
  CString m_strCaption;
  std::vector<PROPSHEETPAGE> m_records;
};
