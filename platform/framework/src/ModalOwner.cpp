// The owner of the framework's modal windows.
#include "ModalOwner.h"

#include "framework/WinThread.h"

namespace tv {

HWND FindModalOwner(CWnd* pParentWnd) {
  HWND hWnd = tv::SafeHwnd(pParentWnd);
  if (!hWnd) {
    CWnd* pMain = AfxGetMainWnd();
    hWnd = pMain ? tv::SafeHwnd(pMain) : nullptr;
  }
  if (hWnd) {
    // Climbs from a control or view to its top-level window; disabling only the child would leave
    // the rest of that window open to input.
    HWND hWndTop = ::GetAncestor(hWnd, GA_ROOT);
    if (hWndTop) hWnd = hWndTop;
  }
  return hWnd;
}

ModalOwnerLock::ModalOwnerLock(HWND hWndOwner) : m_hWndOwner(hWndOwner) {
  // An owner that is already disabled is left so and not marked, so Release does not enable a
  // window that someone else disabled.
  if (m_hWndOwner && m_hWndOwner != ::GetDesktopWindow() && ::IsWindowEnabled(m_hWndOwner)) {
    ::EnableWindow(m_hWndOwner, FALSE);
    m_bDisabled = true;
  }
}

void ModalOwnerLock::Release(HWND hWndModal) {
  if (m_bDisabled) ::EnableWindow(m_hWndOwner, TRUE);
  // Cleared so that the destructor's second Release changes nothing.
  m_bDisabled = false;
  if (m_hWndOwner && hWndModal && ::GetActiveWindow() == hWndModal) ::SetActiveWindow(m_hWndOwner);
}

}  // namespace tv
