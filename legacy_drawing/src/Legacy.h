#pragma once
// The library's inner machinery: its error, its memory blocks, the checked
// view of a block's bytes, the layouts of the two headers and the view of a
// drawing (header and thirteen blocks) that every operation reads through.
#include "vimbrel/Vimbrel.h"

#include "win32/ByteIO.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vimbrel {

// The library's one error: an id of its string table (1 to 18). Every
// export catches it and shows it in the error box.
class CBriselException {
 public:
  explicit CBriselException(int id) : id_(id) {}
  int id() const { return id_; }

 private:
  int id_;
};
[[noreturn]] void Raise(int id);

enum : int {
  kErrLock = 1, kErrDamaged = 2, kErrAlloc = 3, kErrLimit = 4, kErrUnlock = 6, kErrFree = 10,
  kErrLabel = 13, kErrVersion = 16, kErrOption = 18
};

// ------------------------------------------------------------ memory blocks

constexpr std::size_t kBlockLimit = 65534;
constexpr std::size_t kStep = 512;

// What a handle made by the library stands for. Only such handles are ever
// locked or freed: a handle read from a file or a caller is checked first.
enum class Kind { kContainer, kPacked, kBlock, kImage };

HGLOBAL NewBlock(std::size_t size, Kind kind);  // null for 0; raises 3
bool IsOurs(HGLOBAL handle, Kind kind);
BYTE* LockBlock(HGLOBAL handle, Kind kind);  // raises 1
void UnlockBlock(HGLOBAL handle);            // raises 6
void FreeBlock(HGLOBAL handle);              // raises 10; null is skipped
// Reallocates an unlocked block, zero-filling the new part; raises 3.
void ReallocBlock(HGLOBAL handle, std::size_t size);
std::size_t BlockSize(HGLOBAL handle);
std::size_t LiveBlockCount();

// The blocks a creation or a load made so far: freed again unless the whole
// operation succeeded and kept them.
class NewBlocks {
 public:
  NewBlocks() = default;
  NewBlocks(const NewBlocks&) = delete;
  NewBlocks& operator=(const NewBlocks&) = delete;
  ~NewBlocks();
  HGLOBAL Add(std::size_t size, Kind kind);
  void Keep() { made_.clear(); }

 private:
  std::vector<HGLOBAL> made_;
};

inline DWORD HandleValue(HGLOBAL h) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(h)); }
inline HGLOBAL HandleFromValue(DWORD v) { return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(v)); }

// ------------------------------------------------------------ byte views

// Bytes of one block (locked, or a buffer being loaded). Every field is read
// through tv::ByteReader and written through tv::ByteWriter; a field that
// does not lie inside the bytes raises error 2.
class Span {
 public:
  Span() = default;
  Span(BYTE* data, std::size_t size) : data_(data), size_(size) {}

  BYTE* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool Holds(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }

  tv::ByteReader Reader(std::size_t offset, std::size_t count) const;
  void Write(std::size_t offset, std::span<const std::uint8_t> bytes) const;

  BYTE U8(std::size_t o) const { return Reader(o, 1).U8(); }
  WORD U16(std::size_t o) const { return Reader(o, 2).U16(); }
  short I16(std::size_t o) const { return static_cast<short>(U16(o)); }
  DWORD U32(std::size_t o) const { return Reader(o, 4).U32(); }
  void SetU8(std::size_t o, BYTE v) const;
  void SetU16(std::size_t o, WORD v) const;
  void SetI16(std::size_t o, short v) const { SetU16(o, static_cast<WORD>(v)); }
  void SetU32(std::size_t o, DWORD v) const;
  std::vector<std::uint8_t> Copy(std::size_t o, std::size_t count) const;
  void Zero(std::size_t o, std::size_t count) const;

 private:
  BYTE* data_ = nullptr;
  std::size_t size_ = 0;
};

// ------------------------------------------------------------ layouts

