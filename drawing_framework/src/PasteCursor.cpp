// The paste tool: the packed drawing placed at the pointer while it fits
// into the drawing's work rectangle.
#include "plandor/PasteCursor.h"

#include "grafex/Grafex.h"
#include "numbra/Numbra.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "win32/WinModule.h"
#include "DrawingTools.h"
#include "PackedCentre.h"

CPasteCursor::CPasteCursor(UINT nCommand, UINT nCursor, void* pPacked)
    : CPackedCursor(nCommand, nCursor, pPacked),
      m_hPasteCursor(::LoadCursor(tv::ThisModule(), MAKEINTRESOURCE(nCursor))),
      m_rcPlaced(0, 0, 0, 0),
      m_bPlaceValid(FALSE) {
  if (m_hPacked) {
    const RECT stored = plandor::StoredRect(m_hPacked);
    m_ptOffset = CPoint(stored.left, stored.top);
  }
}

CPasteCursor::~CPasteCursor() {
  if (!m_hPasteCursor) return;
  if (::GetCursor() == m_hPasteCursor) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  ::DestroyCursor(m_hPasteCursor);
}

CRect CPasteCursor::ScaledRect() const {
  CRect rect(0, 0, 0, 0);
  CBriselDoc* doc = GetDocument();
  if (!doc || !m_hPacked) return rect;
  CBriselView* view = GetCursorView();
  SK_GetPackedSizeEx(doc->GetMGU(), m_hPacked, &rect, view ? view->m_hWnd : nullptr, 0xFFFFFFFF);
  const float scale = doc->GetSuperScaleHalf();
  if (scale != 1.0f) ApplyScale(static_cast<RECT*>(&rect), scale);
  return rect;
}

void CPasteCursor::TraceDynCursor(CDC* pDC, CPoint* pt, int draw) {
  CBriselDoc* doc = GetDocument();
  if (!m_hPacked || !doc) {
    CRubberCursor::TraceDynCursor(pDC, pt, draw);
    return;
  }
  CRect placed = ScaledRect();
  placed.OffsetRect(*pt);
  // Only what is shown counts: the feedback taken away is drawn last.
  if (draw) m_rcPlaced = placed;
  if (IsOutlineMode()) {
    TraceOutline(pDC, placed);
    return;
  }
  // A drawing scaled by the document is shown by a scaled copy; the
  // document centres the ghost on the pointer whatever the scaling centre.
  const RECT stored = plandor::StoredRect(m_hPacked);
  CRect logical(stored);
  doc->VirtualToLogicHalf(&logical);
  HPACKED ghost = m_hPacked;
  if (!logical.EqualRect(&stored)) {
    ghost = SK_DuplicatePacked(m_hPacked, 0, POINT{0, 0});
    POINT corner{stored.left, stored.top};
    if (ghost) CBriselDoc::ModifyPacked(ghost, '6', doc->GetSuperScaleHalf(), &corner, nullptr);
  }
  if (ghost) doc->DrawPackedGhost(ghost, pDC->GetSafeHdc(), 0, 0.0, SIZE{pt->x, pt->y}, nullptr);
  if (ghost && ghost != m_hPacked) SK_DestroyPacked(ghost);
}

// The rectangle of the latest feedback is tested, whatever point is given.
BOOL CPasteCursor::ValidatePoint(CPoint*) {
  m_bPlaceValid = FALSE;
  CRect work;
  if (!plandor::WorkRect(*this, &work)) return FALSE;
  m_bPlaceValid = ZN_RectInRect(&work, &m_rcPlaced) ? TRUE : FALSE;
  return m_bPlaceValid;
}

BOOL CPasteCursor::OnSetCursor() {
  ::SetCursor(m_bPlaceValid ? m_hPasteCursor : m_hInvalidCursor);
  return TRUE;
}

// The action may end the tool: nothing of it is used afterwards.
void CPasteCursor::LButtonDownCursor(UINT, CPoint*) {
  if (m_bPlaceValid) ActionCursor(TRUE);
  else ::MessageBeep(MB_ICONEXCLAMATION);
}

void CPasteCursor::KeyDownCursor(UINT nChar, UINT, UINT) {
  if (nChar == VK_RETURN) {
    if (QueryKeyboardPoint(nullptr, nullptr)) ActionCursor(TRUE);
  } else if (nChar == VK_ESCAPE) {
    EndCursor();
  }
}

BOOL CPasteCursor::DoAction() {
  CBriselDoc* doc = GetDocument();
  if (!doc || !m_hPacked) return FALSE;
  CPoint at = m_ptCur;
  doc->LogicToVirtualHalf(&at, 1);
  return doc->PasteObject(0, m_hPacked, &at);
}
