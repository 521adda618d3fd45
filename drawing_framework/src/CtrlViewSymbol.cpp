// The symbol preview control: the fit of the drawing, the frame and the
// drawing or the cross.
#include "plandor/CtrlViewSymbol.h"

#include "export/ExtendedDC.h"
#include "grafex/Grafex.h"
#include "PackedCentre.h"

// Paints a sunken frame and, inside it, a packed drawing scaled to fit, or a cross when there is
// nothing to fit. SetPacked keeps the handle without copying it, so it must stay valid while the
// control paints. PrepareDrawing works out the mapping and leaves it in members, which OnPaint
// applies through PrepareDC; it needs the window to exist. The layer methods change only a mask
// and ask for a repaint, since layers do not affect the fit.
BEGIN_MESSAGE_MAP(CCtrlViewSymbol, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// A stored rectangle that can be fitted: a width and a height.
bool Fittable(HPACKED packed, RECT* pStored) {
  if (!packed) return false;
  *pStored = plandor::StoredRect(packed);
  // Both extents are divisors in PrepareDrawing, so neither may be zero.
  return pStored->right != pStored->left && pStored->top != pStored->bottom;
}

}  // namespace

CCtrlViewSymbol::CCtrlViewSymbol()
    : m_dwLayers(0xFFFFFFFF), m_ptWindowOrg(0, 0), m_ptViewportOrg(0, 0), m_szWindowExt(0, 0), m_szViewportExt(0, 0),
      m_hPacked(nullptr) {}

void CCtrlViewSymbol::SetPacked(void* pPacked) {
  m_hPacked = static_cast<HPACKED>(pPacked);
  // A refused drawing leaves the earlier mapping in the members; OnPaint makes the same test and
  // draws the cross without using it.
  PrepareDrawing();
  if (m_hWnd) Invalidate(TRUE);
}

void CCtrlViewSymbol::ResetLayers(DWORD dwMask) {
  m_dwLayers = dwMask;
  if (m_hWnd) Invalidate(TRUE);
}

void CCtrlViewSymbol::ShowLayer(long lLayer) {
  m_dwLayers |= PrepareLayerMask(lLayer);
  if (m_hWnd) Invalidate(TRUE);
}

void CCtrlViewSymbol::HideLayer(long lLayer) {
  m_dwLayers &= ~PrepareLayerMask(lLayer);
  if (m_hWnd) Invalidate(TRUE);
}

// Layers 32 apart share a bit: 1 and 33 both give mask 2. The unsigned cast keeps the shift within
// 0 to 31 for a negative layer too.
DWORD CCtrlViewSymbol::PrepareLayerMask(long lLayer) { return DWORD(1) << (DWORD(lLayer) % 32); }

// The limiting side fills the area; the other one grows on both sides.
BOOL CCtrlViewSymbol::PrepareDrawing() {
  RECT stored{};
  if (!Fittable(m_hPacked, &stored) || !m_hWnd) return FALSE;
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(10, 10);
  const double cw = area.Width(), ch = area.Height();
  const double rw = double(stored.right) - stored.left, rh = double(stored.top) - stored.bottom;
  const double sx = cw / rw, sy = ch / rh;
  // Example: an area of 200 by 100 and a stored square of 0 to 100 give sx 2 and sy 1. Height
  // limits, d is 50, and the rectangle widens to -50 to 150, the same 2:1 shape as the area.
  if (sy <= sx) {
    const int d = int((cw / sy - rw) * 0.5);
    stored.left -= d;
    stored.right += d;
  } else {
    const int d = int((ch / sx - rh) * 0.5);
    stored.top += d;
    stored.bottom -= d;
  }
  m_ptWindowOrg = CPoint(stored.left, stored.top);
  // With top above bottom the height comes out negative, which turns the drawing's upward y into
  // the screen's downward one.
  m_szWindowExt = CSize(stored.right - stored.left, stored.bottom - stored.top);
  m_ptViewportOrg = area.TopLeft();
  m_szViewportExt = area.Size();
  return TRUE;
}

void CCtrlViewSymbol::PrepareDC(CDC* pDC) {
  // The order matters: GDI ignores extents in the fixed-scale modes, and isotropic mode needs the
  // window extent before the viewport extent.
  C_extended_dc::setMapMode(pDC, MM_ISOTROPIC);
  C_extended_dc::setWindowOrg(pDC, m_ptWindowOrg.x, m_ptWindowOrg.y);
  C_extended_dc::setWindowExt(pDC, m_szWindowExt.cx, m_szWindowExt.cy);
  C_extended_dc::setViewportOrg(pDC, m_ptViewportOrg.x, m_ptViewportOrg.y);
  C_extended_dc::setViewportExt(pDC, m_szViewportExt.cx, m_szViewportExt.cy);
}

void CCtrlViewSymbol::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The sunken frame: grey and black above and left, white below and right.
  CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
  const HGDIOBJ oldPen = C_extended_dc::selectObject(&dc, HGDIOBJ(grey.m_hObject));
  C_extended_dc::moveTo(&dc, client.left, client.bottom);
  C_extended_dc::lineTo(&dc, client.left, client.top);
  C_extended_dc::lineTo(&dc, client.right, client.top);
  C_extended_dc::selectStockObject(&dc, BLACK_PEN);
  C_extended_dc::moveTo(&dc, client.left + 1, client.bottom);
  C_extended_dc::lineTo(&dc, client.left + 1, client.top + 1);
  C_extended_dc::lineTo(&dc, client.right, client.top + 1);
  C_extended_dc::selectStockObject(&dc, WHITE_PEN);
  // There is no moveTo because the line goes on from the end of the black one.
  C_extended_dc::lineTo(&dc, client.right, client.bottom);
  C_extended_dc::lineTo(&dc, client.left, client.bottom);
  CRect inside = client;
  inside.DeflateRect(2, 2);
  C_extended_dc::rectangle(&dc, inside.left, inside.top, inside.right + 1, inside.bottom + 1);
  // The grey pen is destroyed before dc, so it must not be left selected.
  C_extended_dc::selectObject(&dc, oldPen);

  RECT stored{};
  if (!Fittable(m_hPacked, &stored)) {
    // No drawing, or one without a width or a height: the cross.
    const HGDIOBJ before = C_extended_dc::selectStockObject(&dc, BLACK_PEN);
    C_extended_dc::moveTo(&dc, inside.left, inside.bottom);
    C_extended_dc::lineTo(&dc, inside.right, inside.top);
    C_extended_dc::moveTo(&dc, inside.right, inside.bottom);
    C_extended_dc::lineTo(&dc, inside.left, inside.top);
    C_extended_dc::selectObject(&dc, before);
    return;
  }
  const int saved = C_extended_dc::saveDC(&dc);
  PrepareDC(&dc);
  // IntersectClipRect takes logical units, so the corners are converted under the new mapping; the
  // flipped y axis then calls for NormalizeRect.
  CPoint corners[2] = {inside.TopLeft(), inside.BottomRight()};
  dc.DPtoLP(corners, 2);
  CRect clip(corners[0], corners[1]);
  clip.NormalizeRect();
  dc.IntersectClipRect(&clip);
  SK_DrawPackedEx(nullptr, m_hPacked, dc.GetSafeHdc(), '*', 1, m_dwLayers, 1.0, nullptr, nullptr, 0);
  C_extended_dc::restoreDC(&dc, saved);
}
