// The snap grids: storing, snapping and painting.
#include "framont/Filter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "export/ExtendedDC.h"
#include "framont/Cursor.h"
#include "framont/GraphView.h"
#include "numbra/Numbra.h"

// Keeps a fixed table of snap grids, moves points onto the current one and paints it as dots. A
// slot counts while its bUsed is set, and m_nCurrent picks the grid for snapping and painting.
// Activation and visibility are separate: an active grid snaps while hidden, and a visible one is
// painted while inactive.
CFilter::CFilter(CGraphView* pView, int nMinPixels)
    : m_pView(pView), m_nCurrent(0), m_nMinPixels(nMinPixels), m_bActive(FALSE), m_bVisible(FALSE) {
  for (tagFilterDef& g : m_grids) {
    g.ptOrigin = CPoint(0, 0);
    g.sizeStep = CSize(0, 0);
    g.crColor = 0;
    g.bUsed = FALSE;
  }
}

CFilter::~CFilter() = default;

int CFilter::AddFilter(LPCSTR name, const CPoint* origin, const CSize* step, COLORREF color) {
  // The first free slot is taken. A null origin means (0, 0), a null step 50 by 50, and a
  // horizontal step of 50 also makes the new grid current.
  for (int i = 0; i < kMaxGrids; ++i) {
    tagFilterDef& g = m_grids[i];
    if (g.bUsed) continue;
    g.ptOrigin = origin ? *origin : CPoint(0, 0);
    g.sizeStep = step ? *step : CSize(50, 50);
    g.crColor = color;
    g.bUsed = TRUE;
    g.strName = name ? name : "";
    if (g.sizeStep.cx == 50) m_nCurrent = i;
    return i;
  }
  return 0;
}

tagFilterDef& CFilter::Entry(int index) {
  // Index 0 stands for the current grid here, and values outside the table are clamped into it.
  const int i = index == 0 ? m_nCurrent : index;
  return m_grids[std::clamp(i, 0, kMaxGrids - 1)];
}

int CFilter::DeleteFilter(int index) {
  // The slot is just marked free and m_nCurrent stays; if it was the current grid, snapping and
  // painting stop because both test bUsed.
  Entry(index).bUsed = FALSE;
  return index;
}

BOOL CFilter::GetCurrentFilter(tagFilterDef* def, int index) const {
  // Here -1 means the current grid, and an index out of range fails instead of being clamped.
  const int i = index == -1 ? m_nCurrent : index;
  if (i < 0 || i >= kMaxGrids || !m_grids[i].bUsed) return FALSE;
  if (def) *def = m_grids[i];
  return TRUE;
}

CPoint CFilter::SetOriginFilter(const CPoint* pt, int index) {
  tagFilterDef& g = Entry(index);
  return std::exchange(g.ptOrigin, *pt);
}

CSize CFilter::SetSizeFilter(const CSize* sz, int index) {
  tagFilterDef& g = Entry(index);
  return std::exchange(g.sizeStep, *sz);
}

COLORREF CFilter::SetColorFilter(COLORREF color, int index) {
  const COLORREF previous = m_grids[m_nCurrent].crColor;
  Entry(index).crColor = color;
  return previous;
}

void CFilter::SetVisibilityFilter(BOOL bVisible) {
  m_bVisible = bVisible;
  // The background is erased too, since otherwise the dots of a grid just hidden would stay.
  if (m_pView && m_pView->m_hWnd) m_pView->InvalidateRect(nullptr, TRUE);
}

// ---- Snapping ----

