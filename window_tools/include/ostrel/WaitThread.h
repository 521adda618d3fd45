#pragma once
// CWaitThread: runs a CWaitBox in a user-interface thread of its own. Made
// by AfxBeginThread from its run-time class; the setters may be called from
// any thread: they store the value and, once the box exists, pass it on
// (in the box's thread). ExitThread ends the thread and the box.
#include <afxmt.h>
#include <afxwin.h>

#include "ostrel/WaitBox.h"

class CWaitThread : public CWinThread {
  DECLARE_DYNCREATE(CWaitThread)

 public:
  ~CWaitThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // In the creating thread: handles its messages until the box exists.
  void WaitForInitMsg();
  void InitProgressBar(int nLow, int nHigh);
  void SetStep(int nPosition);
  void UpdateStep();
  void SetTitle(UINT nStringID);
  void SetMessage(UINT nStringID);
  void ExitThread();

 protected:
  CWaitThread();

  CWaitBox m_WaitBox;
  int m_nLow = 0, m_nHigh = 0;
  int m_nStep = 0;
  CString m_strMessage, m_strTitle;
  BOOL m_bBoxExists = FALSE;
  // Unnamed: a named event would be shared by every box of the process.
  HANDLE m_hInitEvent;
  CCriticalSection m_cs;
};
