// CWnd's scroll bar members. A window whose bar is a separate control (a
// splitter's shared bar) names it through GetScrollBarCtrl; the members
// then work on that control.
#include "framework/Wnd.h"
#include "framework/ScrollBar.h"

#include <algorithm>

namespace {

// The window and bar number the call goes to.
struct Target {
  HWND hwnd;
  int bar;
};

Target TargetOf(const CWnd* wnd, int nBar) {
  if (CScrollBar* ctl = wnd->GetScrollBarCtrl(nBar)) return Target{ctl->m_hWnd, SB_CTL};
  return Target{wnd->m_hWnd, nBar};
}

}  // namespace

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  const Target t = TargetOf(this, nBar);
  return ::SetScrollPos(t.hwnd, t.bar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const {
  const Target t = TargetOf(this, nBar);
  return ::GetScrollPos(t.hwnd, t.bar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  const Target t = TargetOf(this, nBar);
  ::SetScrollRange(t.hwnd, t.bar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  const Target t = TargetOf(this, nBar);
  ::GetScrollRange(t.hwnd, t.bar, lpMinPos, lpMaxPos);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo) return FALSE;
  const Target t = TargetOf(this, nBar);
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(t.hwnd, t.bar, lpScrollInfo, bRedraw);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo) return FALSE;
  const Target t = TargetOf(this, nBar);
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(t.hwnd, t.bar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO info{};
  if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) return 0;
  return info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
  // A bar that is a control is enabled or disabled as a window; the
  // window's own bars are shown or hidden.
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (nBar != SB_BOTH && nBar != bar) continue;
    if (CScrollBar* ctl = GetScrollBarCtrl(bar)) ctl->EnableWindow(bEnable);
    else ::ShowScrollBar(m_hWnd, bar, bEnable);
  }
}
