// The selection's tracker: the packed drawing it drags as a ghost.
#include "plandor/SelectRectTracker.h"

#include "framont/Cursor.h"
#include "grafex/Grafex.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "plandor/CursorTrackerSelection.h"
#include "PackedCentre.h"

// Drags a packed drawing as a ghost in place of the tracker's rectangle. SetPacked takes ownership
// of the drawing and notes half its size, from which DrawTrackerRect finds the ghost's centre at
// each draw. Without a drawing or a document the base class draws instead.
CSelectRectTracker::CSelectRectTracker() : m_hPacked(nullptr), m_nHalfWidth(0), m_nHalfHeight(0) {}

CSelectRectTracker::CSelectRectTracker(const RECT* rect, UINT nStyle, DWORD crHandle, CCursor* pCursor)
    : CDynaRectTracker(rect, nStyle, crHandle, pCursor), m_hPacked(nullptr), m_nHalfWidth(0), m_nHalfHeight(0) {}

CSelectRectTracker::~CSelectRectTracker() { SetPacked(nullptr); }

void CSelectRectTracker::SetPacked(void* pPacked) {
  if (m_hPacked && m_hPacked != pPacked) SK_DestroyPacked(m_hPacked);
  m_hPacked = static_cast<HPACKED>(pPacked);
  // Old half sizes may stay behind here; DrawTrackerRect uses them once a drawing is held again.
  if (!m_hPacked) return;
  const RECT stored = plandor::StoredRect(m_hPacked);
  m_nHalfWidth = (stored.right - stored.left) / 2;
  // Top minus bottom, as y grows upwards in the drawing: 100 and 60 give 20.
  m_nHalfHeight = (stored.top - stored.bottom) / 2;
}

BOOL CSelectRectTracker::IsTrackerTime() const {
  auto* tool = dynamic_cast<CCursorTrackerSelection*>(m_pCursor);
  return tool && tool->IsTrackerTime();
}

void CSelectRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) {
  auto* view = m_pCursor ? dynamic_cast<CBriselView*>(m_pCursor->GetCursorView()) : nullptr;
  CBriselDoc* doc = view ? view->GetDocument() : nullptr;
  if (!m_hPacked || !doc) {
    CDynaRectTracker::DrawTrackerRect(lpRect, pWndClipTo, pDC, pWnd);
    return;
  }
  CDC* dc = m_pCursor->GetDC(TRUE);
  if (!dc) return;
  CPoint corners[2] = {CPoint(lpRect->left, lpRect->top), CPoint(lpRect->right, lpRect->bottom)};
  dc->DPtoLP(corners, 2);
  // Measured from the left and lower edges: a logical left of 100 and bottom of 50 with half sizes
  // of 20 give (120, 70).
  const SIZE centre{corners[0].x + m_nHalfWidth, corners[1].y + m_nHalfHeight};
  SK_DrawPackedGhostEx(doc->GetMGU(), m_hPacked, dc->GetSafeHdc(), '*', 0, 0xFFFF, 0.0, centre, nullptr);
  m_pCursor->ReleaseDC(dc);
}
