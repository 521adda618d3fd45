// Image descriptors of bitmap objects and the SK_IMAGE_ functions.
#include "Images.h"

#include "Guard.h"
#include "PictureCache.h"
#include "grafex/SkImages.h"

#include <map>

namespace grafex {

namespace {

// Keeps a process-wide map from descriptor handle to owning container and checks it before
// following a handle found in an object record. Descriptors are made, copied and freed here
// together with their image blocks, and the map entry lives as long as the descriptor. Most
// helpers judge ownership against the current container, so the right one must be current first.
// The SK_IMAGE_ functions find the index-th bitmap's record and then work through the same
// helpers.
std::map<DWORD, HMGU>& Owners() {
  static std::map<DWORD, HMGU> owners;
  return owners;
}

// Gives null for an id the current container does not own and for a block under 16 bytes, so
// callers can reach the length at offset 4 and the handle at offset 8 without a size check of
// their own.
BYTE* DescriptorBytes(DWORD id) {
  HGLOBAL h = OwnedDescriptor(id);
  if (!h || GlobalSize(h) < kDescriptorSize) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  GlobalUnlock(h);
  return p;
}

// Low byte first: 10 27 00 00 in hex reads as 10000. The top byte is widened to DWORD before its
// shift so that a value of 80 hex or more does not land in the sign bit of an int.
DWORD ReadU32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24; }
void WriteU32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

HGLOBAL OwnedDescriptor(DWORD id) {
  auto it = Owners().find(id);
  return id && it != Owners().end() && it->second == Current().handle ? HandleFromValue(id) : nullptr;
}

DWORD NewDescriptor(HGLOBAL image, DWORD length) {
  HGLOBAL d = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDescriptorSize);
  if (!d) Raise(SK_ERR_ALLOC);
  auto* p = static_cast<BYTE*>(GlobalLock(d));
  p[0] = 1;
  WriteU32(p + 4, length);
  WriteU32(p + 8, HandleValue(image));
  GlobalUnlock(d);
  // Registration is what makes the id usable: OwnedDescriptor refuses a handle that is not in the
  // map. From here the image block belongs to the descriptor and is freed with it.
  Owners()[HandleValue(d)] = Current().handle;
  return HandleValue(d);
}

DWORD DescriptorLength(DWORD id) {
  const BYTE* p = DescriptorBytes(id);
  return p ? ReadU32(p + 4) : 0;
}

HGLOBAL DescriptorImage(DWORD id) {
  const BYTE* p = DescriptorBytes(id);
  return p ? HandleFromValue(ReadU32(p + 8)) : nullptr;
}

void SetDescriptorImage(DWORD id, HGLOBAL image) {
  BYTE* p = DescriptorBytes(id);
  if (!p) return;
  HGLOBAL old = HandleFromValue(ReadU32(p + 8));
  // Setting the same handle again must not free it. A replaced image leaves the picture cache
  // before its memory goes, so no cached picture is left under a freed handle. The stored length
  // is not touched.
  if (old && old != image) ForgetPicture(old), GlobalFree(old);
  WriteU32(p + 8, HandleValue(image));
}

DWORD DuplicateDescriptor(DWORD id, HMGU owner) {
  auto it = Owners().find(id);
  // Ownership is checked against the given owner, not the current container, because during a
  // duplication the copy is current while the id still belongs to the source.
  if (!id || it == Owners().end() || it->second != owner) return 0;
  const auto descriptor = tv::GlobalBlockBytes(HandleFromValue(id));
  if (!descriptor || descriptor->size() < kDescriptorSize) return 0;
  HGLOBAL copy = nullptr;
  if (HGLOBAL image = HandleFromValue(ReadU32(descriptor->data() + 8))) {
    auto bytes = tv::GlobalBlockBytes(image);
    if (bytes) copy = tv::GlobalBlockFromBytes(*bytes, GMEM_MOVEABLE);
    if (bytes && !copy) Raise(SK_ERR_ALLOC);
  }
  // A descriptor without a readable image still gets a copy, with a null image and the same stored
  // length.
  return NewDescriptor(copy, ReadU32(descriptor->data() + 4));
}

void FreeDescriptor(DWORD id) {
  if (!OwnedDescriptor(id)) return;
  // The image handle is read out of the descriptor, so it has to be dealt with before the
  // descriptor block is freed.
  if (HGLOBAL image = DescriptorImage(id)) ForgetPicture(image), GlobalFree(image);
  GlobalFree(HandleFromValue(id));
  Owners().erase(id);
}

void DropForeignDescriptors() {
  // Every container loaded is searched for its bitmaps, which few hold:
  // the table is checked once and each entry's type read where it lies,
  // rather than each entry read field by field.
  const std::size_t entries = Used(kObjects) / kEntrySize;
  if (entries == 0) return;
  const BYTE* table = Block(kObjects).At(0, entries * kEntrySize);
  for (std::size_t i = 0; i < entries; ++i) {
    if (table[i * kEntrySize] != SK_BITMAP) continue;
    const ObjectEntry e = ReadEntry(static_cast<WORD>(i * kEntrySize));
    ObjectRecord r = ReadRecord(e.record);
    if (r.descriptor() && !OwnedDescriptor(r.descriptor())) {
      r.setDescriptor(0);
      WriteRecord(e.record, r);
    }
  }
}