constexpr int kBlocks = 13;
enum : int {
  kMObjects = 0, kObjects = 1, kRecords = 2, kRects = 3, kColours = 4, kPointsX = 5, kPointsY = 6,
  kPointsZ = 7, kTextRecords = 8, kStrings = 9, kChains = 10, kSelection = 11, kExtra = 12
};
constexpr std::size_t kEntrySize = 10, kLinkSize = 8, kChainHeads = 1024, kSelectionEntry = 4;
constexpr std::size_t kMObjectHead = 18;
constexpr int kLayerCount = 256, kFaceCount = 64;
constexpr std::size_t kFaceSize = 32;

// Both headers: magic, version, subversion and the block descriptors
// {DWORD handle, WORD used, WORD allocated} at 12 + 8 * block.
constexpr std::size_t kMagic = 0, kVersion = 7, kSubversion = 8, kDescriptors = 12;
inline std::size_t Descriptor(int block) { return kDescriptors + 8 * static_cast<std::size_t>(block); }

namespace hdr {  // the container header
constexpr std::size_t kSize = 2552;
constexpr std::size_t kFullRect = 116, kMapping = 124, kViewport = 132, kViewRect = 140, kScale = 148;
constexpr std::size_t kLayers = 149, kFactor = 405, kSelC = 406, kSelLine = 409, kBkc = 410, kMslc = 413;
constexpr std::size_t kMslLine = 416, kLbView = 417, kNextLabel = 418, kNextMLabel = 420, kDefLayer = 422;
constexpr std::size_t kLStyle = 423, kLColor = 424, kLWidth = 427, kBStyle = 428, kBColor = 429;
constexpr std::size_t kBkColor = 433, kFHeight = 436, kFEscape = 438, kFOrient = 440, kFNumber = 442;
constexpr std::size_t kFFamPitch = 443, kFontBits = 444, kFColor = 446, kFBkColor = 449, kDestroyed = 452;
constexpr std::size_t kModified = 454, kProx = 455, kSelRect = 456, kBorgX = 464, kBorgY = 466;
constexpr std::size_t kPoly = 468, kMpMode = 469, kBkMode = 470, kDrawRect = 472, kWorkRect = 480;
constexpr std::size_t kLastMerged = 488, kFaces = 504;
}  // namespace hdr

namespace pk {  // the packed header
constexpr std::size_t kSize = 128, kRect = 116, kCount = 124;
constexpr std::array<int, 10> kBlocks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
// The memory form: 6-byte groups {WORD ignored, WORD used, WORD allocated}
// from 10, the rectangle at 88, the object count at 96, the data from 98.
constexpr std::size_t kMemGroups = 10, kMemRect = 88, kMemCount = 96, kMemData = 98;
}  // namespace pk

// Which blocks a file stores, in their order.
constexpr std::array<int, 12> kContainerFileBlocks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

// A rectangle of four signed words, y up: top is the larger y.
struct ShortRect {
  short left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// A drawing as it is read: its header and its blocks. Reads of records are
// checked against the block's used size, writes against its real size.
struct Drawing {
  Span header;
  std::array<Span, kBlocks> blocks;

  WORD Used(int block) const { return header.U16(Descriptor(block) + 4); }
  WORD Allocated(int block) const { return header.U16(Descriptor(block) + 6); }
  void SetUsed(int block, std::size_t used) const { header.SetU16(Descriptor(block) + 4, static_cast<WORD>(used)); }
  HGLOBAL Handle(int block) const { return HandleFromValue(header.U32(Descriptor(block))); }
  // A reader over `count` bytes at `offset` of the block's used part.
  tv::ByteReader Read(int block, std::size_t offset, std::size_t count) const;
  bool InUsed(int block, std::size_t offset, std::size_t count) const {
    return offset <= Used(block) && count <= Used(block) - offset && blocks[block].Holds(offset, count);
  }
  ShortRect Rect(std::size_t offset) const;
  void SetRect(std::size_t offset, const ShortRect& r) const;
};

}  // namespace vimbrel
