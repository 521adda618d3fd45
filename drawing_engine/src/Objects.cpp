// Objects and multi-objects: creation, copies, destruction, groups, DataComm.
#include "Objects.h"

#include "Geometry.h"
#include "Guard.h"
#include "Images.h"
#include "TextLayout.h"
#include "Window.h"
#include "grafex/SkObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace grafex {

namespace {

// Creates, copies, groups and destroys the drawing objects held in a container's blocks. An
// object's entry holds offsets of its record, rectangle and colours in separate blocks, and the
// record leads on to points, text or a bitmap descriptor. The helpers append at a block's used end
// and then advance it, so their callers check for room beforehand. The exported calls run inside
// the container wrappers and, after a change, generally update the header's rectangles and
// invalidate the window. A multi-object lists its members' labels, while a member's owner field
// names the multi-object.
WORD TakeCounter(std::size_t offset) {
  const WORD label = Header().U16(offset);
  // Labels only grow; 0xFFFF is the not-found answer and 0 names nothing.
  if (label == 0 || label >= SK_NOLABEL) Raise(SK_ERR_SEGMENT_LIMIT);
  Header().SetU16(offset, static_cast<WORD>(label + 1));
  return label;
}

// The X, Y and tag blocks run in parallel, so one offset serves the three and their used sizes
// must advance together. With 40 bytes used, three points go to 40, 42 and 44, and the used size
// becomes 46.
WORD AppendPoints(const std::vector<POINT>& pts, WORD tag) {
  const WORD first = Used(kPointsX);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    SetPoint(first + 2 * i, pts[i].x, pts[i].y);
    SetPointTag(first + 2 * i, tag);
  }
  for (int b : {kPointsX, kPointsY, kPointTags}) SetUsed(b, static_cast<WORD>(first + 2 * pts.size()));
  return first;
}

// Returns the offset at which the record was written, for storing in whatever refers to it. The
// size must match what the write function stores, or the next record would overlap this one or
// leave a gap.
template <typename T, typename W>
WORD AppendRecord(int block, std::size_t size, const T& record, W write) {
  const WORD at = Used(block);
  write(at, record);
  SetUsed(block, static_cast<WORD>(at + size));
  return at;
}

WORD AppendString(const std::string& s) {
  const WORD at = Used(kStrings);
  // The extra byte is the terminating zero, which StringAt needs to find the end. An empty string
  // therefore still takes one byte.
  Block(kStrings).Copy(at, s.c_str(), s.size() + 1);
  SetUsed(kStrings, static_cast<WORD>(at + s.size() + 1));
  return at;
}

std::string StringAt(WORD offset) {
  std::string s;
  for (std::size_t i = offset; Block(kStrings).U8(i) != 0; ++i) s += static_cast<char>(Block(kStrings).U8(i));
  return s;
}

}  // namespace

WORD TakeObjectLabel() { return TakeCounter(hdr::kNextLabel); }
WORD TakeMObjectLabel() { return TakeCounter(hdr::kNextMLabel); }

// Coordinates arrive as 32-bit values but are stored in 16 bits, so an x of 40000 is refused here
// rather than changed by the storing. An empty list passes.
bool FitsShortRange(const std::vector<POINT>& pts) {
  return std::all_of(pts.begin(), pts.end(), [](POINT p) {
    return p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
  });
}

bool FitsShortRange(const RECT& r) {
  return FitsShortRange(std::vector<POINT>{{r.left, r.top}, {r.right, r.bottom}});
}

// Fills in the points between the first and the last, which the caller has set. With four points
// and a height of 90 the step is 30, so points 1 and 2 go 30 and 60 below the first one's y value,
// and point 3 is untouched.
void PlaceLinePoints(std::vector<POINT>& pts, LONG measuredHeight, LONG escapement) {
  const std::size_t n = pts.size();
  // With fewer than three points nothing lies in between; the test also keeps the divisor below
  // from being zero.
  if (n < 3) return;
  const LONG step = static_cast<short>(std::labs(measuredHeight) / static_cast<LONG>(n - 1));
  for (std::size_t i = 1; i + 1 < n; ++i) pts[i] = POINT{pts[0].x, pts[0].y - step * static_cast<LONG>(i)};
  // The escapement is in tenths of a degree and the rotation in whole degrees, so 900 turns the
  // points by -90 about the first. Whole turns are skipped.
  if (escapement % 3600 != 0) RotatePoints(-(escapement / 10), pts[0], pts.data() + 1, n - 2);
}

