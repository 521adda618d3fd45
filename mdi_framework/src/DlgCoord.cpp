// The coordinate type dialog.
#include "framont/DlgCoord.h"

#include <afxpriv.h>

#include "FrameworkHelp.h"
#include "framont/FramontIds.h"
#include "htmlhelp.h"

// Lets the user choose between absolute and relative and between rectangular and polar
// coordinates, packed as two bits of m_coordType. The caller passes the current value to the
// constructor, CDialog's data exchange moves it to the radio buttons and back on OK, and the
// caller then reads m_coordType.
BEGIN_MESSAGE_MAP(CDlgCoord, CDialog)
  ON_COMMAND(IDC_FRAMONT_HELP, OnHelpButton)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CDlgCoord::CDlgCoord(CWnd* pParent, BYTE coordType) : CDialog(IDD_FRAMONT_COORD, pParent), m_coordType(coordType) {}

// Bit 0 is the relative button, bit 1 the polar one; other bits stay.
void CDlgCoord::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    // CheckRadioButton clears the whole ID range before checking one, so the two pairs need
    // separate ranges.
    CheckRadioButton(IDC_FRAMONT_ABSOLUTE, IDC_FRAMONT_RELATIVE,
                     (m_coordType & 1) ? IDC_FRAMONT_RELATIVE : IDC_FRAMONT_ABSOLUTE);
    CheckRadioButton(IDC_FRAMONT_RECTANGULAR, IDC_FRAMONT_POLAR,
                     (m_coordType & 2) ? IDC_FRAMONT_POLAR : IDC_FRAMONT_RECTANGULAR);
    return;
  }
  // With 0x05 stored, choosing absolute and polar gives 0x04 | 2 = 0x06.
  BYTE type = BYTE(m_coordType & ~3);
  if (IsDlgButtonChecked(IDC_FRAMONT_RELATIVE)) type |= 1;
  if (IsDlgButtonChecked(IDC_FRAMONT_POLAR)) type |= 2;
  m_coordType = type;
}

BOOL CDlgCoord::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDlgCoord::OnHelpButton() { SendMessage(WM_COMMANDHELP); }

LRESULT CDlgCoord::OnCommandHelp(WPARAM, LPARAM) {
  framont::OpenFrameworkHelp(HID_FRAMONT_COORD, HH_HELP_CONTEXT);
  return TRUE;
}
