// The property sheet with a fixed help topic.
#include "ostrel/HelpPropertySheet.h"

// Ties a property sheet to one help topic: the constructors store its number, and the Help
// button's IDHELP command is sent on to the sheet itself as WM_COMMANDHELP.
IMPLEMENT_DYNAMIC(CHelpPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CHelpPropertySheet, CPropertySheet)
  ON_COMMAND(IDHELP, OnHelp)
END_MESSAGE_MAP()

CHelpPropertySheet::CHelpPropertySheet(UINT nHelpID) { SetHelpID(nHelpID); }

CHelpPropertySheet::CHelpPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, UINT nHelpID)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
  SetHelpID(nHelpID);
}

CHelpPropertySheet::CHelpPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, UINT nHelpID)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
  SetHelpID(nHelpID);
}

void CHelpPropertySheet::SetHelpID(UINT nHelpID) {
  // The flag makes the Help button appear; it must be set before the sheet is created.
  m_psh.dwFlags |= PSH_HASHELP;
  m_nHelpID = nHelpID;
}

void CHelpPropertySheet::OnHelp() { SendMessage(WM_COMMANDHELP, 0, LPARAM(m_nHelpID)); }
