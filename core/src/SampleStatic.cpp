/*
 * Shows a sample text in a chosen font and colour, and lets the user change both in the platform's
 * font dialog. The font description and the colour are the shared state: SetLogFont, SetPolice and
 * ChangerPolice write them, GetPolice reads them back, and OnPaint builds a fresh font from them
 * at each paint. The two setters just store; ChangerPolice also asks for a repaint.
 */
#include "pelmic/SampleStatic.h"

#include <commdlg.h>

#include <cstring>

BEGIN_MESSAGE_MAP(CSampleStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSampleStatic::CSampleStatic() : m_logFont{}, m_couleur(0) {}

CSampleStatic::~CSampleStatic() = default;

void CSampleStatic::SetLogFont(LOGFONTA* pLogFont) {
  // A null pointer leaves the current font as it is. The colour is not part of a LOGFONT, so it
  // stays too.
  if (pLogFont) m_logFont = *pLogFont;
}

void CSampleStatic::SetPolice(CString& face, int size, int bold, int italic, int underline, int strikeOut,
                              COLORREF colour) {
  std::strncpy(m_logFont.lfFaceName, face, LF_FACESIZE - 1);
  // strncpy writes no terminator when the name fills the space it is given, so the last character
  // is set here.
  m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  // Points to pixels at 96 per inch, negative: a character height.
  m_logFont.lfHeight = size * -20 / 15;
  m_logFont.lfWidth = 0;
  m_logFont.lfEscapement = 0;
  m_logFont.lfOrientation = 0;
  m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  m_logFont.lfItalic = static_cast<BYTE>(italic);
  m_logFont.lfUnderline = static_cast<BYTE>(underline);
  m_logFont.lfStrikeOut = static_cast<BYTE>(strikeOut);
  m_logFont.lfCharSet = ANSI_CHARSET;
  m_logFont.lfOutPrecision = OUT_STROKE_PRECIS;
  m_logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
  m_logFont.lfQuality = DRAFT_QUALITY;
  m_logFont.lfPitchAndFamily = VARIABLE_PITCH;
  m_couleur = colour;
}

void CSampleStatic::GetPolice(CString& face, int& size, int& bold, int& italic, int& underline, int& strikeOut,
                              COLORREF& colour) {
  face = m_logFont.lfFaceName;
  // The reverse of SetPolice's conversion: size 12 is stored as -16 and comes back as 12.
  size = m_logFont.lfHeight * -15 / 20;
  // Exactly FW_BOLD counts as bold; another heavy weight picked in the dialog reads as 0.
  bold = m_logFont.lfWeight == FW_BOLD ? 1 : 0;
  italic = m_logFont.lfItalic ? 1 : 0;
  underline = m_logFont.lfUnderline ? 1 : 0;
  strikeOut = m_logFont.lfStrikeOut ? 1 : 0;
  colour = m_couleur;
}

BOOL CSampleStatic::ChangerPolice() {
  // The dialog edits this copy, so a cancelled or failed dialog leaves the stored font untouched.
  LOGFONTA chosen = m_logFont;
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = ::GetParent(m_hWnd);
  cf.lpLogFont = &chosen;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  cf.rgbColors = m_couleur;
  if (!::ChooseFont(&cf)) return FALSE;
  m_logFont = chosen;
  m_couleur = cf.rgbColors;
  // The sample draws transparently: the parent's background must show again.
  if (CWnd* parent = GetParent()) {
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    parent->InvalidateRect(&rect, TRUE);
  }
  return TRUE;
}

void CSampleStatic::OnPaint() {
  CPaintDC dc(this);
  dc.SetBkMode(TRANSPARENT);
  CRect rect;
  GetWindowRect(&rect);
  ScreenToClient(&rect);
  dc.IntersectClipRect(&rect);
  CFont font;
  font.CreateFontIndirect(&m_logFont);
  // The old font must go back before the end: the local CFont is destroyed before the paint
  // context, and a font should not be deleted while it is selected.
  CFont* old = dc.SelectObject(&font);
  dc.SetTextColor(m_couleur);
  dc.DrawText(m_sampleText, &rect, DT_CENTER | DT_VCENTER);
  dc.SelectObject(old);
}
