// Changing objects in place: scale, move, quarter turn, drawing order and
// attributes.
#include "Geometry.h"
#include "Guard.h"
#include "Objects.h"
#include "TextLayout.h"
#include "Window.h"
#include "grafex/SkModify.h"

#include <cstring>

using namespace grafex;

namespace {

// Changes stored objects in place, choosing the change by a one-character mode: '4' to '7' alter
// geometry, '8' and '9' alter stacking, and the rest alter attributes or the layer. The exported
// calls pack their arguments into a Request, collect labels and the area they cover, and pass both
// to Modify within WithContainer. Modify checks the set first, then writes, then records the old
// and new areas and invalidates the window. The variant remembers which entry point was used,
// because that alters text orientation, multi-object rectangles and selection handling.
enum class Variant { Object, ObjectEx, Set };

struct Request {
  BYTE mode;
  HWND window;
  double fx, fy;
  POINT centre{}, offset{};
  // The meaning follows the mode: brush style for ':', line style for ';', background mode for
  // '<', layer for '@', pen width for 'A'.
  BYTE value;
  RGBTRIPLE colour;
  Variant variant;
};

// Relies on the four characters being consecutive: '4' scales and then moves, '5' moves, '6'
// scales, '7' turns.
bool Geometric(BYTE mode) { return mode >= '4' && mode <= '7'; }

// The change of mode '4' to '7' on one point (or rectangle corner).
POINT Transform(POINT p, const Request& q) {
  if (q.mode == '4' || q.mode == '6') {
    // A factor of exactly 1 bypasses ScaleValue, so that coordinate stays as it is. The offset is
    // added after scaling and is therefore not multiplied by the factor.
    if (q.fx != 1) p.x = ScaleValue(p.x, q.centre.x, q.fx);
    if (q.fy != 1) p.y = ScaleValue(p.y, q.centre.y, q.fy);
  }
  if (q.mode == '4' || q.mode == '5') p.x += q.offset.x, p.y += q.offset.y;
  if (q.mode == '7') QuarterTurn(p, q.centre);
  return p;
}

// Two opposite corners are enough, since scaling, moving and quarter turns keep the sides parallel
// to the axes. A turn can change which corner is left or top, which normalise puts right.
RECT TransformRect(RECT r, const Request& q, bool normalise) {
  const POINT a = Transform({r.left, r.top}, q), b = Transform({r.right, r.bottom}, q);
  r = RECT{a.x, a.y, b.x, b.y};
  if (normalise) NormaliseRect(r);
  return r;
}

// Which of an object's points follow the shape (a round rectangle's third
// point holds its corner size).
std::size_t MovingPoints(const ObjectEntry& e, std::size_t count) {
  return e.type == SK_ROUNDRECT ? std::min<std::size_t>(2, count) : count;
}

// The object's new points under a geometric mode.
std::vector<POINT> NewPoints(const ObjectEntry& e, const Request& q) {
  std::vector<POINT> pts = ObjectPoints(e);
  for (std::size_t i = 0; i < MovingPoints(e, pts.size()); ++i) pts[i] = Transform(pts[i], q);
  // These types keep their box corners in points 0 and 1. A turn can leave those two out of order,
  // so they are sorted again; an arc's further points keep their turned positions.
  if (q.mode == '7' && pts.size() >= 2 &&
      (e.type == SK_ELLIPSE || e.type == SK_ARC || e.type == SK_CHORD || e.type == SK_PIE)) {
    RECT box{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    NormaliseRect(box);
    pts[0] = {box.left, box.top}, pts[1] = {box.right, box.bottom};
  }
  return pts;
}

// Point offsets advance by 2, so the third point is at firstPoint() + 4. The vector must have the
// length ObjectPoints gave, or a neighbouring object's points would be overwritten.
void WritePoints(const ObjectEntry& e, const std::vector<POINT>& pts) {
  const ObjectRecord r = ReadRecord(e.record);
  for (std::size_t i = 0; i < pts.size(); ++i) SetPoint(r.firstPoint() + 2 * i, pts[i].x, pts[i].y);
}

std::string TextOf(const ObjectRecord& r) {
  std::string s;
  for (std::size_t i = r.string(); Block(kStrings).U8(i); ++i) s += static_cast<char>(Block(kStrings).U8(i));
  return s;
}

// Expects points that Modify has already transformed and range-checked. A bitmap has no stored
// points, so just its rectangle changes.
void ApplyGeometry(WORD offset, const Request& q, const std::vector<POINT>& pts) {
  const ObjectEntry e = ReadEntry(offset);
  RectRecord rr = ReadRectRecord(e.rect);
  rr.rect = TransformRect(rr.rect, q, q.mode == '7');
  if (e.type != SK_BITMAP) WritePoints(e, pts);
  if (e.type == SK_TEXT) {
    ObjectRecord rec = ReadRecord(e.record);
    TextRecord t = ReadTextRecord(rec.textRecord());
    if (q.mode == '4' || q.mode == '6') {
      // Text height follows the horizontal factor and loses its fraction: 25 scaled by 1.5 is
      // stored as 37.
      t.height = static_cast<LONG>(t.height * q.fx);
      WriteTextRecord(rec.textRecord(), t);
      const POINT anchor = pts.empty() ? POINT{} : pts[0];
      // In mode '4' the first point already contains the offset. It is taken off for measuring and
      // added to the box afterwards: an anchor scaled to 200 with offset 10 arrives as 210, is
      // measured at 200, and the box is then shifted by 10.
      const POINT before{anchor.x - (q.mode == '4' ? q.offset.x : 0), anchor.y - (q.mode == '4' ? q.offset.y : 0)};
      rr.rect = TextRectOnWindow(q.window, TextOf(rec), t, before).box;
      if (q.mode == '4') rr.rect.left += q.offset.x, rr.rect.right += q.offset.x, rr.rect.top += q.offset.y,
                         rr.rect.bottom += q.offset.y;
    }
    if (q.mode == '7') {
      // Angles are in tenths of a degree, so a quarter turn is 900. The wrap keeps repeated turns
      // from running on: -2700 becomes -3600 and then 0.
      t.escapement -= 900;
      if (t.escapement <= -3600) t.escapement += 3600;
      if (q.variant == Variant::Object) t.orientation = t.escapement;
      WriteTextRecord(rec.textRecord(), t);
    }
  }
  WriteRectRecord(e.rect, rr);
}

// Puts the object first ('8') or last ('9') in its layer's chain; false
// when it is there already.
bool Restack(const ObjectEntry& e, bool first) {
  const BYTE layer = ObjectLayer(e);
  const WORD link = FindLink(layer, e.label);
  // A zero link means that the label is not in this layer's chain, which also counts as nothing to
  // do.
  if (!link || (first ? ChainFirst(layer) : ChainLast(layer)) == link) return false;
  const Link l = ReadLink(link);
  UnlinkFromChain(layer, link);
  if (first) {
    // There is no empty-chain case here: the link was in the chain but not first, so another link
    // must remain as head.
    const WORD head = ChainFirst(layer);
    WriteLink(link, Link{l.label, l.entry, head, 0});
    Link h = ReadLink(head);
    h.prev = link;
    WriteLink(head, h);
    SetChainFirst(layer, link);
  } else {
    const WORD tail = ChainLast(layer);
    WriteLink(link, Link{l.label, l.entry, 0, tail});
    if (tail) {
      Link t = ReadLink(tail);
      t.next = link;
      WriteLink(tail, t);
    } else {
      SetChainFirst(layer, link);
    }
    SetChainLast(layer, link);
  }
  return true;
}

// An attribute mode on one object; false when nothing changed.
bool ApplyAttribute(WORD offset, const Request& q) {
  ObjectEntry e = ReadEntry(offset);
  const bool text = e.type == SK_TEXT;
  // The cases edit these copies and the shared writes at the end store them, so an early return
  // discards the edits.
  ObjectRecord rec = ReadRecord(e.record);
  ColourRecord c = ReadColours(e.colour);
  RectRecord rr = ReadRectRecord(e.rect);
  switch (q.mode) {
    case '8': return Restack(e, true);
    case '9': return Restack(e, false);
    case ':':
      if (text) return false;
      rec.raw[8] = q.value;
      break;
    case ';':
      if (text) return false;
      if (q.value == 0) {
        // The rectangle includes the pen's margin. The margin of the old style has to come off
        // while the record still holds that style.
        PenDeflate(rr.rect, rec.width(), rec.style());
        PenInflate(rr.rect, rec.width(), 0);
      }
      rec.raw[7] = q.value;
      break;
    case '<':
      if (text) {
        TextRecord t = ReadTextRecord(rec.textRecord());
        // Text keeps the mode in bits 10 and 11 of its flags: value 2 becomes 0x0800, and the
        // other bits are preserved.
        t.flags = static_cast<WORD>((t.flags & ~0x0C00) | (q.value & 3) << 10);
        WriteTextRecord(rec.textRecord(), t);
      } else {
        rec.raw[9] = q.value;
      }
      break;
    case '=': c.background = q.colour; break;
    case '>': c.line = q.colour; break;
    case '?':
      if (text) return false;
      c.brush = q.colour;
      break;
    case '@': {
      // The object must leave the old chain while rr.layer still names it; it then joins the end
      // of the new layer's chain.
      if (const WORD link = FindLink(rr.layer, e.label)) UnlinkFromChain(rr.layer, link);
      rr.layer = q.value;
      if (e.type != SK_BITMAP && rec.count() > 0) SetPointTag(rec.firstPoint(), q.value);
      WriteRectRecord(e.rect, rr);
      AppendToLayerChain(e.label, offset, q.value);
      return true;
    }
    case 'A':
      if (text) return false;
      // The old width is needed to remove the old margin, so this comes before the new width is
      // stored.
      PenDeflate(rr.rect, rec.width(), rec.style());
      rec.raw[6] = q.value;
      PenInflate(rr.rect, q.value, rec.style());
      break;
    default: Raise(SK_ERR_OPTION);
  }
  WriteRecord(e.record, rec);
  WriteColours(e.colour, c);
  WriteRectRecord(e.rect, rr);
  return true;
}

int Modify(const std::vector<WORD>& labels, RECT oldArea, const Request& q) {
  RECT newArea = oldArea;
  if (Geometric(q.mode)) newArea = TransformRect(oldArea, q, true);
  // The widened area serves the check alone; the final area is rebuilt from the stored rectangles
  // below.
  if (q.mode == 'A') RectInflate(newArea, q.value);
  if (!RectInRect(HeaderRect(hdr::kWorkRect), newArea) || !FitsShortRange(newArea)) Raise(SK_ERR_OUTSIDE_WORK);

  // The whole set is checked before anything changes: a bitmap cannot be
  // turned, and every new point must fit the 16-bit point blocks.
  std::vector<std::pair<WORD, std::vector<POINT>>> targets;
  for (WORD label : labels) {
    const WORD o = FindObject(label);
    if (o == SK_NOLABEL) continue;
    const ObjectEntry e = ReadEntry(o);
    std::vector<POINT> pts;
    if (Geometric(q.mode)) {
      if (q.mode == '7' && e.type == SK_BITMAP) return 0;
      // The points are kept with their target so that the second pass stores exactly what was
      // checked.
      pts = NewPoints(e, q);
      if (!FitsShortRange(pts)) Raise(SK_ERR_OUTSIDE_WORK);
    }
    targets.emplace_back(o, std::move(pts));
  }

  SetModified();
  newArea = RECT{};
  bool attributeChanged = false;
  for (auto& [o, pts] : targets) {
    // An object that an attribute mode left unchanged adds nothing to the new area.
    if (Geometric(q.mode)) ApplyGeometry(o, q, pts);
    else if (ApplyAttribute(o, q)) attributeChanged = true;
    else continue;
    RectUnion(newArea, ObjectRect(ReadEntry(o)));
  }
  if (Geometric(q.mode) && q.variant != Variant::Set) {
    ForEachMObject([&](WORD at, const MObjectHead& m) {
      // State 1 marks a selected multi-object. Its own rectangle, at offset 12 of the record, is
      // put through the same change.
      if (m.state == 1) Block(kMObjects).SetRect(at + 12, TransformRect(m.rect, q, true));
    });
  }
  SetHeaderRect(hdr::kPrevious, oldArea);
  SetHeaderRect(hdr::kLastChanged, newArea);
  DrawingRect();
  if (q.variant != Variant::Set) {
    SelectionRect();
    // An attribute such as a colour can change while the rectangles stay equal, so the flag forces
    // a repaint.
    if (!SameRect(oldArea, HeaderRect(hdr::kSelRect)) || attributeChanged) {
      InvalidateArea(q.window, oldArea);
      InvalidateArea(q.window, HeaderRect(hdr::kSelRect));
    }
  } else if (!SameRect(oldArea, newArea) || attributeChanged) {
    InvalidateArea(q.window, oldArea);
    InvalidateArea(q.window, newArea);
  }
  return 1;
}

Request MakeRequest(BYTE mode, HWND window, double fx, double fy, const POINT* centre, const POINT* offset,
                    BYTE value, RGBTRIPLE colour, Variant variant) {
  // A null centre or offset is accepted just for the modes that do not read it.
  if ((mode == '4' || mode == '6' || mode == '7') && !centre) Raise(SK_ERR_OPTION);
  if ((mode == '4' || mode == '5') && !offset) Raise(SK_ERR_OPTION);
  Request q{mode, window, fx, fy, {}, {}, value, colour, variant};
  if (centre) q.centre = *centre;
  if (offset) q.offset = *offset;
  return q;
}

// Label 0 stands for the whole selection, and an empty selection returns 0. An unknown label
// raises an error instead.
int ModifyLabelOrSelection(HMGU container, WORD label, const Request& q) {
  return WithContainer(container, 0, [&] {
    std::vector<WORD> labels;
    RECT oldArea{};
    if (label == 0) {
      if (Used(kSelection) == 0) return 0;
      for (auto [l, o] : SelectionEntries()) labels.push_back(l), (void)o;
      oldArea = HeaderRect(hdr::kSelRect);
    } else {
      const WORD o = FindObject(label);
      if (o == SK_NOLABEL) Raise(SK_ERR_IDENTIFIER);
      labels.push_back(label);
      oldArea = ObjectRect(ReadEntry(o));
    }
    return Modify(labels, oldArea, q);
  });
}

}  // namespace

int SK_ModifyObject(HMGU container, WORD label, BYTE mode, HWND window, double factor, POINT* centre,
                    POINT* offset, BYTE value, RGBTRIPLE colour) {
  // MakeRequest can raise before WithContainer is entered, so it is called inside Guarded.
  return Guarded(0, [&] {
    return ModifyLabelOrSelection(
        container, label, MakeRequest(mode, window, factor, factor, centre, offset, value, colour, Variant::Object));
  });
}

int SK_ModifyObjectEx(HMGU container, WORD label, BYTE mode, HWND window, double factorX, double factorY,
                      POINT* centre, POINT* offset, BYTE value, RGBTRIPLE colour) {
  return Guarded(0, [&] {
    return ModifyLabelOrSelection(container, label,
                                  MakeRequest(mode, window, factorX, factorY, centre, offset, value, colour,
                                              Variant::ObjectEx));
  });
}

int SK_ModifySetObject(HMGU container, WORD n, tagBLOCK* list, BYTE mode, HWND window, double factor,
                       POINT* centre, POINT* offset, BYTE value, RGBTRIPLE colour) {
  if (n == 0 || !list) return 0;
  return Guarded(0, [&] {
    const Request q = MakeRequest(mode, window, factor, factor, centre, offset, value, colour, Variant::Set);
    return WithContainer(container, 0, [&] {
      const Bytes entries(EngineLock(list->handle), EngineSize(list->handle));
      std::vector<WORD> labels;
      RECT oldArea{};
      for (WORD i = 0; i < n; ++i) {
        // List entries are 8 bytes with the label at byte 2, so the third label is read at byte
        // 18. Labels without an object are skipped.
        const WORD label = entries.U16(8u * i + 2);
        const WORD o = FindObject(label);
        if (o == SK_NOLABEL) continue;
        labels.push_back(label);
        RectUnion(oldArea, ObjectRect(ReadEntry(o)));
      }
      return Modify(labels, oldArea, q);
    });
  });
}
