// The drawing calls of the export library and the recording of a layered
// export.
#include "export/ExtendedDC.h"

#include "export/DxfWriter.h"
#include "gdi/GdiSupport.h"
#include "win32/PathMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The one recording of the process, shared by the static calls of C_extended_dc and guarded by its
// mutex. The type belongs to no single export: it stays set from one to the next until it is
// changed or Reset is called.
struct ExportState {
  std::recursive_mutex mutex;
  bool active = false;
  HDC hdc = nullptr;
  std::string path;
  CDxfDrawing drawing;
  DWORD type = EXPORT_TYPE_DXF;
};

ExportState& State() {
  // Created on first use and never destroyed, so calls made while the program shuts down still
  // find it.
  static auto* state = new ExportState();
  return *state;
}

using P = CDxfDrawing::Point;

// What the export records for one call on a context, in the drawing's units:
// logical units, y upward.
class Recorder {
 public:
  // Takes the lock for the object's whole life, recording or not, so the export cannot end between
  // two entities of one call. Only the context given to BeginLayeredExport is recorded; on another
  // one the object tests false.
  explicit Recorder(HDC hdc) : lock_(State().mutex) {
    active_ = State().active && hdc && hdc == State().hdc;
    hdc_ = hdc;
    if (!active_) return;
    SIZE w{}, v{};
    GetWindowExtEx(hdc, &w);
    GetViewportExtEx(hdc, &v);
    // A positive ratio means that logical y runs down the device, as in MM_TEXT, and Map then
    // negates it.
    flip_ = (double(v.cy) / w.cy) > 0;
    // Window extent (1000, -1000) on viewport (500, 500) gives the ratios 0.5 and -0.5: y is not
    // flipped, the mapping counts as mirrored, and scaleX_ is 0.5 pixels per unit.
    mirrored_ = (double(v.cx) / w.cx < 0) != (double(v.cy) / w.cy < 0);
    scaleX_ = std::fabs(double(v.cx) / w.cx);
  }
  explicit operator bool() const { return active_; }

  // Only the direction of y changes; neither scale nor origin is applied. In MM_TEXT the point
  // (30, 40) becomes (30, -40).
  P Map(double x, double y) const { return P{x, flip_ ? -y : y}; }

  // The pen as the export draws it: colour and line type; none for the
  // null pen.
  struct Stroke {
    int color;
    std::string lineType;
  };
  std::optional<Stroke> Pen() const {
    HGDIOBJ h = GetCurrentObject(hdc_, OBJ_PEN);
    EXTLOGPEN ext{};
    LOGPEN pen{};
    bool extended = false;
    // Pens of ExtCreatePen report an EXTLOGPEN; the fields needed are copied into a LOGPEN so that
    // the rest handles one form. `extended` remembers the difference for LineType.
    if (GetObjectType(h) == OBJ_EXTPEN && GetObject(h, sizeof ext, &ext)) {
      extended = true;
      pen = LOGPEN{ext.elpPenStyle, POINT{LONG(ext.elpWidth), 0}, ext.elpColor};
    } else if (!GetObject(h, sizeof pen, &pen)) {
      return std::nullopt;
    }
    // The style word can also carry type, cap and join bits, hence the mask before the comparison.
    if ((pen.lopnStyle & PS_STYLE_MASK) == PS_NULL) return std::nullopt;
    return Stroke{CDxfDrawing::ColorIndex(pen.lopnColor), LineType(pen, extended)};
  }

  // An outline entity in the pen's colour and line type; false (nothing
  // added) for the null pen.
  bool AddStroked(CDxfDrawing::Entity e) const {
    auto pen = Pen();
    if (!pen) return false;
    e.color = pen->color;
    e.lineType = pen->lineType;
    // The layer is left empty, and Add fills in the current one.
    State().drawing.Add(std::move(e));
    return true;
  }

  // The brush selected into the context, or nothing when it is hollow or cannot be read; Fill then
  // records nothing.
  std::optional<LOGBRUSH> Brush() const {
    LOGBRUSH brush{};
    if (!GetObject(GetCurrentObject(hdc_, OBJ_BRUSH), sizeof brush, &brush) || brush.lbStyle == BS_NULL)
      return std::nullopt;
    // Bitmap patterns have no counterpart in the drawing, so such a brush is treated as one flat
    // colour.
    if (brush.lbStyle == BS_PATTERN || brush.lbStyle == BS_DIBPATTERNPT) brush.lbStyle = BS_SOLID;
    return brush;
  }

  // Two points of an open outline become a LINE, everything longer or closed a POLYLINE. Fewer
  // than two points record nothing.
  void Outline(const std::vector<P>& pts, bool closed) {
    if (pts.size() < 2) return;
    CDxfDrawing::Entity e;
    if (pts.size() == 2 && !closed) {
      e.kind = CDxfDrawing::Entity::Line;
    } else {
      e.kind = CDxfDrawing::Entity::Polyline;
      e.closed = closed;
    }
    e.points = pts;
    AddStroked(std::move(e));
  }

  // A filled area by the context's fill mode: solid brushes as SOLID
  // pieces, hatched brushes as hatch lines clipped to the area, over the
  // background colour when the background mode is opaque.
  void Fill(const std::vector<P>& pts) {
    auto brush = Brush();
    // Callers may pass any number of points; with fewer than three there is no area, and Hatch
    // relies on this test when it reads t[0].
    if (!brush || pts.size() < 3) return;
    const int color = CDxfDrawing::ColorIndex(brush->lbColor);
    const bool winding = GetPolyFillMode(hdc_) == WINDING;
    if (brush->lbStyle != BS_HATCHED) {
      Solids(pts, color, winding);
      return;
    }
    // The background goes in first, so that the hatch lines added after it lie on top.
    if (GetBkMode(hdc_) == OPAQUE) Solids(pts, CDxfDrawing::ColorIndex(GetBkColor(hdc_)), winding);
    Hatch(pts, int(brush->lbHatch), color, winding);
  }