// Writes the new object without checking room or coordinate range, so the caller must have done
// both. For a bitmap the picture must already be in r.image.
WORD CreateObjectRecords(const CreationRecord& r) {
  if (r.type == SK_MOBJECT) Raise(SK_ERR_OPTION);
  const Bytes& h = Header();
  const WORD label = TakeObjectLabel();
  const BYTE layer = h.U8(hdr::kDefLayer);
  const WORD entryOffset = Used(kObjects);
  // The entry stores the present ends of the record, rectangle and colour blocks as its offsets.
  // One append to each must follow before another object is begun, or the offsets would point at
  // the wrong data.
  const ObjectEntry e{r.type, 0, static_cast<BYTE>(r.selected ? 1 : 0), label, Used(kRecords), Used(kRects),
                      Used(kColours), 0};
  WriteEntry(entryOffset, e);
  SetUsed(kObjects, static_cast<WORD>(entryOffset + kEntrySize));
  AppendToLayerChain(label, entryOffset, layer);
  AppendRecord(kRects, kRectSize, RectRecord{layer, r.bound}, WriteRectRecord);

  ObjectRecord rec;
  ColourRecord colours{h.Colour(hdr::kLColor), h.Colour(hdr::kBColor), h.Colour(hdr::kBkColor)};
  const WORD tag = h.U16(hdr::kDefLayer);
  if (r.type == SK_TEXT) {
    rec.raw[0] = r.lineMode;
    rec.setCount(r.count);
    rec.setFirstPoint(AppendPoints(r.points, tag));
    rec.setTextRecord(AppendRecord(kTextRecords, kTextRecordSize, DefaultTextRecord(), WriteTextRecord));
    rec.setString(AppendString(r.string));
    // Text takes its line and background colours from header fields of its own; the brush colour
    // is shared with the other types.
    colours = ColourRecord{h.Colour(hdr::kFColor), h.Colour(hdr::kBColor), h.Colour(hdr::kFBkColor)};
  } else if (r.type == SK_BITMAP) {
    rec.raw[0] = 1;
    rec.setCount(r.count);
    rec.setDescriptor(NewDescriptor(r.image, r.imageLength));
    rec.raw[8] = kDescriptorSize;
  } else {
    rec.raw[0] = r.type;
    rec.setCount(r.count);
    rec.setFirstPoint(AppendPoints(r.points, tag));
    rec.raw[6] = h.U8(hdr::kLWidth);
    rec.raw[7] = h.U8(hdr::kLStyle);
    rec.raw[8] = h.U8(hdr::kBStyle);
    rec.raw[9] = h.U8(hdr::kObjBkMode);
  }
  AppendRecord(kRecords, kRecordSize, rec, WriteRecord);
  AppendRecord(kColours, kColourSize, colours, WriteColours);
  RECT drawing = HeaderRect(hdr::kDrawRect);
  // Adding an object can only enlarge the drawing rectangle, so a union is enough and no rescan is
  // needed.
  RectUnion(drawing, r.bound);
  SetHeaderRect(hdr::kDrawRect, drawing);
  return label;
}

