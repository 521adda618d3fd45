// Creating, copying, combining, measuring and freeing packed drawings.
#include "Geometry.h"
#include "Guard.h"
#include "Objects.h"
#include "Packed.h"
#include "Tables.h"
#include "TextLayout.h"

#include <algorithm>
#include <cstring>

namespace grafex {

namespace {

// Layer scans run in ascending order, so an object's place in the packed drawing follows its layer
// first and its chain position second.
constexpr BYTE kAll = '!', kSelected = '"';

// The objects to pack, in drawing order: layers 0 to 255, each in the
// chain order of the container.
PackedContents GatherObjects(BYTE mode) {
  // The chains may still hold destroyed objects, because CreatePacked compacts the container for
  // '!' and not for '"'. The state test keeps them out of the result in both modes.
  PackedContents c;
  for (int layer = 0; layer < 256; ++layer)
    for (WORD entry : ChainEntries(layer)) {
      const ObjectEntry e = ReadEntry(entry);
      if (e.state == SK_STATE_DESTROYED || (mode == kSelected && e.selected != 1)) continue;
      c.objects.push_back(ContainerObject(entry));
    }
  return c;
}

// Builds the contents from the current container and hands them to MakePacked. Nothing to pack is
// no error: an empty container, an empty selection or an empty gathering gives null, while an
// unknown mode raises SK_ERR_OPTION.
HPACKED CreatePacked(HMGU container, BYTE mode, bool extended) {
  return WithContainer<HPACKED>(container, nullptr, [&]() -> HPACKED {
    if (mode != kAll && mode != kSelected) Raise(SK_ERR_OPTION);
    if (mode == kSelected && Used(kSelection) == 0) return nullptr;
    if (mode == kAll && Used(kObjects) == 0) return nullptr;
    // Compacting has to come before GatherObjects, which walks the chains by entry. Packing a
    // selection leaves the container's layout alone.
    if (mode == kAll && Header().U16(hdr::kDestroyed) != 0) CompactContainer();
    PackedContents c = GatherObjects(mode);
    if (c.objects.empty()) return nullptr;
    // The bounding rectangle is taken over from the header, not summed from the gathered objects,
    // so it is as exact as the header's own field for the whole drawing or the selection.
    c.rect = HeaderRect(mode == kAll ? hdr::kDrawRect : hdr::kSelRect);
    // The font table is copied as one block of kFontCount entries. A plain packed drawing leaves
    // c.fonts empty.
    if (extended) {
      const BYTE* fonts = Header().At(hdr::kFontTable, hdr::kFontEntry * hdr::kFontCount);
      c.fonts.assign(fonts, fonts + hdr::kFontEntry * hdr::kFontCount);
    }
    return MakePacked(c);
  });
}

// Reads the whole drawing into a separate PackedContents and builds a new one from it, so the
// source keeps its points. Mode '5' also moves the copy until the centre of its rectangle lies on
// `point`; other modes copy it in place and ignore `point`.
HPACKED DuplicatePacked(HPACKED packed, BYTE mode, POINT point) {
  return Guarded<HPACKED>(nullptr, [&] {
    PackedContents c = ReadPackedContents(PackedView(packed));
    if (mode == '5') {
      // The points are 16-bit, so a frame beyond that range is damage, and
      // the shift to the new centre could not be reckoned.
      if (!FitsShortRange(c.rect)) Raise(SK_ERR_OUTSIDE_WORK);
      const POINT centre = RectCentre(c.rect);
      // With a rectangle from (0, 100) to (100, 0) the centre is (50, 50), so a target point of
      // (80, 20) gives a shift of (30, -30).
      const SIZE d{point.x - centre.x, point.y - centre.y};
      // The rectangles follow the points, so the copy stays one drawing.
      for (PackedObject& o : c.objects) {
        MovePackedPoints(o, d);
        OffsetRect(&o.rect.rect, d.cx, d.cy);
      }
      OffsetRect(&c.rect, d.cx, d.cy);
    }
    return MakePacked(c);
  });
}

// The candidate tool points of one packed object.
std::vector<POINT> ToolCandidates(const PackedObject& o) {
  const RECT& r = o.rect.rect;
  // The corners run round the rectangle from left-top, so neighbours in the list are neighbours on
  // the box.
  const std::vector<POINT> corners{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  const POINT centre = RectCentre(r);
  std::vector<POINT> c;
  switch (o.entry.type) {
    case SK_ARC:
    case SK_CHORD:
    case SK_PIE:
      c = corners;
      // Points 0 and 1 are opposite corners of the circle's box and points 2 to 4 the three points
      // on the arc. With p0 (0, 100) and p1 (100, 0) the added corners are (0, 100), (100, 100),
      // (100, 0) and (0, 0). Of the three arc points the middle one, point 3, is not offered. With
      // fewer than five points just the bounds and the centre remain.
      if (o.points.size() >= 5) {
        const POINT p0 = o.points[0], p1 = o.points[1];
        c.insert(c.end(), {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}, o.points[2], o.points[4]});
      }
      c.push_back(centre);
      break;
    case SK_CIRCLE:
    case SK_ELLIPSE:
      c.push_back(centre);
      c.insert(c.end(), corners.begin(), corners.end());
      break;
    case SK_TEXT:
    case SK_RECTANGLE:
    case SK_ROUNDRECT:
      c = corners;
      break;
    case SK_LINE:
    case SK_POLYLINE:
    case SK_POLYGON:
    case SK_SPLINE:
      c = corners;
      c.insert(c.end(), o.points.begin(), o.points.end());
      break;
    // Types not named above, bitmaps among them, offer no candidates and so can't be hit by
    // SK_ToolPointPacked.
    default:
      break;
  }
  return c;
}

// Joins the rectangles of the objects whose layer bit is in the mask. When none passes, the zero
// rectangle is returned, which ChosenRect takes as nothing found.
RECT LayerUnion(const PackedContents& c, DWORD layers) {
  RECT u{};
  for (const PackedObject& o : c.objects)
    if (LayerBit(o.rect.layer) & layers) RectUnion(u, o.rect.rect);
  return u;
}

// The memory size of a packed drawing, 0 for a header of neither magic.
DWORD MemorySize(HPACKED packed) {
  // The header is examined directly rather than through PackedView, whose constructor raises on an
  // unknown magic; here that case has to come back as 0.
  const Bytes header(EngineLock(packed), EngineSize(packed));
  if (!PackedMagic(header)) return 0;
  DWORD n = pk::kSize;
  // Offset 6 of a descriptor is the allocated size. A block with 64 bytes allocated and 40 used
  // adds 64 here, but 40 in SK_GetSavedPackedSize.
  for (int i : pk::kBlocks) n += header.U16(pk::Descriptor(i) + 6);
  return n;
}

// Writes the RECT the layer argument asks for; a mask that no object passes
// leaves the caller's RECT as it was.
void ChosenRect(const PackedView& view, const PackedContents& c, DWORD layers, RECT* rect) {
  if (!rect) return;
  if (layers == 0xFFFFFFFF) {
    *rect = view.rect();
  } else if (layers == 0) {
    *rect = RECT{};
  } else if (RECT u = LayerUnion(c, layers); !IsEmptyRect(u)) {
    *rect = u;
  }
}

}  // namespace

}  // namespace grafex

