// The drag tool: symbols under the pointer, a place searched on each move,
// the drop or the cancel sent to the view with the results.
#include "TovrenCursorDrag.h"

#include "app/TovrenApp.h"
#include "app/TovrenMainFrame.h"
#include "document/TovrenDoc.h"
#include "framont/GraphView.h"
#include "layout/TovrenLayout.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "view/DragResult.h"
#include "view/TovrenCursorSelect.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace {

// How far the worksheet looks for a place: Zelvor's grid is coarser.
constexpr int kZelvorSystem = 4;
constexpr int kZelvorSearch = 600, kOtherSearch = 240;

CPoint OriginOf(CSymbol* pSymbol) {
  POINT origin{0, 0};
  pSymbol->LocalToAbsolute(&origin, 0, 0);
  return origin;
}

}  // namespace

CTovrenCursorDrag::CTovrenCursorDrag(UINT nCommand, CSymbol* pLeader, const CPtrList& symbols, int xGrab, int yGrab,
                                     int xPointer, int yPointer)
    : CRubberCursor(nCommand, MAKEINTRESOURCE(kDragCursor), 0), m_pLeader(pLeader), m_grab(xGrab, yGrab),
      m_hValid(CTovrenCursorSelect::LoadPlannerCursor(kValidCursor, IDC_ARROW)),
      m_hInvalid(CTovrenCursorSelect::LoadPlannerCursor(kInvalidCursor, IDC_NO)) {
  m_hOwn = m_hCursor;
  m_bRightButton = FALSE;
  m_bEndOnEscape = TRUE;
  m_nPenStyle = PS_DOT;
  CPoint place(xPointer - xGrab, yPointer - yGrab);
  AddPoint(&place, FALSE);
  const CPoint leaderOrigin = pLeader ? OriginOf(pLeader) : CPoint(0, 0);
  for (POSITION pos = symbols.GetHeadPosition(); pos;) {
    auto* symbol = static_cast<CSymbol*>(symbols.GetNext(pos));
    m_symbols.AddTail(symbol);
    m_results.AddTail(new CDragResult(symbol, OriginOf(symbol) - leaderOrigin));
  }
}

// The records are the tool's; the symbols are not, except new ones of a
// drag that ended without its drop or cancel (its view closed, its stack
// reset): no tree holds them then.
CTovrenCursorDrag::~CTovrenCursorDrag() {
  if (m_pLeader) Abandon();
  for (POSITION pos = m_results.GetHeadPosition(); pos;) delete static_cast<CDragResult*>(m_results.GetNext(pos));
  for (HCURSOR cursor : {m_hValid, m_hInvalid}) {
    if (::GetCursor() == cursor) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (cursor) ::DestroyCursor(cursor);
  }
  // The base destroys the cursor it holds: give it back its own.
  m_hCursor = m_hOwn;
}

// The drag is over all the same: a paste counter or move flag left set
// would block every later paste, or place the next new symbol as moved.
void CTovrenCursorDrag::Abandon() {
  CTovrenToolState::Get().nMoveFlag = 0;
  CTovrenToolState::Get().nPasteCount = 0;
  for (POSITION pos = m_results.GetHeadPosition(); pos;) {
    auto* result = static_cast<CDragResult*>(m_results.GetNext(pos));
    if (!result->m_pOldParent) delete result->m_pSymbol;
  }
  m_pLeader = nullptr;
}

CTovrenView* CTovrenCursorDrag::GetTovrenView() const { return dynamic_cast<CTovrenView*>(m_pView); }

float CTovrenCursorDrag::GetScale() const {
  const CTovrenView* view = GetTovrenView();
  return view ? view->GetScale() : 0.0f;
}

// ---- Place search ----

