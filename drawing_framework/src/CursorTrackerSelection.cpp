// The drawing view's base selection tool: clicks and rubber bands select,
// the tracker's middle moves or (with Ctrl) copies the selection.
#include "plandor/CursorTrackerSelection.h"

#include <cstdlib>

#include "framont/GraphView.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"
#include "plandor/SelectRectTracker.h"
#include "win32/WinModule.h"

// Sorts a left press into a rubber band, a move or a resize, and sends the outcome as a command.
// LButtonDownCursor confines the pointer to the view and hit-tests the tracker: on a miss, or with
// Shift, a band starts, which DoAction later reads as a click or a rectangle. On a hit,
// MoveTracker or ResizeTracker runs the whole drag before returning. The tracker is held by the
// view and may be rebuilt when a command is answered, so it is asked for through GetTracker.
// m_nHitCode, m_bTracking and m_bMoveAllowed carry the state of a drag between these steps and
// derived tools.
IMPLEMENT_DYNAMIC(CCursorTrackerSelection, CObject)

namespace {

bool KeyDown(int vk) { return ::GetKeyState(vk) < 0; }

// The tool's hit code where the pointer is now.
int HitAtPointer(CCursorTrackerSelection& tool, CBriselView& view) {
  CPoint mouse;
  ::GetCursorPos(&mouse);
  view.ScreenToClient(&mouse);
  return tool.HitTest(mouse);
}

}  // namespace

CCursorTrackerSelection::CCursorTrackerSelection(UINT nCommand, UINT nCursor, void* pPacked)
    : CPackedCursor(nCommand, nCursor, pPacked),
      m_nHitCode(0),
      m_hCopyCursor(::LoadCursor(tv::ThisModule(), MAKEINTRESOURCE(IDC_BRISEL_DUPLICATE))),
      m_hMoveCursor(::LoadCursor(tv::ThisModule(), MAKEINTRESOURCE(IDC_BRISEL_MOVE))),
      m_bMoveAllowed(TRUE),
      m_ptSavedFixation(0, 0),
      m_bTracking(FALSE) {
  m_bRightButton = FALSE;
  m_bEndOnEscape = FALSE;
  m_nPenStyle = PS_DOT;
  m_crPen = RGB(0, 0, 0);
}

CCursorTrackerSelection::~CCursorTrackerSelection() {
  // The pointer on screen may be one of the two destroyed below, so the arrow takes its place
  // first.
  const HCURSOR shown = ::GetCursor();
  if (shown && (shown == m_hCopyCursor || shown == m_hMoveCursor)) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (m_hCopyCursor) ::DestroyCursor(m_hCopyCursor);
  if (m_hMoveCursor) ::DestroyCursor(m_hMoveCursor);
}

// ---------------------------------------------------------------- attachment

BOOL CCursorTrackerSelection::Attach(CGraphView* pView) {
  if (!CPackedCursor::Attach(pView)) return FALSE;
  CBriselView* view = GetCursorView();
  if (view && view->GetDocument()) view->UpdateSelection();
  return TRUE;
}

void CCursorTrackerSelection::Detach() {
  // The tracker is deleted first, while the view can still be reached through the base.
  if (CBriselView* view = GetCursorView()) view->DeleteTracker();
  CPackedCursor::Detach();
}

// A tool that is being detached (16) builds no tracker: one would outlive it.
void CCursorTrackerSelection::Activate(WORD code) {
  CPackedCursor::Activate(code);
  if (code == 16 || code == 32 || code == 33 || code == 64) return;
  CBriselView* view = GetCursorView();
  if (view && view->GetDocument()) view->UpdateSelection();
}

// ---------------------------------------------------------------- tracker

CSelectRectTracker* CCursorTrackerSelection::GetTracker() {
  CBriselView* view = GetCursorView();
  return view ? view->GetTracker() : nullptr;
}

int CCursorTrackerSelection::HitTest(CPoint pt) {
  CSelectRectTracker* tracker = GetTracker();
  // A miss is also below zero, so callers need no separate check for a missing tracker.
  return tracker ? tracker->HitTest(pt) : -1;
}

