// The tracker that works with a mouse tool: the fixation point, the tool's
// grid filter applied to the dragged rectangle, and the tracking loop.
#include "plandor/DynaRectTracker.h"

#include "export/ExtendedDC.h"
#include "framont/BaseMdiChild.h"
#include "framont/Cursor.h"
#include "framont/GraphView.h"
#include "framont/RubberCursor.h"

// Drags or resizes the tracker's frame while a mouse tool has its say on each position. Track
// notes how the frame lies relative to the fixation point, then TrackHandle runs its own message
// loop until the button is released or the track is cancelled. At each position the raw pointer
// sets the frame, MoveFixation carries the fixation point along in a move, and FilterTracker lets
// the tool's FilterPoint snap the result. With a view, the frame is in device units and the
// fixation point in logical ones, so the view's context converts between them. Without a tool the
// frame still tracks, but unsnapped.
CDynaRectTracker::CDynaRectTracker()
    : m_pCursor(nullptr), m_ptFixation(0, 0), m_ptStart(0, 0), m_rcRelative(0, 0, 0, 0), m_pMDIChild(nullptr),
      m_nLastMessage(0) {}

CDynaRectTracker::CDynaRectTracker(const RECT* rect, UINT nStyle, DWORD crHandle, CCursor* pCursor)
    : CColorRectTracker(rect, nStyle, crHandle), m_pCursor(pCursor), m_ptFixation(0, 0), m_ptStart(0, 0),
      m_rcRelative(rect), m_pMDIChild(nullptr), m_nLastMessage(0) {
  GetFirstPoint(ToolView(), hitMiddle, &m_ptFixation);
  m_ptStart = m_ptFixation;
}

CDynaRectTracker::~CDynaRectTracker() = default;

CGraphView* CDynaRectTracker::ToolView() const { return m_pCursor ? m_pCursor->GetCursorView() : nullptr; }

void CDynaRectTracker::AttachCursor(CCursor* pCursor) {
  m_pCursor = pCursor;
  GetFirstPoint(ToolView(), hitMiddle, &m_ptFixation);
}

// The start point is set too, so that it does not keep the value of an earlier track.
void CDynaRectTracker::SetFixationPoint(CPoint* pt) { m_ptFixation = m_ptStart = *pt; }

void CDynaRectTracker::MoveFixation(CSize* pDelta) {
  CGraphView* view = ToolView();
  if (!view) return;
  CSize delta = *pDelta;
  view->GetViewContext().D2L(&delta);
  m_ptFixation += delta;
}

void CDynaRectTracker::GetFirstPoint(CGraphView* pView, int nHandle, CPoint* pOut) const {
  CPoint point = *pOut;
  // A side handle borrows a corner lying on its side; FilterTracker then uses only the coordinate
  // which that side can move.
  switch (nHandle) {
    case hitTopLeft: case hitLeft: case hitMiddle: point = CPoint(m_rect.left, m_rect.top); break;
    case hitTopRight: case hitTop: case hitRight: point = CPoint(m_rect.right, m_rect.top); break;
    case hitBottomRight: case hitBottom: point = CPoint(m_rect.right, m_rect.bottom); break;
    case hitBottomLeft: point = CPoint(m_rect.left, m_rect.bottom); break;
    default: break;
  }
  if (pView) pView->GetViewContext().D2L(&point);
  *pOut = point;
}

BOOL CDynaRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
  const int nHandle = HitTestHandles(point);
  if (nHandle < 0) return FALSE;
  m_ptStart = m_ptFixation;
  m_bAllowInvert = bAllowInvert;
  if (CGraphView* view = ToolView()) {
    // With the frame's left at 110 and the fixation point at device 100, the relative left is 10;
    // a point snapped to device 120 then puts the frame's left at 130.
    CPoint origin = m_ptFixation;
    view->GetViewContext().L2D(&origin);
    m_rcRelative = m_rect;
    m_rcRelative.OffsetRect(-origin.x, -origin.y);
  }
  return TrackHandle(nHandle, pWnd, point, pWndClipTo);
}

