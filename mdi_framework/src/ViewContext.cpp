// The view context's transform, scroll, zoom and repainting.
#include "framont/ViewContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Rounding.h"
#include "export/ExtendedDC.h"
#include "framont/MapPage.h"

// Converts between device and logical coordinates and keeps the scroll position, zoom and viewport
// this depends on. From device to logical, the scroll is added, the result is multiplied by
// m_nDivisor / m_nAtom, and the page map's signs and origin are applied; the other direction
// undoes these steps in reverse. Showing a rectangle first chooses the divisor and then derives
// the scroll from it. SetDC hands the same mapping to a device context, and Invalidate compares
// two contexts to choose between scrolling the window and repainting it.
IMPLEMENT_DYNAMIC(CViewContext, CObject)

using framont::Round;

namespace {

// Sums and products are taken in 64 bits and saturated back to int: the
// results equal the 32-bit ones wherever those did not overflow.
int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

CViewContext::CViewContext(CMapPage* map, int scrollX, int scrollY, double zoom, CRect* viewport)
    : m_nAtom(10), m_bStrict(FALSE), m_nDivisor(1), m_nScrollX(0), m_nScrollY(0), m_pMapPage(nullptr),
      m_rcViewport(0, 0, 0, 0) {
  SetMapPage(map);
  // The atom is set before ScaleTo, which derives the divisor from it. The initialisers already
  // gave a divisor of 1, because SetZoomAtom first reads the current zoom and divides by it.
  SetZoomAtom(10);
  SetStrictScroll(FALSE);
  SetScrollPos(scrollX, scrollY);
  ScaleTo(zoom);
  SetViewport(viewport);
}

CViewContext::CViewContext(const CViewContext* other) : CViewContext() { Copy(other); }

void CViewContext::Copy(const CViewContext* other) {
  m_nAtom = other->m_nAtom;
  m_bStrict = other->m_bStrict;
  m_nDivisor = other->m_nDivisor;
  m_nScrollX = other->m_nScrollX;
  m_nScrollY = other->m_nScrollY;
  // Only the pointer is copied, so both contexts use the same page map.
  m_pMapPage = other->m_pMapPage;
  m_rcViewport = other->m_rcViewport;
}

int CViewContext::XSign() const { return m_pMapPage ? m_pMapPage->XSign() : 1; }
int CViewContext::YSign() const { return m_pMapPage ? m_pMapPage->YSign() : 1; }

// ---- Elementary steps ----

void CViewContext::baseSetScroll(int x, int y) {
  m_nScrollX = Atomize(x);
  m_nScrollY = Atomize(y);
}

void CViewContext::baseSetZoom(double z) {
  // Truncation makes the resulting zoom equal to or larger than the one asked for: with atom 10, a
  // zoom of 3 gives 3.33, so divisor 3 and a real zoom of 3.33. Zooms above the atom end at
  // divisor 1, the largest zoom there is.
  m_nDivisor = z <= m_nAtom ? std::max(1, framont::Trunc(m_nAtom / z)) : 1;
}

double CViewContext::baseGetZoom() const { return double(m_nAtom) / m_nDivisor; }
int CViewContext::baseGetScrollX() const { return m_nScrollX; }
int CViewContext::baseGetScrollY() const { return m_nScrollY; }

void CViewContext::baseP2PL(int* v, int n) const {
  // With atom 10 and divisor 3, 5 becomes 15 / 10 = 1.5 and rounds to 2.
  for (int i = 0; i < n; ++i) v[i] = Round(double(std::int64_t(v[i]) * m_nDivisor) / m_nAtom);
}

void CViewContext::basePL2P(int* v, int n) const {
  // The inverse holds only up to rounding: with atom 10 and divisor 3, 1 becomes 0 in baseP2PL and
  // comes back as 0.
  for (int i = 0; i < n; ++i) v[i] = Round(double(std::int64_t(v[i]) * m_nAtom) / m_nDivisor);
}

void CViewContext::baseX_PL2L(int* v, int n) const {
  if (n < 1) return;
  const int sign = XSign(), org = m_pMapPage ? m_pMapPage->OrgX() : 0;
  for (int i = 0; i < n; ++i) v[i] = Saturate(std::int64_t(v[i]) * sign + org);
}

void CViewContext::baseY_PL2L(int* v, int n) const {
  if (n < 1) return;
  const int sign = YSign(), org = m_pMapPage ? m_pMapPage->OrgY() : 0;
  // On a sheet with sign -1 and origin 5940, 4 becomes -4 + 5940 = 5936.
  for (int i = 0; i < n; ++i) v[i] = Saturate(std::int64_t(v[i]) * sign + org);
}

void CViewContext::baseX_L2PL(int* v, int n) const {
  if (n < 1) return;
  const int sign = XSign(), org = m_pMapPage ? m_pMapPage->OrgX() : 0;
  for (int i = 0; i < n; ++i) v[i] = Saturate((std::int64_t(v[i]) - org) * sign);
}

void CViewContext::baseY_L2PL(int* v, int n) const {
  if (n < 1) return;
  const int sign = YSign(), org = m_pMapPage ? m_pMapPage->OrgY() : 0;
  // The origin goes first, then the sign; a sign of 1 or -1 is its own inverse, so no division is
  // needed.
  for (int i = 0; i < n; ++i) v[i] = Saturate((std::int64_t(v[i]) - org) * sign);
}

void CViewContext::baseX_D2P(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = Saturate(std::int64_t(v[i]) + m_nScrollX);
}
void CViewContext::baseY_D2P(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = Saturate(std::int64_t(v[i]) + m_nScrollY);
}
void CViewContext::baseX_P2D(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = Saturate(std::int64_t(v[i]) - m_nScrollX);
}
void CViewContext::baseY_P2D(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = Saturate(std::int64_t(v[i]) - m_nScrollY);
}

// ---- Conversions ----

void CViewContext::X_D2L(int* v, int n) const {
  // The scroll position is counted in zoomed units, so it has to be added before the zoom is taken
  // out.
  baseX_D2P(v, n);
  baseP2PL(v, n);
  baseX_PL2L(v, n);
}

void CViewContext::Y_D2L(int* v, int n) const {
  baseY_D2P(v, n);
  baseP2PL(v, n);
  baseY_PL2L(v, n);
}

void CViewContext::X_L2D(int* v, int n) const {
  baseX_L2PL(v, n);
  basePL2P(v, n);
  baseX_P2D(v, n);
}

void CViewContext::Y_L2D(int* v, int n) const {
  baseY_L2PL(v, n);
  basePL2P(v, n);
  baseY_P2D(v, n);
}

void CViewContext::D2L(CPoint* p, int n) const {
  for (int i = 0; i < n; ++i) {
    // The axes have their own scroll, sign and origin, so the coordinates of a point are converted
    // separately.
    X_D2L(reinterpret_cast<int*>(&p[i].x), 1);
    Y_D2L(reinterpret_cast<int*>(&p[i].y), 1);
  }
}

void CViewContext::L2D(CPoint* p, int n) const {
  for (int i = 0; i < n; ++i) {
    X_L2D(reinterpret_cast<int*>(&p[i].x), 1);
    Y_L2D(reinterpret_cast<int*>(&p[i].y), 1);
  }
}

void CViewContext::D2L(CRect* r, int n) const {
  for (int i = 0; i < n; ++i) {
    CPoint corners[2] = {r[i].TopLeft(), r[i].BottomRight()};
    D2L(corners, 2);
    // The rectangle is not normalised: where the y axis points upward, device (0, 0, 100, 100)
    // gets a logical top greater than its bottom.
    r[i].SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }
}

void CViewContext::L2D(CRect* r, int n) const {
  for (int i = 0; i < n; ++i) {
    CPoint corners[2] = {r[i].TopLeft(), r[i].BottomRight()};
    L2D(corners, 2);
    r[i].SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }
}

// Plain lengths take only the zoom: no scroll, origin or axis sign.
void CViewContext::D2L(int* v, int n) const { baseP2PL(v, n); }
void CViewContext::L2D(int* v, int n) const { basePL2P(v, n); }

void CViewContext::D2L(CSize* s, int n) const {
  for (int i = 0; i < n; ++i) {
    int v[2] = {int(s[i].cx), int(s[i].cy)};
    baseP2PL(v, 2);
    // A size takes the zoom and the axis sign but neither scroll nor origin. The product is formed
    // in 64 bits because negating INT_MIN does not fit an int.
    s[i].cx = Saturate(std::int64_t(v[0]) * XSign());
    s[i].cy = Saturate(std::int64_t(v[1]) * YSign());
  }
}

void CViewContext::L2D(CSize* s, int n) const {
  for (int i = 0; i < n; ++i) {
    int v[2] = {int(s[i].cx), int(s[i].cy)};
    basePL2P(v, 2);
    s[i].cx = Saturate(std::int64_t(v[0]) * XSign());
    s[i].cy = Saturate(std::int64_t(v[1]) * YSign());
  }
}

// ---- Page and viewport ----

CRect CViewContext::rcLPage() const { return m_pMapPage ? m_pMapPage->PageRect() : CRect(0, 0, 0, 0); }

CRect CViewContext::rcDPage() const {
  CRect r = rcLPage();
  L2D(&r);
  return r;
}

CSize CViewContext::szLPage() const { return m_pMapPage ? m_pMapPage->Size() : CSize(0, 0); }

CSize CViewContext::szDPage() const {
  CSize s = szLPage();
  L2D(&s);
  return s;
}

CRect CViewContext::rcLViewport() const {
  CRect r = m_rcViewport;
  D2L(&r);
  return r;
}

CSize CViewContext::szLViewport() const {
  CSize s = szDViewport();
  D2L(&s);
  return s;
}

CPoint CViewContext::ptLViewportOrg() const {
  CPoint p = ptDViewportOrg();
  D2L(&p);
  return p;
}

void CViewContext::SetViewport(CRect* r) {
  if (!r) {
    m_rcViewport.SetRect(0, 0, 0, 0);
    return;
  }
  // The caller's own rectangle is normalised too, not just the stored copy.
  r->NormalizeRect();
  m_rcViewport = *r;
}

void CViewContext::SetViewport(CWnd* w) {
  CRect client;
  w->GetClientRect(&client);
  SetViewport(&client);
}

// Only the all-zero rectangle counts as no viewport; an empty one such as (5, 5, 5, 5) is active.
BOOL CViewContext::IsActive() const { return m_pMapPage && !(m_rcViewport == CRect(0, 0, 0, 0)); }

// ---- Scroll and zoom ----

void CViewContext::SetStrictScroll(BOOL strict) {
  const CPoint pos = ScrollPos();
  m_bStrict = strict;
  // Atomize reads m_bStrict, so the flag has to be set first. Switching on moves 15 to 20;
  // switching off keeps the snapped position.
  baseSetScroll(pos.x, pos.y);
}

int CViewContext::Atomize(int v) const {
  if (!m_bStrict) return v;
  // The nearest multiple of the atom, halves away from zero: with atom 10, 24 gives 20 and -15
  // gives -20.
  return Saturate(std::int64_t(Round(double(v) / m_nAtom)) * m_nAtom);
}

// A zoom of 0 or less (or no number at all) would give no divisor: the
// current one stays. An infinite zoom (showing a rectangle without extent)
// is the largest.
void CViewContext::ScaleTo(double z) {
  if (std::isnan(z) || z <= 0) return;
  baseSetZoom(z);
}

// 0 / 0 is not a number and changes nothing; a positive number over 0 is infinite and gives
// divisor 1.
void CViewContext::ScaleTo(int num, int den) { ScaleTo(double(num) / double(den)); }

void CViewContext::IncrementScale() {
  // Steps are even in the divisor, not in the zoom: with atom 10, going from 10 to 9 raises the
  // zoom from 1 to 1.11, from 2 to 1 it doubles.
  if (m_nDivisor > 1) --m_nDivisor;
}

void CViewContext::DecrementScale() {
  if (m_nDivisor < INT_MAX) ++m_nDivisor;
}

void CViewContext::SetZoomAtom(int a) {
  if (a < 1) return;  // the atom stays positive
  // The zoom depends on the atom, so it is read before the atom changes and then approximated with
  // the new one.
  const double zoom = baseGetZoom();
  m_nAtom = a;
  baseSetZoom(zoom);
}

// ---- Centring and showing ----

void CViewContext::Center(CPoint* lp) {
  const CRect page = rcLPage();
  CSize d(Saturate(std::int64_t(lp->x) - page.left), Saturate(std::int64_t(lp->y) - page.top));
  // The offset from the page's corner is converted as a size, so a y axis that points upward still
  // gives a positive distance down the page. Half the viewport is then taken off to bring the
  // point to its middle.
  L2D(&d);
  baseSetScroll(d.cx - m_rcViewport.Width() / 2, d.cy - m_rcViewport.Height() / 2);
}

void CViewContext::Center(CRect* r) {
  CPoint centre(Saturate((std::int64_t(r->left) + r->right) / 2), Saturate((std::int64_t(r->top) + r->bottom) / 2));
  Center(&centre);
}

void CViewContext::Show(CRect* lr) {
  // The absolute value is needed because a logical rectangle may run downward in y. A rectangle
  // without width divides by zero in floating point, which gives an infinite zoom.
  const double zx = double(m_rcViewport.Width()) / std::fabs(double(lr->right) - lr->left);
  const double zy = double(m_rcViewport.Height()) / std::fabs(double(lr->bottom) - lr->top);
  // The smaller ratio lets both directions fit. Centring comes after it because Center converts
  // with the new divisor.
  ScaleTo(zx < zy ? zx : zy);
  Center(lr);
}

void CViewContext::ShowFullPage() {
  CRect page = rcLPage();
  Show(&page);
}

// ---- Drawing ----

void CViewContext::SetDC(CDC* dc) const {
  const CRect logical = rcLViewport();
  C_extended_dc::assert_valid(dc);
  C_extended_dc::setMapMode(dc, MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent has to be set before the viewport extent, since GDI adjusts
  // the latter to keep both axes at one scale. A negative logical height makes y run upward.
  C_extended_dc::setWindowOrg(dc, logical.left, logical.top);
  C_extended_dc::setWindowExt(dc, logical.right - logical.left, logical.bottom - logical.top);
  C_extended_dc::setViewportOrg(dc, m_rcViewport.left, m_rcViewport.top);
  C_extended_dc::setViewportExt(dc, m_rcViewport.Width(), m_rcViewport.Height());
}

void CViewContext::Invalidate(CViewContext* old, CWnd* wnd, BOOL erase) const {
  if (!wnd || !wnd->m_hWnd) return;
  if (baseGetZoom() != old->baseGetZoom()) {
    // After a zoom change no old pixel can be reused, so the background is erased whatever the
    // caller asked for.
    wnd->InvalidateRect(nullptr, TRUE);
    return;
  }
  // The picture moves against the scroll: going from 0 to 30 shifts it by -30.
  const int dx = old->ScrollPosX() - ScrollPosX();
  const int dy = old->ScrollPosY() - ScrollPosY();
  if (dx == 0 && dy == 0) return;
  // At multiples of the atom the scroll converts to page units without rounding: with atom 10 and
  // divisor 3, 20 gives exactly 6, but 15 gives 4.5. Only then do shifted pixels agree with newly
  // drawn ones. An axis that did not move is not held to this.
  const bool xOnAtoms = ScrollPosX() % m_nAtom == 0 && old->ScrollPosX() % old->m_nAtom == 0;
  const bool yOnAtoms = ScrollPosY() % m_nAtom == 0 && old->ScrollPosY() % old->m_nAtom == 0;
  if ((dx != 0 && !xOnAtoms) || (dy != 0 && !yOnAtoms)) {
    wnd->InvalidateRect(nullptr, TRUE);
    return;
  }
  ::ScrollWindowEx(wnd->m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | (erase ? SW_ERASE : 0));
}
