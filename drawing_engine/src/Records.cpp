// Field-by-field reading and writing of the block records.
#include "Records.h"

namespace grafex {

ObjectEntry ReadEntryIn(const Bytes& b, std::size_t o) {
  // The result of At is not used; the call checks all 14 bytes before single fields are read.
  b.At(o, kEntrySize);
  return ObjectEntry{b.U8(o), b.U8(o + 1), b.U8(o + 2), b.U16(o + 4), b.U16(o + 6),
                     b.U16(o + 8), b.U16(o + 10), b.U16(o + 12)};
}

void WriteEntryIn(const Bytes& b, std::size_t o, const ObjectEntry& e) {
  b.At(o, kEntrySize);
  b.SetU8(o, e.type);
  b.SetU8(o + 1, e.state);
  b.SetU8(o + 2, e.selected);
  // Byte 3 belongs to no field and is cleared, so that stored entries hold no stray value there.
  b.SetU8(o + 3, 0);
  b.SetU16(o + 4, e.label);
  b.SetU16(o + 6, e.record);
  b.SetU16(o + 8, e.rect);
  b.SetU16(o + 10, e.colour);
  b.SetU16(o + 12, e.owner);
}

// Bytes 4 to 7, lowest first: 78 56 34 12 gives 0x12345678. They are the same bytes that other
// types use for the first point, width and style or text record. The cast before the shift keeps a
// high top byte out of the sign bit of an int.
DWORD ObjectRecord::descriptor() const {
  return static_cast<DWORD>(raw[4]) | static_cast<DWORD>(raw[5]) << 8 | static_cast<DWORD>(raw[6]) << 16 |
         static_cast<DWORD>(raw[7]) << 24;
}

// Overwrites the first-point offset, width and style, which share these bytes.
void ObjectRecord::setDescriptor(DWORD v) {
  for (int i = 0; i < 4; ++i) raw[4 + i] = static_cast<BYTE>(v >> (8 * i));
}

ObjectRecord ReadRecordIn(const Bytes& b, std::size_t o) {
  ObjectRecord r;
  const BYTE* p = b.At(o, kRecordSize);
  for (std::size_t i = 0; i < kRecordSize; ++i) r.raw[i] = p[i];
  return r;
}

void WriteRecordIn(const Bytes& b, std::size_t o, const ObjectRecord& r) { b.Copy(o, r.raw, kRecordSize); }

RectRecord ReadRectRecordIn(const Bytes& b, std::size_t o) {
  b.At(o, kRectSize);
  return RectRecord{b.U8(o), b.Rect(o + 4)};
}

void WriteRectRecordIn(const Bytes& b, std::size_t o, const RectRecord& r) {
  // Clears the layer byte and the three unused bytes after it; the RECT starts at +4 and ends the
  // 20-byte record.
  b.Zero(o, 4);
  b.SetU8(o, r.layer);
  b.SetRect(o + 4, r.rect);
}

ColourRecord ReadColoursIn(const Bytes& b, std::size_t o) {
  b.At(o, kColourSize);
  return ColourRecord{b.Colour(o), b.Colour(o + 3), b.Colour(o + 6)};
}

void WriteColoursIn(const Bytes& b, std::size_t o, const ColourRecord& c) {
  b.At(o, kColourSize);
  b.SetColour(o, c.line);
  b.SetColour(o + 3, c.brush);
  b.SetColour(o + 6, c.background);
  // Three colours of three bytes fill nine bytes; the tenth is padding.
  b.SetU8(o + 9, 0);
}

TextRecord ReadTextRecordIn(const Bytes& b, std::size_t o) {
  b.At(o, kTextRecordSize);
  return TextRecord{b.I32(o), b.I32(o + 4), b.I32(o + 8), b.U8(o + 12), b.U8(o + 13), b.U16(o + 14)};
}

void WriteTextRecordIn(const Bytes& b, std::size_t o, const TextRecord& t) {
  b.At(o, kTextRecordSize);
  b.SetI32(o, t.height);
  b.SetI32(o + 4, t.escapement);
  b.SetI32(o + 8, t.orientation);
  b.SetU8(o + 12, t.font);
  b.SetU8(o + 13, t.pitchAndFamily);
  b.SetU16(o + 14, t.flags);
}

// Returns a copy, so changing the result does not alter the header.
TextRecord DefaultTextRecord() {
  const Bytes& h = Header();
  return TextRecord{h.I32(hdr::kFHeight), h.I32(hdr::kFEscape), h.I32(hdr::kFOrient),
                    h.U8(hdr::kFNumber),  h.U8(hdr::kFFamPitch), h.U16(hdr::kFontFlags)};
}

MObjectHead ReadMObject(std::size_t o) {
  const Bytes& b = Block(kMObjects);
  // The head has to be checked first, because the count that gives the full length is read from
  // it. With count 3 the second check covers 28 + 2 * 3 = 34 bytes.
  b.At(o, kMObjectHead);
  MObjectHead m{b.U8(o), b.U16(o + 2), b.U16(o + 4), b.U16(o + 6), b.U16(o + 8), b.Rect(o + 12)};
  b.At(o, m.Length());  // the member list must lie in the block too
  return m;
}

void WriteMObject(std::size_t o, const MObjectHead& m) {
  const Bytes& b = Block(kMObjects);
  // Clears the gaps at bytes 1, 10 and 11 as well. Only the head is written; member labels are
  // stored separately through SetMemberLabel.
  b.Zero(o, kMObjectHead);
  b.SetU8(o, m.state);
  b.SetU16(o + 2, m.label);
  b.SetU16(o + 4, m.count);
  b.SetU16(o + 6, m.kind);
  b.SetU16(o + 8, m.parent);
  b.SetRect(o + 12, m.rect);
}

// `o` is a byte offset, not a layer number: the same block holds the chain heads at 4 * layer.
Link ReadLink(std::size_t o) {
  const Bytes& b = Block(kLayerChains);
  b.At(o, kLinkSize);
  return Link{b.U16(o), b.U16(o + 2), b.U16(o + 4), b.U16(o + 6)};
}

// Writes this link alone. The caller must keep the neighbours' next and prev fields and the
// chain's head in step.
void WriteLink(std::size_t o, const Link& l) {
  const Bytes& b = Block(kLayerChains);
  b.At(o, kLinkSize);
  b.SetU16(o, l.label);
  b.SetU16(o + 2, l.entry);
  b.SetU16(o + 4, l.next);
  b.SetU16(o + 6, l.prev);
}

// The current container's records.
ObjectEntry ReadEntry(std::size_t o) { return ReadEntryIn(Block(kObjects), o); }
void WriteEntry(std::size_t o, const ObjectEntry& e) { WriteEntryIn(Block(kObjects), o, e); }
ObjectRecord ReadRecord(std::size_t o) { return ReadRecordIn(Block(kRecords), o); }
void WriteRecord(std::size_t o, const ObjectRecord& r) { WriteRecordIn(Block(kRecords), o, r); }
RectRecord ReadRectRecord(std::size_t o) { return ReadRectRecordIn(Block(kRects), o); }
void WriteRectRecord(std::size_t o, const RectRecord& r) { WriteRectRecordIn(Block(kRects), o, r); }
ColourRecord ReadColours(std::size_t o) { return ReadColoursIn(Block(kColours), o); }
void WriteColours(std::size_t o, const ColourRecord& c) { WriteColoursIn(Block(kColours), o, c); }
TextRecord ReadTextRecord(std::size_t o) { return ReadTextRecordIn(Block(kTextRecords), o); }
void WriteTextRecord(std::size_t o, const TextRecord& t) { WriteTextRecordIn(Block(kTextRecords), o, t); }

}  // namespace grafex
