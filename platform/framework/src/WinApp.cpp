// CWinApp: start-up, idle processing, the profile over the registry or an
// ini file, the recent-file list and the wait cursor.
#include "framework/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/AfxModule.h"
#include "framework/CommandLineInfo.h"
#include "framework/StartupCheck.h"
#include "win32/WinText.h"
#include "framework/Wnd.h"

namespace {

// Set by the CWinApp constructor and cleared by its destructor, so it is null outside the
// application object's life.
CWinApp* g_pApp = nullptr;
std::vector<std::string> g_arguments;
// These pointers lead into the strings of g_arguments, so the two must be rebuilt together.
std::vector<char*> g_argv;

// The copy comes from strdup and must be released with free, as Replace does, not with delete.
LPCSTR Duplicate(LPCSTR text) { return text ? ::strdup(text) : nullptr; }

// The old block is freed before the new text is copied, so text must not point into the field's
// own block. A null text just empties the field.
void Replace(LPCSTR& field, LPCSTR text) {
  std::free(const_cast<char*>(field));
  field = Duplicate(text);
}

// The program's file name without folder and extension.
std::string ExeTitle() {
  char path[1024] = "";
  ::GetModuleFileName(nullptr, path, sizeof path);
  std::string name = path;
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  // A dot in first place is part of the name, not the start of an extension: "Editor.exe" becomes
  // "Editor", while ".tool" stays whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// Binary values in an ini file: two letters 'A' + nibble per byte, low
// nibble first, as the original writes them.
std::string EncodeBinary(const BYTE* pData, UINT nBytes) {
  std::string text;
  for (UINT i = 0; i < nBytes; ++i) {
    // The byte 0x3A gives 'A' + 10 = 'K', then 'A' + 3 = 'D', so it is written as "KD".
    text += (char)('A' + (pData[i] & 0x0F));
    text += (char)('A' + ((pData[i] >> 4) & 0x0F));
  }
  return text;
}

// Reverses EncodeBinary: "KD" gives lo 10 and hi 3, and 10 | (3 << 4) is 0x3A. An odd length or a
// letter outside 'A' to 'P' fails, possibly after some bytes were appended, so data counts only
// when the result is true.
bool DecodeBinary(const std::string& text, std::vector<BYTE>& data) {
  if (text.size() % 2) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int lo = text[i] - 'A', hi = text[i + 1] - 'A';
    if (lo < 0 || lo > 15 || hi < 0 || hi > 15) return false;
    data.push_back((BYTE)(lo | (hi << 4)));
  }
  return true;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCSTR lpszAppName) {
  m_pszAppName = Duplicate(lpszAppName);
  m_bAutoDelete = FALSE;  // the application object is not the thread's to delete
  m_nThreadID = ::GetCurrentThreadId();
  // From here on AfxGetApp and AfxGetThread find the object, which AfxWinMain requires; the
  // application must therefore be constructed before it runs.
  g_pApp = this;
  tv::SetCurrentThread(this);
}

CWinApp::~CWinApp() {
  delete m_pRecentFileList;
  // The printer settings chosen last are the application's own blocks.
  if (m_hDevMode) ::GlobalFree(m_hDevMode);
  if (m_hDevNames) ::GlobalFree(m_hDevNames);
  for (LPCSTR* field : {&m_pszAppName, &m_pszExeName, &m_pszHelpFilePath, &m_pszProfileName, &m_pszRegistryKey})
    Replace(*field, nullptr);
  // Only the registered object clears the pointer; destroying another one leaves it alone.
  if (g_pApp == this) g_pApp = nullptr;
  if (AfxGetThread() == this) tv::SetCurrentThread(nullptr);
}

CWinApp* AfxGetApp() { return g_pApp; }
// The result can still be null when the application was constructed without a name and
// SetCurrentHandles has not run yet.
LPCSTR AfxGetAppName() { return g_pApp ? g_pApp->m_pszAppName : ""; }

// Fills only what is still null, so a name given to the constructor wins. The order matters: the
// application name falls back on the executable's name, and the profile name is built from it,
// such as "Editor.INI" for "Editor".
void CWinApp::SetCurrentHandles() {
  if (!m_hInstance) m_hInstance = AfxGetInstanceHandle();
  const std::string title = ExeTitle();
  if (!m_pszExeName) m_pszExeName = Duplicate(title.c_str());
  if (!m_pszAppName) {
    char name[256] = "";
    if (AfxLoadString(AFX_IDS_APP_TITLE, name, sizeof name) > 0)
      m_pszAppName = Duplicate(name);
    else
      m_pszAppName = Duplicate(m_pszExeName);
  }
  if (!m_pszProfileName) m_pszProfileName = Duplicate((std::string(m_pszExeName) + ".INI").c_str());
}

BOOL CWinApp::InitApplication() {
  // Passing 0 creates no file list. This runs before InitInstance, so a program that calls
  // SetRegistryKey there has to load the settings again afterwards to get them from the registry.
  LoadStdProfileSettings(0);  // what the profile holds besides the file list
  return TRUE;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  if (!m_pMainWnd) AfxPostQuitMessage(0);  // without a main window there is nothing to run
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) {
  // Count 0: update requests (more idle work wanted); count 1: the
  // temporary objects are freed and the thread may wait.
  if (lCount <= 0 || lCount == 1) CWinThread::OnIdle(lCount);
  // The base class's answer is dropped; the count alone decides whether more idle work is wanted.
  return lCount < 1;
}

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  // When the message loop has ended, the last message is WM_QUIT and its wParam is the exit code.
  // AfxWinMain also comes here when InitInstance fails, without a loop having run.
  return (int)m_msgCur.wParam;
}

