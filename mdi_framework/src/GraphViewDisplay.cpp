// The graphic view's display: following changes of the page map, size,
// scroll and zoom with the least repainting, painting, scrolling and zoom.
#include <afxext.h>

#include <memory>

#include "MdiIndicators.h"
#include "export/ExtendedDC.h"
#include "framont/BaseDoc.h"
#include "framont/Cursor.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "framont/GraphView.h"
#include "framont/MapPage.h"

// ---- Update protocol ----

void CGraphView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  UpdatePageDef();
  CView::OnUpdate(pSender, lHint, pHint);
}

// Update(1) has to run before SetMapPage because it copies the context as it was; Update(2) then
// compares that copy with the new state to decide what to lay out and repaint. The map stays null,
// and is passed on as null, when the command does not fill it in.
void CGraphView::UpdatePageDef() {
  CMapPage* map = nullptr;
  SendCommand(ID_FRAMONT_GETPAGEDEF, &map);
  Update(1);
  m_viewContext.SetMapPage(map);
  Update(2);
}

// Brackets a change of m_viewContext: phase 1 opens, phase 2 closes, and pairs may nest. With
// OnCmdEspacePreced around UndoVCChanges the level goes 1, 2, 1, 0, and the work runs only at 0.
// While it runs, m_bInUpdate makes further calls return at once, so the layout steps can change
// the context without starting another round.
void CGraphView::Update(BYTE phase) {
  if (m_bInUpdate) return;
  if (phase & 1) {
    if (m_nUpdateLevel == 0 && m_viewContext.IsActive()) {
      delete m_pOldContext;
      // Copied at level 0 only, so that a nested bracket cannot replace the state from before the
      // first change.
      m_pOldContext = new CViewContext(&m_viewContext);
    }
    ++m_nUpdateLevel;
  }
  if (phase & 2) {
    if (m_nUpdateLevel > 0) --m_nUpdateLevel;
    if (m_nUpdateLevel != 0 || !m_viewContext.IsActive()) return;
    if (m_pOldContext) {
      DoUpdate();
      delete m_pOldContext;
      m_pOldContext = nullptr;
    } else {
      DoInitialUpdate();
    }
  }
}

void CGraphView::DoInitialUpdate() {
  m_bInUpdate = TRUE;
  initViewRect();
  vrfyMaximizePage();
  updtScrollRange();
  updtViewScroll();
  if (m_hWnd) InvalidateRect(nullptr, TRUE);
  m_bInUpdate = FALSE;
}

// initViewRect and vrfyMaximizePage go first because they can alter the context through Show and
// ShowFullPage; the later tests read the page size and scroll position afresh and so pick up those
// changes too.
void CGraphView::DoUpdate() {
  m_bInUpdate = TRUE;
  const CViewContext& old = *m_pOldContext;
  if (old.szLPage() != m_viewContext.szLPage()) initViewRect();
  if (old.szLViewport() != m_viewContext.szLViewport()) vrfyMaximizePage();
  if (old.szDPage() != m_viewContext.szDPage() || old.szDViewport() != m_viewContext.szDViewport())
    updtScrollRange();
  if (old.ScrollPos() != m_viewContext.ScrollPos()) updtViewScroll();
  SmartInvalidate();
  m_bInUpdate = FALSE;
}

void CGraphView::SmartInvalidate() {
  if (m_pOldContext && m_hWnd) m_viewContext.Invalidate(m_pOldContext, this, TRUE);
}

// The rectangle goes out as all zeros, and if it comes back that way the view is left as it is.
void CGraphView::initViewRect() {
  CRect first(0, 0, 0, 0);
  SendCommand(ID_FRAMONT_INITRECT, static_cast<RECT*>(&first));
  if (first != CRect(0, 0, 0, 0)) m_viewContext.Show(&first);
}

// During an update this goes on only when the viewport grew in both directions. The full page is
// then shown if the page plus a tenth still fits: a 400 x 300 page in a 500 x 400 viewport gives
// 440 < 500 and 330 < 400.
void CGraphView::vrfyMaximizePage() {
  const CSize v = m_viewContext.szDViewport();
  if (m_pOldContext) {
    const CSize was = m_pOldContext->szDViewport();
    if (!(v.cx > was.cx && v.cy > was.cy)) return;
  }
  const CSize p = m_viewContext.szDPage();
  if (int(p.cx * 1.1) < v.cx && int(1.1 * p.cy) < v.cy) m_viewContext.ShowFullPage();
}

