// The ruler bar: geometry from the view context, graduations, painting,
// scrolling and the mouse indicator.
#include "framont/BaseRulerBar.h"

#include <algorithm>
#include <cmath>

#include "framont/GraphView.h"
#include "ostrel/ColorCursor.h"

// Draws a graduated ruler beside a graph view and shows the mouse position on it. UpdateSize is
// the centre: it reads the view context, sets the graduated rectangle in ruler pixels and in view
// units, and has UpdateParameters choose the step. DrawRuler then paints from those stored values,
// so they must be current before a paint. Scroll shifts the existing pixels, measures again and
// repaints the strips at the ends. The indicator is drawn outside painting in an inverting mode,
// so pending paints are flushed before it is drawn or erased.
IMPLEMENT_DYNCREATE(CBaseRulerBar, CControlBar)

namespace {

enum { kMajor, kHalf, kMinor };

CString Decimal(int v) {
  CString text;
  text.Format("%d", v);
  return text;
}

}  // namespace

// Finds the smallest power of ten, from 10 up, that exceeds the label width, and the first and
// last major positions. With a width of 250 the step goes 10, 100, 1000, and half labels are on
// because 1000 > 500. The range 1234 to 5678 then gives 1000 and 5000. The loop's limit keeps the
// step at 1000000000 at most, which fits an int.
SRulerGraduation RulerGraduation(int nLower, int nUpper, int nLabelWidth) {
  SRulerGraduation g{10, 0, 0, FALSE};
  while (g.nStep <= nLabelWidth && g.nStep <= 100000000) g.nStep *= 10;
  g.bHalfLabels = g.nStep > 2 * nLabelWidth;
  g.nFirstGrad = nLower / g.nStep * g.nStep;
  // Integer division rounds toward zero, so a negative bound needs one more step down: -1234 gives
  // -1000, then -2000. A bound of 0 also gets the extra step, which falls outside the range and is
  // clipped.
  if (nLower <= 0) g.nFirstGrad -= g.nStep;
  g.nLastGrad = nUpper / g.nStep * g.nStep;
  return g;
}

CBaseRulerBar::CBaseRulerBar(UINT nIDBitmap) : m_pIndicator(new CColorCursor(nIDBitmap, kCell, kCell)) {
  CreateFonts();
}

// Sets up the fonts but creates no indicator, which is why the indicator methods test m_pIndicator
// before using it.
CBaseRulerBar::CBaseRulerBar() { CreateFonts(); }

CBaseRulerBar::~CBaseRulerBar() { delete m_pIndicator; }

void CBaseRulerBar::CreateFonts() {
  const auto make = [](CFont& font, int height, int weight, int escapement) {
    // The escapement is in tenths of a degree, so 900 turns the text a quarter turn to read
    // upwards on a vertical ruler. The negative heights ask for a character height rather than a
    // cell height.
    font.CreateFont(height, 0, escapement, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                    CLIP_CHARACTER_PRECIS, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, "Arial");
  };
  make(m_fontLabel, -11, FW_NORMAL, 0);
  make(m_fontLabelVert, -11, FW_NORMAL, 900);
  make(m_fontHalf, -9, FW_BOLD, 0);
  make(m_fontHalfVert, -9, FW_BOLD, 900);
}

// Stores the type and returns the old one. Nothing is measured or repainted here, so a ruler
// already on screen needs UpdateSize(TRUE) afterwards.
UINT CBaseRulerBar::SetType(UINT nType) {
  const UINT old = m_nRulerType;
  m_nRulerType = nType;
  return old;
}

BOOL CBaseRulerBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // CWnd::Create is called directly, so the bar style has to be stored by hand, and before
  // creation, because CControlBar works from m_dwStyle.
  m_dwStyle = dwStyle;
  return CWnd::Create(AFX_WNDCONTROLBAR, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID) &&
         m_hWnd != nullptr;
}

// Gives null when no view is set or when it is of another class. The conversions then leave their
// argument unchanged, and measuring and drawing do nothing.
CGraphView* CBaseRulerBar::GraphView() const { return dynamic_cast<CGraphView*>(m_pView); }

CSize CBaseRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  if (bHorz) size.cy = kThickness;
  else size.cx = kThickness;
  return size;
}

void CBaseRulerBar::DoPaint(CDC* pDC) { DrawRuler(pDC); }

// The graduated area depends on the ruler's size: a layout that resizes it
// (the frame's, not only the child's) gets it measured and drawn again.
LRESULT CBaseRulerBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CControlBar::WindowProc(nMsg, wParam, lParam);
  if (nMsg == WM_SIZE) UpdateSize(TRUE);
  return result;
}

