#pragma once
// CCtrlStyleBrush: the fill style picker, one row per brush: solid, the six
// hatches and hollow ("Ingen"). A style word holds the brush style in its
// low 16 bits and the hatch in its high 16 bits.
#include "ostrel/OwnerPalette.h"

class CCtrlStyleBrush : public COwnerPalette {
  DECLARE_DYNAMIC(CCtrlStyleBrush)

 public:
  CCtrlStyleBrush() = default;
  // Never an extra cell.
  CCtrlStyleBrush(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap, UINT nNoneBitmap,
                  UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns, CFont* pFont);

  // Solid: row 0; hollow: row 7; hatched with hatch 0 to 5: row 1 + hatch;
  // any other word keeps the choice and only repaints.
  void SetStyle(DWORD dwStyle);
  DWORD GetStyle();
  static DWORD GetStyle(UINT nRow);

  void PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn) override;
  void PaintWitness(CDC* pDC, UINT nRow, UINT nColumn) override;

 protected:
  // A row's sample in a rectangle: black outline, white or black hatch.
  void PaintSample(CDC* pDC, const CRect& rect, UINT nRow);
};