  // A text with its reference point at (x, y) and the DXF justification.
  void Text(double x, double y, const std::string& text, int halign, int valign,
            CDxfDrawing::Entity::Attached attached = {}) {
    if (text.empty()) return;
    TEXTMETRIC tm{};
    // Font, colour and metrics are read from the context at the moment of the call, so the text is
    // recorded with what is selected then.
    GetTextMetrics(hdc_, &tm);
    LOGFONT lf{};
    GetObject(GetCurrentObject(hdc_, OBJ_FONT), sizeof lf, &lf);
    CDxfDrawing::Entity e;
    e.kind = CDxfDrawing::Entity::Text;
    e.color = CDxfDrawing::ColorIndex(GetTextColor(hdc_));
    e.points = {Map(x, y)};
    e.text = text;
    // The character height without the internal leading: a cell of 16 with a leading of 3 gives
    // 13. The floor of 1 keeps the height positive.
    e.height = std::max<LONG>(1, tm.tmHeight - tm.tmInternalLeading);
    // Escapement turns the text counter-clockwise as seen, as a DXF angle
    // does, where the mapping keeps the device's handedness; in a y-up
    // mapping it counts the other way round, as the text is drawn. Worked in
    // double: negating a LONG_MIN escapement would overflow.
    const double seen = (mirrored_ ? -1.0 : 1.0) * lf.lfEscapement / 10.0;
    // The double fmod brings the angle into 0 to 360 for either sign: an escapement of -900 is -90
    // degrees, plus 360 is 270, while 3600 comes out as 0.
    e.rotation = std::fmod(std::fmod(seen, 360) + 360, 360);
    e.halign = halign;
    e.valign = valign;
    e.underline = lf.lfUnderline != 0;
    e.attached = std::move(attached);
    // Weights from FW_SEMIBOLD up count as bold, since a font file is either regular or bold.
    const bool bold = lf.lfWeight >= FW_SEMIBOLD, italic = lf.lfItalic != 0;
    // TextStyle defines the style in the drawing on first use and returns the name the entity
    // refers to.
    e.style = State().drawing.TextStyle(lf.lfFaceName[0] ? lf.lfFaceName : "Arial", bold, italic,
                                        FontFile(lf, bold, italic));
    State().drawing.Add(std::move(e));
  }
  // The same for a text placed by the context's text alignment (TA_*).
  void Text(double x, double y, const std::string& text, UINT align, CDxfDrawing::Entity::Attached attached = {}) {
    // TA_CENTER contains the TA_RIGHT bit, so it is compared in full and tested first; otherwise
    // centred text would count as right-aligned. The results are DXF codes: 0 left, 1 centre, 2
    // right.
    const int halign = (align & TA_CENTER) == TA_CENTER ? 1 : (align & TA_RIGHT) ? 2 : 0;
    // TA_BASELINE likewise contains the TA_BOTTOM bit. In DXF 0 is the baseline, 1 the bottom and
    // 3 the top, which is the context's default alignment.
    const int valign = (align & TA_BASELINE) == TA_BASELINE ? 0 : (align & TA_BOTTOM) ? 1 : 3;
    Text(x, y, text, halign, valign, std::move(attached));
  }

 private:
  // The length of one device pixel along x in logical units: a scale of 0.5 gives 2. The lower
  // bound avoids a division by zero.
  double LogicalPerPixel() const { return 1 / std::max(1e-9, scaleX_); }

  // The dash pattern the context draws the pen with, in drawing units: thin
  // pens in device pixels, geometric pens in pen widths; wide pens of
  // CreatePen draw solid whatever their style.
  std::string LineType(const LOGPEN& pen, bool extended) const {
    static const char* const names[] = {"", "DASH", "DOT", "DASHDOT", "DASHDOTDOT"};
    static const char* const descriptions[] = {"", "Dash __ __ __", "Dot . . . .", "Dash dot __ . __ .",
                                               "Dash dot dot __ . . __"};
    const int kind = int(pen.lopnStyle & PS_STYLE_MASK);
    // The remaining kinds index the two name arrays, whose order must follow PS_DASH to
    // PS_DASHDOTDOT. Every other style returns an empty name, which leaves the entity on its
    // layer's line type.
    if (kind < PS_DASH || kind > PS_DASHDOTDOT) return {};
    const double width = pen.lopnWidth.x, device = width * scaleX_;
    // A geometric pen no wider than one pixel has its pattern measured in pixels, like a thin pen.
    const bool geometric = extended && (pen.lopnStyle & PS_TYPE_MASK) == PS_GEOMETRIC && device > 1.0;
    if (!extended && std::lround(device) > 1) return {};
    const double unit = geometric ? width : LogicalPerPixel();
    std::vector<double> pattern;
    // Elements alternate between dash and gap, and the sign comes from how many are already
    // stored. Lengths 3 and 1 with a unit of 2 would become 6 and -2.
    for (double v : tv::PenDashes(kind, geometric)) pattern.push_back((pattern.size() % 2 ? -v : v) * unit);
    // Pens of one style but different unit lengths yield different patterns, and
    // CDxfDrawing::LineType then names them apart, such as DASH and DASH_2.
    return State().drawing.LineType(names[kind], descriptions[kind], pattern);
  }

  // The TrueType file a DXF reader draws the face with: the file of the
  // font family the screen draws it with.
  static std::string FontFile(const LOGFONT& lf, bool bold, bool italic) {
    // The choice follows the resolved family and not the face name asked for. Families other than
    // the two tested fall back to arial; bold and italic add "bd", "i" or "bi", as in
    // "timesbi.ttf".
    const std::string family = tv::ResolveFontFamily(lf.lfFaceName, lf.lfPitchAndFamily);
    const std::string base = family.rfind("Liberation Serif", 0) == 0  ? "times"
                             : family.rfind("Liberation Mono", 0) == 0 ? "cour"
                                                                       : "arial";
    return base + (bold && italic ? "bi" : bold ? "bd" : italic ? "i" : "") + ".ttf";
  }

