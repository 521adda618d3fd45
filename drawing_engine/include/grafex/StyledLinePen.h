#pragma once
// CStyledLinePen: the engine's own drawing of dash-dot (pen style 3) and
// dash-dot-dot (4) lines, whose pattern lengths are kept in tenths of a
// millimetre so that a line looks the same on the screen, on paper and in an
// export. Every other pen style is drawn by the device context itself.
//
// Bound to one device context: the lengths are converted with the device's
// whole pixels per millimetre and its mapping at binding time. Each line is
// drawn from the current position with the pen selected in the context, as
// dash, gap, dot, gap, ...; in opaque background mode the gaps are drawn in
// the background colour.
#include "grafex/GrafexTypes.h"

class CStyledLinePen {
 public:
  CStyledLinePen() = default;
  explicit CStyledLinePen(HDC dc) { Attach(dc); }

  void Attach(HDC dc);
  void Detach() {}
  HDC GetDC() const { return dc_; }

  // The lengths of a style (3 or 4) in tenths of a millimetre; each setter
  // returns the previous value, 0 for another style.
  int SetDashLength(int style, int tenths) { return SetLength(style, kDash, tenths); }
  int SetDotLength(int style, int tenths) { return SetLength(style, kDot, tenths); }
  int SetGapLength(int style, int tenths) { return SetLength(style, kGap, tenths); }
  // The same lengths in logical units of the bound context.
  int DashUnits(int style) const { return Units(style, kDash); }
  int DotUnits(int style) const { return Units(style, kDot); }
  int GapUnits(int style) const { return Units(style, kGap); }
  int PixelsPerMillimetre() const { return pixelsPerMm_; }

  // A line from the current position to (x, y); ends there. 1.
  int LineTo(int x, int y);
  int LineTo(POINT p) { return LineTo(p.x, p.y); }
  // Moves to the first point and draws to each further one; 0 for fewer
  // than two points.
  int Polyline(const POINT* points, int count);
  // LineTo to each of the points in turn, the pen asked for once. 1.
  int LinesTo(const POINT* points, int count);

 private:
  enum { kDash, kDot, kGap };
  struct Pattern {
    int tenths[3];
    int units[3];
  };

  int SetLength(int style, int element, int tenths);
  int Units(int style, int element) const;
  Pattern* PatternOf(int style);
  const Pattern* PatternOf(int style) const;
  void Convert(Pattern& p, int element);
  // The LOGPEN of the pen selected in the context.
  LOGPEN SelectedPen() const;
  void DrawPattern(const Pattern& p, const LOGPEN& pen, POINT to);

  HDC dc_ = nullptr;
  int pixelsPerMm_ = 0;
  Pattern dashDot_{{80, 20, 20}, {0, 0, 0}};
  Pattern dashDotDot_{{70, 5, 15}, {0, 0, 0}};
};
