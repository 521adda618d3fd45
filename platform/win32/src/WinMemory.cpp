#include "win32/WinMemory.h"

#include "win32/HandleTable.h"
#include "win32/WinError.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace tv {
namespace {

// The process's heap policy, the one place it is set (every program of the
// system loads this library): memory freed stays in the process for the
// next use instead of going back to the system at once. A page the system
// hands out anew costs far more than its use (about 60 us a page where the
// benchmarks run, against reading 4 KB from the page cache in under a
// microsecond): a project closed and another opened would pay that for
// every page of its objects again. The heap keeps up to 256 MB free at its
// top, grows 16 MB at a time (untouched pages cost nothing), and takes
// blocks below 32 MB from itself rather than from fresh mappings (the
// fixed threshold replaces the adaptive one, which a set trim threshold
// turns off, at the adaptive one's upper bound).
struct HeapPolicy {
  HeapPolicy() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  }
};
const HeapPolicy kHeapPolicy;

constexpr size_t kPageSize = 4096;
// Moveable and heap blocks keep a little room beyond their size, so that
// small growths of a locked block can happen in place, as on the original.
constexpr size_t kGranule = 16;

size_t RoundUp(size_t n, size_t step) { return (n + step - 1) / step * step; }

// The bytes behind one block: either ordinary heap memory, or pages mapped
// below 2 GB for fixed blocks, whose pointer is their handle.
struct Bytes {
  BYTE* data = nullptr;
  size_t capacity = 0;
  bool low = false;
};

Bytes AllocHeapBytes(size_t size) {
  const size_t capacity = RoundUp(std::max<size_t>(size, 1), kGranule);
  Bytes bytes;
  bytes.data = static_cast<BYTE*>(std::calloc(capacity, 1));
  if (bytes.data) bytes.capacity = capacity;
  return bytes;
}

Bytes AllocLowBytes(size_t size) {
  const size_t capacity = RoundUp(std::max<size_t>(size, 1), kPageSize);
  void* p = MAP_FAILED;
#ifdef MAP_32BIT
  p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
#else
  p = mmap(reinterpret_cast<void*>(0x10000000), capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
           -1, 0);
  if (p != MAP_FAILED && reinterpret_cast<std::uintptr_t>(p) + capacity > 0x7FFFFFFFu) {
    munmap(p, capacity);
    p = MAP_FAILED;
  }
#endif
  Bytes bytes;
  if (p == MAP_FAILED) return bytes;
  bytes.data = static_cast<BYTE*>(p);
  bytes.capacity = capacity;
  bytes.low = true;
  return bytes;
}

void Release(Bytes& bytes) {
  if (!bytes.data) return;
  if (bytes.low)
    munmap(bytes.data, bytes.capacity);
  else
    std::free(bytes.data);
  bytes = Bytes{};
}

// Resizes within the capacity, clearing the bytes that become part of the
// block (they may hold what a shrink left behind).
void ResizeInPlace(Bytes& bytes, size_t oldSize, size_t newSize) {
  if (newSize > oldSize) std::memset(bytes.data + oldSize, 0, newSize - oldSize);
}

// Moves the first `keep` bytes into fresh storage of the given kind.
bool MoveBytes(Bytes& bytes, size_t keep, size_t newSize, bool low) {
  Bytes fresh = low ? AllocLowBytes(newSize) : AllocHeapBytes(newSize);
  if (!fresh.data) return false;
  if (bytes.data) std::memcpy(fresh.data, bytes.data, std::min(keep, newSize));
  Release(bytes);
  bytes = fresh;
  return true;
}

// ---------------------------------------------------------------------------
// Global and local blocks.

// The flag bits both families share, after translating the local values.
struct BlockFlags {
  bool moveable = false;
  bool modify = false;
  bool discardable = false;
  bool share = false;
};

struct Family {
  UINT validFlags;
  UINT discardableFlag;
  UINT invalidHandle;
  bool shareable;  // only global blocks know GMEM_SHARE
};
constexpr Family kGlobal{GMEM_VALID_FLAGS, GMEM_DISCARDABLE, GMEM_INVALID_HANDLE, true};
constexpr Family kLocal{LMEM_VALID_FLAGS, LMEM_DISCARDABLE, LMEM_INVALID_HANDLE, false};

