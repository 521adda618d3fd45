/*
 * Asks for the horizontal and vertical wiring of an assembly and remembers the answer per user. On
 * opening, catalogue searches decide which options are enabled, then the choice stored for the
 * range is selected. Each click goes through SelectHorizontal or SelectVertical, which keep the
 * buttons and the mode of a frame in step. OnOK stores what the buttons show, while callers get
 * the modes.
 */
#include "TovrenFilerieDlg.h"

#include "../../resources/TovrenIds.h"
#include "CatalogueSearch.h"
#include "app/TovrenInstallation.h"
#include "pelmic/Registry.h"

namespace {

// This one system type gets the cover option and its own registry values; every other type shares
// the Tessik ones.
constexpr int kZelvorSystem = 4;
// These numbers are stored in the registry and returned by the mode getters, so they have to keep
// their values. kNone serves both frames, while 2 means ducts in one and covers or vertical ducts
// in the other.
constexpr int kNone = 1, kDucts = 2, kGuides = 3;
constexpr int kCovers = 2;

CRegistry UserKey() { return CRegistry(HKEY_CURRENT_USER, CTovrenInstallation::kUserKey, ""); }

bool CatalogueHas(const char* pszBehaviour, int nSystemType, long lLength = 0) {
  CCatalogueSearch search(pszBehaviour);
  search.Equal("-TypSys", nSystemType);
  // A length of 0 leaves the length out of the search, so an article of any length matches.
  if (lLength) search.Equal("-LENMAX", lLength);
  return search.HasMatch();
}

// A value that cannot be read counts as 0.
DWORD ReadStored(const char* pszName) {
  DWORD dwValue = 0;
  // A result other than 0 means failure, and whatever the call left in the variable is then
  // dropped.
  if (UserKey().GetDWord(pszName, dwValue) != 0) dwValue = 0;
  return dwValue;
}

bool IsChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

}  // namespace

BEGIN_MESSAGE_MAP(CTovrenFilerieDlg, CDialog)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_FILERIE_H_NONE, OnHorizontalNone)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_FILERIE_H_DUCTS, OnHorizontalDucts)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_FILERIE_H_GUIDES, OnHorizontalGuides)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_FILERIE_V_NONE, OnVerticalNone)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_FILERIE_V_COVERS, OnVerticalCovers)
END_MESSAGE_MAP()

CTovrenFilerieDlg::CTovrenFilerieDlg(int nSystemType, CWnd* pParent)
    : CDialog(IDD_TOVREN_FILERIE, pParent), m_nSystemType(nSystemType) {}

bool CTovrenFilerieDlg::IsZelvor() const { return m_nSystemType == kZelvorSystem; }

void CTovrenFilerieDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Only the controls are attached; the checks are not exchanged, so they are set and read by
  // hand.
  DDX_Control(pDX, IDC_TOVREN_FILERIE_H_NONE, m_horizontalNone);
  DDX_Control(pDX, IDC_TOVREN_FILERIE_H_DUCTS, m_horizontalDucts);
  DDX_Control(pDX, IDC_TOVREN_FILERIE_H_GUIDES, m_horizontalGuides);
  DDX_Control(pDX, IDC_TOVREN_FILERIE_V_NONE, m_verticalNone);
  DDX_Control(pDX, IDC_TOVREN_FILERIE_V_COVERS, m_verticalCovers);
}

BOOL CTovrenFilerieDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  OfferAvailableOptions();
  SelectStoredChoice();
  return TRUE;
}