// ---- Profile ----

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  Replace(m_pszRegistryKey, lpszRegistryKey);
  // The profile name now names a registry key instead of an ini file. Since the profile methods
  // choose the registry as soon as m_pszRegistryKey is set, both fields must change together, and
  // the application name must be known by then.
  Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  char key[256] = "";
  AfxLoadString(nIDRegistryKey, key, sizeof key);
  SetRegistryKey(key);
}

// Opens or creates Software\<registry key>\<profile name> under the current user, one level at a
// time. The outer keys can be closed at once because an open subkey does not depend on them. The
// caller closes the result, which is null if a level failed.
HKEY CWinApp::GetAppRegistryKey() {
  if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
  HKEY hSoftKey = nullptr, hCompanyKey = nullptr, hAppKey = nullptr;
  DWORD dw = 0;
  // "Software" always exists on the original; a fresh registry here may lack it.
  if (::RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                       nullptr, &hSoftKey, &dw) == ERROR_SUCCESS) {
    if (::RegCreateKeyEx(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                         nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
      ::RegCreateKeyEx(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                       nullptr, &hAppKey, &dw);
      ::RegCloseKey(hCompanyKey);
    }
    ::RegCloseKey(hSoftKey);
  }
  return hAppKey;
}

namespace {
// The section's key opened for reading only: a read of a section that does
// not exist gives the default without creating the key (and writing the
// hive to disk).
HKEY OpenSectionForReading(LPCSTR registryKey, LPCSTR profileName, LPCSTR section) {
  if (!registryKey || !profileName || !section) return nullptr;
  const std::string path = std::string("Software\\") + registryKey + "\\" + profileName + "\\" + section;
  HKEY hKey = nullptr;
  if (::RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return nullptr;
  return hKey;
}
}  // namespace

// Creates the section when it is absent, so it serves the writing methods; reads go through
// OpenSectionForReading. The caller closes the returned key.
HKEY CWinApp::GetSectionKey(LPCSTR lpszSection) {
  HKEY hAppKey = GetAppRegistryKey();
  if (!hAppKey) return nullptr;
  HKEY hSectionKey = nullptr;
  DWORD dw = 0;
  ::RegCreateKeyEx(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                   &hSectionKey, &dw);
  ::RegCloseKey(hAppKey);
  return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  if (!m_pszRegistryKey) return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
  HKEY hSecKey = OpenSectionForReading(m_pszRegistryKey, m_pszProfileName, lpszSection);
  if (!hSecKey) return (UINT)nDefault;
  DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
  const LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)&dwValue, &dwCount);
  ::RegCloseKey(hSecKey);
  // A value of another type or size under the same name counts as absent and gives the default.
  if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD)) return (UINT)dwValue;
  return (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  if (!m_pszRegistryKey) {
    char text[16];
    // The longest result, "-2147483648", takes 12 bytes with its terminator.
    std::snprintf(text, sizeof text, "%d", nValue);
    return ::WritePrivateProfileString(lpszSection, lpszEntry, text, m_pszProfileName);
  }
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return FALSE;
  // The bits are kept as they are: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns that
  // value, which becomes -1 again in an int.
  const DWORD dwValue = (DWORD)nValue;
  const LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof dwValue);
  ::RegCloseKey(hSecKey);
  return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  if (!lpszDefault) lpszDefault = "";
  if (!m_pszRegistryKey) {
    // An ini value is read up to 4095 characters, which as binary text covers 2047 bytes at two
    // letters each.
    std::vector<char> buffer(4096);
    ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, buffer.data(), (DWORD)buffer.size(),
                              m_pszProfileName);
    return CString(buffer.data());
  }
  HKEY hSecKey = OpenSectionForReading(m_pszRegistryKey, m_pszProfileName, lpszSection);
  if (!hSecKey) return CString(lpszDefault);
  CString strValue = lpszDefault;
  DWORD dwType = 0, dwCount = 0;
  if (::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount) == ERROR_SUCCESS &&
      dwType == REG_SZ) {
    // The first query gave only the size. The extra zero byte ends the text even if the stored
    // value has no terminator.
    std::vector<char> buffer(dwCount + 1, '\0');
    if (::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)buffer.data(), &dwCount) == ERROR_SUCCESS)
      strValue = buffer.data();
  }
  ::RegCloseKey(hSecKey);
  return strValue;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  if (!m_pszRegistryKey) return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
  LONG lResult;
  // The null conventions of WritePrivateProfileString are repeated for the registry: no entry
  // deletes the whole section, and no value deletes the entry.
  if (!lpszEntry) {
    HKEY hAppKey = GetAppRegistryKey();
    if (!hAppKey) return FALSE;
    // RegDeleteKey refuses a key that has subkeys, and a section that does not exist also gives
    // FALSE.
    lResult = ::RegDeleteKey(hAppKey, lpszSection);
    ::RegCloseKey(hAppKey);
  } else {
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey) return FALSE;
    if (!lpszValue)
      lResult = ::RegDeleteValue(hSecKey, lpszEntry);
    else
      lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                (DWORD)std::strlen(lpszValue) + 1);
    ::RegCloseKey(hSecKey);
  }
  return lResult == ERROR_SUCCESS;
}

