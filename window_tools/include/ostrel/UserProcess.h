#pragma once
// CUserProcess: a process reported to the wait monitor in three calls:
// Start with the first detail and step size, Step at the end of each step,
// End (or destruction). Without a running monitor Start leaves the object
// inactive and the other calls do nothing.
#include "ostrel/UserState.h"

class CUserProcess : public CUserState {
  DECLARE_DYNAMIC(CUserProcess)

 public:
  CUserProcess(WORD wTotal, WORD wFlags, UINT nMessageID, UINT nAnimID, int bInterruptible);
  // Flags, message and animation of 0 come from the model (never the total).
  CUserProcess(SProcessParams* pModel, WORD wTotal, WORD wFlags, UINT nMessageID, UINT nAnimID, int bInterruptible);
  // Borrows the calling thread's running process.
  CUserProcess();
  ~CUserProcess() override;

  int Init(WORD wTotal, WORD wFlags, UINT nMessageID, UINT nAnimID);
  int Inherit();
  void Start(UINT nDetailID, WORD wStep);
  // Ends the running step: the position never goes beyond total - 1.
  void Step(UINT nDetailID, WORD wNextStep);
  void End();
  void SetEntriesCount(UINT nCount) { m_nEntries = nCount; }

 protected:
  SProcessParams* Process() { return static_cast<SProcessParams*>(m_pParams); }
  bool IsReady() const { return m_pParams && m_nKind == TS_PROCESS; }

  DWORD m_dwStartTime = 0;
  DWORD m_dwStepTime = 0;
  UINT m_nEntries = 0;
};
