// The move tool: the selection moved or copied by a typed distance.
#include "plandor/MoveCursor.h"

#include <afxwin.h>

#include "plandor/BriselDoc.h"
#include "plandor/DecorData.h"
#include "plandor/DlgGetVect.h"
#include "plandor/PlandorIds.h"
#include "PackedCentre.h"

namespace {

// Half away from zero.
int RoundDistance(double value) { return int(value >= 0 ? value + 0.5 : value - 0.5); }

}  // namespace

CMoveCursor::CMoveCursor(UINT nCommand, UINT nCursor, BOOL bCopy)
    : CPackedCursor(nCommand, nCursor, nullptr), m_bCopy(bCopy) {}

// The dialog ends the tool before the attach returns: nothing of it is
// touched afterwards.
BOOL CMoveCursor::Attach(CGraphView* pView) {
  if (!CPackedCursor::Attach(pView)) return FALSE;
  return AutoMove();
}

BOOL CMoveCursor::AutoMove() {
  EraseCursor(-1, -1, nullptr);
  EmptyPoints();
  CDlgGetVect dialog(this, m_bCopy, nullptr);
  if (dialog.DoModal() == IDOK) DrawCursor(kAllLevels, m_nLastPoint, nullptr);
  EndCursor();
  return FALSE;
}

void CMoveCursor::NotifyPoint(int added) {
  if (added && m_nLastPoint == 0) {
    DoPacked();
    if (m_hPacked) m_ptOffset = m_ptCur - CPoint(plandor::StoredCentre(m_hPacked));
  } else if (!added && m_nLastPoint == 0) {
    SetPacked(nullptr);
  }
}

void CMoveCursor::DoCopy(CDlgGetVect* pDlg) {
  CWaitCursor wait;
  for (UINT n = pDlg->m_nCopies; n != 0;) {
    ++pDlg->m_nDone;
    --n;
    pDlg->UpdateData(FALSE);
    pDlg->UpdateWindow();
    CPoint base = m_ptCur;
    AddPoint(&base, FALSE);
    m_ptCur.x += RoundDistance(pDlg->m_dHorizontal);
    m_ptCur.y += RoundDistance(pDlg->m_dVertical);
    // The action itself: a refusal ends the loop, not the tool (the dialog
    // still runs on it).
    if (!DoAction()) break;
  }
}

BOOL CMoveCursor::DoAction() {
  CPoint first;
  BOOL answer = FALSE;
  if (GetPoint(&first, 0)) {
    CSize vector = m_ptCur - first;
    if (CBriselDoc* doc = GetDocument()) doc->DlgScaleToVirtualHalf(&vector);
    SDecorData rec;
    rec.kind = 53;
    rec.count = 1;
    rec.offset = vector;
    answer = SendCommand(m_bCopy ? ID_BRISEL_DUPLICATE : ID_BRISEL_MOVE, &rec);
  }
  EmptyPoints();
  return answer;
}

void CMoveCursor::FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) {
  CCursor::FilterPoint(pFilter, flags, in, out);
}

void CMoveCursor::LButtonDownCursor(UINT, CPoint*) {
  if (m_nLastPoint < 0) AddPoint(&m_ptCur, TRUE);
  else ActionCursor(TRUE);
}

void CMoveCursor::KeyDownCursor(UINT nChar, UINT, UINT) {
  if (nChar != VK_ESCAPE) return;
  if (m_nLastPoint >= 0) PopPoint(TRUE);
  else EndCursor();
}