using namespace grafex;

HPACKED SK_CreatePacked(HMGU container, BYTE mode) { return CreatePacked(container, mode, false); }

HPACKED SK_CreatePackedEx(HMGU container, BYTE mode) { return CreatePacked(container, mode, true); }

int SK_DestroyPacked(HPACKED packed) {
  return Guarded<int>(0, [&] {
    EngineLock(packed);
    FreePacked(packed);
    return 1;
  });
}

HPACKED SK_DuplicatePacked(HPACKED packed, BYTE mode, POINT point) { return DuplicatePacked(packed, mode, point); }

// The same copy as SK_DuplicatePacked, but a drawing without the extended header gives null
// instead of a copy.
HPACKED SK_DuplicatePackedEx(HPACKED packed, BYTE mode, POINT point) {
  return Guarded<HPACKED>(nullptr, [&]() -> HPACKED {
    if (!PackedView(packed).extended()) return nullptr;
    return DuplicatePacked(packed, mode, point);
  });
}

// Appends the source's objects and extra data behind the target's and widens the target's
// rectangle. The target keeps its own font table; the source's fonts are not merged.
int SK_AddPackedOnPacked(HPACKED target, HPACKED source) {
  return Guarded<int>(0, [&] {
    // Both drawings are read out in full before the target is replaced, so passing the same handle
    // twice simply doubles its objects.
    PackedContents t = ReadPackedContents(PackedView(target));
    const PackedContents s = ReadPackedContents(PackedView(source));
    RectUnion(t.rect, s.rect);
    t.objects.insert(t.objects.end(), s.objects.begin(), s.objects.end());
    t.extra.insert(t.extra.end(), s.extra.begin(), s.extra.end());
    ReplacePacked(target, t);
    return 1;
  });
}

