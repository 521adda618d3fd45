// Creating, loading, saving, copying, comparing and freeing containers.
#include "FileTargets.h"
#include "Guard.h"
#include "Images.h"
#include "Profile.h"
#include "Tables.h"
#include "Window.h"
#include "grafex/SkContainer.h"
#include "grafex/SkMemory.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace grafex {

namespace {

// Builds, reads, writes, copies, compares and frees containers, each a header block plus thirteen
// data blocks. The stored form is the header followed by the used bytes of the twelve blocks
// listed here, in this order; the selection block is left out and made afresh on loading. Loading
// checks the header before it allocates anything, and saving first compacts the container and
// clears its selection. One container is current at a time, so copying and comparing take the
// bytes of one into memory before turning to the other. Bitmap images lie outside the blocks and
// are handled through the descriptor functions.
constexpr int kStoredBlocks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
constexpr char kMagic[7] = {'Q', 'U', 'I', 'V', 'E', 'X', 0};

// Arguments run blue, green, red, as in RGBTRIPLE: 0, 0, 255 is red and 255, 0, 0 is blue.
void SetColour(std::size_t o, BYTE b, BYTE g, BYTE r) { Header().SetColour(o, RGBTRIPLE{b, g, r}); }

// The creation values of the header, in the order of its layout.
void WriteDefaults() {
  const Bytes& h = Header();
  const SIZE screen = ScreenSize();
  h.SetI32(hdr::kViewport + 8, screen.cx);
  h.SetI32(hdr::kViewport + 12, screen.cy);
  // Coordinates are y-up, so top is 32767 and bottom -32767; swapping them would break the top >=
  // bottom rule.
  h.SetRect(hdr::kVisible, RECT{-32767, 32767, 32767, -32767});
  h.SetU8(hdr::kScale, 1);
  for (int i = 0; i < 256; ++i) h.SetU8(hdr::kLayers + i, 1);
  h.SetU8(hdr::kFactor, 1);
  SetColour(hdr::kSelC, 0, 0, 255);
  h.SetU8(hdr::kSelLine, 2);
  SetColour(hdr::kMslc, 255, 0, 0);
  h.SetU8(hdr::kMslLine, 3);
  h.SetU16(hdr::kNextLabel, 1);
  h.SetU16(hdr::kNextMLabel, 1);
  h.SetU8(hdr::kBStyle, 1);
  h.SetI32(hdr::kFHeight, 100);
  h.SetU8(hdr::kFFamPitch, 34);
  h.SetU16(hdr::kFontFlags, 4);
  SetColour(hdr::kFBkColor, 255, 255, 255);
  h.SetU8(hdr::kPoly, 1);
  h.SetU8(hdr::kBkMode, 2);
  h.SetRect(hdr::kWorkRect, RECT{-32767, 32767, 32767, -32767});
  h.Copy(hdr::kFontTable, "Arial", 5);
}

// The header block and the 13 blocks of a new container, made current.
HMGU InitContainer() {
  HMGU handle = EngineAlloc(hdr::kSize);
  LockHeader(handle);
  Header().Copy(hdr::kMagic, kMagic, sizeof kMagic);
  for (int i = 0; i < kBlocks; ++i) {
    // The layer chain block starts larger and already counts its chain heads as used, since they
    // must exist even with no objects. HeaderHolds refuses a stored container without them.
    SetBlockHandle(i, EngineAlloc(i == kLayerChains ? 1536 : 512));
    // The block is fetched again after its handle changes, because the size read below must be
    // that of the new block.
    RefetchBlock(i);
    SetUsed(i, i == kLayerChains ? kChainHeads : 0);
    SetAllocated(i, RecordedSize(Block(i).size()));
  }
  WriteDefaults();
  return handle;
}

// Frees what a half-made container holds and forgets it.
void FreeContainerBlocks(HMGU handle, const std::vector<HGLOBAL>& blocks) {
  for (HGLOBAL b : blocks) EngineFree(b);
  EngineFree(handle);
  UnlockContainer();
}

// The checks of a stored header: magic, version, and sizes that hold
// (used <= allocated, used within the block limit, the chain heads there,
// everything within the source).
bool HeaderHolds(const std::vector<BYTE>& h, std::size_t remaining, std::size_t& total) {
  if (std::memcmp(h.data(), kMagic, sizeof kMagic) != 0 || h[hdr::kVersion] != 0 || h[hdr::kSubversion] != 0)
    return false;
  Bytes view(const_cast<BYTE*>(h.data()), h.size());
  total = 0;
  for (int i : kStoredBlocks) {
    // Each block has an eight-byte descriptor with the used size at offset 4 and the allocated
    // size at 6; for block 2 these lie 20 and 22 bytes past kDescriptors.
    const WORD used = view.U16(hdr::kDescriptors + 8 * i + 4), alloc = view.U16(hdr::kDescriptors + 8 * i + 6);
    if (used > alloc || used > kBlockLimit) return false;
    total += used;
  }
  if (view.U16(hdr::kDescriptors + 8 * kLayerChains + 4) < kChainHeads) return false;
  // The sum is compared with what the source still holds, so a truncated container is refused
  // before any block is allocated.
  return total <= remaining;
}

HMGU LoadFrom(Source& source) {
  std::vector<BYTE> stored(hdr::kSize);
  if (!source.Read(stored.data(), stored.size())) return nullptr;
  std::size_t blocks = 0;
  if (!HeaderHolds(stored, source.Remaining(), blocks)) return nullptr;
  source.Expect(blocks);
  HMGU handle = EngineAlloc(hdr::kSize);
  // Every block is noted as soon as it is made, so that a failure halfway can free exactly those.
  // The handles in the stored header belong to whoever saved it and cannot serve for that.
  std::vector<HGLOBAL> made;
  try {
    LockHeader(handle);
    Header().Copy(0, stored.data(), stored.size());
    for (int i : kStoredBlocks) {
      // The block must hold the used bytes and keeps its recorded spare room up to kMaxRequest;
      // the 1 avoids a zero-sized request when both sizes are 0.
      const std::size_t used = Used(i), request = std::max<std::size_t>({used, std::min<std::size_t>(Allocated(i), kMaxRequest), 1});
      made.push_back(EngineAlloc(request));
      SetBlockHandle(i, made.back());
      RefetchBlock(i);
      if (!source.Read(Block(i).At(0, used), used)) Raise(SK_ERR_OPEN);
      // Lowers a recorded size larger than the real block, so that later growth does not count on
      // room that is not there.
      if (Allocated(i) > Block(i).size()) SetAllocated(i, RecordedSize(Block(i).size()));
    }
    // The copied header still carries the saver's selection handle and sizes; all three are
    // replaced here.
    made.push_back(EngineAlloc(512));
    SetBlockHandle(kSelection, made.back());
    SetUsed(kSelection, 0);
    SetAllocated(kSelection, RecordedSize(EngineSize(made.back())));
    // Descriptor ownership is judged against the current container, so the new one is made current
    // before its bitmap records are cleared of ids it does not own.
    LockContainer(handle);
    DropForeignDescriptors();
    UnlockContainer();
    return handle;
  } catch (const CBriselException&) {
  } catch (const std::bad_alloc&) {
  }
  FreeContainerBlocks(handle, made);
  return nullptr;
}

DWORD StoredSize() {
  // Counts used bytes, not allocated ones, and so equals the length of FileImage.
  DWORD n = hdr::kSize;
  for (int i : kStoredBlocks) n += Used(i);
  return n;
}

// The container file's bytes (the caller made the selection empty).
std::vector<BYTE> FileImage() {
  // Sized once: each block copied once, into memory taken once.
  std::vector<BYTE> out;
  out.reserve(StoredSize());
  out.assign(Header().data(), Header().data() + hdr::kSize);
  for (int i : kStoredBlocks) {
    const BYTE* p = Block(i).At(0, Used(i));
    out.insert(out.end(), p, p + Used(i));
  }
  return out;
}

// Every block handle a container's header names that is an engine block.
std::vector<HGLOBAL> NamedBlocks() {
  std::vector<HGLOBAL> blocks;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11})
    if (HGLOBAL h = BlockHandle(i); h && GlobalSize(h) != 0) blocks.push_back(h);
  return blocks;
}

