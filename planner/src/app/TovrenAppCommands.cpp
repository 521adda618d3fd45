// The application's commands.
#include <afxdlgs.h>
#include <shlobj.h>
#include <windows.h>

#include "../../resources/TovrenIds.h"
#include "TovrenAboutDlg.h"
#include "TovrenApp.h"
#include "TovrenBienvenueDlg.h"
#include "WebCommand.h"
#include "document/TovrenDoc.h"
#include "export/ExtendedDC.h"
#include "export/FormatExportDWG.h"

// Print set-up goes straight to the base class, the other commands to the handlers below. Exit,
// the web page and About have no update handler here, so the service-mode rule does not grey them.
BEGIN_MESSAGE_MAP(CTovrenApp, CBaseApp)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_TOVREN_NEW_EXAMPLE, OnNewFromExample)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_TOVREN_WORKING_FOLDER, OnWorkingFolder)
  ON_COMMAND(ID_TOVREN_EXPORT_FORMAT, OnExportFormat)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CBaseApp::OnFilePrintSetup)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_TOVREN_WEB_PAGE, OnWebPage)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateNotInServiceMode)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_NEW_EXAMPLE, OnUpdateNewFromExample)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateNotInServiceMode)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_WORKING_FOLDER, OnUpdateNotInServiceMode)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_EXPORT_FORMAT, OnUpdateNotInServiceMode)
END_MESSAGE_MAP()

namespace {
// Passed to OpenDocumentFile where a file path would stand; it marks a new project from the
// example and names no file on disk.
constexpr const char* kExamplePseudoPath = "_@typemode";

// Read from the resources on each call. The file dialog uses the whole pattern, and
// OpenListedProject drops the star to get the bare extension.
CString ExtensionPattern() {
  CString pattern;
  pattern.LoadString(IDS_TOVREN_EXTENSION);  // "*.qtv"
  return pattern;
}
}  // namespace

// Looks at the first document of the first template only. With nothing open it returns 1 at once,
// so callers need not test for a project. A refused save or a failed hand-back gives 0, and the
// project stays open.
int CTovrenApp::CloseFirst() {
  POSITION templates = GetFirstDocTemplatePosition();
  CDocTemplate* pTemplate = templates ? GetNextDocTemplate(templates) : nullptr;
  POSITION docs = pTemplate ? pTemplate->GetFirstDocPosition() : nullptr;
  CDocument* pDoc = docs ? pTemplate->GetNextDoc(docs) : nullptr;
  if (!pDoc) return 1;
  int result = 0;
  if (GetServiceMode() == 1) {
    auto* pProject = dynamic_cast<CTovrenDoc*>(pDoc);
    result = pProject ? pProject->HandBack() : 0;
    pDoc->SetModifiedFlag(FALSE);
  } else {
    result = pDoc->SaveModified();
  }
  // OnCloseDocument destroys the frames and normally deletes the document, so pDoc must not be
  // used after this call.
  if (result) pDoc->OnCloseDocument();
  return result;
}

void CTovrenApp::OnFileNew() {
  if (CloseFirst() == 1) CBaseApp::OnFileNew();
}

void CTovrenApp::OnNewFromExample() {
  if (CloseFirst() == 1) OpenDocumentFile(kExamplePseudoPath);
}

// The open project is closed before the dialog appears, so Cancel in the dialog leaves the planner
// without a project.
void CTovrenApp::OnFileOpen() {
  if (CloseFirst() != 1) return;
  CString filter;
  filter.LoadString(IDS_TOVREN_FILTER);
  const CString initial = m_install.WorkingFolder(true) + "\\" + ExtensionPattern();
  CFileDialog dialog(TRUE, ExtensionPattern(), initial, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                     m_pMainWnd);
  if (dialog.DoModal() == IDOK) OpenDocumentFile(dialog.GetPathName());
}

// Takes a name without folder or extension, as the start dialog lists it: "Plan" becomes the
// working folder plus "\Plan.qtv". An empty name, which means that nothing was selected, does
// nothing and leaves the open project alone.
void CTovrenApp::OpenListedProject(const CString& name) {
  if (name.IsEmpty()) return;
  const CString extension = ExtensionPattern().Mid(1);  // ".qtv"
  const CString path = m_install.WorkingFolder(false) + "\\" + name + extension;
  if (CloseFirst() == 1) OpenDocumentFile(path);
}

