#pragma once
// The state a command's menu item or button would show, asked of a command
// target as the framework's idle update asks it.
#include <afxwin.h>

namespace plannertest {

struct CommandState {
  BOOL enabled = TRUE;  // no update handler: as the framework leaves it
  int checked = -1;     // -1: no handler set a check mark
};

inline CommandState CommandStateOf(CCmdTarget* target, UINT id) {
  struct CProbe : CCmdUI {
    CommandState state;
    void Enable(BOOL bOn) override { state.enabled = bOn; }
    void SetCheck(int nCheck) override { state.checked = nCheck; }
  } probe;
  probe.m_nID = id;
  probe.DoUpdate(target, FALSE);
  return probe.state;
}

}  // namespace plannertest