void CGraphView::updtScrollRange() {
  if (!m_hWnd) return;
  const int m = m_nScrollMargin;
  const CSize p = m_viewContext.szDPage();
  CRect v = m_viewContext.rcDViewport();
  // With a margin of 10, a page 1000 wide and a viewport 400 wide, the range before Atomize is -10
  // to 610. A page that fits with both margins gets the range 0 to 0, which hides the bar. Three
  // passes at most, so bars that keep changing each other's room cannot loop for ever.
  for (int pass = 0; pass < 3; ++pass) {
    if (p.cx + 2 * m > v.Width())
      SetScrollRange(SB_HORZ, m_viewContext.Atomize(-m), m_viewContext.Atomize(m - v.Width() + p.cx), TRUE);
    else
      SetScrollRange(SB_HORZ, 0, 0, TRUE);
    if (p.cy + 2 * m > v.Height())
      SetScrollRange(SB_VERT, m_viewContext.Atomize(-m), m_viewContext.Atomize(m - v.Height() + p.cy), TRUE);
    else
      SetScrollRange(SB_VERT, 0, 0, TRUE);
    CRect client;
    GetClientRect(&client);
    ResetViewport(&client);
    // A bar that appeared or vanished changed the client area: again.
    if (client == v) break;
    v = client;
  }
  // An end-of-scroll code keeps the current position but still clamps it, which pulls a position
  // left outside the new range back into it.
  OnHScroll(SB_ENDSCROLL, 0, nullptr);
  OnVScroll(SB_ENDSCROLL, 0, nullptr);
}

void CGraphView::updtViewScroll() {
  if (!m_hWnd) return;
  SetScrollPos(SB_HORZ, m_viewContext.ScrollPosX(), TRUE);
  SetScrollPos(SB_VERT, m_viewContext.ScrollPosY(), TRUE);
}

void CGraphView::ResetViewport(CRect* rcClient) {
  // An unchanged client area starts no round, so a repeated size message costs nothing.
  if (m_viewContext.IsActive() && *rcClient == m_viewContext.GetViewport()) return;
  Update(1);
  m_viewContext.SetViewport(rcClient);
  Update(2);
}

void CGraphView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  ResetViewport(&client);
}

void CGraphView::OnPrepareDC(CDC* pDC, CPrintInfo*) {
  if (m_viewContext.IsActive()) m_viewContext.SetDC(pDC);
}

// ---- Colours ----

void CGraphView::SetColors(COLORREF crBackground, COLORREF crPage) {
  // The old brushes must go first, since a CBrush that still holds a handle cannot take a new one.
  // Nothing is repainted here.
  m_brBackground.DeleteObject();
  m_brPage.DeleteObject();
  m_brBackground.CreateSolidBrush(crBackground);
  m_brPage.CreateSolidBrush(crPage);
}

void CGraphView::SetDefaultColors() { SetColors(::GetSysColor(COLOR_APPWORKSPACE), ::GetSysColor(COLOR_WINDOW)); }

namespace {

// The colours are kept only in the brushes and are read back from there; without a brush the
// result is 0, black.
COLORREF BrushColor(const CBrush& brush) {
  LOGBRUSH lb{};
  if (!brush.m_hObject || !::GetObject(brush.m_hObject, sizeof lb, &lb)) return 0;
  return lb.lbColor;
}

}  // namespace

COLORREF CGraphView::PageColor() const { return BrushColor(m_brPage); }
COLORREF CGraphView::MarginColor() const { return BrushColor(m_brBackground); }

// ---- Painting ----

