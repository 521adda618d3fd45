// Loading containers and packed drawings from a path, an open file or
// memory. Everything is read and checked before any block is made, so a
// refused file leaves nothing behind.
#include "Container.h"
#include "Records.h"
#include "Validate.h"

#include <cstring>
#include <limits>

namespace vimbrel {

namespace {

// Where the bytes come from; every read is whole or fails.
class Input {
 public:
  virtual ~Input() = default;
  virtual bool Read(std::vector<std::uint8_t>& to, std::size_t n) = 0;
};

class FileInput : public Input {
 public:
  explicit FileInput(HANDLE f) : f_(f) {}
  bool Read(std::vector<std::uint8_t>& to, std::size_t n) override {
    to.assign(n, 0);
    DWORD got = 0;
    return n == 0 || (ReadFile(f_, to.data(), static_cast<DWORD>(n), &got, nullptr) && got == n);
  }

 private:
  HANDLE f_;
};

// Memory of a known length, or of unknown length (the caller vouches for
// the sizes its header gives).
class MemoryInput : public Input {
 public:
  MemoryInput(const char* p, std::size_t length) : p_(p), left_(length) {}
  bool Read(std::vector<std::uint8_t>& to, std::size_t n) override {
    if (!p_ || n > left_) return false;
    to.assign(p_, p_ + n);
    p_ += n, left_ -= n;
    return true;
  }

