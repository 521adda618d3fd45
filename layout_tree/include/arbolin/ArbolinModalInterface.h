#pragma once
// CArbolinModalInterface: the hidden dialog of a modal viewer start. It
// starts the viewer with its own window after /from and ends when the
// viewer posts "ARBOLINVIEWER_QUIT_MESSAGE", or when the viewer's process
// ends without posting (a crashed viewer never holds the caller).
#include <afxwin.h>

#include <string>

class CArbolinModalInterface : public CDialog {
 public:
  // `tail`: the command line after " /from H "; `startable` false refuses
  // the start (a file name that cannot be quoted).
  CArbolinModalInterface(const std::string& tail, UINT failure, bool startable);
  ~CArbolinModalInterface() override;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Whether the viewer was started (tests).
  bool Started() const { return m_process != nullptr || m_started; }

 private:
  void Close_Process();

  std::string m_tail;
  UINT m_failure;
  bool m_startable;
  bool m_started = false;
  UINT m_quitMessage;
  HANDLE m_process = nullptr;
};

namespace arbolin {
// Starts the viewer with the whole command line; the process handle comes
// back in `process` when asked for, else it is closed at once.
bool Start_Viewer_Process(const std::string& commandLine, HANDLE* process);
}  // namespace arbolin
