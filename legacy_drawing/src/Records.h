#pragma once
// The 10-byte records of the blocks, read and written field by field.
#include "Legacy.h"

#include <string>

namespace vimbrel {

constexpr BYTE kTextType = 4, kMObjectType = 10, kImageType = 14, kDestroyedState = 3;

// Object-table entry (block 1).
struct Entry {
  BYTE type = 0, state = 0, selected = 0, spare = 0;
  WORD label = 0, record = 0, owner = 0;
};

// Object record (block 2). Bytes 6 to 9 are the line width, line style,
// brush style and background mode, or for a text the offsets of its text
// record and string; bytes 4 to 7 of an image hold its block's handle.
struct ObjectRecord {
  BYTE byte0 = 0, byte1 = 0;
  WORD count = 0, firstPoint = 0, word6 = 0, word8 = 0;

  BYTE width() const { return static_cast<BYTE>(word6); }
  BYTE style() const { return static_cast<BYTE>(word6 >> 8); }
  BYTE brush() const { return static_cast<BYTE>(word8); }
  BYTE bkMode() const { return static_cast<BYTE>(word8 >> 8); }
  DWORD image() const { return firstPoint | (DWORD{word6} << 16); }
  void setImage(DWORD h) { firstPoint = static_cast<WORD>(h), word6 = static_cast<WORD>(h >> 16); }
};

// Rectangle record (block 3).
struct RectRecord {
  BYTE layer = 0, spare = 0;
  ShortRect rect;
};

// Text record (block 8).
struct TextRecord {
  WORD height = 0, escapement = 0, orientation = 0;
  BYTE font = 0, pitchAndFamily = 0;
  WORD bits = 0;
};

Entry ReadEntry(const Drawing& d, std::size_t offset);
void WriteEntry(const Drawing& d, std::size_t offset, const Entry& e);
ObjectRecord ReadRecord(const Drawing& d, std::size_t offset);
void WriteRecord(const Drawing& d, std::size_t offset, const ObjectRecord& r);
RectRecord ReadRectRecord(const Drawing& d, std::size_t offset);
void WriteRectRecord(const Drawing& d, std::size_t offset, const RectRecord& r);
TextRecord ReadTextRecord(const Drawing& d, std::size_t offset);
void WriteTextRecord(const Drawing& d, std::size_t offset, const TextRecord& t);
// The NUL-terminated string at `offset` of block 9; it must end in the block.
std::string ReadString(const Drawing& d, std::size_t offset);

// A layer chain's head and links (block 10).
struct ChainHead {
  WORD first = 0, last = 0;
};
struct Link {
  WORD label = 0, entry = 0, next = 0, previous = 0;
};
ChainHead ReadHead(const Drawing& d, int layer);
void WriteHead(const Drawing& d, int layer, const ChainHead& h);
Link ReadLink(const Drawing& d, std::size_t offset);
void WriteLink(const Drawing& d, std::size_t offset, const Link& l);
// Whether `offset` names a whole link of the used chain block.
bool IsLink(const Drawing& d, std::size_t offset);
// Whether `offset` names a whole entry of the object table.
bool IsEntry(const Drawing& d, std::size_t offset);
// The links of a layer's chain from its first link along the next links.
// A link or entry offset outside its block, or a chain longer than the
// block's links (a loop), raises 2.
std::vector<Link> ChainOf(const Drawing& d, int layer);

// The points an object needs for its conversion (0: any number).
std::size_t PointsNeeded(BYTE type);

}  // namespace vimbrel