void CTovrenCursorDrag::MouseMoveCursor(UINT, CPoint* pt) {
  const CTovrenView* view = GetTovrenView();
  CTovrenDoc* doc = view ? view->GetDocument() : nullptr;
  CSymbolWorksheet* root = doc && doc->GetLayout() ? doc->GetLayout()->GetRoot() : nullptr;
  if (!root || !m_pLeader) return;
  const int search = doc->GetSystemType() == kZelvorSystem ? kZelvorSearch : kOtherSearch;
  const CPoint pointer = CTovrenView::LogicalToWorksheet(*pt, GetScale());
  BOOL valid = TRUE;
  CPoint place = m_ptCur;
  CString text;
  for (POSITION pos = m_results.GetHeadPosition(); pos;) {
    auto* result = static_cast<CDragResult*>(m_results.GetNext(pos));
    const bool leader = result->m_pSymbol == m_pLeader;
    const CPoint proposed = leader ? pointer - m_grab : OriginOf(result->m_pSymbol);
    CSymbolParent* parent = nullptr;
    POINT at{0, 0};
    if (!root->FindPlace(result->m_pSymbol, proposed.x, proposed.y, &parent, &at, search) || !parent) {
      // The first symbol without a place says why.
      if (valid) text = root->GetRefusalText(result->m_pSymbol, proposed.x, proposed.y);
      valid = FALSE;
      continue;
    }
    if (leader && valid) text = root->GetPlaceText(result->m_pSymbol, parent);
    result->m_pParent = parent;
    result->m_x = at.x;
    result->m_y = at.y;
    if (leader) {
      POINT onSheet{0, 0};
      parent->LocalToAbsolute(&onSheet, at.x, at.y);
      place = onSheet;
    }
  }
  if (valid != m_bPlaceValid) {
    m_bPlaceValid = valid;
    UpdateUI();
  }
  ShowPlaceText(text);
  if (place != m_ptCur) {
    MoveCursor(&place);
    m_ptCur = place;
  }
}

// The status bar follows the place at every move: the tablet and the
// frame write into the same pane while the pointer travels.
void CTovrenCursorDrag::ShowPlaceText(const CString& text) {
  m_strPlaceText = text;
  auto* app = dynamic_cast<CTovrenApp*>(AfxGetApp());
  CTovrenMainFrame* frame = app ? app->GetMainFrame() : nullptr;
  if (frame && frame->GetStatusBar().GetPaneText(0) != text) app->SetStatusText(text);
}

// ---- Feedback ----

void CTovrenCursorDrag::TraceDynCursor(CDC*, CPoint*, int) {}

// The outlines where the symbols would go; their parent link is cleared so
// that each is drawn at its worksheet place.
void CTovrenCursorDrag::TracePointer(CDC* pDC, CPoint* pt) {
  CRubberCursor::TracePointer(pDC, pt);
  if (!m_pLeader) return;
  if (CTovrenView* view = GetTovrenView()) view->SetInsertionInProgress(TRUE);
  const float fScale = GetScale();
  for (POSITION pos = m_results.GetHeadPosition(); pos;) {
    auto* result = static_cast<CDragResult*>(m_results.GetNext(pos));
    CSymbol* symbol = result->m_pSymbol;
    symbol->SetParent(nullptr);
    if (symbol == m_pLeader) symbol->SetPosition(pt->x, pt->y);
    else symbol->SetPosition(pt->x + result->m_dx, pt->y + result->m_dy);
    symbol->DrawOutline(pDC, fScale);
  }
}

void CTovrenCursorDrag::MoveCursor(CPoint* pt) {
  if (m_nDrawnLevel < 2) return;
  CDC* dc = GetDC(TRUE);
  if (!dc) return;
  TracePointer(dc, &m_ptCur);
  TracePointer(dc, pt);
  ReleaseDC(dc);
}

void CTovrenCursorDrag::UpdateUI() {
  m_hCursor = m_bPlaceValid ? m_hValid : m_hInvalid;
  CRubberCursor::UpdateUI();
}

BOOL CTovrenCursorDrag::OnSetCursor() {
  ::SetCursor(m_bPlaceValid ? m_hValid : m_hInvalid);
  return TRUE;
}

// ---- Drop and cancel ----

void CTovrenCursorDrag::LButtonUpCursor(UINT flags, CPoint*) {
  if (!m_pView || m_bRightDrag || !m_bPlaceValid) return;
  Initialize(FALSE);
  m_nUpFlags = flags;
  if (m_nLastPoint >= 0) ActionCursor(TRUE);
}

// Answering FALSE ends the tool: the framework pops and deletes it.
BOOL CTovrenCursorDrag::DoAction() {
  m_pLeader = nullptr;
  Send(kDrop, &m_results);
  return FALSE;
}

void CTovrenCursorDrag::RButtonDownCursor(UINT, CPoint*) { Cancel(); }

void CTovrenCursorDrag::KeyDownCursor(UINT nChar, UINT, UINT) {
  if (nChar == VK_ESCAPE) Cancel();
}

// The outlines go first, while the tool still knows what it drew, so the
// picture is left as it was before the drag.
void CTovrenCursorDrag::Cancel() {
  EraseCursor(-1, -1, nullptr);
  m_pLeader = nullptr;
  Send(kCancel, &m_results);
  Initialize(TRUE);
  EndCursor();
}

BOOL CTovrenCursorDrag::Send(UINT nCommand, void* pData) { return SendCommand(nCommand, pData); }
