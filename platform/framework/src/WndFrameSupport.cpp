// CWnd's part in the frames' layout: RepositionBars and its WM_SIZEPARENT
// protocol, and the look-up of a frame's descendants by id.
#include "framework/AfxPrivateMessages.h"
#include "framework/Wnd.h"

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
  if (!hWnd || !lpRect) return;
  // A query only measures: nothing moves.
  if (lpLayout && !lpLayout->hDWP) return;
  RECT rectOld;
  ::GetWindowRect(hWnd, &rectOld);
  ::MapWindowPoints(nullptr, ::GetParent(hWnd), (LPPOINT)&rectOld, 2);
  if (::EqualRect(&rectOld, lpRect)) return;
  const int cx = lpRect->right - lpRect->left;
  const int cy = lpRect->bottom - lpRect->top;
  constexpr UINT kFlags = SWP_NOACTIVATE | SWP_NOZORDER;
  if (lpLayout)
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, kFlags);
  else
    ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, kFlags);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = bStretch;
  if (lpRectClient)
    layout.rect = *lpRectClient;
  else
    ::GetClientRect(m_hWnd, &layout.rect);
  layout.hDWP = nFlags == reposQuery ? nullptr : ::BeginDeferWindowPos(8);

  // The bars take their sides in Z order, the topmost first.
  HWND hWndLeftOver = nullptr;
  for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
    const UINT nID = (UINT)::GetDlgCtrlID(hWndChild);
    if (nID == nIDLeftOver)
      hWndLeftOver = hWndChild;
    else if (nID >= nIDFirst && nID <= nIDLast && FromHandlePermanent(hWndChild))
      ::SendMessage(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
  }

  if (nFlags == reposQuery) {
    if (!lpRectParam) return;
    if (bStretch) {
      *lpRectParam = layout.rect;
    } else {
      *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
    }
    return;
  }

  if ((nFlags & reposExtra) && lpRectParam) {
    layout.rect.left += lpRectParam->left;
    layout.rect.top += lpRectParam->top;
    layout.rect.right -= lpRectParam->right;
    layout.rect.bottom -= lpRectParam->bottom;
  }
  // A pane never gets a negative size, however small the frame.
  if (layout.rect.right < layout.rect.left) layout.rect.right = layout.rect.left;
  if (layout.rect.bottom < layout.rect.top) layout.rect.bottom = layout.rect.top;
  if (hWndLeftOver && !(nFlags & reposNoPosLeftOver)) AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);

  // A bar whose window went away during the layout dropped the set; then
  // nothing is left to apply.
  if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

namespace {

HWND FindDescendant(HWND hWndParent, int nID, BOOL bOnlyPerm) {
  // Direct children first, as the frame's own bars are found there.
  HWND hWndChild = ::GetDlgItem(hWndParent, nID);
  if (hWndChild && (!bOnlyPerm || CWnd::FromHandlePermanent(hWndChild))) return hWndChild;
  for (hWndChild = ::GetTopWindow(hWndParent); hWndChild; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
    if (HWND hWndFound = FindDescendant(hWndChild, nID, bOnlyPerm)) return hWndFound;
  }
  return nullptr;
}

}  // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  HWND hWnd = FindDescendant(m_hWnd, nID, bOnlyPerm);
  if (!hWnd) return nullptr;
  return bOnlyPerm ? FromHandlePermanent(hWnd) : FromHandle(hWnd);
}
