// The colour pickers.
#include "ostrel/CtrlColorLine.h"

#include <iterator>

namespace {

// The grid's colours by row and column.
constexpr COLORREF kColors[4][4] = {
    {RGB(0, 0, 0), RGB(0, 0, 128), RGB(192, 192, 192), RGB(0, 0, 255)},
    {RGB(128, 0, 0), RGB(128, 0, 128), RGB(255, 0, 0), RGB(255, 0, 255)},
    {RGB(0, 128, 0), RGB(0, 128, 128), RGB(0, 255, 0), RGB(0, 255, 255)},
    {RGB(128, 128, 0), RGB(128, 128, 128), RGB(255, 255, 0), RGB(255, 255, 255)},
};

// The paint pot of the fill colour picker.
constexpr POINT kPot[] = {{3, 17}, {3, 16}, {4, 15}, {4, 12}, {7, 9}, {10, 12}, {5, 17}};
// Each entry is a line, not an area: left and top are its start, right and bottom its end.
constexpr RECT kPotLines[] = {{3, 9, 5, 10},   {14, 9, 23, 9},  {11, 13, 22, 13},
                              {7, 17, 20, 17}, {9, 17, 20, 6}, {14, 17, 23, 8}};

// The letter T of the text colour pickers, as lines.
constexpr RECT kLetterT[] = {{8, 5, 18, 5},   {8, 5, 8, 8},     {9, 5, 9, 8},     {12, 5, 12, 15},
                             {13, 5, 13, 15}, {16, 5, 16, 8}, {17, 5, 17, 8}, {10, 15, 16, 15}};

// LineTo leaves out the end point, so the entry {8, 5, 8, 8} colours rows 5, 6 and 7 of column 8.
void Lines(CDC* pDC, const RECT* lines, size_t count, COLORREF color) {
  CPen pen(PS_SOLID, 1, color);
  CPen* previous = pDC->SelectObject(&pen);
  for (size_t i = 0; i < count; ++i) {
    pDC->MoveTo(lines[i].left, lines[i].top);
    pDC->LineTo(lines[i].right, lines[i].bottom);
  }
  pDC->SelectObject(previous);
}

// A rectangle filled with one brush and outlined with one pen (null: none).
void Box(CDC* pDC, const CRect& rect, COLORREF fill, const COLORREF* outline) {
  CBrush brush(fill);
  // Without an outline the null pen also makes Rectangle one pixel narrower and lower: (6, 11, 20,
  // 17) fills columns 6 to 18 and rows 11 to 15.
  CPen pen(outline ? PS_SOLID : PS_NULL, 1, outline ? *outline : 0);
  CBrush* previousBrush = pDC->SelectObject(&brush);
  CPen* previousPen = pDC->SelectObject(&pen);
  pDC->Rectangle(&rect);
  pDC->SelectObject(previousPen);
  pDC->SelectObject(previousBrush);
}

constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

// The pickers share the colour table, the search and the grid painting of CCtrlColorLine; a
// derived one brings its own PaintColorWitness, which turns the chosen colour into its picture.
IMPLEMENT_DYNAMIC(CCtrlColorLine, COwnerPalette)
IMPLEMENT_DYNAMIC(CCtrlColorBrush, CCtrlColorLine)
IMPLEMENT_DYNAMIC(CCtrlColorBkBrush, CCtrlColorLine)
IMPLEMENT_DYNAMIC(CCtrlColorFont, CCtrlColorLine)
IMPLEMENT_DYNAMIC(CCtrlColorBkFont, CCtrlColorFont)

CCtrlColorLine::CCtrlColorLine(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap,
                               UINT nNoneBitmap, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns,
                               CFont* pFont, int bExtraCell)
    : COwnerPalette(nButtonWidth, nButtonHeight, nNormalBitmap, nPressedBitmap, nNoneBitmap, nCellWidth, nCellHeight,
                    nRows, nColumns, pFont, bExtraCell) {}

// A cell outside the table gives black. So does the UINT(-1) pair that SetColor stores for an
// unknown colour, so a black result alone does not tell that a cell is chosen.
COLORREF CCtrlColorLine::GetColor(UINT nRow, UINT nColumn) {
  if (nRow >= std::size(kColors) || nColumn >= std::size(kColors[0])) return kBlack;
  return kColors[nRow][nColumn];
}

COLORREF CCtrlColorLine::GetColor() { return GetColor(m_nCurRow, m_nCurColumn); }

void CCtrlColorLine::SetColor(COLORREF color) {
  for (UINT row = 0; row < m_nRows; ++row) {
    for (UINT column = 0; column < m_nColumns; ++column) {
      if (GetColor(row, column) != color) continue;
      // The first match in row order wins: RGB(255, 0, 0) stops at row 1, column 2.
      StoreChoice(row, column);
      if (m_hWnd) Invalidate(FALSE);
      return;
    }
  }
  // A colour that is not in the grid is stored as row and column UINT(-1), outside the colour
  // table.
  StoreChoice(UINT(-1), UINT(-1));
  if (m_hWnd) Invalidate(FALSE);
}

void CCtrlColorLine::PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn) {
  if (!IsGridCell(nRow, nColumn)) return;
  COwnerPalette::PaintGrid(pDC, cell, nRow, nColumn);
  CRect inner = cell;
  inner.DeflateRect(1, 1);
  // The inset square moves right and down by one: a cell from 0 to 20 gives 2 to 20, of which Box
  // without an outline fills pixels 2 to 18.
  inner.OffsetRect(1, 1);
  Box(pDC, inner, GetColor(nRow, nColumn), nullptr);
}

