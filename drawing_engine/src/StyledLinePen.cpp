// Dash-dot and dash-dot-dot lines drawn element by element.
#include "grafex/StyledLinePen.h"

#include "KeptObjects.h"
#include "export/ExtendedDC.h"

#include <cmath>
#include <cstdlib>

// Draws lines whose pen is dash-dot or dash-dot-dot by cutting them into separate solid strokes,
// while other pens go straight to the context. Attach stores the context and turns each pattern's
// lengths, kept in tenths of a millimetre, into logical units. LineTo, LinesTo and Polyline read
// the selected pen once per call, pick its pattern and hand each segment to DrawPattern. The units
// follow the mapping in force when Convert ran, so a later change of mapping needs another Attach.
void CStyledLinePen::Attach(HDC dc) {
  dc_ = dc;
  // Whole pixels per millimetre: 96 dpi gives 3, so that a pattern keeps
  // whole pixels on the screen.
  pixelsPerMm_ = dc ? static_cast<int>(C_extended_dc::getDeviceCaps(dc, LOGPIXELSX) / 25.4) : 0;
  for (Pattern* p : {&dashDot_, &dashDotDot_})
    for (int element = kDash; element <= kGap; ++element) Convert(*p, element);
}

CStyledLinePen::Pattern* CStyledLinePen::PatternOf(int style) {
  return style == PS_DASHDOT ? &dashDot_ : style == PS_DASHDOTDOT ? &dashDotDot_ : nullptr;
}

const CStyledLinePen::Pattern* CStyledLinePen::PatternOf(int style) const {
  return const_cast<CStyledLinePen*>(this)->PatternOf(style);
}

// Goes from tenths of a millimetre to whole pixels, then to logical units. With 3 pixels per
// millimetre, 35 tenths give 105 / 10 = 10 pixels.
void CStyledLinePen::Convert(Pattern& p, int element) {
  const int pixels = p.tenths[element] * pixelsPerMm_ / 10;
  POINT ends[2] = {{0, 0}, {pixels, 0}};
  if (dc_) C_extended_dc::dPtoLP(dc_, ends, 2);
  // Subtracting the two converted ends cancels the origin of the mapping, and the absolute value
  // allows for an axis that runs the other way.
  p.units[element] = std::abs(ends[1].x - ends[0].x);
}

int CStyledLinePen::SetLength(int style, int element, int tenths) {
  Pattern* p = PatternOf(style);
  // Only the two patterned styles have lengths. The 0 returned for another style looks the same as
  // a previous length of 0.
  if (!p) return 0;
  const int previous = p->tenths[element];
  p->tenths[element] = tenths;
  Convert(*p, element);
  return previous;
}

int CStyledLinePen::Units(int style, int element) const {
  const Pattern* p = PatternOf(style);
  return p ? p->units[element] : 0;
}

LOGPEN CStyledLinePen::SelectedPen() const {
  // A raster context is asked for its pen; a metafile gets the null pen
  // selected and taken back, the records it has always had.
  const DWORD type = GetObjectType(dc_);
  const bool raster = type == OBJ_DC || type == OBJ_MEMDC;
  HPEN probe = raster ? nullptr : CreatePen(PS_NULL, 0, 0);
  HGDIOBJ selected = raster ? GetCurrentObject(dc_, OBJ_PEN) : C_extended_dc::selectObject(dc_, probe);
  LOGPEN pen{};
  EXTLOGPEN ext{};
  // An extended pen does not fit a LOGPEN, so its style, width and colour are copied over. The
  // mask drops the type, cap and join bits, which would otherwise spoil the style comparison in
  // PatternOf.
  if (GetObjectType(selected) == OBJ_EXTPEN && GetObject(selected, sizeof ext, &ext))
    pen = LOGPEN{ext.elpPenStyle & PS_STYLE_MASK, POINT{static_cast<LONG>(ext.elpWidth), 0}, ext.elpColor};
  else
    GetObject(selected, sizeof pen, &pen);
  if (probe) {
    C_extended_dc::selectObject(dc_, selected);
    DeleteObject(probe);
    C_extended_dc::deleteObject(selected);
  }
  return pen;
}

int CStyledLinePen::LineTo(int x, int y) {
  if (!dc_) return 0;
  const LOGPEN pen = SelectedPen();
  const Pattern* pattern = PatternOf(static_cast<int>(pen.lopnStyle & PS_STYLE_MASK));
  if (!pattern) return C_extended_dc::lineTo(dc_, x, y), 1;
  DrawPattern(*pattern, pen, POINT{x, y});
  return 1;
}

