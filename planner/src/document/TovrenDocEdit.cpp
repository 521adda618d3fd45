// The document's editing operations: the only place where symbols are
// selected, taken, placed and deleted, so that the used labels, the
// layout's mounting flags, the bill of materials' state and the modified
// flag always follow the tree.
#include <afxwin.h>

#include <memory>

#include "../../resources/TovrenIds.h"
#include "DocumentFiles.h"
#include "TovrenDoc.h"
#include "app/TovrenApp.h"
#include "app/XException.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/LabelRule.h"
#include "configurators/SymbolConfigBoard.h"
#include "configurators/TovrenLandmarkDlg.h"
#include "layout/TovrenLayout.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "view/TovrenView.h"

namespace {

// The catalogue behaviour of a busbar kit: such a kit carries a marking.
constexpr const char* kKitBehaviour = "-JdBKit";

bool IsText(const CSymbol* pSymbol) { return pSymbol && pSymbol->IsKindOfName("CSymbolText"); }

bool IsBusbarSupport(const CSymbol* pSymbol) { return pSymbol->IsKindOfName("CSymbolBusbarSupport"); }

void AppendLabel(CSymbol* pSymbol, void* pArg) {
  if (!pSymbol->GetLabel().IsEmpty()) static_cast<CStringList*>(pArg)->AddTail(pSymbol->GetLabel());
}

// The symbol's extent on the worksheet, normalised.
CRect ExtentOnSheet(CSymbol* pSymbol) {
  CRect extent;
  pSymbol->GetRect(&extent);
  CRect sheet = pSymbol->RectToAbsolute(extent);
  sheet.NormalizeRect();
  return sheet;
}

// Both corners inside, edges included.
bool LiesWhollyIn(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// A bar set is marked as it is, a kit when its catalogue article says so.
bool AsksLabel(CSymbol* pSymbol) {
  if (pSymbol->GetRuntimeClass() == RUNTIME_CLASS(CSymbolBusBar)) return true;
  const CString& provider = pSymbol->GetProvider();
  const auto reference =
      std::make_unique<CExtendedReference>(provider, provider, pSymbol->GetReferenceName(), 1, GetConnection());
  return reference->IsBehavProPresent(kKitBehaviour) != 0;
}

}  // namespace

// ---- Selection ----

void CTovrenDoc::SelectAt(CPoint point, int nLevel) {
  CSymbol* pHit = m_pLayout->HitTest(point.x, point.y, nLevel, nullptr);
  if (pHit && IsBusbarSupport(pHit)) return;
  if (!pHit || pHit == m_pLayout->GetRoot()) {
    m_pLayout->ClearSelection();
    return;
  }
  m_pLayout->SelectSymbol(pHit, 0);
  ShowStatusText(*pHit);
}

void CTovrenDoc::CollectInRect(CObList& list, const CRect& rect, CSymbolParent* pParent) {
  if (!pParent) pParent = m_pLayout->GetRoot();
  if (!pParent) return;
  // A rubber band comes as it was drawn, in any direction.
  CRect frame = rect;
  frame.NormalizeRect();
  CSymbolList& children = pParent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    // A support goes with its busbar set, never alone.
    const bool bAllowed = !IsBusbarSupport(pChild) || list.Find(pChild->GetParent());
    if (bAllowed && LiesWhollyIn(ExtentOnSheet(pChild), frame)) list.AddTail(pChild);
    if (auto* pChildParent = dynamic_cast<CSymbolParent*>(pChild)) CollectInRect(list, frame, pChildParent);
  }
}

void CTovrenDoc::SelectSymbols(CObList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) m_pLayout->SelectSymbol(static_cast<CSymbol*>(list.GetNext(pos)), 1);
  UpdateAllViews(nullptr);
}

void CTovrenDoc::SelectAll() {
  CSymbolWorksheet* pRoot = m_pLayout->GetRoot();
  if (!pRoot) return;
  CObList children;
  CSymbolList& list = pRoot->GetChildren();
  for (POSITION pos = list.GetHeadPosition(); pos;) children.AddTail(list.GetNext(pos));
  SelectSymbols(children);
}

CSymbol* CTovrenDoc::GetSelectedSymbol() {
  CObList& selection = m_pLayout->GetSelection();
  return selection.IsEmpty() ? nullptr : static_cast<CSymbol*>(selection.GetHead());
}

void CTovrenDoc::ShowSelectionStatus() {
  CObList& selection = m_pLayout->GetSelection();
  if (selection.GetCount() == 1) ShowStatusText(*static_cast<CSymbol*>(selection.GetHead()));
}

