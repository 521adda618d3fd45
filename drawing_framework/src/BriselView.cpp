// The drawing view: painting, update hints, the initial update, keeping
// the selection in step, snapping to object points and the snap distance.
#include "plandor/BriselView.h"

#include <afxext.h>

#include <cmath>

#include "export/ExtendedDC.h"
#include "framont/BaseMdiChild.h"
#include "framont/Cursor.h"
#include "grafex/Grafex.h"
#include "numbra/Numbra.h"
#include "plandor/BriselDoc.h"
#include "plandor/CursorTrackerSelection.h"
#include "plandor/PlandorIds.h"
#include "plandor/SelectRectTracker.h"
#include "PackedCentre.h"

// Paints the drawing and keeps a selection tracker in step with the engine. Update hints from the
// document arrive in OnUpdate, which repaints, wakes or rests the current tool, or rebuilds the
// selection. The tracker exists only in decor editing and is deleted and recreated, not moved,
// when the selection changes. Rectangles pass from the engine's virtual units to logical ones
// through the document, then to pixels through the view context, and the snap distance takes the
// reverse path.
IMPLEMENT_DYNAMIC(CBriselView, CGraphView)

namespace {

// Engine controls.
constexpr BYTE kWorkRect = 25;
constexpr BYTE kSelectionRect = 27;
constexpr BYTE kSelectionCount = 66;

// All four sides at zero stands for "no selection"; an empty rectangle elsewhere doesn't count as
// null.
bool IsNullRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

CBriselView::CBriselView() = default;

// The tracker and the decor menu go with the mode (CloseDecor); a view
// destroyed while editing still frees its menu.
CBriselView::~CBriselView() {
  delete m_pDecorMenu;
  m_pDecorMenu = nullptr;
  delete m_pTracker;
  m_pTracker = nullptr;
}

// Gives null when there is no document or it is of another class, so callers test the result.
CBriselDoc* CBriselView::GetDocument() const { return dynamic_cast<CBriselDoc*>(m_pDocument); }

BOOL CBriselView::SendToDocument(UINT nID, void* pData) {
  CBriselDoc* doc = GetDocument();
  return doc ? doc->OnCmdMsg(nID, CN_COMMAND, pData, nullptr) : FALSE;
}

// ---------------------------------------------------------------- painting

void CBriselView::OnDraw(CDC* pDC) {
  C_extended_dc::setCurrentRegroupment(-2L);
  CBriselDoc* doc = GetDocument();
  if (C_extended_dc::isPrinting(pDC)) {
    // Printing passes no clip rectangle and leaves the tracker out.
    if (doc) doc->DrawData(this, pDC, DRAW_BRISEL_ALL, nullptr);
    CGraphView::OnDraw(pDC);
    return;
  }
  const int saved = C_extended_dc::saveDC(pDC);
  RECT clip{};
  GetClipRect(pDC, &clip);
  if (doc) doc->DrawData(this, pDC, DRAW_BRISEL_ALL, &clip);
  if (m_pTracker) {
    // Black handles while editing the decor, white otherwise; none while
    // the tracker is dragged or in the export's graphic mode.
    m_pTracker->SetHandleColor(m_bEditDecor ? RGB(0, 0, 0) : RGB(255, 255, 255));
    if (!m_pTracker->IsTrackerTime() && C_extended_dc::get_current_mode_graphic() != 1) m_pTracker->Draw(pDC);
  }
  C_extended_dc::restoreDC(pDC, saved);
  CGraphView::OnDraw(pDC);
}

// Only a paint DC knows the invalid area; for others the whole client area is used.
void CBriselView::GetClipRect(CDC* pDC, RECT* pRect) {
  if (!pRect) return;
  if (C_extended_dc::isKindOf(pDC, RUNTIME_CLASS(CPaintDC))) {
    *pRect = static_cast<CPaintDC*>(pDC)->m_ps.rcPaint;
    return;
  }
  CRect client;
  GetClientRect(&client);
  *pRect = client;
}

// ---------------------------------------------------------------- hints

void CBriselView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  switch (lHint) {
    case HINT_BRISEL_REPAINT: {
      if (!pHint) {
        Invalidate(TRUE);
        return;
      }
      // The hint is really a RECT passed as a CObject pointer, so it must not be used as an
      // object. Working on a copy leaves the sender's rectangle unchanged.
      CRect rect(*reinterpret_cast<RECT*>(pHint));
      if (CBriselDoc* doc = GetDocument()) doc->VirtualToLogicHalf(&rect);
      m_viewContext.L2D(&rect, 1);
      // The mapping can swap the sides, so they are ordered before growing: 10 to 50 becomes 4 to
      // 56, with 6 pixels spare on each side.
      rect.NormalizeRect();
      rect.InflateRect(6, 6);
      InvalidateRect(&rect, TRUE);
      return;
    }
    case HINT_BRISEL_SELCHANGE: OnSelChange(); return;
    case HINT_BRISEL_CHANGED: UpdateSelection(); return;
    case HINT_BRISEL_DEACTIVATE:
      if (CCursor* tool = GetCurentCursor()) tool->Activate(0);
      return;
    case HINT_BRISEL_REACTIVATE:
      if (CCursor* tool = GetCurentCursor()) tool->Activate(1);
      Invalidate(TRUE);
      return;
    default: CGraphView::OnUpdate(pSender, lHint, pHint); return;
  }
}

// ---------------------------------------------------------------- creation