// ---- Conversions ----

void CBaseRulerBar::RulerToView(CPoint* p) const {
  // Goes through screen coordinates because ruler and view are separate windows: ruler client,
  // screen, view client, then logical units. ViewToRuler takes the same path backwards.
  CGraphView* view = GraphView();
  if (!view) return;
  ClientToScreen(p);
  view->ScreenToClient(p);
  view->GetViewContext().D2L(p);
}

void CBaseRulerBar::ViewToRuler(CPoint* p) const {
  CGraphView* view = GraphView();
  if (!view) return;
  view->GetViewContext().L2D(p);
  view->ClientToScreen(p);
  ScreenToClient(p);
}

void CBaseRulerBar::RulerToView(CRect* r) const {
  CPoint a = r->TopLeft(), b = r->BottomRight();
  RulerToView(&a);
  RulerToView(&b);
  // Writes back the coordinates along the ruler and leaves the others alone. After UpdateSize,
  // m_rcLogic therefore holds view units along the ruler and plain pixels across it.
  if (IsHorizontal()) r->left = a.x, r->right = b.x;
  else r->top = a.y, r->bottom = b.y;
}

void CBaseRulerBar::ViewToRuler(CRect* r) const {
  CPoint a = r->TopLeft(), b = r->BottomRight();
  ViewToRuler(&a);
  ViewToRuler(&b);
  if (IsHorizontal()) r->left = a.x, r->right = b.x;
  else r->top = a.y, r->bottom = b.y;
}

void CBaseRulerBar::RulerToView(CSize* s) const {
  if (CGraphView* view = GraphView()) view->GetViewContext().D2L(s);
}

void CBaseRulerBar::ViewToRuler(CSize* s) const {
  if (CGraphView* view = GraphView()) view->GetViewContext().L2D(s);
}

// ---- Geometry ----

void CBaseRulerBar::UpdateSize(BOOL bRepaint) {
  CGraphView* view = GraphView();
  if (!view || !m_hWnd) return;
  const CViewContext& context = view->GetViewContext();
  CRect page = context.rcDPage();
  page.NormalizeRect();
  CRect viewport = context.rcDViewport();
  viewport.NormalizeRect();
  CRect visible;
  // The ruler covers the part of the page that is visible in the viewport. Both rectangles are
  // normalized first, since IntersectRect treats a reversed rectangle as empty.
  visible.IntersectRect(&page, &viewport);
  view->ClientToScreen(&visible);
  ScreenToClient(&visible);
  CRect r;
  GetClientRect(&r);
  if (IsHorizontal()) {
    r.left = visible.left;
    r.right = visible.right;
    r.top += 2;
    r.bottom -= 4;
  } else {
    r.top = visible.top;
    r.bottom = visible.bottom;
    r.left += 2;
    r.right -= 4;
  }
  m_rcGrad = r;
  m_rcLogic = r;
  // Must follow the assignment of m_rcGrad and come before UpdateParameters, which takes its
  // bounds from m_rcLogic.
  RulerToView(&m_rcLogic);
  UpdateParameters();
  if (bRepaint) Invalidate(TRUE);
}

BOOL CBaseRulerBar::UpdateParameters() {
  CGraphView* view = GraphView();
  if (!view || !IsRuler()) return TRUE;
  // On a vertical ruler the lower value is taken from the bottom edge, as logical values there
  // grow upwards.
  const int lower = IsHorizontal() ? m_rcLogic.left : m_rcLogic.bottom;
  const int upper = IsHorizontal() ? m_rcLogic.right : m_rcLogic.top;
  CClientDC dc(view);
  int width = 0;
  // Both ends are measured because either may be the wider text: for -500 to 20 the minus sign and
  // the extra digit make the lower bound decide.
  for (int bound : {lower, upper}) {
    CRect text(0, 0, 0, 0);
    dc.DrawText(Decimal(bound), &text, DT_CALCRECT | DT_SINGLELINE);
    width = std::max(width, text.Width());
  }
  // The text width is in pixels, while the step is in logical units, so it is converted before the
  // two are compared.
  view->GetViewContext().D2L(&width, 1);
  const SRulerGraduation g = RulerGraduation(lower, upper, width);
  m_nStep = g.nStep;
  m_nFirstGrad = g.nFirstGrad;
  m_nLastGrad = g.nLastGrad;
  m_bHalfLabels = g.bHalfLabels;
  return TRUE;
}

BOOL CBaseRulerBar::GetFontSize(SIZE* pSize) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(&m_fontLabel);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  if (pSize) *pSize = SIZE{tm.tmAveCharWidth, tm.tmHeight};
  return TRUE;
}

