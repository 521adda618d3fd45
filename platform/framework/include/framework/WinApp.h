#pragma once
// CWinApp: the application object, one per program, and its main thread's
// CWinThread. Its profile lives in the registry under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name> once
// SetRegistryKey has been called, else in the ini file m_pszProfileName.
//
// A program (or a test) runs it with AfxWinMain, or tv::AfxMain from main().
#include "framework/Position.h"
#include "framework/RecentFileList.h"
#include "framework/WinThread.h"

class CCommandLineInfo;
class CPrintDialog;
class CCmdUI;
class CDocManager;
class CDocTemplate;
class CDocument;

// Which help the application's help commands open (m_eHelpType).
enum AFX_HELP_TYPE { afxWinHelp = 0, afxHTMLHelp = 1 };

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

  // ---- Help (WinAppHelp.cpp): requests go to the help library's HtmlHelp ----
  AFX_HELP_TYPE m_eHelpType = afxWinHelp;
  // A help context that F1 opens instead of the focus's (a message box's).
  DWORD m_dwPromptContext = 0;
  int m_bHelpMode = 0;  // Shift+F1 mode runs
  void EnableHtmlHelp() { m_eHelpType = afxHTMLHelp; }
  // The main window's WinHelp / HtmlHelp (without one, the API's).
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
  virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);
  // WinHelp, or for HTML Help the matching HtmlHelp command: HELP_CONTEXT
  // a context (15), HELP_QUIT closing (18), any other the default topic (0).
  virtual void WinHelpInternal(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
  afx_msg void OnHelp();
  afx_msg void OnHelpIndex();
  afx_msg void OnHelpFinder();
  afx_msg void OnHelpUsing();
  // Shift+F1: the main frame's help mode (its ID_CONTEXT_HELP).
  afx_msg void OnContextHelp();

  // ---- Printer selection and print set-up (WinAppPrint.cpp) ----
  // The chosen printer's DEVMODE and DEVNAMES blocks, shared by every print
  // dialog of the program; null until the first print or set-up.
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  // The print dialog over the program's printer settings, which it keeps.
  virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
  // The program's printer into pPrintDlg's blocks; FALSE without a printer.
  BOOL GetPrinterDeviceDefaults(struct tagPDA* pPrintDlg);
  // The default printer's settings, unless settings are kept and not forced.
  void UpdatePrinterSelection(BOOL bForceDefaults);
  void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
  afx_msg void OnFilePrintSetup();

  // ---- Documents and the file commands (WinAppDocuments.cpp) ----
  CDocManager* m_pDocManager = nullptr;  // made by the first AddDocTemplate
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  // New, open, print, DDE, automation and registration as the command line
  // asks; FALSE when the program should not go on.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  int GetOpenDocumentCount();
  BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate);
  virtual BOOL OnDDECommand(LPSTR lpszCommand);
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnAppExit();
  afx_msg BOOL OnOpenRecentFile(UINT nID);
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

 private:
  // Deletes m_pDocManager with the application object.
  struct DocManagerDeleter {
    CWinApp* pApp;
    ~DocManagerDeleter();
  } m_docManagerDeleter{this};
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
