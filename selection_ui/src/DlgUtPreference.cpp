// The preference dialog of the terminal-block selector: three radio buttons
// for the order of choice.
#include "select/DlgUtPreference.h"
#include "UtRows.h"

#include "select/UtPreferences.h"

namespace {

constexpr UINT kTemplate = 26488;
constexpr UINT kRekke = 26489;     // range first, choice 1
constexpr UINT kFonction = 26490;  // functions first, choice 0
constexpr UINT kSupport = 26491;   // support first, choice 2

}  // namespace

using selectui::UtLog;

CDlgUtPreference::CDlgUtPreference(CWnd* parent) : CDialog(kTemplate, parent) {}

// The pointer has to be stored before the base call, because OnInitDialog runs inside it and reads
// the current choice from there. The dialog neither copies nor deletes the object. A null argument
// is logged and gives 0 without opening a window.
INT_PTR CDlgUtPreference::DoModal(CUtPreferences* par_UtPreference) {
  if (!par_UtPreference) {
    UtLog(0, "DlgUtPreference , paramètre par_UtPreference = NULL");
    return 0;
  }
  m_pUtPreferences = par_UtPreference;
  return CDialog::DoModal();
}

void CDlgUtPreference::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kRekke, m_btnRekke);
  DDX_Control(dx, kFonction, m_btnFonction);
  DDX_Control(dx, kSupport, m_btnSupport);
}

BOOL CDlgUtPreference::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pUtPreferences) {
    UtLog(0, "DlgUtPreference , OnInitDialog appelé mais m_pUtPreferences est NULL ");
    return FALSE;
  }
  // A stored value outside 0 to 2 leaves all three buttons unchecked.
  switch (m_pUtPreferences->GetChoixPar()) {
    case 0: m_btnFonction.SetCheck(BST_CHECKED); break;
    case 1: m_btnRekke.SetCheck(BST_CHECKED); break;
    case 2: m_btnSupport.SetCheck(BST_CHECKED); break;
    default: break;
  }
  return TRUE;
}

void CDlgUtPreference::OnOK() {
  // Support is the fallback: with neither of the other two checked the result is 2, even if no
  // button is checked. The preferences are written only on this path, so Cancel leaves them as
  // they were.
  const int choice = m_btnFonction.GetCheck() == BST_CHECKED ? 0 : m_btnRekke.GetCheck() == BST_CHECKED ? 1 : 2;
  if (m_pUtPreferences) m_pUtPreferences->SetChoixPar(choice);
  CDialog::OnOK();
}
