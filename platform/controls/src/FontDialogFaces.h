#pragma once
// The font dialog's lists: faces, styles, sizes, colours and scripts, and
// the conversions between a LOGFONT's height and points.
#include <windows.h>

#include "controls/CommonDialogs.h"

#include <string>
#include <vector>

namespace tv::cdlg {

struct DialogFace {
  std::string name;
  bool scalable = true;  // the original's TrueType faces and the free fonts
  bool fixedPitch = false;
  BYTE pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
};
// The faces the dialog offers for its flags: the original platform's faces
// (drawn by their stand-ins, see platform/gdi) and the families fontconfig
// knows; CF_SCALABLEONLY and CF_TTONLY leave out the original's bitmap faces
// ("MS Sans Serif" ...), CF_FIXEDPITCHONLY keeps the fixed ones.
std::vector<DialogFace> DialogFaces(DWORD flags);

struct DialogStyle {
  const char* name;
  LONG weight;
  bool italic;
};
const std::vector<DialogStyle>& DialogStyles();
const std::vector<int>& DialogPointSizes();

struct NamedColour {
  const char* name;
  COLORREF colour;
};
// The colour list's sixteen colours.
const std::vector<NamedColour>& DialogColours();

struct NamedScript {
  const char* name;
  BYTE charSet;
};
const std::vector<NamedScript>& DialogScripts();

// Screen points (96 pixels per inch) in tenths: a negative height is the
// character height, a positive one the cell (its internal leading taken off).
int PointTenthsOfHeight(const LOGFONT& font);
LONG HeightOfPointTenths(int tenths);
// "10", "10,5" or "10.5" in tenths; 0 for text that is no size.
int ParsePointTenths(const std::string& text);

}  // namespace tv::cdlg