// Returns the offset of the copy's entry, not its label; the caller reads the label from that
// entry. The header's drawing rectangle is left for the caller to update.
WORD CopyObject(WORD label, SIZE offset, bool selected) {
  const WORD sourceOffset = FindObject(label);
  if (sourceOffset == SK_NOLABEL) Raise(SK_ERR_NO_SUCH_OBJECT);
  const ObjectEntry src = ReadEntry(sourceOffset);
  // The source is read into local values first, because the copy is appended to the same blocks.
  RectRecord rr = ReadRectRecord(src.rect);
  ObjectRecord rec = ReadRecord(src.record);
  const ColourRecord colours = ReadColours(src.colour);

  const WORD copyLabel = TakeObjectLabel();
  const WORD entryOffset = Used(kObjects);
  WriteEntry(entryOffset, ObjectEntry{src.type, 0, static_cast<BYTE>(selected ? 1 : 0), copyLabel, Used(kRecords),
                                      Used(kRects), Used(kColours), 0});
  SetUsed(kObjects, static_cast<WORD>(entryOffset + kEntrySize));
  AppendToLayerChain(copyLabel, entryOffset, rr.layer);
  rr.rect.left += offset.cx, rr.rect.right += offset.cx, rr.rect.top += offset.cy, rr.rect.bottom += offset.cy;
  NormaliseRect(rr.rect);
  AppendRecord(kRects, kRectSize, rr, WriteRectRecord);
  if (src.type == SK_BITMAP) {
    // The copy gets a descriptor of its own, so the two objects do not refer to the same one.
    rec.setDescriptor(DuplicateDescriptor(rec.descriptor(), Current().handle));
  } else {
    const WORD first = Used(kPointsX);
    for (WORD i = 0; i < rec.count(); ++i) {
      const std::size_t from = rec.firstPoint() + 2 * i, to = first + 2 * i;
      // A round rectangle's points from index 2 on hold a size, not a position: with an offset of
      // (10, 5), a corner size of (8, 8) stays (8, 8).
      const bool moves = !(src.type == SK_ROUNDRECT && i >= 2);
      SetPoint(to, PointX(from) + (moves ? offset.cx : 0), PointY(from) + (moves ? offset.cy : 0));
      SetPointTag(to, PointTag(from));
    }
    for (int b : {kPointsX, kPointsY, kPointTags}) SetUsed(b, static_cast<WORD>(first + 2 * rec.count()));
    // Set after the loop, which still needs the source's first point to read from.
    rec.setFirstPoint(first);
    if (src.type == SK_TEXT) {
      const std::string s = StringAt(rec.string());
      rec.setTextRecord(AppendRecord(kTextRecords, kTextRecordSize, ReadTextRecord(rec.textRecord()), WriteTextRecord));
      rec.setString(AppendString(s));
    }
  }
  // The record is appended last, once it refers to the copy's own points, text or descriptor.
  AppendRecord(kRecords, kRecordSize, rec, WriteRecord);
  AppendRecord(kColours, kColourSize, colours, WriteColours);
  return entryOffset;
}

}  // namespace grafex

using namespace grafex;

namespace {

// The stored points and bounding rectangle of a new object (SK_CreateObject
// steps 2 and 3).
CreationRecord PrepareCreation(BYTE type, WORD count, const POINT* points, const char* text, BYTE lineMode,
                               HWND window) {
  if (type == SK_MOBJECT || type < 1 || type > 14) Raise(SK_ERR_OPTION);
  if (count && !points) Raise(SK_ERR_OPTION);
  CreationRecord r;
  r.type = type;
  const std::vector<POINT> given(points, points + count);
  if (type == SK_ARC || type == SK_CHORD || type == SK_PIE) {
    if (count < 3) Raise(SK_ERR_BAD_ARC);
    POINT three[3] = {given[0], given[1], given[2]};
    RECT square;
    if (!ArcFromThreePoints(three, square, r.bound)) Raise(SK_ERR_BAD_ARC);
    // Three given points become five stored ones: two corners of the square, then the three
    // points. The corners must come first, since a quarter turn in Modify.cpp sorts points 0 and 1
    // as a box.
    r.points = {{square.left, square.top}, {square.right, square.bottom}, three[0], three[1], three[2]};
  } else if (type == SK_TEXT) {
    if (count < 1 || !text) Raise(SK_ERR_OPTION);
    r.string = text;
    r.lineMode = lineMode;
    // Line mode needs a first and a last point plus one for each counted line feed: a count of 2
    // gives four points. Otherwise the anchor alone is stored.
    const std::size_t n = lineMode ? 2 + LineFeedsAfterFirst(r.string) : 1;
    r.points.assign(n, given[0]);
    // The last point is the caller's second one when given. Those between are provisional until
    // PlaceLinePoints spreads them, which needs the measured height.
    if (n > 1) r.points.back() = count >= 2 ? given[1] : given[0];
    const TextRecord t = DefaultTextRecord();
    const TextBox box = TextRectOnWindow(window, r.string, t, given[0]);
    PlaceLinePoints(r.points, box.measured.top - box.measured.bottom, t.escapement);
    r.bound = box.box;
  } else {
    r.points = given;
    // The third point of a round rectangle is its corner size and must not stretch the bounds.
    r.bound = BoundsOfPoints(given.data(), type == SK_ROUNDRECT ? std::min<std::size_t>(2, count) : count);
  }
  if (type != SK_TEXT && type != SK_BITMAP)
    PenInflate(r.bound, Header().U8(hdr::kLWidth), Header().U8(hdr::kLStyle));
  // A bitmap's points have served their purpose once the bounds are known. The given count is
  // still kept in the record, although no points are stored.
  if (type == SK_BITMAP) r.points.clear();
  r.count = static_cast<WORD>(type == SK_BITMAP ? count : r.points.size());
  return r;
}

// Empties the selection list by giving it a new block. The new handle is installed before the old
// one is freed, and the block is fetched again before its size is read. The selected flags in the
// object entries are not touched, so callers clear those themselves.
void ReplaceSelectionBlock() {
  HGLOBAL old = BlockHandle(kSelection);
  SetBlockHandle(kSelection, EngineAlloc(512));
  EngineFree(old);
  RefetchBlock(kSelection);
  SetUsed(kSelection, 0);
  SetAllocated(kSelection, RecordedSize(Block(kSelection).size()));
}

// The record stays in place, marked as destroyed and with label 0, so the records after it keep
// their offsets. The head is read first because its label is still needed to hand the children to
// its parent.
void DestroyMObjectAt(WORD offset) {
  const MObjectHead m = ReadMObject(offset);
  Block(kMObjects).SetU8(offset, SK_STATE_DESTROYED);
  Block(kMObjects).SetU16(offset + 2, 0);
  ReparentChildren(m.label, m.parent);
}


}  // namespace

