// The worksheet's edit commands (copy, cut, paste, stepwise paste, delete,
// select all), the insertion and editing of free texts and the Properties
// command that changes the marking of a busbar set or kit.
//
// The selection and the internal clipboard are the layout's; symbols
// change hands only through the document's editing operations. Pasted
// symbols are new ones: each copy rides a drag tool until the user drops
// it (the drop places it) or cancels (the copies are deleted).
#include "TovrenView.h"

#include <algorithm>
#include <memory>

#include "../../resources/TovrenIds.h"
#include "configurators/ProprieteJDBDlg.h"
#include "configurators/ProprieteKitDlg.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "ostrel/FormatText.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "view/TovrenTextDlg.h"
#include "view/TovrenToolState.h"

namespace {

// The extent over all layers, in the symbol's own coordinates.
CRect ExtentOf(CSymbol* pSymbol) {
  CRect extent;
  pSymbol->GetRect(&extent);
  return extent;
}

CPoint OriginOnSheet(CSymbol* pSymbol) {
  POINT origin{0, 0};
  pSymbol->LocalToAbsolute(&origin, 0, 0);
  return origin;
}

// A new object of the symbol's own class, filled from it.
CSymbol* CopyOf(const CSymbol& source) {
  std::unique_ptr<CSymbol> copy(static_cast<CSymbol*>(source.GetRuntimeClass()->CreateObject()));
  copy->CopyFrom(source);
  return copy.release();
}

// The layout's copies keep their originals' parent link, and a parent may
// be deleted while the clipboard still holds the copy: each copy is made
// a symbol of its own at the worksheet place its original had, which is
// where a paste measures it from.
void DetachClipboard(CObList& clipboard) {
  for (POSITION pos = clipboard.GetHeadPosition(); pos;) {
    auto* symbol = static_cast<CSymbol*>(clipboard.GetNext(pos));
    const CPoint origin = OriginOnSheet(symbol);
    symbol->SetParent(nullptr);
    symbol->SetPosition(origin.x, origin.y);
  }
}

CSymbol* SingleSelected(CTovrenDoc* doc) {
  CObList& selection = doc->GetLayout()->GetSelection();
  return selection.GetCount() == 1 ? static_cast<CSymbol*>(selection.GetHead()) : nullptr;
}

}  // namespace

// ---- Edit commands ----

BOOL CTovrenView::RefuseDuringInsertion() {
  if (!m_bInsertionInProgress) return FALSE;
  AfxMessageBox(IDS_TOVREN_AFTER_INSERTION);
  return TRUE;
}

void CTovrenView::OnEditCopy() {
  CTovrenDoc* doc = GetDocument();
  if (!doc || RefuseDuringInsertion()) return;
  CTovrenLayout* layout = doc->GetLayout();
  layout->CopySelection();
  DetachClipboard(layout->GetClipboard());
  RunIdleUpdate();
}

// A locked symbol stays (and stays selected); the clipboard is kept then,
// so what was copied can still be pasted.
void CTovrenView::OnEditClear() {
  CTovrenDoc* doc = GetDocument();
  if (!doc || RefuseDuringInsertion()) return;
  if (!doc->DeleteSymbols(nullptr)) {
    AfxMessageBox(IDS_TOVREN_NOT_DELETABLE);
    return;
  }
  doc->GetLayout()->EmptyClipboard();
  RunIdleUpdate();
  doc->UpdateAllViews(nullptr);
}

// Refused once, not by both halves.
void CTovrenView::OnEditCut() {
  if (!GetDocument() || RefuseDuringInsertion()) return;
  OnEditCopy();
  OnEditClear();
}

void CTovrenView::OnEditSelectAll() {
  if (CTovrenDoc* doc = GetDocument()) doc->SelectAll();
}

// Refused during an insertion, nothing while another paste is under way;
// otherwise the paste counter takes the clipboard's count and the copies
// are made (the caller's until a drag tool takes them).
BOOL CTovrenView::BeginPaste(CPtrList& copies, bool bReversed) {
  CTovrenDoc* doc = GetDocument();
  if (!doc || RefuseDuringInsertion()) return FALSE;
  CTovrenToolState& state = CTovrenToolState::Get();
  if (state.nPasteCount != 0) return FALSE;
  CObList& clipboard = doc->GetLayout()->GetClipboard();
  state.nPasteCount = static_cast<int>(clipboard.GetCount());
  for (POSITION pos = bReversed ? clipboard.GetTailPosition() : clipboard.GetHeadPosition(); pos;) {
    const auto* symbol = static_cast<CSymbol*>(bReversed ? clipboard.GetPrev(pos) : clipboard.GetNext(pos));
    copies.AddTail(CopyOf(*symbol));
  }
  return TRUE;
}

