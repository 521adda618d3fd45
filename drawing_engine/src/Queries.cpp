// Questions about objects and multi-objects, and the tool point.
#include "Guard.h"
#include "Hits.h"
#include "Lists.h"
#include "grafex/SkQueries.h"

#include <cmath>

using namespace grafex;

namespace {

// A null list raises SK_ERR_OPTION before it is used. Otherwise the list is emptied before a query
// adds to it, so results of an earlier query do not mix with the new ones.
tagBLOCK& Checked(tagBLOCK* list) {
  if (!list) Raise(SK_ERR_OPTION);
  ResetList(*list);
  return *list;
}

// The object and, when `kind` allows, its owner.
void AddObjectAndOwner(tagBLOCK& list, const ObjectEntry& e, WORD kind) {
  // The object goes in before its owner is looked up, so it is listed even when the owner label is
  // 0, has no record, or is of another kind. `kind` must equal the owner's kind, with 0 accepting
  // any kind; it is not a bit mask as in SK_GetSetSelected.
  AddToList(list, SK_KIND_OBJECT, e.label, 89, e.owner);
  if (!e.owner) return;
  const WORD at = FindMObject(e.owner);
  if (at == SK_NOLABEL) return;
  const MObjectHead m = ReadMObject(at);
  if (kind == 0 || kind == m.kind) AddToList(list, SK_KIND_MOBJECT, m.label, m.kind, m.parent);
}

// Compares the state for equality in table order, so asking for the normal state leaves out fixed,
// temporary and destroyed objects.
WORD ListByState(HMGU container, BYTE state, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&] {
    tagBLOCK& l = Checked(list);
    ForEachEntry([&](WORD o) {
      const ObjectEntry e = ReadEntry(o);
      if (e.state == state) AddToList(l, SK_KIND_OBJECT, e.label, 89, e.owner);
    });
    return ListCount(l);
  });
}

}  // namespace

WORD SK_GetSetSelected(HMGU container, WORD withObjects, WORD kindMask, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&] {
    tagBLOCK& l = Checked(list);
    if (withObjects)
      for (auto [label, o] : SelectionEntries()) {
        (void)o;
        // A selected label without a table entry is still listed, with owner 0.
        const WORD at = FindObject(label);
        AddToList(l, SK_KIND_OBJECT, label, 0, at == SK_NOLABEL ? 0 : ReadEntry(at).owner);
      }
    ForEachMObject([&](WORD, const MObjectHead& m) {
      // `kindMask` works bit by bit: kind 6 passes mask 4 because 6 & 4 is 4, but fails mask 1. A
      // mask of 0 lists no multi-objects.
      if (m.state == 1 && (m.kind & kindMask)) AddToList(l, SK_KIND_MOBJECT, m.label, m.kind, m.parent);
    });
    return ListCount(l);
  });
}

// Each mode uses its own inputs: '#' needs `point`, '$' needs `rect`, and 'W' looks only at
// `label`. A pointer is checked only in the mode that reads it, and `kind` has no effect in 'W'.
// By the time an unknown mode raises SK_ERR_OPTION the list has already been emptied.
WORD SK_GetSet(HMGU container, BYTE mode, POINT* point, RECT* rect, WORD label, WORD kind, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&] {
    tagBLOCK& l = Checked(list);
    if (mode == '#') {
      if (!point) Raise(SK_ERR_OPTION);
      const HitTester tester;
      for (WORD o : TopmostFirst()) {
        const ObjectEntry e = ReadEntry(o);
        if (!tester.Hits(e, *point)) continue;
        AddObjectAndOwner(l, e, kind);
        // Only the topmost hit counts, so this mode lists at most one object and its owner.
        break;
      }
    } else if (mode == '$') {
      if (!rect) Raise(SK_ERR_OPTION);
      for (WORD o : TopmostFirst()) {
        const ObjectEntry e = ReadEntry(o);
        // There is no break here: objects that share an owner each pass that owner to AddToList
        // again.
        if (RectInRect(*rect, ObjectRect(e))) AddObjectAndOwner(l, e, kind);
      }
    } else if (mode == 'W') {
      const WORD o = FindObject(label);
      if (o != SK_NOLABEL) {
        const ObjectEntry e = ReadEntry(o);
        // An object without an owner, or whose owner has no record, leaves the list empty and the
        // result 0.
        const WORD at = e.owner ? FindMObject(e.owner) : SK_NOLABEL;
        if (at != SK_NOLABEL) {
          const MObjectHead m = ReadMObject(at);
          AddToList(l, SK_KIND_MOBJECT, m.label, m.kind, m.parent);
        }
      }
    } else {
      Raise(SK_ERR_OPTION);
    }
    return ListCount(l);
  });
}

