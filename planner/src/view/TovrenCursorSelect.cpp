// The worksheet's selection tool: click, Ctrl-click and rubber-band
// selection, the start of a drag of the selection and the context menu,
// each sent to the view as a command with its payload.
#include "TovrenCursorSelect.h"

#include <cstdlib>

#include "document/TovrenDoc.h"
#include "export/ExtendedDC.h"
#include "framont/GraphView.h"
#include "layout/TovrenLayout.h"
#include "symbols/GdiSelection.h"
#include "symbols/Symbol.h"
#include "view/TovrenView.h"

namespace {

constexpr int kTolerancePixels = 5;

}  // namespace

CTovrenCursorSelect::CTovrenCursorSelect(UINT nCommand)
    : CRubberCursor(nCommand, IDC_ARROW, 0), m_hMove(LoadPlannerCursor(kMoveCursor, IDC_SIZEALL)) {
  m_hArrow = m_hCursor;
  m_nPenStyle = PS_DOT;
}

CTovrenCursorSelect::~CTovrenCursorSelect() {
  // The base destroys the cursor it holds: give it back its own.
  const HCURSOR move = m_hMove;
  if (::GetCursor() == move) ::SetCursor(m_hArrow);
  m_hCursor = m_hArrow;
  if (move) ::DestroyCursor(move);
}