void CCursorTrackerSelection::UpdateSelectionLogic(int) {
  if (CSelectRectTracker* tracker = GetTracker()) tracker->GetFixationPoint(&m_ptSavedFixation);
}

void CCursorTrackerSelection::GetOrigin(CGraphView* pView, CSelectRectTracker* pTracker, int nHandle, CPoint* pOut) {
  // Indexed by handle: corners 0 to 3 map to the one diagonally across, such as 0 (top left) to 2
  // (bottom right), and sides 4 to 7 to the facing side. Outside that range pOut is left alone.
  static constexpr int kOpposite[8] = {2, 3, 0, 1, 6, 7, 4, 5};
  if (!pTracker || nHandle < 0 || nHandle > 7) return;
  pTracker->GetFirstPoint(pView, kOpposite[nHandle], pOut);
}

void CCursorTrackerSelection::DestroyPacked() { SetPacked(nullptr); }

// The clip holds for the whole screen, so a press that sets it must reach FreeCursor on its way
// out, or the pointer stays locked in the view.
void CCursorTrackerSelection::ConfineCursor() {
  CBriselView* view = GetCursorView();
  if (!view || !view->m_hWnd) return;
  CRect client;
  view->GetClientRect(&client);
  view->ClientToScreen(&client);
  ::ClipCursor(&client);
}

void CCursorTrackerSelection::FreeCursor() { ::ClipCursor(nullptr); }

// ---------------------------------------------------------------- mouse

void CCursorTrackerSelection::TraceDynCursor(CDC* pDC, CPoint* pt, int draw) {
  CRubberCursor::TraceDynCursor(pDC, pt, draw);
}

void CCursorTrackerSelection::MouseMoveCursor(UINT flags, CPoint* pt) {
  CPackedCursor::MouseMoveCursor(flags, pt);
  CBriselView* view = GetCursorView();
  if (KeyDown(VK_SHIFT) || !view || !GetTracker()) return;
  m_nHitCode = HitAtPointer(*this, *view);
}

BOOL CCursorTrackerSelection::OnSetCursor() {
  CBriselView* view = GetCursorView();
  CSelectRectTracker* tracker = GetTracker();
  if (!view || !tracker) return CPackedCursor::OnSetCursor();
  m_nHitCode = HitAtPointer(*this, *view);
  // A refused position wins over Ctrl, and Ctrl over the plain move.
  if (m_nHitCode == CRectTracker::hitMiddle) {
    ::SetCursor(!m_bMoveAllowed ? m_hInvalidCursor : KeyDown(VK_CONTROL) ? m_hCopyCursor : m_hMoveCursor);
    return TRUE;
  }
  if (m_nHitCode >= 0 && tracker->SetCursor(view, HTCLIENT)) return TRUE;
  return CPackedCursor::OnSetCursor();
}

void CCursorTrackerSelection::LButtonDownCursor(UINT flags, CPoint* pt) {
  Initialize(TRUE);
  ConfineCursor();
  m_bDragging = TRUE;
  m_bRightDrag = FALSE;
  // Shift starts a band even on top of the tracker, before any hit test.
  if ((flags & MK_SHIFT) || KeyDown(VK_SHIFT)) {
    AddPoint(&m_ptCur, TRUE);
    return;
  }
  PrepareTracker();
  m_nHitCode = GetTracker() ? HitTest(*pt) : -1;
  if (m_nHitCode < 0) {
    AddPoint(&m_ptCur, TRUE);
    return;
  }
  // The track takes the button-up itself, so no band may be left dragging.
  m_bDragging = FALSE;
  if (m_nHitCode == CRectTracker::hitMiddle) MoveTracker(flags, *pt);
  else ResizeTracker(m_nHitCode, *pt);
}

void CCursorTrackerSelection::ResizeTracker(int, CPoint) { FreeCursor(); }

CSize CCursorTrackerSelection::MoveVector(CSelectRectTracker* pTracker, const CRect&) {
  CPoint now;
  pTracker->GetFixationPoint(&now);
  // Counts on MoveTracker having saved the fixation point before the track.
  return now - m_ptSavedFixation;
}