// On success the caller owns the block and frees it with delete[]; on failure the outputs stay
// null and 0.
BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  *ppData = nullptr;
  *pBytes = 0;
  std::vector<BYTE> data;
  if (!m_pszRegistryKey) {
    const CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
    // An empty text means no value here, whereas an empty binary value in the registry succeeds
    // with a count of 0.
    if (text.IsEmpty() || !DecodeBinary(std::string(text), data)) return FALSE;
  } else {
    HKEY hSecKey = OpenSectionForReading(m_pszRegistryKey, m_pszProfileName, lpszSection);
    if (!hSecKey) return FALSE;
    DWORD dwType = 0, dwCount = 0;
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
      data.resize(dwCount);
      // The second result replaces the first, so the check after closing the key covers both
      // queries.
      lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, data.data(), &dwCount);
    }
    ::RegCloseKey(hSecKey);
    if (lResult != ERROR_SUCCESS || dwType != REG_BINARY) return FALSE;
  }
  *ppData = new BYTE[data.size() ? data.size() : 1];
  // The block has at least one byte, so success gives a non-null pointer even for an empty value.
  std::memcpy(*ppData, data.data(), data.size());
  *pBytes = (UINT)data.size();
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  if (!m_pszRegistryKey) return WriteProfileString(lpszSection, lpszEntry, EncodeBinary(pData, nBytes).c_str());
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return FALSE;
  const LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
  ::RegCloseKey(hSecKey);
  return lResult == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // A nonzero size replaces an existing list and reads it anew; 0 leaves the list as it is and
  // refreshes only the preview setting.
  if (nMaxMRU != 0) {
    delete m_pRecentFileList;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", (int)nMaxMRU);
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  // A count of 0 is not written, so whatever the profile already holds stays there.
  if (m_nNumPreviewPages != 0) WriteProfileInt("Settings", "PreviewPages", (int)m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
  // Without an earlier LoadStdProfileSettings with a nonzero size there is no list, and the path
  // is ignored.
  if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

// ---- Command line, cursors ----

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  // Uses the arguments stored by SetCommandLineArguments; before that call the count is 0.
  tv::ParseCommandLine(rCmdInfo, (int)g_argv.size(), g_argv.data());
}

void CWinApp::DoWaitCursor(int nCode) {
  m_nWaitCursorCount += nCode;
  if (m_nWaitCursorCount > 0) {
    HCURSOR hcurPrev = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Only the outermost begin saves the cursor. Two nested begins count 1, 2 and save once; the
    // first end sets the wait cursor again at 1, and the second reaches 0 and restores the saved
    // one. A code of 0 leaves the count and just applies the current state again.
    if (nCode > 0 && m_nWaitCursorCount == 1) m_hcurWaitCursorRestore = hcurPrev;
  } else {
    m_nWaitCursorCount = 0;  // more ends than begins: off, no further
    ::SetCursor(m_hcurWaitCursorRestore);
  }
}

// These three share the application's one counter with CWaitCursor, so each begin needs its end,
// whichever object makes the call.
void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(0);
}

HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const {
  // LoadCursor takes the name of a cursor group, from which the system picks an image, so the
  // module is searched for the group type.
  return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
// A null module selects the system's predefined cursors.
HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const {
  return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }

// ---- Start-up ----

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  // A deliverable that would not have loaded stops the program before it
  // makes anything.
  std::string failure;
  if (!tv::RunStartupChecks(failure)) {
    // The message is in the program's code page, while the error stream gets UTF-8.
    std::fprintf(stderr, "%s\n", tv::AnsiToUtf8(failure).c_str());
    return FALSE;
  }
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  pApp->m_hInstance = hInstance ? hInstance : AfxGetInstanceHandle();
  pApp->m_hPrevInstance = hPrevInstance;
  pApp->m_lpCmdLine = lpCmdLine;
  pApp->m_nCmdShow = nCmdShow;
  // Must follow the assignment of m_hInstance, since it only fills handles and names that are
  // still empty.
  pApp->SetCurrentHandles();
  return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  CWinThread* pThread = AfxGetThread();
  CWinApp* pApp = AfxGetApp();
  // The checks run from left to right, so InitApplication is reached only after AfxWinInit has set
  // the handles and names. A failure here returns -1 without ExitInstance; a failed InitInstance
  // still goes through it.
  if (!pThread || !pApp || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !pApp->InitApplication())
    return -1;
  if (!pThread->InitInstance()) return pThread->ExitInstance();
  return pThread->Run();
}

namespace tv {

void SetCommandLineArguments(int argc, char** argv) {
  g_arguments.assign(argv, argv + argc);
  g_argv.clear();
  // The pointers are taken only once every string is in place, because filling the vector could
  // move them.
  for (std::string& argument : g_arguments) g_argv.push_back(argument.data());
}

int AfxMain(int argc, char** argv) {
  SetCommandLineArguments(argc, argv);
  // The command line after the program's name, each argument in the
  // program's code page, quoted when it holds a blank.
  static std::string commandLine;
  // The string is static, so the pointer passed to AfxWinMain stays valid for the whole run.
  commandLine.clear();
  for (int i = 1; i < argc; ++i) {
    std::string argument = Utf8ToAnsi(argv[i]);
    // The arguments open and my file.txt become open "my file.txt", which keeps the second one
    // whole when the line is split at blanks.
    if (argument.find(' ') != std::string::npos) argument = "\"" + argument + "\"";
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += argument;
  }
  return AfxWinMain(AfxGetInstanceHandle(), nullptr, commandLine.data(), 1 /* SW_SHOWNORMAL */);
}

}  // namespace tv
