// Segments: growable global blocks behind a 12-byte header (used size,
// allocated size, allocation unit, each 32 bits little-endian). The header
// is checked against the block before any byte is moved, so a handle that
// is not a segment fails the call instead of being written past its end.
#include "ostrel/OsFunctions.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::uint64_t kHeader = 12;
constexpr std::uint64_t kLimit = 0xFFFF;
constexpr UINT kSegmentFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;

struct Header {
  std::uint32_t used;
  std::uint32_t allocated;
  std::uint32_t unit;
};

// The next multiple of the unit above the size (a full unit more when it is
// one already), at most the limit; 0 for a unit of 0, which rounds nothing.
std::uint32_t Rounded(std::uint64_t size, std::uint32_t unit) {
  if (unit == 0) return 0;
  return static_cast<std::uint32_t>(std::min((size / unit + 1) * unit, kLimit));
}

void WriteHeader(BYTE* block, const Header& header) {
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter writer(bytes);
  writer.U32(header.used);
  writer.U32(header.allocated);
  writer.U32(header.unit);
  std::memcpy(block, bytes.data(), bytes.size());
}

// A segment locked for one call, with its header read and checked.
class Segment {
 public:
  explicit Segment(HGLOBAL handle) : handle_(handle), block_(handle ? static_cast<BYTE*>(GlobalLock(handle)) : nullptr) {
    if (!block_) return;
    const std::uint64_t blockSize = GlobalSize(handle);
    tv::ByteReader reader(block_, static_cast<size_t>(std::min(blockSize, kHeader)));
    header_.used = reader.U32();
    header_.allocated = reader.U32();
    header_.unit = reader.U32();
    ok_ = reader.ok() && header_.used >= kHeader && header_.used <= header_.allocated &&
          header_.allocated <= std::min(blockSize, kLimit);
  }
  ~Segment() {
    if (block_) GlobalUnlock(handle_);
  }
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  bool ok() const { return ok_; }
  Header& header() { return header_; }
  BYTE* block() { return block_; }
  void Store() { WriteHeader(block_, header_); }

  // Where an offset lies in the block: -1 is the end of the used part; any
  // other negative offset is none.
  std::optional<std::uint64_t> Position(int offset) const {
    if (offset == -1) return header_.used;
    if (offset < 0) return std::nullopt;
    return static_cast<std::uint64_t>(offset) + kHeader;
  }

 private:
  HGLOBAL handle_;
  BYTE* block_;
  Header header_{};
  bool ok_ = false;
};

}  // namespace

HGLOBAL OS_AllocSeg(UINT nUnit, UINT nSize) {
  const std::uint64_t used = std::uint64_t{nSize} + kHeader;
  if (used > kLimit) return nullptr;
  const std::uint32_t allocated = Rounded(used, nUnit);
  if (allocated == 0) return nullptr;
  HGLOBAL segment = GlobalAlloc(kSegmentFlags, allocated);
  if (!segment) return nullptr;
  auto* block = static_cast<BYTE*>(GlobalLock(segment));
  WriteHeader(block, Header{static_cast<std::uint32_t>(used), allocated, nUnit});
  GlobalUnlock(segment);
  return segment;
}

int OS_ResizeSeg(HGLOBAL hSeg, int nOffset, UINT nExtra) {
  Header header{};
  std::uint64_t need = 0;
  {
    Segment segment(hSeg);
    if (!segment.ok()) return 0;
    const auto base = segment.Position(nOffset);
    if (!base) return 0;
    header = segment.header();
    need = *base + nExtra;
  }
  if (need > kLimit) return 0;
  // Never below the used size: the bytes in use stay in the block.
  need = std::max<std::uint64_t>(need, header.used);
  if (header.allocated >= need && nExtra != 0) return 1;
  const std::uint32_t allocated = Rounded(need, header.unit);
  if (allocated == 0 || !GlobalReAlloc(hSeg, allocated, GMEM_MOVEABLE | GMEM_ZEROINIT)) return 0;
  Segment segment(hSeg);
  if (!segment.block()) return 0;
  segment.header() = header;
  segment.header().allocated = allocated;
  segment.Store();
  return 1;
}

int OS_InflateSeg(HGLOBAL hSeg, int nOffset, UINT nCount) {
  Segment segment(hSeg);
  const auto at = segment.ok() ? segment.Position(nOffset) : std::nullopt;
  if (!at) return 0;
  Header& header = segment.header();
  if (std::uint64_t{header.used} + nCount > header.allocated) return 0;
  if (*at >= header.used) return 1;
  std::memmove(segment.block() + *at + nCount, segment.block() + *at, header.used - *at);
  header.used += nCount;
  segment.Store();
  return 1;
}

int OS_CompressSeg(HGLOBAL hSeg, int nOffset, UINT nCount) {
  Segment segment(hSeg);
  const auto at = segment.ok() ? segment.Position(nOffset) : std::nullopt;
  if (!at) return 0;
  Header& header = segment.header();
  if (nCount > header.used - kHeader) return 0;
  if (*at + nCount >= header.used) return 1;
  std::memmove(segment.block() + *at, segment.block() + *at + nCount, header.used - *at - nCount);
  header.used -= nCount;
  segment.Store();
  return 1;
}

int OS_WriteSeg(HGLOBAL hSeg, int nOffset, UINT nLength, const void* lpData) {
  if (!lpData) return 0;
  Segment segment(hSeg);
  const auto at = segment.ok() ? segment.Position(nOffset) : std::nullopt;
  if (!at) return 0;
  Header& header = segment.header();
  const std::uint64_t end = *at + nLength;
  if (end > header.allocated) return 0;
  std::memcpy(segment.block() + *at, lpData, nLength);
  if (end > header.used) {
    header.used = static_cast<std::uint32_t>(end);
    segment.Store();
  }
  return 1;
}

int OS_ReadSeg(HGLOBAL hSeg, int nOffset, UINT nLength, void* lpTarget) {
  if (!lpTarget) return 0;
  Segment segment(hSeg);
  if (!segment.ok()) return 0;
  const Header& header = segment.header();
  std::optional<std::uint64_t> at;
  if (nOffset == -1) {
    if (nLength <= header.used - kHeader) at = header.used - nLength;
  } else {
    at = segment.Position(nOffset);
  }
  if (!at || *at + nLength > header.used) return 0;
  std::memcpy(lpTarget, segment.block() + *at, nLength);
  return 1;
}
