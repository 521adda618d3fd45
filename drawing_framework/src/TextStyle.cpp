// The text style, its bounded face name and its font sizes.
#include "plandor/TextStyle.h"

#include <cstring>

// Holds a text style and converts its font part to and from a LOGFONTA, with sizes in points on
// one side and heights in tenths of a millimetre on the other. Alignment, colours and background
// mode have no field there, so SetFromLogFont leaves them alone.
CTextStyle::CTextStyle(const char* face, int nSize, BOOL bBold, BOOL bItalic, BOOL bUnderline, BOOL bStrikeOut,
                       BYTE nAlign, COLORREF crText, int nBkMode, COLORREF crBk, BOOL bApply)
    : m_szFace{},
      m_nSize(nSize),
      m_bBold(bBold),
      m_bItalic(bItalic),
      m_bUnderline(bUnderline),
      m_bStrikeOut(bStrikeOut),
      m_nAlign(nAlign),
      m_crText(crText),
      m_nBkMode(nBkMode),
      m_crBk(crBk),
      m_nMask(-1),
      m_bApply(bApply) {
  SetFace(face ? face : "Arial");
}

// The engine's font table holds names of 32 bytes: a longer name is cut.
void CTextStyle::SetFace(const char* face) {
  // Clearing the whole buffer also supplies the terminator that strncpy leaves out when it cuts a
  // name.
  std::memset(m_szFace, 0, sizeof m_szFace);
  if (face) std::strncpy(m_szFace, face, sizeof m_szFace - 1);
}

// An inch is 72 points or 254 tenths of a millimetre: 10 points make 35.28, rounded to 35 and
// returned as -35, since a negative lfHeight means character height.
LONG CTextStyle::PointsToHeight(int nPoints) { return -LONG(nPoints * 254.0 / 72 + 0.5); }

// Takes the negative height: -35 gives 0.5 + 9.92, cut to 10.
int CTextStyle::HeightToPoints(LONG lfHeight) { return int(0.5 - lfHeight * 72.0 / 254); }

LOGFONTA CTextStyle::MakeLogFont() const {
  LOGFONTA font{};
  font.lfHeight = PointsToHeight(m_nSize);
  font.lfWeight = m_bBold > 0 ? FW_BOLD : FW_NORMAL;
  font.lfItalic = BYTE(m_bItalic != 0);
  font.lfUnderline = BYTE(m_bUnderline != 0);
  font.lfStrikeOut = BYTE(m_bStrikeOut != 0);
  font.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(font.lfFaceName, m_szFace, sizeof m_szFace);
  return font;
}

void CTextStyle::SetFromLogFont(const LOGFONTA& font) {
  m_nSize = HeightToPoints(font.lfHeight);
  m_bBold = font.lfWeight == FW_BOLD;
  m_bItalic = font.lfItalic != 0;
  m_bUnderline = font.lfUnderline != 0;
  m_bStrikeOut = font.lfStrikeOut != 0;
  char face[kFaceSize] = {};
  // The last byte stays zero, so SetFace gets a terminated name even from a full lfFaceName.
  std::memcpy(face, font.lfFaceName, sizeof face - 1);
  SetFace(face);
}