// The copy's bitmaps get descriptors and images of their own.
void GiveBitmapsOwnImages(HMGU source) {
  ForEachEntry([&](WORD o) {
    const ObjectEntry e = ReadEntry(o);
    if (e.type != SK_BITMAP) return;
    ObjectRecord r = ReadRecord(e.record);
    // The copied record still holds the source's id. Left so, both containers would name one
    // image, and freeing it through the source would leave the copy with a dead handle. An id the
    // source does not own becomes 0.
    r.setDescriptor(DuplicateDescriptor(r.descriptor(), source));
    WriteRecord(e.record, r);
  });
}

}  // namespace

// Changes the container itself, not a copy: after a save, a size query or SK_GetBlock the
// selection is empty, and table offsets taken earlier may no longer hold if objects had been
// destroyed.
void PrepareForOutput() {
  if (Header().U16(hdr::kDestroyed) != 0) CompactContainer();
  if (Used(kSelection) != 0) ClearSelection(nullptr);
}

}  // namespace grafex

using namespace grafex;

// ------------------------------------------------------------ engine blocks

void* SK_GlobalLock(HGLOBAL handle) {
  return Guarded<void*>(nullptr, [&] { return static_cast<void*>(EngineLock(handle)); });
}

int SK_GlobalUnlock(HGLOBAL) { return 1; }

