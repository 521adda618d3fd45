// The point dialog.
#include "framont/DlgGetPoint.h"

#include <afxpriv.h>

#include "FrameworkHelp.h"
#include "framont/FramontIds.h"
#include "htmlhelp.h"

// Asks for two numbers that are read as X and Y or as module and angle, depending on m_coordType.
// The caller sets m_coordType and the reference point before DoModal, because OnInitDialog builds
// the texts from them once. The numbers come back in m_dX and m_dY exactly as typed, with no
// conversion from polar or relative form.
BEGIN_MESSAGE_MAP(CDlgGetPoint, CDialog)
  ON_COMMAND(IDC_FRAMONT_HELP, OnHelpButton)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CDlgGetPoint::CDlgGetPoint(CWnd* pParent)
    : CDialog(IDD_FRAMONT_GETPOINT, pParent), m_dX(0.0), m_dY(0.0), m_dRefX(0.0), m_dRefY(0.0), m_coordType(0xFF) {}

void CDlgGetPoint::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Text that is no number makes DDX_Text fail the exchange, which keeps the dialog open on OK.
  DDX_Text(pDX, IDC_FRAMONT_POINT_X, m_dX);
  DDX_Text(pDX, IDC_FRAMONT_POINT_Y, m_dY);
}

BOOL CDlgGetPoint::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  CenterWindow();
  // The constructor's 0xFF has both bits set, so an unset type shows as relative and polar.
  const bool relative = m_coordType & 1, polar = m_coordType & 2;
  CString format, mode, kind, text;
  format.LoadString(IDS_FRAMONT_COORDINATES);
  mode.LoadString(relative ? IDS_FRAMONT_RELATIVE : IDS_FRAMONT_ABSOLUTE);
  kind.LoadString(polar ? IDS_FRAMONT_POLAR : IDS_FRAMONT_RECTANGLE);
  text.Format(format, mode.GetString(), kind.GetString());
  SetDlgItemText(IDC_FRAMONT_COORD_TITLE, text);
  if (relative) {
    format.LoadString(IDS_FRAMONT_RELATIVE_TO);
    text.Format(format, m_dRefX, m_dRefY);
  } else {
    text.LoadString(IDS_FRAMONT_FROM_ORIGIN);
  }
  SetDlgItemText(IDC_FRAMONT_COORD_REF, text);
  CString label;
  label.LoadString(polar ? IDS_FRAMONT_MODULE : IDS_FRAMONT_X);
  SetDlgItemText(IDC_FRAMONT_LABEL_X, label);
  label.LoadString(polar ? IDS_FRAMONT_ANGLE : IDS_FRAMONT_Y);
  SetDlgItemText(IDC_FRAMONT_LABEL_Y, label);
  return result;
}

void CDlgGetPoint::OnHelpButton() { SendMessage(WM_COMMANDHELP); }

LRESULT CDlgGetPoint::OnCommandHelp(WPARAM, LPARAM) {
  framont::OpenFrameworkHelp(HID_FRAMONT_GETPOINT, HH_HELP_CONTEXT);
  return TRUE;
}
