// The attribute tool: the title block's fields under the pointer, edited
// in the attribute dialog.
#include "TovrenCurseurAttribut.h"

#include <algorithm>
#include <cstdlib>

#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/Attribut.h"
#include "symbols/SymbolWorksheet.h"
#include "view/DlgEditionAttribut.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

CTovrenCurseurAttribut::CTovrenCurseurAttribut() : CRubberCursor(kCommand, MAKEINTRESOURCE(kCursor), 0) {}

// ---- The view, its document and worksheet ----

CTovrenView* CTovrenCurseurAttribut::GetTovrenView() const { return dynamic_cast<CTovrenView*>(m_pView); }

CTovrenDoc* CTovrenCurseurAttribut::GetDocument() const {
  const CTovrenView* view = GetTovrenView();
  return view ? view->GetDocument() : nullptr;
}

CSymbolWorksheet* CTovrenCurseurAttribut::GetWorksheet() const {
  CTovrenDoc* doc = GetDocument();
  return doc ? doc->GetLayout()->GetRoot() : nullptr;
}

// ---- The fields ----

CString CTovrenCurseurAttribut::TextOf(const CAttribut& attribute) {
  return attribute.GetUserText().IsEmpty() ? attribute.GetDefaultText() : attribute.GetUserText();
}

CRect CTovrenCurseurAttribut::PageRect(const CAttribut& attribute) const {
  return m_pWorksheet->ComputeAttributeRect(m_strPageModel, attribute.GetName(), TextOf(attribute), 1.0f,
                                            POINT{0, 0});
}

void CTovrenCurseurAttribut::CollectAttributes() {
  m_attributes.RemoveAll();
  m_pCurrent = nullptr;
  m_pWorksheet = GetWorksheet();
  CTovrenDoc* doc = GetDocument();
  m_strPageModel = doc ? doc->GetLayout()->GetPageModel() : CString();
  if (!m_pWorksheet) return;
  CAttributList& list = m_pWorksheet->GetAttributes();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CAttribut* attribute = list.GetNext(pos);
    if (!attribute->IsEditable()) continue;
    attribute->SetRect(PageRect(*attribute));
    m_attributes.Add(attribute);
  }
}

bool CTovrenCurseurAttribut::IsCollected(const CAttribut* pAttribute) const {
  for (INT_PTR i = 0; i < m_attributes.GetSize(); ++i)
    if (m_attributes[i] == pAttribute) return true;
  return false;
}

// The first field whose rectangle holds the point, bounds included; the
// page's rectangles have their top above their bottom.
CAttribut* CTovrenCurseurAttribut::AttributeAt(CPoint pt) const {
  for (INT_PTR i = 0; i < m_attributes.GetSize(); ++i) {
    auto* attribute = static_cast<CAttribut*>(m_attributes[i]);
    const CRect& r = attribute->GetRect();
    if (std::min(r.left, r.right) <= pt.x && pt.x <= std::max(r.left, r.right) &&
        std::min(r.top, r.bottom) <= pt.y && pt.y <= std::max(r.top, r.bottom))
      return attribute;
  }
  return nullptr;
}

// ---- Points ----

BOOL CTovrenCurseurAttribut::ValidatePoint(CPoint* pt) {
  // A worksheet replaced without an update of the views took the fields.
  if (GetWorksheet() != m_pWorksheet) CollectAttributes();
  CPoint& previous = CTovrenToolState::Get().attributePrevious;
  const bool bSamePlace = std::abs(pt->x - previous.x) <= kSamePlace && std::abs(pt->y - previous.y) <= kSamePlace;
  // The previous point is the program's: a tool that has found nothing
  // yet (a new one, or one that collected again) searches even there.
  if (bSamePlace && m_pCurrent) return TRUE;
  previous = *pt;
  m_pCurrent = AttributeAt(*pt);
  return m_pCurrent != nullptr;
}

void CTovrenCurseurAttribut::LButtonDownCursor(UINT, CPoint*) { ActionCursor(TRUE); }

void CTovrenCurseurAttribut::KeyDownCursor(UINT nChar, UINT, UINT) {
  if (nChar != VK_ESCAPE) return;
  if (CTovrenView* view = GetTovrenView()) view->ForgetAttributeTool(this);
  EndCursor();  // deletes this tool
}

// ---- Action ----

BOOL CTovrenCurseurAttribut::DoAction() {
  if (!m_pCurrent) return TRUE;
  CDlgEditionAttribut dialog(m_pView);
  dialog.m_strText = TextOf(*m_pCurrent);
  // The list may have been collected again while the dialog was open: the
  // field is then gone with it.
  if (dialog.DoModal() != IDOK || !m_pCurrent) return TRUE;
  m_pCurrent->SetUserText(dialog.m_strText.IsEmpty() ? CString(kEmptyText) : dialog.m_strText);
  m_pCurrent->SetRect(IsCollected(m_pCurrent) ? PageRect(*m_pCurrent) : CRect(0, 1, 1, 0));
  // The title block is saved with the project: closing must ask.
  if (CTovrenDoc* doc = GetDocument()) doc->SetModifiedFlag(TRUE);
  if (m_pView) m_pView->Invalidate(TRUE);
  return TRUE;
}