void CTovrenFilerieDlg::OfferAvailableOptions() {
  // All but the "none" options start disabled, and each is enabled only by a match below.
  m_horizontalGuides.EnableWindow(FALSE);
  m_horizontalDucts.EnableWindow(FALSE);
  m_verticalCovers.EnableWindow(FALSE);
  // A one-span duct stands for the whole range of ducts.
  if (CatalogueHas("-TrunkH:1", m_nSystemType, 250)) m_horizontalDucts.EnableWindow(TRUE);
  if (CatalogueHas("-Lyre:1", m_nSystemType)) m_horizontalGuides.EnableWindow(TRUE);
  CString text;
  // The caption and the article searched for both follow the range, so the two tests have to
  // change together.
  text.LoadString(IsZelvor() ? IDS_TOVREN_FILERIE_COVER : IDS_TOVREN_FILERIE_DUCT);
  m_verticalCovers.SetWindowText(text);
  if (CatalogueHas(IsZelvor() ? "-Cover:1" : "-VTrunk:1", m_nSystemType)) m_verticalCovers.EnableWindow(TRUE);
}

void CTovrenFilerieDlg::SelectStoredChoice() {
  const DWORD dwHorizontal = ReadStored(IsZelvor() ? "FilerieHorizontaleZelvor" : "FilerieHorizontaleTessik");
  // Anything but 2 or 3 selects "none", including a missing value and the 0 OnOK writes when no
  // button is checked.
  SelectHorizontal(dwHorizontal == kDucts || dwHorizontal == kGuides ? static_cast<int>(dwHorizontal) : kNone);
  const DWORD dwVertical = ReadStored(IsZelvor() ? "FilerieVerticaleZelvor" : "FilerieVerticaleTessik");
  // Values other than 2 likewise fall back to "none".
  SelectVertical(dwVertical == kCovers ? kCovers : kNone);
}

void CTovrenFilerieDlg::SelectHorizontal(int nMode) {
  // Every button of the frame is set, not just the chosen one, because checking one does not clear
  // the others. SetCheck sends no BN_CLICKED, so the click handlers are not called again from
  // here.
  m_horizontalNone.SetCheck(nMode == kNone ? BST_CHECKED : BST_UNCHECKED);
  m_horizontalDucts.SetCheck(nMode == kDucts ? BST_CHECKED : BST_UNCHECKED);
  m_horizontalGuides.SetCheck(nMode == kGuides ? BST_CHECKED : BST_UNCHECKED);
  m_nHorizontalMode = nMode;
}

void CTovrenFilerieDlg::SelectVertical(int nMode) {
  m_verticalNone.SetCheck(nMode == kNone ? BST_CHECKED : BST_UNCHECKED);
  m_verticalCovers.SetCheck(nMode == kCovers ? BST_CHECKED : BST_UNCHECKED);
  // The mode is set together with the buttons, so it is right even when the dialog is closed
  // without OK.
  m_nVerticalMode = nMode;
}

void CTovrenFilerieDlg::OnHorizontalNone() { SelectHorizontal(kNone); }
void CTovrenFilerieDlg::OnHorizontalDucts() { SelectHorizontal(kDucts); }
void CTovrenFilerieDlg::OnHorizontalGuides() { SelectHorizontal(kGuides); }
void CTovrenFilerieDlg::OnVerticalNone() { SelectVertical(kNone); }
void CTovrenFilerieDlg::OnVerticalCovers() { SelectVertical(kCovers); }

// The buttons, not the modes, are stored: 0 when none of a frame is
// selected. A failed write is of no consequence.
void CTovrenFilerieDlg::OnOK() {
  // The literals equal kGuides, kDucts and kNone, which is how SelectStoredChoice reads them next
  // time.
  const DWORD dwHorizontal = IsChecked(m_horizontalGuides) ? 3
                             : IsChecked(m_horizontalDucts) ? 2
                             : IsChecked(m_horizontalNone)  ? 1
                                                            : 0;
  const DWORD dwVertical = IsChecked(m_verticalCovers) ? 2 : IsChecked(m_verticalNone) ? 1 : 0;
  CRegistry key = UserKey();
  // The value names have to match those in SelectStoredChoice, or the choice would not be found
  // again.
  key.SetDWord(IsZelvor() ? "FilerieHorizontaleZelvor" : "FilerieHorizontaleTessik", dwHorizontal);
  key.SetDWord(IsZelvor() ? "FilerieVerticaleZelvor" : "FilerieVerticaleTessik", dwVertical);
  CDialog::OnOK();
}
