#pragma once
// CTovrenApp: the planner's application object. It owns the command line,
// the installation values, the catalogue tables, the service-mode interface
// object, the project-file version in force and the exit code handed back
// in service mode; it runs start-up and shut-down and the application
// commands (new, example, open, working folder, export format, print set-up,
// exit, web page, About).
#include <afxdisp.h>
#include <afxole.h>
#include <afxwin.h>

#include <memory>

#include "DocVersion.h"
#include "TovrenCommandLineInfo.h"
#include "TovrenInstallation.h"
#include "framont/BaseApp.h"

class CTovrenCatalog;
class CTovrenInterface;
class CTovrenMainFrame;

class CTovrenApp : public CBaseApp {
 public:
  static const char* const kWindowClass;  // "ClassTovrenQuenor"

  CTovrenApp();
  ~CTovrenApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

  // ---- Accessors ----
  CString GetMainPath() const { return m_install.m_strMainPath; }
  CString GetSharedFile() const { return m_install.m_strSharedFile; }
  CString GetCatalogDBPath() const { return m_install.m_strCatalogDBPath; }
  CString GetBibDBPath() const { return m_install.m_strBibDBPath; }
  CString GetTessikFile() const { return m_install.m_strTessikFile; }
  CString GetTabletFile() const { return m_install.m_strTabletFile; }
  CString GetVersion() const { return m_install.m_strVersion; }
  const CTovrenInstallation& GetInstallation() const { return m_install; }
  int GetServiceMode() const { return m_cmdInfo.m_nServiceMode; }
  int GetDocVersion() const { return CDocVersion::Get(); }
  void SetDocVersion(int nVersion) { CDocVersion::Set(nVersion); }
  CTovrenCatalog* GetCatalog() const { return m_pCatalog; }
  CTovrenInterface* GetInterface() const { return m_pInterface; }
  const CTovrenCommandLineInfo& GetCommandLine() const { return m_cmdInfo; }
  DWORD GetExportType() const { return m_dwExportType; }
  int GetExitCode() const { return m_nExitCode; }
  void SetExitCode(int nCode) { m_nExitCode = nCode; }

  // The exit codes of a service-mode run, also the quit message's wParam.
  static constexpr int kExitHandedBack = 0;     // the cabinet went back
  static constexpr int kExitNotHandedBack = 1;  // it did not (No, or a hand-back that failed)
  static constexpr int kExitOrderRefused = 2;   // the order could not be carried out
  // Service mode 1: the caller's order cannot be carried out. The first
  // reason is logged and the run ends with kExitOrderRefused once start-up
  // is over; later reasons only follow from the first.
  void RefuseOrder(const CString& reason);
  bool IsOrderRefused() const { return m_bOrderRefused; }
  CTovrenMainFrame* GetMainFrame() const;

  // Pane 0 of the main frame's status bar.
  void SetStatusText(const CString& text);
  void SetStatusText(UINT nID);

  // Closes the open project first: hand-back in service mode 1, else
  // SaveModified; 1 lets the command go on.
  int CloseFirst();

 protected:
  afx_msg void OnFileNew();
  afx_msg void OnNewFromExample();
  afx_msg void OnFileOpen();
  afx_msg void OnWorkingFolder();
  afx_msg void OnExportFormat();
  afx_msg void OnAppExit();
  afx_msg void OnWebPage();
  afx_msg void OnAppAbout();
  afx_msg void OnUpdateNotInServiceMode(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNewFromExample(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  bool OtherInstanceRestored();
  bool RegisterWindowClass();
  void CreateTemplate();
  bool CreateMainFrame();
  void LogStart();
  void ShowSplash();
  void OpenSymbolLibrary();
  void ConnectCatalogue();
  bool LoadCatalogTables();
  bool CatalogueHoldsItsTables();
  bool HasDocument();
  void StartServiceMode();
  void SetHelpFile();
  void ReadExportType();
  void RunStartDialog();
  void OpenListedProject(const CString& name);
  void SaveOutputTree();
  void PostQuitToClient();

  CTovrenCommandLineInfo m_cmdInfo;
  CTovrenCatalog* m_pCatalog = nullptr;
  CTovrenInterface* m_pInterface = nullptr;
  CString m_strCallerFolder;  // service mode 1: the current folder the input came from
  CTovrenInstallation m_install;
  DWORD m_dwExportType = 0;
  int m_nExitCode = 1;
  COleTemplateServer m_server;
  CString m_strHelpFile;
  bool m_bEndAtOnce = false;  // another instance runs, or no window class
  bool m_bStarted = false;    // start-up went through
  bool m_bOrderRefused = false;
};

CTovrenApp* TovrenApp();
// The catalogue a dialog was given, else the running planner's (none when
// the application is not the planner, as in a bare dialog test).
const CTovrenCatalog* GivenOrAppCatalog(const CTovrenCatalog* pCatalog);
