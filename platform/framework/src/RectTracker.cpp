// CRectTracker: construction, geometry of the handles, hit testing,
// drawing and cursors. The capture loop is in RectTrackerTrack.cpp.
#include "framework/RectTracker.h"

#include "framework/DC.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where a handle sits on the rectangle as shown: 0 at the left (top) edge,
// 1 in the middle, 2 at the right (bottom) edge.
struct HandlePlace {
  int x;
  int y;
};
constexpr HandlePlace kPlaces[8] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};

// The code a handle has after the rectangle is turned over one axis.
constexpr int kMirrorX[9] = {1, 0, 3, 2, 4, 7, 6, 5, 8};
constexpr int kMirrorY[9] = {3, 2, 1, 0, 6, 5, 4, 7, 8};

// Which coordinate each handle moves: 0 left/top, 1 right/bottom, -1 none.
constexpr int kMoveX[9] = {0, 1, 1, 0, -1, 1, -1, 0, 0};
constexpr int kMoveY[9] = {0, 0, 1, 1, 0, -1, 1, -1, 0};

// The system's default width of in-place frame borders; no setting here
// changes it.
constexpr int kDefaultHandleSize = 4;

// The diagonal hatch (rows 0x11, 0x22, 0x44, 0x88) of hatched borders and
// insides, and the dotted black pen; made once, kept like stock objects.
HBRUSH HatchBrush() {
  static const HBRUSH brush = [] {
    const WORD rows[8] = {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH b = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return b;
  }();
  return brush;
}

HPEN DottedPen() {
  static const HPEN pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  return pen;
}

// The system's sizing cursor that shows the directions a handle moves in.
// No module here carries the framework's own tracker cursors, so they are
// not looked for.
HCURSOR TrackerCursor(int nHandle) {
  static const LPCSTR cursors[10] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                     IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL,  IDC_SIZEALL};
  return LoadCursor(nullptr, cursors[nHandle]);
}

}  // namespace

CRectTracker::CRectTracker() { Construct(); }

CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) {
  Construct();
  if (lpSrcRect) m_rect.CopyRect(lpSrcRect);
  m_nStyle = nStyle;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Construct() {
  m_nStyle = 0;
  m_rect.SetRectEmpty();
  m_nHandleSize = kDefaultHandleSize;
  m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
  m_bAllowInvert = FALSE;
  m_rectLast.SetRectEmpty();
  m_sizeLast = CSize(0, 0);
  m_bErase = FALSE;
  m_bFinalErase = FALSE;
}

// ------------------------------------------------------------- geometry

int CRectTracker::GetHandleSize(LPCRECT lpRect) const {
  const CRect rect = lpRect ? CRect(lpRect) : m_rect;
  int size = m_nHandleSize;
  if (!(m_nStyle & resizeOutside)) {
    // Handles inside must leave room between them.
    const int room = std::min(std::abs(rect.Width()), std::abs(rect.Height()));
    if (size * 2 > room) size = room / 2;
  }
  return size;
}

UINT CRectTracker::GetHandleMask() const {
  // The corners always; the edges' middles when the side is long enough
  // to keep them apart from the corners.
  UINT mask = 0x0F;
  const int span = m_nHandleSize * 3;
  if (std::abs(m_rect.Width()) - span > 4) mask |= 0x50;
  if (std::abs(m_rect.Height()) - span > 4) mask |= 0xA0;
  return mask;
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const {
  CRect rect = m_rect;
  rect.NormalizeRect();
  if (m_nStyle & (solidLine | dottedLine)) rect.InflateRect(1, 1);
  if (m_nStyle & (resizeOutside | hatchedBorder)) {
    const int grow = GetHandleSize() - 1;
    rect.InflateRect(grow, grow);
  }
  *lpTrueRect = rect;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const {
  CRect frame = m_rect;
  frame.NormalizeRect();
  if (m_nStyle & (solidLine | dottedLine)) frame.InflateRect(1, 1);
  const int size = GetHandleSize();
  const HandlePlace place = kPlaces[NormalizeHit(nHandle)];
  // Inside, a handle covers the frame's edge inward; outside, it sticks
  // out with only the edge pixel shared.
  const int out = (m_nStyle & resizeOutside) ? size - 1 : 0;
  auto start = [&](int where, int low, int high) {
    if (where == 0) return low - out;
    if (where == 2) return high - size + out;
    return low + (high - low - size) / 2;
  };
  const int x = start(place.x, frame.left, frame.right);
  const int y = start(place.y, frame.top, frame.bottom);
  pHandleRect->SetRect(x, y, x + size, y + size);
}

int CRectTracker::NormalizeHit(int nHandle) const {
  if (nHandle < 0 || nHandle > hitMiddle) return nHandle;
  if (m_rect.Width() < 0) nHandle = kMirrorX[nHandle];
  if (m_rect.Height() < 0) nHandle = kMirrorY[nHandle];
  return nHandle;
}

int CRectTracker::HitTestHandles(CPoint point) const {
  CRect area;
  GetTrueRect(&area);
  if (!area.PtInRect(point)) return hitNothing;
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if (!(mask & (1u << i))) continue;
      CRect handle;
      GetHandleRect(i, &handle);
      if (handle.PtInRect(point)) return i;
    }
  }
  // Between outside handles counts only where a hatched border is shown.
  if (!(m_nStyle & hatchedBorder)) {
    CRect frame = m_rect;
    frame.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) frame.InflateRect(1, 1);
    if (!frame.PtInRect(point)) return hitNothing;
  }
  return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const { return HitTestHandles(point); }

void CRectTracker::GetModifyPointers(int nHandle, int** ppx, int** ppy, int* px, int* py) {
  int* x = nullptr;
  int* y = nullptr;
  if (nHandle >= 0 && nHandle <= hitMiddle) {
    if (kMoveX[nHandle] >= 0) x = kMoveX[nHandle] ? &m_rect.right : &m_rect.left;
    if (kMoveY[nHandle] >= 0) y = kMoveY[nHandle] ? &m_rect.bottom : &m_rect.top;
  }
  if (ppx) *ppx = x;
  if (ppy) *ppy = y;
  if (px) *px = x ? *x : 0;
  if (py) *py = y ? *y : 0;
}

void CRectTracker::AdjustRect(int nHandle, LPRECT lpRect) {
  if (nHandle == hitMiddle || nHandle < 0 || nHandle > hitMiddle) return;
  RECT& r = lpRect ? *lpRect : static_cast<RECT&>(m_rect);
  // The moved edge stops at the minimum distance from the opposite one; a
  // rectangle that may turn over keeps the minimum on the side it turned to.
  auto keep = [this](int move, LONG& low, LONG& high, int minimum) {
    if (move < 0) return;
    const int extent = high - low;
    const int size = m_bAllowInvert ? std::abs(extent) : extent;
    if (size >= minimum) return;
    const int sign = (m_bAllowInvert && extent < 0) ? -1 : 1;
    if (move == 0) low = high - sign * minimum;
    else high = low + sign * minimum;
  };
  keep(kMoveX[nHandle], r.left, r.right, m_sizeMin.cx);
  keep(kMoveY[nHandle], r.top, r.bottom, m_sizeMin.cy);
}

void CRectTracker::OnChangedRect(const CRect&) {}

// -------------------------------------------------------------- drawing

void CRectTracker::Draw(CDC* pDC) const {
  if (!pDC || !pDC->GetSafeHdc()) return;
  const HDC hdc = pDC->GetSafeHdc();
  const int saved = ::SaveDC(hdc);
  // Device pixels whatever mapping the caller left.
  ::SetMapMode(hdc, MM_TEXT);
  ::SetViewportOrgEx(hdc, 0, 0, nullptr);
  ::SetWindowOrgEx(hdc, 0, 0, nullptr);
  CRect rect = m_rect;
  rect.NormalizeRect();

  if (m_nStyle & (solidLine | dottedLine)) {
    ::SelectObject(hdc, (m_nStyle & solidLine) ? ::GetStockObject(BLACK_PEN) : DottedPen());
    ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::SetROP2(hdc, R2_COPYPEN);
    ::Rectangle(hdc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
  }
  if (m_nStyle & (hatchInside | hatchedBorder)) ::SetBrushOrgEx(hdc, 0, 0, nullptr);
  if (m_nStyle & hatchInside) {
    ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    ::SelectObject(hdc, HatchBrush());
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetROP2(hdc, R2_MASKNOTPEN);
    ::Rectangle(hdc, rect.left + 1, rect.top + 1, rect.right, rect.bottom);
  }
  if (m_nStyle & hatchedBorder) {
    CRect outer;
    GetTrueRect(&outer);
    ::SelectObject(hdc, HatchBrush());
    ::SetBkMode(hdc, OPAQUE);
    constexpr DWORD kInversePattern = 0x000F0001;
    ::PatBlt(hdc, outer.left, outer.top, outer.Width(), rect.top - outer.top, kInversePattern);
    ::PatBlt(hdc, outer.left, rect.bottom, outer.Width(), outer.bottom - rect.bottom, kInversePattern);
    ::PatBlt(hdc, outer.left, rect.top, rect.left - outer.left, rect.Height(), kInversePattern);
    ::PatBlt(hdc, rect.right, rect.top, outer.right - rect.right, rect.Height(), kInversePattern);
  }
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if (!(mask & (1u << i))) continue;
      CRect handle;
      GetHandleRect(i, &handle);
      pDC->FillSolidRect(handle, RGB(0, 0, 0));
    }
  }
  ::RestoreDC(hdc, saved);
}

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) {
  CRect rect(lpRect);
  rect.NormalizeRect();
  if (pWndClipTo && pWnd) {
    pWnd->ClientToScreen(&rect);
    pWndClipTo->ScreenToClient(&rect);
  }
  // An inverting frame: drawn again at the same place, it is gone.
  if (pDC) pDC->DrawFocusRect(rect);
  m_rectLast = rect;
  m_sizeLast = CSize(1, 1);
}

// -------------------------------------------------------------- cursors

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const {
  if (nHitTest != HTCLIENT || !pWnd) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  pWnd->ScreenToClient(&point);
  int nHandle = HitTestHandles(point);
  if (nHandle < 0) return FALSE;
  nHandle = NormalizeHit(nHandle);
  // On a hatched border between the handles: the same move, its own cursor.
  if (nHandle == hitMiddle) {
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (!rect.PtInRect(point)) nHandle = hitMiddle + 1;
  }
  ::SetCursor(TrackerCursor(nHandle));
  return TRUE;
}
