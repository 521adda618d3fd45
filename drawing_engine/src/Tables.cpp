// Label look-ups, layer chains, the selection list and multi-object records.
#include "Tables.h"

#include "Geometry.h"
#include "Window.h"

namespace grafex {

// ------------------------------------------------------------ look-ups

WORD FindObject(WORD label) {
  const WORD used = Used(kObjects);
  const std::size_t count = used / kEntrySize;
  // An empty table answers SK_NOLABEL without raising, and it has no first or last entry to read.
  if (count == 0) return SK_NOLABEL;
  const ObjectEntry first = ReadEntry(0), last = ReadEntry((count - 1) * kEntrySize);
  // The range test uses only the two end entries, and each side is skipped when its entry is
  // destroyed. With live labels 3, 5 and 9, asking for 10 raises, while asking for 4 returns
  // SK_NOLABEL.
  if (first.state != SK_STATE_DESTROYED && label < first.label) Raise(SK_ERR_IDENTIFIER);
  if (last.state != SK_STATE_DESTROYED && last.label < label) Raise(SK_ERR_IDENTIFIER);
  for (std::size_t o = 0; o < count * kEntrySize; o += kEntrySize) {
    const ObjectEntry e = ReadEntry(o);
    // The early stop relies on entries standing in ascending label order. An entry added out of
    // order could hide a live one behind it.
    if (e.label > label) return SK_NOLABEL;
    if (e.label == label && e.state != SK_STATE_DESTROYED) return static_cast<WORD>(o);
  }
  return SK_NOLABEL;
}

WORD FindMObject(WORD label) {
  WORD found = SK_NOLABEL;
  ForEachMObject([&](WORD o, const MObjectHead& m) {
    // The walk cannot be stopped from inside, so the test on found keeps the first match. The
    // record's state is not looked at, so a destroyed record can be returned too.
    if (found == SK_NOLABEL && m.label == label) found = o;
  });
  return found;
}

WORD DestroyMObjectRecord(WORD label) {
  const WORD o = FindMObject(label);
  // Only the state byte at the start of the record changes. The record keeps its place and length,
  // so the offsets of its neighbours stay valid.
  if (o != SK_NOLABEL) Block(kMObjects).SetU8(o, SK_STATE_DESTROYED);
  return o;
}

int RemoveMObjectRecord(std::size_t offset) {
  const std::size_t len = ReadMObject(offset).Length(), used = Used(kMObjects);
  const Bytes& b = Block(kMObjects);
  // Closes the gap by moving the tail down. With 100 bytes used and a 30-byte record at 20, the 50
  // bytes from 50 move to 20, bytes 70 to 99 are cleared and 70 remain in use. Offsets of later
  // records held by a caller are then out of date.
  b.Move(offset, offset + len, used - offset - len);
  b.Zero(used - len, len);
  SetUsed(kMObjects, static_cast<WORD>(used - len));
  return 1;
}

int ResizeMObjectRecord(std::size_t offset, WORD count) {
  const MObjectHead m = ReadMObject(offset);
  if (count == m.count) return 1;
  // Each member label takes two bytes after the fixed head. The count field itself is not written
  // here, so it still holds the old count on return.
  const std::size_t oldLen = m.Length(), newLen = kMObjectHead + 2u * count;
  const std::size_t used = Used(kMObjects), tail = offset + oldLen;
  const std::size_t d = used - oldLen + newLen;
  // The limit is tested before anything is moved, so a refused resize leaves the records as they
  // were.
  if (d > kBlockLimit) Raise(SK_ERR_SEGMENT_LIMIT);
  if (d > Allocated(kMObjects)) GrowBlock(kMObjects, RoundedSize(d));
  // The block is fetched after GrowBlock, so the moves below work on the grown block.
  const Bytes& b = Block(kMObjects);
  b.Move(offset + newLen, tail, used - tail);
  // The tail has to be out of the way first. Then the new member places are cleared when growing,
  // or the freed end of the block when shrinking.
  if (newLen > oldLen) b.Zero(offset + oldLen, newLen - oldLen);
  else b.Zero(d, oldLen - newLen);
  SetUsed(kMObjects, static_cast<WORD>(d));
  return 1;
}

// ------------------------------------------------------------ object parts

RECT ObjectRect(const ObjectEntry& e) { return ReadRectRecord(e.rect).rect; }
BYTE ObjectLayer(const ObjectEntry& e) { return ReadRectRecord(e.rect).layer; }

void SetObjectRect(const ObjectEntry& e, const RECT& r) {
  // The record is read first so that its other fields, such as the layer, survive the change of
  // rectangle.
  RectRecord rr = ReadRectRecord(e.rect);
  rr.rect = r;
  WriteRectRecord(e.rect, rr);
}

std::vector<POINT> ObjectPoints(const ObjectEntry& e) {
  std::vector<POINT> pts;
  if (e.type == SK_BITMAP) return pts;
  const ObjectRecord r = ReadRecord(e.record);
  for (std::size_t i = 0; i < r.count(); ++i) {
    const std::size_t o = r.firstPoint() + 2 * i;
    pts.push_back(POINT{PointX(o), PointY(o)});
  }
  return pts;
}

// ------------------------------------------------------------ layer chains

void AppendToLayerChain(WORD label, WORD entry, BYTE layer) {
  const WORD l = Used(kLayerChains);
  // Links are addressed by 16-bit offsets, so the new one must fit both the block and that range.
  // The test comes before any write, so a refusal leaves the chain intact.
  if (l + kLinkSize > Block(kLayerChains).size() || l + kLinkSize > 0xFFFF) Raise(SK_ERR_SEGMENT_LIMIT);
  const WORD p = ChainLast(layer);
  if (p != 0) {
    Link prev = ReadLink(p);
    prev.next = l;
    WriteLink(p, prev);
  }
  SetChainLast(layer, l);
  // A first offset of 0 means an empty chain, and then the new link is both first and last.
  if (ChainFirst(layer) == 0) SetChainFirst(layer, l);
  WriteLink(l, Link{label, entry, 0, p});
  SetUsed(kLayerChains, static_cast<WORD>(l + kLinkSize));
}

namespace {
// Offsets of the links of a chain, first to last; raises 2 for a chain that
// loops or leaves the block.
std::vector<WORD> ChainLinks(int layer) {
  std::vector<WORD> links;
  const std::size_t most = Used(kLayerChains) / kLinkSize;
  for (WORD o = ChainFirst(layer); o != 0; o = ReadLink(o).next) {
    // An offset below kChainHeads would point into the chain heads, not at a link. A chain with
    // more links than the used bytes can hold must have visited one twice.
    if (o < kChainHeads || links.size() > most) Raise(SK_ERR_DATABASE);
    links.push_back(o);
  }
  return links;
}
}  // namespace

WORD FindLink(BYTE layer, WORD label) {
  for (WORD o : ChainLinks(layer))
    if (ReadLink(o).label == label) return o;
  return 0;
}

void UnlinkFromChain(BYTE layer, WORD link) {
  const Link l = ReadLink(link);
  // A neighbour of 0 marks an end of the chain, so the chain's first or last offset is changed
  // instead. Removing the only link sets both to 0, which AppendToLayerChain reads as empty.
  if (l.prev) {
    Link p = ReadLink(l.prev);
    p.next = l.next;
    WriteLink(l.prev, p);
  } else {
    SetChainFirst(layer, l.next);
  }
  if (l.next) {
    Link n = ReadLink(l.next);
    n.prev = l.prev;
    WriteLink(l.next, n);
  } else {
    SetChainLast(layer, l.prev);
  }
  // The link is cleared where it stands and the used size stays the same, so other links keep
  // their offsets.
  WriteLink(link, Link{});
}

std::vector<WORD> ChainEntries(int layer) {
  std::vector<WORD> entries;
  for (WORD o : ChainLinks(layer)) entries.push_back(ReadLink(o).entry);
  return entries;
}

// ------------------------------------------------------------ selection

WORD SelectionCount() { return static_cast<WORD>(Used(kSelection) / kSelEntrySize); }

std::vector<std::pair<WORD, WORD>> SelectionEntries() {
  std::vector<std::pair<WORD, WORD>> list;
  const Bytes& b = Block(kSelection);
  for (std::size_t o = 0; o + kSelEntrySize <= Used(kSelection); o += kSelEntrySize)
    list.emplace_back(b.U16(o), b.U16(o + 2));
  return list;
}

// Appends to the list without checking for duplicates and without setting the entry's selected
// flag. SelectMObject does both before calling.
void SelectObjectEntry(HWND window, WORD label, WORD entry, bool clearFirst) {
  if (clearFirst) ClearSelection(window);
  if (!RoomInBlock(kSelection, kSelEntrySize, true)) Raise(SK_ERR_SEGMENT_LIMIT);
  const RECT r = ObjectRect(ReadEntry(entry));
  RECT sel = HeaderRect(hdr::kSelRect);
  // With an empty list the object's rectangle replaces the stored one, so nothing from an earlier
  // selection is joined in.
  if (Used(kSelection) == 0) sel = r;
  else RectUnion(sel, r);
  SetHeaderRect(hdr::kSelRect, sel);
  const WORD u = Used(kSelection);
  Block(kSelection).SetU16(u, label);
  Block(kSelection).SetU16(u + 2, entry);
  SetUsed(kSelection, static_cast<WORD>(u + kSelEntrySize));
  SetHeaderRect(hdr::kLastChanged, r);
  InvalidateArea(window, r);
}

// Closes the list over the entry and keeps the order of the rest. The selected flag and the
// selection rectangle in the header are left alone; SelectionRect works out the latter again.
int RemoveFromSelection(WORD label) {
  const Bytes& b = Block(kSelection);
  const std::size_t used = Used(kSelection);
  for (std::size_t o = 0; o + kSelEntrySize <= used; o += kSelEntrySize) {
    if (b.U16(o) != label) continue;
    b.Move(o, o + kSelEntrySize, used - o - kSelEntrySize);
    b.Zero(used - kSelEntrySize, kSelEntrySize);
    SetUsed(kSelection, static_cast<WORD>(used - kSelEntrySize));
    return 1;
  }
  return 0;
}

namespace {
// The entry of a selected object: its recorded offset when that still names
// it, else found again by label.
bool SelectedEntry(WORD label, WORD offset, ObjectEntry& e) {
  if (offset + kEntrySize <= Used(kObjects)) {
    e = ReadEntry(offset);
    if (e.label == label && e.state != SK_STATE_DESTROYED) return true;
  }
  // FindObject raises for a label outside the live range, so false is returned only for a label it
  // looked for and did not find.
  const WORD o = FindObject(label);
  if (o == SK_NOLABEL) return false;
  e = ReadEntry(o);
  return true;
}
}  // namespace

void ClearSelection(HWND window) {
  for (auto [label, offset] : SelectionEntries()) {
    ObjectEntry e;
    // The flag is cleared only when the recorded offset still holds the same label, otherwise
    // another object's entry would be changed.
    if (offset + kEntrySize <= Used(kObjects) && (e = ReadEntry(offset)).label == label) {
      e.selected = 0;
      WriteEntry(offset, e);
    }
  }
  Block(kSelection).Zero(0, Block(kSelection).size());
  SetUsed(kSelection, 0);
  SetAllocated(kSelection, RecordedSize(Block(kSelection).size()));
  ForEachMObject([](WORD o, const MObjectHead& m) {
    // Only records in the selected state go back to 0, so destroyed ones stay destroyed.
    if (m.state == 1) Block(kMObjects).SetU8(o, 0);
  });
  // The old rectangle is saved and invalidated before it is cleared, because it marks the area to
  // repaint.
  const RECT sel = HeaderRect(hdr::kSelRect);
  SetHeaderRect(hdr::kPrevious, sel);
  InvalidateArea(window, sel);
  SetHeaderRect(hdr::kSelRect, RECT{});
}

void SelectionRect() {
  // Starts from nothing, since joining rectangles cannot make the stored one smaller after a
  // removal.
  RECT r{};
  for (auto [label, offset] : SelectionEntries()) {
    ObjectEntry e;
    if (SelectedEntry(label, offset, e)) RectUnion(r, ObjectRect(e));
  }
  SetHeaderRect(hdr::kSelRect, r);
}

void DrawingRect() {
  RECT r{};
  for (std::size_t o = 0; o + kRectSize <= Used(kRects); o += kRectSize) RectUnion(r, ReadRectRecord(o).rect);
  SetHeaderRect(hdr::kDrawRect, r);
}

void SelectMObject(std::size_t offset) {
  Block(kMObjects).SetU8(offset, 1);
  const WORD n = ReadMObject(offset).count;
  for (WORD i = 0; i < n; ++i) {
    const WORD label = MemberLabel(offset, i);
    const WORD o = FindObject(label);
    if (o == SK_NOLABEL) continue;
    ObjectEntry e = ReadEntry(o);
    // Members already selected are passed over, which keeps them from being listed twice.
    if (e.selected) continue;
    e.selected = 1;
    WriteEntry(o, e);
    SelectObjectEntry(nullptr, label, o, false);
  }
}

void DestroyObjectEntry(WORD entryOffset, bool zeroRect) {
  ObjectEntry e = ReadEntry(entryOffset);
  // A second call for the same object does nothing, so it is not counted twice.
  if (e.state == SK_STATE_DESTROYED) return;
  if (e.selected) RemoveFromSelection(e.label);
  const BYTE layer = ObjectLayer(e);
  e.state = SK_STATE_DESTROYED;
  e.selected = 0;
  WriteEntry(entryOffset, e);
  const WORD destroyed = Header().U16(hdr::kDestroyed);
  // The counter stops at 0xFFFF instead of wrapping round to 0.
  if (destroyed < 0xFFFF) Header().SetU16(hdr::kDestroyed, static_cast<WORD>(destroyed + 1));
  if (const WORD link = FindLink(layer, e.label)) UnlinkFromChain(layer, link);
  if (zeroRect) SetObjectRect(e, RECT{});
}

void ReparentChildren(WORD label, WORD newParent) {
  // Records without a parent hold 0 there, so label 0 would match all of them.
  if (label == 0) return;
  ForEachMObject([&](WORD o, const MObjectHead& m) {
    if (m.parent == label) Block(kMObjects).SetU16(o + 8, newParent);
  });
}

}  // namespace grafex
