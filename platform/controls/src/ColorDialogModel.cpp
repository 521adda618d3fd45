// Basic colours and the hue/saturation/luminance scale of the colour dialog.
#include "ColorDialogModel.h"

#include <algorithm>

namespace tv::cdlg {

namespace {

// Supplies the basic swatch colours and converts between RGB bytes and an integer hue, saturation
// and luminance scale that runs to kHslMax, with hue as a circle. Both directions round to whole
// steps, so a round trip can shift a value slightly. Greys are handled apart in both, since they
// have no hue of their own.
constexpr int kRgbMax = 255;
// The hue a grey shows (its hue is undefined): the original's 160.
constexpr int kGreyHue = kHslMax * 2 / 3;

// With kHslMax at 240, the channel rises from low to high over hues 0 to 40, stays high to 120,
// falls until 160 and is low after that. Adding 20, half the 40-step ramp, rounds the division.
// Hues off the circle wrap first: -80 becomes 160.
int HueToChannel(int low, int high, int hue) {
  hue = (hue % kHslMax + kHslMax) % kHslMax;
  if (hue < kHslMax / 6) return low + ((high - low) * hue + kHslMax / 12) / (kHslMax / 6);
  if (hue < kHslMax / 2) return high;
  if (hue < kHslMax * 2 / 3) return low + ((high - low) * (kHslMax * 2 / 3 - hue) + kHslMax / 12) / (kHslMax / 6);
  return low;
}

}  // namespace

// The index is the swatch number, eight to a row, so order matters. RGB(64, 0, 64) stands at 38
// and 46, and the search in Init finds 38.
const std::array<COLORREF, 48>& BasicColours() {
  static const std::array<COLORREF, 48> colours = {
      RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
      RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
      RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
      RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
      RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
      RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
      RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
      RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
      RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
      RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
      RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
      RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255)};
  return colours;
}

Hsl HslOfRgb(COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  const int high = std::max({r, g, b}), low = std::min({r, g, b});
  Hsl out;
  out.luminance = ((high + low) * kHslMax + kRgbMax) / (2 * kRgbMax);
  if (high == low) {
    out.hue = kGreyHue;
    return out;
  }
  const int spread = high - low;
  // Neither divisor can be 0: greys have already returned, so low < high <= 255.
  out.saturation = out.luminance <= kHslMax / 2 ? (spread * kHslMax + (high + low) / 2) / (high + low)
                                                 : (spread * kHslMax + (2 * kRgbMax - high - low) / 2) /
                                                       (2 * kRgbMax - high - low);
  const int rDelta = ((high - r) * (kHslMax / 6) + spread / 2) / spread;
  const int gDelta = ((high - g) * (kHslMax / 6) + spread / 2) / spread;
  const int bDelta = ((high - b) * (kHslMax / 6) + spread / 2) / spread;
  // For RGB(255, 0, 128), gDelta is 40 and bDelta 20, so hue is -20 and wraps to 220 below.
  int hue = r == high ? bDelta - gDelta : g == high ? kHslMax / 3 + rDelta - bDelta : kHslMax * 2 / 3 + gDelta - rDelta;
  out.hue = (hue % kHslMax + kHslMax) % kHslMax;
  return out;
}

COLORREF RgbOfHsl(const Hsl& hsl) {
  const int l = std::clamp(hsl.luminance, 0, kHslMax), s = std::clamp(hsl.saturation, 0, kHslMax);
  if (s == 0) {
    const int grey = (l * kRgbMax + kHslMax / 2) / kHslMax;
    return RGB(grey, grey, grey);
  }
  const int high = l <= kHslMax / 2 ? (l * (kHslMax + s) + kHslMax / 2) / kHslMax : l + s - (l * s + kHslMax / 2) / kHslMax;
  // Places low as far below the luminance as high is above it.
  const int low = 2 * l - high;
  auto channel = [&](int hue) {
    return std::clamp((HueToChannel(low, high, hue) * kRgbMax + kHslMax / 2) / kHslMax, 0, kRgbMax);
  };
  // The three channels read one curve a third of the circle apart: hue 0 reads it at 80, 0 and
  // -80, giving high, low and low, which is red.
  return RGB(channel(hsl.hue + kHslMax / 3), channel(hsl.hue), channel(hsl.hue - kHslMax / 3));
}

}  // namespace tv::cdlg
