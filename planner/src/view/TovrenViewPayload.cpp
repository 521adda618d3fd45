// The view's commands that carry a record: selection by click and by
// frame, the drag of the selection, the drop and the cancel of a drag, the
// edit menu at the pointer, a device from a tablet and a configurator by
// name. Here the worksheet changes hands between the tools and the
// document; the record is the sender's and is never kept.
#include "TovrenView.h"

#include <cstdlib>

#include "../../resources/TovrenIds.h"
#include "configurators/SymbolConfigBoard.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolParent.h"
#include "tabulon/BitmapTablet.h"
#include "view/DragResult.h"
#include "view/SelectionUpdateInfo.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"

namespace {

constexpr UINT kNoCommand = static_cast<UINT>(-1);
constexpr const char* kFictitiousGroup = "-GrpFict";

// The symbol's extent over all layers on the worksheet, in the view's
// logical units (each coordinate times the scale, truncated toward zero).
CRect ScaledSheetRect(CSymbol* pSymbol, float fScale) {
  if (!pSymbol) return CRect(0, 0, 0, 0);
  CRect extent;
  pSymbol->GetRect(&extent);
  CRect sheet = pSymbol->RectToAbsolute(extent);
  sheet.NormalizeRect();
  return CRect(CTovrenView::WorksheetToLogical(sheet.TopLeft(), fScale),
               CTovrenView::WorksheetToLogical(sheet.BottomRight(), fScale));
}

// The text up to the first comma (the whole rest when there is none); the
// rest goes on after that comma. A field past the end is empty.
CString CutField(CString& rest) {
  const int comma = rest.Find(',');
  if (comma < 0) {
    CString field = rest;
    rest.Empty();
    return field;
  }
  CString field = rest.Left(comma);
  rest = rest.Mid(comma + 1);
  return field;
}

// The names of the reference's mandatory accessories, each as often as the
// group counts it; none unless the reference is a fictitious group.
void CollectAccessories(CExtendedReference& reference, CStringArray& names) {
  if (reference.IsBehavProPresent(kFictitiousGroup) != 1) return;
  CString label;
  label.Format("%s:%d", static_cast<LPCSTR>(reference.GetName()), 1);
  CFunctGrp group(reference.GetProviderName(), reference.GetCatalogName(), "", label, 1, -1);
  group.AddAccessoireObligatoire(&reference);
  for (POSITION pos = group.GetAccessStartPosition(); pos;) {
    CString name;
    CReference* accessory = nullptr;
    group.GetNextAccess(pos, name, accessory);
    if (!accessory) continue;
    for (int i = 0; i < static_cast<int>(accessory->GetCount()); ++i) names.Add(accessory->GetName());
  }
}

// The decimal number at the front of the field; 0 for none.
int AngleOf(const CString& field) { return std::atoi(field); }

// Each record of a drag tool's list, in order.
template <class Fn>
void ForEachResult(void* pResults, Fn fn) {
  auto* results = static_cast<CPtrList*>(pResults);
  for (POSITION pos = results->GetHeadPosition(); pos;) fn(*static_cast<CDragResult*>(results->GetNext(pos)));
}

// The drag is over: nothing is moved and no paste is under way any more.
void EndOfDrag() {
  CTovrenToolState& state = CTovrenToolState::Get();
  state.nMoveFlag = 0;
  state.nPasteCount = 0;
}

}  // namespace

// ---- Selection ----

BOOL CTovrenView::OnClickSelect(void* pPoint) {
  CTovrenDoc* doc = GetDocument();
  if (!doc || !pPoint) return TRUE;
  const float fScale = GetScale();
  const int nLevel = doc->GetHitLevel();
  CSymbol* before = doc->GetSelectedSymbol();
  const CRect rcBefore = ScaledSheetRect(before, fScale);
  doc->SelectAt(*static_cast<CPoint*>(pPoint), nLevel);
  CSymbol* after = doc->GetSelectedSymbol();
  if (after != before) {
    CSelectionUpdateInfo hint;
    hint.m_rcOld = rcBefore;
    hint.m_rcNew = ScaledSheetRect(after, fScale);
    doc->UpdateAllViews(nullptr, 0, &hint);
  }
  doc->UpdateAllViews(nullptr);
  RunIdleUpdate();
  return TRUE;
}

BOOL CTovrenView::OnFrameSelect(void* pRect) {
  CTovrenDoc* doc = GetDocument();
  if (!doc || !pRect) return TRUE;
  auto* rect = static_cast<CRect*>(pRect);
  rect->NormalizeRect();
  doc->GetLayout()->ClearSelection();
  CObList inside;
  doc->CollectInRect(inside, *rect);
  doc->SelectSymbols(inside);
  return TRUE;
}

// ---- Drag of the selection, drop and cancel ----