HCURSOR CTovrenCursorSelect::LoadPlannerCursor(UINT nId, LPCSTR systemCursor) {
  LPCSTR name = MAKEINTRESOURCE(nId);
  if (HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
    if (HCURSOR cursor = ::LoadCursor(module, name)) return cursor;
  return ::LoadCursor(nullptr, systemCursor);
}

// ---- The view and its scale ----

CTovrenView* CTovrenCursorSelect::GetTovrenView() const { return dynamic_cast<CTovrenView*>(m_pView); }

float CTovrenCursorSelect::GetScale() const {
  const CTovrenView* view = GetTovrenView();
  return view ? view->GetScale() : 0.0f;
}

int CTovrenCursorSelect::GetTolerance() const {
  const float fScale = GetScale();
  if (!m_pView || fScale <= 0.0f) return 0;
  CSize pixels(kTolerancePixels, kTolerancePixels);
  m_pView->GetViewContext().D2L(&pixels);
  return static_cast<int>(std::abs(pixels.cx) / fScale);
}

bool CTovrenCursorSelect::IsWithinTolerance(CPoint a, CPoint b) const {
  const int tolerance = GetTolerance();
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

CRect CTovrenCursorSelect::GetSelectionFrame() const {
  CRect frame(0, 0, 0, 0);
  const CTovrenView* view = GetTovrenView();
  CTovrenDoc* doc = view ? view->GetDocument() : nullptr;
  if (!doc || !doc->GetLayout()) return frame;
  CObList& selection = doc->GetLayout()->GetSelection();
  for (POSITION pos = selection.GetHeadPosition(); pos;) {
    auto* symbol = static_cast<CSymbol*>(selection.GetNext(pos));
    CRect extent;
    symbol->GetRect(&extent);
    CRect onSheet = symbol->RectToAbsolute(extent);
    onSheet.NormalizeRect();
    if (frame.IsRectNull()) frame = onSheet;
    else frame.UnionRect(frame, onSheet);
  }
  frame.NormalizeRect();
  return frame;
}

// Bounds included: a point on the frame's edge is inside.
bool CTovrenCursorSelect::IsOverSelection(CPoint worksheet) const {
  const CRect frame = GetSelectionFrame();
  return !frame.IsRectNull() && frame.left <= worksheet.x && worksheet.x <= frame.right && frame.top <= worksheet.y &&
         worksheet.y <= frame.bottom;
}

// ---- Feedback and pointer shape ----

void CTovrenCursorSelect::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  if (CTovrenView* view = GetTovrenView()) view->SetInsertionInProgress(FALSE);
  CPoint anchor;
  if (!GetPoint(&anchor, 0)) return;
  const float fScale = GetScale();
  CRect band(CTovrenView::WorksheetToLogical(anchor, fScale), CTovrenView::WorksheetToLogical(*pt, fScale));
  band.NormalizeRect();
  CPen pen(PS_DOT, 0, RGB(0, 0, 0));
  CGdiSelection dotted(pDC, pen.GetSafeHandle(), ::GetStockObject(HOLLOW_BRUSH), C_extended_dc::getBkColor(pDC));
  C_extended_dc::rectangle(pDC, band.left, band.top, band.right, band.bottom);
}

// The move cursor over the selection, the arrow elsewhere.
void CTovrenCursorSelect::UpdateUI() {
  m_hCursor = IsOverSelection(m_ptCur) && m_hMove ? m_hMove : m_hArrow;
  CRubberCursor::UpdateUI();
}

void CTovrenCursorSelect::ShowArrow() {
  m_hCursor = m_hArrow;
  ::SetCursor(m_hArrow);
}

void CTovrenCursorSelect::ShowSingleSelection() {
  const CTovrenView* view = GetTovrenView();
  CTovrenDoc* doc = view ? view->GetDocument() : nullptr;
  if (!doc || !doc->GetLayout() || doc->GetLayout()->GetSelection().GetCount() != 1) return;
  auto* symbol = static_cast<CSymbol*>(doc->GetLayout()->GetSelection().GetHead());
  m_pView->ShowMessage(0, CTovrenView::SymbolStatusText(*symbol));
}

// ---- Mouse ----

void CTovrenCursorSelect::MouseMoveCursor(UINT flags, CPoint* pt) {
  CPoint scaled = CTovrenView::LogicalToWorksheet(*pt, GetScale());
  CRubberCursor::MouseMoveCursor(flags, &scaled);
  UpdateUI();  // the shape for the point just reached
  CPoint press;
  if (m_bPressedInside && GetPoint(&press, 0) && !IsWithinTolerance(press, m_ptCur)) {
    // Away from the press inside the selection: the view drags it.
    Send(kStartDrag, &press);
    UpdateUI();
    Initialize(FALSE);
    m_bPressedInside = FALSE;
    ShowArrow();
    EmptyPoints();
  }
  ShowSingleSelection();
}

// The view moved the current point to the press before this (scaled).
void CTovrenCursorSelect::LButtonDownCursor(UINT flags, CPoint* pt) {
  CRubberCursor::LButtonDownCursor(flags, pt);
  m_bPressedInside = IsOverSelection(m_ptCur);
}

void CTovrenCursorSelect::LButtonUpCursor(UINT flags, CPoint* pt) {
  CRubberCursor::LButtonUpCursor(flags, pt);
  if (!m_bPressedInside) return;
  ShowArrow();
  m_bPressedInside = FALSE;
}

void CTovrenCursorSelect::RButtonDownCursor(UINT, CPoint*) { m_bRightPressed = TRUE; }

// The release point stays in client pixels: the context menu opens there.
void CTovrenCursorSelect::RButtonUpCursor(UINT, CPoint* pt) {
  if (!m_bRightPressed) return;
  CPoint at = *pt;
  Send(kContextMenu, &at);
  m_bRightPressed = FALSE;
}

// ---- Action: a click, or the rectangle the band spanned ----

BOOL CTovrenCursorSelect::DoAction() {
  CPoint last;
  if (GetLastPoint(&last)) {
    if (IsWithinTolerance(last, m_ptCur)) {
      Send(kClickSelection, &last);
    } else {
      CRect band(last.x, last.y, m_ptCur.x, m_ptCur.y);
      Send(kFrameSelection, &band);
    }
  }
  EmptyPoints();
  UpdateUI();
  return TRUE;
}

BOOL CTovrenCursorSelect::Send(UINT nCommand, void* pData) { return SendCommand(nCommand, pData); }