int SK_GlobalFree(HGLOBAL handle) { return EngineFree(handle); }

unsigned long SK_GlobalSize(HGLOBAL handle) {
  return Guarded<unsigned long>(0, [&] { return static_cast<unsigned long>(EngineSize(handle)); });
}

void SK_UpdateHandleSize(HMGU container) {
  Guarded<int>(0, [&] {
    // The sizes come from the handles in the header, so the first pass locks only that; the second
    // needs the whole container to reach the bitmap records.
    LockHeader(container);
    for (int i = 0; i < kBlocks; ++i)
      if (HGLOBAL h = BlockHandle(i); h && GlobalSize(h) != 0) SetAllocated(i, RecordedSize(GlobalSize(h)));
    UnlockContainer();
    // A rebuilt container's bitmap records name descriptors of another run.
    LockContainer(container);
    DropForeignDescriptors();
    return UnlockContainer();
  });
}

// ------------------------------------------------------------ lifecycle

HMGU SK_CreateBrisel(BYTE mode) {
  return Guarded<HMGU>(nullptr, [&] {
    HMGU handle = InitContainer();
    LockContainer(handle);
    // Profile values are read after WriteDefaults has run, so they replace the built-in ones.
    if (mode == 'T') ReadProfileDefaults();
    UnlockContainer();
    return handle;
  });
}

