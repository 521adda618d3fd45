/*
 * Wraps the system animation control as a CWnd, playing clips from AVI resources.
 */
#include "framework/AnimateCtrl.h"

#include "framework/AfxModule.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

CAnimateCtrl::CAnimateCtrl() = default;
CAnimateCtrl::~CAnimateCtrl() { DestroyWindow(); }

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(ANIMATE_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCSTR lpszFileName) {
  // A null name skips the module search and makes the control close its clip.
  HINSTANCE module = lpszFileName ? AfxFindResourceHandle(lpszFileName, "AVI") : nullptr;
  return Animate_OpenEx(m_hWnd, module, lpszFileName);
}
