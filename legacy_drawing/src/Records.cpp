// The records of the blocks, field by field.
#include "Records.h"
#include "FieldWriter.h"

namespace vimbrel {

// Turns the stored bytes of the blocks into structs and back, and follows the layer chains. Each
// reader and its writer name the same fields in the same order and widths, and that shared order
// is the storage format, so a change to one needs the same change to the other. The writers set no
// used size; code that appends records does that itself. IsLink and IsEntry decide whether an
// offset may be followed, and ChainOf asks them before it takes a step.
Entry ReadEntry(const Drawing& d, std::size_t offset) {
  tv::ByteReader r = d.Read(kObjects, offset, kEntrySize);
  Entry e;
  e.type = r.U8(), e.state = r.U8(), e.selected = r.U8(), e.spare = r.U8();
  e.label = r.U16(), e.record = r.U16(), e.owner = r.U16();
  return e;
}

void WriteEntry(const Drawing& d, std::size_t offset, const Entry& e) {
  FieldWriter<kEntrySize> w;
  w.U8(e.type).U8(e.state).U8(e.selected).U8(e.spare);
  w.U16(e.label).U16(e.record).U16(e.owner);
  d.blocks[kObjects].Write(offset, w.bytes());
}

ObjectRecord ReadRecord(const Drawing& d, std::size_t offset) {
  tv::ByteReader r = d.Read(kRecords, offset, kEntrySize);
  ObjectRecord o;
  o.byte0 = r.U8(), o.byte1 = r.U8();
  o.count = r.U16(), o.firstPoint = r.U16(), o.word6 = r.U16(), o.word8 = r.U16();
  return o;
}

void WriteRecord(const Drawing& d, std::size_t offset, const ObjectRecord& o) {
  FieldWriter<kEntrySize> w;
  w.U8(o.byte0).U8(o.byte1);
  w.U16(o.count).U16(o.firstPoint).U16(o.word6).U16(o.word8);
  d.blocks[kRecords].Write(offset, w.bytes());
}

RectRecord ReadRectRecord(const Drawing& d, std::size_t offset) {
  tv::ByteReader r = d.Read(kRects, offset, kEntrySize);
  RectRecord rr;
  rr.layer = r.U8(), rr.spare = r.U8();
  rr.rect.left = r.I16(), rr.rect.top = r.I16(), rr.rect.right = r.I16(), rr.rect.bottom = r.I16();
  return rr;
}

void WriteRectRecord(const Drawing& d, std::size_t offset, const RectRecord& rr) {
  FieldWriter<kEntrySize> w;
  w.U8(rr.layer).U8(rr.spare);
  w.I16(rr.rect.left).I16(rr.rect.top).I16(rr.rect.right).I16(rr.rect.bottom);
  d.blocks[kRects].Write(offset, w.bytes());
}

TextRecord ReadTextRecord(const Drawing& d, std::size_t offset) {
  tv::ByteReader r = d.Read(kTextRecords, offset, kEntrySize);
  TextRecord t;
  t.height = r.U16(), t.escapement = r.U16(), t.orientation = r.U16();
  t.font = r.U8(), t.pitchAndFamily = r.U8(), t.bits = r.U16();
  return t;
}

void WriteTextRecord(const Drawing& d, std::size_t offset, const TextRecord& t) {
  FieldWriter<kEntrySize> w;
  w.U16(t.height).U16(t.escapement).U16(t.orientation);
  w.U8(t.font).U8(t.pitchAndFamily).U16(t.bits);
  d.blocks[kTextRecords].Write(offset, w.bytes());
}

std::string ReadString(const Drawing& d, std::size_t offset) {
  const std::size_t used = d.Used(kStrings);
  // Besides refusing a start past the used bytes, this keeps the unsigned used - offset below from
  // wrapping.
  if (offset >= used) Raise(kErrDamaged);
  tv::ByteReader r = d.Read(kStrings, offset, used - offset);
  std::string s;
  // r.ok() turns false once a read passes the used bytes, so a string is accepted only when its
  // NUL was really read. An offset that points straight at a NUL gives an empty string.
  for (BYTE c = r.U8(); r.ok(); c = r.U8()) {
    if (c == 0) return s;
    s += static_cast<char>(c);
  }
  Raise(kErrDamaged);  // no NUL before the block's end
}

ChainHead ReadHead(const Drawing& d, int layer) {
  // A head takes 4 bytes, two words, so layer 3 has its head at byte 12.
  tv::ByteReader r = d.Read(kChains, 4 * static_cast<std::size_t>(layer), 4);
  ChainHead h;
  h.first = r.U16(), h.last = r.U16();
  return h;
}

void WriteHead(const Drawing& d, int layer, const ChainHead& h) {
  d.blocks[kChains].Write(4 * static_cast<std::size_t>(layer), FieldWriter<4>().U16(h.first).U16(h.last).bytes());
}

Link ReadLink(const Drawing& d, std::size_t offset) {
  tv::ByteReader r = d.Read(kChains, offset, kLinkSize);
  Link l;
  l.label = r.U16(), l.entry = r.U16(), l.next = r.U16(), l.previous = r.U16();
  return l;
}

void WriteLink(const Drawing& d, std::size_t offset, const Link& l) {
  FieldWriter<kLinkSize> w;
  w.U16(l.label).U16(l.entry).U16(l.next).U16(l.previous);
  d.blocks[kChains].Write(offset, w.bytes());
}

bool IsLink(const Drawing& d, std::size_t offset) {
  // The first test keeps the subtraction from wrapping and turns away 0, the end mark. With 1024
  // bytes of heads and 8-byte links, 1032 can be a link and 1030 cannot.
  return offset >= kChainHeads && (offset - kChainHeads) % kLinkSize == 0 && d.InUsed(kChains, offset, kLinkSize);
}

bool IsEntry(const Drawing& d, std::size_t offset) {
  return offset % kEntrySize == 0 && d.InUsed(kObjects, offset, kEntrySize);
}

std::vector<Link> ChainOf(const Drawing& d, int layer) {
  const ChainHead head = ReadHead(d, layer);
  std::vector<Link> links;
  // An upper bound that counts the heads' bytes too: 1048 used bytes give 131, though only 3 links
  // follow the heads. That is enough to end a walk round a loop.
  const std::size_t most = d.Used(kChains) / kLinkSize;
  for (WORD at = head.first; at != 0;) {
    if (!IsLink(d, at) || links.size() >= most) Raise(kErrDamaged);
    const Link l = ReadLink(d, at);
    if (!IsEntry(d, l.entry)) Raise(kErrDamaged);
    links.push_back(l);
    at = l.next;
  }
  return links;
}

std::size_t PointsNeeded(BYTE type) {
  switch (type) {
    case 1: case 5: case 7: case 8: return 2;
    case 6: return 3;
    case 3: case 11: case 12: return 5;
    case kTextType: return 1;
    default: return 0;
  }
}

}  // namespace vimbrel