void CDynaRectTracker::OnScroll(CRect&, CGraphView*, CDC*) {}

void CDynaRectTracker::FilterTracker(UINT nFlags, int nHandle, CDC* pDC, CGraphView* pView) {
  if (!m_pCursor || !pView) return;
  nFlags |= CRubberCursor::kSnapFlag;
  const CViewContext& vc = pView->GetViewContext();
  if (nHandle == hitMiddle) {
    // The output starts as the unsnapped point, because a tool may refuse a position and return
    // without writing it.
    CPoint in = m_ptFixation, out = m_ptFixation;
    m_pCursor->FilterPoint(pView->GetFilter(), nFlags, &in, &out);
    m_ptFixation = out;
    CPoint device = out;
    vc.L2D(&device);
    m_rect = m_rcRelative;
    m_rect.OffsetRect(device);
    if (auto* child = dynamic_cast<CBaseMdiChild*>(m_pMDIChild)) {
      CPoint screen = device;
      pView->ClientToScreen(&screen);
      child->UpdateIndicator(&screen);
      CPoint shown = m_ptFixation;
      pView->OnUpdateStatusCoord(&shown);
    }
    return;
  }
  // The resize handles run from 0 to hitLeft; anything else has no edge to snap.
  if (nHandle < 0 || nHandle > hitLeft) return;
  CPoint in, out;
  GetFirstPoint(pView, nHandle, &in);
  out = in;
  m_pCursor->FilterPoint(pView->GetFilter(), nFlags, &in, &out);
  if (pDC) pDC->LPtoDP(&out, 1);
  else vc.L2D(&out);
  switch (nHandle) {
    case hitTopLeft: m_rect.left = out.x; m_rect.top = out.y; break;
    case hitTopRight: m_rect.right = out.x; m_rect.top = out.y; break;
    case hitBottomRight: m_rect.right = out.x; m_rect.bottom = out.y; break;
    case hitBottomLeft: m_rect.left = out.x; m_rect.bottom = out.y; break;
    case hitTop: m_rect.top = out.y; break;
    case hitRight: m_rect.right = out.x; break;
    case hitBottom: m_rect.bottom = out.y; break;
    default: m_rect.left = out.x; break;
  }
}

