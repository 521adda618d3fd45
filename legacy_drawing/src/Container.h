#pragma once
// The library's current container and the operations on it: locking all its
// blocks, growing them, the label search, compaction, and the error box that
// every export shows for a caught error.
#include "Legacy.h"

#include <new>

namespace vimbrel {

// The one current container of the library: set by each export that works
// on a container, cleared when its blocks are unlocked.
class CurrentContainer {
 public:
  // Makes the container current and locks its header and its 13 blocks.
  void Lock(void* handle);
  // Unlocks blocks 0 to 10, 12 and 11 and the header, then forgets them.
  void Unlock();
  // As Unlock, for the error path: nothing raises.
  void Release();

  bool active() const { return handle_ != nullptr; }
  const Drawing& drawing() const { return drawing_; }
  const Span& header() const { return drawing_.header; }

  // Grows a block to `size` bytes (blocks 5 to 7 together); 0 does nothing
  // and gives false.
  bool Grow(int block, std::size_t size);
  // Makes room for n more bytes after the used part of a block.
  void SecureRoom(int block, std::size_t n);
  // Replaces a block by a new one of `size` bytes holding `bytes`.
  void ReplaceBlock(int block, std::size_t size, const std::vector<std::uint8_t>& bytes);

 private:
  void Refetch(int block);

  HGLOBAL handle_ = nullptr;
  Drawing drawing_;
};

CurrentContainer& Current();
inline const Drawing& Cur() { return Current().drawing(); }
// Forgets the current container without touching its blocks (tests).
void ResetLibraryState();

// The entry offset of a label in the current object table, or -1. A label
// outside the table's range raises 13 when `strict`, else gives -1.
long FindLabel(WORD label, bool strict = true);
// Drops destroyed objects, texts and multi-objects; returns 1.
int CompactContainer();

// Shows error `id` with the library's caption (warning, OK, owned by the
// active window) and releases the current container.
void ErrorBox(int id);

// The frame of every export: the body's result, or `failure` after the
// error box.
template <typename R, typename F>
R Export(R failure, F&& body) {
  try {
    return body();
  } catch (const CBriselException& e) {
    ErrorBox(e.id());
  } catch (const std::bad_alloc&) {
    ErrorBox(kErrAlloc);
  }
  return failure;
}

// A packed drawing's header and used blocks, locked for the life of the
// object (also when an error ends the operation).
class PackedLock {
 public:
  explicit PackedLock(void* handle);
  ~PackedLock();
  PackedLock(const PackedLock&) = delete;
  PackedLock& operator=(const PackedLock&) = delete;
  const Drawing& drawing() const { return drawing_; }

 private:
  HGLOBAL handle_;
  std::vector<HGLOBAL> locked_;
  Drawing drawing_;
};

}  // namespace vimbrel
