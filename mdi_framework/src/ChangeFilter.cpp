// The grid choice dialog.
#include "framont/ChangeFilter.h"

#include <afxpriv.h>

#include "FrameworkHelp.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "htmlhelp.h"

// Lets the user pick one of a filter's grids from a combo box. OnInitDialog fills the list and
// selects the current grid, and OnSelChange keeps m_nGrid in step with the list. The filter itself
// is not changed here, even on OK.
BEGIN_MESSAGE_MAP(CChangeFilter, CDialog)
  ON_CONTROL(CBN_SELCHANGE, IDC_FRAMONT_GRID_LIST, OnSelChange)
  ON_COMMAND(IDC_FRAMONT_HELP, OnHelpButton)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CChangeFilter::CChangeFilter(CFilter* pFilter, CWnd* pParent, UINT nIDTemplate)
    : CDialog(nIDTemplate, pParent), m_nSel(0), m_nGrid(pFilter ? pFilter->GetCurrent() : 0), m_pFilter(pFilter) {}

void CChangeFilter::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FRAMONT_GRID_LIST, m_combo);
}

BOOL CChangeFilter::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  for (int i = 0; m_pFilter && i < CFilter::kMaxGrids; ++i) {
    tagFilterDef grid;
    if (!m_pFilter->GetCurrentFilter(&grid, i)) continue;
    const int entry = m_combo.AddString(grid.strName);
    // Undefined slots are skipped, so the list position is not the grid number: if slots 0 and 3
    // are defined, the second added entry must still carry 3.
    m_combo.SetItemData(entry, DWORD_PTR(i));
    if (i == m_nGrid) {
      m_combo.SetCurSel(entry);
      m_nSel = entry;
    }
  }
  return TRUE;
}

void CChangeFilter::OnSelChange() {
  m_nSel = m_combo.GetCurSel();
  // A selection of -1 means that nothing is selected, and the last grid number is then kept.
  if (m_nSel >= 0) m_nGrid = int(m_combo.GetItemData(m_nSel));
}

void CChangeFilter::OnOK() { CDialog::OnOK(); }

void CChangeFilter::OnHelpButton() { SendMessage(WM_COMMANDHELP); }

LRESULT CChangeFilter::OnCommandHelp(WPARAM, LPARAM) {
  framont::OpenFrameworkHelp(HID_FRAMONT_CHANGEFILTER, HH_HELP_CONTEXT);
  return TRUE;
}