  // One SOLID per trapezoid, so a curved outline turns into many entities. The fill colour is
  // passed in because it may be the brush's or the background's.
  void Solids(const std::vector<P>& pts, int color, bool winding) {
    for (const auto& piece : CDxfDrawing::FillPieces(pts, winding)) {
      CDxfDrawing::Entity e;
      e.kind = CDxfDrawing::Entity::Solid;
      e.color = color;
      e.points.assign(piece.begin(), piece.end());
      State().drawing.Add(std::move(e));
    }
  }

  // Draws the hatch as separate LINE entities. For each direction the outline is turned until the
  // lines run horizontally, cut with Spans, and the ends are turned back.
  void Hatch(const std::vector<P>& pts, int hatch, int color, bool winding) {
    // Directions of the hatch styles, and 8 device pixels between lines.
    std::vector<double> angles;
    switch (hatch) {
      case HS_HORIZONTAL: angles = {0}; break;
      case HS_VERTICAL: angles = {90}; break;
      case HS_FDIAGONAL: angles = {-45}; break;
      case HS_BDIAGONAL: angles = {45}; break;
      case HS_CROSS: angles = {0, 90}; break;
      default: angles = {45, -45}; break;
    }
    // The spacing is constant on the device: at 0.5 pixels per unit, 8 pixels are 16 logical
    // units.
    const double spacing = 8 * LogicalPerPixel();
    for (double degrees : angles) {
      const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
      // In a frame turned by the angle the lines are horizontal.
      auto turn = [&](const P& p) { return P{p.x * c + p.y * s, -p.x * s + p.y * c}; };
      // The inverse of `turn`; both must use the same sine and cosine for the lines to land inside
      // the original outline.
      auto back = [&](const P& p) { return P{p.x * c - p.y * s, p.x * s + p.y * c}; };
      std::vector<P> t;
      for (const auto& p : pts) t.push_back(turn(p));
      double lo = t[0].y, hi = t[0].y;
      for (const auto& p : t) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
      // Lines sit at multiples of the spacing and not at the outline's edge, so hatches of
      // neighbouring areas line up. With lo = 20 and spacing 16 the first line is at ceil(1.25) *
      // 16 = 32.
      for (double y = std::ceil(lo / spacing) * spacing; y <= hi; y += spacing)
        for (const auto& [x0, x1] : CDxfDrawing::Spans(t, y, winding)) {
          CDxfDrawing::Entity e;
          e.kind = CDxfDrawing::Entity::Line;
          e.color = color;
          e.points = {back(P{x0, y}), back(P{x1, y})};
          State().drawing.Add(std::move(e));
        }
    }
  }

  // Declared first and set in the initialiser list, so the lock is held before the constructor
  // body reads the shared state.
  std::unique_lock<std::recursive_mutex> lock_;
  bool active_ = false;
  HDC hdc_ = nullptr;
  bool flip_ = false;
  bool mirrored_ = false;  // one axis runs against the device's
  double scaleX_ = 1;
};

// Points along an ellipse from angle `from` to `to` (radians), after its
// centre for a pie. The angles turn counter-clockwise as seen with `sign`
// 1 on a context whose y runs downward and -1 on one whose y runs upward.
std::vector<P> EllipsePoints(const Recorder& rec, double l, double t, double r, double b, double from, double to,
                             bool pie, double sign = 1) {
  std::vector<P> pts;
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
  // With the centre in front, closing the outline draws both straight sides of the pie.
  if (pie) pts.push_back(rec.Map(cx, cy));
  const int steps = 72;
  // Both ends are included, which makes 73 points; on a full ellipse they are 5 degrees apart and
  // the last falls on the first.
  for (int i = 0; i <= steps; ++i) {
    const double a = from + (to - from) * i / steps;
    pts.push_back(rec.Map(cx + rx * std::cos(a), cy - sign * ry * std::sin(a)));
  }
  return pts;
}

// Angles of the radial points in the logical space as drawn on the screen
// (counter-clockwise), from start to end.
std::pair<double, double> ArcAngles(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  SIZE w{}, v{};
  GetWindowExtEx(hdc, &w);
  GetViewportExtEx(hdc, &v);
  // Makes the angles count upward as seen on the screen, whichever way logical y runs.
  const double flip = (double(v.cy) / w.cy) > 0 ? 1 : -1;
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  // The floor keeps an ellipse without width or height from dividing by zero below.
  const double rx = std::max(1e-9, std::fabs(r - l) / 2.0), ry = std::max(1e-9, std::fabs(b - t) / 2.0);
  // Dividing by the radii turns the ellipse into a unit circle, so the radial point may lie
  // anywhere on its ray. In MM_TEXT, box 0,0,100,100 with start (100,50) gives 0, and end (50,0)
  // gives 90 degrees.
  const double s = std::atan2(-(ys - cy) * flip / ry, (xs - cx) / rx);
  double e = std::atan2(-(ye - cy) * flip / ry, (xe - cx) / rx);
  // The end is kept above the start so that the sweep is counter-clockwise: 90 to 0 degrees
  // becomes 90 to 360. Equal start and end directions give the whole ellipse.
  if (e <= s) e += 2 * kPi;
  return {s, e};
}

