// The selection tool of decor-editing mode: the document's selection
// commands, moves kept inside the work rectangle, and resizing.
#include "plandor/CursorTrackerDraw.h"

#include <cmath>

#include "framont/Filter.h"
#include "framont/GraphView.h"
#include "grafex/Grafex.h"
#include "numbra/Numbra.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"
#include "plandor/SelectRectTracker.h"
#include "DrawingTools.h"

// Turns presses on the selection into duplicate, move and resize commands measured in virtual
// units. The base tool runs a press and calls the hooks here: PrepareTracker sets the ghost,
// BeforeMoveTrack and AfterMoveTrack bracket the track, FilterPoint vets a position and MoveVector
// measures the result. FilterPoint answers through m_bMoveAllowed, which decides in the base
// whether the move is sent. A ghost copy ends up either in a tracker or destroyed.
IMPLEMENT_DYNAMIC(CCursorTrackerDraw, CCursorTrackerSelection)

namespace {

HPACKED CopyOf(HPACKED packed) { return packed ? SK_DuplicatePacked(packed, 0, POINT{0, 0}) : nullptr; }

}  // namespace

CCursorTrackerDraw::CCursorTrackerDraw(UINT nCommand, UINT nCursor, void* pPacked)
    : CCursorTrackerSelection(nCommand, nCursor, pPacked) {}

CCursorTrackerDraw::~CCursorTrackerDraw() = default;

BOOL CCursorTrackerDraw::DoAction() { return SelectByRubberBand(TRUE); }

// The ghost the tracker drags is made afresh from the selection at each press.
void CCursorTrackerDraw::PrepareTracker() {
  CBriselView* view = GetCursorView();
  // Without a view GetTracker gives null, so view is used only when it exists.
  if (CSelectRectTracker* tracker = GetTracker()) tracker->SetPacked(view->PrepareBriselPackedCursor());
}

void CCursorTrackerDraw::FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) {
  if (!m_bTracking) {
    CCursorTrackerSelection::FilterPoint(pFilter, flags, in, out);
    return;
  }
  CBriselView* view = GetCursorView();
  CSelectRectTracker* tracker = GetTracker();
  CRect work;
  if (view && tracker && plandor::WorkRect(*this, &work)) {
    CRect rect = tracker->m_rect;
    view->GetViewContext().D2L(&rect, 1);
    // The frame is tested as it stands before this point is snapped. On refusal out is not
    // written, so the caller must have filled it beforehand.
    if (!ZN_RectInRect(&work, &rect)) {
      // The frame follows the pointer unsnapped, under the invalid pointer.
      m_bMoveAllowed = FALSE;
      return;
    }
  }
  m_bMoveAllowed = TRUE;
  if (pFilter) pFilter->ApplicFilter(flags, in, out);
  else *out = *in;
}

CSize CCursorTrackerDraw::MoveVector(CSelectRectTracker* pTracker, const CRect& before) {
  CBriselView* view = GetCursorView();
  // Both frames are converted before subtracting, and only the difference goes through the
  // document's conversion.
  CRect now = pTracker->m_rect, then = before;
  view->GetViewContext().D2L(&now, 1);
  view->GetViewContext().D2L(&then, 1);
  CSize vector(now.left - then.left, now.top - then.top);
  if (CBriselDoc* doc = GetDocument()) doc->LogicToVirtualHalf(&vector);
  return vector;
}

UINT CCursorTrackerDraw::MoveCommand(BOOL bCopy) const { return bCopy ? ID_BRISEL_DUPLICATE : ID_BRISEL_MOVE; }

HPACKED CCursorTrackerDraw::BeforeMoveTrack(CSelectRectTracker* pTracker) {
  // The caller owns the copy and must hand it to AfterMoveTrack. In outline mode the tracker drags
  // without a ghost, and this copy is what gives it back.
  HPACKED copy = CopyOf(pTracker->GetPacked());
  if (IsOutlineMode()) pTracker->SetPacked(nullptr);
  return copy;
}

void CCursorTrackerDraw::AfterMoveTrack(HPACKED hGhost) {
  // The tracker is fetched anew, since the move command may have rebuilt it.
  CSelectRectTracker* tracker = IsOutlineMode() ? GetTracker() : nullptr;
  if (tracker) tracker->SetPacked(hGhost);
  else if (hGhost) SK_DestroyPacked(hGhost);
}

void CCursorTrackerDraw::OnMoveRefused() { ::MessageBeep(MB_ICONEXCLAMATION); }

// A selection without a width or a height has no scale factors: its resize
// is refused and the frame put back.
void CCursorTrackerDraw::ResizeTracker(int nHandle, CPoint pt) {
  CBriselView* view = GetCursorView();
  CBriselDoc* doc = GetDocument();
  CSelectRectTracker* tracker = GetTracker();
  CRect trueRect;
  tracker->GetTrueRect(&trueRect);
  const CRect before = tracker->m_rect;
  CPoint first;
  tracker->GetFirstPoint(view, nHandle, &first);
  AddPoint(&first, TRUE);
  HPACKED ghost = CopyOf(tracker->GetPacked());
  tracker->SetPacked(nullptr);
  if (tracker->Track(view, pt, FALSE, nullptr)) {
    view->InvalidateRect(&trueRect, TRUE);
    if (before.Width() == 0 || before.Height() == 0 || !doc) {
      CPoint fixation;
      tracker->GetStartPoint(fixation);
      tracker->SetFixationPoint(&fixation);
      tracker->m_rect = before;
    } else {
      CPoint origin;
      // The corner opposite the dragged handle stays put, so it serves as the centre of scaling.
      GetOrigin(view, tracker, nHandle, &origin);
      doc->LogicToVirtualHalf(&origin, 1);
      SDecorData rec;
      rec.kind = 54;
      rec.label = 0;
      rec.centre = &origin;
      // A frame 100 wide drawn out to 150 gives 1.5; a side that did not change gives 1.
      rec.xScale = std::fabs(double(tracker->m_rect.Width()) / double(before.Width()));
      rec.yScale = std::fabs(double(tracker->m_rect.Height()) / double(before.Height()));
      SendCommand(ID_BRISEL_RESIZE, &rec);
    }
  }
  FreeCursor();
  EmptyPoints();
  // The resize command may have replaced the tracker, so the ghost goes to whichever one the view
  // has now.
  if (CSelectRectTracker* now = GetTracker()) now->SetPacked(ghost);
  else if (ghost) SK_DestroyPacked(ghost);
}
