#pragma once
// CTextStyle: the font and colours of the texts made next, and the record of
// the text-style commands (mask and apply flag as in CDrawStyle).
#include <windows.h>

class CTextStyle {
 public:
  enum {
    FACE = 1,
    SIZE = 2,
    BOLD = 4,
    ITALIC = 8,
    UNDERLINE = 16,
    STRIKEOUT = 32,
    ALIGN = 64,
    TEXT_COLOR = 128,
    BK_MODE = 256,
    BK_COLOR = 512,
  };
  static constexpr int kFaceSize = 32;

  // A NULL face is "Arial".
  CTextStyle(const char* face = nullptr, int nSize = 10, BOOL bBold = FALSE, BOOL bItalic = FALSE,
             BOOL bUnderline = FALSE, BOOL bStrikeOut = FALSE, BYTE nAlign = 0, COLORREF crText = 0, int nBkMode = 1,
             COLORREF crBk = (COLORREF)-1, BOOL bApply = FALSE);

  // Copies at most 31 characters of the face and always ends it.
  void SetFace(const char* face);

  // Points and the LOGFONT height in tenths of a millimetre.
  static LONG PointsToHeight(int nPoints);
  static int HeightToPoints(LONG lfHeight);
  // The engine's font of the style, and the style's font fields from one.
  LOGFONTA MakeLogFont() const;
  void SetFromLogFont(const LOGFONTA& font);

  char m_szFace[kFaceSize];
  int m_nSize;  // points
  BOOL m_bBold;
  BOOL m_bItalic;
  BOOL m_bUnderline;
  BOOL m_bStrikeOut;
  BYTE m_nAlign;  // 0 left, 1 centre, 2 right
  COLORREF m_crText;
  int m_nBkMode;  // 1 transparent, 2 opaque
  COLORREF m_crBk;
  int m_nMask;
  BOOL m_bApply;
};