HMGU SK_LoadBrisel(const char* source, BYTE mode, int file, DWORD length) {
  if (mode == '3') {
    if (!source) return nullptr;
    HANDLE f = CreateFile(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return nullptr;
    const DWORD size = GetFileSize(f, nullptr);
    FileSource from(f);
    // Limits reading to the file's length and reports what is left, which lets HeaderHolds compare
    // the block sizes with the real file. If the size cannot be had it is taken as 0, and the
    // header read then fails.
    struct Sized : Source {
      Source& inner;
      std::size_t size;
      Sized(Source& s, std::size_t n) : inner(s), size(n) {}
      bool Read(void* to, std::size_t n) override {
        if (n > size) return false;
        size -= n;
        return inner.Read(to, n);
      }
      std::size_t Remaining() const override { return size; }
      void Expect(std::size_t n) override { inner.Expect(std::min(n, size)); }
    } sized(from, size == INVALID_FILE_SIZE ? 0 : size);
    HMGU h = LoadFrom(sized);
    CloseHandle(f);
    return h;
  }
  if (mode == '^' && file == 0) {
    MemorySource from(source, length);
    return LoadFrom(from);
  }
  FileSource from(FileFromInt(file));
  return LoadFrom(from);
}

int SK_SaveBrisel(HMGU container, BYTE mode, const char* target, int file, DWORD capacity) {
  return WithContainer(container, 0, [&] {
    PrepareForOutput();
    const std::vector<BYTE> bytes = FileImage();
    return WriteTarget(bytes.data(), bytes.size(), mode, target, file, capacity);
  });
}

DWORD SK_GetFileSize(HMGU container) {
  return WithContainer<DWORD>(container, 0, [&] {
    PrepareForOutput();
    return StoredSize();
  });
}

DWORD SK_GetBriselSize(HMGU container) {
  return WithContainer<DWORD>(container, 0, [&] {
    // Measures without PrepareForOutput, so the selection and destroyed entries stay as they are.
    // A bitmap with a 5000-byte image adds 5016 to the stored size.
    DWORD n = StoredSize();
    ForEachEntry([&](WORD o) {
      const ObjectEntry e = ReadEntry(o);
      if (e.type == SK_BITMAP) n += DescriptorLength(ReadRecord(e.record).descriptor()) + kDescriptorSize;
    });
    return n;
  });
}

HMGU SK_DuplicateBrisel(HMGU source, BYTE mode, HMGU target) {
  if (mode == ',') {
    return WithContainer<HMGU>(source, nullptr, [&]() -> HMGU {
      // The settings are copied out because the source's header is no longer current once the
      // target is locked.
      std::vector<BYTE> settings(Header().data() + hdr::kFullWindow, Header().data() + hdr::kSize);
      UnlockContainer();
      LockContainer(target);
      // The label counters and the destroyed count describe the target's own objects. They lie in
      // the copied range, so they are saved here and put back after the copy.
      const WORD next = Header().U16(hdr::kNextLabel), nextM = Header().U16(hdr::kNextMLabel);
      const WORD destroyed = Header().U16(hdr::kDestroyed);
      Header().Copy(hdr::kFullWindow, settings.data(), settings.size());
      Header().SetU16(hdr::kNextLabel, next);
      Header().SetU16(hdr::kNextMLabel, nextM);
      Header().SetU16(hdr::kDestroyed, destroyed);
      // Only a success mark, not a container; it must not be used or freed as one.
      return reinterpret_cast<HMGU>(1);
    });
  }
  if (mode != '!') return nullptr;
  return WithContainer<HMGU>(source, nullptr, [&]() -> HMGU {
    std::vector<BYTE> header(Header().data(), Header().data() + hdr::kSize);
    std::vector<std::vector<BYTE>> blocks(kBlocks);
    std::vector<WORD> used(kBlocks), alloc(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
      used[i] = Used(i), alloc[i] = Allocated(i);
      // All thirteen blocks are taken into memory while the source is current, the selection
      // included, so the copy starts with the same objects selected.
      blocks[i].assign(Block(i).data(), Block(i).data() + used[i]);
    }
    UnlockContainer();
    HMGU copy = EngineAlloc(hdr::kSize);
    std::vector<HGLOBAL> made;
    try {
      LockHeader(copy);
      Header().Copy(0, header.data(), header.size());
      for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11}) {
        made.push_back(EngineAlloc(std::max<std::size_t>({alloc[i], used[i], 1})));
        SetBlockHandle(i, made.back());
        RefetchBlock(i);
        Block(i).Copy(0, blocks[i].data(), used[i]);
        SetUsed(i, used[i]);
        SetAllocated(i, RecordedSize(Block(i).size()));
      }
      LockContainer(copy);
      GiveBitmapsOwnImages(source);
      return copy;
    } catch (...) {
      // Descriptors already made for the copy are known only to the owner map, so they are freed
      // through it. The rethrow lets WithContainer turn the error into null.
      FreeOwnedDescriptors(copy);
      FreeContainerBlocks(copy, made);
      throw;
    }
  });
}

