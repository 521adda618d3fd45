#pragma once
// CRowDragPage: a selection page whose rows can be dragged from one of its
// lists onto another. The page captures the pointer during the drag,
// follows it with the row's drag image and, on a drop onto its target
// list, lets the page take the dragged rows.
#include <afxcmn.h>

#include <memory>

#include "select/SelectPropertyPage.h"

class CRowDrag;

class CRowDragPage : public CSelectPropertyPage {
  DECLARE_DYNAMIC(CRowDragPage)

 public:
  CRowDragPage(UINT templateId, UINT captionId);
  ~CRowDragPage() override;

  void CancelDrag();
  BOOL IsDragging() const;

 protected:
  // Starts dragging the row of a begin-drag notification of `list`.
  void BeginDrag(CListCtrl& list, const NMLISTVIEW& drag);
  // The list a dragged row is dropped on, and what a drop onto it does.
  virtual CWnd& DropTarget() = 0;
  virtual void OnRowsDropped() = 0;

  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CRowDrag> m_pDrag;
};