// ---- Painting ----

void CBaseRulerBar::DrawRuler(CDC* pDC) {
  if (!GraphView() || !IsRuler()) return;
  const CRect r = m_rcGrad;
  const bool horz = IsHorizontal();
  {
    CPen shadow(PS_SOLID, 2, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* old = pDC->SelectObject(&shadow);
    if (horz) {
      pDC->MoveTo(r.left + 1, r.bottom);
      pDC->LineTo(r.right + 1, r.bottom);
      pDC->LineTo(r.right + 1, r.top + 1);
    } else {
      pDC->MoveTo(r.right, r.top + 1);
      pDC->LineTo(r.right, r.bottom + 1);
      pDC->LineTo(r.left + 1, r.bottom + 1);
    }
    // The old pen goes back before the block ends, because the shadow pen is destroyed there and
    // must not still be selected.
    pDC->SelectObject(old);
  }
  CBrush face(::GetSysColor(COLOR_BTNFACE)), band(::GetSysColor(COLOR_BTNSHADOW));
  CPen* oldPen = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
  CBrush* oldBrush = pDC->SelectObject(&face);
  pDC->Rectangle(&r);
  // Without a pen, Rectangle fills the band along the tick bases and draws no outline around it.
  pDC->SelectStockObject(NULL_PEN);
  pDC->SelectObject(&band);
  if (horz) pDC->Rectangle(r.left + 1, r.bottom - 5, r.right, r.bottom);
  else pDC->Rectangle(r.right - 5, r.top + 1, r.right, r.bottom);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);

  const int saved = pDC->SaveDC();
  // Graduations start before the visible range and run past it, so clipping to the graduated area
  // keeps them off the rest of the bar.
  pDC->IntersectClipRect(&r);
  CRect clip;
  pDC->GetClipBox(&clip);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  // A 64-bit counter lets the last addition pass the int range without overflowing, which would
  // otherwise be possible with large steps.
  for (long long p = m_nFirstGrad; p <= m_nLastGrad; p += m_nStep) {
    double pos = static_cast<double>(p);
    // Splits the step into ten. With a step of 1000, position 2000 is a major tick, 2500 a half
    // tick and 2100 a minor one.
    for (int i = 0; i < 10; ++i, pos += m_nStep / 10.0)
      DrawGraduation(pDC, clip, static_cast<int>(std::trunc(pos)), i == 0 ? kMajor : i == 5 ? kHalf : kMinor);
  }
  pDC->RestoreDC(saved);
}

void CBaseRulerBar::DrawGraduation(CDC* pDC, const CRect& clip, int nPos, int nKind) {
  const CRect& r = m_rcGrad;
  const bool horz = IsHorizontal();
  CPoint at(nPos, nPos);
  ViewToRuler(&at);
  // This is the gap left between the tip and the far edge, so the smallest value gives the longest
  // tick: major ticks stop 4 pixels short, minor ones 12.
  const int reach = nKind == kMajor ? 4 : nKind == kHalf ? 10 : 12;
  // Along the ruler: c; across it the tick runs from its base to its tip.
  const int c = horz ? at.x : at.y;
  const int base = horz ? r.bottom - 1 : r.right - 1;
  const int tip = (horz ? r.top : r.left) + reach;
  const CPoint from = horz ? CPoint(c, base) : CPoint(base, c);
  const CPoint to = horz ? CPoint(c, tip) : CPoint(tip, c);
  if (!clip.PtInRect(from) && !clip.PtInRect(to)) return;
  CPen text(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT)), light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen* old = pDC->SelectObject(&text);
  pDC->MoveTo(from);
  pDC->LineTo(to);
  // A highlight line one pixel further along gives the tick an engraved look.
  pDC->SelectObject(&light);
  if (horz) {
    pDC->MoveTo(c + 1, base - 2);
    pDC->LineTo(c + 1, tip);
  } else {
    pDC->MoveTo(base - 2, c + 1);
    pDC->LineTo(tip, c + 1);
  }
  pDC->SelectObject(old);
  if (nKind == kHalf && !m_bHalfLabels) return;
  if (nKind == kMinor) return;
  // Labels show a tenth of the logical position, so 2000 is written as 200.
  const CString label = Decimal(nPos / 10);
  CFont* font = nKind == kMajor ? (horz ? &m_fontLabel : &m_fontLabelVert) : (horz ? &m_fontHalf : &m_fontHalfVert);
  CFont* oldFont = pDC->SelectObject(font);
  if (nKind == kMajor) {
    if (horz) pDC->TextOut(c + 3, r.top - 1, label);
    else pDC->TextOut(r.left, c - 1, label);
  } else {
    if (horz) pDC->TextOut(c + 3, r.top + 2, label);
    else pDC->TextOut(r.left + 1, c - 3, label);
  }
  pDC->SelectObject(oldFont);
}

