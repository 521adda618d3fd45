// The application object: start-up, shut-down and the exit in service mode.
#include "TovrenApp.h"

#include <afxdlgs.h>
#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "../../resources/TovrenIds.h"
#include "controls/DialogDriver.h"
#include "TovrenCatalog.h"
#include "TovrenChildWnd.h"
#include "document/TovrenDoc.h"
#include "TovrenMainFrame.h"
#include "view/TovrenView.h"
#include "XException.h"
#include "arbolin/Arbolin.h"
#include "arbolin/Exceptions.h"
#include "export/ExtendedDC.h"
#include "framont/BaseMultiDocTemplate.h"
#include "htmlhelp.h"
#include "ostrel/OsFunctions.h"
#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"
#include "symbols/BibInterface.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "spreadsheet/SheetControl.h"
#include "tovreninterface/TovrenInterface.h"

const char* const CTovrenApp::kWindowClass = "ClassTovrenQuenor";

namespace {
// The document's automation class, made for this program.
constexpr CLSID kTovrenDocClsid = {0x6f1c2a4e, 0x93b7, 0x4d2e, {0x8a, 0x51, 0x2c, 0x7e, 0x0b, 0x94, 0xd3, 0x16}};
// The catalogue login: an installation setting with the maker's default.
constexpr const char* kCatalogueLogin = "CatalogUser";
constexpr const char* kCatalogueSecret = "CatalogPassword";
constexpr const char* kCatalogueDefault = "Zozazi";
}  // namespace

CTovrenApp* TovrenApp() { return static_cast<CTovrenApp*>(AfxGetApp()); }

const CTovrenCatalog* GivenOrAppCatalog(const CTovrenCatalog* pCatalog) {
  if (pCatalog) return pCatalog;
  const auto* app = dynamic_cast<CTovrenApp*>(AfxGetApp());
  return app ? app->GetCatalog() : nullptr;
}

CTovrenApp::CTovrenApp() : CBaseApp("Tovren") {}

CTovrenApp::~CTovrenApp() {
  delete m_pCatalog;
  delete m_pInterface;
}

CTovrenMainFrame* CTovrenApp::GetMainFrame() const { return dynamic_cast<CTovrenMainFrame*>(m_pMainWnd); }

// ---- Start-up ----

BOOL CTovrenApp::InitInstance() {
  // A write past the file-size limit fails like a full disk: the save
  // reports it and keeps the old files, where the signal would end the
  // program with the work unsaved and a temporary file left.
  std::signal(SIGXFSZ, SIG_IGN);
  // Every question is a box on the screen where a person sees it; headless
  // and with an answers file the boxes take their answers unseen.
  tv::ShowMessageBoxWindows(tv::MessageBoxWindowsWanted());
  if (OtherInstanceRestored() || !RegisterWindowClass()) {
    m_bEndAtOnce = true;
    return FALSE;
  }
  if (!AfxOleInit()) {
    AfxMessageBox(IDS_TOVREN_OLE_FAILED);
    return FALSE;
  }
  AfxEnableControlContainer();
  // The bill of materials' sheet is a control of its own library, which
  // nothing else of the program refers to.
  spreadsheet::RegisterSheetControl();
  SetRegistryKey("Quenor\\TovrenPlan");
  LoadStdProfileSettings(4);
  CreateTemplate();
  ParseCommandLine(m_cmdInfo);
  m_install.Read();
  if (!CreateMainFrame()) return FALSE;
  SetDocVersion(CDocVersion::kCurrent);
  LogStart();
  if (!m_cmdInfo.m_strBibPath.IsEmpty()) m_install.m_strBibDBPath = m_cmdInfo.m_strBibPath;
  if (!m_cmdInfo.m_strCatPath.IsEmpty()) m_install.m_strCatalogDBPath = m_cmdInfo.m_strCatPath;
  ShowSplash();
  OpenSymbolLibrary();
  ConnectCatalogue();
  // Without its tables the planner cannot offer a family or a tablet: the
  // start ends here, before any project or start dialog is made.
  if (!LoadCatalogTables()) {
    if (GetServiceMode() == 1)
      RefuseOrder("the catalogue tables file \"" + m_install.m_strCatalogFile + "\" cannot be read");
    return FALSE;
  }
  if (m_cmdInfo.m_nShellCommand != CCommandLineInfo::FileNew && !ProcessShellCommand(m_cmdInfo)) return FALSE;
  if (GetServiceMode() == 1) {
    StartServiceMode();
    // A refused order ends the run at once: the caller waits for no one.
    if (m_bOrderRefused) return FALSE;
  }
  SetHelpFile();
  if (GetServiceMode() != 1) {
    ReadExportType();
    RunStartDialog();
  }
  m_bStarted = true;
  return TRUE;
}