void CCtrlColorLine::PaintWitness(CDC* pDC, UINT nRow, UINT nColumn) {
  if (IsGridCell(nRow, nColumn)) PaintColorWitness(pDC, GetColor(nRow, nColumn));
}

void CCtrlColorLine::PaintColorWitness(CDC* pDC, COLORREF color) { pDC->FillSolidRect(CRect(9, 3, 16, 15), color); }

void CCtrlColorBrush::PaintColorWitness(CDC* pDC, COLORREF color) {
  CBrush brush(color);
  CPen pen(PS_SOLID, 1, color);
  CBrush* previousBrush = pDC->SelectObject(&brush);
  CPen* previousPen = pDC->SelectObject(&pen);
  pDC->Polygon(kPot, int(std::size(kPot)));
  pDC->SelectObject(previousPen);
  pDC->SelectObject(previousBrush);
  // These lines have the colour of the polygon and its outline, so the pot and its details read as
  // one shape.
  Lines(pDC, kPotLines, std::size(kPotLines), color);
}

CCtrlColorBkBrush::CCtrlColorBkBrush(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap,
                                     UINT nNoneBitmap, UINT nCellWidth, UINT nCellHeight, UINT nRows,
                                     UINT nColumns, CFont* pFont)
    : CCtrlColorLine(nButtonWidth, nButtonHeight, nNormalBitmap, nPressedBitmap, nNoneBitmap, nCellWidth,
                     nCellHeight, nRows, nColumns, pFont, 0) {}

void CCtrlColorBkBrush::PaintColorWitness(CDC* pDC, COLORREF color) { Box(pDC, CRect(6, 11, 20, 17), color, nullptr); }

void CCtrlColorFont::DrawT(CDC* pDC, COLORREF color) { Lines(pDC, kLetterT, std::size(kLetterT), color); }

void CCtrlColorFont::PaintColorWitness(CDC* pDC, COLORREF color) {
  // A letter in the face's own colour shows on a white plate.
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  if (color == face)
    Box(pDC, CRect(6, 3, 20, 18), RGB(255, 255, 255), &kBlack);
  else
    Box(pDC, CRect(6, 3, 20, 18), face, &face);
  // The letter comes last because the plate covers the whole area and wipes the letter painted
  // before. In the usual case plate and outline both have the face's colour, so that only the
  // letter is seen.
  DrawT(pDC, color);
}

void CCtrlColorBkFont::PaintColorWitness(CDC* pDC, COLORREF color) {
  // The roles are swapped here: the chosen colour fills the plate and the letter stays black.
  Box(pDC, CRect(6, 3, 20, 18), color, &kBlack);
  DrawT(pDC, kBlack);
}

void CCtrlColorBkFont::PaintExtra(CDC* pDC, CRect& cell) {
  COwnerPalette::PaintExtra(pDC, cell);
  // This goes over what the base class painted in the extra cell, so it must come second.
  PaintNoneCell(pDC, cell, 2);
}
