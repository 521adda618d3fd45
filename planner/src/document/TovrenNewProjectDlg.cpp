/*
 * Asks for a project name and a cabinet family and keeps the answers in members that are read
 * after OK. Opening the dialog fills the family list from the catalogue; then, as on each change
 * of selection, OnSelectFamily first settles the kit choice and afterwards looks up and shows the
 * family's picture. The kit choice lives in m_nZelvorHS and is written to the registry as soon as
 * the user clicks, so it persists even when the dialog is cancelled. OK and a double click share
 * one check, which keeps the dialog open until the name is accepted and a family is selected.
 */
#include "TovrenNewProjectDlg.h"

#include <windows.h>

#include "../../resources/TovrenIds.h"
#include "DocumentFiles.h"
#include "ProjectName.h"
#include "app/TovrenApp.h"
#include "app/TovrenCatalog.h"
#include "app/TovrenInstallation.h"
#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"
#include "select/Connection.h"
#include "select/FunctionalGroup.h"
#include "sqelta/Query.h"

namespace {

// Limit in pixels for width and height alike: a side of 175 is still shown, one of 176 hides the
// picture.
constexpr int kMaxPictureSide = 175;
constexpr const char* kKitValue = "KitZelvorHS";

// CheckKit reads and StoreKitChoice writes through this one key, so both must keep using it for a
// choice to be found again.
CString KitKey() { return CString(CTovrenInstallation::kUserKey) + "Tablet"; }

}  // namespace

BEGIN_MESSAGE_MAP(CTovrenNewProjectDlg, CDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_TOVREN_FAMILY_LIST, OnSelectFamily)
  ON_CONTROL(LBN_DBLCLK, IDC_TOVREN_FAMILY_LIST, OnDoubleClickFamily)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_SYSTEM_MODULE, OnSystemModule)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_HS_KIT, OnHighSeriesKit)
END_MESSAGE_MAP()

CTovrenNewProjectDlg::CTovrenNewProjectDlg(CWnd* pParent, const CTovrenCatalog* pCatalog)
    : CDialog(IDD_TOVREN_NEW_PROJECT, pParent), m_pCatalog(pCatalog) {}

CTovrenNewProjectDlg::~CTovrenNewProjectDlg() {
  // The static control does not free a bitmap given to it with SetBitmap, so the last one shown is
  // released here.
  if (m_hPicture) ::DeleteObject(m_hPicture);
}

const CTovrenCatalog* CTovrenNewProjectDlg::Catalog() const { return GivenOrAppCatalog(m_pCatalog); }

int CTovrenNewProjectDlg::GetFamilyId() const {
  const CTovrenCatalog* catalog = Catalog();
  return catalog ? catalog->GetFamilyId(m_strFamilyName) : 0;
}

void CTovrenNewProjectDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_FAMILY_LIST, m_listFamily);
  DDX_Control(pDX, IDC_TOVREN_FAMILY_PICTURE, m_picture);
  DDX_Control(pDX, IDC_TOVREN_SYSTEM_MODULE, m_buttonModule);
  DDX_Control(pDX, IDC_TOVREN_HS_KIT, m_buttonKit);
  DDX_Text(pDX, IDC_TOVREN_PROJECT_NAME, m_strProjectName);
  DDX_Text(pDX, IDC_TOVREN_NAME_LABEL, m_strNameLabel);
  DDX_Text(pDX, IDC_TOVREN_FAMILY_LABEL, m_strFamilyLabel);
  // Only read back: written to the list, an empty name would select the
  // first entry.
  if (pDX->m_bSaveAndValidate) DDX_LBString(pDX, IDC_TOVREN_FAMILY_LIST, m_strFamilyName);
}

