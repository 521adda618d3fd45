#pragma once
// CDrawStyle: the line and fill style of the shapes made next, and the
// record of the draw-style commands: its mask says which attributes a
// change concerns, its apply flag whether it goes to the selected objects.
#include <windows.h>

class CDrawStyle {
 public:
  // Mask bits.
  enum {
    LINE_STYLE = 1,
    LINE_WIDTH = 2,
    LINE_COLOR = 4,
    BRUSH_STYLE = 8,  // brush kind and hatch together
    BRUSH_COLOR = 16,
    BK_MODE = 32,
    BK_COLOR = 64,
  };

  CDrawStyle(int nLineStyle = 0, int nLineWidth = 1, COLORREF crLine = 0, int nBrushKind = 1, int nHatch = 0,
             COLORREF crBrush = 0, int nBkMode = 1, COLORREF crBk = (COLORREF)-1);

  // The engine's brush style byte: the kind for 0 (solid) and 1 (hollow),
  // the hatch plus 2 for kind 2; and back.
  BYTE GetBrushStyleByte() const;
  void SetFromBrushStyleByte(BYTE value);
  static BYTE BrushStyleByte(int nKind, int nHatch);

  int m_nLineStyle;
  int m_nLineWidth;
  COLORREF m_crLine;
  int m_nBrushKind;  // 0 solid, 1 hollow, 2 hatched
  int m_nHatch;      // 0..5 when hatched
  COLORREF m_crBrush;
  int m_nBkMode;  // 1 transparent, 2 opaque
  COLORREF m_crBk;
  int m_nMask;
  BOOL m_bApply;
};