// The common recording of arc (kind 0), chord (1) and pie (2). It runs before the platform call
// and does nothing for a context that is not being recorded.
void RecordArc(HDC hdc, int kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  Recorder rec(hdc);
  if (!rec) return;
  auto [s, e] = ArcAngles(hdc, l, t, r, b, xs, ys, xe, ye);
  SIZE w{}, v{};
  GetWindowExtEx(hdc, &w);
  GetViewportExtEx(hdc, &v);
  // In the drawing's upward frame the angles run the other way when the
  // context's y runs downward.
  const double sign = (double(v.cy) / w.cy) > 0 ? 1 : -1;
  const auto pts = EllipsePoints(rec, l, t, r, b, s, e, kind == 2, sign);
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = std::fabs(r - l) / 2.0, ry = std::fabs(b - t) / 2.0;
  // Only an arc with equal radii can be an ARC entity; the others use the points computed above.
  // ARC angles are in degrees, and the end may exceed 360.
  if (kind == 0 && std::fabs(rx - ry) < 1e-9) {
    CDxfDrawing::Entity arc;
    arc.kind = CDxfDrawing::Entity::Arc;
    arc.points = {rec.Map(cx, cy)};
    arc.radius = rx;
    arc.startAngle = s * 180 / kPi;
    arc.endAngle = e * 180 / kPi;
    rec.AddStroked(std::move(arc));
    return;
  }
  // The area goes in before its outline, so the outline lies on top. Closing the points draws the
  // chord, or the way back to the pie's centre.
  if (kind != 0) rec.Fill(pts);
  rec.Outline(pts, kind != 0);
}

// The four corners in order round the rectangle, as given: swapped sides reverse the direction but
// not the shape.
std::vector<P> RectPoints(const Recorder& rec, int l, int t, int r, int b) {
  return {rec.Map(l, t), rec.Map(r, t), rec.Map(r, b), rec.Map(l, b)};
}

}  // namespace

// ---------------------------------------------------------------- drawing

BOOL C_extended_dc::moveToEx(ExtDC dc, int x, int y, LPPOINT old) {
  // A move records nothing; lineTo reads the current position from the context when a line is
  // drawn.
  if (dc.cdc) {
    const CPoint previous = dc.cdc->MoveTo(x, y);
    if (old) *old = previous;
    return TRUE;
  }
  return MoveToEx(dc.hdc, x, y, old);
}
CPoint C_extended_dc::moveTo(ExtDC dc, int x, int y) {
  // Starts at zero, so (0, 0) is returned if the platform call fills nothing in.
  POINT old{};
  moveToEx(dc, x, y, &old);
  return CPoint(old);
}
CPoint C_extended_dc::moveTo(ExtDC dc, POINT p) { return moveTo(dc, p.x, p.y); }

BOOL C_extended_dc::lineTo(ExtDC dc, int x, int y) {
  // Recording has to come first: LineTo moves the current position, and the line's start would be
  // lost. The lock ends with the if statement, before the platform draws.
  if (Recorder rec(dc.hdc); rec) {
    POINT from{};
    GetCurrentPositionEx(dc.hdc, &from);
    rec.Outline({rec.Map(from.x, from.y), rec.Map(x, y)}, false);
  }
  return dc.cdc ? dc.cdc->LineTo(x, y) : LineTo(dc.hdc, x, y);
}
BOOL C_extended_dc::lineTo(ExtDC dc, POINT p) { return lineTo(dc, p.x, p.y); }

BOOL C_extended_dc::polygon(ExtDC dc, const POINT* points, int count) {
  // The check only protects the recording; the platform call gets the arguments unchanged and
  // judges them itself. Two points give an outline but no fill.
  if (Recorder rec(dc.hdc); rec && points && count >= 2) {
    std::vector<P> pts;
    for (int i = 0; i < count; ++i) pts.push_back(rec.Map(points[i].x, points[i].y));
    rec.Fill(pts);
    rec.Outline(pts, true);
  }
  return Polygon(dc.hdc, points, count);
}

BOOL C_extended_dc::polyline(ExtDC dc, const POINT* points, int count) {
  if (Recorder rec(dc.hdc); rec && points && count >= 2) {
    std::vector<P> pts;
    for (int i = 0; i < count; ++i) pts.push_back(rec.Map(points[i].x, points[i].y));
    // Open and never filled, unlike polygon, whatever brush is selected.
    rec.Outline(pts, false);
  }
  return Polyline(dc.hdc, points, count);
}

BOOL C_extended_dc::rectangle(ExtDC dc, int l, int t, int r, int b) {
  if (Recorder rec(dc.hdc); rec) {
    const auto pts = RectPoints(rec, l, t, r, b);
    // Fill, then outline, the order in which polygon, roundRect and ellipse record too; a null
    // brush or null pen leaves its part out.
    rec.Fill(pts);
    rec.Outline(pts, true);
  }
  return Rectangle(dc.hdc, l, t, r, b);
}
BOOL C_extended_dc::rectangle(ExtDC dc, LPCRECT r) {
  // A null rectangle draws nothing and gives FALSE.
  return r && rectangle(dc, r->left, r->top, r->right, r->bottom);
}

BOOL C_extended_dc::roundRect(ExtDC dc, int l, int t, int r, int b, int w, int h) {
  if (Recorder rec(dc.hdc); rec) {
    // The corners as quarter ellipses.
    const double rx = std::min(std::abs(w) / 2.0, std::abs(r - l) / 2.0);
    // The radii are capped at half the sides, so that opposite corners never overlap; an oversized
    // corner ellipse ends up as a full ellipse.
    const double ry = std::min(std::abs(h) / 2.0, std::abs(b - t) / 2.0);
    // Sorted sides let the corner centres be computed the same way for a rectangle given
    // backwards.
    const double x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
    std::vector<P> pts;
    // The third number is the quarter turn at which the corner starts, so the corners follow one
    // another round the outline and the straight sides arise between them.
    const double corners[4][3] = {{x1 - rx, y0 + ry, 0}, {x0 + rx, y0 + ry, 1}, {x0 + rx, y1 - ry, 2},
                                  {x1 - rx, y1 - ry, 3}};
    for (const auto& c : corners)
      for (int i = 0; i <= 8; ++i) {
        // Nine points per corner, ends included: corner 1 at i = 4 is at (1 + 0.5) * 90 = 135
        // degrees.
        const double a = (c[2] + i / 8.0) * kPi / 2;
        pts.push_back(rec.Map(c[0] + rx * std::cos(a), c[1] - ry * std::sin(a)));
      }
    rec.Fill(pts);
    rec.Outline(pts, true);
  }
  return RoundRect(dc.hdc, l, t, r, b, w, h);
}

