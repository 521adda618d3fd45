// Dragging a list row across a page.
#include "RowDrag.h"

// Carries a list row's image from Begin through Move to Drop or Cancel, with m_bActive guarding
// each step so that pointer capture and cursor hiding are undone exactly once per drag.
bool CRowDrag::Begin(CWnd& page, CListCtrl& list, const NMLISTVIEW& drag) {
  if (m_bActive) return false;
  CPoint corner;
  m_pImage = list.CreateDragImage(drag.iItem, &corner);
  if (!m_pImage) return false;
  CPoint onPage = drag.ptAction;
  list.ClientToScreen(&onPage);
  page.ScreenToClient(&onPage);
  // The hot spot is the pointer's place within the image: pointer (50,30) and corner (40,24) give
  // (10,6).
  if (!m_pImage->BeginDrag(0, CPoint(drag.ptAction) - corner) || !CImageList::DragEnter(&page, onPage)) {
    CImageList::EndDrag();
    delete m_pImage;
    m_pImage = nullptr;
    return false;
  }
  ::ShowCursor(FALSE);
  page.SetCapture();
  m_bActive = true;
  return true;
}

void CRowDrag::Move(CWnd& page, CPoint point) {
  if (m_bActive && !CImageList::DragMove(point)) Cancel(page);
}

bool CRowDrag::Drop(CWnd& page, CPoint point, CWnd& target) {
  if (!m_bActive) return false;
  // The drag ends before the hit test, whatever the outcome.
  Cancel(page);
  CRect rect;
  target.GetWindowRect(&rect);
  page.ScreenToClient(&rect);
  return rect.PtInRect(point) != FALSE;
}

void CRowDrag::Cancel(CWnd& page) {
  if (!m_bActive) return;
  CImageList::DragLeave(&page);
  CImageList::EndDrag();
  delete m_pImage;
  m_pImage = nullptr;
  ::ReleaseCapture();
  ::ShowCursor(TRUE);
  m_bActive = false;
}