BOOL CGraphView::OnEraseBkgnd(CDC* pDC) {
  CRect c;
  GetClientRect(&c);
  if (!m_viewContext.IsActive()) {
    CBrush* oldBrush = pDC->SelectObject(&m_brBackground);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    // With a null pen, Rectangle fills one pixel less to the right and below, hence the + 1 to
    // reach the last client pixel.
    pDC->Rectangle(c.left, c.top, c.right + 1, c.bottom + 1);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    return TRUE;
  }
  CRect d = m_viewContext.rcDPage();
  d.NormalizeRect();
  // The page with its one-pixel black frame.
  CBrush* oldBrush = pDC->SelectObject(&m_brPage);
  CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
  pDC->Rectangle(d.left, d.top, d.right + 1, d.bottom + 1);
  // The background around it.
  pDC->SelectObject(&m_brBackground);
  pDC->SelectStockObject(NULL_PEN);
  // The four fills stop at the frame: with d.top at 10, this one covers the rows up to 9 and
  // leaves row 10 black.
  pDC->Rectangle(c.left, c.top, c.right + 1, d.top + 1);
  pDC->Rectangle(c.left, d.bottom + 1, c.right + 1, c.bottom + 1);
  pDC->Rectangle(c.left, c.top, d.left + 1, c.bottom + 1);
  pDC->Rectangle(d.right + 1, c.top, c.right + 1, c.bottom + 1);
  // oldPen and oldBrush come from the first selections, so they are the objects the DC arrived
  // with.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
  // The shadow: a 50 % checkerboard ANDed onto two bands.
  static const WORD kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  CBitmap pattern;
  pattern.CreateBitmap(8, 8, 1, 1, kChecker);
  CBrush shadow;
  shadow.CreatePatternBrush(&pattern);
  CBrush* before = pDC->SelectObject(&shadow);
  // Both bands start 6 pixels in and end 6 pixels beyond the page, so they overlap in the corner.
  // ANDing the same pattern there twice changes nothing more.
  pDC->PatBlt(d.right + 1, d.top + 6, 6, d.bottom - d.top + 1, 0x00A000C9);  // PATAND
  pDC->PatBlt(d.left + 6, d.bottom + 1, d.right - d.left + 1, 6, 0x00A000C9);
  // The brush has to leave the DC before it is deleted, as GDI does not delete a selected object.
  pDC->SelectObject(before);
  shadow.DeleteObject();
  pattern.DeleteObject();
  return TRUE;
}

void CGraphView::OnDraw(CDC* pDC) {
  if (!m_viewContext.IsActive()) return;
  // Grid and tool feedback are screen aids: a printout shows the data only.
  const bool printing = C_extended_dc::isPrinting(pDC);
  if (!printing) {
    DrawGrid(pDC);
    DrawCursors(pDC);
  }
  if (auto* doc = dynamic_cast<CBaseDoc*>(GetDocument())) doc->OnDrawData(pDC, 0, nullptr);
  framont::TraceIndicator(GetMDI());
}

void CGraphView::DrawGrid(CDC* pDC) {
  // In this mode a pen keeps its own colour on white, and drawing the same thing a second time
  // restores what was there.
  const int old = C_extended_dc::setROP2(pDC, R2_NOTXORPEN);
  m_pFilter->PaintFilter(pDC);
  C_extended_dc::setROP2(pDC, old);
}

void CGraphView::DrawCursors(CDC* pDC) {
  const int old = C_extended_dc::setROP2(pDC, R2_NOTXORPEN);
  // Runs from the bottom of the stack up to and including the current cursor; empty places are
  // skipped.
  for (int i = 0; i <= m_nCurCursor; ++i)
    if (CCursor* tool = GetCursorAt(i)) tool->PaintCursor(pDC);
  C_extended_dc::setROP2(pDC, old);
}

LRESULT CGraphView::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  UpdateWindow();
  return 0;
}

// ---- Scrolling ----

void CGraphView::BeginScrollSequence() {
  // Later scroll codes of the same drag must not get past this line: the grid is hidden by then,
  // and recording that would keep it from coming back.
  if (m_bScrollTime) return;
  m_bGridWasVisible = m_pFilter->GetVisibilityFilter();
  if (m_bGridWasVisible) OnCmdShowFilter();
  m_bScrollTime = TRUE;
}

void CGraphView::EndScrollSequence() {
  framont::TraceIndicator(GetMDI());
  int one = 1;
  CCursor::SendCommand(ID_FRAMONT_RULERSIZE, &one);
  // OnCmdShowFilter toggles, so it is called only if the grid is still hidden.
  if (m_bGridWasVisible && !m_pFilter->GetVisibilityFilter()) OnCmdShowFilter();
  m_bGridWasVisible = FALSE;
  m_bScrollTime = FALSE;
}