BOOL CTovrenNewProjectDlg::OnInitDialog() {
  // The labels must be loaded before the base call: it runs DoDataExchange, which copies them to
  // the screen and attaches the list, picture and buttons to their members. Those controls cannot
  // be used before it returns.
  m_strNameLabel.LoadString(IDS_TOVREN_NEW_PROJECT_NAME);
  m_strFamilyLabel.LoadString(IDS_TOVREN_CABINET_FAMILY);
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_TOVREN_PROJECT_NAME, EM_LIMITTEXT, kMaxProjectNameLength);  // the edit is a plain CWnd here
  CString caption;
  caption.LoadString(IDS_TOVREN_NEW_PROJECT);
  SetWindowText(caption);
  if (const CTovrenCatalog* catalog = Catalog()) {
    CStringArray names;
    catalog->GetFamilyNames(names, 0);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_listFamily.AddString(names[i]);
  }
  m_listFamily.SetCurSel(0);
  // Selecting by code sends no LBN_SELCHANGE, so the handler is called directly to set up the kit
  // buttons and the picture. With an empty list it works on an empty family name.
  OnSelectFamily();
  return TRUE;
}

// Reads the list itself, because m_strFamilyName is filled only when the controls are read back.
// Without a selection GetCurSel gives -1 and the name stays empty.
CString CTovrenNewProjectDlg::SelectedFamily() const {
  CString name;
  const int index = m_listFamily.GetCurSel();
  if (index >= 0) m_listFamily.GetText(index, name);
  return name;
}

// The high-series kit is offered only for a Zelvor family, and only when
// the catalogue holds such a kit.
bool CTovrenNewProjectDlg::CatalogueHasHighSeriesKit() const {
  CFunctGrp group("Quenor", "Quenor", "-Enclosu", "", TRUE, -1);
  group.AddSecondaryBehav("-FullKit", 1);
  group.AddCharactRule("-TypSys", 2, 5.0f);
  group.AddCharactRule("-NbTravL", 3, 1.0f);
  group.AddCharactRule("-NbPasH", 3, 1.0f);
  group.AddCharactRule("-NbScrew", 3, 1.0f);
  CWordArray ids;
  group.GetMatchingRefEx(&ids);
  return ids.GetSize() > 0;
}

// Keeps the member and both buttons in step, exactly one of them checked. It does not write the
// registry, so a default set by CheckKit is not recorded as the user's choice.
void CTovrenNewProjectDlg::SetKitChoice(int nZelvorHS) {
  m_nZelvorHS = nZelvorHS;
  m_buttonKit.SetCheck(nZelvorHS ? BST_CHECKED : BST_UNCHECKED);
  m_buttonModule.SetCheck(nZelvorHS ? BST_UNCHECKED : BST_CHECKED);
}

void CTovrenNewProjectDlg::CheckKit() {
  // Starts from "no kit" with hidden buttons, so a family without the offer cannot keep the choice
  // made for the family selected before it.
  m_nZelvorHS = 0;
  m_buttonModule.ShowWindow(SW_HIDE);
  m_buttonKit.ShowWindow(SW_HIDE);
  // The search is case-sensitive and leaves out the first letter, so "Zelvor" and "zelvor" both
  // match, at index 1. The catalogue is queried only after the name has matched.
  if (SelectedFamily().Find("elvor") < 0 || !CatalogueHasHighSeriesKit()) return;
  m_buttonModule.ShowWindow(SW_SHOW);
  m_buttonKit.ShowWindow(SW_SHOW);
  SetKitChoice(1);
  // The user's last choice; without one the kit stays chosen.
  CRegistry key(HKEY_CURRENT_USER, KitKey(), "");
  DWORD stored = 1;
  // Only a stored 0 that was read successfully (result 0) turns the kit off; a failed read or any
  // other stored value leaves the 1 set above.
  if (key.GetDWord(kKitValue, stored) == 0 && stored == 0) SetKitChoice(0);
}

void CTovrenNewProjectDlg::StoreKitChoice() const {
  CRegistry key(HKEY_CURRENT_USER, KitKey(), "");
  key.SetDWord(kKitValue, static_cast<DWORD>(m_nZelvorHS));
}

void CTovrenNewProjectDlg::OnSystemModule() {
  m_nZelvorHS = 0;
  StoreKitChoice();
}

void CTovrenNewProjectDlg::OnHighSeriesKit() {
  m_nZelvorHS = 1;
  StoreKitChoice();
}

