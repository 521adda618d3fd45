#pragma once
// COwnerPalette: a button drawn from bitmaps that shows a sample of its
// choice (its witness) and, pressed in its drop-down arrow (the rightmost
// 12 pixels), opens a grid of cells below itself (CGridPalette). Moving over
// the grid previews a cell on the button; releasing picks it and, when the
// choice changed, sends the parent WM_COMMAND (id, 0x401). The pickers
// derived from it paint the cells and the witness.
//
// A choice is (row, column); (rows, -1) is the extra cell below the rows,
// (-1, -1) is none.
#include <afxwin.h>

#include "ostrel/DynWnd.h"

class CGridPalette;

// The notification of a palette button whose choice changed.
#define OPN_NEWCHOICE 0x401

class COwnerPalette : public CDynWnd {
  DECLARE_DYNAMIC(COwnerPalette)

 public:
  COwnerPalette();
  // Bitmap ids of 0 are none. The button size is kept for the creator only.
  COwnerPalette(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap, UINT nNoneBitmap,
                UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns, CFont* pFont, int bExtraCell);
  ~COwnerPalette() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void GetCurSel(UINT& nRow, UINT& nColumn);
  // Both -1: none. Repaints with erasing.
  void SetCurSel(UINT nRow, UINT nColumn);
  void SetCurExtra();
  // The grid's end: not pressed, the choice stored, repainted without erasing.
  void ReleaseButton(UINT nRow, UINT nColumn);

  virtual void DrawRectGrid(CDC* pDC, CRect& rect);
  virtual void PaintWitness(CDC* pDC, UINT nRow, UINT nColumn);
  virtual void PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn);
  virtual void PaintExtra(CDC* pDC, CRect& cell);
  virtual void PaintRectExtra(CDC* pDC, CRect& cell);

  UINT GetRows() const { return m_nRows; }
  UINT GetColumns() const { return m_nColumns; }
  BOOL IsPressed() const { return m_bPressed; }
  BOOL IsNone() const { return m_bNone; }
  void ClearNone() { m_bNone = FALSE; }
  // The open grid tells its button that it has gone.
  void ForgetGrid(const CGridPalette* pGrid) {
    if (m_pGrid == pGrid) m_pGrid = nullptr;
  }

 protected:
  // A cell of the grid, not the extra cell nor none.
  BOOL IsGridCell(UINT nRow, UINT nColumn) const { return nRow < m_nRows && nColumn < m_nColumns; }
  // The face bitmap of the present state over the client area.
  void PaintFace(CDC* pDC);
  // Writes the "Ingen" text into a white cell, clipped to it.
  void PaintNoneCell(CDC* pDC, const CRect& cell, int nTop);
  void StoreChoice(UINT nRow, UINT nColumn);
  // A grid still open when the button goes is closed first: it calls the
  // button on every move.
  void CloseGrid();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  UINT m_nButtonWidth = 0, m_nButtonHeight = 0;
  UINT m_nNormalBitmap = 0, m_nPressedBitmap = 0, m_nNoneBitmap = 0;
  UINT m_nCellWidth = 0, m_nCellHeight = 0;
  UINT m_nRows = 0, m_nColumns = 0;
  CFont* m_pFont = nullptr;
  int m_bExtraCell = 0;
  CBitmap m_bmpNormal, m_bmpPressed, m_bmpNone;
  UINT m_nCurRow = 0, m_nCurColumn = 0;
  BOOL m_bPressed = FALSE;
  BOOL m_bNone = FALSE;
  CGridPalette* m_pGrid = nullptr;  // the open grid, owned by its window
};