void CGraphView::ScrollBy(int nBar, UINT nSBCode, UINT nPos) {
  BeginScrollSequence();
  if (!m_viewContext.IsActive()) return;
  int min = 0, max = 0;
  GetScrollRange(nBar, &min, &max);
  const bool horizontal = nBar == SB_HORZ;
  const int cur = horizontal ? m_viewContext.ScrollPosX() : m_viewContext.ScrollPosY();
  const int s = horizontal ? m_nLineStepX : m_nLineStepY;
  int pos;
  switch (nSBCode) {
    case SB_LINEUP: pos = cur - s; break;
    case SB_LINEDOWN: pos = cur + s; break;
    case SB_PAGEUP: pos = cur - 10 * s; break;
    case SB_PAGEDOWN: pos = cur + 10 * s; break;
    case SB_THUMBPOSITION:
    // Rounds the thumb down to a whole line step: with a step of 20, position 57 becomes 40.
    case SB_THUMBTRACK: pos = (int(nPos) / s) * s; break;
    case SB_TOP: pos = min; break;
    case SB_BOTTOM: pos = max; break;
    case SB_ENDSCROLL:
      pos = cur;
      EndScrollSequence();
      break;
    default: pos = int(nPos); break;
  }
  // This is the range updtScrollRange sets when the page fits, and then there is nothing to
  // scroll.
  if (min == 0 && max == 0) return;
  if (pos > max) pos = max;
  if (pos < min) pos = min;
  m_bDoScroll = FALSE;
  if (pos == cur) return;
  Update(1);
  if (horizontal) m_viewContext.SetScrollPosX(pos);
  else m_viewContext.SetScrollPosY(pos);
  Update(2);
  // The rulers get the direction, 1 for horizontal and 2 for vertical, and the distance moved.
  int change[2] = {horizontal ? 1 : 2, pos - cur};
  CCursor::SendCommand(ID_FRAMONT_RULERSCROLL, change);
  m_bDoScroll = TRUE;
}

void CGraphView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { ScrollBy(SB_HORZ, nSBCode, nPos); }
void CGraphView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { ScrollBy(SB_VERT, nSBCode, nPos); }

// Each wheel step is a whole scroll sequence, so the grid comes back.
BOOL CGraphView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
  if (!(nFlags & MK_CONTROL)) {
    OnVScroll(zDelta >= 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    OnVScroll(SB_ENDSCROLL, 0, nullptr);
    return TRUE;
  }
  // The visible area is taken before the scale changes, so that Center can bring the same part of
  // the page back to the middle.
  CRect r = m_viewContext.rcLViewport();
  Update(1);
  if (zDelta >= 0) m_viewContext.IncrementScale();
  else m_viewContext.DecrementScale();
  m_viewContext.Center(&r);
  Update(2);
  CCursor::SendCommand(ID_FRAMONT_RULERSIZE, nullptr);
  return TRUE;
}

// ---- Zoom ----

BOOL CGraphView::OnZoom(void* pRect) {
  // Must precede the change, since it records the area that OnCmdEspacePreced returns to.
  StoreVCChanges(nullptr);
  Update(1);
  if (pRect) m_viewContext.Show(static_cast<CRect*>(pRect));
  Update(2);
  CCursor::SendCommand(ID_FRAMONT_RULERSIZE, nullptr);
  return TRUE;
}

void CGraphView::OnCmdPleinePage() {
  StoreVCChanges(nullptr);
  Update(1);
  m_viewContext.ShowFullPage();
  Update(2);
  CCursor::SendCommand(ID_FRAMONT_RULERSIZE, nullptr);
}

void CGraphView::OnCmdEspacePreced() {
  Update(1);
  UndoVCChanges();
  Update(2);
  CCursor::SendCommand(ID_FRAMONT_RULERSIZE, nullptr);
}

void CGraphView::StoreVCChanges(CViewContext* pvc) {
  if (!m_viewContext.IsActive()) return;
  m_rcPrevView = (pvc ? pvc : &m_viewContext)->rcLViewport();
}

// Swaps the current and the stored area, so calling it twice leads back to where it began. The
// current area is read before Show replaces it.
void CGraphView::UndoVCChanges() {
  if (!m_viewContext.IsActive()) return;
  const CRect current = m_viewContext.rcLViewport();
  Update(1);
  CRect previous = m_rcPrevView;
  m_viewContext.Show(&previous);
  Update(2);
  m_rcPrevView = current;
}

BOOL CGraphView::CanUndoVCChanges() const {
  // An all-zero rectangle means that no earlier view has been stored.
  return m_viewContext.IsActive() && m_rcPrevView != CRect(0, 0, 0, 0);
}

void CGraphView::OnCmdUIPleinePage(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(GetActiveCommand() == ID_FRAMONT_FULLPAGE);
}

void CGraphView::OnCmdUIEspacePreced(CCmdUI* pCmdUI) {
  const BOOL can = CanUndoVCChanges();
  pCmdUI->Enable(can);
  pCmdUI->SetCheck(can && GetActiveCommand() == ID_FRAMONT_PREVVIEW);
}