WORD SK_CreateObject(HMGU container, BYTE type, WORD count, POINT* points, char* text, BYTE lineMode,
                     HWND window, int select) {
  return WithContainer<WORD>(container, 0, [&]() -> WORD {
    CreationRecord r = PrepareCreation(type, count, points, text, lineMode, window);
    r.selected = select != 0;
    if (!RectInRect(HeaderRect(hdr::kWorkRect), r.bound) || !FitsShortRange(r.points) || !FitsShortRange(r.bound))
      Raise(SK_ERR_OUTSIDE_WORK);
    // Taking the label would raise on the same condition, but only after the container had been
    // marked as modified.
    const WORD next = Header().U16(hdr::kNextLabel);
    if (next == 0 || next >= SK_NOLABEL) Raise(SK_ERR_SEGMENT_LIMIT);
    if (!RoomForObject(type, r.points.size(), r.selected, r.string.size() + 1)) Raise(SK_ERR_SEGMENT_LIMIT);
    if (type == SK_BITMAP) {
      // The picture is read before anything is written: an unreadable file
      // leaves no half object behind.
      r.image = ReadPictureFile(text, r.imageLength);
      if (!r.image) Raise(SK_ERR_OPEN);
    }
    SetModified();
    // The entry offset is noted beforehand because CreateObjectRecords returns the label, while
    // selecting needs both.
    const WORD entry = Used(kObjects);
    const WORD label = CreateObjectRecords(r);
    SetHeaderRect(hdr::kLastChanged, r.bound);
    if (r.selected) {
      ClearSelection(window);
      SelectObjectEntry(window, label, entry, false);
    } else {
      InvalidateArea(window, r.bound);
    }
    return label;
  });
}

