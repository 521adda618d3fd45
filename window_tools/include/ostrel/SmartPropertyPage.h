#pragma once
// CSmartPropertyPage: a page of a CSmartPropertySheet. Created inside an
// initialised smart sheet it lets the sheet grow for it; its place and size
// are always the sheet's page area; its minimum track size is its window size.
#include <afxdlgs.h>

class CSmartPropertySheet;

class CSmartPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CSmartPropertyPage)

 public:
  CSmartPropertyPage();
  explicit CSmartPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CSmartPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

 protected:
  // The sheet this page is in, when it is an initialised smart sheet.
  CSmartPropertySheet* InitedSheet();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  DECLARE_MESSAGE_MAP()
};
