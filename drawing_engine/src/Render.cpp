// Drawing one object: pens, brushes and fonts from its records, one drawing
// call per type, text lines, pictures, selection frames.
#include "Render.h"

#include "Images.h"
#include "KeptObjects.h"
#include "PictureCache.h"
#include "Tables.h"
#include "TextLayout.h"
#include "export/ExtendedDC.h"
#include "grafex/StyledLinePen.h"

#include <cstdlib>
#include <optional>

namespace grafex {

namespace {

// DrawObjectWith selects a brush for these types only; lines, arcs and splines keep whatever brush
// the context has.
bool IsFilled(int type) {
  switch (type) {
    case SK_RECTANGLE:
    case SK_ROUNDRECT:
    case SK_CIRCLE:
    case SK_ELLIPSE:
    case SK_POLYGON:
    case SK_CHORD:
    case SK_PIE: return true;
    default: return false;
  }
}

// Only solid, dash-dot, dash-dot-dot and null pens keep their width; dashes
// and dots are always thin.
int ObjectPenStyle(const ObjectRecord& r) { return r.style(); }
int ObjectPenWidth(const ObjectRecord& r) {
  const BYTE style = r.style();
  // Style 3 with width 5 stays 5, while style 1 with width 5 becomes 0, which GDI draws one pixel
  // wide.
  const bool wide = style == 0 || style == 3 || style == 4 || style == 5;
  return wide ? r.width() : 0;
}
// The caller owns the new pen and has to delete it.
HPEN ObjectPen(const ObjectRecord& r, COLORREF colour) {
  return CreatePen(ObjectPenStyle(r), ObjectPenWidth(r), colour);
}

// Bits 8 and 9 of the flags: 0 is left, 1 centred, 2 right. Flags of 0x0200 give 2. The value 3
// has no placement, so callers must handle it apart.
int Alignment(const TextRecord& t) { return (t.flags >> 8) & 3; }

void AlignText(HDC dc, const TextRecord& t, int mode) {
  // Any mode other than 0 centres the text whatever its own alignment, matching the midpoints
  // DrawTextLines uses as anchors in those modes.
  if (mode != 0) {
    C_extended_dc::setTextAlign(dc, TA_CENTER);
    return;
  }
  static constexpr UINT kAlign[3] = {TA_LEFT | TA_TOP, TA_CENTER, TA_RIGHT};
  // Alignment 3 is outside the table and leaves the context's setting alone.
  if (Alignment(t) < 3) C_extended_dc::setTextAlign(dc, kAlign[Alignment(t)]);
}

void WriteLine(HDC dc, POINT at, const std::string& line) {
  C_extended_dc::extTextOut(dc, at.x, at.y, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
}

void DrawTextLines(HDC dc, const PackedObject& o, const DrawOptions& opt) {
  const bool multiLine = o.record.raw[0] != 0 || o.record.raw[1] != 0;
  if (!multiLine) {
    // A single line is placed at the first point; without points nothing is drawn.
    if (!o.points.empty()) WriteLine(dc, o.points[0], o.string);
    return;
  }
  const std::vector<std::string> lines = TextLines(o.string, opt.packed);
  const RECT& r = o.rect.rect;
  // The count is one more than the number of lines: a count of 4 allows three. Adding 1 to `i`
  // instead of subtracting from the count keeps a count of 0 from wrapping round.
  for (std::size_t i = 0; i + 1 < o.record.count() && i < lines.size(); ++i) {
    if (opt.mode == 0) {
      if (i < o.points.size()) WriteLine(dc, o.points[i], lines[i]);
      continue;
    }
    if (Alignment(o.text) == 3) continue;
    // The anchor is the middle of the left edge for an escapement of -900, otherwise the middle of
    // the top edge.
    const POINT at = -o.text.escapement == 900 ? POINT{r.left, (r.top + r.bottom) / 2}
                                               : POINT{(r.left + r.right) / 2, r.top};
    WriteLine(dc, at, lines[i]);
  }
}

// The outline-only form of a text: its measured box, placed by alignment
// and shifted for the three quarter turns.
void DrawTextBox(HDC dc, const PackedObject& o) {
  // Alignment 3 must be turned away here, since the default case below would treat it as
  // right-aligned.
  if (o.points.empty() || Alignment(o.text) == 3) return;
  const POINT p = o.points[0];
  const RECT m = TextRectOnDC(dc, o.string, o.text, p).measured;
  const LONG w = std::labs(m.right - m.left), h = std::labs(m.top - m.bottom);
  const LONG storedH = std::labs(o.rect.rect.top - o.rect.rect.bottom);
  RECT box{};
  POINT shift{};
  // Escapements are in tenths of a degree. Any angle other than these three counts as no turn, and
  // its box stays unshifted.
  const int quarter = o.text.escapement == -900 ? 1 : o.text.escapement == -1800 ? 2 : o.text.escapement == -2700 ? 3 : 0;
  switch (Alignment(o.text)) {
    case 0: {
      box = RECT{p.x, p.y, p.x + w, p.y - h};
      // Indexed by quarter turn. For a point (100, 200), width 40 and height 10, the box runs from
      // (100, 200) to (140, 190). A half turn adds (-40, 10), giving (60, 210) to (100, 200), so
      // the box still touches the point.
      const POINT s[4] = {{0, 0}, {0, h}, {-w, h}, {-w, 0}};
      shift = s[quarter];
      break;
    }
    case 1: {
      box = RECT{p.x - w / 2, p.y, p.x + w / 2, p.y - storedH};
      const POINT s[4] = {{0, 0}, {w / 2, h / 2}, {0, h}, {-w / 2, h / 2}};
      shift = s[quarter];
      break;
    }
    default: {
      box = RECT{p.x - w, p.y, p.x, p.y - h};
      const POINT s[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
      shift = s[quarter];
      break;
    }
  }
  // Keeps the rectangle from being filled; the previous brush comes back when `hollow` goes out of
  // scope.
  Chosen hollow(dc, GetStockObject(NULL_BRUSH), false);
  C_extended_dc::rectangle(dc, box.left + shift.x, box.top + shift.y, box.right + shift.x, box.bottom + shift.y);
}

// The picture reaches the library decoded: it is decoded from the image
// bytes once and kept while they stay the same (PictureCache.h), so a
// redraw neither writes a file nor decodes again.
void DrawPicture(HDC dc, DWORD descriptor, const RECT& r) {
  // The bitmap stays with the cache and must not be deleted here. A null result draws nothing.
  HBITMAP picture = CachedPicture(DescriptorImage(descriptor), DescriptorLength(descriptor));
  if (picture) C_extended_dc::Image(dc, picture, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void DrawBitmap(HDC dc, const PackedObject& o, const DrawOptions& opt) {
  const RECT& r = o.rect.rect;
  if (opt.packed || o.record.byte0() == 0) {
    // With a null object Chosen does nothing, so outside a packed drawing the rectangle uses the
    // brush already in the context. The pen is also the context's own, as DrawObjectWith selects
    // none for bitmaps.
    Chosen hollow(dc, opt.packed ? GetStockObject(NULL_BRUSH) : nullptr, false);
    C_extended_dc::rectangle(dc, r.left, r.top, r.right, r.bottom);
    return;
  }
  if (o.record.descriptor()) DrawPicture(dc, o.record.descriptor(), r);
}

void DrawGeometry(HDC dc, const PackedObject& o, const DrawOptions& opt) {
  const std::vector<POINT>& p = o.points;
  const int n = static_cast<int>(p.size());
  switch (o.entry.type) {
    case SK_LINE:
    case SK_POLYLINE:
    case SK_SPLINE: DrawPolyline(dc, p.data(), n); break;
    case SK_ARC:
    case SK_CHORD:
    case SK_PIE: {
      // Five points are needed because index 4 is read; point 3 is not used.
      if (n < 5) break;
      auto call = o.entry.type == SK_ARC ? &C_extended_dc::arc : o.entry.type == SK_CHORD ? &C_extended_dc::chord
                                                                                           : &C_extended_dc::pie;
      call(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[4].x, p[4].y);
      break;
    }
    case SK_RECTANGLE: {
      if (n < 2) break;
      // The two stored corners become a four-point polygon, so that the outline goes through the
      // styled line pen like that of other polygons.
      const POINT corners[4] = {{p[0].x, p[0].y}, {p[1].x, p[0].y}, {p[1].x, p[1].y}, {p[0].x, p[1].y}};
      FillPolygonOutlined(dc, corners, 4);
      break;
    }
    case SK_ROUNDRECT:
      // The third point is not a position: it holds the width and height of the corner ellipse.
      if (n >= 3) C_extended_dc::roundRect(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
      break;
    case SK_CIRCLE:
    case SK_ELLIPSE:
      if (n >= 2) C_extended_dc::ellipse(dc, p[0].x, p[0].y, p[1].x, p[1].y);
      break;
    case SK_POLYGON: FillPolygonOutlined(dc, p.data(), n); break;
    case SK_TEXT: opt.styled ? DrawTextLines(dc, o, opt) : DrawTextBox(dc, o); break;
    case SK_BITMAP: DrawBitmap(dc, o, opt); break;
    default: break;
  }
}

}  // namespace

// A null object makes both the constructor and the destructor do nothing, so callers can pass one
// when there is nothing to select.
Chosen::Chosen(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
  if (object_) previous_ = C_extended_dc::selectObject(dc_, object_);
}

Chosen::~Chosen() {
  if (!object_) return;
  if (previous_) {
    C_extended_dc::deleteObject(C_extended_dc::selectObject(dc_, previous_));
    C_extended_dc::deleteObject(previous_);
  }
  // Deleting comes last because GDI does not free a pen or brush that is still selected in a
  // context.
  if (owned_) DeleteObject(object_);
}

// Works in three steps: select font, brush and pen by type and style, draw the geometry, then undo
// the selections and the colour changes. Bitmaps skip the first step entirely. A multi-object has
// no geometry of its own and raises SK_ERR_OPTION.
void DrawObjectWith(HDC dc, const PackedObject& o, const DrawOptions& opt) {
  const int type = o.entry.type;
  if (type == SK_MOBJECT) Raise(SK_ERR_OPTION);
  const COLORREF line = ToColorRef(o.colours.line), background = ToColorRef(o.colours.background);
  // The background colour and mode the object's drawing sets, to put back
  // after it (a ghost, drawn without its styles, sets none).
  std::optional<std::pair<COLORREF, int>> oldBk;
  auto keepBk = [&] {
    // Saves the values only on the first call, so a later one cannot replace them with colours set
    // here.
    if (!oldBk) oldBk.emplace(C_extended_dc::getBkColor(dc), C_extended_dc::getBkMode(dc));
  };
  std::optional<COLORREF> oldText;
  std::optional<Chosen> font, brush, pen;
  // Raster contexts draw with pens and brushes kept by attribute set.
  const bool kept = DrawsWithKeptObjects(dc);

  if (type == SK_TEXT && opt.styled) {
    LOGFONTA lf = TextFont(o.text);
    // Mode 1 reverses the direction of rotation: an escapement of -900 becomes 900. Other modes
    // keep the font as stored.
    if (opt.mode == 1) lf.lfEscapement = -lf.lfEscapement, lf.lfOrientation = -lf.lfOrientation;
    font.emplace(dc, CreateFontIndirect(&lf), true);
    oldText = C_extended_dc::setTextColor(dc, line);
    keepBk();
    C_extended_dc::setBkColor(dc, background);
    // Bits 10 and 11 of the flags choose the background: 0x0400 gives 1 and thus OPAQUE.
    C_extended_dc::setBkMode(dc, (o.text.flags >> 10) & 3 ? OPAQUE : TRANSPARENT);
    AlignText(dc, o.text, opt.mode);
  } else if (type != SK_BITMAP && !opt.styled) {
    // Without styles a shape is only a thin solid outline in its line colour, so filled types need
    // the hollow brush. Text comes here too, and its pen then draws the box of DrawTextBox.
    if (IsFilled(type)) brush.emplace(dc, GetStockObject(NULL_BRUSH), false);
    if (kept) pen.emplace(dc, KeptPen(PS_SOLID, 0, line), false);
    else pen.emplace(dc, CreatePen(PS_SOLID, 0, line), true);
  } else if (type != SK_BITMAP && type != SK_TEXT) {
    if (IsFilled(type)) {
      const COLORREF fill = ToColorRef(o.colours.brush);
      bool owned = false;
      // Kept brushes are shared, so `owned` stays false for them; BrushFromStyle sets it when it
      // has created a brush that Chosen must delete.
      HBRUSH b = kept ? KeptBrush(o.record.brush(), fill) : BrushFromStyle(o.record.brush(), fill, owned);
      brush.emplace(dc, b, owned);
    }
    // In a packed drawing, unfilled types leave the background colour and mode as they are.
    if (IsFilled(type) || !opt.packed) {
      keepBk();
      C_extended_dc::setBkColor(dc, background);
      C_extended_dc::setBkMode(dc, o.record.bkMode() ? OPAQUE : TRANSPARENT);
    }
    if (kept) pen.emplace(dc, KeptPen(ObjectPenStyle(o.record), ObjectPenWidth(o.record), line), false);
    else pen.emplace(dc, ObjectPen(o.record, line), true);
  }

  DrawGeometry(dc, o, opt);

  // Releases the objects in the reverse order of their selection, before the colours are put back.
  pen.reset(), brush.reset(), font.reset();
  // A packed drawing gets back what the context had before the object. Otherwise the background
  // comes from the container's header, even if this object changed nothing.
  if (opt.packed) {
    if (oldBk) {
      C_extended_dc::setBkColor(dc, oldBk->first);
      C_extended_dc::setBkMode(dc, oldBk->second);
    }
  } else {
    C_extended_dc::setBkColor(dc, ToColorRef(Header().Colour(hdr::kBkc)));
    C_extended_dc::setBkMode(dc, Header().U8(hdr::kBkMode));
  }
  if (oldText) C_extended_dc::setTextColor(dc, *oldText);
}

void DrawObject(HDC dc, WORD entryOffset, int mode) {
  const ObjectEntry e = ReadEntry(entryOffset);
  // Tested before the type, so a destroyed entry is skipped quietly even when it is a
  // multi-object.
  if (e.state == SK_STATE_DESTROYED) return;
  if (e.type == SK_MOBJECT) Raise(SK_ERR_OPTION);
  DrawObjectWith(dc, ContainerObject(entryOffset), DrawOptions{mode, true, false});
}

void DrawPackedObject(HDC dc, const PackedObject& o, bool styled, int mode) {
  DrawObjectWith(dc, o, DrawOptions{mode, styled, true});
}

void DrawFrame(HDC dc, const RECT& r) {
  // LineTo starts at the current position, so this move sets the first corner; the fourth line
  // returns to it.
  MoveToEx(dc, r.left, r.top, nullptr);
  CStyledLinePen styled(dc);
  styled.LineTo(r.right, r.top);
  styled.LineTo(r.right, r.bottom);
  styled.LineTo(r.left, r.bottom);
  styled.LineTo(r.left, r.top);
}

void FillPolygonOutlined(HDC dc, const POINT* points, int count) {
  if (!points || count < 2) return;
  {
    // The fill is drawn without a pen. The inner scope must end before the outline starts, because
    // that is what brings the object's own pen back into the context.
    Chosen noPen(dc, GetStockObject(NULL_PEN), false);
    C_extended_dc::polygon(dc, points, count);
  }
  CStyledLinePen styled(dc);
  C_extended_dc::moveToEx(dc, points[0].x, points[0].y, nullptr);
  // The path starts at the first point and ends there: for A, B, C it moves to A and draws to B, C
  // and A.
  std::vector<POINT> around(points + 1, points + count);
  around.push_back(points[0]);
  styled.LinesTo(around.data(), static_cast<int>(around.size()));
}

void DrawPolyline(HDC dc, const POINT* points, int count) {
  if (!points || count < 1) return;
  CStyledLinePen styled(dc);
  C_extended_dc::moveToEx(dc, points[0].x, points[0].y, nullptr);
  // The first point is only the start, so a single point passes a count of 0.
  styled.LinesTo(points + 1, count - 1);
}

// Style 0 is solid, and 2 to 7 map to the GDI hatches 0 to 5. Other styles, and a failed creation,
// give the stock null brush with `owned` false, so the caller does not delete it.
HBRUSH BrushFromStyle(BYTE style, COLORREF colour, bool& owned) {
  HBRUSH b = nullptr;
  if (style == 0) b = CreateSolidBrush(colour);
  else if (style >= 2 && style <= 7) b = CreateHatchBrush(style - 2, colour);
  owned = b != nullptr;
  return b ? b : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// With `runs` set, a whole series of line breaks counts as one: "a\r\n\r\nb" gives "a" and "b".
// Without it each break counts, with \r\n as a single one, giving "a", an empty line and "b".
// Empty text yields one empty line, and a break at the end adds an empty last line.
std::vector<std::string> TextLines(const std::string& text, bool runs) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      lines.back() += c, ++i;
      continue;
    }
    lines.emplace_back();
    if (runs)
      while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    else
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  }
  return lines;
}

}  // namespace grafex