// Goes by the map alone, so the container need not be current and its records are not read;
// SK_DestroyBrisel calls this after unlocking.
void FreeOwnedDescriptors(HMGU container) {
  for (auto it = Owners().begin(); it != Owners().end();) {
    if (it->second != container) {
      ++it;
      continue;
    }
    if (auto bytes = tv::GlobalBlockBytes(HandleFromValue(it->first)); bytes && bytes->size() >= 12) {
      const DWORD image = ReadU32(bytes->data() + 8);
      if (image) ForgetPicture(HandleFromValue(image)), GlobalFree(HandleFromValue(image));
    }
    GlobalFree(HandleFromValue(it->first));
    it = Owners().erase(it);
  }
}

HGLOBAL ReadPictureFile(const char* path, DWORD& length) {
  length = 0;
  if (!path) return nullptr;
  HANDLE f = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return nullptr;
  const DWORD size = GetFileSize(f, nullptr);
  // An empty file still gets a one-byte block, so the caller can tell it (a block, length 0) from
  // a failure (null, length 0).
  HGLOBAL block = size == INVALID_FILE_SIZE ? nullptr : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
  DWORD read = 0;
  bool ok = block != nullptr;
  if (ok && size) {
    // A short read counts as a failure; the block is then freed and length stays 0.
    ok = ReadFile(f, GlobalLock(block), size, &read, nullptr) && read == size;
    GlobalUnlock(block);
  }
  CloseHandle(f);
  if (!ok) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  length = size;
  return block;
}

namespace {

// The record offset of the index-th bitmap entry (from 1), or -1.
long BitmapRecord(int index) {
  long found = -1;
  int n = 0;
  ForEachEntry([&](WORD o) {
    const ObjectEntry e = ReadEntry(o);
    // Counting runs over bitmap entries only, in table order: with types bitmap, text, bitmap,
    // index 2 gives the third entry. An index of 0 or less matches nothing.
    if (e.type == SK_BITMAP && ++n == index && index > 0) found = e.record;
  });
  return found;
}

// The SK_IMAGE_ functions work on the container of the most recent call.
template <typename R, typename F>
R OnRecentContainer(R failure, F&& body) {
  return WithContainer(RecentContainer(), failure, std::forward<F>(body));
}

}  // namespace

}  // namespace grafex

using namespace grafex;

UINT SK_IMAGE_GetNombreImages() {
  return OnRecentContainer<UINT>(0, [] {
    UINT n = 0;
    ForEachEntry([&](WORD o) { n += ReadEntry(o).type == SK_BITMAP; });
    return n;
  });
}

WORD SK_IMAGE_GetTailleSegment(int index) {
  return OnRecentContainer<WORD>(0, [&] {
    const long r = BitmapRecord(index);
    return r < 0 ? WORD{0} : ReadRecord(r).string();
  });
}

void* SK_IMAGE_GetSegmentImage(int index) {
  return OnRecentContainer<void*>(nullptr, [&]() -> void* {
    const long r = BitmapRecord(index);
    return r < 0 ? nullptr : OwnedDescriptor(ReadRecord(r).descriptor());
  });
}

UINT SK_IMAGE_GetTailleImage(int index) {
  return OnRecentContainer<UINT>(0, [&] {
    const long r = BitmapRecord(index);
    return r < 0 ? UINT{0} : DescriptorLength(ReadRecord(r).descriptor());
  });
}

void* SK_IMAGE_GetImage(int index) {
  return OnRecentContainer<void*>(nullptr, [&]() -> void* {
    const long r = BitmapRecord(index);
    HGLOBAL image = r < 0 ? nullptr : DescriptorImage(ReadRecord(r).descriptor());
    if (!image) return nullptr;
    void* p = GlobalLock(image);
    GlobalUnlock(image);
    return p;
  });
}

void SK_IMAGE_SetSegmentImage(int index, void* descriptor) {
  OnRecentContainer<int>(0, [&] {
    const long r = BitmapRecord(index);
    if (r < 0 || !descriptor) return 0;
    // The caller hands the 16 stored bytes (a global block or plain memory);
    // the object gets a descriptor of its own with the stored length and no
    // image until SK_IMAGE_SetImage gives it one.
    const auto value = reinterpret_cast<std::uintptr_t>(descriptor);
    std::optional<std::vector<BYTE>> bytes;
    if (value <= 0xFFFFFFFFu) bytes = tv::GlobalBlockBytes(static_cast<HGLOBAL>(descriptor));
    // The bytes are copied before the old descriptor is freed, so a caller may pass back the
    // handle SK_IMAGE_GetSegmentImage gave for this same object and its length still survives.
    std::vector<BYTE> stored = bytes && bytes->size() >= kDescriptorSize
                                   ? *bytes
                                   : std::vector<BYTE>(static_cast<BYTE*>(descriptor),
                                                       static_cast<BYTE*>(descriptor) + kDescriptorSize);
    ObjectRecord rec = ReadRecord(r);
    FreeDescriptor(rec.descriptor());
    rec.setDescriptor(NewDescriptor(nullptr, ReadU32(stored.data() + 4)));
    WriteRecord(r, rec);
    return 1;
  });
}

void SK_IMAGE_SetImage(int index, void* image) {
  OnRecentContainer<int>(0, [&] {
    const long r = BitmapRecord(index);
    if (r < 0) return 0;
    // The descriptor takes the block over and frees it later, so the caller must not free it.
    // Nothing is stored when the record names no descriptor the container owns.
    SetDescriptorImage(ReadRecord(r).descriptor(), static_cast<HGLOBAL>(image));
    return 1;
  });
}
