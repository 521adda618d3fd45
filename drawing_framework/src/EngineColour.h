#pragma once
// Colours between the styles (COLORREF 0x00BBGGRR) and the drawing engine,
// which keeps three bytes in the order blue, green, red. "No colour" (-1)
// reaches the engine as white; only its low 24 bits travel.
#include <windows.h>

namespace plandor {

inline RGBTRIPLE ToEngineColour(COLORREF colour) {
  return RGBTRIPLE{GetBValue(colour), GetGValue(colour), GetRValue(colour)};
}

inline COLORREF FromEngineColour(const RGBTRIPLE& colour) {
  return RGB(colour.rgbtRed, colour.rgbtGreen, colour.rgbtBlue);
}

}  // namespace plandor
