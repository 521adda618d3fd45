#pragma once
// The demonstration program of the frameworks: an MDI application with a
// cabinet document shown by two views (the cabinet's front and its
// single-line diagram), bars, dialogs, the common dialogs, a message box,
// printing and preview. With --tour DIR it drives itself (see Tour.h).
#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CTour;

class CDemoApp : public CWinApp {
 public:
  CDemoApp();
  ~CDemoApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  CMainFrame* Frame() const;
  // The program's arguments after its name (main sets them).
  std::vector<std::string> m_arguments;
  // The exit code the program ends with (the tour's verdict).
  int m_nExitCode = 0;

 protected:
  afx_msg void OnDemoDiagram();
  afx_msg void OnDemoQuestion();
  DECLARE_MESSAGE_MAP()

 private:
  bool ParseArguments();
  CMultiDocTemplate* m_pDiagramTemplate = nullptr;  // not the document manager's: File New makes cabinets
  std::string m_tourFolder;
  std::unique_ptr<CTour> m_pTour;
};