void CTovrenNewProjectDlg::OnSelectFamily() {
  CheckKit();
  const CTovrenCatalog* catalog = Catalog();
  // Without a catalogue the id is 0 and the query below still runs; an id of -1 skips it and goes
  // straight to the default picture.
  const auto id = static_cast<short>(catalog ? catalog->GetFamilyId(SelectedFamily()) : 0);
  const CString folder = tovrendoc::PictureFolder();
  if (id != -1) {
    CString image;
    if (!ReadFamilyImage(id, image)) return;
    // The name comes from the catalogue: one holding a folder separator
    // would reach outside the picture folder.
    if (image.FindOneOf("\\/") < 0 && ShowPicture(folder, image)) return;
  }
  // Reached when the id is -1, or when the family's image name is empty, holds a separator or
  // cannot be loaded. If the default picture fails too, the control is hidden.
  if (!ShowPicture(folder, "default.bmp")) m_picture.ShowWindow(SW_HIDE);
}

bool CTovrenNewProjectDlg::ReadFamilyImage(short id, CString& image) const {
  CString statement;
  statement.Format("SELECT szImageFileName  FROM FamEnclosure  WHERE nIdFamTovren= %d", static_cast<int>(id));
  char buffer[32] = {};
  CQuery query(GetConnection());
  // Any result but 1 counts as a failure: it is logged, `image` stays untouched, and
  // OnSelectFamily returns without changing the picture.
  if (query.SelectOne(statement, buffer) != 1) {
    CString line;
    line.Format("DATABASE ERROR: datas from table FamEnclosure not available for id : %d ", static_cast<int>(id));
    CLogFile::LogLine(line, static_cast<DWORD>(-1));
    return false;
  }
  image = buffer;
  // Trailing blanks would otherwise become part of the file name. A name of blanks only ends up
  // empty, which ShowPicture turns down.
  image.TrimRight();
  return true;
}

// Loads the picture and shows it when it fits; false when it cannot be
// loaded. A picture too big is not shown.
bool CTovrenNewProjectDlg::ShowPicture(const CString& folder, const CString& name) {
  if (folder.IsEmpty() || name.IsEmpty()) return false;
  const CString path = TovrenJoinPath(folder, name);
  auto bitmap = static_cast<HBITMAP>(
      ::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!bitmap) return false;
  BITMAP info{};
  ::GetObject(bitmap, sizeof info, &info);
  if (info.bmWidth > kMaxPictureSide || info.bmHeight > kMaxPictureSide) {
    ::DeleteObject(bitmap);
    m_picture.ShowWindow(SW_HIDE);
    // True although nothing is shown: the file was loaded, so the caller must not replace it with
    // the default picture. The earlier bitmap stays in the hidden control and in m_hPicture.
    return true;
  }
  // The control gets the new bitmap before the old one is deleted, so it never refers to a freed
  // handle.
  m_picture.SetBitmap(bitmap);
  if (m_hPicture) ::DeleteObject(m_hPicture);
  m_hPicture = bitmap;
  m_picture.ShowWindow(SW_SHOW);
  return true;
}

void CTovrenNewProjectDlg::OnOK() {
  // Fills m_strProjectName and m_strFamilyName from the controls. The checks below need them
  // current, and the getters return them after closing.
  if (!UpdateData(TRUE)) return;
  if (const unsigned refusal = ProjectNameRefusal(m_strProjectName)) {
    Refuse(refusal, IDC_TOVREN_PROJECT_NAME);
  } else if (m_strFamilyName.IsEmpty()) {
    Refuse(IDS_TOVREN_CHOOSE_CABINET, IDC_TOVREN_FAMILY_LIST);
  } else {
    EndDialog(IDOK);
  }
}

void CTovrenNewProjectDlg::Refuse(UINT nMessage, int nFocus) {
  AfxMessageBox(nMessage);
  GotoDlgCtrl(GetDlgItem(nFocus));
}

void CTovrenNewProjectDlg::OnDoubleClickFamily() { OnOK(); }