// Mode '!' copies the selection and '"' the one labelled object. Success is 0xFFFF, and an empty
// selection gives 0xFFFE in either mode. Other results are error codes.
WORD SK_DuplicateObject(HMGU container, BYTE mode, WORD label, SIZE offset, HWND window, int select,
                        tagBLOCK* labels) {
  return WithContainerId(container, [&]() -> WORD {
    if (Used(kSelection) == 0) return 0xFFFE;
    RECT source{};
    if (mode == '!') {
      source = HeaderRect(hdr::kSelRect);
    } else if (mode == '"') {
      const WORD o = FindObject(label);
      if (o == SK_NOLABEL) return SK_ERR_NO_SUCH_OBJECT;
      source = ObjectRect(ReadEntry(o));
    } else {
      Raise(SK_ERR_OPTION);
    }
    RECT moved = source;
    if (offset.cx || offset.cy) {
      moved.left += offset.cx, moved.right += offset.cx, moved.top += offset.cy, moved.bottom += offset.cy;
      NormaliseRect(moved);
    }
    // The shifted source area is checked as a whole before any copy is made.
    if (!RectInRect(HeaderRect(hdr::kWorkRect), moved) || !FitsShortRange(moved)) return SK_ERR_OUTSIDE_WORK;

    WORD result = 0xFFFF;
    RECT copiesArea{};
    std::vector<std::pair<WORD, WORD>> copies;  // {label, entry}
    const auto copyOne = [&](WORD sourceLabel, bool selected) {
      const WORD s = FindObject(sourceLabel);
      if (s == SK_NOLABEL) return;
      const ObjectEntry e = ReadEntry(s);
      const ObjectRecord rec = ReadRecord(e.record);
      const std::size_t textLength = e.type == SK_TEXT ? std::strlen(reinterpret_cast<const char*>(
                                                             Block(kStrings).At(rec.string(), 1))) + 1 : 0;
      // A bitmap is counted with no points, since its record's count does not stand for stored
      // ones. The text length includes the terminating zero.
      if (!RoomForObject(e.type, e.type == SK_BITMAP ? 0 : rec.count(), selected, textLength)) {
        // Running out of room ends the copying but does not undo the copies already made; their
        // area is still recorded below.
        result = SK_ERR_SEGMENT_LIMIT;
        return;
      }
      const WORD copy = CopyObject(sourceLabel, offset, selected);
      const ObjectEntry c = ReadEntry(copy);
      copies.emplace_back(c.label, copy);
      RectUnion(copiesArea, ObjectRect(c));
      SetModified();
    };

    if (mode == '!') {
      const auto selection = SelectionEntries();
      // The returned block is a plain run of 2-byte labels, not the 8-byte entries of AddToList:
      // five selected objects need 10 bytes.
      if (labels) {
        *labels = tagBLOCK{EngineAlloc(2 * selection.size()), 0, static_cast<WORD>(2 * selection.size())};
      }
      for (auto [l, o] : selection) {
        (void)o;
        copyOne(l, false);
        if (result != 0xFFFF) break;
        if (labels) {
          Bytes(EngineLock(labels->handle), EngineSize(labels->handle)).SetU16(labels->used, copies.back().first);
          labels->used = static_cast<WORD>(labels->used + 2);
        }
      }
      if (select && !copies.empty()) {
        // This has to read the old selection before its block is replaced, since replacing the
        // block leaves the entries' selected flags set.
        for (auto [l, o] : SelectionEntries()) {
          const WORD s = FindObject(l);
          if (s == SK_NOLABEL) continue;
          ObjectEntry e = ReadEntry(s);
          e.selected = 0;
          WriteEntry(s, e);
          (void)o;
        }
        ReplaceSelectionBlock();
        for (auto [l, o] : copies) {
          ObjectEntry e = ReadEntry(o);
          e.selected = 1;
          WriteEntry(o, e);
          SelectObjectEntry(window, l, o, false);
        }
        SetHeaderRect(hdr::kPrevious, source);
        SelectionRect();
        InvalidateArea(window, source);
      }
    } else {
      copyOne(label, select != 0);
      if (result == 0xFFFF && select && !copies.empty()) {
        ClearSelection(window);
        SelectObjectEntry(window, copies.back().first, copies.back().second, false);
      }
    }
    RECT drawing = HeaderRect(hdr::kDrawRect);
    // CopyObject does not enlarge the drawing rectangle, so it is done once here for the copies
    // together.
    RectUnion(drawing, copiesArea);
    SetHeaderRect(hdr::kDrawRect, drawing);
    SetHeaderRect(hdr::kLastChanged, copiesArea);
    if (!select) InvalidateArea(window, copiesArea);
    return result;
  });
}

// Mode '!' destroys the selected objects and multi-objects; mode '"' destroys the one labelled
// object and unselects the rest. Either way the selection is empty afterwards.
int SK_DestroyObject(HMGU container, BYTE mode, WORD label, HWND window) {
  return WithContainer(container, 0, [&] {
    if (mode != '!' && mode != '"') Raise(SK_ERR_OPTION);
    if (mode == '!' && Used(kSelection) == 0) return 0;
    // With mode '"' and an unknown label, the old selection's area remains the one to repaint, and
    // the call still returns 1.
    RECT area = HeaderRect(hdr::kSelRect);
    if (mode == '!') {
      for (auto [l, o] : SelectionEntries()) {
        (void)o;
        const WORD e = FindObject(l);
        if (e != SK_NOLABEL) DestroyObjectEntry(e);
      }
      ForEachMObject([](WORD o, const MObjectHead& m) {
        if (m.state == 1) DestroyMObjectAt(o);
      });
    } else {
      const WORD e = FindObject(label);
      if (e != SK_NOLABEL) {
        area = ObjectRect(ReadEntry(e));
        DestroyObjectEntry(e);
      }
      // The selection list is emptied below: the objects it named are
      // unselected with it.
      for (auto [l, o] : SelectionEntries()) {
        (void)o;
        const WORD s = FindObject(l);
        if (s == SK_NOLABEL) continue;
        ObjectEntry entry = ReadEntry(s);
        entry.selected = 0;
        WriteEntry(s, entry);
      }
      ForEachMObject([](WORD o, const MObjectHead& m) {
        // Here a selected multi-object is just unselected; its record and members remain.
        if (m.state == 1) Block(kMObjects).SetU8(o, 0);
      });
    }
    SetModified();
    // The list can be replaced only now, because the loops above read it.
    ReplaceSelectionBlock();
    SetHeaderRect(hdr::kSelRect, RECT{});
    // Removing objects can shrink the drawing rectangle, so it is worked out afresh.
    DrawingRect();
    SetHeaderRect(hdr::kLastChanged, area);
    InvalidateArea(window, area);
    return 1;
  });
}