 private:
  const char* p_;
  std::size_t left_;
};

// A file opened by the call: closed on every way out.
class OpenedFile {
 public:
  explicit OpenedFile(const char* path)
      : f_(path ? CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                : INVALID_HANDLE_VALUE) {}
  ~OpenedFile() {
    if (f_ != INVALID_HANDLE_VALUE) CloseHandle(f_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  HANDLE get() const {
    if (f_ == INVALID_HANDLE_VALUE) Raise(kErrVersion);
    return f_;
  }

 private:
  HANDLE f_;
};

// An open file handle passed as an int, as the engine passes them.
HANDLE FileFromInt(HFILE file) {
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(static_cast<unsigned>(file)));
}

void Need(bool ok) {
  if (!ok) Raise(kErrVersion);
}

void ReadInto(Input& in, std::vector<std::uint8_t>& to, std::size_t n) { Need(in.Read(to, n)); }

void CheckMagic(const std::vector<std::uint8_t>& header) {
  Need(header.size() >= 9 && std::memcmp(header.data(), "BRISEL", 7) == 0 && header[kVersion] == 0 &&
       header[kSubversion] == 0);
}

// The stored blocks, each its used size, in the file's order.
template <typename Blocks>
void ReadBlocks(Input& in, Staged& s, const Blocks& order) {
  const Drawing d = s.View();
  for (int i : order) {
    Need(DescriptorHolds(d, i));
    if (i == kChains) Need(d.Used(kChains) >= kChainHeads);
    ReadInto(in, s.blocks[i], d.Used(i));
  }
}

void ReadImages(Input& in, Staged& s) {
  const Drawing d = s.View();
  for (std::size_t o = 0; o < d.Used(kObjects); o += kEntrySize) {
    const Entry e = ReadEntry(d, o);
    if (e.type != kImageType) continue;
    std::vector<std::uint8_t>& bytes = s.images.emplace_back();
    s.imageRecords.push_back(e.record);
    ReadInto(in, bytes, ImageSize(d, e.record));
  }
}

// Makes the blocks of a checked drawing and gives its header's handle.
HGLOBAL Commit(Staged& s, Kind kind, const std::vector<int>& stored) {
  NewBlocks made;
  const Drawing d = s.View();
  for (std::size_t i = 0; i < s.images.size(); ++i) {
    HGLOBAL image = made.Add(s.images[i].size(), Kind::kImage);
    if (image) Span(LockBlock(image, Kind::kImage), s.images[i].size()).Write(0, s.images[i]), UnlockBlock(image);
    ObjectRecord rec = ReadRecord(d, s.imageRecords[i]);
    rec.setImage(HandleValue(image));
    WriteRecord(d, s.imageRecords[i], rec);
  }
  for (int i = 0; i < kBlocks; ++i) d.header.SetU32(Descriptor(i), 0);
  for (int i : stored) {
    HGLOBAL b = made.Add(d.Allocated(i), Kind::kBlock);
    if (b) Span(LockBlock(b, Kind::kBlock), BlockSize(b)).Write(0, s.blocks[i]), UnlockBlock(b);
    d.header.SetU32(Descriptor(i), HandleValue(b));
  }
  if (kind == Kind::kContainer) {
    // Block 11 is never stored: a new empty list, and its descriptor says so.
    d.header.SetU32(Descriptor(kSelection), HandleValue(made.Add(kStep, Kind::kBlock)));
    d.SetUsed(kSelection, 0);
    d.header.SetU16(Descriptor(kSelection) + 6, kStep);
  }
  HGLOBAL handle = made.Add(s.header.size(), kind);
  Span(LockBlock(handle, kind), s.header.size()).Write(0, s.header);
  UnlockBlock(handle);
  made.Keep();
  return handle;
}

HGLOBAL LoadContainer(Input& in) {
  Staged s;
  ReadInto(in, s.header, hdr::kSize);
  CheckMagic(s.header);
  ReadBlocks(in, s, kContainerFileBlocks);
  Need(ContainerHolds(s.View()));
  ReadImages(in, s);
  return Commit(s, Kind::kContainer, {kContainerFileBlocks.begin(), kContainerFileBlocks.end()});
}

// The blocks a packed drawing stores: 1 to 7, and 8, 9 and 12 when used.
std::vector<int> PackedStored(const Drawing& d) {
  std::vector<int> stored;
  for (int i : pk::kBlocks)
    if (i <= kPointsZ || d.Used(i) != 0) stored.push_back(i);
  return stored;
}

HGLOBAL LoadPackedFrom(Input& in, Staged& s) {
  CheckMagic(s.header);
  const std::vector<int> stored = PackedStored(s.View());
  ReadBlocks(in, s, stored);
  Need(PackedHolds(s.View()));
  ClearImageHandles(s.View());
  return Commit(s, Kind::kPacked, stored);
}

// The memory form's header becomes the 128-byte header of the file form.
void ReadMemoryHeader(Input& in, Staged& s) {
  std::vector<std::uint8_t> mem;
  ReadInto(in, mem, pk::kMemData);
  tv::ByteReader r(mem.data(), mem.size());
  tv::ByteWriter w(s.header);
  w.Bytes(mem.data(), 9);
  w.Zeros(3);
  r.Seek(pk::kMemGroups);
  for (int i = 0; i < kBlocks; ++i) {
    r.U16();
    const WORD used = r.U16(), allocated = r.U16();
    w.U32(0), w.U16(used), w.U16(allocated);
  }
  w.Bytes(mem.data() + pk::kMemRect, 8);
  w.Bytes(mem.data() + pk::kMemCount, 2);
  w.Zeros(pk::kSize - s.header.size());
}

}  // namespace

}  // namespace vimbrel

using namespace vimbrel;

HGLOBAL VBL_LoadBrisel(const char* path, BYTE mode, HFILE file) {
  return Export<HGLOBAL>(nullptr, [&] {
    if (mode == '3') {
      const OpenedFile opened(path);
      FileInput in(opened.get());
      return LoadContainer(in);
    }
    FileInput in(FileFromInt(file));
    return LoadContainer(in);
  });
}

HGLOBAL VBL_LoadPacked(char* source, BYTE mode, HFILE file, DWORD length) {
  return Export<HGLOBAL>(nullptr, [&] {
    Staged s;
    if (mode == '^') {
      MemoryInput in(source, length == 0xFFFFFFFF ? std::numeric_limits<std::size_t>::max() : length);
      ReadMemoryHeader(in, s);
      return LoadPackedFrom(in, s);
    }
    if (mode == '3') {
      const OpenedFile opened(source);
      FileInput in(opened.get());
      ReadInto(in, s.header, pk::kSize);
      return LoadPackedFrom(in, s);
    }
    FileInput in(FileFromInt(file));
    ReadInto(in, s.header, pk::kSize);
    return LoadPackedFrom(in, s);
  });
}