bool CTovrenApp::OtherInstanceRestored() {
  HWND other = ::FindWindow(kWindowClass, nullptr);
  if (!other) return false;
  ::ShowWindow(other, SW_RESTORE);
  return true;
}

bool CTovrenApp::RegisterWindowClass() {
  WNDCLASS wc = {};
  // A start after another in the same process finds the class it
  // registered, with the icon loaded for it then.
  if (::GetClassInfo(AfxGetInstanceHandle(), kWindowClass, &wc)) return true;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hIcon = ::LoadIcon(tv::ThisModule(), MAKEINTRESOURCE(IDR_TOVREN_MAINFRAME));
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  return AfxRegisterClass(&wc) != FALSE;
}

void CTovrenApp::CreateTemplate() {
  auto* pTemplate = new CBaseMultiDocTemplate(IDR_TOVREN_DOCUMENT, RUNTIME_CLASS(CTovrenDoc),
                                              RUNTIME_CLASS(CTovrenChildWnd), RUNTIME_CLASS(CTovrenView));
  AddDocTemplate(pTemplate);
  m_server.ConnectTemplate(kTovrenDocClsid, pTemplate, FALSE);
  COleTemplateServer::RegisterAll();
  m_server.UpdateRegistry(OAT_DISPATCH_OBJECT);
  COleObjectFactory::UpdateRegistryAll();
}

bool CTovrenApp::CreateMainFrame() {
  auto* pFrame = new CTovrenMainFrame;
  if (!pFrame->LoadFrame(IDR_TOVREN_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    delete pFrame;
    return false;
  }
  m_pMainWnd = pFrame;
  pFrame->ShowWindow(SW_SHOWMAXIMIZED);
  pFrame->UpdateWindow();
  return true;
}

void CTovrenApp::LogStart() {
  CLogFile::SetFileName(m_install.m_strLogFile);
  CLogFile::LogLine("------------ TOVREN Start -----------", static_cast<DWORD>(-1));
  CLogFile::LogLine(m_lpCmdLine ? m_lpCmdLine : "", static_cast<DWORD>(-1));
}

void CTovrenApp::ShowSplash() {
  if (!m_cmdInfo.m_bShowSplash || !m_cmdInfo.m_bShowImage) return;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  const UINT nBitmap = (std::rand() % 2) ? IDB_TOVREN_SPLASH_ODD : IDB_TOVREN_SPLASH_EVEN;
  OS_ShowInitialMessageEx(tv::ThisModule(), nBitmap, m_pMainWnd->GetSafeHwnd());
}

void CTovrenApp::OpenSymbolLibrary() {
  SetStatusText(IDS_TOVREN_STATUS_LIBRARY);
  // The layout engine opens the library itself while the planner's is
  // closed: the same file, whether "bib=" or "BibDBPath" named it.
  CArbolin::Set_Main_Bib_Path(m_install.m_strBibDBPath);
  try {
    CBibInterface::Open(m_install.m_strBibDBPath);
  } catch (const XBibUse&) {
    // The planner goes on without symbols: every symbol stays undrawn.
    AfxMessageBox(IDS_TOVREN_LIBRARY_ERROR);
  }
  // A cabinet built without its symbols would go back empty.
  if (GetServiceMode() == 1 && !CBibInterface::GetBib())
    RefuseOrder("the symbol library \"" + m_install.m_strBibDBPath + "\" could not be opened");
}

void CTovrenApp::ConnectCatalogue() {
  SetStatusText(IDS_TOVREN_STATUS_CATALOGUE);
  CRegistry machine(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "");
  CString user, secret;
  machine.GetString(kCatalogueLogin, user);
  machine.GetString(kCatalogueSecret, secret);
  if (user.IsEmpty()) user = kCatalogueDefault;
  if (secret.IsEmpty()) secret = kCatalogueDefault;
  // The library's interface takes writable texts.
  std::string userText(user), secretText(secret), pathText(m_install.m_strCatalogDBPath);
  const long connected = Connect(userText.data(), secretText.data(), pathText.data(), nullptr, nullptr);
  if (connected && CatalogueHoldsItsTables()) return;
  AfxMessageBox(IDS_TOVREN_CATALOGUE_ERROR);
  if (GetServiceMode() == 1)
    RefuseOrder("the catalogue \"" + m_install.m_strCatalogDBPath + "\" could not be opened or fails its checks");
}

// A catalogue that opens may still have lost its tables: without its
// articles every line of a bill would be a deleted article, without its
// tables every search would fail. The tables the planner reads must be
// there, and the article table must hold articles.
bool CTovrenApp::CatalogueHoldsItsTables() {
  static constexpr const char* kTables[] = {"Ref", "Catalog", "SisterRef", "Behav", "BehFam", "RefGrp", "BusBar"};
  CQuery query(GetConnection());
  // Every table counted by one statement, one read of the catalogue; only a
  // catalogue that fails is asked table by table, for the table to name.
  CString all = "SELECT ";
  for (const char* table : kTables) all += CString(table == kTables[0] ? "" : ", ") + "(SELECT COUNT(*) FROM " + table + ")";
  LONG counts[std::size(kTables)] = {};
  static_assert(std::size(kTables) == 7);
  if (query.SelectOne(all, &counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5], &counts[6]) == 1 &&
      counts[0] > 0)
    return true;
  for (const char* table : kTables) {
    LONG count = 0;
    const CString statement = CString("SELECT COUNT(*) FROM ") + table;
    const bool read = query.SelectOne(statement, &count) == 1;
    if (read && (count > 0 || std::strcmp(table, "Ref") != 0)) continue;
    CLogFile::LogLine(CString("The catalogue fails its checks: the table ") + table +
                          (read ? " holds no row" : " cannot be read"),
                      static_cast<DWORD>(-1));
    return false;
  }
  return true;
}

