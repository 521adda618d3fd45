// The current container: locking, growth, the error box, and the locked
// view of a packed drawing.
#include "Container.h"

#include <algorithm>

namespace vimbrel {

namespace {

// The blocks whose requests are small: they always grow by one step.
bool GrowsByStep(int block) {
  return block == kObjects || block == kRecords || block == kRects || block == kColours ||
         block == kTextRecords || block == kChains || block == kSelection;
}

constexpr int kUnlockOrder[kBlocks] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11};

}  // namespace

CurrentContainer& Current() {
  static CurrentContainer current;
  return current;
}

void ResetLibraryState() { Current() = CurrentContainer(); }

void CurrentContainer::Lock(void* handle) {
  HGLOBAL h = static_cast<HGLOBAL>(handle);
  if (!IsOurs(h, Kind::kContainer)) Raise(kErrLock);
  drawing_ = Drawing();
  BYTE* p = LockBlock(h, Kind::kContainer);
  // Set only once the header is locked, and each span only once its block is locked, so that
  // Release after an error undoes exactly the locks taken.
  handle_ = h;
  drawing_.header = Span(p, BlockSize(h));
  for (int i = 0; i < kBlocks; ++i) {
    HGLOBAL b = drawing_.Handle(i);
    if (!b) continue;
    drawing_.blocks[i] = Span(LockBlock(b, Kind::kBlock), BlockSize(b));
  }
}

void CurrentContainer::Unlock() {
  // The block handles are read from the header's bytes, so the header is unlocked last. Clearing
  // each span at once keeps Release from unlocking that block a second time if a later unlock
  // raises.
  for (int i : kUnlockOrder)
    if (drawing_.blocks[i].data()) UnlockBlock(drawing_.Handle(i)), drawing_.blocks[i] = Span();
  UnlockBlock(handle_);
  handle_ = nullptr;
  drawing_ = Drawing();
}

void CurrentContainer::Release() {
  if (!handle_) return;
  for (int i : kUnlockOrder)
    if (drawing_.blocks[i].data()) GlobalUnlock(drawing_.Handle(i));
  GlobalUnlock(handle_);
  handle_ = nullptr;
  drawing_ = Drawing();
}

void CurrentContainer::Refetch(int block) {
  HGLOBAL h = drawing_.Handle(block);
  drawing_.blocks[block] = h ? Span(LockBlock(h, Kind::kBlock), BlockSize(h)) : Span();
}

bool CurrentContainer::Grow(int block, std::size_t size) {
  if (size == 0) return false;
  if (size > kBlockLimit) Raise(kErrLimit);
  // A record's single point offset indexes X, Y and Z alike, so the three blocks must keep the
  // same size.
  const bool points = block >= kPointsX && block <= kPointsZ;
  const int first = points ? kPointsX : block, last = points ? kPointsZ : block;
  for (int b = first; b <= last; ++b) {
    HGLOBAL h = drawing_.Handle(b);
    if (h) {
      UnlockBlock(h);
      // Cleared before the reallocation: if that raises, Release must not unlock this block again.
      drawing_.blocks[b] = Span();
      ReallocBlock(h, size);
    } else {
      h = NewBlock(size, Kind::kBlock);
      header().SetU32(Descriptor(b), HandleValue(h));
    }
    header().SetU16(Descriptor(b) + 6, static_cast<WORD>(size));
    // Reallocation can move the block, so the old address must not be used again.
    Refetch(b);
  }
  return true;
}

// Compaction can run in here and move entries, so object offsets found before a call for the
// object table must be looked up again.
void CurrentContainer::SecureRoom(int block, std::size_t n) {
  const auto fits = [&] { return drawing_.Used(block) + n <= drawing_.Allocated(block); };
  if (fits()) return;
  if (block == kObjects && header().U16(hdr::kDestroyed) > 20) {
    CompactContainer();
    if (fits()) return;
  }
  // A 600-byte string that does not fit in 512 allocated bytes grows the block to 1112, while a
  // 10-byte record grows it to 1024. Steps from 512 end at 65024, as the next would pass the limit
  // and raise error 4.
  const std::size_t step = GrowsByStep(block) || n <= kStep ? kStep : n;
  Grow(block, drawing_.Allocated(block) + step);
}

void CurrentContainer::ReplaceBlock(int block, std::size_t size, const std::vector<std::uint8_t>& bytes) {
  // The new block is made and filled before the old one is freed, so a failed allocation leaves
  // the old contents in place. The used size is left to the caller.
  HGLOBAL fresh = NewBlock(std::max(size, bytes.size()), Kind::kBlock);
  const Span view = fresh ? Span(LockBlock(fresh, Kind::kBlock), BlockSize(fresh)) : Span();
  view.Write(0, bytes);
  HGLOBAL old = drawing_.Handle(block);
  if (old) {
    UnlockBlock(old);
    drawing_.blocks[block] = Span();
    FreeBlock(old);
  }
  header().SetU32(Descriptor(block), HandleValue(fresh));
  header().SetU16(Descriptor(block) + 6, static_cast<WORD>(BlockSize(fresh)));
  drawing_.blocks[block] = view;
}

void ErrorBox(int id) {
  char text[256] = {}, caption[256] = {};
  LoadString(tv::ThisModule(), static_cast<UINT>(id), text, sizeof text);
  LoadString(tv::ThisModule(), 0, caption, sizeof caption);
  MessageBox(GetActiveWindow(), text, caption, MB_OK | MB_ICONWARNING);
  Current().Release();
}

// ------------------------------------------------------------ PackedLock

PackedLock::PackedLock(void* handle) : handle_(static_cast<HGLOBAL>(handle)) {
  if (!IsOurs(handle_, Kind::kPacked)) Raise(kErrLock);
  drawing_.header = Span(LockBlock(handle_, Kind::kPacked), BlockSize(handle_));
  // A constructor that throws gets no destructor call, so the locks taken so far are undone here.
  try {
    for (int i : pk::kBlocks) {
      HGLOBAL b = drawing_.Handle(i);
      if (!b) continue;
      drawing_.blocks[i] = Span(LockBlock(b, Kind::kBlock), BlockSize(b));
      locked_.push_back(b);
    }
  } catch (...) {
    for (HGLOBAL b : locked_) GlobalUnlock(b);
    GlobalUnlock(handle_);
    throw;
  }
}

PackedLock::~PackedLock() {
  // GlobalUnlock is called directly because UnlockBlock can raise, which a destructor must not do.
  for (HGLOBAL b : locked_) GlobalUnlock(b);
  GlobalUnlock(handle_);
}

}  // namespace vimbrel