BOOL CTovrenView::OnStartDrag(void* pPoint) {
  CTovrenDoc* doc = GetDocument();
  CSymbol* leader = doc && pPoint ? doc->GetSelectedSymbol() : nullptr;
  if (!leader) return TRUE;
  const CPoint press = *static_cast<CPoint*>(pPoint);
  POINT grab{0, 0};
  leader->AbsoluteToLocal(&grab, press.x, press.y);
  m_bMovingExisting = leader->GetParent() != nullptr;
  CTovrenToolState::Get().nMoveFlag = 1;
  leader = doc->TakeSelectionForMove();
  if (!leader) return TRUE;
  CPtrList symbols;
  CObList& selection = doc->GetLayout()->GetSelection();
  for (POSITION pos = selection.GetHeadPosition(); pos;) symbols.AddTail(selection.GetNext(pos));
  AddCursor(new CTovrenCursorDrag(kNoCommand, leader, symbols, grab.x, grab.y, press.x, press.y));
  return TRUE;
}

BOOL CTovrenView::OnDrop(void* pResults) {
  CTovrenDoc* doc = GetDocument();
  if (!doc || !pResults) return TRUE;
  const int bMove = CTovrenToolState::Get().nMoveFlag;
  ForEachResult(pResults, [&](CDragResult& result) {
    doc->PlaceSymbol(result.m_pParent, result.m_pSymbol, result.m_x, result.m_y, bMove);
  });
  EndOfDrag();
  NudgePointer();
  doc->UpdateAllViews(nullptr);
  RunIdleUpdate();
  return TRUE;
}

// Moved symbols go back where they were; new ones are deleted. A cancelled
// configurator gives the project back the family it had.
BOOL CTovrenView::OnCancelDrag(void* pResults) {
  CTovrenDoc* doc = GetDocument();
  if (!doc || !pResults) return TRUE;
  const int bMove = CTovrenToolState::Get().nMoveFlag;
  ForEachResult(pResults, [&](CDragResult& result) {
    if (dynamic_cast<CSymbolConfigBoard*>(result.m_pSymbol)) doc->SetFamilyId(doc->GetPreviousFamilyId());
    if (m_bMovingExisting)
      doc->PlaceSymbol(result.m_pOldParent, result.m_pSymbol, result.m_xOld, result.m_yOld, bMove);
    else
      doc->DeleteSymbols(result.m_pSymbol);
  });
  EndOfDrag();
  doc->UpdateAllViews(nullptr);
  return TRUE;
}

void CTovrenView::CancelDrags() {
  while (auto* drag = dynamic_cast<CTovrenCursorDrag*>(GetCurentCursor())) {
    if (drag->GetLeader()) {
      drag->HandOver();
      OnCancelDrag(const_cast<CPtrList*>(&drag->GetResults()));
    }
    PopCursor();
  }
}

// ---- The edit menu at the pointer ----

// The main window's second menu ("Rediger"), its top-left corner at the
// release point.
BOOL CTovrenView::OnEditMenu(void* pPoint) {
  CWnd* main = AfxGetMainWnd();
  CMenu* bar = GetDocument() && pPoint && main ? main->GetMenu() : nullptr;
  CMenu* edit = bar ? bar->GetSubMenu(1) : nullptr;
  if (!edit) return TRUE;
  CPoint at = *static_cast<CPoint*>(pPoint);
  ClientToScreen(&at);
  edit->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, main);
  return TRUE;
}

// ---- New symbols ----

// The info string is "provider,reference,symbol,second symbol,angle". The
// first symbol is turned by the angle in quarter turns, the second by half
// the angle; each gets a drag tool just above the base tool, so the first
// one's tool, inserted last, is on top and is placed first.
BOOL CTovrenView::OnPanelDrop(void* pInfo) {
  if (!GetDocument() || !pInfo) return TRUE;
  CString rest = static_cast<SPanelDragInfo*>(pInfo)->csInfo;
  const CString provider = CutField(rest);
  const CString referenceName = CutField(rest);
  const CString symbolName = CutField(rest);
  const CString secondName = CutField(rest);
  const int angle = AngleOf(CutField(rest));

  CStringArray accessories;
  {
    CExtendedReference reference(provider, provider, referenceName, 1, GetConnection());
    CollectAccessories(reference, accessories);
  }

  auto* first = new CSymbolParent(symbolName, referenceName, provider, &accessories);
  first->LoadFromLibrary();
  first->SetRotation(angle / 90);
  PushNewSymbol(first, true);
  if (!secondName.IsEmpty()) {
    auto* second = new CSymbolParent(secondName, referenceName, provider, nullptr);
    second->LoadFromLibrary();
    second->SetRotation(angle / 180);
    PushNewSymbol(second, true);
  }
  return TRUE;
}

BOOL CTovrenView::OnInsertConfigurator(void* pName) {
  CTovrenDoc* doc = GetDocument();
  if (!doc || !pName) return TRUE;
  const CString& name = *static_cast<CString*>(pName);
  CSymbolConfigBoard* board = doc->CreateConfigurator(name);
  if (!board) {
    CString text;
    text.LoadString(IDS_TOVREN_SYMBOL_SEARCH_ERROR);
    AfxMessageBox(text + "\n" + name, MB_ICONEXCLAMATION);
    return TRUE;
  }
  PushNewSymbol(board);
  RunIdleUpdate();
  doc->UpdateAllViews(nullptr);
  return TRUE;
}
