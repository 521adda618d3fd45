// The view's busbar-set commands: a busbar system chosen in the selection
// library's busbar-set dialog goes onto the worksheet under drag tools
// (the assembly first, then the bars on it), and the marking of a busbar
// set or busbar kit is changed through the landmark dialog.
#include "TovrenView.h"

#include "../../resources/TovrenIds.h"
#include "configurators/LabelRule.h"
#include "configurators/TovrenLandmarkDlg.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "select/BusBar.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/SelectApi.h"
#include "sqelta/Query.h"
#include "symbols/SymbolBusBar.h"
#include "view/BusbarSetInsertion.h"

namespace {

// The busbar-set dialog's mode of the planner's enclosures.
constexpr int kPlannerMode = 1;
constexpr DWORD kConfirmed = 0;
constexpr const char* kBusbarKit = "-JdBKit";

}  // namespace

// ---- Busbar set (32797) ----

CString CTovrenView::BusbarSetQuery(int nSystemType) {
  CString text;
  text.Format("SELECT SysType  FROM BusBar  WHERE (SysType = %d)  AND ((BrovaneUsed = 2) OR (BrovaneUsed = 3) OR "
              "(BrovaneUsed = 6) OR (BrovaneUsed = 7)) ",
              nSystemType);
  return text;
}

// Only whether a row exists counts; the value read is not used.
BOOL CTovrenView::OffersBusbarSets(int nSystemType) {
  short nFound = 0;
  CQuery query(GetConnection());
  return query.SelectOne(BusbarSetQuery(nSystemType), &nFound) == 1;
}

BOOL CTovrenView::BusbarSetsOffered(int nSystemType) {
  if (!m_busbarSets || m_busbarSets->nSystemType != nSystemType)
    m_busbarSets = SBusbarSetsAnswer{nSystemType, OffersBusbarSets(nSystemType)};
  return m_busbarSets->bOffered;
}

void CTovrenView::OnUpdateBusbarSet(CCmdUI* pCmdUI) {
  CTovrenDoc* doc = GetDocument();
  pCmdUI->Enable(doc && BusbarSetsOffered(doc->GetSystemType()));
}

void CTovrenView::OnBusbarSet() {
  CTovrenDoc* doc = GetDocument();
  if (!doc) return;
  CBusBar busBar(GetConnection(), static_cast<short>(doc->GetSystemType()), kPlannerMode,
                 doc->GetLayout()->GetBoardDepth());
  if (SelectJDB(&busBar, &doc->GetUsedLabels()) != kConfirmed) return;
  CBusbarSetInsertion insertion(busBar);
  insertion.Build();
  const CPoint grab = insertion.GetGrabPoint();
  // The tool on top works first: the assembly is placed, then the bars.
  // Both are held at the bars' centre.
  PushNewSymbol(insertion.TakeBusBar());
  if (CSymbolBusbarMecanique* assembly = insertion.TakeAssembly()) {
    CPtrList one;
    one.AddTail(assembly);
    PushNewSymbols(assembly, one, grab);
  }
}

// ---- Busbar designation (32816) ----

// Busbar kits are known by their catalogue reference, bar sets by class.
BOOL CTovrenView::HasBusbarLabel(CSymbol* pSymbol) {
  if (!pSymbol) return FALSE;
  if (pSymbol->GetRuntimeClass() == RUNTIME_CLASS(CSymbolBusBar)) return TRUE;
  const CString& provider = pSymbol->GetProvider();
  CExtendedReference reference(provider, provider, pSymbol->GetReferenceName(), 1, GetConnection());
  return reference.IsBehavProPresent(kBusbarKit) != 0;
}

BOOL CTovrenView::SelectedHasBusbarLabel(CSymbol* pSymbol) {
  if (pSymbol->GetRuntimeClass() == RUNTIME_CLASS(CSymbolBusBar)) return TRUE;
  const CString& provider = pSymbol->GetProvider();
  const CString& reference = pSymbol->GetReferenceName();
  if (!m_busbarKit || m_busbarKit->strProvider != provider || m_busbarKit->strReference != reference)
    m_busbarKit = SBusbarKitAnswer{provider, reference, HasBusbarLabel(pSymbol)};
  return m_busbarKit->bKit;
}

void CTovrenView::OnUpdateBusbarLabel(CCmdUI* pCmdUI) {
  CTovrenDoc* doc = GetDocument();
  CObList* selection = doc ? &doc->GetLayout()->GetSelection() : nullptr;
  pCmdUI->Enable(selection && selection->GetCount() == 1 &&
                 SelectedHasBusbarLabel(static_cast<CSymbol*>(selection->GetHead())));
}

void CTovrenView::OnBusbarLabel() {
  CTovrenDoc* doc = GetDocument();
  CSymbol* symbol = doc ? doc->GetSelectedSymbol() : nullptr;
  if (!HasBusbarLabel(symbol)) return;
  const SLabelParts parts = SplitLabel(symbol->GetLabel());
  CTovrenLandmarkDlg dialog(&doc->GetUsedLabels(), parts.strPrefix, parts.strNumber, this);
  if (dialog.DoModal() == IDOK) ApplyLabel(symbol, dialog.GetNewLabel());
  doc->UpdateAllViews(nullptr);
  RunIdleUpdate();
}
