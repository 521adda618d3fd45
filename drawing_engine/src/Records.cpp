// Field-by-field reading and writing of the block records.
#include "Records.h"

namespace grafex {

ObjectEntry ReadEntry(std::size_t o) {
  const Bytes& b = Block(kObjects);
  b.At(o, kEntrySize);
  return ObjectEntry{b.U8(o), b.U8(o + 1), b.U8(o + 2), b.U16(o + 4), b.U16(o + 6),
                     b.U16(o + 8), b.U16(o + 10), b.U16(o + 12)};
}

void WriteEntry(std::size_t o, const ObjectEntry& e) {
  const Bytes& b = Block(kObjects);
  b.At(o, kEntrySize);
  b.SetU8(o, e.type);
  b.SetU8(o + 1, e.state);
  b.SetU8(o + 2, e.selected);
  b.SetU8(o + 3, 0);
  b.SetU16(o + 4, e.label);
  b.SetU16(o + 6, e.record);
  b.SetU16(o + 8, e.rect);
  b.SetU16(o + 10, e.colour);
  b.SetU16(o + 12, e.owner);
}

DWORD ObjectRecord::descriptor() const {
  return static_cast<DWORD>(raw[4]) | static_cast<DWORD>(raw[5]) << 8 | static_cast<DWORD>(raw[6]) << 16 |
         static_cast<DWORD>(raw[7]) << 24;
}

void ObjectRecord::setDescriptor(DWORD v) {
  for (int i = 0; i < 4; ++i) raw[4 + i] = static_cast<BYTE>(v >> (8 * i));
}

ObjectRecord ReadRecord(std::size_t o) {
  ObjectRecord r;
  const BYTE* p = Block(kRecords).At(o, kRecordSize);
  for (std::size_t i = 0; i < kRecordSize; ++i) r.raw[i] = p[i];
  return r;
}

void WriteRecord(std::size_t o, const ObjectRecord& r) { Block(kRecords).Copy(o, r.raw, kRecordSize); }

RectRecord ReadRectRecord(std::size_t o) {
  const Bytes& b = Block(kRects);
  b.At(o, kRectSize);
  return RectRecord{b.U8(o), b.Rect(o + 4)};
}

void WriteRectRecord(std::size_t o, const RectRecord& r) {
  const Bytes& b = Block(kRects);
  b.Zero(o, 4);
  b.SetU8(o, r.layer);
  b.SetRect(o + 4, r.rect);
}

ColourRecord ReadColours(std::size_t o) {
  const Bytes& b = Block(kColours);
  b.At(o, kColourSize);
  return ColourRecord{b.Colour(o), b.Colour(o + 3), b.Colour(o + 6)};
}

void WriteColours(std::size_t o, const ColourRecord& c) {
  const Bytes& b = Block(kColours);
  b.At(o, kColourSize);
  b.SetColour(o, c.line);
  b.SetColour(o + 3, c.brush);
  b.SetColour(o + 6, c.background);
  b.SetU8(o + 9, 0);
}

TextRecord ReadTextRecord(std::size_t o) {
  const Bytes& b = Block(kTextRecords);
  b.At(o, kTextRecordSize);
  return TextRecord{b.I32(o), b.I32(o + 4), b.I32(o + 8), b.U8(o + 12), b.U8(o + 13), b.U16(o + 14)};
}

void WriteTextRecord(std::size_t o, const TextRecord& t) {
  const Bytes& b = Block(kTextRecords);
  b.At(o, kTextRecordSize);
  b.SetI32(o, t.height);
  b.SetI32(o + 4, t.escapement);
  b.SetI32(o + 8, t.orientation);
  b.SetU8(o + 12, t.font);
  b.SetU8(o + 13, t.pitchAndFamily);
  b.SetU16(o + 14, t.flags);
}

TextRecord DefaultTextRecord() {
  const Bytes& h = Header();
  return TextRecord{h.I32(hdr::kFHeight), h.I32(hdr::kFEscape), h.I32(hdr::kFOrient),
                    h.U8(hdr::kFNumber),  h.U8(hdr::kFFamPitch), h.U16(hdr::kFontFlags)};
}

MObjectHead ReadMObject(std::size_t o) {
  const Bytes& b = Block(kMObjects);
  b.At(o, kMObjectHead);
  MObjectHead m{b.U8(o), b.U16(o + 2), b.U16(o + 4), b.U16(o + 6), b.U16(o + 8), b.Rect(o + 12)};
  b.At(o, m.Length());  // the member list must lie in the block too
  return m;
}

void WriteMObject(std::size_t o, const MObjectHead& m) {
  const Bytes& b = Block(kMObjects);
  b.Zero(o, kMObjectHead);
  b.SetU8(o, m.state);
  b.SetU16(o + 2, m.label);
  b.SetU16(o + 4, m.count);
  b.SetU16(o + 6, m.kind);
  b.SetU16(o + 8, m.parent);
  b.SetRect(o + 12, m.rect);
}

Link ReadLink(std::size_t o) {
  const Bytes& b = Block(kLayerChains);
  b.At(o, kLinkSize);
  return Link{b.U16(o), b.U16(o + 2), b.U16(o + 4), b.U16(o + 6)};
}

void WriteLink(std::size_t o, const Link& l) {
  const Bytes& b = Block(kLayerChains);
  b.At(o, kLinkSize);
  b.SetU16(o, l.label);
  b.SetU16(o + 2, l.entry);
  b.SetU16(o + 4, l.next);
  b.SetU16(o + 6, l.prev);
}

}  // namespace grafex
