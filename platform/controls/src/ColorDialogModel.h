#pragma once
// The colour dialog's model: its 48 basic colours and the original's hue,
// saturation and luminance scale (each 0..240, hue 0..239).
#include <windows.h>

#include <array>

namespace tv::cdlg {

const std::array<COLORREF, 48>& BasicColours();

struct Hsl {
  int hue = 0;
  int saturation = 0;
  int luminance = 0;
};
constexpr int kHslMax = 240;
Hsl HslOfRgb(COLORREF colour);
COLORREF RgbOfHsl(const Hsl& hsl);

}  // namespace tv::cdlg