// The copies keep their places to each other: one drag tool carries them
// all, held at the centre of their union.
void CTovrenView::OnEditPaste() {
  CPtrList copies;
  if (!BeginPaste(copies, false)) return;
  CRect united(0, 0, 0, 0);
  for (POSITION pos = copies.GetHeadPosition(); pos;) {
    auto* copy = static_cast<CSymbol*>(copies.GetNext(pos));
    CRect extent = ExtentOf(copy);
    extent.OffsetRect(OriginOnSheet(copy));
    // By hand: an empty extent (a text without lines) still counts.
    if (copy == copies.GetHead()) united = extent;
    else united.SetRect(std::min(united.left, extent.left), std::min(united.top, extent.top),
                        std::max(united.right, extent.right), std::max(united.bottom, extent.bottom));
  }
  if (!copies.IsEmpty()) {
    auto* leader = static_cast<CSymbol*>(copies.GetHead());
    PushNewSymbols(leader, copies, united.CenterPoint() - OriginOnSheet(leader));
    GetDocument()->UpdateAllViews(nullptr);
  }
  RunIdleUpdate();
  NudgePointer();
}

// One drag tool per copy, the last symbol's pushed first: the first one's
// tool ends on top, so the copies are placed in the clipboard's order.
void CTovrenView::OnEditPasteStepwise() {
  CPtrList copies;
  if (!BeginPaste(copies, true)) return;
  for (POSITION pos = copies.GetHeadPosition(); pos;) {
    PushNewSymbol(static_cast<CSymbol*>(copies.GetNext(pos)));
  }
}

void CTovrenView::OnUpdateNeedsSelection(CCmdUI* pCmdUI) {
  CTovrenDoc* doc = GetDocument();
  pCmdUI->Enable(doc && doc->IsSelectionFilled());
}

void CTovrenView::OnUpdateNeedsClipboard(CCmdUI* pCmdUI) {
  CTovrenDoc* doc = GetDocument();
  pCmdUI->Enable(doc && doc->IsClipboardFilled());
}

void CTovrenView::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument() != nullptr); }

// ---- Texts ----

// The one selected text is edited in place; otherwise a new text starts
// from the user's defaults and, after OK, gives them back and rides a drag
// tool until it is placed.
void CTovrenView::OnInsertText() {
  CTovrenDoc* doc = GetDocument();
  if (!doc) return;
  if (auto* selected = dynamic_cast<CSymbolText*>(SingleSelected(doc))) {
    EditText(selected);
    return;
  }
  auto text = std::make_unique<CFormatText>();
  CTovrenTextDlg::ReadDefaults(text.get());
  CTovrenTextDlg dialog(text.get(), this);
  if (dialog.DoModal() != IDOK) return;
  CTovrenTextDlg::WriteDefaults(text.get());
  PushNewSymbol(new CSymbolText(text.release()));
  doc->UpdateAllViews(nullptr);
}

// An edited text is saved with the project and outdates the layout tree
// (not the mounting: a text is no material).
void CTovrenView::EditText(CSymbolText* pSymbol) {
  CTovrenDoc* doc = GetDocument();
  CTovrenTextDlg dialog(&pSymbol->GetText(), this);
  if (dialog.DoModal() != IDOK) return;
  doc->GetLayout()->TreeChanged(true);
  doc->SetModifiedFlag(TRUE);
  doc->UpdateAllViews(nullptr);
}

// ---- Properties ----

void CTovrenView::OnProperties() {
  CTovrenDoc* doc = GetDocument();
  CSymbol* symbol = doc ? SingleSelected(doc) : nullptr;
  if (!symbol || symbol->IsKindOfName("CSymbolConfigBoard")) return;
  if (auto* text = dynamic_cast<CSymbolText*>(symbol)) {
    EditText(text);
    return;
  }
  CStringList* used = &doc->GetUsedLabels();
  CString newLabel;
  INT_PTR result = IDCANCEL;
  if (symbol->IsKindOf(RUNTIME_CLASS(CSymbolBusBar))) {
    CProprieteJDBDlg dialog(used, symbol, this);
    result = dialog.DoModal();
    newLabel = dialog.GetNewLabel();
  } else {
    CProprieteKitDlg dialog(used, symbol, this);
    result = dialog.DoModal();
    newLabel = dialog.GetNewLabel();
  }
  if (result != IDOK) return;
  ApplyLabel(symbol, newLabel);
  doc->UpdateAllViews(nullptr);
  RunIdleUpdate();
}

// The used-label list swaps the old marking for the new one. An empty
// marking is no marking: it is never listed, or no other symbol could
// have its marking cleared afterwards.
void CTovrenView::ApplyLabel(CSymbol* pSymbol, const CString& newLabel) {
  const CString oldLabel = pSymbol->GetLabel();
  pSymbol->SetLabel(newLabel);
  if (newLabel == oldLabel) return;
  CStringList& used = GetDocument()->GetUsedLabels();
  if (POSITION at = oldLabel.IsEmpty() ? nullptr : used.Find(oldLabel)) used.RemoveAt(at);
  if (!newLabel.IsEmpty()) used.AddTail(newLabel);
  GetDocument()->SetModifiedFlag(TRUE);
}

void CTovrenView::OnUpdateProperties(CCmdUI* pCmdUI) {
  CTovrenDoc* doc = GetDocument();
  CSymbol* symbol = doc ? SingleSelected(doc) : nullptr;
  pCmdUI->Enable(symbol && !symbol->IsKindOfName("CSymbolConfigBoard"));
}