bool CTovrenApp::LoadCatalogTables() {
  SetStatusText(IDS_TOVREN_STATUS_TABLES);
  m_pCatalog = new CTovrenCatalog;
  try {
    m_pCatalog->Load(m_install.m_strCatalogFile);
    return true;
  } catch (const XException& e) {
    CString text;
    text.LoadString(IDS_TOVREN_TABLES_ERROR);
    text += e.GetMessage();
    AfxMessageBox(text);
    CLogFile::LogLine(text, static_cast<DWORD>(-1));
    delete m_pCatalog;
    m_pCatalog = nullptr;
    return false;
  }
}

void CTovrenApp::StartServiceMode() {
  m_pInterface = new CTovrenInterface;
  char folder[MAX_PATH] = "";
  if (::GetCurrentDirectory(MAX_PATH, folder)) m_strCallerFolder = folder;
  // The log tells a wrong exchange folder from an order that was refused.
  if (!m_pInterface->LoadInput(CTovrenInterface::INPUT_FILENAME)) {
    CLogFile::LogLine(CString("Service mode: no readable ") + CTovrenInterface::INPUT_FILENAME +
                          " in the current folder",
                      static_cast<DWORD>(-1));
    RefuseOrder(CString(CTovrenInterface::INPUT_FILENAME) + " is missing, empty or not a text file");
  }
  if (m_bOrderRefused) return;
  OnFileNew();
  if (!HasDocument()) RefuseOrder("no project could be made from the order");
}

void CTovrenApp::RefuseOrder(const CString& reason) {
  if (m_bOrderRefused) return;
  m_bOrderRefused = true;
  m_nExitCode = kExitOrderRefused;
  CLogFile::LogLine("Service mode: the order is refused: " + reason, static_cast<DWORD>(-1));
}

bool CTovrenApp::HasDocument() {
  POSITION templates = GetFirstDocTemplatePosition();
  CDocTemplate* pTemplate = templates ? GetNextDocTemplate(templates) : nullptr;
  return pTemplate && pTemplate->GetFirstDocPosition() != nullptr;
}

void CTovrenApp::SetHelpFile() {
  CString folder = m_pszHelpFilePath ? m_pszHelpFilePath : "";
  // The framework leaves the default path empty here: the help file lies
  // beside the program, never in whatever folder is current.
  if (folder.IsEmpty()) {
    char program[MAX_PATH] = "";
    ::GetModuleFileName(nullptr, program, MAX_PATH);
    folder = program;
  }
  folder = folder.Left(folder.ReverseFind('\\') + 1);
  m_strHelpFile = folder + "Tovren.chm";
  // The framework owns the field's copy (allocated with malloc).
  std::free(const_cast<char*>(m_pszHelpFilePath));
  m_pszHelpFilePath = ::strdup(m_strHelpFile);
  EnableHtmlHelp();
}

