// A static control that plays an animated icon on its own timer.
#include "ostrel/AniCursorCtrl.h"

namespace {
// Shows an animated icon by stepping through the frames of m_list. NextFrame puts up the icon of
// the current step, arms the timer with that step's own interval and moves on to the next one;
// OnTimer calls it again, so the cycle keeps itself going until the list is empty or the window is
// destroyed.
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kLibraryHourglass = 16007;
}  // namespace

IMPLEMENT_DYNAMIC(CAniCursorCtrl, CStatic)

BEGIN_MESSAGE_MAP(CAniCursorCtrl, CStatic)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAniCursorCtrl::CAniCursorCtrl() : m_nStep(0), m_nTimer(0) {}

CAniCursorCtrl::~CAniCursorCtrl() = default;

void CAniCursorCtrl::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  if (GetStyle() & 0x03) SetImageList(kLibraryHourglass);
}

BOOL CAniCursorCtrl::SetImageList(const char* lpszName) {
  StopTimer();
  if (!m_list.LoadFromResource(lpszName)) return FALSE;
  m_nStep = 0;
  NextFrame();
  return TRUE;
}

BOOL CAniCursorCtrl::SetImageList(UINT nID) {
  if (!m_list.LoadFromResource(nID)) return FALSE;
  NextFrame();
  return TRUE;
}

void CAniCursorCtrl::StopTimer() {
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  m_nTimer = 0;
}

void CAniCursorCtrl::NextFrame() {
  StopTimer();
  const UINT count = m_list.GetCount();
  if (count == 0) return;
  // Loading by number keeps the old step, which may lie past a shorter list: step 9 of 4 starts
  // again at 0.
  if (m_nStep >= count) m_nStep = 0;
  // A step without a frame keeps the icon shown before it.
  if (HICON icon = m_list.GetImage(m_nStep); icon && m_hWnd) SetIcon(icon);
  if (m_hWnd) m_nTimer = SetTimer(kTimerId, m_list.GetTimeInterval(m_nStep), nullptr);
  m_nStep = (m_nStep + 1) % count;
}

void CAniCursorCtrl::OnTimer(UINT_PTR nIDEvent) {
  CStatic::OnTimer(nIDEvent);
  if (nIDEvent == kTimerId) NextFrame();
}

void CAniCursorCtrl::OnDestroy() {
  StopTimer();
  CStatic::OnDestroy();
}