BlockFlags Parse(const Family& family, UINT flags) {
  BlockFlags parsed;
  parsed.moveable = (flags & GMEM_MOVEABLE) != 0;
  parsed.modify = (flags & GMEM_MODIFY) != 0;
  parsed.discardable = (flags & family.discardableFlag) != 0;
  parsed.share = family.shareable && (flags & GMEM_SHARE) != 0;
  return parsed;
}

struct Block {
  Bytes bytes;
  size_t size = 0;
  bool moveable = false;
  bool discardable = false;
  bool share = false;
  bool discarded = false;  // a moveable block without data (size 0)
  int lockCount = 0;       // moveable blocks only
};

class BlockTable {
 public:
  HGLOBAL Alloc(const Family& family, UINT flags, SIZE_T size) {
    if (flags & ~family.validFlags) return Fail(ERROR_INVALID_PARAMETER);
    const BlockFlags parsed = Parse(family, flags);
    Block block;
    block.moveable = parsed.moveable;
    block.discardable = parsed.moveable && parsed.discardable;
    block.share = parsed.share;
    block.size = size;
    if (parsed.moveable && size == 0) {
      block.discarded = true;
    } else {
      block.bytes = parsed.moveable ? AllocHeapBytes(size) : AllocLowBytes(size);
      if (!block.bytes.data) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    std::lock_guard lock(mutex_);
    return Insert(std::move(block));
  }

  HGLOBAL ReAlloc(const Family& family, HGLOBAL handle, SIZE_T size, UINT flags) {
    std::lock_guard lock(mutex_);
    auto it = blocks_.find(HandleToDword(handle));
    if (it == blocks_.end()) return Fail(ERROR_INVALID_HANDLE);
    if (flags & ~(family.validFlags | GMEM_MODIFY)) return Fail(ERROR_INVALID_PARAMETER);
    const BlockFlags parsed = Parse(family, flags);
    if (parsed.modify) return Modify(it, parsed);
    Block& block = it->second;
    if (size == 0 && block.moveable) return Discard(it);
    if (block.discarded) {
      block.bytes = AllocHeapBytes(size);
      if (!block.bytes.data) return Fail(ERROR_NOT_ENOUGH_MEMORY);
      block.discarded = false;
      block.size = size;
      Index(it->first, block);
      return handle;
    }
    if (size <= block.bytes.capacity) {
      ResizeInPlace(block.bytes, block.size, size);
      block.size = size;
      return handle;
    }
    // A moveable block moves unless it is locked and the caller did not allow
    // it; a fixed block moves only when allowed, and then gets a new handle.
    const bool mayMove = block.moveable ? block.lockCount == 0 || parsed.moveable : parsed.moveable;
    if (!mayMove) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    Unindex(block);
    if (!MoveBytes(block.bytes, block.size, size, !block.moveable)) {
      Index(it->first, block);
      return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    ResizeInPlace(block.bytes, block.size, size);
    block.size = size;
    if (block.moveable) {
      Index(it->first, block);
      return handle;
    }
    Block moved = std::move(block);
    blocks_.erase(it);
    return Insert(std::move(moved));
  }

  HGLOBAL Free(HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    auto it = blocks_.find(HandleToDword(handle));
    if (it == blocks_.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return handle;
    }
    Unindex(it->second);
    Release(it->second.bytes);
    blocks_.erase(it);
    return nullptr;
  }

  LPVOID Lock(HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    Block* block = Find(handle);
    if (!block) return Fail(ERROR_INVALID_HANDLE);
    if (!block->moveable) return block->bytes.data;
    if (block->discarded) return Fail(ERROR_DISCARDED);
    if (block->lockCount < GMEM_LOCKCOUNT) ++block->lockCount;
    return block->bytes.data;
  }

  BOOL Unlock(HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    Block* block = Find(handle);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // A fixed block has no lock count; the original answers TRUE for it.
    if (!block->moveable) return TRUE;
    if (block->lockCount == 0) {
      SetLastError(ERROR_NOT_LOCKED);
      return FALSE;
    }
    if (--block->lockCount > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
  }

  SIZE_T Size(HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    Block* block = Find(handle);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    return block->discarded ? 0 : block->size;
  }

  UINT Flags(const Family& family, HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    Block* block = Find(handle);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return family.invalidHandle;
    }
    UINT flags = static_cast<UINT>(block->lockCount);
    if (block->discardable) flags |= family.discardableFlag;
    if (block->discarded) flags |= GMEM_DISCARDED;
    if (block->share) flags |= GMEM_DDESHARE;
    return flags;
  }

  HGLOBAL HandleOf(LPCVOID data) {
    std::lock_guard lock(mutex_);
    auto it = byPointer_.find(data);
    if (it == byPointer_.end()) return Fail(ERROR_INVALID_HANDLE);
    return DwordToHandle<HGLOBAL>(it->second);
  }

  std::optional<std::vector<BYTE>> Copy(HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    Block* block = Find(handle);
    if (!block || block->discarded) return std::nullopt;
    return std::vector<BYTE>(block->bytes.data, block->bytes.data + block->size);
  }

  size_t Count() {
    std::lock_guard lock(mutex_);
    return blocks_.size();
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    for (auto& [value, block] : blocks_) Release(block.bytes);
    blocks_.clear();
    byPointer_.clear();
  }

 private:
  using Iterator = std::unordered_map<DWORD, Block>::iterator;

  static std::nullptr_t Fail(DWORD error) {
    SetLastError(error);
    return nullptr;
  }

  Block* Find(HGLOBAL handle) {
    auto it = blocks_.find(HandleToDword(handle));
    return it == blocks_.end() ? nullptr : &it->second;
  }

  HGLOBAL Insert(Block block) {
    const DWORD value = block.moveable ? NewHandleValue() : HandleToDword(block.bytes.data);
    auto [it, added] = blocks_.emplace(value, std::move(block));
    Index(value, it->second);
    return DwordToHandle<HGLOBAL>(value);
  }

  void Index(DWORD value, const Block& block) {
    if (block.bytes.data) byPointer_[block.bytes.data] = value;
  }
  void Unindex(const Block& block) {
    if (block.bytes.data) byPointer_.erase(block.bytes.data);
  }

  // GMEM_MODIFY: attributes only. A fixed block made moveable keeps its data
  // where it is and gets a handle of its own.
  HGLOBAL Modify(Iterator it, const BlockFlags& parsed) {
    Block& block = it->second;
    if (!block.moveable && parsed.moveable) {
      Block converted = std::move(block);
      converted.moveable = true;
      converted.discardable = parsed.discardable;
      blocks_.erase(it);
      return Insert(std::move(converted));
    }
    if (block.moveable) block.discardable = parsed.discardable;
    return DwordToHandle<HGLOBAL>(it->first);
  }

  // A moveable block resized to 0 is discarded: the handle stays, the data
  // goes. A locked block cannot be.
  HGLOBAL Discard(Iterator it) {
    Block& block = it->second;
    if (block.lockCount > 0) return Fail(ERROR_INVALID_PARAMETER);
    Unindex(block);
    Release(block.bytes);
    block.discarded = true;
    block.size = 0;
    return DwordToHandle<HGLOBAL>(it->first);
  }

  std::mutex mutex_;
  std::unordered_map<DWORD, Block> blocks_;
  std::unordered_map<const void*, DWORD> byPointer_;
};

BlockTable& Blocks() {
  static BlockTable table;
  return table;
}

// ---------------------------------------------------------------------------
// Private heaps.

struct HeapBlock {
  Bytes bytes;
  size_t size = 0;
};

class PrivateHeap {
 public:
  PrivateHeap(SIZE_T maximum, bool process) : maximum_(maximum ? RoundUp(maximum, kPageSize) : 0), process_(process) {}
  ~PrivateHeap() { Clear(); }

  bool IsProcessHeap() const { return process_; }

  LPVOID Alloc(SIZE_T size) {
    std::lock_guard lock(mutex_);
    if (!Fits(size)) return nullptr;
    HeapBlock block{AllocHeapBytes(size), size};
    if (!block.bytes.data) return nullptr;
    used_ += size;
    LPVOID data = block.bytes.data;
    blocks_.emplace(data, block);
    return data;
  }

  LPVOID ReAlloc(LPVOID data, SIZE_T size, bool inPlaceOnly) {
    std::lock_guard lock(mutex_);
    auto it = blocks_.find(data);
    if (it == blocks_.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    HeapBlock block = it->second;
    if (size > block.size && !Fits(size - block.size)) return nullptr;
    if (size > block.bytes.capacity) {
      if (inPlaceOnly || !MoveBytes(block.bytes, block.size, size, false)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      }
    }
    ResizeInPlace(block.bytes, block.size, size);
    used_ = used_ - block.size + size;
    block.size = size;
    blocks_.erase(it);
    blocks_.emplace(block.bytes.data, block);
    return block.bytes.data;
  }

  bool Free(LPVOID data) {
    std::lock_guard lock(mutex_);
    auto it = blocks_.find(data);
    if (it == blocks_.end()) return false;
    used_ -= it->second.size;
    Release(it->second.bytes);
    blocks_.erase(it);
    return true;
  }

  std::optional<SIZE_T> Size(LPCVOID data) {
    std::lock_guard lock(mutex_);
    auto it = blocks_.find(const_cast<LPVOID>(data));
    if (it == blocks_.end()) return std::nullopt;
    return it->second.size;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    for (auto& [data, block] : blocks_) Release(block.bytes);
    blocks_.clear();
    used_ = 0;
  }

 private:
  // A heap created with a maximum does not grow beyond it.
  bool Fits(SIZE_T more) {
    if (maximum_ == 0 || used_ + more <= maximum_) return true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }

  std::mutex mutex_;
  const size_t maximum_;
  const bool process_;
  size_t used_ = 0;
  std::unordered_map<LPVOID, HeapBlock> blocks_;
};

class HeapTable {
 public:
  HANDLE Create(SIZE_T maximum, bool process = false) {
    const DWORD value = NewHandleValue();
    std::lock_guard lock(mutex_);
    heaps_.emplace(value, std::make_shared<PrivateHeap>(maximum, process));
    return DwordToHandle<HANDLE>(value);
  }

  std::shared_ptr<PrivateHeap> Find(HANDLE heap) {
    std::lock_guard lock(mutex_);
    auto it = heaps_.find(HandleToDword(heap));
    return it == heaps_.end() ? nullptr : it->second;
  }

  bool Destroy(HANDLE heap) {
    std::lock_guard lock(mutex_);
    auto it = heaps_.find(HandleToDword(heap));
    if (it == heaps_.end() || it->second->IsProcessHeap()) return false;
    heaps_.erase(it);
    return true;
  }

  size_t PrivateCount() {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(heaps_.begin(), heaps_.end(), [](const auto& entry) { return !entry.second->IsProcessHeap(); }));
  }

  // Private heaps go; the process heap stays, emptied.
  void Reset() {
    std::lock_guard lock(mutex_);
    std::erase_if(heaps_, [](const auto& entry) { return !entry.second->IsProcessHeap(); });
    for (auto& [value, heap] : heaps_) heap->Clear();
  }

 private:
  std::mutex mutex_;
  std::unordered_map<DWORD, std::shared_ptr<PrivateHeap>> heaps_;
};

HeapTable& Heaps() {
  static HeapTable table;
  return table;
}

std::shared_ptr<PrivateHeap> FindHeap(HANDLE heap) {
  auto found = Heaps().Find(heap);
  if (!found) SetLastError(ERROR_INVALID_HANDLE);
  return found;
}

}  // namespace

std::optional<std::vector<BYTE>> GlobalBlockBytes(HGLOBAL hMem) { return Blocks().Copy(hMem); }

HGLOBAL GlobalBlockFromBytes(std::span<const BYTE> bytes, UINT uFlags) {
  HGLOBAL handle = GlobalAlloc(uFlags, bytes.size());
  if (!handle || bytes.empty()) return handle;
  std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());
  GlobalUnlock(handle);
  return handle;
}

