#pragma once
// CSmartPropertySheet: a property sheet laid out from the dialog template
// of its own identifier. The template gives the caption and the size,
// places the tab control on the placeholder control 16522 (never created),
// adds its other controls around the pages, keeps only the standard buttons
// (OK 1, Cancel 2, Apply 0x3021, Help 9) that it holds, and grows when a
// page is larger than the placeholder: controls right of (below) the
// placeholder's centre move by the growth, controls across it stretch.
#include <afxdlgs.h>

#include <memory>

#include "ostrel/DlgTemplate.h"

class CSmartPropertyPage;

// The template control that marks where the tab control goes.
#define IDC_SMARTSHEET_PLACEHOLDER 16522

class CSmartPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CSmartPropertySheet)

 public:
  CSmartPropertySheet(UINT nTemplateID, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CSmartPropertySheet() override;

  BOOL IsInited() const { return m_bInited; }
  // The display area of the tab control placed on the placeholder.
  void GetPagePos(CPoint& position, CSize& size);
  // Grows the layout for a page being created.
  void ResizeForPage(CSmartPropertyPage* pPage, CREATESTRUCTA* pCreate);

  BOOL OnInitDialog() override;

 protected:
  void CreateControls();
  void DestroyUnusedButtons();
  void MapTemplateCoords();
  CSize GetPagesMinSize();
  void ResizeTemplate(CSize size);
  void ResizeWindowsFromTemplate();
  void SetControlsLayout();
  // After OK's data exchange: a click of a push button gives its id as the
  // modal result; then the command's own handling.
  void Default();
  afx_msg void OnOK();
  DECLARE_MESSAGE_MAP()

  CRect PlaceholderRect();

  UINT m_nTemplateID;
  std::unique_ptr<CDlgTemplate> m_pTemplate;
  BOOL m_bInited = FALSE;
};
