// The library's memory blocks: the platform's movable global memory, with a
// record of every handle the library made, and the checked byte views.
#include "Legacy.h"
#include "FieldWriter.h"

#include <cstring>
#include <map>

namespace vimbrel {

namespace {

// Every live handle the library made, with what it stands for.
std::map<DWORD, Kind>& Made() {
  static std::map<DWORD, Kind> made;
  return made;
}

}  // namespace

void Raise(int id) { throw CBriselException(id); }

// Size 0 gives a null handle and no error, and no record is made. Images alone may exceed
// kBlockLimit. New memory is zeroed.
HGLOBAL NewBlock(std::size_t size, Kind kind) {
  if (size == 0) return nullptr;
  if (size > kBlockLimit && kind != Kind::kImage) Raise(kErrLimit);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!h) Raise(kErrAlloc);
  Made()[HandleValue(h)] = kind;
  return h;
}

// A handle counts only while it is recorded and only for the kind it was made as, so a freed
// handle or one of another kind is refused by LockBlock.
bool IsOurs(HGLOBAL handle, Kind kind) {
  const auto it = Made().find(HandleValue(handle));
  return handle && it != Made().end() && it->second == kind;
}

BYTE* LockBlock(HGLOBAL handle, Kind kind) {
  if (!IsOurs(handle, kind)) Raise(kErrLock);
  BYTE* p = static_cast<BYTE*>(GlobalLock(handle));
  if (!p) Raise(kErrLock);
  return p;
}

// GlobalUnlock returns nonzero while locks remain, so a block locked twice raises the error at the
// first unlock. Null and unrecorded handles are passed over.
void UnlockBlock(HGLOBAL handle) {
  if (handle && Made().count(HandleValue(handle)) && GlobalUnlock(handle)) Raise(kErrUnlock);
}

// Null is ignored, but a handle freed twice is no longer recorded and raises. GlobalFree returns
// null on success.
void FreeBlock(HGLOBAL handle) {
  if (!handle) return;
  const auto it = Made().find(HandleValue(handle));
  if (it == Made().end()) Raise(kErrFree);
  Made().erase(it);
  if (GlobalFree(handle)) Raise(kErrFree);
}

// The block may move, so a pointer from an earlier lock must not be used afterwards. Added bytes
// are zeroed.
void ReallocBlock(HGLOBAL handle, std::size_t size) {
  if (!GlobalReAlloc(handle, size, GMEM_MOVEABLE | GMEM_ZEROINIT)) Raise(kErrAlloc);
}

std::size_t BlockSize(HGLOBAL handle) { return handle ? GlobalSize(handle) : 0; }

NewBlocks::~NewBlocks() {
  for (HGLOBAL h : made_) {
    // A throw from a destructor during unwinding would end the program. Each handle has its own
    // try, so one failure does not keep the others from being freed.
    try {
      FreeBlock(h);
    } catch (const CBriselException&) {
      // The failure being reported is the one that matters.
    }
  }
}

HGLOBAL NewBlocks::Add(std::size_t size, Kind kind) {
  // Room is made before the block exists: push_back then cannot fail and lose a fresh handle.
  made_.reserve(made_.size() + 1);
  HGLOBAL h = NewBlock(size, kind);
  if (h) made_.push_back(h);
  return h;
}

std::size_t LiveBlockCount() { return Made().size(); }

// ------------------------------------------------------------ Span

tv::ByteReader Span::Reader(std::size_t offset, std::size_t count) const {
  // The reader is limited to the checked bytes, not to the rest of the span.
  if (!Holds(offset, count)) Raise(kErrDamaged);
  return tv::ByteReader(data_ + offset, count);
}

void Span::Write(std::size_t offset, std::span<const std::uint8_t> bytes) const {
  if (!Holds(offset, bytes.size())) Raise(kErrDamaged);
  if (!bytes.empty()) std::memcpy(data_ + offset, bytes.data(), bytes.size());
}

// The setters go through Write and so share its bounds check.
void Span::SetU8(std::size_t o, BYTE v) const { Write(o, FieldWriter<1>().U8(v).bytes()); }

void Span::SetU16(std::size_t o, WORD v) const { Write(o, FieldWriter<2>().U16(v).bytes()); }

void Span::SetU32(std::size_t o, DWORD v) const { Write(o, FieldWriter<4>().U32(v).bytes()); }

std::vector<std::uint8_t> Span::Copy(std::size_t o, std::size_t count) const { return Reader(o, count).Bytes(count); }

void Span::Zero(std::size_t o, std::size_t count) const {
  if (!Holds(o, count)) Raise(kErrDamaged);
  if (count) std::memset(data_ + o, 0, count);
}

// ------------------------------------------------------------ Drawing

tv::ByteReader Drawing::Read(int block, std::size_t offset, std::size_t count) const {
  // Two checks apply: InUsed for the block here, then the span's own in Reader.
  if (!InUsed(block, offset, count)) Raise(kErrDamaged);
  return blocks[block].Reader(offset, count);
}

// Four signed 16-bit values in the order left, top, right, bottom; SetRect writes the same 8
// bytes, so the two must change together.
ShortRect Drawing::Rect(std::size_t offset) const {
  tv::ByteReader r = header.Reader(offset, 8);
  ShortRect s;
  s.left = r.I16(), s.top = r.I16(), s.right = r.I16(), s.bottom = r.I16();
  return s;
}

void Drawing::SetRect(std::size_t offset, const ShortRect& s) const {
  header.Write(offset, FieldWriter<8>().I16(s.left).I16(s.top).I16(s.right).I16(s.bottom).bytes());
}

}  // namespace vimbrel
