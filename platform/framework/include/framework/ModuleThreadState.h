#pragma once
// The framework's per-thread state of a module as far as tool tips go: the
// tooltip control that the framework's filtering uses (a caller may put its
// own control here before the filtering runs, as a view with a tooltip of
// its own does), and the tool last hit.
#include "framework/Wnd.h"
#include "controls/ToolTip.h"

class CToolTipCtrl;

// Flags of TOOLINFO::uFlags that only the framework's filtering reads.
#define TTF_NOTBUTTON 0x10000000L
#define TTF_ALWAYSTIP 0x80000000L

struct AFX_MODULE_THREAD_STATE {
  CToolTipCtrl* m_pToolTip = nullptr;
  CWnd* m_pLastHit = nullptr;
  INT_PTR m_nLastHit = -1;
  TOOLINFO m_lastInfo{};
  TOOLINFO* m_pLastInfo = &m_lastInfo;
  // Set by CWnd::EnableToolTips; CWnd::PreTranslateMessage calls it.
  void(PASCAL* m_pfnFilterToolTipMessage)(MSG*, CWnd*) = nullptr;
  // The tooltip the filtering made itself (deleted by it, never a caller's).
  CToolTipCtrl* m_pOwnToolTip = nullptr;
};

AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState();

namespace tv {
// Destroys the filtering's own tooltip and forgets the state (tests).
void ResetModuleThreadState();
}  // namespace tv
