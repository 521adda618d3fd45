#pragma once
// CGridPalette: the grid a palette button drops. A topmost bordered pop-up
// owned by the application's main window (none without one) that captures
// the mouse: moves preview the cell under the pointer on the button, the
// release picks it, notifies the button's parent when it differs from the
// choice the grid opened with, and the grid deletes itself.
#include <afxmt.h>
#include <afxwin.h>

class COwnerPalette;

class CGridPalette : public CStatic {
  DECLARE_DYNAMIC(CGridPalette)

 public:
  CGridPalette(COwnerPalette* pOwner, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns, int bExtraCell);
  ~CGridPalette() override;

  // The choice the grid opens with (and its first hovered cell).
  void SetInitialCell(UINT nRow, UINT nColumn);
  // where: the button's bottom-left in screen coordinates; the grid's size
  // is its own, kept on the screen.
  BOOL Create(CRect& where);

  // The rectangle of a cell (the extra cell: column -1) in client coordinates.
  CRect CellRect(UINT nRow, UINT nColumn) const;
  // Closes the grid without a pick: the button gets back the choice the grid
  // opened with, and its parent hears nothing.
  void Abandon();

 protected:
  void PostNcDestroy() override;
  // The cell under a client point; FALSE when none is there.
  BOOL CellAt(CPoint point, UINT& nRow, UINT& nColumn) const;
  void FrameHovered(CDC* pDC);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  DECLARE_MESSAGE_MAP()

  COwnerPalette* m_pOwner;
  UINT m_nCellWidth, m_nCellHeight;
  UINT m_nRows, m_nColumns;
  UINT m_nHoverRow = 32000, m_nHoverColumn = 32000;
  CRect m_rcFrame;
  int m_bExtraCell;
  UINT m_nInitRow = 0, m_nInitColumn = 0;
  BOOL m_bEnding = FALSE;  // the release or an abandon is closing the grid
  CCriticalSection m_csWitness;
};