WORD SK_GetLabelMObject(HMGU container, POINT* point) {
  if (!point) return 0;
  return WithContainer<WORD>(container, 0, [&]() -> WORD {
    const HitTester tester;
    for (int layer = 255; layer >= 0; --layer)
      for (WORD o : TopmostFirstOnLayer(layer)) {
        const ObjectEntry e = ReadEntry(o);
        // This break leaves only the current layer; the search goes on with the next lower one.
        if (e.state == SK_STATE_FIXED) break;
        // A hit on an object without an owner does not end the search, so a member of a
        // multi-object lying beneath it can still be found.
        if (e.owner && tester.Hits(e, *point)) return e.owner;
      }
    return 0;
  });
}

WORD SK_GetSonsMob(HMGU container, WORD label, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&] {
    tagBLOCK& l = Checked(list);
    ForEachMObject([&](WORD, const MObjectHead& m) {
      // Tests the direct parent only; deeper descendants are not listed. Label 0 gives the
      // multi-objects whose parent field is 0.
      if (m.parent == label) AddToList(l, SK_KIND_MOBJECT, m.label, m.kind, m.parent);
    });
    return ListCount(l);
  });
}

WORD SK_GetParentMob(HMGU container, WORD label, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&] {
    tagBLOCK& l = Checked(list);
    WORD found = 0;
    bool done = false;
    ForEachMObject([&](WORD, const MObjectHead& m) {
      // The callback cannot stop the walk, so `done` turns the remaining calls into no-ops and
      // only the first match is listed and returned.
      if (done || m.parent != label) return;
      AddToList(l, SK_KIND_MOBJECT, m.label, m.kind, m.parent);
      found = m.label, done = true;
    });
    return found;
  });
}

WORD SK_GetObjectsMob(HMGU container, WORD label, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&] {
    tagBLOCK& l = Checked(list);
    ForEachEntry([&](WORD o) {
      const ObjectEntry e = ReadEntry(o);
      // Destroyed entries remain in the table and are visited by ForEachEntry, so they have to be
      // filtered out here.
      if (e.state != SK_STATE_DESTROYED && e.owner == label) AddToList(l, SK_KIND_OBJECT, e.label, 89, label);
    });
    return ListCount(l);
  });
}

// With `fill` zero the matches are only counted and `list` is not touched, so it may be null. '!'
// takes the whole drawing order, '*' the chain of one layer, and the accepted numbers one object
// type. Another type, such as 10, returns 0, but with `fill` set the list has been emptied first.
WORD SK_GetSetView(HMGU container, BYTE type, WORD layer, int fill, tagBLOCK* list) {
  return WithContainer<WORD>(container, 0, [&]() -> WORD {
    if (fill) Checked(list);
    std::vector<WORD> walk;
    if ((type >= 1 && type <= 9) || (type >= 11 && type <= 14) || type == '!') walk = DrawingOrder(true);
    else if (type == '*' && layer < 256) walk = ChainEntries(layer);
    else if (type != '*') return 0;
    WORD n = 0;
    for (WORD o : walk) {
      const ObjectEntry e = ReadEntry(o);
      // Only the numeric types filter; '!' and '*' take the walk as it is. With '*' and a layer
      // above 255 the walk is empty and the count is 0.
      if (type != '!' && type != '*' && e.type != type) continue;
      ++n;
      if (fill) AddToList(*list, SK_KIND_OBJECT, e.label, 0, e.owner);
    }
    return n;
  });
}

