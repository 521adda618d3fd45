#pragma once
// A row of a list view dragged across a selection page: the list's drag
// image follows the pointer, which is hidden and captured by the page until
// the drop or a cancellation.
#include <afxcmn.h>

#include "framework/ImageList.h"

class CRowDrag {
 public:
  CRowDrag() = default;
  CRowDrag(const CRowDrag&) = delete;
  CRowDrag& operator=(const CRowDrag&) = delete;
  ~CRowDrag() { delete m_pImage; }

  // Starts dragging the row of the notification; false when it cannot.
  bool Begin(CWnd& page, CListCtrl& list, const NMLISTVIEW& drag);
  // The pointer moved to this point of the page; a failed move cancels.
  void Move(CWnd& page, CPoint point);
  // Ends the drag at a point of the page: true when it lies on the target.
  bool Drop(CWnd& page, CPoint point, CWnd& target);
  void Cancel(CWnd& page);
  bool Active() const { return m_bActive; }

 private:
  CImageList* m_pImage = nullptr;
  bool m_bActive = false;
};
