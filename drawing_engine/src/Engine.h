#pragma once
// The engine's inner machinery shared by every source file: its exception,
// engine blocks, the bounds-checked view of a block's bytes, the container
// that the running call made current, its header fields and the room checks
// that grow a block before anything is appended to it.
#include "grafex/GrafexTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace grafex {

// The engine's one exception: an id of its string table (0 to 20). It never
// leaves the library: every exported function catches it.
class CBriselException {
 public:
  explicit CBriselException(int id) : id_(id) {}
  int id() const { return id_; }

 private:
  int id_;
};
[[noreturn]] void Raise(int id);

// ------------------------------------------------------------ engine blocks

constexpr std::size_t kStep = 512;
// One whole 512-byte step above n, even when n is a multiple of 512.
constexpr std::size_t RoundedSize(std::size_t n) { return (n / kStep + 1) * kStep; }
// The largest request whose rounded size still fits a 16-bit size word.
constexpr std::size_t kMaxRequest = 126 * kStep - 1;
constexpr std::size_t kBlockLimit = 64000;  // no block is used beyond this

HGLOBAL EngineAlloc(std::size_t size);  // null for 0; raises 3
void EngineRealloc(HGLOBAL& handle, std::size_t size);  // raises 1 or 3
BYTE* EngineLock(HGLOBAL handle);  // raises 1
int EngineUnlock(HGLOBAL handle);
int EngineFree(HGLOBAL handle);
std::size_t EngineSize(HGLOBAL handle);  // raises 1
// The value a 16-bit size word records for a block of that real size.
inline WORD RecordedSize(std::size_t real) { return static_cast<WORD>(real > 0xFFFF ? 0xFFFF : real); }
inline DWORD HandleValue(HGLOBAL h) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(h)); }
inline HGLOBAL HandleFromValue(DWORD v) { return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(v)); }

// ------------------------------------------------------------ byte views

// The bytes of one locked block. Every access is checked against the block's
// real size; a record that would lie outside it is a damaged container
// (error 2), never a read or write past the block.
class Bytes {
 public:
  Bytes() = default;
  Bytes(BYTE* data, std::size_t size) : data_(data), size_(size) {}

  BYTE* data() const { return data_; }
  std::size_t size() const { return size_; }
  BYTE* At(std::size_t offset, std::size_t count) const;

  BYTE U8(std::size_t o) const { return *At(o, 1); }
  WORD U16(std::size_t o) const;
  short I16(std::size_t o) const { return static_cast<short>(U16(o)); }
  DWORD U32(std::size_t o) const;
  LONG I32(std::size_t o) const { return static_cast<LONG>(U32(o)); }
  RECT Rect(std::size_t o) const;
  RGBTRIPLE Colour(std::size_t o) const;

  void SetU8(std::size_t o, BYTE v) const { *At(o, 1) = v; }
  void SetU16(std::size_t o, WORD v) const;
  void SetI16(std::size_t o, short v) const { SetU16(o, static_cast<WORD>(v)); }
  void SetU32(std::size_t o, DWORD v) const;
  void SetI32(std::size_t o, LONG v) const { SetU32(o, static_cast<DWORD>(v)); }
  void SetRect(std::size_t o, const RECT& r) const;
  void SetColour(std::size_t o, const RGBTRIPLE& c) const;
  void Copy(std::size_t o, const void* from, std::size_t count) const;
  void Move(std::size_t to, std::size_t from, std::size_t count) const;
  void Zero(std::size_t o, std::size_t count) const;

 private:
  BYTE* data_ = nullptr;
  std::size_t size_ = 0;
};

// ------------------------------------------------------------ container header

namespace hdr {
constexpr std::size_t kSize = 2640;
constexpr std::size_t kMagic = 0, kVersion = 7, kSubversion = 8, kDescriptors = 12;
constexpr std::size_t kFullWindow = 116, kWindow = 132, kViewport = 148, kVisible = 164;
constexpr std::size_t kScale = 180, kLayers = 181, kFactor = 437, kSelC = 438, kSelLine = 441;
constexpr std::size_t kBkc = 442, kMslc = 445, kMslLine = 448, kLbView = 449;
constexpr std::size_t kNextLabel = 452, kNextMLabel = 454;
constexpr std::size_t kDefLayer = 456, kLStyle = 457, kLColor = 458, kLWidth = 461;
constexpr std::size_t kBStyle = 462, kBColor = 463, kObjBkMode = 466, kBkColor = 467;
constexpr std::size_t kFHeight = 472, kFEscape = 476, kFOrient = 480, kFNumber = 484;
constexpr std::size_t kFFamPitch = 485, kFontFlags = 486, kFColor = 488, kFBkColor = 491;
constexpr std::size_t kDestroyed = 496, kModified = 498, kProx = 499, kSelRect = 500;
constexpr std::size_t kBorgX = 516, kBorgY = 520, kPoly = 524, kMpMode = 525, kBkMode = 526;
constexpr std::size_t kDrawRect = 528, kWorkRect = 544, kLastChanged = 560, kPrevious = 576;
constexpr std::size_t kFontTable = 592, kFontEntry = 32, kFontCount = 64;
}  // namespace hdr

constexpr int kBlocks = 13;
// Block numbers.
enum : int {
  kMObjects = 0, kObjects = 1, kRecords = 2, kRects = 3, kColours = 4,
  kPointsX = 5, kPointsY = 6, kPointTags = 7, kTextRecords = 8, kStrings = 9,
  kLayerChains = 10, kSelection = 11, kExtra = 12
};
constexpr std::size_t kChainHeads = 1024;

// The container of the running call. Exported functions store its handle,
// lock it, and unlock it on every way out.
struct CurrentContainer {
  HMGU handle = nullptr;
  Bytes header;
  Bytes blocks[kBlocks];
};
CurrentContainer& Current();
// Clears the module-wide state (tests).
void ResetEngineState();

// Makes the container current and reaches its header and its 13 blocks;
// raises 1 for a handle that cannot be locked, 2 for sizes that do not hold.
void LockContainer(HMGU handle);
// Only the header (the block-by-block rebuild reaches no block).
void LockHeader(HMGU handle);
int UnlockContainer();
// The catch-time release: drops the current container, returns the id.
WORD ReleaseOnException(const CBriselException& e);

inline const Bytes& Header() { return Current().header; }
inline const Bytes& Block(int i) { return Current().blocks[i]; }
HGLOBAL BlockHandle(int block);
void SetBlockHandle(int block, HGLOBAL h);
WORD Used(int block);
void SetUsed(int block, WORD used);
WORD Allocated(int block);
void SetAllocated(int block, WORD allocated);
// Re-reaches a block after its handle or size changed.
void RefetchBlock(int block);

void SetModified();
// Counters and rectangles of the header.
inline RECT HeaderRect(std::size_t o) { return Header().Rect(o); }
inline void SetHeaderRect(std::size_t o, const RECT& r) { Header().SetRect(o, r); }

// Room checks (growth, and compaction of destroyed objects when allowed).
void GrowBlock(int block, std::size_t size);  // blocks 5 to 7 grow together
int RoomInBlock(int block, std::size_t n, bool allow);
int RoomForObject(int type, std::size_t points, bool selected, std::size_t textLength);
// Room for n more points in blocks 5 to 7.
inline int RoomForPoints(std::size_t n, bool allow) { return RoomInBlock(kPointsX, 2 * n, allow); }

// Compaction of the current container (removes destroyed objects).
int CompactContainer();
// The first steps of saving and of handing out blocks: compaction when
// destroyed objects wait, then an empty selection.
void PrepareForOutput();

}  // namespace grafex