UINT CCursorTrackerSelection::MoveCommand(BOOL bCopy) const {
  return bCopy ? ID_BRISEL_TRACKER_COPY : ID_BRISEL_TRACKER_MOVE;
}

void CCursorTrackerSelection::MoveTracker(UINT, CPoint pt) {
  CBriselView* view = GetCursorView();
  CSelectRectTracker* tracker = GetTracker();
  CRect trueRect;
  tracker->GetTrueRect(&trueRect);
  tracker->GetFixationPoint(&m_ptSavedFixation);
  CPoint first;
  tracker->GetFirstPoint(view, CRectTracker::hitMiddle, &first);
  AddPoint(&first, TRUE);
  const CRect before = tracker->m_rect;
  // Set before the track so that a FilterPoint override can tell a drag from ordinary pointer
  // movement.
  m_bTracking = TRUE;
  HPACKED ghost = BeforeMoveTrack(tracker);
  if (tracker->Track(view, pt, FALSE, nullptr)) {
    m_bTracking = FALSE;
    view->InvalidateRect(&trueRect, TRUE);
    SDecorData rec;
    rec.offset = MoveVector(tracker, before);
    // Ctrl counts as it stands when the track ends, not at the press; a copy leaves kind at its
    // default.
    const BOOL copy = KeyDown(VK_CONTROL);
    if (!copy) rec.kind = 53;
    if (m_bMoveAllowed) {
      // The document's answer may rebuild the tracker: it is not touched after.
      SendCommand(MoveCommand(copy), &rec);
    } else {
      // On refusal the frame and its fixation point go back to where the press found them.
      tracker->SetFixationPoint(&m_ptSavedFixation);
      tracker->m_rect = before;
      OnMoveRefused();
    }
  }
  EmptyPoints();
  FreeCursor();
  // Reset on every path, so that a refusal does not carry over to the next press.
  m_bMoveAllowed = TRUE;
  m_bTracking = FALSE;
  AfterMoveTrack(ghost);
}

void CCursorTrackerSelection::LButtonUpCursor(UINT flags, CPoint* pt) {
  CPackedCursor::LButtonUpCursor(flags, pt);
  FreeCursor();
}

// ---------------------------------------------------------------- selection

BOOL CCursorTrackerSelection::DoAction() { return SelectByRubberBand(FALSE); }

BOOL CCursorTrackerSelection::SelectByRubberBand(BOOL bDocument) {
  CBriselView* view = GetCursorView();
  CBriselDoc* doc = GetDocument();
  CPoint last;
  if (view && doc && GetPoint(&last, 0)) {
    CSize tolerance(5, 5);
    view->GetViewContext().D2L(&tolerance);
    // Five pixels in logical units: at 2 units a pixel t is 10, so a drag of 8 by 3 is a click and
    // one of 8 by 12 a rectangle.
    const int t = std::abs(tolerance.cx);
    // Shift is read from the flags of the button-up, not those of the press.
    const int replace = (m_nUpFlags & MK_SHIFT) ? FALSE : TRUE;
    if (std::abs(m_ptCur.x - last.x) <= t && std::abs(m_ptCur.y - last.y) <= t) {
      if (bDocument) doc->LogicToVirtualHalf(&last, 1);
      SSelectPointData rec;
      rec.point = last;
      rec.replace = replace;
      SendCommand(bDocument ? ID_BRISEL_SELECT_POINT : ID_BRISEL_BASE_SELECT_POINT, &rec);
    } else {
      SSelectRectData rec;
      // Corners stay in drag order: a drag to the left gives a left greater than the right.
      CRect rect(last.x, last.y, m_ptCur.x, m_ptCur.y);
      if (bDocument) doc->LogicToVirtualHalf(&rect);
      rec.rect = rect;
      rec.replace = replace;
      SendCommand(bDocument ? ID_BRISEL_SELECT_RECT : ID_BRISEL_BASE_SELECT_RECT, &rec);
    }
  }
  EmptyPoints();
  OnSetCursor();
  // TRUE keeps the tool running for the next press, whether or not a command was sent.
  return TRUE;
}