size_t GlobalBlockCount() { return Blocks().Count(); }
size_t PrivateHeapCount() { return Heaps().PrivateCount(); }

void ResetMemory() {
  Blocks().Reset();
  Heaps().Reset();
}

}  // namespace tv

using tv::Blocks;
using tv::kGlobal;
using tv::kLocal;

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) { return Blocks().Alloc(kGlobal, uFlags, dwBytes); }
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  return Blocks().ReAlloc(kGlobal, hMem, dwBytes, uFlags);
}
HGLOBAL GlobalFree(HGLOBAL hMem) { return Blocks().Free(hMem); }
LPVOID GlobalLock(HGLOBAL hMem) { return Blocks().Lock(hMem); }
BOOL GlobalUnlock(HGLOBAL hMem) { return Blocks().Unlock(hMem); }
SIZE_T GlobalSize(HGLOBAL hMem) { return Blocks().Size(hMem); }
UINT GlobalFlags(HGLOBAL hMem) { return Blocks().Flags(kGlobal, hMem); }
HGLOBAL GlobalHandle(LPCVOID pMem) { return Blocks().HandleOf(pMem); }

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) { return Blocks().Alloc(kLocal, uFlags, uBytes); }
HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) {
  return Blocks().ReAlloc(kLocal, hMem, uBytes, uFlags);
}
HLOCAL LocalFree(HLOCAL hMem) { return Blocks().Free(hMem); }
LPVOID LocalLock(HLOCAL hMem) { return Blocks().Lock(hMem); }
BOOL LocalUnlock(HLOCAL hMem) { return Blocks().Unlock(hMem); }
SIZE_T LocalSize(HLOCAL hMem) { return Blocks().Size(hMem); }
UINT LocalFlags(HLOCAL hMem) { return Blocks().Flags(kLocal, hMem); }
HLOCAL LocalHandle(LPCVOID pMem) { return Blocks().HandleOf(pMem); }

