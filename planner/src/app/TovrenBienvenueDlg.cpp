/*
 * Runs the start dialog as two list boxes that act as one choice: selecting in one clears the
 * other and sets m_nChoice, which the caller reads after OK together with the selected project
 * name. Entry 0 of each list has a fixed meaning, the empty project on one side and the file
 * search on the other, so the handlers decide by index. Deleting removes a project's files from
 * the working folder, then moves the selection so that the choice still fits the lists.
 */
#include "TovrenBienvenueDlg.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../../resources/TovrenIds.h"

namespace {
constexpr int kDeleteButton = 3;
}  // namespace

const char* const CTovrenBienvenueDlg::kCompanions[7] = {".qtv", ".txt", ".vis", ".dat", ".EMF", ".DXF", ".SXV"};

BEGIN_MESSAGE_MAP(CTovrenBienvenueDlg, CDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_TOVREN_NEW_LIST, OnSelectNew)
  ON_CONTROL(LBN_SELCHANGE, IDC_TOVREN_OPEN_LIST, OnSelectOpen)
  ON_CONTROL(LBN_DBLCLK, IDC_TOVREN_NEW_LIST, OnDoubleClickNew)
  ON_CONTROL(LBN_DBLCLK, IDC_TOVREN_OPEN_LIST, OnDoubleClickOpen)
  ON_CONTROL(BN_CLICKED, kDeleteButton, OnDelete)
END_MESSAGE_MAP()

CTovrenBienvenueDlg::CTovrenBienvenueDlg(CWnd* pParent) : CDialog(IDD_TOVREN_BIENVENUE, pParent) {
  m_install.Read();
}

void CTovrenBienvenueDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_NEW_LIST, m_listNew);
  DDX_Control(pDX, IDC_TOVREN_OPEN_LIST, m_listOpen);
  DDX_Control(pDX, IDC_TOVREN_NEW_ICON, m_iconNew);
  DDX_Control(pDX, IDC_TOVREN_OPEN_ICON, m_iconOpen);
  DDX_Control(pDX, IDC_TOVREN_TEXT_ABOVE, m_textAbove);
  DDX_Control(pDX, IDC_TOVREN_TEXT_BELOW, m_textBelow);
  DDX_Control(pDX, kDeleteButton, m_buttonDelete);
  // On OK this copies the selected text of the open list into m_strSelected, and leaves it empty
  // when that list has no selection. For choice 2 it holds the search entry's caption, so the text
  // is a project name only with choice 3.
  DDX_LBString(pDX, IDC_TOVREN_OPEN_LIST, m_strSelected);
}

BOOL CTovrenBienvenueDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_buttonDelete.EnableWindow(FALSE);
  CString text;
  text.LoadString(IDS_TOVREN_NEW_EMPTY);
  m_listNew.AddString(text);
  if (m_install.HasExample()) {
    text.LoadString(IDS_TOVREN_NEW_EXAMPLE);
    m_listNew.AddString(text);
  }
  m_strFolder = m_install.WorkingFolder(false);
  FillOpenList();
  text.LoadString(IDS_TOVREN_SEARCH_LIST);
  // Inserted after the list is filled, and InsertString does not sort, so the search entry is at
  // index 0 whatever the projects are called. OnSelectOpen and OnDelete rely on that.
  m_listOpen.InsertString(0, text);
  m_listNew.SetCurSel(0);
  // SetCurSel sends no LBN_SELCHANGE, so the choice is set by hand to match the selection.
  m_nChoice = 0;
  UpdateData(FALSE);
  return TRUE;
}

// The names without extension of the folder's projects, in the order the
// search gives them.
void CTovrenBienvenueDlg::FillOpenList() {
  CString pattern;
  pattern.LoadString(IDS_TOVREN_EXTENSION);
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(m_strFolder + "\\" + pattern, &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // In a do-while loop, continue still evaluates the condition, so the search moves on to the
    // next file.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CString name = data.cFileName;
    const int dot = name.ReverseFind('.');
    m_listOpen.AddString(dot > 0 ? name.Left(dot) : name);
  } while (FindNextFile(find, &data));
  FindClose(find);
}

void CTovrenBienvenueDlg::OnSelectNew() {
  m_buttonDelete.EnableWindow(FALSE);
  m_listOpen.SetCurSel(-1);
  // Index 0 is the empty project; the other possible entry is the example.
  m_nChoice = m_listNew.GetCurSel() == 0 ? 0 : 1;
}

void CTovrenBienvenueDlg::OnSelectOpen() {
  m_listNew.SetCurSel(-1);
  const bool search = m_listOpen.GetCurSel() == 0;
  m_nChoice = search ? 2 : 3;
  m_buttonDelete.EnableWindow(search ? FALSE : TRUE);
}

void CTovrenBienvenueDlg::OnDoubleClickNew() {
  OnSelectNew();
  OnOK();
}

void CTovrenBienvenueDlg::OnDoubleClickOpen() {
  OnSelectOpen();
  OnOK();
}

void CTovrenBienvenueDlg::DeleteProjectFiles(const CString& folder, const CString& name) {
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(folder + "\\" + name + ".*", &data);
  if (find == INVALID_HANDLE_VALUE) return;
  // The paths are gathered first and deleted once the search is closed, so the folder does not
  // change while it is being listed.
  std::vector<CString> doomed;
  do {
    const CString file = data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // A Windows search can also match a file's short 8.3 name, so the long name is checked against
    // the project name here.
    if (file.Left(name.GetLength()).CompareNoCase(name) != 0) continue;
    // Everything after the project name must equal a companion: for "Plan", "Plan.DXF" goes, but
    // "Plan.old.qtv" leaves ".old.qtv" and stays.
    const CString extension = file.Mid(name.GetLength());
    for (const char* companion : kCompanions)
      if (extension.CompareNoCase(companion) == 0) doomed.push_back(folder + "\\" + file);
  } while (FindNextFile(find, &data));
  FindClose(find);
  for (const CString& path : doomed) DeleteFile(path);
}

// Calls OnSelectOpen itself because a selection set by code raises no notification; the choice and
// the delete button would otherwise keep their old state.
void CTovrenBienvenueDlg::SelectOpenEntry(int index) {
  m_listOpen.SetCurSel(index);
  OnSelectOpen();
}

void CTovrenBienvenueDlg::OnDelete() {
  const int index = m_listOpen.GetCurSel();
  // Covers both no selection (-1) and the search entry (0), neither of which is a project.
  if (index <= 0) return;
  CString question;
  question.LoadString(IDS_TOVREN_DELETE_SURE);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CString name;
  m_listOpen.GetText(index, name);
  DeleteProjectFiles(m_strFolder, name);
  m_listOpen.DeleteString(index);
  const int left = m_listOpen.GetCount();
  if (left > 1) {
    // The entry that moved up is selected, or the new last one. With four entries, deleting index
    // 1 selects index 1 again; deleting index 3 leaves three, so index 2 is selected.
    SelectOpenEntry(index < left ? index : left - 1);
  } else {
    // Only the search entry is left: the choice goes back to a new
    // project, so that OK never opens a project that is gone.
    m_listNew.SetCurSel(0);
    OnSelectNew();
  }
}