// Cancel opens nothing. The choices lead to the same handlers as the menu commands, so each passes
// through CloseFirst.
void CTovrenApp::RunStartDialog() {
  CTovrenBienvenueDlg dialog(nullptr);
  if (dialog.DoModal() != IDOK) return;
  switch (dialog.GetChoice()) {
    case 0: OnFileNew(); break;
    case 1: OnNewFromExample(); break;
    case 2: OnFileOpen(); break;
    case 3: OpenListedProject(dialog.GetSelectedProject()); break;
    default: break;
  }
}

namespace {
// The browser opens in the working folder and shows each selected path.
int CALLBACK BrowseCallback(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData) {
  const char* folder = reinterpret_cast<const char*>(lpData);
  if (uMsg == BFFM_INITIALIZED) {
    SetCurrentDirectory(folder);
    // lpData is the folder text that OnWorkingFolder put in info.lParam. TRUE tells the shell that
    // it is a path and not an item list.
    SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
  } else if (uMsg == BFFM_SELCHANGED) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path))
      SendMessage(hwnd, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path));
  }
  return 0;
}
}  // namespace

void CTovrenApp::OnWorkingFolder() {
  const CString current = m_install.WorkingFolder(false);
  CString title;
  title.LoadString(IDS_TOVREN_WORKING_FOLDER);
  BROWSEINFO info = {};
  info.hwndOwner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseCallback;
  // The callback reads this text while the browser is open, so `current` must live until
  // SHBrowseForFolder returns.
  info.lParam = reinterpret_cast<LPARAM>(static_cast<const char*>(current));
  LPITEMIDLIST chosen = SHBrowseForFolder(&info);
  if (!chosen) return;
  char path[MAX_PATH] = {};
  if (SHGetPathFromIDList(chosen, path)) {
    CString folder = path;
    // Callers add "\\" themselves, so the folder is kept without one at its end: "C:\" is stored
    // as "C:" and later joined to "C:\*.qtv".
    if (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
    m_install.SetWorkingFolder(folder);
  }
  // The item list belongs to the caller and must go back to the shell's allocator, also when it
  // gave no file-system path.
  LPMALLOC allocator = nullptr;
  if (SHGetMalloc(&allocator) == S_OK && allocator) {
    allocator->Free(chosen);
    allocator->Release();
  }
}

void CTovrenApp::OnExportFormat() {
  CFormatExportDWG dialog(m_pMainWnd);
  if (dialog.AfficheFormatExportDWG(m_dwExportType) != 1) return;
  CTovrenInstallation::WriteExportType(m_dwExportType);
  C_extended_dc::SetExportTypeDXFDWF(m_dwExportType);
}

// In service mode 1 the exit code tells the caller whether the cabinet came back. With a project
// open and the code at its starting 1, the user is asked: No ends the run with 1 and no hand-back,
// Yes goes on to CloseFirst. A code already 0 skips the question.
void CTovrenApp::OnAppExit() {
  if (GetServiceMode() != 1) {
    CBaseApp::OnAppExit();
    return;
  }
  // Without a project there is nothing to hand back: the run ends with the
  // code it has, never with a hand-back's success.
  if (!HasDocument()) {
    CBaseApp::OnAppExit();
    return;
  }
  if (m_nExitCode != 0) {
    const int answer = AfxMessageBox(IDS_TOVREN_HANDBACK_QUESTION, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) m_nExitCode = 1;
    if (answer != IDYES) {
      CBaseApp::OnAppExit();
      return;
    }
  }
  if (CloseFirst() != 1) return;
  // Set only after CloseFirst has succeeded. A failed hand-back returns above, so the run goes on
  // and success is not reported.
  m_nExitCode = 0;
  CBaseApp::OnAppExit();
}

void CTovrenApp::OnWebPage() { TovrenOpenWebPage(m_install.m_strWebPage); }

void CTovrenApp::OnAppAbout() {
  CTovrenAboutDlg dialog(m_pMainWnd);
  dialog.DoModal();
}

void CTovrenApp::OnUpdateNotInServiceMode(CCmdUI* pCmdUI) { pCmdUI->Enable(GetServiceMode() != 1); }

// Needs an installed example as well; the start dialog makes the same HasExample test before it
// lists the entry.
void CTovrenApp::OnUpdateNewFromExample(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetServiceMode() != 1 && m_install.HasExample());
}