void CTovrenDoc::ShowStatusText(const CSymbol& symbol) {
  if (CTovrenApp* pApp = tovrendoc::PlannerApp()) pApp->SetStatusText(CTovrenView::SymbolStatusText(symbol));
}

// ---- Taking and placing ----

void CTovrenDoc::ClearTreeStates() {
  m_pLayout->SetBillMountingValid(FALSE);
  m_pBill->SetFilled(FALSE);
  m_pLayout->SetTreeMountingValid(FALSE);
}

CSymbol* CTovrenDoc::TakeSelectionForMove() {
  // Nothing taken is no change of the project.
  CSymbol* pFirst = GetSelectedSymbol();
  if (!pFirst) return nullptr;
  m_pLayout->TakeSelection();
  if (!IsText(pFirst)) ClearTreeStates();
  m_pLayout->SetTreeMountingValid(FALSE);
  SetModifiedFlag(TRUE);
  return pFirst;
}

void CTovrenDoc::PlaceSymbol(CSymbolParent* pParent, CSymbol* pSymbol, int x, int y, int bMove) {
  if (!pParent || !pSymbol) return;
  m_pLayout->AddSymbol(pParent, pSymbol, x, y);
  CStringList given;
  AskLabels(pSymbol, given);
  if (bMove) {
    // A moved symbol's labels are in use already; only one it was given
    // just now is new to the list.
    m_usedLabels.AddTail(&given);
  } else {
    AddLabels(pSymbol);
  }
  if (!IsText(pSymbol)) {
    m_pLayout->SetBillMountingValid(FALSE);
    if (!bMove) m_pBill->SetFilled(FALSE);
  }
  m_pLayout->SetTreeMountingValid(FALSE);
  SetModifiedFlag(TRUE);
}

void CTovrenDoc::AskLabels(CSymbol* pSymbol, CStringList& given) {
  if (pSymbol->GetLabel().IsEmpty() && AsksLabel(pSymbol)) {
    // The labels given to this placement's earlier symbols join the used
    // ones only afterwards, yet they are taken: two bar sets of one
    // assembly must not share a label.
    CStringList taken;
    taken.AddTail(&m_usedLabels);
    taken.AddTail(&given);
    CTovrenLandmarkDlg dialog(&taken, LoadText(IDS_TOVREN_LABEL_PREFIX), "", AfxGetMainWnd());
    if (dialog.DoModal() == IDOK) {
      pSymbol->SetLabel(dialog.GetNewLabel());
      if (!pSymbol->GetLabel().IsEmpty()) given.AddTail(pSymbol->GetLabel());
    }
  }
  auto* pParent = dynamic_cast<CSymbolParent*>(pSymbol);
  if (!pParent) return;
  CSymbolList& children = pParent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) AskLabels(children.GetNext(pos), given);
}

void CTovrenDoc::AddLabels(CSymbol* pSymbol) { pSymbol->ForEach(AppendLabel, &m_usedLabels); }

// ---- Deleting ----

BOOL CTovrenDoc::DeleteSymbols(CSymbol* pSymbol) {
  // The layout takes each deleted symbol out of the selection: the walk
  // goes over a copy.
  CObList symbols;
  if (pSymbol) symbols.AddTail(pSymbol);
  else symbols.AddTail(&m_pLayout->GetSelection());
  BOOL bAll = TRUE;
  for (POSITION pos = symbols.GetHeadPosition(); pos;) {
    auto* pNext = static_cast<CSymbol*>(symbols.GetNext(pos));
    CStringList labels;
    pNext->ForEach(AppendLabel, &labels);
    if (!IsText(pNext)) ClearTreeStates();
    if (!m_pLayout->DeleteSymbol(pNext)) {
      bAll = FALSE;
      continue;
    }
    ReleaseLabels(labels);
    SetModifiedFlag(TRUE);
  }
  return bAll;
}

// One entry per label: another symbol may carry the same one.
void CTovrenDoc::ReleaseLabels(const CStringList& labels) {
  for (POSITION pos = labels.GetHeadPosition(); pos;)
    if (POSITION at = m_usedLabels.Find(labels.GetNext(pos))) m_usedLabels.RemoveAt(at);
}

// ---- Configurators ----

CSymbolConfigBoard* CTovrenDoc::CreateConfigurator(const CString& name) {
  try {
    return m_pLayout->CreateConfigurator(m_nSystemType, name, 0);
  } catch (const XBibSymbolNotFound&) {
    return nullptr;
  }
}