WORD SK_GetSetFix(HMGU container, int fixedOnly, tagBLOCK* list) {
  // Zero does not mean every object: it selects those in the normal state.
  return ListByState(container, fixedOnly ? SK_STATE_FIXED : SK_STATE_NORMAL, list);
}

WORD SK_GetSetTemporary(HMGU container, int temporaryOnly, tagBLOCK* list) {
  return ListByState(container, temporaryOnly ? SK_STATE_TEMPORARY : SK_STATE_NORMAL, list);
}

// The rectangle is written even when no live object has this owner; it is then all zero and the
// result is 0.
int SK_GetRectMob(HMGU container, WORD label, RECT* rect) {
  if (!rect) return 0;
  return WithContainer(container, 0, [&] {
    RECT r{};
    bool any = false;
    ForEachEntry([&](WORD o) {
      const ObjectEntry e = ReadEntry(o);
      if (e.state == SK_STATE_DESTROYED || e.owner != label) return;
      RectUnion(r, ObjectRect(e));
      any = true;
    });
    *rect = r;
    return any ? 1 : 0;
  });
}

WORD SK_GetLayerMObject(HMGU container, WORD label) {
  return WithContainer<WORD>(container, SK_NOLABEL, [&] {
    WORD layer = SK_NOLABEL;
    ForEachEntry([&](WORD o) {
      const ObjectEntry e = ReadEntry(o);
      // The first live member in table order decides the layer, and later members are ignored.
      // SK_NOLABEL marks "none found" because 0 is itself a layer.
      if (layer == SK_NOLABEL && e.state != SK_STATE_DESTROYED && e.owner == label) layer = ObjectLayer(e);
    });
    return layer;
  });
}

// On success `offset` is the way from the given point to the chosen one: from (100, 100) to (103,
// 98) it is (3, -2). When nothing is found it is left unchanged.
int SK_ToolPoint(HMGU container, UINT radius, POINT* point, SIZE* offset) {
  if (!point || !offset) return 0;
  return WithContainer(container, 0, [&] {
    const POINT p = *point;
    POINT best{};
    bool have = false;
    for (WORD o : DrawingOrder(true)) {
      const ObjectEntry e = ReadEntry(o);
      const RECT r = ObjectRect(e);
      const std::vector<POINT> corners = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
      const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      std::vector<POINT> pts = ObjectPoints(e), candidates;
      switch (e.type) {
        case SK_ARC:
        case SK_CHORD:
        case SK_PIE:
          candidates = corners;
          // The first two points span the figure's box, and points 2 and 4 are the ones
          // DrawGeometry passes on as start and end. With fewer than five points only the
          // rectangle's corners and centre are tried.
          if (pts.size() >= 5) {
            const POINT a = pts[0], b = pts[1];
            candidates.insert(candidates.end(), {{a.x, a.y}, {b.x, a.y}, {a.x, b.y}, {b.x, b.y}, pts[2], pts[4]});
          }
          candidates.push_back(centre);
          break;
        case SK_CIRCLE:
        case SK_ELLIPSE:
          // The centre wins whenever it lies within the radius.
          if (ToolPointWithin(p, radius, centre)) best = centre, have = true;
          candidates = corners;
          break;
        case SK_TEXT:
        case SK_RECTANGLE:
        case SK_ROUNDRECT: candidates = corners; break;
        case SK_LINE:
        case SK_POLYLINE:
        case SK_POLYGON:
        case SK_SPLINE:
          candidates = corners;
          candidates.insert(candidates.end(), pts.begin(), pts.end());
          break;
        default: break;
      }
      // `best` and `have` are carried from object to object, so the result covers the whole
      // drawing. Types without candidates pass an empty range.
      NearestToolPoint(p, candidates.data(), candidates.size(), radius, best, have);
    }
    if (!have) return 0;
    *offset = SIZE{best.x - p.x, best.y - p.y};
    return 1;
  });
}
