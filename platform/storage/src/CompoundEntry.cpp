/*
 * Keeps a stream's bytes in one of three places: a heap block (data), sector runs of the file read
 * (stored) or the pending file (spilled). Fetch reads from whichever holds them. Put and Resize
 * first bring stored bytes out through Unstore, then spill a stream about to pass kSpillSize if
 * there is a pending file. Gather readies a tree for a commit, and Settle, called once the pending
 * file is the committed one, turns spilled streams back into stored ones.
 */
#include "CompoundEntry.h"

#include "storage/ObjBase.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace tv::cfb {

// ---- StreamBytes ----

StreamBytes::StreamBytes(const StreamBytes& other) { assign(other.data_, other.size_); }

StreamBytes& StreamBytes::operator=(const StreamBytes& other) {
  if (this != &other) assign(other.data_, other.size_);
  return *this;
}

StreamBytes::StreamBytes(StreamBytes&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
  // The source must let go of the block, or both destructors would free it.
  other.data_ = nullptr;
  other.size_ = other.capacity_ = 0;
}

StreamBytes& StreamBytes::operator=(StreamBytes&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = other.data_, size_ = other.size_, capacity_ = other.capacity_;
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  return *this;
}

StreamBytes::~StreamBytes() { Release(); }

void StreamBytes::Release() {
  std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

void StreamBytes::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  // The heap, not mappings of their own: the allocator keeps freed blocks
  // for the next stream, whose pages then cost no fault (a fault is dear,
  // in a virtual machine above all); a large block grows by remapping.
  void* grown = std::realloc(data_, capacity);
  // A failed realloc leaves the old block alone, and data_ still points to it, so the contents
  // outlive the throw.
  if (!grown) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(grown);
  capacity_ = capacity;
}

void StreamBytes::resize(std::size_t size) {
  if (size > capacity_) Reserve(std::max(size, 2 * capacity_));
  // Shrinking keeps the block and its old bytes, so growing again has to clear them even when the
  // capacity suffices.
  if (size > size_) std::memset(data_ + size_, 0, size - size_);
  size_ = size;
}

// The source must not lie in this object's own block, which Reserve may move. With size 10,
// putting 4 bytes at 16 clears 10 to 15, fills 16 to 19 and makes the size 20. Zero bytes put past
// the end do not extend the stream.
void StreamBytes::Put(std::size_t pos, const void* from, std::size_t n) {
  if (n == 0) return;
  const std::size_t end = pos + n;
  if (end > capacity_) Reserve(std::max(end, 2 * capacity_));
  if (pos > size_) std::memset(data_ + size_, 0, pos - size_);
  std::memcpy(data_ + pos, from, n);
  size_ = std::max(size_, end);
}

void StreamBytes::assign(const std::uint8_t* from, std::size_t size) {
  // Put only ever raises size_, so a shorter content needs it at zero first.
  size_ = 0;
  Put(0, from, size);
}

// ---- SourceFile ----

std::shared_ptr<const SourceFile> SourceFile::Own(int fd) {
  return std::shared_ptr<const SourceFile>(new SourceFile(fd));
}

SourceFile::~SourceFile() { ::close(fd_); }

std::ptrdiff_t SourceFile::ReadAt(std::uint64_t offset, void* into, std::size_t n) const {
  std::size_t done = 0;
  while (done < n) {
    // pread leaves the descriptor's file position alone, so holders sharing it do not disturb each
    // other. It may give fewer bytes than asked, hence the loop.
    const ssize_t got = ::pread(fd_, static_cast<char*>(into) + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::ptrdiff_t>(done);
}

// ---- Entry ----

bool Entry::Fetch(std::uint64_t pos, void* into, std::size_t n) const {
  if (n == 0) return true;
  if (spilled) return spilled->Read(pos, into, n);
  if (!stored) {
    std::memcpy(into, data.data() + pos, n);
    return true;
  }
  const auto& runs = stored->runs;
  // The run that holds pos: the last one starting at or before it.
  std::size_t run = static_cast<std::size_t>(
      std::upper_bound(runs.begin(), runs.end(), pos,
                       [](std::uint64_t p, const StoredBytes::Run& r) { return p < r.at; }) -
      runs.begin());
  // No run starts at or before pos. Otherwise step back one: with runs at 0, 1024 and 4096, pos
  // 1500 gives index 2, so run 1 with a skip of 476.
  if (run == 0) return false;
  --run;
  auto* out = static_cast<char*>(into);
  for (; n > 0; ++run) {
    // Fails on a gap between runs or a position past the last one; `into` may then be partly
    // filled.
    if (run >= runs.size() || pos < runs[run].at || pos - runs[run].at >= runs[run].length) return false;
    const std::uint64_t skip = pos - runs[run].at;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, runs[run].length - skip));
    if (stored->file->ReadAt(runs[run].offset + skip, out, take) != static_cast<std::ptrdiff_t>(take)) return false;
    out += take, pos += take, n -= take;
  }
  return true;
}

