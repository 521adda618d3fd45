#pragma once
// The records of the container's blocks, read and written field by field at
// their offsets through the checked block views.
#include "Engine.h"

namespace grafex {

constexpr std::size_t kEntrySize = 14, kRecordSize = 10, kRectSize = 20, kColourSize = 10;
constexpr std::size_t kTextRecordSize = 16, kLinkSize = 8, kSelEntrySize = 4;
constexpr std::size_t kMObjectHead = 28;

// Object table entry (block 1).
struct ObjectEntry {
  BYTE type = 0, state = 0, selected = 0;
  WORD label = 0, record = 0, rect = 0, colour = 0, owner = 0;
};
ObjectEntry ReadEntry(std::size_t offset);
void WriteEntry(std::size_t offset, const ObjectEntry& e);

// Object record (block 2): ten bytes whose meaning depends on the type.
struct ObjectRecord {
  BYTE raw[kRecordSize] = {};
  BYTE byte0() const { return raw[0]; }
  WORD count() const { return static_cast<WORD>(raw[2] | raw[3] << 8); }
  WORD firstPoint() const { return static_cast<WORD>(raw[4] | raw[5] << 8); }
  BYTE width() const { return raw[6]; }
  BYTE style() const { return raw[7]; }
  BYTE brush() const { return raw[8]; }
  BYTE bkMode() const { return raw[9]; }
  WORD textRecord() const { return static_cast<WORD>(raw[6] | raw[7] << 8); }
  WORD string() const { return static_cast<WORD>(raw[8] | raw[9] << 8); }
  DWORD descriptor() const;
  void setCount(WORD v) { raw[2] = v & 0xFF, raw[3] = v >> 8; }
  void setFirstPoint(WORD v) { raw[4] = v & 0xFF, raw[5] = v >> 8; }
  void setTextRecord(WORD v) { raw[6] = v & 0xFF, raw[7] = v >> 8; }
  void setString(WORD v) { raw[8] = v & 0xFF, raw[9] = v >> 8; }
  void setDescriptor(DWORD v);
};
ObjectRecord ReadRecord(std::size_t offset);
void WriteRecord(std::size_t offset, const ObjectRecord& r);

// Rectangle record (block 3): layer and bounding RECT.
struct RectRecord {
  BYTE layer = 0;
  RECT rect{};
};
RectRecord ReadRectRecord(std::size_t offset);
void WriteRectRecord(std::size_t offset, const RectRecord& r);

// Colour record (block 4).
struct ColourRecord {
  RGBTRIPLE line{}, brush{}, background{};
};
ColourRecord ReadColours(std::size_t offset);
void WriteColours(std::size_t offset, const ColourRecord& c);

// Text record (block 8).
struct TextRecord {
  LONG height = 0, escapement = 0, orientation = 0;
  BYTE font = 0, pitchAndFamily = 0;
  WORD flags = 0;
  // The font DWORD of the text layout: font number, pitch and family, flags.
  DWORD FontWord() const { return font | pitchAndFamily << 8 | static_cast<DWORD>(flags) << 16; }
};
TextRecord ReadTextRecord(std::size_t offset);
void WriteTextRecord(std::size_t offset, const TextRecord& t);
// The header's default font as a text record.
TextRecord DefaultTextRecord();

// Multi-object record head (block 0); the member labels follow at +28.
struct MObjectHead {
  BYTE state = 0;
  WORD label = 0, count = 0, kind = 0, parent = 0;
  RECT rect{};
  std::size_t Length() const { return kMObjectHead + 2u * count; }
};
MObjectHead ReadMObject(std::size_t offset);
void WriteMObject(std::size_t offset, const MObjectHead& m);
inline WORD MemberLabel(std::size_t offset, std::size_t i) { return Block(kMObjects).U16(offset + kMObjectHead + 2 * i); }
inline void SetMemberLabel(std::size_t offset, std::size_t i, WORD label) {
  Block(kMObjects).SetU16(offset + kMObjectHead + 2 * i, label);
}

// Layer chain link (block 10) and head.
struct Link {
  WORD label = 0, entry = 0, next = 0, prev = 0;
};
Link ReadLink(std::size_t offset);
void WriteLink(std::size_t offset, const Link& l);
inline WORD ChainFirst(int layer) { return Block(kLayerChains).U16(4 * layer); }
inline WORD ChainLast(int layer) { return Block(kLayerChains).U16(4 * layer + 2); }
inline void SetChainFirst(int layer, WORD v) { Block(kLayerChains).SetU16(4 * layer, v); }
inline void SetChainLast(int layer, WORD v) { Block(kLayerChains).SetU16(4 * layer + 2, v); }

// Points (blocks 5 to 7), addressed by byte offset: point i of an object
// lies at its record's first-point offset + 2 * i in all three blocks.
inline short PointX(std::size_t o) { return Block(kPointsX).I16(o); }
inline short PointY(std::size_t o) { return Block(kPointsY).I16(o); }
inline WORD PointTag(std::size_t o) { return Block(kPointTags).U16(o); }
inline void SetPoint(std::size_t o, LONG x, LONG y) {
  Block(kPointsX).SetI16(o, static_cast<short>(x));
  Block(kPointsY).SetI16(o, static_cast<short>(y));
}
inline void SetPointTag(std::size_t o, WORD tag) { Block(kPointTags).SetU16(o, tag); }

// Colours as COLORREF (red + green * 256 + blue * 65536).
inline COLORREF ToColorRef(const RGBTRIPLE& c) { return RGB(c.rgbtRed, c.rgbtGreen, c.rgbtBlue); }

// Iteration helpers over the object table: offsets 0, 14, ... below used.
template <typename F>
void ForEachEntry(F&& f) {
  const WORD used = Used(kObjects);
  for (std::size_t o = 0; o + kEntrySize <= used; o += kEntrySize) f(static_cast<WORD>(o));
}

// The same records in any block view (a packed drawing's blocks): every
// field is checked against the view, so a record outside it raises 2.
ObjectEntry ReadEntryIn(const Bytes& b, std::size_t offset);
void WriteEntryIn(const Bytes& b, std::size_t offset, const ObjectEntry& e);
ObjectRecord ReadRecordIn(const Bytes& b, std::size_t offset);
void WriteRecordIn(const Bytes& b, std::size_t offset, const ObjectRecord& r);
RectRecord ReadRectRecordIn(const Bytes& b, std::size_t offset);
void WriteRectRecordIn(const Bytes& b, std::size_t offset, const RectRecord& r);
ColourRecord ReadColoursIn(const Bytes& b, std::size_t offset);
void WriteColoursIn(const Bytes& b, std::size_t offset, const ColourRecord& c);
TextRecord ReadTextRecordIn(const Bytes& b, std::size_t offset);
void WriteTextRecordIn(const Bytes& b, std::size_t offset, const TextRecord& t);

}  // namespace grafex
