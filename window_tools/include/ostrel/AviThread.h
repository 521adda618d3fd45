#pragma once
// CAviThread: runs a CWaitAvi in a user-interface thread of its own, as
// CWaitThread runs its progress box. The library's own clip is the "AVI"
// resource 101.
#include <afxmt.h>
#include <afxwin.h>

#include "ostrel/WaitAvi.h"

class CAviThread : public CWinThread {
  DECLARE_DYNCREATE(CAviThread)

 public:
  ~CAviThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  void WaitForInitMsg();
  void SetMessage(UINT nStringID);
  // Nothing when that clip already plays.
  void SetAviFile(UINT nID);
  void SetAviFile(const char* lpszName);
  void ExitThread();

 protected:
  CAviThread();
  // Plays the stored clip in the box (the box's thread).
  void PlayStoredClip(BOOL bRepaint);

  CWaitAvi m_WaitAvi;
  CString m_strMessage;
  CString m_strClipName;
  UINT m_nClipID = 0;
  BOOL m_bBoxExists = FALSE;
  BOOL m_bClipStarted = FALSE;
  // Unnamed, as CWaitThread's.
  HANDLE m_hInitEvent;
  CCriticalSection m_cs;
};