HRESULT Entry::Unstore(const std::shared_ptr<PendingFile>& pending) {
  if (!stored) return S_OK;
  // Exactly kSpillSize bytes still go into memory; one more goes to the pending file.
  if (pending && stored->size > kSpillSize) return MoveStored(pending);
  StreamBytes bytes;
  try {
    bytes.resize(static_cast<std::size_t>(stored->size));
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  if (!Fetch(0, bytes.data(), bytes.size())) return STG_E_READFAULT;
  data = std::move(bytes);
  // Dropped only after the bytes are in data, because Fetch and Size look at stored before data.
  stored.reset();
  return S_OK;
}

HRESULT Entry::MoveStored(const std::shared_ptr<PendingFile>& pending) {
  auto moved = std::make_shared<SpilledBytes>();
  moved->file = pending;
  if (!moved->Resize(stored->size)) return STG_E_WRITEFAULT;
  for (const auto& run : stored->runs)
    if (!moved->CopyIn(run.at, stored->file->fd(), run.offset, run.length)) return STG_E_READFAULT;
  // The entry switches over only when every run is copied, so a failure leaves it reading from the
  // source file.
  spilled = std::move(moved);
  stored.reset();
  return S_OK;
}

HRESULT Entry::Spill(const std::shared_ptr<PendingFile>& pending) {
  auto moved = std::make_shared<SpilledBytes>();
  moved->file = pending;
  if (!moved->Write(0, data.data(), data.size())) return STG_E_WRITEFAULT;
  spilled = std::move(moved);
  // Assigning an empty object frees the block at once; resize(0) would keep its capacity.
  data = StreamBytes();
  return S_OK;
}

HRESULT Entry::Put(std::uint64_t pos, const void* from, std::size_t n, const std::shared_ptr<PendingFile>& pending) {
  if (HRESULT hr = Unstore(pending); FAILED(hr)) return hr;
  // Judged by the end of the write: 1000 bytes at 1048000 end at 1049000, past 1048576, so the
  // stream spills before they are written.
  if (!spilled && pending && pos + n > kSpillSize)
    if (HRESULT hr = Spill(pending); FAILED(hr)) return hr;
  if (spilled) return spilled->Write(pos, from, n) ? S_OK : STG_E_WRITEFAULT;
  try {
    data.Put(static_cast<std::size_t>(pos), from, n);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

HRESULT Entry::Resize(std::uint64_t size, const std::shared_ptr<PendingFile>& pending) {
  // Goes by the old size: a large stored stream cut to a few bytes is still moved whole into the
  // pending file first, and stays there.
  if (HRESULT hr = Unstore(pending); FAILED(hr)) return hr;
  if (!spilled && pending && size > kSpillSize)
    if (HRESULT hr = Spill(pending); FAILED(hr)) return hr;
  if (spilled) return spilled->Resize(size) ? S_OK : STG_E_WRITEFAULT;
  try {
    data.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

HRESULT Entry::Gather(const std::shared_ptr<PendingFile>& pending) {
  // Whatever its size: the kernel copies it from file to file.
  if (stored)
    if (HRESULT hr = MoveStored(pending); FAILED(hr)) return hr;
  // Stops at the first failure. Streams already moved stay readable in the pending file, and a
  // second call passes over them.
  for (const auto& child : children)
    if (HRESULT hr = child->Gather(pending); FAILED(hr)) return hr;
  return S_OK;
}

void Entry::Settle(const std::shared_ptr<const SourceFile>& file) {
  if (spilled) {
    auto settled = std::make_shared<StoredBytes>();
    settled->file = file;
    settled->size = spilled->size;
    std::uint64_t left = spilled->size;
    for (const auto& run : spilled->runs) {
      if (left == 0) break;
      // Runs count whole sectors, but the stream may end inside one: three sectors with two
      // sectors and 10 bytes left give a length of just that, so Fetch cannot read the padding.
      const std::uint64_t length = std::min<std::uint64_t>(left, std::uint64_t{run.count} * kPendingSectorSize);
      settled->runs.push_back({run.at, PendingFile::OffsetOf(run.first), length});
      left -= length;
    }
    stored = std::move(settled);
    spilled.reset();
  }
  for (const auto& child : children) child->Settle(file);
}

char16_t UpperChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  // Latin-1 letters à..þ except the division sign; ÿ has its capital elsewhere.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  // Subtracting 0x20 here would give 0xDF, which is ß.
  if (c == 0xFF) return 0x178;
  return c;
}

int CompareNames(const std::u16string& a, const std::u16string& b) {
  // Length decides before any letter: "Z" comes before "AA".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;  // most names looked up are spelt as stored
    const char16_t ua = UpperChar(a[i]);
    const char16_t ub = UpperChar(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return 0;
}

std::shared_ptr<Entry> Entry::Child(const std::u16string& childName) const {
  for (const auto& child : children)
    if (CompareNames(child->name, childName) == 0) return child;
  return nullptr;
}

std::shared_ptr<Entry> Entry::DeepCopy() const {
  // destroyed and openCount are not copied: the copy starts live, with no open objects.
  auto copy = std::make_shared<Entry>();
  copy->name = name;
  copy->type = type;
  copy->clsid = clsid;
  copy->stateBits = stateBits;
  copy->created = created;
  copy->modified = modified;
  copy->data = data;
  copy->stored = stored;  // never changed in place: shared
  // The pending file's bytes are shared too: a copy is only read, at once
  // (an element moved), never written.
  copy->spilled = spilled;
  for (const auto& child : children) copy->children.push_back(child->DeepCopy());
  return copy;
}

void Entry::MarkDestroyed() {
  // Only flags are set; the entries stay in the tree and in memory for whoever still holds them.
  destroyed = true;
  for (const auto& child : children) child->MarkDestroyed();
}

}  // namespace tv::cfb