void SK_GetFontPackedEx(HPACKED packed, char* names) {
  Guarded<int>(0, [&] {
    const PackedView view(packed);
    if (!view.extended() || !names) return 0;
    // The caller's buffer must hold kFontCount * kFontSize bytes, as the whole table is copied
    // whatever the names' lengths. For a plain drawing the buffer stays untouched.
    std::memcpy(names, view.header().At(pk::kFonts, pk::kFontCount * pk::kFontSize), pk::kFontCount * pk::kFontSize);
    return 1;
  });
}

// Finds a tool point near `point` among the objects on the given layers and returns the way to it.
// Without a hit the result is 0 and `offset` is not written.
int SK_ToolPointPacked(HPACKED packed, DWORD layers, int tolerance, POINT point, SIZE* offset) {
  return Guarded<int>(0, [&] {
    const PackedContents c = ReadPackedContents(PackedView(packed));
    // `best` and `have` live outside the loop so that each object's candidates compete with the
    // best hit of the objects before it.
    POINT best{};
    bool have = false;
    for (const PackedObject& o : c.objects) {
      if (!(LayerBit(o.rect.layer) & layers)) continue;
      const std::vector<POINT> candidates = ToolCandidates(o);
      NearestToolPoint(point, candidates.data(), candidates.size(), tolerance, best, have);
    }
    if (!have) return 0;
    // The offset leads from the given point to the hit: from (10, 10) to a tool point at (13, 8)
    // it is (3, -2).
    if (offset) *offset = SIZE{best.x - point.x, best.y - point.y};
    return 1;
  });
}

// Sums the plain header and the used bytes of the blocks, which is the amount LoadFrom reads back
// for a saved drawing. Room allocated but unused is not counted.
DWORD SK_GetSavedPackedSize(HPACKED packed) {
  return Guarded<DWORD>(0, [&] {
    const PackedView view(packed);
    DWORD n = pk::kSize;
    for (int i : pk::kBlocks) n += view.used(i);
    return n;
  });
}

DWORD SK_GetPackedSize(HPACKED packed, RECT* rect, DWORD layers) {
  return Guarded<DWORD>(0, [&] {
    const DWORD size = MemorySize(packed);
    if (size == 0) return DWORD{0};
    const PackedView view(packed);
    // The two special masks need no objects, so the contents are read just for a real layer
    // choice.
    ChosenRect(view, layers == 0 || layers == 0xFFFFFFFF ? PackedContents{} : ReadPackedContents(view), layers, rect);
    return size;
  });
}

// Works like SK_GetPackedSize, but for a real layer choice it first measures the texts anew, which
// is why it needs a container. The masks 0 and 0xFFFFFFFF skip the measuring.
DWORD SK_GetPackedSizeEx(HMGU container, HPACKED packed, RECT* rect, HWND window, DWORD layers) {
  return WithContainer<DWORD>(container, 0, [&] {
    const DWORD size = MemorySize(packed);
    if (size == 0) return DWORD{0};
    const PackedView view(packed);
    PackedContents c;
    if (layers != 0 && layers != 0xFFFFFFFF) {
      c = ReadPackedContents(view);
      // Texts are measured again with this container's fonts and mapping.
      for (PackedObject& o : c.objects) {
        if (o.entry.type != SK_TEXT || !(LayerBit(o.rect.layer) & layers) || o.points.empty()) continue;
        o.rect.rect = TextRectOnWindow(window, o.string, o.text, o.points[0]).box;
        // The new box goes into the packed drawing's own rectangle block too, so this query
        // changes the drawing and later reads see the measured box. The drawing's overall
        // rectangle is not updated here.
        WriteRectRecordIn(view.block(kRects), o.entry.rect, o.rect);
      }
    }
    ChosenRect(view, c, layers, rect);
    return size;
  });
}
