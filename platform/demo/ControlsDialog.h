#pragma once
// The dialog of controls: the standard ones (edit, drop list, check box,
// radio buttons in a group, list box, scroll bar) and the common ones
// (list view, tree view, progress bar), over the cabinet's fields.
#include <afxcmn.h>
#include <afxwin.h>

class CCabinetDoc;

class CControlsDialog : public CDialog {
 public:
  CControlsDialog(CCabinetDoc* pDoc, CWnd* pParent);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  void FillLists();
  CCabinetDoc* m_pDoc;
  CString m_name;
  int m_nRowsIndex = 0;
  int m_bEarthed = 0;
  int m_nNetwork = 0;
  CListCtrl m_circuits;
  CTreeCtrl m_parts;
  CProgressCtrl m_fill;
  CScrollBar m_current;
};
