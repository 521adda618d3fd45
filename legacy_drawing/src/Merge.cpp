// Merging a packed drawing into a container, centred on a point.
#include "Container.h"
#include "Records.h"

#include <algorithm>
#include <string>

namespace vimbrel {

namespace {

// Copies the objects of a packed drawing into the current container, shifted so that the centre of
// the packed rectangle lands on a given point. VBL_AddPacked locks both drawings, works out one
// shift and the new rectangles, then runs MergeObject over the entries in table order and
// AppendExtra last. Room for an object is secured before its parts are written at the used ends of
// the container's blocks. Those used sizes are the shared state: they become the new offsets, so
// they must be advanced before the next object is merged.
struct Shift {
  short x = 0, y = 0;
};

short Moved(short v, short by) { return static_cast<short>(v + by); }

ShortRect MovedRect(ShortRect r, Shift s) {
  return {Moved(r.left, s.x), Moved(r.top, s.y), Moved(r.right, s.x), Moved(r.bottom, s.y)};
}

// Left and bottom take the smaller values, top and right the larger.
ShortRect Union(ShortRect target, ShortRect source) {
  // An empty rectangle must not take part, or its coordinates could stretch the union; with both
  // empty the target comes back as it was.
  if (source.empty()) return target;
  if (target.empty()) return source;
  return {std::min(target.left, source.left), std::max(target.top, source.top),
          std::max(target.right, source.right), std::min(target.bottom, source.bottom)};
}

// The packed drawing's centre lands on the point; (0, 0) moves nothing.
Shift ShiftFor(const ShortRect& r, tagShortPoint at) {
  if (at.x == 0 && at.y == 0) return {};
  // The halving drops the fraction. With left 10, right 30, top 40, bottom 20 and the point (100,
  // 50), the centre is (20, 30) and the shift (80, 20).
  return {static_cast<short>(at.x - (r.left + r.right) / 2), static_cast<short>(at.y - (r.top + r.bottom) / 2)};
}

// Gives the offset where the bytes start, which is the used size before the append. It does not
// make room, so SecureRoom has to come first.
std::size_t Append(int block, std::span<const std::uint8_t> bytes) {
  const Drawing& d = Cur();
  const std::size_t at = d.Used(block);
  d.blocks[block].Write(at, bytes);
  d.SetUsed(block, at + bytes.size());
  return at;
}

struct Options {
  bool select = false, toDefaultLayer = false;
  Shift shift;
};

void SecureRoomFor(const Entry& e, const ObjectRecord& rec, std::size_t stringLength, const Options& o) {
  CurrentContainer& c = Current();
  for (int b : {kObjects, kRecords, kRects, kColours}) c.SecureRoom(b, kEntrySize);
  for (int b : {kPointsX, kPointsY, kPointsZ}) c.SecureRoom(b, 2 * std::size_t{rec.count});
  c.SecureRoom(kChains, kLinkSize);
  if (o.select) c.SecureRoom(kSelection, kSelectionEntry);
  if (e.type == kTextType) c.SecureRoom(kTextRecords, kEntrySize), c.SecureRoom(kStrings, stringLength);
  if (e.type == kMObjectType) {
    const std::size_t members = o.select ? Cur().Used(kSelection) / kSelectionEntry : rec.count;
    c.SecureRoom(kMObjects, kMObjectHead + 2 * members);
  }
}

// Hangs a new link at the end of its layer's chain.
void LinkIntoChain(BYTE layer, WORD label, WORD entry) {
  const Drawing& d = Cur();
  ChainHead head = ReadHead(d, layer);
  const WORD at = static_cast<WORD>(d.Used(kChains));
  // Offset 0 stands for no link, which works because the heads fill the front of the block. A
  // first link at 1024 gets previous 0 and becomes both first and last; a second at 1032 gets
  // previous 1024, and the link at 1024 gets next 1032.
  WriteLink(d, at, Link{label, entry, 0, head.last});
  d.SetUsed(kChains, at + kLinkSize);
  if (head.last) {
    Link last = ReadLink(d, head.last);
    last.next = at;
    WriteLink(d, head.last, last);
  } else {
    head.first = at;
  }
  head.last = at;
  WriteHead(d, layer, head);
}

// The points of a packed object, moved, appended to blocks 5 to 7; gives
// where they start.
WORD AppendPoints(const Drawing& p, const ObjectRecord& rec, Shift s) {
  const Drawing& d = Cur();
  // A record has one firstPoint for all three coordinates, so the X block's used size stands for Y
  // and Z too; the three blocks must keep equal used sizes.
  const std::size_t n = rec.count, at = d.Used(kPointsX);
  tv::ByteReader xs = p.Read(kPointsX, rec.firstPoint, 2 * n), ys = p.Read(kPointsY, rec.firstPoint, 2 * n);
  std::vector<std::uint8_t> x, y;
  tv::ByteWriter wx(x), wy(y);
  for (std::size_t i = 0; i < n; ++i) wx.I16(Moved(xs.I16(), s.x)), wy.I16(Moved(ys.I16(), s.y));
  d.blocks[kPointsX].Write(at, x);
  d.blocks[kPointsY].Write(at, y);
  d.blocks[kPointsZ].Write(at, p.Read(kPointsZ, rec.firstPoint, 2 * n).Bytes(2 * n));
  for (int b : {kPointsX, kPointsY, kPointsZ}) d.SetUsed(b, at + 2 * n);
  return static_cast<WORD>(at);
}

// One packed object appended to the container (steps 5.1 to 5.10). The
// appended records are placed where they land, which for a well-formed
// packed drawing is its own offset plus the container's base.
void MergeObject(const Drawing& p, std::size_t offset, const Options& o) {
  const Drawing& d = Cur();
  Entry e = ReadEntry(p, offset);
  ObjectRecord rec = ReadRecord(p, e.record);
  // Kept aside because word6 is overwritten with the container's offset before the packed text
  // record is read.
  const WORD packedTextRecord = rec.word6;
  RectRecord rr = ReadRectRecord(p, e.record);
  const std::vector<std::uint8_t> colours = p.Read(kColours, e.record, kEntrySize).Bytes(kEntrySize);
  std::string text;
  if (e.type == kTextType) text = ReadString(p, rec.word8);
  SecureRoomFor(e, rec, text.size() + 1, o);
  d.header.SetU8(hdr::kModified, 1);

  const WORD entry = static_cast<WORD>(d.Used(kObjects));
  const WORD label = d.header.U16(hdr::kNextLabel);
  d.header.SetU16(hdr::kNextLabel, static_cast<WORD>(label + 1));
  e.label = label, e.owner = 0, e.selected = o.select ? 1 : 0, e.record = entry;
  if (o.select) {
    std::vector<std::uint8_t> item;
    tv::ByteWriter(item).U16(label), tv::ByteWriter(item).U16(entry);
    Append(kSelection, item);
  }
  rr.rect = MovedRect(rr.rect, o.shift);
  // Settled before the record is stored and the link is hung, since the same layer number goes
  // into block 3 and picks the chain.
  if (o.toDefaultLayer) rr.layer = d.header.U8(hdr::kDefLayer);
  if (e.type == kImageType) {
    // In an image record firstPoint and word6 are the halves of a handle, not offsets, so no
    // points are followed and the handle is cleared.
    rec.setImage(0);
  } else {
    rec.firstPoint = AppendPoints(p, rec, o.shift);
  }
  if (e.type == kTextType) {
    rec.word6 = static_cast<WORD>(d.Used(kTextRecords));
    WriteTextRecord(d, rec.word6, ReadTextRecord(p, packedTextRecord));
    d.SetUsed(kTextRecords, rec.word6 + kEntrySize);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.c_str());
    rec.word8 = static_cast<WORD>(Append(kStrings, std::span(bytes, text.size() + 1)));
  }
  // Blocks 2 to 4 hold their records at the entry's own offset.
  WriteEntry(d, entry, e);
  WriteRecord(d, entry, rec);
  WriteRectRecord(d, entry, rr);
  d.blocks[kColours].Write(entry, colours);
  for (int b : {kObjects, kRecords, kRects, kColours})
    d.SetUsed(b, std::max<std::size_t>(d.Used(b), entry + kEntrySize));
  d.SetUsed(kObjects, entry + kEntrySize);
  LinkIntoChain(rr.layer, label, entry);
}

// The packed drawing's extra bytes go after the container's own.
void AppendExtra(const Drawing& p) {
  const std::size_t n = p.Used(kExtra);
  if (n == 0) return;
  Current().SecureRoom(kExtra, n);
  Append(kExtra, p.Read(kExtra, 0, n).Bytes(n));
}

}  // namespace

}  // namespace vimbrel

