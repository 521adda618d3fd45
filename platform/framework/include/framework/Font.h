/*
 * Wraps a font handle in the ownership rules of CGdiObject; the Create functions make the font,
 * and the HFONT conversion hands out the handle for API calls.
 */
#pragma once
#include "framework/GdiObject.h"

class CDC;

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  CFont() = default;
  // Passing CFont's own run-time class keeps the template's static_cast valid.
  static CFont* PASCAL FromHandle(HFONT hFont) { return tv::GdiWrapper<CFont>(hFont, RUNTIME_CLASS(CFont)); }

  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
  // A height in tenths of a point, converted with the context's (or the
  // screen's) vertical resolution.
  BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
  operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
  // The result is GetObject's byte count, zero on failure, rather than a plain TRUE.
  int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
};
