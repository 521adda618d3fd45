// The fill style picker.
#include "ostrel/CtrlStyleBrush.h"

#include <iterator>

namespace {

// The brush style word of each row: low word the style, high word the hatch.
constexpr DWORD kBrushStyles[] = {BS_SOLID,
                                  MAKELONG(BS_HATCHED, HS_HORIZONTAL),
                                  MAKELONG(BS_HATCHED, HS_VERTICAL),
                                  MAKELONG(BS_HATCHED, HS_FDIAGONAL),
                                  MAKELONG(BS_HATCHED, HS_BDIAGONAL),
                                  MAKELONG(BS_HATCHED, HS_CROSS),
                                  MAKELONG(BS_HATCHED, HS_DIAGCROSS),
                                  BS_HOLLOW};
// Must stay the index of BS_HOLLOW in kBrushStyles: SetStyle stores it and the painting methods
// compare rows with it.
constexpr UINT kHollowRow = 7;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlStyleBrush, COwnerPalette)

CCtrlStyleBrush::CCtrlStyleBrush(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap,
                                 UINT nNoneBitmap, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns,
                                 CFont* pFont)
    : COwnerPalette(nButtonWidth, nButtonHeight, nNormalBitmap, nPressedBitmap, nNoneBitmap, nCellWidth, nCellHeight,
                    nRows, nColumns, pFont, 0) {}

// A row past the table, such as UINT(-1), reads as solid.
DWORD CCtrlStyleBrush::GetStyle(UINT nRow) { return nRow < std::size(kBrushStyles) ? kBrushStyles[nRow] : BS_SOLID; }

DWORD CCtrlStyleBrush::GetStyle() { return GetStyle(m_nCurRow); }

// Finds the row for a style word, the reverse of GetStyle. The hatch constants run from 0 to 5 in
// the order of rows 1 to 6, so HS_CROSS, which is 4, gives row 5. Any other style or hatch leaves
// the choice as it was.
void CCtrlStyleBrush::SetStyle(DWORD dwStyle) {
  const WORD style = LOWORD(dwStyle), hatch = HIWORD(dwStyle);
  if (style == BS_SOLID)
    StoreChoice(0, 0);
  else if (style == BS_HOLLOW)
    StoreChoice(kHollowRow, 0);
  else if (style == BS_HATCHED && hatch <= HS_DIAGCROSS)
    StoreChoice(1 + hatch, 0);
  if (m_hWnd) Invalidate(FALSE);
}

void CCtrlStyleBrush::PaintSample(CDC* pDC, const CRect& rect, UINT nRow) {
  const DWORD style = GetStyle(nRow);
  CBrush brush;
  if (LOWORD(style) == BS_HATCHED)
    brush.CreateHatchBrush(HIWORD(style), RGB(0, 0, 0));
  else
    brush.CreateSolidBrush(RGB(255, 255, 255));
  CBrush* previousBrush = pDC->SelectObject(&brush);
  CPen* previousPen = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
  // A hatch brush fills the gaps between its lines with the background colour only in OPAQUE mode,
  // so both settings are needed for black lines on white.
  const COLORREF previousBk = pDC->SetBkColor(RGB(255, 255, 255));
  const int previousMode = pDC->SetBkMode(OPAQUE);
  pDC->Rectangle(&rect);
  pDC->SetBkMode(previousMode);
  pDC->SetBkColor(previousBk);
  pDC->SelectObject(previousPen);
  // The local brush must be out of the device context before it is destroyed.
  pDC->SelectObject(previousBrush);
}

void CCtrlStyleBrush::PaintGrid(CDC* pDC, CRect& cell, UINT nRow, UINT nColumn) {
  if (!IsGridCell(nRow, nColumn)) return;
  COwnerPalette::PaintGrid(pDC, cell, nRow, nColumn);
  // A hollow brush paints nothing, so the row gets the none cell's picture instead of a sample.
  if (nRow == kHollowRow) {
    PaintNoneCell(pDC, cell, 4);
    return;
  }
  CRect inner = cell;
  inner.DeflateRect(3, 2);
  // Inset and shift together turn a cell of 0 to 20 both ways into columns 3 to 17 and rows 3 to
  // 19.
  inner.OffsetRect(0, 1);
  PaintSample(pDC, inner, nRow);
}

void CCtrlStyleBrush::PaintWitness(CDC* pDC, UINT nRow, UINT nColumn) {
  if (!IsGridCell(nRow, nColumn)) return;
  if (nRow == kHollowRow) {
    PaintFace(pDC);
    return;
  }
  const CRect sample(14, 3, 77, 18);
  pDC->FillSolidRect(&sample, ::GetSysColor(COLOR_BTNFACE));
  PaintSample(pDC, sample, nRow);
}
