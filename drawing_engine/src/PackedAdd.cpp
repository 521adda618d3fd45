// Copying a packed drawing into a container: centred on a point, filtered by
// layers with its fonts mapped, or as one new multi-object. Room, labels,
// the work area and the 16-bit range are checked before anything is
// written, so a refusal leaves the container as it was.
#include "Geometry.h"
#include "Guard.h"
#include "Images.h"
#include "Objects.h"
#include "Packed.h"
#include "TextLayout.h"
#include "Window.h"

#include <algorithm>
#include <cstring>

namespace grafex {

namespace {

constexpr WORD kDone = 0xFFFF;

struct AddOptions {
  HWND window = nullptr;
  bool select = false;
  bool defaultLayer = false;
  WORD owner = 0;             // the new multi-object of SK_AddPackedAsMulti
  bool unionEachRect = true;  // false: the moved RECT covers the objects
};

// Room for every object of the packed drawing, after compaction of the
// destroyed objects and without any more of it.
bool RoomForPacked(const PackedView& view, bool select) {
  if (Header().U16(hdr::kDestroyed) != 0) CompactContainer();
  for (int b : {kObjects, kRecords, kRects, kColours, kPointsX, kTextRecords, kStrings})
    if (!RoomInBlock(b, view.used(b), false)) return false;
  if (!RoomInBlock(kLayerChains, kLinkSize * std::size_t{view.count()}, false)) return false;
  if (select && !RoomInBlock(kSelection, kSelEntrySize * std::size_t{view.count()}, false)) return false;
  return view.used(kExtra) == 0 || RoomInBlock(kExtra, view.used(kExtra), false);
}

// Labels for n more objects (and one multi-object) without wrapping.
bool LabelsLeft(std::size_t n, bool multi) {
  const Bytes& h = Header();
  if (h.U16(hdr::kNextLabel) == 0 || h.U16(hdr::kNextLabel) + n >= SK_NOLABEL) return false;
  return !multi || (h.U16(hdr::kNextMLabel) != 0 && h.U16(hdr::kNextMLabel) + 1u < SK_NOLABEL);
}

RECT Moved(RECT r, SIZE d) {
  OffsetRect(&r, d.cx, d.cy);
  return r;
}

// Moves the object's points and rectangle; false when they leave the 16-bit
// range of the point blocks.
bool MoveObject(PackedObject& o, SIZE d) {
  try {
    MovePackedPoints(o, d);
  } catch (const CBriselException&) {
    return false;
  }
  o.rect.rect = Moved(o.rect.rect, d);
  return FitsShortRange(o.rect.rect);
}

// An image reference of a bitmap names a descriptor of the container it was
// packed from. Only this container's own descriptors are followed (copied
// by value); any other is dropped.
DWORD ImageForCopy(DWORD descriptor) {
  return OwnedDescriptor(descriptor) ? DuplicateDescriptor(descriptor, Current().handle) : 0;
}

void AddSelectionEntry(WORD label, WORD entry) {
  const WORD at = Used(kSelection);
  Block(kSelection).SetU16(at, label);
  Block(kSelection).SetU16(at + 2, entry);
  SetUsed(kSelection, static_cast<WORD>(at + kSelEntrySize));
}

void WidenHeaderRect(std::size_t offset, const RECT& r) {
  RECT acc = HeaderRect(offset);
  RectUnion(acc, r);
  SetHeaderRect(offset, acc);
}

// Appends one moved object with a new label; returns the label. The area
// receives the rectangles the copy covers.
WORD CopyIn(PackedObject o, const AddOptions& opt, RECT& area) {
  SetModified();
  const WORD label = TakeObjectLabel();
  const WORD entry = Used(kObjects);
  const ObjectEntry e{o.entry.type, o.entry.state, static_cast<BYTE>(opt.select ? 1 : 0), label,
                      Used(kRecords), Used(kRects), Used(kColours), opt.owner};
  WriteEntry(entry, e);
  SetUsed(kObjects, static_cast<WORD>(entry + kEntrySize));
  if (opt.select) AddSelectionEntry(label, entry);
  if (opt.defaultLayer) o.rect.layer = Header().U8(hdr::kDefLayer);

  ObjectRecord rec = o.record;
  if (e.type == SK_BITMAP) {
    rec.setDescriptor(ImageForCopy(rec.descriptor()));
  } else {
    const WORD first = Used(kPointsX);
    for (std::size_t i = 0; i < o.points.size(); ++i) {
      SetPoint(first + 2 * i, o.points[i].x, o.points[i].y);
      SetPointTag(first + 2 * i, i < o.tags.size() ? o.tags[i] : 0);
    }
    for (int b : {kPointsX, kPointsY, kPointTags}) SetUsed(b, static_cast<WORD>(first + 2 * o.points.size()));
    rec.setFirstPoint(first);
  }
  if (e.type == SK_TEXT) {
    const WORD textAt = Used(kTextRecords);
    WriteTextRecord(textAt, o.text);
    SetUsed(kTextRecords, static_cast<WORD>(textAt + kTextRecordSize));
    rec.setTextRecord(textAt);
    const WORD at = Used(kStrings);
    Block(kStrings).Copy(at, o.string.c_str(), o.string.size() + 1);
    SetUsed(kStrings, static_cast<WORD>(at + o.string.size() + 1));
    rec.setString(at);
    if (!o.points.empty()) o.rect.rect = TextRectOnWindow(opt.window, o.string, o.text, o.points[0]).box;
  }
  if (e.type == SK_TEXT || opt.unionEachRect) {
    WidenHeaderRect(hdr::kDrawRect, o.rect.rect);
    if (opt.select) WidenHeaderRect(hdr::kSelRect, o.rect.rect);
    RectUnion(area, o.rect.rect);
  }
  // The entry named the used sizes of blocks 2 to 4 as the records' offsets.
  WriteRectRecord(e.rect, o.rect);
  WriteColours(e.colour, o.colours);
  WriteRecord(e.record, rec);
  SetUsed(kRects, static_cast<WORD>(e.rect + kRectSize));
  SetUsed(kColours, static_cast<WORD>(e.colour + kColourSize));
  SetUsed(kRecords, static_cast<WORD>(e.record + kRecordSize));
  AppendToLayerChain(label, entry, o.rect.layer);
  return label;
}

void AppendExtra(const PackedContents& c) {
  if (c.extra.empty()) return;
  const WORD at = Used(kExtra);
  Block(kExtra).Copy(at, c.extra.data(), c.extra.size());
  SetUsed(kExtra, static_cast<WORD>(at + c.extra.size()));
}

// A text's font number as an index of this container's font table.
void MapFont(PackedObject& o, const PackedContents& c) {
  if (o.entry.type != SK_TEXT) return;
  if (c.fonts.empty()) {
    o.text.font = static_cast<BYTE>(o.text.font % 5);
    return;
  }
  const std::size_t slot = (o.text.font % pk::kFontCount) * pk::kFontSize;
  const char* name = reinterpret_cast<const char*>(c.fonts.data() + slot);
  o.text.font = AddFontName(std::string(name, strnlen(name, pk::kFontSize)));
}

// The room checks and, with select, the cleared selection (step 1).
bool PrepareRoom(const PackedView& view, const AddOptions& opt) {
  if (!RoomForPacked(view, opt.select)) return false;
  if (!opt.select) return true;
  ClearSelection(opt.window);
  return RoomForPacked(view, true);
}

void Finish(const RECT& area, HWND window) {
  SetHeaderRect(hdr::kLastChanged, area);
  InvalidateArea(window, area);
}

// SK_AddPacked and SK_AddPackedEX. `layers` 0xFFFFFFFF with `centred` takes
// every object centred on the point; else the mask filters and the objects
// move by the point itself.
WORD AddPacked(HMGU container, HPACKED packed, BYTE mode, DWORD layers, bool centred, HWND window, int select,
               POINT point, int defaultLayer) {
  return WithContainerId(container, [&]() -> WORD {
    const PackedView view(packed);
    PackedContents c = ReadPackedContents(view);
    const POINT centre = point.x == 0 && point.y == 0 ? POINT{} : RectCentre(c.rect);
    const SIZE d = centred ? SIZE{point.x - centre.x, point.y - centre.y} : SIZE{point.x, point.y};
    std::vector<PackedObject> chosen;
    RECT placed{};
    for (PackedObject& o : c.objects) {
      if (!centred && !(LayerBit(o.rect.layer) & layers)) continue;
      if (!MoveObject(o, d)) return SK_ERR_OUTSIDE_WORK;
      RectUnion(placed, o.rect.rect);
      chosen.push_back(std::move(o));
    }
    // The work area is tested on the rectangle actually placed.
    if (centred) placed = Moved(c.rect, d);
    if (!FitsShortRange(placed)) return SK_ERR_OUTSIDE_WORK;
    if (mode == ')' && !chosen.empty() && !RectInRect(HeaderRect(hdr::kWorkRect), placed)) return SK_ERR_OUTSIDE_WORK;
    const AddOptions opt{window, select != 0, defaultLayer != 0};
    if (!LabelsLeft(chosen.size(), false) || !PrepareRoom(view, opt)) return SK_ERR_SEGMENT_LIMIT;
    AppendExtra(c);
    RECT area{};
    for (PackedObject& o : chosen) {
      if (!centred) MapFont(o, c);
      CopyIn(std::move(o), opt, area);
    }
    Finish(area, window);
    return kDone;
  });
}

}  // namespace

}  // namespace grafex

