#pragma once
// The wait monitor's clients with what the tests read of them.
#include "ostrel/UserProcess.h"
#include "ostrel/UserWaitState.h"

namespace ostreltest {

class Reporter : public CUserProcess {
 public:
  using CUserProcess::CUserProcess;
  SProcessParams* Record() { return static_cast<SProcessParams*>(m_pParams); }
  BOOL Active() const { return m_bActive; }
  BOOL Borrowed() const { return m_bParamsBorrowed; }
};

class Waiter : public CUserWaitState {
 public:
  using CUserWaitState::CUserWaitState;
  SStateParams* Record() { return m_pParams; }
};

}  // namespace ostreltest