int SK_DestroySetObject(HMGU container, tagBLOCK* list, WORD n, HWND window) {
  if (n == 0 || !list) return 0;
  return WithContainer(container, 0, [&] {
    const Bytes entries(EngineLock(list->handle), EngineSize(list->handle));
    RECT area{};
    for (WORD i = 0; i < n; ++i) {
      const WORD label = entries.U16(8u * i + 2);
      const WORD o = FindObject(label);
      if (o == SK_NOLABEL) continue;
      // The entry is copied before the object is destroyed, because its owner is needed
      // afterwards.
      const ObjectEntry e = ReadEntry(o);
      RectUnion(area, ObjectRect(e));
      DestroyObjectEntry(o);
      if (!e.owner) continue;
      const WORD m = FindMObject(e.owner);
      if (m == SK_NOLABEL) break;
      MObjectHead head = ReadMObject(m);
      for (WORD k = 0; k < head.count; ++k) {
        if (MemberLabel(m, k) != label) continue;
        // Later labels move down one place before the record is shortened, or the last would be
        // lost. Taking 7 out of 5, 7, 9 moves 9 into its place and leaves two members.
        for (WORD j = k; j + 1 < head.count; ++j) SetMemberLabel(m, j, MemberLabel(m, j + 1));
        ResizeMObjectRecord(m, static_cast<WORD>(head.count - 1));
        Block(kMObjects).SetU16(m + 4, static_cast<WORD>(--head.count));
        // A multi-object that loses its last member is destroyed with it.
        if (head.count == 0) DestroyMObjectAt(m);
        break;
      }
    }
    SetModified();
    SetHeaderRect(hdr::kLastChanged, area);
    DrawingRect();
    InvalidateArea(window, area);
    return 1;
  });
}

// Groups the current selection. The new multi-object starts in state 1, selected, and takes the
// selection's rectangle as its own.
WORD SK_CreateMObject(HMGU container, HWND window, WORD kind, WORD parent, int) {
  return WithContainer<WORD>(container, 0, [&]() -> WORD {
    const auto selection = SelectionEntries();
    if (!RoomForObject(SK_MOBJECT, 0, true, 0)) Raise(SK_ERR_SEGMENT_LIMIT);
    const WORD label = TakeMObjectLabel();
    SetModified();
    const WORD at = Used(kMObjects);
    const RECT sel = HeaderRect(hdr::kSelRect);
    WriteMObject(at, MObjectHead{1, label, static_cast<WORD>(selection.size()), kind, parent, sel});
    for (std::size_t i = 0; i < selection.size(); ++i) {
      SetMemberLabel(at, i, selection[i].first);
      const WORD o = FindObject(selection[i].first);
      if (o == SK_NOLABEL) continue;
      ObjectEntry e = ReadEntry(o);
      e.owner = label;
      WriteEntry(o, e);
    }
    // The record is a fixed head followed by 2 bytes per member, so three members add 6 bytes to
    // the head.
    SetUsed(kMObjects, static_cast<WORD>(at + kMObjectHead + 2 * selection.size()));
    SetHeaderRect(hdr::kLastChanged, sel);
    InvalidateArea(window, sel);
    return label;
  });
}

// A successful call uses the label up: the counter moves on although no record is written.
WORD SK_GetLabelMObject(HMGU container) {
  return WithContainer<WORD>(container, 0, [] { return TakeMObjectLabel(); });
}