HANDLE HeapCreate(DWORD flOptions, SIZE_T dwInitialSize, SIZE_T dwMaximumSize) {
  // Serialisation is always on (it costs little); the initial size is only a
  // hint, but a limited heap holds at least that much.
  (void)flOptions;
  return tv::Heaps().Create(dwMaximumSize == 0 ? 0 : std::max(dwMaximumSize, dwInitialSize));
}

BOOL HeapDestroy(HANDLE hHeap) {
  if (tv::Heaps().Destroy(hHeap)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

HANDLE GetProcessHeap() {
  static HANDLE heap = tv::Heaps().Create(0, true);
  return heap;
}

LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
  (void)dwFlags;  // every block starts zeroed, HEAP_ZERO_MEMORY or not
  auto heap = tv::FindHeap(hHeap);
  return heap ? heap->Alloc(dwBytes) : nullptr;
}

LPVOID HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes) {
  auto heap = tv::FindHeap(hHeap);
  return heap ? heap->ReAlloc(lpMem, dwBytes, (dwFlags & HEAP_REALLOC_IN_PLACE_ONLY) != 0) : nullptr;
}

BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem) {
  (void)dwFlags;
  auto heap = tv::FindHeap(hHeap);
  if (!heap) return FALSE;
  if (!lpMem || heap->Free(lpMem)) return TRUE;
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

SIZE_T HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem) {
  (void)dwFlags;
  auto heap = tv::FindHeap(hHeap);
  if (!heap) return static_cast<SIZE_T>(-1);
  return heap->Size(lpMem).value_or(static_cast<SIZE_T>(-1));
}

BOOL HeapValidate(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem) {
  (void)dwFlags;
  auto heap = tv::FindHeap(hHeap);
  if (!heap) return FALSE;
  return !lpMem || heap->Size(lpMem).has_value();
}