int SK_IsIdentical(HMGU a, HMGU b) {
  const auto image = [](HMGU h, std::vector<BYTE>& out) {
    return WithContainer(h, 0, [&] {
      out.assign(Header().data(), Header().data() + 9);
      for (int i : kStoredBlocks) {
        const WORD u = Used(i);
        // The used size goes in front of each block's bytes (258 as 2, 1), so equal bytes divided
        // differently between blocks do not compare equal. Of the header only the first nine bytes
        // count, so differing settings or selections do not matter.
        out.push_back(static_cast<BYTE>(u)), out.push_back(static_cast<BYTE>(u >> 8));
        out.insert(out.end(), Block(i).data(), Block(i).data() + u);
      }
      return 1;
    });
  };
  std::vector<BYTE> first, second;
  if (!image(a, first) || !image(b, second)) return 0;
  return first == second ? 1 : 0;
}

int SK_DestroyBrisel(HMGU container) {
  return Guarded(0, [&] {
    LockHeader(container);
    // The block handles stand in the header, so they are collected before it is unlocked and
    // freed.
    const std::vector<HGLOBAL> blocks = NamedBlocks();
    UnlockContainer();
    FreeOwnedDescriptors(container);
    for (HGLOBAL b : blocks) EngineFree(b);
    EngineFree(container);
    return 1;
  });
}

// ------------------------------------------------------------ blocks

namespace {
// The block number of an index of SK_GetBlock/SK_SetBlock/SK_GetNewBlock.
int BlockOfIndex(UINT index) { return index >= 1 && index <= 11 ? int(index) - 1 : index == 12 ? 12 : index == 13 ? 11 : -1; }
}  // namespace

DWORD SK_GetBlock(HMGU container, UINT index, void** handle) {
  return WithContainer<DWORD>(container, 0, [&]() -> DWORD {
    PrepareForOutput();
    if (index == 0) {
      *handle = container;
      return hdr::kSize;
    }
    // Index 13, the selection, is refused because it is not part of the stored form. Indexes 1 to
    // 11 mean blocks 0 to 10, and 12 means block 12.
    if (index > 12) return 0;
    const int b = BlockOfIndex(index);
    *handle = BlockHandle(b);
    return Used(b);
  });
}

void SK_SetBlock(HMGU container, UINT index, void* handle) {
  Guarded(0, [&] {
    const int b = BlockOfIndex(index);
    if (b < 0) return 0;
    LockHeader(container);
    // Only the handle is stored; the used and allocated sizes stay as the header has them.
    // SK_UpdateHandleSize brings the allocated sizes into line once the blocks are in place.
    SetBlockHandle(b, static_cast<HGLOBAL>(handle));
    return UnlockContainer();
  });
}

HGLOBAL SK_GetNewBlock(HMGU container, UINT index, DWORD size) {
  return Guarded<HGLOBAL>(nullptr, [&]() -> HGLOBAL {
    // Index 0 asks for a header block, the first step of a rebuild, so the container argument is
    // not used.
    if (index == 0) return EngineAlloc(hdr::kSize);
    const int b = BlockOfIndex(index);
    if (b < 0) return nullptr;
    LockHeader(container);
    // The selection gets a fixed 512 bytes whatever size is asked, the same as in a new or loaded
    // container.
    HGLOBAL block = EngineAlloc(index == 13 ? 512 : RoundedSize(size));
    SetBlockHandle(b, block);
    UnlockContainer();
    return block;
  });
}
