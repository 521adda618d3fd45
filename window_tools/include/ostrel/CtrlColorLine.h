#pragma once
// The colour pickers: a grid of up to 4 x 4 colours (CCtrlColorLine::
// GetColor gives a cell's colour) and a witness that each draws its way:
// a bar (line colour), a pot (fill colour), a band (fill background), a
// letter T on a plate (text colour, text background; the latter with the
// extra cell "Ingen").
#include "ostrel/OwnerPalette.h"

class CCtrlColorLine : public COwnerPalette {
  DECLARE_DYNAMIC(CCtrlColorLine)

 public:
  CCtrlColorLine() = default;
  CCtrlColorLine(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap, UINT nNoneBitmap,
                 UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns, CFont* pFont, int bExtraCell);

  // The first cell with that colour becomes the choice; none found: none.
  void SetColor(COLORREF color);
  // The colour of the choice; of a cell (black outside the table).
  COLORREF GetColor();
  static COLORREF GetColor(UINT nRow, UINT nColumn);

  void PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn) override;
  void PaintWitness(CDC* pDC, UINT nRow, UINT nColumn) override;

 protected:
  // The witness of a grid cell in its colour; cells outside paint nothing.
  virtual void PaintColorWitness(CDC* pDC, COLORREF color);
};

class CCtrlColorBrush : public CCtrlColorLine {
  DECLARE_DYNAMIC(CCtrlColorBrush)

 public:
  using CCtrlColorLine::CCtrlColorLine;
  CCtrlColorBrush() = default;

 protected:
  void PaintColorWitness(CDC* pDC, COLORREF color) override;
};

class CCtrlColorBkBrush : public CCtrlColorLine {
  DECLARE_DYNAMIC(CCtrlColorBkBrush)

 public:
  CCtrlColorBkBrush() = default;
  // Never an extra cell.
  CCtrlColorBkBrush(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap,
                    UINT nNoneBitmap, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns, CFont* pFont);

 protected:
  void PaintColorWitness(CDC* pDC, COLORREF color) override;
};

class CCtrlColorFont : public CCtrlColorLine {
  DECLARE_DYNAMIC(CCtrlColorFont)

 public:
  using CCtrlColorLine::CCtrlColorLine;
  CCtrlColorFont() = default;

 protected:
  void PaintColorWitness(CDC* pDC, COLORREF color) override;
  // The letter T in that colour.
  static void DrawT(CDC* pDC, COLORREF color);
};

class CCtrlColorBkFont : public CCtrlColorFont {
  DECLARE_DYNAMIC(CCtrlColorBkFont)

 public:
  using CCtrlColorFont::CCtrlColorFont;
  CCtrlColorBkFont() = default;

  void PaintExtra(CDC* pDC, CRect& cell) override;

 protected:
  void PaintColorWitness(CDC* pDC, COLORREF color) override;
};
