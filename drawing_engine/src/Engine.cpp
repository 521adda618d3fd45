// Engine blocks, checked byte views and the current container.
#include "Engine.h"

#include <algorithm>
#include <cstring>

namespace grafex {

void Raise(int id) { throw CBriselException(id); }

// ------------------------------------------------------------ engine blocks
// An engine block is a movable, shareable, zero-filled global memory block of
// the platform: its handle stays valid when it grows (the data may move), and
// the clipboard forms can hand it on as it is. Locking only reads the data
// pointer, so a block is never left locked and can always move.

HGLOBAL EngineAlloc(std::size_t size) {
  if (size == 0) return nullptr;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, RoundedSize(size));
  if (!h) Raise(SK_ERR_ALLOC);
  return h;
}

void EngineRealloc(HGLOBAL& handle, std::size_t size) {
  if (!handle || GlobalSize(handle) == 0) Raise(SK_ERR_LOCK);
  // If GlobalReAlloc fails, the old block stays valid and handle still names it, since it is
  // replaced after the check. The zero-fill covers just the added bytes, so existing data
  // survives.
  HGLOBAL h = GlobalReAlloc(handle, RoundedSize(size), GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (!h) Raise(SK_ERR_ALLOC);
  handle = h;
}

BYTE* EngineLock(HGLOBAL handle) {
  if (!handle) Raise(SK_ERR_LOCK);
  auto* p = static_cast<BYTE*>(GlobalLock(handle));
  if (!p) Raise(SK_ERR_LOCK);
  GlobalUnlock(handle);
  return p;
}

int EngineUnlock(HGLOBAL) { return 1; }

int EngineFree(HGLOBAL handle) {
  if (handle) GlobalFree(handle);
  return 1;
}

std::size_t EngineSize(HGLOBAL handle) {
  const std::size_t n = handle ? GlobalSize(handle) : 0;
  if (n == 0) Raise(SK_ERR_LOCK);
  return n;
}

// ------------------------------------------------------------ byte views

BYTE* Bytes::At(std::size_t offset, std::size_t count) const {
  // Comparing count with size_ - offset avoids a sum that could wrap around; offset is tested
  // first so that the subtraction cannot wrap either. With size 10 and offset 8, a count of 4
  // exceeds the 2 left and raises.
  if (!data_ || offset > size_ || count > size_ - offset) Raise(SK_ERR_DATABASE);
  return data_ + offset;
}

WORD Bytes::U16(std::size_t o) const {
  const BYTE* p = At(o, 2);
  return static_cast<WORD>(p[0] | p[1] << 8);
}

DWORD Bytes::U32(std::size_t o) const {
  const BYTE* p = At(o, 4);
  // Assembled low byte first, which works at odd offsets too. The casts come before the shifts
  // because a BYTE promotes to int, where a shift by 24 could reach the sign bit.
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

RECT Bytes::Rect(std::size_t o) const { return RECT{I32(o), I32(o + 4), I32(o + 8), I32(o + 12)}; }

RGBTRIPLE Bytes::Colour(std::size_t o) const {
  const BYTE* p = At(o, 3);
  return RGBTRIPLE{p[0], p[1], p[2]};
}

void Bytes::SetU16(std::size_t o, WORD v) const {
  BYTE* p = At(o, 2);
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

void Bytes::SetU32(std::size_t o, DWORD v) const {
  BYTE* p = At(o, 4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

void Bytes::SetRect(std::size_t o, const RECT& r) const {
  SetI32(o, r.left);
  SetI32(o + 4, r.top);
  SetI32(o + 8, r.right);
  SetI32(o + 12, r.bottom);
}

void Bytes::SetColour(std::size_t o, const RGBTRIPLE& c) const {
  BYTE* p = At(o, 3);
  p[0] = c.rgbtBlue;
  p[1] = c.rgbtGreen;
  p[2] = c.rgbtRed;
}

void Bytes::Copy(std::size_t o, const void* from, std::size_t count) const {
  if (count) std::memcpy(At(o, count), from, count);
}

void Bytes::Move(std::size_t to, std::size_t from, std::size_t count) const {
  if (!count) return;
  At(to, count);
  std::memmove(data_ + to, At(from, count), count);
}

void Bytes::Zero(std::size_t o, std::size_t count) const {
  if (count) std::memset(At(o, count), 0, count);
}

// ------------------------------------------------------------ current container

CurrentContainer& Current() {
  static CurrentContainer current;
  return current;
}

HMGU& RecentContainer();
void ResetEngineState() {
  Current() = CurrentContainer{};
  RecentContainer() = nullptr;
}

namespace {
// A descriptor takes 8 bytes: the handle at 0, the used size at 4, the allocated size at 6. Block
// 5 starts at 12 + 40 = 52, so its used size is at 56.
std::size_t DescriptorOffset(int block) { return hdr::kDescriptors + 8 * static_cast<std::size_t>(block); }
}  // namespace

HGLOBAL BlockHandle(int block) { return HandleFromValue(Header().U32(DescriptorOffset(block))); }
void SetBlockHandle(int block, HGLOBAL h) { Header().SetU32(DescriptorOffset(block), HandleValue(h)); }
WORD Used(int block) { return Header().U16(DescriptorOffset(block) + 4); }
void SetUsed(int block, WORD used) { Header().SetU16(DescriptorOffset(block) + 4, used); }
WORD Allocated(int block) { return Header().U16(DescriptorOffset(block) + 6); }
void SetAllocated(int block, WORD allocated) { Header().SetU16(DescriptorOffset(block) + 6, allocated); }

// The view holds a raw pointer and a size, so it goes stale when the block is reallocated. This
// must run after the new handle is stored, since it reads the handle from the header.
void RefetchBlock(int block) {
  HGLOBAL h = BlockHandle(block);
  Current().blocks[block] = Bytes(EngineLock(h), EngineSize(h));
}

void LockHeader(HMGU handle) {
  CurrentContainer& c = Current();
  // Old views are dropped before anything can raise, so a failure leaves no views of the previous
  // container behind.
  c = CurrentContainer{};
  c.handle = handle;
  const std::size_t size = EngineSize(handle);
  if (size < hdr::kSize) Raise(SK_ERR_LOCK);
  c.header = Bytes(EngineLock(handle), size);
}

void LockContainer(HMGU handle) {
  // The header comes first because the block handles and sizes are read from it.
  LockHeader(handle);
  for (int i = 0; i < kBlocks; ++i) {
    RefetchBlock(i);
    // A used size beyond the block's bytes is a damaged container.
    if (Used(i) > Block(i).size()) Raise(SK_ERR_DATABASE);
  }
  if (Used(kLayerChains) < kChainHeads) Raise(SK_ERR_DATABASE);
}

int UnlockContainer() {
  const bool had = Current().header.data() != nullptr;
  Current() = CurrentContainer{};
  return had ? 1 : 0;
}

WORD ReleaseOnException(const CBriselException& e) {
  UnlockContainer();
  return static_cast<WORD>(e.id());
}

void SetModified() { Header().SetU8(hdr::kModified, 1); }

// ------------------------------------------------------------ growth and room

void GrowBlock(int block, std::size_t size) {
  // Never below the used bytes, never beyond what a 16-bit size word records.
  size = std::min(std::max<std::size_t>(size, Used(block)), kMaxRequest);
  // The three point blocks grow to the same size, so RoomInBlock can measure block 5 on behalf of
  // all three.
  const bool points = block >= kPointsX && block <= kPointTags;
  const int first = points ? kPointsX : block, last = points ? kPointTags : block;
  for (int i = first; i <= last; ++i) {
    HGLOBAL h = BlockHandle(i);
    EngineRealloc(h, size);
    // The reallocation may return another handle, so it is stored at once: if a later block in the
    // loop raises, the header still names live blocks.
    SetBlockHandle(i, h);
    RefetchBlock(i);
    SetAllocated(i, RecordedSize(Block(i).size()));
  }
}

// Makes room for n more bytes in a block: 1 when they fit, perhaps after compaction or growth, 0
// when they cannot. Both may move data, so pointers and object offsets taken before the call must
// be fetched again after it.
int RoomInBlock(int block, std::size_t n, bool allow) {
  if (block >= kPointsX && block <= kPointTags) block = kPointsX;
  const bool compactable = block == kObjects || block == kRects || block == kPointsX || block == kStrings;
  if (Used(block) + n > kBlockLimit) {
    if (!compactable || !allow || Header().U16(hdr::kDestroyed) == 0) return 0;
    CompactContainer();
    if (Used(block) + n > kBlockLimit) return 0;
  }
  // An exact fit counts as too little. With 500 used, 512 allocated and 14 wanted, 514 is not
  // below 512, so GrowBlock is asked for 512 + 512 = 1024, which RoundedSize makes 1536.
  if (Used(block) + n < Allocated(block)) return 1;
  // Past 20 destroyed objects, compaction is tried first and may save the growth.
  if (block == kObjects && Header().U16(hdr::kDestroyed) > 20) {
    CompactContainer();
    if (Used(block) + n < Allocated(block)) return 1;
  }
  if (block == kMObjects && !allow) return 0;
  GrowBlock(block, Allocated(block) + (n <= kStep ? kStep : n));
  return 1;
}

int RoomForObject(int type, std::size_t points, bool selected, std::size_t textLength) {
  if (type == SK_MOBJECT) {
    // A selected M-object takes its members from the selection, at 4 bytes an entry: 12 used bytes
    // give 3 members and a record of 28 + 6 = 34 bytes.
    const std::size_t members = selected ? Used(kSelection) / 4 : points;
    return RoomInBlock(kMObjects, 28 + 2 * members, true);
  }
  // These checks append nothing, so a 0 from a later one leaves no half-added object; blocks
  // already grown stay grown.
  if (!RoomInBlock(kObjects, 14, true) || !RoomInBlock(kRecords, 10, true) || !RoomInBlock(kRects, 20, true) ||
      !RoomInBlock(kColours, 10, true))
    return 0;
  if (type == SK_TEXT && (!RoomInBlock(kTextRecords, 16, true) || !RoomInBlock(kStrings, textLength, true)))
    return 0;
  if (points && !RoomForPoints(points, true)) return 0;
  if (!RoomInBlock(kLayerChains, 8, true)) return 0;
  if (selected && !RoomInBlock(kSelection, 4, true)) return 0;
  return 1;
}

}  // namespace grafex

namespace grafex {
HMGU& RecentContainer() {
  static HMGU recent = nullptr;
  return recent;
}
}  // namespace grafex
