// The move/copy dialog.
#include "plandor/DlgGetVect.h"

#include "plandor/MoveCursor.h"
#include "plandor/PlandorHelp.h"
#include "plandor/PlandorIds.h"

IMPLEMENT_DYNAMIC(CDlgGetVect, CDialog)

BEGIN_MESSAGE_MAP(CDlgGetVect, CDialog)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace {

constexpr int kHelpContext = 9902;
constexpr int kHelpTopic = 15;

}  // namespace

CDlgGetVect::CDlgGetVect(CMoveCursor* pCursor, BOOL bCopy, CWnd* pParent)
    : CDialog(IDD_BRISEL_GETVECT, pParent), m_pCursor(pCursor), m_bCopy(bCopy) {}

void CDlgGetVect::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BRISEL_VECT_X, m_dHorizontal);
  DDX_Text(pDX, IDC_BRISEL_VECT_Y, m_dVertical);
  DDX_Text(pDX, IDC_BRISEL_VECT_COPIES, m_nCopies);
  DDX_Text(pDX, IDC_BRISEL_VECT_DONE, m_nDone);
}

// Centred on its parent; the number of copies only for a copy, so that a
// move keeps its one.
BOOL CDlgGetVect::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  if (CWnd* copies = GetDlgItem(IDC_BRISEL_VECT_COPIES)) copies->EnableWindow(m_bCopy);
  return TRUE;
}

void CDlgGetVect::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!m_bCopy) m_nCopies = 1;  // a move is one, whatever the disabled field holds
  if (m_pCursor) m_pCursor->DoCopy(this);
  EndDialog(IDOK);
}

LRESULT CDlgGetVect::OnCommandHelp(WPARAM, LPARAM) {
  OpenHelpTopic(kHelpContext, kHelpTopic);
  return TRUE;
}