void CFilter::ApplicFilter(UINT flags, const CPoint* in, CPoint* out) {
  // The order is the priority: the view's own filter, then W held for no snapping, X held for
  // angles, and last the grid.
  if (m_pView && m_pView->SetCustomFilter(flags, in, out)) return;
  if (::GetKeyState('W') < 0) {
    *out = *in;
    return;
  }
  if (::GetKeyState('X') < 0) {
    SnapToAngle(in, out);
    return;
  }
  const tagFilterDef& g = m_grids[m_nCurrent];
  // SnapToGrid divides by both steps, so a zero step must not get there.
  if (m_bActive && g.bUsed && g.sizeStep.cx != 0 && g.sizeStep.cy != 0) {
    SnapToGrid(g, in, out);
    return;
  }
  *out = *in;
}

// The nearest crossing, halves away from zero.
void CFilter::SnapToGrid(const tagFilterDef& g, const CPoint* in, CPoint* out) const {
  const int cx = g.sizeStep.cx, cy = g.sizeStep.cy;
  const int ox = g.ptOrigin.x % cx, oy = g.ptOrigin.y % cy;
  // Integer division truncates towards zero, so half a step is added with the sign of the value.
  // With step 50 and origin 0, 74 gives 50, 75 gives 100 and -75 gives -100.
  const int hx = in->x < 0 ? -(cx / 2) : cx / 2;
  const int hy = in->y < 0 ? -(cy / 2) : cy / 2;
  out->x = ((in->x + hx) / cx) * cx + ox;
  out->y = ((in->y + hy) / cy) * cy + oy;
}

// On the nearest 45-degree ray from the top tool's last point, at the same
// distance.
void CFilter::SnapToAngle(const CPoint* in, CPoint* out) const {
  CCursor* tool = m_pView ? m_pView->GetCurentCursor() : nullptr;
  CPoint last;
  if (!tool || !tool->GetLastPoint(&last)) return;
  const int dx = in->x - last.x, dy = in->y - last.y;
  const int a = ZN_AngleAbsolu(dx, dy);
  // Rounds to a multiple of 45: 67 gives 45, 68 gives 90, and 340 gives 360, the same ray as 0.
  const int a45 = ((a + 22) / 45) * 45;
  const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
  out->x = last.x + int(ZN_Cosinus(a45) * r);
  out->y = last.y + int(ZN_Sinus(a45) * r);
}

// ---- Painting ----

void CFilter::PaintFilter(CDC* pDC) {
  if (!m_bVisible || !m_grids[m_nCurrent].bUsed || !m_pView) return;
  const tagFilterDef& g = m_grids[m_nCurrent];
  const int cx = g.sizeStep.cx, cy = g.sizeStep.cy;
  // A step of zero or less would break the divisions and keep the loops below from ending.
  if (cx <= 0 || cy <= 0) return;
  CSize device = g.sizeStep;
  C_extended_dc::lPtoDP(pDC, &device);
  // A step is a length: with y upward its device height comes out negative.
  if (std::abs(device.cx) < m_nMinPixels || std::abs(device.cy) < m_nMinPixels) return;

  CRect r;
  m_pView->GetClientRect(&r);
  C_extended_dc::dPtoLP(pDC, &r);
  const int margin = cx / 2;
  r.left += margin, r.right -= margin;
  if (r.top > r.bottom) r.top -= margin, r.bottom += margin;
  else r.top += margin, r.bottom -= margin;

  const int ox = g.ptOrigin.x % cx, oy = g.ptOrigin.y % cy;
  // Same lattice as SnapToGrid: with step 50, offset 10 and edges 130 and 420, columns run from
  // 110 to 410.
  const int xa = (r.left / cx) * cx + ox, xb = (r.right / cx) * cx + ox;
  const int ya = (r.bottom / cy) * cy + oy, yb = (r.top / cy) * cy + oy;
  const int x0 = std::min(xa, xb), x1 = std::max(xa, xb);
  const int y0 = std::min(ya, yb), y1 = std::max(ya, yb);
  // The 64-bit counters let the last addition pass the int range without overflow.
  for (long long x = x0; x <= x1; x += cx)
    for (long long y = y0; y <= y1; y += cy) C_extended_dc::setPixel(pDC, int(x), int(y), g.crColor);
}