void CTovrenApp::ReadExportType() {
  m_dwExportType = CTovrenInstallation::ReadExportType();
  C_extended_dc::SetExportTypeDXFDWF(m_dwExportType);
}

// ---- Shut-down ----

int CTovrenApp::ExitInstance() {
  if (m_bEndAtOnce) {
    CBaseApp::ExitInstance();
    return 0;
  }
  Disconnect();
  CBibInterface::Close(true);
  CArbolin::Set_Main_Bib_Path(nullptr);
  delete m_pCatalog;
  m_pCatalog = nullptr;
  if (GetServiceMode() == 1 && m_pInterface) {
    // The output's names are plain names of the caller's folder, and a
    // file dialog of the run (the bill's export) has moved the current
    // folder to where it saved.
    if (!m_strCallerFolder.IsEmpty()) ::SetCurrentDirectory(m_strCallerFolder);
    if (!m_pInterface->SaveOutput(CTovrenInterface::OUTPUT_LIST_FILENAME) && m_nExitCode == kExitHandedBack) {
      CLogFile::LogLine(CString("Service mode: the output list was not written: ") +
                            CTovrenInterface::OUTPUT_LIST_FILENAME,
                        static_cast<DWORD>(-1));
      m_nExitCode = kExitNotHandedBack;
    }
    SaveOutputTree();
    delete m_pInterface;
    m_pInterface = nullptr;
  }
  CLogFile::LogLine("------------ TOVREN Stop -----------", static_cast<DWORD>(-1));
  PostQuitToClient();
  CBaseApp::ExitInstance();
  // A plain run that went through start-up ends with 0; the service modes
  // hand their code back.
  if (GetServiceMode() == 0) return m_bStarted ? 0 : 1;
  return m_nExitCode;
}

// The interface never deletes the last tree it was given: it is still
// alive here, after every document has closed, and goes with the interface.
// A tree the engine cannot write must not take the exit code and the quit
// message with it.
void CTovrenApp::SaveOutputTree() {
  CTovrenInterface::CTovrenOutputData& output = m_pInterface->GetOutputData();
  CArbolin* pTree = output.GetArbolin();
  if (!pTree) return;
  try {
    pTree->Save(CTovrenInterface::OUTPUT_TREE_FILENAME, false);
  } catch (const XExceptions& e) {
    // The caller gets no tree: the cabinet did not go back whole.
    CLogFile::LogLine(CString("Service mode: the layout tree was not written: ") + e.Message(),
                      static_cast<DWORD>(-1));
    m_nExitCode = kExitNotHandedBack;
  }
  output.SetArbolin(nullptr);
  delete pTree;
}

void CTovrenApp::PostQuitToClient() {
  if (GetServiceMode() != 1) return;
  const UINT nMessage = ::RegisterWindowMessage("TOVRENINTERFACE_QUIT_MESSAGE");
  // -1 (no client named), 0 and HWND_BROADCAST are no client window:
  // posting there would reach this thread or every waiting caller.
  const int nClient = m_cmdInfo.m_nClientWnd;
  const auto broadcast = static_cast<int>(reinterpret_cast<uintptr_t>(HWND_BROADCAST));
  if (!nMessage || nClient == 0 || nClient == -1 || nClient == broadcast) return;
  HWND client = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(nClient)));
  ::PostMessage(client, nMessage, static_cast<WPARAM>(m_nExitCode), 0);
}

void CTovrenApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  HWND owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  if (nCmd == HELP_CONTEXT) HtmlHelp(owner, m_pszHelpFilePath, HH_HELP_CONTEXT, dwData);
  else HtmlHelp(owner, m_pszHelpFilePath, HH_DISPLAY_TOPIC, 0);
}

// ---- Status bar ----

void CTovrenApp::SetStatusText(const CString& text) {
  if (CTovrenMainFrame* pFrame = GetMainFrame()) pFrame->GetStatusBar().SetPaneText(0, text);
}

void CTovrenApp::SetStatusText(UINT nID) {
  CString text;
  text.LoadString(nID);
  SetStatusText(text);
}
