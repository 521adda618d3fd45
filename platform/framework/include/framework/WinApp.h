#pragma once
// CWinApp: the application object, one per program, and its main thread's
// CWinThread. Its profile lives in the registry under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name> once
// SetRegistryKey has been called, else in the ini file m_pszProfileName.
//
// A program (or a test) runs it with AfxWinMain, or tv::AfxMain from main().
#include "framework/RecentFileList.h"
#include "framework/WinThread.h"

class CCommandLineInfo;

// The string resource with the application's title.
#define AFX_IDS_APP_TITLE 0xE000

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // The strings are allocated with malloc, as callers that replace them
  // free the old value first.
  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszHelpFilePath = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hPrevInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  CRecentFileList* m_pRecentFileList = nullptr;
  CCommandLineInfo* m_pCmdInfo = nullptr;
  UINT m_nNumPreviewPages = 0;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int Run() override;
  BOOL OnIdle(LONG lCount) override;
  int ExitInstance() override;

  // ---- Profile ----
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  // Opened (created when missing) for reading and writing; the caller
  // closes them. Null without a registry key.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCSTR lpszSection);
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  // A null entry removes the section, a null value the entry.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  // *ppData is allocated with new[]; the caller deletes it. FALSE (and
  // nothing allocated) when the entry does not exist.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);
  // The recent-file list (nMaxMRU names, none for 0) and the print preview
  // page count, read from the profile; saved again by ExitInstance.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCSTR lpszPathName);

  // ---- Command line ----
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  // ---- Wait cursor (counted: 1 on, -1 off, 0 shows it again) ----
  virtual void DoWaitCursor(int nCode);

  // ---- Resources ----
  HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
  HICON LoadIcon(LPCSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCSTR lpszIconName) const;

  int m_nWaitCursorCount = 0;
  HCURSOR m_hcurWaitCursorRestore = nullptr;

  // Sets the names that come from the program's file and the command line.
  void SetCurrentHandles();
};

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();

// Start-up of the application object, as the program's entry point does it.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// AfxWinInit, InitApplication, InitInstance, then Run (or ExitInstance when
// InitInstance fails); the exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace tv {
// The program's main(): remembers argv for ParseCommandLine and runs
// AfxWinMain with the arguments as one command line.
int AfxMain(int argc, char** argv);
// The arguments ParseCommandLine reads (argv[0] the program).
void SetCommandLineArguments(int argc, char** argv);
}  // namespace tv