BOOL C_extended_dc::ellipse(ExtDC dc, int l, int t, int r, int b) {
  if (Recorder rec(dc.hdc); rec) {
    const auto pts = EllipsePoints(rec, l, t, r, b, 0, 2 * kPi, false);
    rec.Fill(pts);
    // Equal sides in logical units allow an exact CIRCLE for the outline; the fill still uses the
    // polygon of points.
    if (std::abs(r - l) == std::abs(b - t)) {
      CDxfDrawing::Entity circle;
      circle.kind = CDxfDrawing::Entity::Circle;
      circle.points = {rec.Map((l + r) / 2.0, (t + b) / 2.0)};
      circle.radius = std::abs(r - l) / 2.0;
      rec.AddStroked(std::move(circle));
    } else {
      rec.Outline(pts, true);
    }
  }
  return Ellipse(dc.hdc, l, t, r, b);
}
BOOL C_extended_dc::ellipse(ExtDC dc, LPCRECT r) { return r && ellipse(dc, r->left, r->top, r->right, r->bottom); }

BOOL C_extended_dc::arc(ExtDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  // Recorded separately from drawing, with the same arguments; the last number selects the arc,
  // chord or pie form.
  RecordArc(dc.hdc, 0, l, t, r, b, xs, ys, xe, ye);
  return Arc(dc.hdc, l, t, r, b, xs, ys, xe, ye);
}
BOOL C_extended_dc::chord(ExtDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  RecordArc(dc.hdc, 1, l, t, r, b, xs, ys, xe, ye);
  return Chord(dc.hdc, l, t, r, b, xs, ys, xe, ye);
}
BOOL C_extended_dc::pie(ExtDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  RecordArc(dc.hdc, 2, l, t, r, b, xs, ys, xe, ye);
  return Pie(dc.hdc, l, t, r, b, xs, ys, xe, ye);
}

COLORREF C_extended_dc::setPixel(ExtDC dc, int x, int y, COLORREF color) {
  return SetPixel(dc.hdc, x, y, color);
}

BOOL C_extended_dc::extTextOut(ExtDC dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                               LPINT dx) {
  // The text is taken by its count and need not end in a zero. The context's alignment at this
  // moment decides the justification.
  if (Recorder rec(dc.hdc); rec && text) rec.Text(x, y, std::string(text, count), GetTextAlign(dc.hdc));
  return ExtTextOut(dc.hdc, x, y, options, rect, text, count, dx);
}

namespace {

// A paragraph broken at spaces into lines no wider than `width` (logical
// units), as DrawText's word break does; a word wider than that keeps a
// line of its own.
std::vector<std::string> WrappedLines(HDC hdc, const std::string& paragraph, double width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  // The <= lets an empty paragraph through once, giving one empty line. At the end of the text
  // `start` becomes size + 1 and the loop stops.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string::npos) end = paragraph.size();
    const std::string word = paragraph.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + ' ' + word;
    SIZE extent{};
    GetTextExtentPoint32(hdc, longer.data(), int(longer.size()), &extent);
    // A line is closed only if it already holds something, so an overlong word is never split. If
    // "aa bb" fits and "aa bb cc" does not, the lines are "aa bb" and "cc".
    if (!line.empty() && std::abs(extent.cx) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  // The line still being built has not been stored by the loop.
  lines.push_back(line);
  return lines;
}

// What DrawText draws, as texts placed in its rectangle by its format:
// one per line.
void RecordDrawText(Recorder& rec, HDC hdc, std::string_view text, const RECT& r, UINT format) {
  const int halign = (format & DT_CENTER) ? 1 : (format & DT_RIGHT) ? 2 : 0;
  // The x matches the justification: the middle for centred text, the right side for right-aligned
  // text and the left side otherwise.
  const double x = halign == 1 ? (r.left + r.right) / 2.0 : halign == 2 ? r.right : r.left;
  // Vertical centring and bottom alignment are looked at for single-line text only; text of
  // several lines always starts at the top.
  if (format & DT_SINGLELINE) {
    const int valign = (format & DT_VCENTER) ? 2 : (format & DT_BOTTOM) ? 1 : 3;
    const double y = valign == 2 ? (r.top + r.bottom) / 2.0 : valign == 1 ? r.bottom : r.top;
    rec.Text(x, y, tv::DrawnText(text, format), halign, valign);
    return;
  }
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  // Lines follow each other down the page, whichever way logical y runs.
  const double step = (r.bottom >= r.top ? 1 : -1) * double(tm.tmHeight);
  // `line` counts on over paragraphs and wrapped pieces alike. With top 10 and a text height of
  // 16, the third line is at 10 + 2 * 16 = 42.
  size_t line = 0, start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view one = text.substr(start, end - start);
    // Removes the CR of a CR LF pair, which the search for LF leaves at the end of the line.
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    const std::string shown = tv::DrawnText(one, format);
    const auto lines = (format & DT_WORDBREAK) ? WrappedLines(hdc, shown, std::abs(r.right - r.left))
                                               : std::vector<std::string>{shown};
    // An empty line records no entity, as Recorder::Text drops it, but still advances the counter
    // and so leaves its gap.
    for (const auto& piece : lines) rec.Text(x, r.top + step * double(line++), piece, halign, 3);
    start = end + 1;
  }
}

}  // namespace

