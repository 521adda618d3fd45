#pragma once
// The owner a modal dialog or property sheet of the framework runs over:
// found the same way for both, disabled while the window runs and enabled
// again (with the activation back) when it has ended.
#include "framework/Wnd.h"

namespace tv {

// The parent given, else the application's main window, as its top-level
// window; null when there is neither.
HWND FindModalOwner(CWnd* pParentWnd);

class ModalOwnerLock {
 public:
  // Disables the owner when it is enabled and is not the desktop.
  explicit ModalOwnerLock(HWND hWndOwner);
  ~ModalOwnerLock() { Release(nullptr); }
  ModalOwnerLock(const ModalOwnerLock&) = delete;
  ModalOwnerLock& operator=(const ModalOwnerLock&) = delete;

  // Enables the owner again; when hWndModal is still the active window the
  // owner takes the activation, so that it is not left to chance when the
  // modal window goes.
  void Release(HWND hWndModal);

 private:
  HWND m_hWndOwner;
  bool m_bDisabled = false;
};

}  // namespace tv
