// The font manager: fonts of formatted texts, kept by their attributes.
#include "ostrel/FontMgr.h"

#include "TextFont.h"
#include "ostrel/OsFunctions.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CFontMgr, CObject)

namespace ostrel {

void FillTextFont(LOGFONTA& lf, const char* face, int height, long style, int angle) {
  lf = LOGFONTA{};
  lf.lfHeight = height;
  lf.lfWidth = 0;
  // Whole turns dropped first: a stored angle of any size gives the same
  // direction, in tenths of a degree that fit.
  lf.lfEscapement = lf.lfOrientation = -10 * (angle % 360);
  lf.lfWeight = (style & 0x10) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & 0x08) ? 1 : 0;
  lf.lfUnderline = (style & 0x02) ? 1 : 0;
  lf.lfStrikeOut = (style & 0x01) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_LH_ANGLES | CLIP_TT_ALWAYS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = 0;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

}  // namespace ostrel

CFontMgr::CFontMgr() : m_pMap(new CMapStringToPtr(10)) {}

CFontMgr::~CFontMgr() {
  Purge();
  delete m_pMap;
}

CFont* CFontMgr::GetFont(const char* lpszFace, int nPoints, long lStyle, int nAngle) {
  CString key;
  GetIdentString(lpszFace, nPoints, lStyle, nAngle, key);
  void* kept = nullptr;
  if (m_pMap->Lookup(key, kept)) return static_cast<CFont*>(kept);
  CFont* font = BuildFont(lpszFace, nPoints, lStyle, nAngle);
  if (font) m_pMap->SetAt(key, font);
  return font;
}

CFont* CFontMgr::BuildFont(const char* lpszFace, int nPoints, long lStyle, int nAngle) {
  LOGFONTA lf;
  ostrel::FillTextFont(lf, lpszFace, OS_CorrectText(nPoints), lStyle, nAngle);
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return nullptr;
  return font.release();
}

void CFontMgr::Purge() {
  POSITION pos = m_pMap->GetStartPosition();
  while (pos) {
    CString key;
    void* font = nullptr;
    m_pMap->GetNextAssoc(pos, key, font);
    delete static_cast<CFont*>(font);
  }
  m_pMap->RemoveAll();
}

// The numbers are kept apart: written one after another, 111 points of style
// 0 and 11 points of style 10 would share a key, and so a font.
void CFontMgr::GetIdentString(const char* lpszFace, int nPoints, long lStyle, int nAngle, CString& strKey) {
  strKey.Format("%s,%d,%ld,%d", lpszFace ? lpszFace : "", nPoints, lStyle, nAngle);
}