int C_extended_dc::drawText(ExtDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  // DT_CALCRECT only measures, so nothing is recorded for it.
  if (!(format & DT_CALCRECT) && rect && text) {
    if (Recorder rec(dc.hdc); rec) {
      // A negative count means that the text ends at its zero, as for DrawText itself.
      const std::string_view s = count < 0 ? std::string_view(text) : std::string_view(text, size_t(count));
      RecordDrawText(rec, dc.hdc, s, *rect, format);
    }
  }
  // Measuring asks the attribute context.
  return DrawText((format & DT_CALCRECT) ? dc.attrib() : dc.hdc, text, count, rect, format);
}

BOOL C_extended_dc::textOut(ExtDC dc, int x, int y, const CString& line, int attribute1, int attribute2,
                            CString model, CString label, CString value, long) {
  if (Recorder rec(dc.hdc); rec) {
    // Built with explicit lengths, so zero bytes inside the strings do not cut them short. When
    // all are 0 and empty, the DXF text gets no extended data.
    CDxfDrawing::Entity::Attached attached{attribute1, attribute2, std::string(model, model.GetLength()),
                                           std::string(label, label.GetLength()),
                                           std::string(value, value.GetLength())};
    rec.Text(x, y, std::string(line, line.GetLength()), GetTextAlign(dc.hdc), std::move(attached));
  }
  return TextOut(dc.hdc, x, y, line, line.GetLength());
}

BOOL C_extended_dc::Image(ExtDC dc, const char* file, int x, int y, int width, int height) {
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImage(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  // Leaves before anything is drawn or recorded when the file cannot be loaded.
  if (!bitmap) return FALSE;
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  HDC memory = CreateCompatibleDC(dc.hdc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The old stretch mode is kept and put back, so the caller's context is left as it was.
  const int mode = SetStretchBltMode(dc.hdc, COLORONCOLOR);
  const BOOL ok = StretchBlt(dc.hdc, x, y, width, height, memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  SetStretchBltMode(dc.hdc, mode);
  // The bitmap must leave the memory context before it is deleted; GDI does not release an object
  // that is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  if (Recorder rec(dc.hdc); rec) {
    // The picture's place in the export: its frame.
    CDxfDrawing::Entity frame;
    frame.kind = CDxfDrawing::Entity::Polyline;
    frame.closed = true;
    frame.points = RectPoints(rec, x, y, x + width, y + height);
    // Added directly and not through AddStroked, so the frame appears in colour 7 with the layer's
    // line type even when the null pen is selected.
    State().drawing.Add(std::move(frame));
  }
  return ok;
}

// ---------------------------------------------------------------- objects

HGDIOBJ C_extended_dc::selectObject(ExtDC dc, HGDIOBJ object) {
  // With a CDC the call goes through its method and not straight to the handle. The typed
  // overloads below all end up here.
  if (dc.cdc) return dc.cdc->SelectObject(object);
  return SelectObject(dc.hdc, object);
}
CGdiObject* C_extended_dc::selectObject(ExtDC dc, CGdiObject* object) {
  return CGdiObject::FromHandle(selectObject(dc, object->GetSafeHandle()));
}
CPen* C_extended_dc::selectObject(ExtDC dc, CPen* pen) {
  // Works on handles and wraps the replaced pen again through FromHandle; the brush and font forms
  // do the same.
  return CPen::FromHandle(static_cast<HPEN>(selectObject(dc, pen->GetSafeHandle())));
}
CBrush* C_extended_dc::selectObject(ExtDC dc, CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(selectObject(dc, brush->GetSafeHandle())));
}
CFont* C_extended_dc::selectObject(ExtDC dc, CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(selectObject(dc, font->GetSafeHandle())));
}
BOOL C_extended_dc::selectObject(ExtDC dc, CFont* font, CFont** previous) {
  CFont* old = selectObject(dc, font);
  if (previous) *previous = old;
  // TRUE means that a previous font came back, whether or not the caller asked for it through
  // `previous`.
  return old != nullptr;
}
HGDIOBJ C_extended_dc::selectStockObject(ExtDC dc, int index) { return selectObject(dc, GetStockObject(index)); }

// The library keeps no objects of its own: every object a caller hands it
// stays the caller's, so there is nothing to release.
BOOL C_extended_dc::deleteObject(HGDIOBJ object) { return object != nullptr; }
BOOL C_extended_dc::deleteObject(CGdiObject* object) { return object && deleteObject(object->GetSafeHandle()); }

// Recorder::Text reads this colour back from the handle, so it applies to the texts recorded after
// the call.
COLORREF C_extended_dc::setTextColor(ExtDC dc, COLORREF c) {
  return dc.cdc ? dc.cdc->SetTextColor(c) : SetTextColor(dc.hdc, c);
}
COLORREF C_extended_dc::setBkColor(ExtDC dc, COLORREF c) { return dc.cdc ? dc.cdc->SetBkColor(c) : SetBkColor(dc.hdc, c); }
// Matters to the export as well: in OPAQUE mode Recorder::Fill lays the background colour under a
// hatch.
int C_extended_dc::setBkMode(ExtDC dc, int m) { return dc.cdc ? dc.cdc->SetBkMode(m) : SetBkMode(dc.hdc, m); }
// extTextOut and textOut query this alignment to choose the DXF justification.
UINT C_extended_dc::setTextAlign(ExtDC dc, UINT f) { return dc.cdc ? dc.cdc->SetTextAlign(f) : SetTextAlign(dc.hdc, f); }
int C_extended_dc::setROP2(ExtDC dc, int r) { return dc.cdc ? dc.cdc->SetROP2(r) : SetROP2(dc.hdc, r); }
// Recorder::Fill queries this mode and passes it on as the even-odd or winding rule.
int C_extended_dc::setPolyFillMode(ExtDC dc, int m) { return dc.cdc ? dc.cdc->SetPolyFillMode(m) : SetPolyFillMode(dc.hdc, m); }
BOOL C_extended_dc::setBrushOrgEx(ExtDC dc, int x, int y, LPPOINT old) { return SetBrushOrgEx(dc.hdc, x, y, old); }
// State queries go to the attribute context, which for a plain handle, or a CDC without one, is
// the output handle itself.
int C_extended_dc::getBkMode(ExtDC dc) { return GetBkMode(dc.attrib()); }
COLORREF C_extended_dc::getBkColor(ExtDC dc) { return GetBkColor(dc.attrib()); }
CPoint C_extended_dc::getCurrentPosition(ExtDC dc) {
  POINT p{};
  GetCurrentPositionEx(dc.attrib(), &p);
  return CPoint(p);
}
BOOL C_extended_dc::getCurrentPositionEx(ExtDC dc, LPPOINT out) { return GetCurrentPositionEx(dc.attrib(), out); }
int C_extended_dc::getDeviceCaps(ExtDC dc, int index) { return GetDeviceCaps(dc.attrib(), index); }
int C_extended_dc::saveDC(ExtDC dc) { return dc.cdc ? dc.cdc->SaveDC() : SaveDC(dc.hdc); }
BOOL C_extended_dc::restoreDC(ExtDC dc, int saved) { return dc.cdc ? dc.cdc->RestoreDC(saved) : RestoreDC(dc.hdc, saved); }

