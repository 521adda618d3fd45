#pragma once
// Fonts as realised for a context, and text in device pixels.
#include "Paint.h"

#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

namespace tv::gdi {

struct RealFont {
  ~RealFont();
  LOGFONTA lf{};
  PangoFontDescription* desc = nullptr;
  std::string descText;  // desc as text, which keys the widths and layouts kept
  double em = 12;       // pixels
  int ascent = 0;       // pixels
  int descent = 0;
  int internalLeading = 0;
  int average = 0;      // average character width
  double scaleX = 1.0;  // a LOGFONT width other than the natural one
  std::string scaleText;  // " <scaleX>\t", the part of a width's key the font gives after the spacing
  double angle = 0;     // escapement in radians (DeviceAngle turns it onto the device)
};

// The escapement in radians counter-clockwise on the device under the
// context's mapping.
double DeviceAngle(const DCObject& dc, const RealFont& font);

// The context's font at its device size (cached).
std::shared_ptr<RealFont> Realize(const DCObject& dc);
int MeasureWidth(const RealFont& font, std::string_view ansi, int charExtra);
// Draws with the context's colours and background mode; (x, y) is the
// reference point that the alignment names, in device pixels.
void DrawDeviceText(Painter& painter, const RealFont& font, int x, int y, std::string_view ansi, UINT align,
                    const std::vector<int>* advances, const RECT* opaque, const RECT* clipRect);
void ResetFontCache();

}  // namespace tv::gdi