// ---- Scrolling ----

void CBaseRulerBar::Scroll(int d) {
  if (!GraphView() || !IsRuler() || !m_hWnd) return;
  // The mark has to go first. ScrollWindow would carry its pixels along, and a later erase at the
  // old place would draw a stray mark instead of removing one.
  EraseIndicator();
  const bool horz = IsHorizontal();
  CRect clip = m_rcGrad;
  if (horz) clip.DeflateRect(2, 0);
  else clip.DeflateRect(0, 1);
  // A positive distance moves the graduations left or up. The clip is a little smaller than the
  // ruler, so the outline at its ends stays in place.
  ScrollWindow(horz ? -d : 0, horz ? 0 : -d, &m_rcGrad, &clip);
  // Updates the graduations for the scrolled view without invalidating the whole bar; the bands
  // below cover what needs repainting.
  UpdateSize(FALSE);
  const CRect& r = m_rcGrad;
  const auto band = [&](int l, int t, int rr, int b) {
    CRect area(l, t, rr, b);
    area.NormalizeRect();
    InvalidateRect(&area, FALSE);
  };
  if (horz) {
    if (d > 0) {
      // For a scroll of 8, the strip from 8 pixels before the right end to 8 after it is redrawn,
      // then a narrower one at the left end to restore the outline.
      band(r.right - d, r.top, r.right + d, r.bottom + 1);
      band(r.left - 2 - d, r.top, r.left + 2, r.bottom + 1);
    } else {
      band(r.left + d, r.top, r.left - d, r.bottom + 1);
    }
  } else if (d >= 0) {
    band(r.left, r.bottom - d, r.right + 1, r.bottom + d);
    band(r.left, r.top - d, r.right + 1, r.top + d + 2);
  } else {
    band(r.left, r.top + d, r.right + 1, r.top - d);
    band(r.left, r.bottom + d, r.right + 1, r.bottom - d);
  }
  UpdateWindow();
}

// ---- The indicator ----

void CBaseRulerBar::StartIndicator() {
  if (m_pIndicator) m_bIndicator = TRUE;
}

void CBaseRulerBar::StopIndicator() {
  if (!m_pIndicator) return;
  // Erasing comes before Initialize and before the flag is cleared. Afterwards UpdateIndicator
  // draws nothing until StartIndicator is called.
  EraseIndicator();
  m_pIndicator->Initialize();
  m_bIndicator = FALSE;
}

void CBaseRulerBar::TraceIndicator() {
  if (!m_pIndicator || !m_hWnd) return;
  // Pending paints run now; if they ran after the drawing, they would wipe the mark while it was
  // still taken as shown.
  UpdateWindow();
  CClientDC dc(this);
  dc.SetROP2(R2_NOTXORPEN);
  m_pIndicator->Draw(&dc, TRUE, nullptr);
}

void CBaseRulerBar::EraseIndicator() {
  if (!m_pIndicator || !m_hWnd) return;
  UpdateWindow();
  CClientDC dc(this);
  dc.SetROP2(R2_NOTXORPEN);
  m_pIndicator->Draw(&dc, FALSE, nullptr);
}

void CBaseRulerBar::UpdateIndicator(CPoint* ptScreen) {
  if (!m_pIndicator || !m_hWnd || !ptScreen) return;
  UpdateWindow();
  // Works on a copy, so the caller's point stays in screen coordinates.
  CPoint p = *ptScreen;
  ScreenToClient(&p);
  CClientDC dc(this);
  dc.SetROP2(R2_NOTXORPEN);
  TraceIndicator(&dc, &p);
}

void CBaseRulerBar::TraceIndicator(CDC* pDC, CPoint* p) {
  if (!m_bIndicator || !IsRuler()) return;
  CPoint at;
  if (IsHorizontal()) {
    // Outside the graduated area the mark stops at the nearest end: with a range of 40 to 500, a
    // mouse at 620 gives 500 and the mark goes to 501.
    const int x = std::clamp<int>(p->x, m_rcGrad.left, m_rcGrad.right);
    at = CPoint(x + 1, m_rcGrad.top + 14);
  } else {
    const int y = std::clamp<int>(p->y, m_rcGrad.top, m_rcGrad.bottom);
    at = CPoint(m_rcGrad.left + 10, y + 5);
  }
  m_pIndicator->Draw(pDC, TRUE, &at);
}