// ---------------------------------------------------------------- mapping

BOOL C_extended_dc::assert_valid(ExtDC dc) {
  // GetObjectType gives 0 for a handle that names no GDI object, which also catches stale handles.
  if (!dc.hdc || !GetObjectType(dc.hdc)) {
    std::fprintf(stderr, "tovren: drawing call on an invalid device context\n");
    return FALSE;
  }
  return TRUE;
}
int C_extended_dc::setMapMode(ExtDC dc, int mode) { return dc.cdc ? dc.cdc->SetMapMode(mode) : SetMapMode(dc.hdc, mode); }
CPoint C_extended_dc::setWindowOrg(ExtDC dc, int x, int y) {
  POINT old{};
  // The Ex form fills in the previous value, which is returned here; the other three setters of
  // this kind work the same way.
  setWindowOrgEx(dc, x, y, &old);
  return CPoint(old);
}
CSize C_extended_dc::setWindowExt(ExtDC dc, int cx, int cy) {
  SIZE old{};
  setWindowExtEx(dc, cx, cy, &old);
  return CSize(old.cx, old.cy);
}
CPoint C_extended_dc::setViewportOrg(ExtDC dc, int x, int y) {
  POINT old{};
  setViewportOrgEx(dc, x, y, &old);
  return CPoint(old);
}
CSize C_extended_dc::setViewportExt(ExtDC dc, int cx, int cy) {
  SIZE old{};
  setViewportExtEx(dc, cx, cy, &old);
  return CSize(old.cx, old.cy);
}

namespace {
// Mapping settings go to the output and the attribute context alike.
template <typename F>
BOOL OnBoth(const ExtDC& dc, F f) {
  BOOL ok = f(dc.hdc);
  // f stands before ok in the &&, so the second context is set even if the first one failed; the
  // result is TRUE only if both succeeded. When the two are the same handle, f runs once.
  if (dc.attrib() != dc.hdc) ok = f(dc.attrib()) && ok;
  return ok;
}
}  // namespace

BOOL C_extended_dc::setWindowOrgEx(ExtDC dc, int x, int y, LPPOINT old) {
  // The old value has to be read before the change, and comes from the attribute context, as in
  // the getters.
  if (old) GetWindowOrgEx(dc.attrib(), old);
  return OnBoth(dc, [&](HDC h) { return SetWindowOrgEx(h, x, y, nullptr); });
}
BOOL C_extended_dc::setWindowExtEx(ExtDC dc, int cx, int cy, LPSIZE old) {
  if (old) GetWindowExtEx(dc.attrib(), old);
  return OnBoth(dc, [&](HDC h) { return SetWindowExtEx(h, cx, cy, nullptr); });
}
BOOL C_extended_dc::setViewportOrgEx(ExtDC dc, int x, int y, LPPOINT old) {
  if (old) GetViewportOrgEx(dc.attrib(), old);
  return OnBoth(dc, [&](HDC h) { return SetViewportOrgEx(h, x, y, nullptr); });
}
BOOL C_extended_dc::setViewportExtEx(ExtDC dc, int cx, int cy, LPSIZE old) {
  if (old) GetViewportExtEx(dc.attrib(), old);
  return OnBoth(dc, [&](HDC h) { return SetViewportExtEx(h, cx, cy, nullptr); });
}
BOOL C_extended_dc::getWindowOrgEx(ExtDC dc, LPPOINT out) { return GetWindowOrgEx(dc.attrib(), out); }
BOOL C_extended_dc::getWindowExtEx(ExtDC dc, LPSIZE out) { return GetWindowExtEx(dc.attrib(), out); }
BOOL C_extended_dc::getViewportOrgEx(ExtDC dc, LPPOINT out) { return GetViewportOrgEx(dc.attrib(), out); }
BOOL C_extended_dc::getViewportExtEx(ExtDC dc, LPSIZE out) { return GetViewportExtEx(dc.attrib(), out); }

