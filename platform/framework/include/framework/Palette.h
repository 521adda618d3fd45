/*
 * Gives the handle held by CGdiObject the type HPALETTE, so that a palette object can be passed
 * where Windows expects the bare handle. The default constructor makes no palette; the two Create
 * calls do, reporting through their BOOL.
 */
#pragma once
// Palettes: kept and handed back, with no effect on a true-colour surface.
#include "framework/GdiObject.h"

class CDC;

class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)

 public:
  CPalette() = default;
  static CPalette* PASCAL FromHandle(HPALETTE hPalette) {
    return tv::GdiWrapper<CPalette>(hPalette, RUNTIME_CLASS(CPalette));
  }
  operator HPALETTE() const { return static_cast<HPALETTE>(GetSafeHandle()); }

  BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
  BOOL CreateHalftonePalette(CDC* pDC);
  int GetEntryCount();
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
  UINT GetNearestPaletteIndex(COLORREF crColor) const;
};
