#pragma once
// CBaseApp: the application base of every program on the framework. Its
// own message loop adds the mouse-focus protocol: after every mouse message
// the window that takes the mouse focus is found by asking with "MouseFocus",
// and the old and new holders are told ("KillMouseFocus", "SetMouseFocus");
// the holder gets a tick each time the queue has drained.
#include <afxwin.h>

class CBaseApp : public CWinApp {
  DECLARE_DYNCREATE(CBaseApp)

 public:
  static UINT WM_SETMOUSEFOCUS;
  static UINT WM_KILLMOUSEFOCUS;
  static UINT WM_MOUSEFOCUS;

  explicit CBaseApp(LPCSTR pszAppName = nullptr);
  ~CBaseApp() override;

  int Run() override;
  BOOL OnIdle(LONG lCount) override;
  HWND GetMouseFocus() const { return m_hMouseFocus; }

  // Applies the main frame's saved placement; TRUE when one was found.
  virtual BOOL OnInitialUpdate();
  // The printer set-up dialog; the chosen printer becomes the application's.
  virtual void OnFilePrintSetup();

 protected:
  HWND m_hMouseFocus;

  DECLARE_MESSAGE_MAP()

 private:
  void TickMouseFocus();
  void FollowMouseFocus(const MSG& msg);
  HWND FindMouseFocus(const MSG& msg);
};