using namespace grafex;

WORD SK_AddPacked(HMGU container, HPACKED packed, BYTE mode, HWND window, int select, POINT point, int defaultLayer) {
  return AddPacked(container, packed, mode, 0xFFFFFFFF, true, window, select, point, defaultLayer);
}

WORD SK_AddPackedEX(HMGU container, HPACKED packed, BYTE mode, DWORD layers, HWND window, int select, POINT point,
                    int defaultLayer) {
  return AddPacked(container, packed, mode, layers, false, window, select, point, defaultLayer);
}

WORD SK_AddPackedAsMulti(HMGU container, HPACKED packed, BYTE mode, WORD kind, WORD parent, HWND window, int select,
                         POINT point) {
  return WithContainer<WORD>(container, kDone, [&]() -> WORD {
    const PackedView view(packed);
    PackedContents c = ReadPackedContents(view);
    const POINT centre = point.x == 0 && point.y == 0 ? POINT{} : RectCentre(c.rect);
    const SIZE d{point.x - centre.x, point.y - centre.y};
    const RECT moved = Moved(c.rect, d);
    for (PackedObject& o : c.objects)
      if (!MoveObject(o, d)) Raise(SK_ERR_OUTSIDE_WORK);
    if (!FitsShortRange(moved) || (mode == ')' && !RectInRect(HeaderRect(hdr::kWorkRect), moved))) Raise(SK_ERR_OUTSIDE_WORK);
    // Everything is checked before the first write: all or nothing.
    const std::size_t members = c.objects.size();
    if (!LabelsLeft(members, true) || !RoomForPacked(view, select != 0) ||
        !RoomInBlock(kMObjects, kMObjectHead + 2 * members, true))
      Raise(SK_ERR_CAPACITY);
    if (select) ClearSelection(window);

    WidenHeaderRect(hdr::kDrawRect, moved);
    if (select) SetHeaderRect(hdr::kSelRect, moved);
    SetModified();
    const WORD label = TakeMObjectLabel();
    const WORD at = Used(kMObjects);
    SetUsed(kMObjects, static_cast<WORD>(at + kMObjectHead + 2 * members));
    WriteMObject(at, MObjectHead{static_cast<BYTE>(select ? 1 : 0), label, static_cast<WORD>(members), kind, parent, moved});
    AppendExtra(c);
    const AddOptions opt{window, select != 0, false, label, false};
    RECT area{};
    for (std::size_t i = 0; i < members; ++i) SetMemberLabel(at, i, CopyIn(std::move(c.objects[i]), opt, area));
    Finish(moved, window);
    return label;
  });
}
