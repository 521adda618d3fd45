// The toolbar list dialog.
#include "framont/DlgToolBars.h"

#include "FrameworkHelp.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "framont/FramontIds.h"
#include "htmlhelp.h"

// Lists the toolbars of the active MDI child with a check mark for the shown ones, and stores the
// marks when the user presses OK. The child's bar entries hold the bar's ID in the high word and
// its shown flag in the low word. OnInitDialog turns them into rows and OnOK writes the checks
// back to the entries, without itself showing or hiding a bar.
BEGIN_MESSAGE_MAP(CDlgToolBars, CDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_FRAMONT_BAR_LIST, OnSelChange)
  ON_COMMAND(IDC_FRAMONT_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

CBaseMainFrame* MainFrame() { return dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd()); }

CBaseMdiChild* ActiveChild() {
  CBaseMainFrame* frame = MainFrame();
  // Null without a CBaseMainFrame or when the active child is of another class; the list then
  // stays empty and OnOK changes nothing.
  return frame ? dynamic_cast<CBaseMdiChild*>(frame->MDIGetActive()) : nullptr;
}

}  // namespace

CDlgToolBars::CDlgToolBars(CWnd* pParent) : CDialog(IDD_FRAMONT_TOOLBARS, pParent), m_list(1) {}

void CDlgToolBars::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FRAMONT_BAR_NAME, m_strName);
}

// Each row keeps the position of its entry, so OK writes back in order
// even when entries without a registered bar have no row.
BOOL CDlgToolBars::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.Init(this, IDC_FRAMONT_BAR_LIST);
  m_list.SetSizes(20, 6);
  CBaseMdiChild* child = ActiveChild();
  CBaseMainFrame* frame = MainFrame();
  if (child && frame) {
    DWORD index = 0;
    CList<DWORD, DWORD>& entries = child->GetBarEntries();
    // The index grows in the loop header, so it also counts entries that the continue below skips.
    for (POSITION pos = entries.GetHeadPosition(); pos; ++index) {
      const DWORD entry = entries.GetNext(pos);
      CControlBar* bar = frame->GetRegisteredBar(HIWORD(entry));
      const CRegToolBar* reg = frame->GetRegistre(bar);
      if (!reg) continue;
      CString title = reg->m_strTitle;
      const BOOL shown = LOWORD(entry) != 0 && bar->m_hWnd && bar->IsWindowVisible();
      m_list.AddItem(&title, shown, index);
    }
  }
  if (m_list.GetCount() > 0) {
    m_list.SetCurSel(0);
    m_list.GetText(0, m_strName);
    UpdateData(FALSE);
  }
  return TRUE;
}

void CDlgToolBars::OnSelChange() {
  const int selected = m_list.GetCurSel();
  if (selected < 0) return;
  m_list.GetText(selected, m_strName);
  UpdateData(FALSE);
}

void CDlgToolBars::OnOK() {
  if (CBaseMdiChild* child = ActiveChild()) {
    CList<DWORD, DWORD>& entries = child->GetBarEntries();
    for (int row = 0; row < m_list.GetCount(); ++row) {
      const CToolbarInfo* info = m_list.GetItemInfo(row);
      if (!info) continue;
      // FindIndex gives null past the end of the list, which covers a list that has become shorter
      // meanwhile.
      const POSITION pos = entries.FindIndex(INT_PTR(info->m_dwValue));
      if (!pos) continue;
      DWORD& entry = entries.GetAt(pos);
      // The bar's ID is kept: 0xE8010001 with its row unchecked becomes 0xE8010000.
      entry = (entry & 0xFFFF0000u) | (info->m_bChecked ? 1u : 0u);
    }
  }
  CDialog::OnOK();
}

void CDlgToolBars::OnHelp() { framont::OpenFrameworkHelp(HID_FRAMONT_TOOLBARS, HH_HELP_CONTEXT); }