void C_extended_dc::lPtoDP(ExtDC dc, LPPOINT points, int count) { LPtoDP(dc.attrib(), points, count); }
// A RECT is laid out like two POINTs, left-top and right-bottom, so both corners convert in one
// call. If the mapping flips an axis, the sides come back swapped.
void C_extended_dc::lPtoDP(ExtDC dc, LPRECT rect) { LPtoDP(dc.attrib(), reinterpret_cast<LPPOINT>(rect), 2); }
void C_extended_dc::lPtoDP(ExtDC dc, LPSIZE size) {
  // A size has no position, so two points are converted and subtracted, which cancels the origins.
  // At scale 0.5 with viewport origin (10, 10), size (100, 40) gives (10, 10) and (60, 30), hence
  // (50, 20). The sign shows a flipped axis.
  POINT p[2] = {{0, 0}, {size->cx, size->cy}};
  LPtoDP(dc.attrib(), p, 2);
  size->cx = p[1].x - p[0].x, size->cy = p[1].y - p[0].y;
}
void C_extended_dc::dPtoLP(ExtDC dc, LPPOINT points, int count) { DPtoLP(dc.attrib(), points, count); }
void C_extended_dc::dPtoLP(ExtDC dc, LPRECT rect) { DPtoLP(dc.attrib(), reinterpret_cast<LPPOINT>(rect), 2); }
void C_extended_dc::dPtoLP(ExtDC dc, LPSIZE size) {
  // The same subtraction in the other direction, from device to logical units.
  POINT p[2] = {{0, 0}, {size->cx, size->cy}};
  DPtoLP(dc.attrib(), p, 2);
  size->cx = p[1].x - p[0].x, size->cy = p[1].y - p[0].y;
}

// ---------------------------------------------------------------- contexts

HDC C_extended_dc::getSafeHdc(ExtDC dc) { return dc.cdc ? dc.cdc->GetSafeHdc() : dc.hdc; }
HDC C_extended_dc::get_hdc(ExtDC dc) { return dc.hdc; }
BOOL C_extended_dc::attach(CDC* dc, HDC hdc) { return dc && dc->Attach(hdc); }
void C_extended_dc::setOutputDC(CDC* dc, HDC hdc) {
  if (dc) dc->SetOutputDC(hdc);
}
void C_extended_dc::setAttribDC(CDC* dc, HDC hdc) {
  if (dc) dc->SetAttribDC(hdc);
}
BOOL C_extended_dc::isPrinting(ExtDC dc) {
  // Either the CDC says that it is printing, or the output handle belongs to a raster printer; a
  // bare handle has only the second test.
  if (dc.cdc && dc.cdc->IsPrinting()) return TRUE;
  return dc.hdc && GetDeviceCaps(dc.hdc, TECHNOLOGY) == DT_RASPRINTER;
}
BOOL C_extended_dc::isKindOf(const CDC* dc, const CRuntimeClass* runtimeClass) {
  return dc && runtimeClass && dc->IsKindOf(runtimeClass);
}

// ---------------------------------------------------------------- layered export

int C_extended_dc::get_current_mode_graphic() {
  std::lock_guard lock(State().mutex);
  // Tells whether a recording runs at all, not whether it runs on a particular context.
  return State().active ? 1 : 0;
}

void C_extended_dc::AddLayer(const char* name) {
  std::lock_guard lock(State().mutex);
  // Ignored unless a recording runs, so layers named before BeginLayeredExport are not remembered.
  // A null name selects layer "0".
  if (State().active) State().drawing.SetLayer(name ? name : "0");
}

void C_extended_dc::setCurrentRegroupment(const void* object) {
  std::lock_guard lock(State().mutex);
  // The address serves only as a key and is never followed. Entities recorded under the same
  // object share one block, even when others were drawn in between; null returns to ungrouped
  // drawing.
  if (State().active) State().drawing.SetGroup(reinterpret_cast<std::intptr_t>(object));
}

void C_extended_dc::setCurrentRegroupment(long position) {
  std::lock_guard lock(State().mutex);
  // Positions and object addresses share one set of keys in the drawing; 0 ends the grouping.
  if (State().active) State().drawing.SetGroup(position);
}

void C_extended_dc::SetExportTypeDXFDWF(DWORD type) {
  std::lock_guard lock(State().mutex);
  // The type is read when the export ends, so it can still be changed while recording.
  State().type = type;
}

DWORD C_extended_dc::GetExportTypeDXFDWF() {
  std::lock_guard lock(State().mutex);
  return State().type;
}

BOOL C_extended_dc::BeginLayeredExport(ExtDC dc, const char* path) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Only one export runs at a time: a second begin fails and leaves the running one untouched.
  if (state.active || !dc.hdc || !path || !*path) return FALSE;
  state.active = true;
  state.hdc = dc.hdc;
  state.path = tv::LinuxPath(path);
  // A fresh drawing also resets the current layer to "0" and the group to none.
  state.drawing = CDxfDrawing();
  return TRUE;
}

std::string C_extended_dc::EndLayeredExport() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.active) return {};
  // Recording stops before the file is written. The lock is held until the return, so calls from
  // other threads wait for the write.
  state.active = false;
  state.hdc = nullptr;
  std::string path = state.path;
  if (state.type == EXPORT_TYPE_DWG) {
    // DWG is a closed format: the drawing goes out as DXF.
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // Only a dot after the last slash starts an extension: "/out/plan.dwg" becomes
    // "/out/plan.dxf", while "/out.d/plan" keeps its folder and becomes "/out.d/plan.dxf".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    path += ".dxf";
    std::fprintf(stderr, "tovren: DWG is not written; the drawing was exported as DXF to %s\n", path.c_str());
  }
  const bool ok = state.drawing.Write(path);
  // The drawing is dropped whether or not the write succeeded, so a failed export cannot be ended
  // a second time; the empty result is the only sign of failure.
  state.drawing = CDxfDrawing();
  return ok ? path : std::string();
}

// Discards the recording without writing a file. With none running it changes nothing that
// matters, and the chosen export type stays.
void C_extended_dc::AbortLayeredExport() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.active = false;
  state.hdc = nullptr;
  state.drawing = CDxfDrawing();
}

void C_extended_dc::Reset() {
  // Ends a running export first, without a file; the type is the one setting that this leaves
  // over.
  AbortLayeredExport();
  std::lock_guard lock(State().mutex);
  State().type = EXPORT_TYPE_DXF;
}