// The class library's loop, with the tool's filter after each position,
// the fixation point following a move, Escape ignored and the tool asked
// for the pointer when Ctrl changes.
BOOL CDynaRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo) {
  CGraphView* view = ToolView();
  CDC* viewDC = nullptr;
  if (view && view->m_hWnd) {
    viewDC = view->GetDC();
    if (viewDC && view->GetViewContext().IsActive()) view->GetViewContext().SetDC(viewDC);
    if (viewDC) C_extended_dc::setROP2(viewDC, R2_NOTXORPEN);
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    m_pMDIChild = main ? main->MDIGetActive() : nullptr;
  }
  // Needed on both ways out below, since a context from GetDC has to be given back.
  const auto releaseViewDC = [&] {
    if (viewDC) view->ReleaseDC(viewDC);
  };
  // A capture already held would be taken from its owner, so the track is not begun.
  if (::GetCapture() || !pWnd || !::IsWindow(pWnd->m_hWnd)) {
    releaseViewDC();
    return FALSE;
  }
  const HWND hwnd = pWnd->m_hWnd;
  const int width = m_rect.Width(), height = m_rect.Height();
  ::SetCapture(hwnd);
  ::UpdateWindow(hwnd);
  if (pWndClipTo) ::UpdateWindow(pWndClipTo->m_hWnd);

  const CRect rectSave = m_rect;
  const CPoint fixationSave = m_ptFixation;
  int* px = nullptr;
  int* py = nullptr;
  int xDiff = 0, yDiff = 0;
  GetModifyPointers(nHandle, &px, &py, &xDiff, &yDiff);
  // The distance from press to edge is kept so that the edge does not jump: a press at 103 on an
  // edge at 100 gives 3, and a pointer at 150 then puts the edge at 147.
  xDiff = point.x - xDiff;
  yDiff = point.y - yDiff;
  m_bErase = m_bFinalErase = FALSE;

  CClientDC feedback(pWndClipTo ? pWndClipTo : pWnd);
  CDC* pDC = &feedback;
  const bool moving = nHandle == hitMiddle && m_pCursor;
  bool drawn = false, cancelled = false, done = false;
  while (!done) {
    MSG msg;
    const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));  // the quit stays for its loop
      cancelled = true;
      break;
    }
    // Losing the capture cancels the track, once the message in hand has been dispatched.
    if (::GetCapture() != hwnd) {
      ::DispatchMessage(&msg);
      cancelled = true;
      break;
    }
    m_nLastMessage = msg.message;
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        const CRect rectOld = m_rect;
        if (px) *px = GET_X_LPARAM(msg.lParam) - xDiff;
        if (py) *py = GET_Y_LPARAM(msg.lParam) - yDiff;
        if (nHandle == hitMiddle) {
          // The pointer has set only left and top; the saved size rebuilds the other two sides.
          m_rect.right = m_rect.left + width;
          m_rect.bottom = m_rect.top + height;
          // Measured from the last snapped frame to the pointer, so the fixation point is back at
          // its unsnapped place before the filter runs and snapping errors do not pile up.
          CSize delta(m_rect.left - rectOld.left, m_rect.top - rectOld.top);
          MoveFixation(&delta);
        }
        AdjustRect(nHandle, &m_rect);
        FilterTracker(UINT(msg.wParam), nHandle, viewDC, view);
        // The filter may have moved an edge, so the limits are applied again.
        AdjustRect(nHandle, &m_rect);
        const bool up = msg.message == WM_LBUTTONUP;
        m_bFinalErase = up;
        const bool changed = !rectOld.EqualRect(&m_rect);
        if (changed) {
          // Before the first change no frame is on screen, so there is nothing to erase.
          if (drawn) {
            m_bErase = TRUE;
            DrawTrackerRect(&rectOld, pWndClipTo, pDC, pWnd);
          }
          OnChangedRect(rectOld);
          if (up) done = true;
          else drawn = true;
        } else if (up) {
          if (drawn) {
            m_bErase = TRUE;
            DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
          }
          done = true;
        }
        if (!done && changed) {
          OnScroll(m_rect, view, pDC);
          m_bErase = FALSE;
          DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
        }
        // The filter may have changed whether the position is allowed, and the pointer has to show
        // it.
        if (!done && moving) m_pCursor->OnSetCursor();
        break;
      }
      case WM_KEYDOWN:
        // Key messages handled here are not dispatched; in a move they only refresh the pointer,
        // as Ctrl switches between move and copy.
        if (msg.wParam != VK_ESCAPE && moving) m_pCursor->OnSetCursor();
        break;
      case WM_KEYUP:
        if (moving) m_pCursor->OnSetCursor();
        break;
      case WM_RBUTTONDOWN:
        if (drawn) {
          // Erased before the frame is restored, which also keeps the cancel branch after the loop
          // from drawing it a second time.
          m_bErase = m_bFinalErase = TRUE;
          DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
        }
        m_rect = rectSave;
        cancelled = true;
        done = true;
        break;
      default: ::DispatchMessage(&msg); break;
    }
  }
  // Covers a lost capture or a quit, where the frame was still on screen when the loop ended.
  if (cancelled && drawn && ::IsWindow(hwnd) && !m_rect.EqualRect(&rectSave)) {
    m_bErase = m_bFinalErase = TRUE;
    DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
  }
  // Released only if still ours, as another window may have taken the capture meanwhile.
  if (::GetCapture() == hwnd) ::ReleaseCapture();
  // A change that came only with the button-up was never drawn and counts as no track.
  if (cancelled || !drawn) m_rect = rectSave;
  // A track that changed nothing leaves the fixation point where it was,
  // so that the next move's vector is measured from the right place.
  if (rectSave.EqualRect(&m_rect)) m_ptFixation = fixationSave;
  releaseViewDC();
  return !rectSave.EqualRect(&m_rect);
}