// Label 0 with entries creates a multi-object and returns its label through the reference. A known
// label with entries replaces the members, and with no entries removes the record. Label 0 without
// entries returns 0. The selection is cleared in each of these cases.
int SK_SetMObject(HMGU container, WORD& label, tagBLOCK* list, WORD kind, WORD parent, int select, HWND window) {
  return WithContainer(container, 0, [&] {
    const WORD n = list && list->handle ? static_cast<WORD>(list->used / 8) : 0;
    ClearSelection(window);
    WORD at;
    if (label != 0) {
      at = FindMObject(label);
      if (at == SK_NOLABEL) return 0;
      if (n == 0) return RemoveMObjectRecord(at);
      // The record is resized before the new members are written, so that it has exactly the space
      // they need.
      ResizeMObjectRecord(at, n);
    } else {
      if (n == 0) return 0;
      if (!RoomInBlock(kMObjects, kMObjectHead + 2u * n, true)) Raise(SK_ERR_SEGMENT_LIMIT);
      const WORD fresh = TakeMObjectLabel();
      at = Used(kMObjects);
      SetUsed(kMObjects, static_cast<WORD>(at + kMObjectHead + 2 * n));
      label = fresh;
    }
    const Bytes entries(EngineLock(list->handle), EngineSize(list->handle));
    MObjectHead m{0, label, n, kind, parent, RECT{}};
    // The head goes in with an empty rectangle, which is stored again after the loop has united
    // the members' rectangles.
    WriteMObject(at, m);
    for (WORD i = 0; i < n; ++i) {
      const WORD member = entries.U16(8u * i + 2);
      SetMemberLabel(at, i, member);
      const WORD o = FindObject(member);
      if (o == SK_NOLABEL) continue;
      ObjectEntry e = ReadEntry(o);
      RectUnion(m.rect, ObjectRect(e));
      e.owner = label;
      WriteEntry(o, e);
    }
    Block(kMObjects).SetRect(at + 12, m.rect);
    // Selecting comes after the members and rectangle are in place.
    if (select) SelectMObject(at);
    SetHeaderRect(hdr::kLastChanged, m.rect);
    InvalidateArea(window, m.rect);
    return 1;
  });
}

int SK_GetMObject(HMGU container, WORD label, int clearFirst, HWND window) {
  return WithContainer(container, 0, [&] {
    // This happens before the label is looked at, so label 0 with clearFirst clears the selection
    // and returns 0.
    if (clearFirst) ClearSelection(window);
    if (label == 0) return 0;
    const WORD at = FindMObject(label);
    if (at == SK_NOLABEL) return 0;
    SelectMObject(at);
    const RECT r = ReadMObject(at).rect;
    SetHeaderRect(hdr::kLastChanged, r);
    InvalidateArea(window, r);
    return 1;
  });
}

// Releases the members without destroying them. With keepRecord set, the record and its list of
// labels stay behind although the members no longer name it as owner.
int SK_DisconnectMObject(HMGU container, WORD label, HWND window, int keepRecord) {
  return WithContainer(container, 0, [&] {
    if (label == 0) return 0;
    const WORD at = FindMObject(label);
    if (at == SK_NOLABEL) return 0;
    const MObjectHead m = ReadMObject(at);
    const bool selected = m.state == 1;
    // Releasing an unselected multi-object reports an empty changed area and repaints nothing.
    const RECT area = selected ? m.rect : RECT{};
    if (selected) Block(kMObjects).SetU8(at, 0);
    for (WORD i = 0; i < m.count; ++i) {
      const WORD o = FindObject(MemberLabel(at, i));
      if (o == SK_NOLABEL) continue;
      ObjectEntry e = ReadEntry(o);
      e.owner = 0;
      WriteEntry(o, e);
    }
    // Removal waits until the end because the loop reads the member labels from this record.
    if (!keepRecord) RemoveMObjectRecord(at);
    SetHeaderRect(hdr::kLastChanged, area);
    if (selected) InvalidateArea(window, area);
    return 1;
  });
}

