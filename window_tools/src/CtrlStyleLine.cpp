// The line style picker.
#include "ostrel/CtrlStyleLine.h"

#include "ostrel/DynaDC.h"

#include <iterator>

namespace {

// The pen style of each row.
constexpr int kPenStyles[] = {PS_SOLID, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};

// A 2-pixel line in a pen style, dashes drawn by the dashed-line context.
void DashedLine(CDC* pDC, int nStyle, COLORREF color, CPoint from, CPoint to) {
  CDynaDC dashed(pDC, 1);
  CPen pen(nStyle, 2, color);
  // The former pen goes back before the function returns: pen is destroyed ahead of dashed and
  // must not be selected in the context then.
  CPen* previous = dashed.SelectObject(&pen);
  dashed.MoveTo(from);
  dashed.LineTo(to);
  dashed.SelectObject(previous);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlStyleLine, COwnerPalette)

CCtrlStyleLine::CCtrlStyleLine(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap,
                               UINT nNoneBitmap, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns,
                               CFont* pFont)
    : COwnerPalette(nButtonWidth, nButtonHeight, nNormalBitmap, nPressedBitmap, nNoneBitmap, nCellWidth, nCellHeight,
                    nRows, nColumns, pFont, 0) {}

// A row past the table falls back to PS_SOLID, so row 4 gives PS_NULL and row 5 PS_SOLID again.
int CCtrlStyleLine::GetStyle(UINT nRow) { return nRow < std::size(kPenStyles) ? kPenStyles[nRow] : PS_SOLID; }

int CCtrlStyleLine::GetStyle() { return GetStyle(m_nCurRow); }

// The search starts at row 1 because row 0 is also the answer for a style the table lacks. Without
// a window the choice is just stored, with no repaint.
void CCtrlStyleLine::SetStyle(int nPenStyle) {
  UINT row = 0;
  for (UINT i = 1; i < std::size(kPenStyles); ++i)
    if (kPenStyles[i] == nPenStyle) row = i;
  StoreChoice(row, 0);
  if (m_hWnd) Invalidate(FALSE);
}

void CCtrlStyleLine::PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn) {
  if (!IsGridCell(nRow, nColumn)) return;
  COwnerPalette::PaintGrid(pDC, cell, nRow, nColumn);
  const int style = GetStyle(nRow);
  if (style == PS_NULL) {
    PaintNoneCell(pDC, cell, 4);
    return;
  }
  const int middle = cell.top + cell.Height() / 2;
  DashedLine(pDC, style, RGB(0, 0, 0), CPoint(cell.left + 6, middle), CPoint(cell.right - 6, middle));
}

void CCtrlStyleLine::PaintWitness(CDC* pDC, UINT nRow, UINT nColumn) {
  if (!IsGridCell(nRow, nColumn)) return;
  // A solid line in the button face colour first wipes the sample drawn before; otherwise the old
  // line would show through the gaps of a dashed style.
  DashedLine(pDC, PS_SOLID, ::GetSysColor(COLOR_BTNFACE), CPoint(9, 15), CPoint(73, 15));
  DashedLine(pDC, GetStyle(nRow), RGB(0, 0, 0), CPoint(9, 15), CPoint(73, 15));
}