using namespace vimbrel;

int VBL_AddPacked(void* container, void* packed, BYTE, int selectMerged, tagShortPoint insertAt, int toDefaultLayer) {
  return Export(0, [&] {
    Current().Lock(container);
    const PackedLock lock(packed);
    const Drawing& p = lock.drawing();
    const Drawing& d = Cur();
    Options o;
    o.select = selectMerged != 0, o.toDefaultLayer = toDefaultLayer != 0;
    const ShortRect rect = p.Rect(pk::kRect);
    // One shift taken from the whole drawing's rectangle serves every object, so their places
    // relative to each other are kept.
    o.shift = ShiftFor(rect, insertAt);
    const ShortRect moved = MovedRect(rect, o.shift);
    d.SetRect(hdr::kDrawRect, Union(d.Rect(hdr::kDrawRect), moved));
    // The selection rectangle is replaced, while the drawing's own rectangle above is only
    // widened.
    if (o.select) d.SetRect(hdr::kSelRect, moved);
    const std::size_t count = p.header.U16(pk::kCount);
    for (std::size_t i = 0; i < count; ++i) MergeObject(p, i * kEntrySize, o);
    AppendExtra(p);
    Cur().SetRect(hdr::kLastMerged, moved);
    Current().Unlock();
    return 1;
  });
}