int SK_DestroyMObject(HMGU container, WORD label, HWND window) {
  return WithContainer(container, 0, [&] {
    if (label == 0) return 0;
    const WORD at = FindMObject(label);
    if (at == SK_NOLABEL) return 0;
    // This copy keeps the state and rectangle for the repaint after the record has been marked as
    // destroyed.
    const MObjectHead m = ReadMObject(at);
    for (WORD i = 0; i < m.count; ++i) {
      const WORD o = FindObject(MemberLabel(at, i));
      if (o == SK_NOLABEL) continue;
      DestroyObjectEntry(o, false);
      // The entry is read again after DestroyObjectEntry, so that writing back the owner does not
      // undo what that call changed.
      ObjectEntry e = ReadEntry(o);
      e.owner = 0;
      WriteEntry(o, e);
    }
    DestroyMObjectAt(at);
    SetModified();
    SetHeaderRect(hdr::kLastChanged, m.rect);
    if (m.state == 1) InvalidateArea(window, m.rect);
    return 1;
  });
}

// First means first in storage order, not the lowest label. Destroyed records are passed over, and
// SK_NOLABEL is the answer when none is left.
WORD SK_GetFirstMObject(HMGU container) {
  return WithContainer<WORD>(container, SK_NOLABEL, [] {
    WORD found = SK_NOLABEL;
    ForEachMObject([&](WORD, const MObjectHead& m) {
      if (found == SK_NOLABEL && m.label != 0 && m.state != SK_STATE_DESTROYED) found = m.label;
    });
    return found;
  });
}

WORD SK_GetNextMObject(HMGU container, WORD label) {
  return WithContainer<WORD>(container, SK_NOLABEL, [&] {
    WORD found = SK_NOLABEL;
    bool after = false;
    ForEachMObject([&](WORD, const MObjectHead& m) {
      if (found != SK_NOLABEL) return;
      if (after && m.label != 0 && m.state != SK_STATE_DESTROYED) found = m.label;
      // The flag is set after the test above, so a record is not returned as its own successor.
      // With 3, 5 and 8 stored, label 3 sets the flag, 5 is found and 8 is ignored. An unknown
      // label gives SK_NOLABEL.
      if (m.label == label) after = true;
    });
    return found;
  });
}

int SK_DataComm(HMGU container, WORD label, tagCOMM* comm, tagBLOCK* points) {
  if (!comm) return 0;
  return WithContainer(container, 0, [&] {
    const WORD o = FindObject(label);
    if (o == SK_NOLABEL) return 0;
    const ObjectEntry e = ReadEntry(o);
    const ObjectRecord rec = ReadRecord(e.record);
    const RectRecord rr = ReadRectRecord(e.rect);
    const ColourRecord c = ReadColours(e.colour);
    // Starting from zero leaves the font fields at 0 for other types, and the pen and brush fields
    // at 0 for text and bitmaps.
    tagCOMM d{};
    d.type = e.type, d.state = e.state, d.selected = e.selected, d.label = e.label, d.owner = e.owner;
    d.recordByte0 = rec.byte0(), d.pointCount = rec.count(), d.layer = rr.layer, d.rect = rr.rect;
    d.lineColour = c.line, d.brushColour = c.brush, d.backgroundColour = c.background;
    std::vector<BYTE> bytes;
    if (e.type == SK_TEXT) {
      const TextRecord t = ReadTextRecord(rec.textRecord());
      d.height = t.height, d.escapement = t.escapement, d.orientation = t.orientation;
      d.pitchAndFamily = t.pitchAndFamily, d.fontFlags = t.flags;
      const std::string s = StringAt(rec.string());
      bytes.assign(s.begin(), s.end());
      bytes.push_back(0);
    } else if (e.type != SK_BITMAP) {
      d.lineWidth = rec.width(), d.lineStyle = rec.style(), d.brushStyle = rec.brush(), d.backgroundMode = rec.bkMode();
    }
    // The block holds a text's characters and zero byte first, then 8 bytes per point. The text
    // "AB" with one point makes 3 + 8 = 11 bytes. Without a points argument the text is not
    // delivered either.
    if (e.type != SK_BITMAP && points) {
      for (const POINT& p : ObjectPoints(e)) {
        // Each coordinate is written as four bytes, lowest first: -2 becomes FE FF FF FF.
        for (LONG v : {p.x, p.y})
          for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(v) >> (8 * i)));
      }
      // The new block is handed over to the caller. Its size is reported as the capacity while the
      // used count stays 0; if no block is obtained, both are 0.
      HGLOBAL block = EngineAlloc(bytes.size());
      if (block) std::memcpy(EngineLock(block), bytes.data(), bytes.size());
      *points = tagBLOCK{block, 0, static_cast<WORD>(block ? EngineSize(block) : 0)};
    }
    *comm = d;
    return 1;
  });
}
