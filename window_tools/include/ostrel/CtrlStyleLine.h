#pragma once
// CCtrlStyleLine: the line style picker, one row per pen style: solid,
// dash, dash-dot, dash-dot-dot and none ("Ingen"); the dashed samples are
// drawn through a dashed-line context.
#include "ostrel/OwnerPalette.h"

class CCtrlStyleLine : public COwnerPalette {
  DECLARE_DYNAMIC(CCtrlStyleLine)

 public:
  CCtrlStyleLine() = default;
  // Never an extra cell.
  CCtrlStyleLine(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap, UINT nNoneBitmap,
                 UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns, CFont* pFont);

  // The row of a pen style (unknown styles: row 0); repaints.
  void SetStyle(int nPenStyle);
  // The pen style of the choice; of a row (0 outside the table).
  int GetStyle();
  static int GetStyle(UINT nRow);

  void PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn) override;
  void PaintWitness(CDC* pDC, UINT nRow, UINT nColumn) override;
};
