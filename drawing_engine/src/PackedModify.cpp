// Transforming every object of a packed drawing in place.
#include "Geometry.h"
#include "Guard.h"
#include "Objects.h"
#include "Packed.h"

#include <cmath>
#include <cstdint>

namespace grafex {

namespace {

struct Transform {
  BYTE mode;
  double factor;
  POINT centre, offset;
  RECT old;  // the bounding RECT before the transform
};

bool IsBoxShape(BYTE type) {
  return type == SK_RECTANGLE || type == SK_ROUNDRECT || type == SK_CIRCLE || type == SK_ELLIPSE;
}

// One point under the modes that move every point the same way.
POINT Mapped(POINT p, const Transform& t) {
  switch (t.mode) {
    case '4':
      return POINT{ScaleValue(p.x, t.centre.x, t.factor) + t.offset.x, ScaleValue(p.y, t.centre.y, t.factor) + t.offset.y};
    case '5':
      return POINT{p.x + t.offset.x, p.y + t.offset.y};
    case '6':
      return POINT{ScaleValue(p.x, t.centre.x, t.factor), ScaleValue(p.y, t.centre.y, t.factor)};
    case '7':
      QuarterTurn(p, t.centre);
      return p;
    case 'a': {
      const LONG axis = t.offset.x || t.offset.y ? t.offset.x : (t.old.left + t.old.right) / 2;
      return POINT{2 * axis - p.x, p.y};
    }
    case 'b': {
      const LONG axis = t.offset.x || t.offset.y ? t.offset.y : (t.old.top + t.old.bottom) / 2;
      return POINT{p.x, 2 * axis - p.y};
    }
    default:
      return p;
  }
}

// The stretch to a width (offset.x) or else a height (offset.y).
void Stretch(PackedObject& o, std::size_t n, const Transform& t) {
  const bool wide = t.offset.x != 0;
  if (IsBoxShape(o.entry.type) && n >= 2) {
    if (wide) o.points[0].x = t.old.left, o.points[1].x = t.old.left + t.offset.x;
    else o.points[0].y = t.old.top, o.points[1].y = t.old.top - t.offset.y;
    return;
  }
  const LONG oldWidth = t.old.right - t.old.left, oldHeight = t.old.top - t.old.bottom;
  if (wide ? oldWidth == 0 : oldHeight == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (wide) o.points[i].x = ScaleValue(o.points[i].x, t.old.left, double(t.offset.x) / oldWidth);
    else o.points[i].y = ScaleValue(o.points[i].y, t.old.top, double(t.offset.y) / oldHeight);
  }
}

RECT MappedCorners(const RECT& r, const Transform& t) {
  const POINT a = Mapped(POINT{r.left, r.top}, t), b = Mapped(POINT{r.right, r.bottom}, t);
  RECT out{a.x, a.y, b.x, b.y};
  NormaliseRect(out);
  return out;
}

// An arc, chord or pie keeps its circle's box in points 0 and 1 and its
// rectangle is the arc's bounds, both made again from its three points.
bool RemakeArc(PackedObject& o, RECT& r) {
  if (o.points.size() < 5) return false;
  POINT three[3] = {o.points[2], o.points[3], o.points[4]};
  RECT square;
  if (!ArcFromThreePoints(three, square, r)) return false;
  o.points[0] = POINT{square.left, square.top};
  o.points[1] = POINT{square.right, square.bottom};
  for (int i = 0; i < 3; ++i) o.points[2 + i] = three[i];
  return true;
}

void TransformObject(PackedObject& o, const Transform& t) {
  const BYTE type = o.entry.type;
  if (t.mode == '`' && (type == SK_TEXT || type == SK_BITMAP)) return;
  const std::size_t n = type == SK_ROUNDRECT ? std::min<std::size_t>(2, o.points.size()) : o.points.size();
  if (t.mode == '`') {
    Stretch(o, n, t);
  } else {
    for (std::size_t i = 0; i < n; ++i) o.points[i] = Mapped(o.points[i], t);
  }
  RECT& r = o.rect.rect;
  const bool arcLike = type == SK_ARC || type == SK_CHORD || type == SK_PIE;
  if (type == SK_TEXT || type == SK_BITMAP || (!arcLike && (t.mode == 'a' || t.mode == 'b'))) {
    // Texts and bitmaps have no points that give their box: it follows its corners.
    r = MappedCorners(r, t);
  } else {
    const bool arc = arcLike && RemakeArc(o, r);
    if (!arc) r = BoundsOfPoints(o.points.data(), n);
    // Rectangle records hold the line margin beside the points.
    PenInflate(r, o.record.width(), o.record.style());
  }
  if (type == SK_TEXT && (t.mode == '4' || t.mode == '6')) o.text.height = static_cast<LONG>(o.text.height * t.factor);
  if (type == SK_TEXT && t.mode == '7') {
    // Wide: a damaged drawing's angle may be anything.
    std::int64_t escapement = std::int64_t(o.text.escapement) - 900;
    if (escapement < -3599) escapement += 3600;
    o.text.escapement = LONG(escapement);
  }
  if (!FitsShortRange(o.points)) Raise(SK_ERR_OUTSIDE_WORK);
}

}  // namespace

}  // namespace grafex

using namespace grafex;

int SK_ModifyPacked(HPACKED packed, BYTE mode, double factor, POINT centre, POINT offset) {
  return Guarded<int>(0, [&] {
    PackedContents c = ReadPackedContents(PackedView(packed));
    const Transform t{mode, factor, centre, offset, c.rect};
    RECT bound{};
    for (PackedObject& o : c.objects) {
      TransformObject(o, t);
      RectUnion(bound, o.rect.rect);
    }
    c.rect = bound;
    ReplacePacked(packed, c);
    return 1;
  });
}
