// The drag of a row across a selection page, shared by the pages that take
// their articles by dragging.
#include "select/RowDragPage.h"

#include "RowDrag.h"

IMPLEMENT_DYNAMIC(CRowDragPage, CSelectPropertyPage)

BEGIN_MESSAGE_MAP(CRowDragPage, CSelectPropertyPage)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CRowDragPage::CRowDragPage(UINT templateId, UINT captionId)
    : CSelectPropertyPage(templateId, captionId), m_pDrag(std::make_unique<CRowDrag>()) {}

// A drag still under way gives the pointer back before the window goes.
CRowDragPage::~CRowDragPage() { CancelDrag(); }

void CRowDragPage::CancelDrag() { m_pDrag->Cancel(*this); }
BOOL CRowDragPage::IsDragging() const { return m_pDrag->Active(); }

void CRowDragPage::BeginDrag(CListCtrl& list, const NMLISTVIEW& drag) { m_pDrag->Begin(*this, list, drag); }

void CRowDragPage::OnMouseMove(UINT flags, CPoint point) {
  m_pDrag->Move(*this, point);
  CSelectPropertyPage::OnMouseMove(flags, point);
}

void CRowDragPage::OnLButtonUp(UINT flags, CPoint point) {
  if (m_pDrag->Drop(*this, point, DropTarget())) OnRowsDropped();
  CSelectPropertyPage::OnLButtonUp(flags, point);
}