void CBriselView::OnInitialUpdate() {
  CGraphView::OnInitialUpdate();
  if (CBriselDoc* doc = GetDocument(); doc && doc->GetMGU()) {
    RECT work = GetViewContext().rcLPage();
    SK_SetControl(doc->GetMGU(), kWorkRect, &work);
  }
  SetBaseCursor();
  CalcDistCritere();
  // Goes through the hint handler so that toolbars and tracker start out by the same path as later
  // selection changes.
  OnUpdate(nullptr, HINT_BRISEL_SELCHANGE, nullptr);
}

void CBriselView::SetBaseCursor() { InsertCursor(new CCursorTrackerSelection(ID_BRISEL_SELECTION_TOOL, 0, nullptr), 0); }

// ---------------------------------------------------------------- selection

void CBriselView::OnSelChange() {
  if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
    if (auto* child = dynamic_cast<CBaseMdiChild*>(main->MDIGetActive())) child->UpdateToolBars();
  }
  UpdateSelection();
}

void CBriselView::UpdateSelection() {
  if (m_bEditDecor) UpdateSelectionBrisel();
  else UpdateSelectionLogic();
}

void CBriselView::UpdateSelectionBrisel() {
  CBriselDoc* doc = GetDocument();
  if (!doc || !doc->GetMGU()) return;
  SK_GetControl(doc->GetMGU(), kSelectionRect, &m_rcSelection);
  DeleteTracker();
  if (!IsNullRect(m_rcSelection)) {
    CRect rect(m_rcSelection);
    doc->VirtualToLogicHalf(&rect);
    // From here m_rcSelection holds logical units. UpdateTrackerRect relies on this in decor
    // editing, where it converts straight to pixels.
    m_rcSelection = rect;
    m_viewContext.L2D(&rect, 1);
    rect.NormalizeRect();
    // Dotted frame, handles outside, 5 pixels.
    m_pTracker = new CSelectRectTracker(&rect, CRectTracker::dottedLine | CRectTracker::resizeOutside, RGB(0, 0, 0),
                                        GetCurentCursor());
    m_pTracker->m_nHandleSize = 5;
    CRect shown;
    // The true rectangle includes the outside handles, which the plain selection rectangle would
    // leave unpainted.
    m_pTracker->GetTrueRect(&shown);
    InvalidateRect(&shown, TRUE);
  }
  YieldAction();
}

void CBriselView::UpdateSelectionLogic() {
  DeleteTracker();
  YieldAction();
}

// The tracker was built with the current cursor, so it goes before that cursor is popped and is
// rebuilt afterwards for the one beneath.
void CBriselView::PopCursor() {
  DeleteTracker();
  CGraphView::PopCursor();
  UpdateSelection();
}

void CBriselView::DeleteTracker() {
  if (!m_pTracker) return;
  m_pTracker->SetPacked(nullptr);
  CRect shown;
  m_pTracker->GetTrueRect(&shown);
  // Without a window there is nothing to repaint, but the tracker is still freed.
  if (m_hWnd) InvalidateRect(&shown, TRUE);
  delete m_pTracker;
  m_pTracker = nullptr;
}

// Recomputes the tracker's pixels from the stored selection, without recreating it.
void CBriselView::UpdateTrackerRect() {
  if (IsNullRect(m_rcSelection)) return;
  CRect rect(m_rcSelection);
  if (!m_bEditDecor) {
    if (CBriselDoc* doc = GetDocument()) doc->VirtualToLogic(&rect);
  }
  m_viewContext.L2D(&rect, 1);
  rect.NormalizeRect();
  if (m_pTracker) m_pTracker->m_rect = rect;
}

// Packs the selection, centres it on the origin and scales it to the document. Returns null when
// nothing is selected, so callers must test the handle.
HPACKED CBriselView::PrepareBriselPackedCursor() {
  CBriselDoc* doc = GetDocument();
  if (!doc || !doc->GetMGU() || !SK_GetControl(doc->GetMGU(), kSelectionCount, nullptr)) return nullptr;
  HPACKED packed = SK_CreatePacked(doc->GetMGU(), '"');
  if (!packed) return nullptr;
  plandor::CentrePackedAtOrigin(packed);
  const float scale = doc->GetSuperScaleHalf();
  if (scale != 1.0f) SK_ModifyPacked(packed, '6', scale, POINT{0, 0}, POINT{0, 0});
  return packed;
}

// ---------------------------------------------------------------- snapping

void CBriselView::CalcDistCritere() {
  // Twelve pixels converted to the engine's units: at 3 units per pixel the distance is 36. The
  // absolute value covers mappings that reverse the axis, and the result depends on the current
  // mapping.
  CRect rect(0, 12, 12, 0);
  m_viewContext.D2L(&rect, 1);
  if (CBriselDoc* doc = GetDocument()) doc->LogicToVirtual(&rect);
  m_nDistCritere = UINT(std::abs(rect.right - rect.left));
}

// Snaps only while Alt is held; FALSE means the point was not handled here. With Alt down the
// point passes unchanged unless the engine finds an object point within the snap distance.
BOOL CBriselView::SetCustomFilter(UINT, const CPoint* in, CPoint* out) {
  if (!(::GetKeyState(VK_MENU) & 0x8000)) return FALSE;
  if (!in || !out) return TRUE;
  *out = *in;
  CBriselDoc* doc = GetDocument();
  if (!doc || !doc->GetMGU()) return TRUE;
  POINT point = *in;
  SIZE offset{0, 0};
  // The engine returns an offset, not a position: (100, 80) with offset (3, -2) snaps to (103,
  // 78).
  if (SK_ToolPoint(doc->GetMGU(), m_nDistCritere, &point, &offset)) *out = CPoint(in->x + offset.cx, in->y + offset.cy);
  return TRUE;
}