void CStyledLinePen::DrawPattern(const Pattern& p, const LOGPEN& pen, POINT to) {
  POINT from{};
  C_extended_dc::getCurrentPositionEx(dc_, &from);
  // A line without length has no direction, and the divisions by length below would divide by
  // zero.
  if (from.x == to.x && from.y == to.y) return;
  const bool opaque = C_extended_dc::getBkMode(dc_) == OPAQUE;
  // Raster contexts take the solid pens from the kept ones (KeptObjects.h).
  const bool kept = grafex::DrawsWithKeptObjects(dc_);
  auto solidPen = [&](COLORREF colour) {
    return kept ? grafex::KeptPen(PS_SOLID, pen.lopnWidth.x, colour) : CreatePen(PS_SOLID, pen.lopnWidth.x, colour);
  };
  HPEN solid = solidPen(pen.lopnColor);
  HPEN background = opaque ? solidPen(C_extended_dc::getBkColor(dc_)) : nullptr;
  HGDIOBJ previous = C_extended_dc::selectObject(dc_, solid);

  const double dx = to.x - from.x, dy = to.y - from.y;
  // On a horizontal or vertical line one difference is 0, so the sum is the length and no square
  // root is needed.
  const double length = dx == 0 || dy == 0 ? std::fabs(dx + dy) : std::sqrt(dx * dx + dy * dy);
  const double ux = dx / length, uy = dy / length;
  const long end = static_cast<long>(length);
  double run = 0;
  // Points are measured from the start of the line rather than from the previous element, so
  // truncation to whole units does not add up along the line.
  auto at = [&](double along) {
    return POINT{from.x + static_cast<LONG>(along * ux), from.y + static_cast<LONG>(along * uy)};
  };
  // One element of the pattern; false once the end point is reached.
  auto element = [&](int units, bool drawn) {
    run += units;
    // The element that passes the end is cut to the exact end point. On a horizontal line from 0
    // to 25 with dash 10, gap 3 and dot 3, run goes 10, 13, 16, 19, 29, and the last dash stops at
    // 25.
    const bool past = static_cast<long>(std::fabs(run)) > end;
    const POINT target = past ? to : at(run);
    if (drawn) {
      C_extended_dc::selectObject(dc_, solid);
      C_extended_dc::lineTo(dc_, target.x, target.y);
    } else if (background) {
      C_extended_dc::selectObject(dc_, background);
      C_extended_dc::lineTo(dc_, target.x, target.y);
    } else {
      // Even an undrawn gap moves the current position, because the next lineTo starts from it.
      C_extended_dc::moveToEx(dc_, target.x, target.y, nullptr);
    }
    return !past;
  };
  C_extended_dc::moveToEx(dc_, from.x, from.y, nullptr);
  // A pattern of zero length would never reach the end.
  const bool advances = p.units[kDash] + p.units[kDot] + 2 * p.units[kGap] > 0;
  if (!advances) C_extended_dc::lineTo(dc_, to.x, to.y);
  // The && chain stops at the first element that reports the end, so nothing is drawn beyond it.
  // Each call starts again with a dash.
  while (advances && element(p.units[kDash], true) && element(p.units[kGap], false) &&
         element(p.units[kDot], true) && element(p.units[kGap], false)) {
  }

  C_extended_dc::selectObject(dc_, previous);
  C_extended_dc::deleteObject(previous);
  // Kept pens stay with their keeper. Pens made here are deleted only after the previous pen is
  // back, since GDI does not delete a selected pen.
  if (!kept) {
    DeleteObject(solid);
    if (background) DeleteObject(background);
  }
}

int CStyledLinePen::LinesTo(const POINT* points, int count) {
  if (!dc_) return 0;
  // No points means nothing to draw, which counts as success here, while Polyline returns 0 for
  // fewer than two points.
  if (!points || count < 1) return 1;
  // Each line puts back the pen it found, so one look serves them all.
  const LOGPEN pen = SelectedPen();
  const Pattern* pattern = PatternOf(static_cast<int>(pen.lopnStyle & PS_STYLE_MASK));
  for (int i = 0; i < count; ++i) {
    if (pattern) DrawPattern(*pattern, pen, points[i]);
    else C_extended_dc::lineTo(dc_, points[i].x, points[i].y);
  }
  return 1;
}

int CStyledLinePen::Polyline(const POINT* points, int count) {
  if (!dc_ || !points || count < 2) return 0;
  const LOGPEN pen = SelectedPen();
  const Pattern* pattern = PatternOf(static_cast<int>(pen.lopnStyle & PS_STYLE_MASK));
  if (!pattern) return C_extended_dc::polyline(dc_, points, count) ? 1 : 0;
  // The pen is asked for once for the whole line.
  C_extended_dc::moveToEx(dc_, points[0].x, points[0].y, nullptr);
  // Each segment starts at the current position the one before it left, so the order of the points
  // matters.
  for (int i = 1; i < count; ++i) DrawPattern(*pattern, pen, points[i]);
  return 1;
}
