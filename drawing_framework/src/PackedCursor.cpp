// The packed-drawing tool: the drawing it carries and its ghost.
#include "plandor/PackedCursor.h"

#include "export/ExtendedDC.h"
#include "grafex/Grafex.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "DrawingTools.h"
#include "PackedCentre.h"

// Carries one packed drawing for a tool and draws its feedback at the pointer: a ghost or, when
// the view is in silhouette mode, a blue outline. The tool owns the handle, whether it came
// through the constructor, DoPacked or SetPacked, and destroys it on replacement and in the
// destructor. Without a drawing or a document the plain rubber feedback is drawn instead.
CPackedCursor::CPackedCursor(UINT nCommand, UINT, void* pPacked)
    : CRubberCursor(nCommand, IDC_ARROW, 0), m_hPacked(static_cast<HPACKED>(pPacked)), m_ptOffset(0, 0) {
  m_nType = 1;
}

CPackedCursor::~CPackedCursor() { SetPacked(nullptr); }

BOOL CPackedCursor::Attach(CGraphView* pView) {
  if (!pView || !pView->IsKindOf(RUNTIME_CLASS(CBriselView))) return FALSE;
  return CRubberCursor::Attach(pView);
}

CBriselView* CPackedCursor::GetCursorView() const { return dynamic_cast<CBriselView*>(m_pView); }

CBriselDoc* CPackedCursor::GetDocument() const {
  CBriselView* view = GetCursorView();
  return view ? view->GetDocument() : nullptr;
}

// Passing the handle already held keeps it alive; destroying it here would leave m_hPacked
// dangling.
void CPackedCursor::SetPacked(HPACKED hPacked) {
  if (m_hPacked && m_hPacked != hPacked) SK_DestroyPacked(m_hPacked);
  m_hPacked = hPacked;
}

// The old drawing goes first, so with no document or no engine drawing the tool ends up holding
// null.
void CPackedCursor::DoPacked() {
  SetPacked(nullptr);
  CBriselDoc* doc = GetDocument();
  if (doc && doc->GetMGU()) m_hPacked = SK_CreatePacked(doc->GetMGU(), '"');
}

BOOL CPackedCursor::IsOutlineMode() const {
  CBriselView* view = GetCursorView();
  return view && view->IsSilhouette();
}

void CPackedCursor::TraceOutline(CDC* pDC, const RECT& rect) {
  plandor::FeedbackPen pen(pDC, RGB(0, 0, 255));
  if (rect.left == rect.right || rect.top == rect.bottom) {
    plandor::Line(pDC, CPoint(rect.left, rect.top), CPoint(rect.right, rect.bottom));
  } else {
    C_extended_dc::rectangle(pDC, rect.left, rect.top, rect.right, rect.bottom);
  }
}

void CPackedCursor::TraceDynCursor(CDC* pDC, CPoint* pt, int draw) {
  CBriselDoc* doc = GetDocument();
  if (!m_hPacked || !doc) {
    CRubberCursor::TraceDynCursor(pDC, pt, draw);
    return;
  }
  const CPoint at = *pt - m_ptOffset;
  if (!IsOutlineMode()) {
    SK_DrawPackedGhost(doc->GetMGU(), m_hPacked, pDC->GetSafeHdc(), 0, 0.0, SIZE{at.x, at.y}, nullptr);
    return;
  }
  const RECT stored = plandor::StoredRect(m_hPacked);
  const int width = stored.right - stored.left, height = stored.bottom - stored.top;
  // Halving the signed height works with y upwards: stored {0, 100, 40, 60} gives height -40 and
  // centre (20, 80).
  const CPoint centre(stored.left + width / 2, stored.bottom - height / 2);
  CRect outline(stored);
  outline.OffsetRect(at - centre);
  TraceOutline(pDC, outline);
}
