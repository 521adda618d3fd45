// The draw style and its engine brush byte.
#include "plandor/DrawStyle.h"

// Holds line, brush and background settings, and packs brush kind and hatch into one byte and
// back.
CDrawStyle::CDrawStyle(int nLineStyle, int nLineWidth, COLORREF crLine, int nBrushKind, int nHatch,
                       COLORREF crBrush, int nBkMode, COLORREF crBk)
    : m_nLineStyle(nLineStyle),
      m_nLineWidth(nLineWidth),
      m_crLine(crLine),
      m_nBrushKind(nBrushKind),
      m_nHatch(nHatch),
      m_crBrush(crBrush),
      m_nBkMode(nBkMode),
      m_crBk(crBk),
      m_nMask(-1),
      m_bApply(FALSE) {}

// Kind 2 with hatch 3 gives 5, which SetFromBrushStyleByte splits into 2 and 3 again; other kinds
// drop the hatch.
BYTE CDrawStyle::BrushStyleByte(int nKind, int nHatch) {
  return BYTE(nKind == 2 ? nHatch + 2 : nKind);
}

BYTE CDrawStyle::GetBrushStyleByte() const { return BrushStyleByte(m_nBrushKind, m_nHatch); }

void CDrawStyle::SetFromBrushStyleByte(BYTE value) {
  m_nBrushKind = value < 2 ? value : 2;
  m_nHatch = value < 2 ? 0 : value - 2;
}
