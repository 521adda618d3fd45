// The storage, stream and enumerator objects handed out by the file
// functions, all working on the tree of one RootFile.
#include "storage/ObjBase.h"

#include "CompoundEntry.h"
#include "CompoundFormat.h"
#include "RootFile.h"

#include "win32/PathMap.h"
#include "win32/PathAsGiven.h"
#include "win32/WinText.h"

#include <algorithm>
#include <span>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Puts the structured storage interfaces over the in-memory tree of one RootFile. StgCreateDocfile
// and StgOpenStorage go through OpenRoot, which wraps the opened file in a root Storage; from
// there Storage hands out Streams and child Storages that share the RootFile and so keep it open.
// A change runs in a fixed order under the file's mutex: the checks, RootFile::Claim, the change
// of the entry, MarkDirty. Commit on the root writes the tree to disk, while a child's Commit
// writes nothing. An Enumerator works on a snapshot and needs neither the file nor its mutex.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumSTATSTG = {0x0000000D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

bool IsEqualGUID(REFGUID a, REFGUID b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// A request for 0 bytes allocates one, because malloc(0) may return null and the caller would take
// that for a lack of memory. The block has to be freed with CoTaskMemFree.
LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }
void CoTaskMemFree(LPVOID pv) { std::free(pv); }

namespace tv::cfb {
namespace {

constexpr std::uint64_t kMaxStreamSize = 0xFFFFFFFFull;  // version 3 keeps 32-bit sizes
// Counted in UTF-16 units, so a character above U+FFFF uses up two of the 31.
constexpr std::size_t kMaxNameLength = 31;

// Where OLECHAR is 32 bits wide, a character above U+FFFF becomes a surrogate pair: U+1F600 gives
// 0xF600 after the subtraction, hence 0xD83D and 0xDE00. Units that are surrogates already pass
// through as they are. The name must not be null; callers check that first.
std::u16string ToU16(const OLECHAR* name) {
  std::u16string out;
  for (; *name; ++name) {
    const auto c = static_cast<char32_t>(*name);
    if (c > 0xFFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// The inverse of ToU16, in memory the receiver frees with CoTaskMemFree. The pair 0xD83D 0xDE00 is
// joined to 0x10000 + 0xF400 + 0x200 = 0x1F600; a high surrogate that ends the name is copied
// alone.
LPOLESTR ToTaskString(const std::u16string& name) {
  std::vector<OLECHAR> wide;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char32_t c = name[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < name.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (name[++i] - 0xDC00);
    }
    wide.push_back(static_cast<OLECHAR>(c));
  }
  wide.push_back(0);
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc(wide.size() * sizeof(OLECHAR)));
  std::copy(wide.begin(), wide.end(), out);
  return out;
}

// An element name: 1 to 31 characters, none of "/", "\", ":" and "!".
HRESULT CheckName(const OLECHAR* name, std::u16string& out) {
  if (!name) return STG_E_INVALIDPOINTER;
  out = ToU16(name);
  // The length is taken after the conversion to UTF-16. 31 units and the closing zero fill the
  // 64-byte name field of a directory entry exactly. On a refusal, out already holds the converted
  // name, so callers must go by the result.
  if (out.empty() || out.size() > kMaxNameLength) return STG_E_INVALIDNAME;
  for (char16_t c : out)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
  return S_OK;
}

// STGM_READ is zero and cannot be tested for, so a mode is read-only when neither write flag is
// set.
bool Writes(DWORD grfMode) { return (grfMode & (STGM_WRITE | STGM_READWRITE)) != 0; }

// What a statistics record tells of an element, taken when it is asked
// for (an enumerator keeps these, not the elements: it may outlive the
// file's objects).
struct ElementInfo {
  std::u16string name;
  bool storage = false;
  std::uint64_t size = 0;
  FILETIME created{}, modified{};
  CLSID clsid{};
  DWORD stateBits = 0;
};

ElementInfo InfoOf(const Entry& e) {
  // The values are matched to the fields of ElementInfo by position; a field added or moved there
  // has to be added or moved here as well.
  return {e.name, e.IsStorage(), e.Size(), e.created, e.modified, e.clsid, e.stateBits};
}

void FillStat(STATSTG* stat, const ElementInfo& e, DWORD grfMode, DWORD flag) {
  // Clears the fields that are not set below, so the caller never sees what its memory held
  // before.
  std::memset(stat, 0, sizeof *stat);
  // Without STATFLAG_NONAME the caller gets a fresh string and has to free it with CoTaskMemFree;
  // with the flag there is nothing to free.
  stat->pwcsName = (flag & STATFLAG_NONAME) ? nullptr : ToTaskString(e.name);
  stat->type = e.storage ? STGTY_STORAGE : STGTY_STREAM;
  stat->cbSize.QuadPart = e.size;
  stat->mtime = e.modified;
  stat->ctime = e.created;
  stat->grfMode = grfMode;
  stat->clsid = e.clsid;
  stat->grfStateBits = e.stateBits;
}

// Reference counting shared by the three kinds of object.
template <typename Interface>
class Counted : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is kept in a local because the object, refs_ included, is gone after the delete.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  HRESULT Query(REFIID riid, const IID& own, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, own)) {
      *out = this;
      // The pointer handed out carries a reference of its own, which the caller gives back with
      // Release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

 private:
  // Starts at one: the reference belongs to whoever receives the new object, so the functions that
  // create one hand it out without AddRef.
  std::atomic<ULONG> refs_{1};
};

// An element opened under a storage is open once at a time, as the
// original's share-exclusive children are.
class OpenMark {
 public:
  // The mark raises openCount for as long as its object lives, and OpenElement and CreateElement
  // refuse an entry whose count is above zero. It is taken uncounted for the root storage and for
  // cloned streams.
  OpenMark(std::shared_ptr<Entry> entry, bool counted) : entry_(std::move(entry)), counted_(counted) {
    if (counted_) ++entry_->openCount;
  }
  ~OpenMark() {
    if (counted_) --entry_->openCount;
  }
  OpenMark(const OpenMark&) = delete;
  OpenMark& operator=(const OpenMark&) = delete;

 private:
  std::shared_ptr<Entry> entry_;
  bool counted_;
};

class Stream final : public Counted<IStream> {
 public:
  Stream(std::shared_ptr<RootFile> file, std::shared_ptr<Entry> entry, DWORD grfMode, bool counted)
      : file_(std::move(file)), entry_(std::move(entry)), mode_(grfMode), mark_(entry_, counted) {}

  HRESULT QueryInterface(REFIID riid, void** out) override { return Query(riid, IID_IStream, out); }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    std::lock_guard lock(file_->mutex());
    if (pcbRead) *pcbRead = 0;
    if (entry_->destroyed) return STG_E_REVERTED;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    const std::uint64_t size = entry_->Size();
    // A position at or past the end leaves nothing to read, which is a success with 0 bytes and no
    // error. With a size of 100 and a position of 90, a request for 20 bytes gives 10.
    const std::uint64_t available = pos_ < size ? size - pos_ : 0;
    const ULONG n = static_cast<ULONG>(std::min<std::uint64_t>(cb, available));
    if (!Fetch(pv, n)) return STG_E_READFAULT;
    // The position moves only once the bytes have arrived, so a failed read can be repeated from
    // the same place.
    pos_ += n;
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    std::lock_guard lock(file_->mutex());
    // Zeroed before the checks, so that every early return reports nothing written.
    if (pcbWritten) *pcbWritten = 0;
    if (entry_->destroyed) return STG_E_REVERTED;
    if (!Writes(mode_)) return STG_E_ACCESSDENIED;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    // The sum is formed in 64 bits, since the position is; the test comes before any change, so a
    // write over the limit leaves the stream as it was.
    if (pos_ + cb > kMaxStreamSize) return STG_E_MEDIUMFULL;
    // Bytes the stream holds already change nothing: a file only read and
    // written back as it was is neither taken from its readers nor written.
    if (HRESULT hr = Holds(pv, cb); hr != S_FALSE) {
      // S_FALSE counts as a success for FAILED, which is why it is sorted out by its value first.
      // What reaches this line is a read error or S_OK, and for S_OK the write is reported as done
      // in full.
      if (FAILED(hr)) return hr;
      pos_ += cb;
      if (pcbWritten) *pcbWritten = cb;
      return S_OK;
    }
    // Claimed before the entry is touched: if another opener holds the file, the write is refused
    // with the tree unchanged.
    if (HRESULT hr = file_->Claim(); FAILED(hr)) return hr;
    // The pending file is asked for at each write and not kept in the stream, because a commit
    // uses it up and the next change starts another.
    if (HRESULT hr = entry_->Put(pos_, pv, cb, file_->Pending()); FAILED(hr)) return hr;
    pos_ += cb;
    file_->MarkDirty();
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPos) override {
    std::lock_guard lock(file_->mutex());
    if (entry_->destroyed) return STG_E_REVERTED;
    std::int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(pos_); break;
      case STREAM_SEEK_END: base = static_cast<std::int64_t>(entry_->Size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // The target may lie past the end; only one before the start is refused. With a size of 100,
    // STREAM_SEEK_END and -10 give 90, while -101 is an error that leaves the position where it
    // was.
    const std::int64_t target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<std::uint64_t>(target);
    if (newPos) newPos->QuadPart = pos_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    std::lock_guard lock(file_->mutex());
    if (entry_->destroyed) return STG_E_REVERTED;
    if (!Writes(mode_)) return STG_E_ACCESSDENIED;
    if (size.QuadPart > kMaxStreamSize) return STG_E_MEDIUMFULL;
    // Setting the size the stream already has returns before Claim, so it neither takes the file
    // from its readers nor marks it dirty. The position is not moved by a change of size; after a
    // cut it may lie past the new end.
    if (size.QuadPart == entry_->Size()) return S_OK;
    if (HRESULT hr = file_->Claim(); FAILED(hr)) return hr;
    if (HRESULT hr = entry_->Resize(size.QuadPart, file_->Pending()); FAILED(hr)) return hr;
    file_->MarkDirty();
    return S_OK;
  }

  HRESULT CopyTo(IStream* dest, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    if (!dest) return STG_E_INVALIDPOINTER;
    std::uint64_t left = cb.QuadPart, read = 0, written = 0;
    std::vector<std::uint8_t> chunk(65536);
    HRESULT hr = S_OK;
    // cb may be larger than what is left of the stream, since an empty read ends the loop: 150000
    // bytes go as 65536, 65536 and 18928. The mutex is taken by each Read and not held during
    // dest->Write. When that write fails, the source has already moved on, so read can be larger
    // than written.
    while (left > 0) {
      ULONG got = 0, put = 0;
      hr = Read(chunk.data(), static_cast<ULONG>(std::min<std::uint64_t>(left, chunk.size())), &got);
      if (FAILED(hr) || got == 0) break;
      read += got;
      hr = dest->Write(chunk.data(), got, &put);
      written += put;
      if (FAILED(hr)) break;
      left -= got;
    }
    if (pcbRead) pcbRead->QuadPart = read;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return hr;
  }

  // Streams write through to their storage; the storage commits.
  HRESULT Commit(DWORD) override { return entry_->destroyed ? STG_E_REVERTED : S_OK; }
  // Undoes nothing, as writes go straight into the shared entry; changes are dropped by Revert on
  // the root storage of a transacted file.
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* stat, DWORD flag) override {
    std::lock_guard lock(file_->mutex());
    if (!stat) return STG_E_INVALIDPOINTER;
    if (entry_->destroyed) return STG_E_REVERTED;
    FillStat(stat, InfoOf(*entry_), mode_, flag);
    return S_OK;
  }

  HRESULT Clone(IStream** out) override {
    if (!out) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(file_->mutex());
    if (entry_->destroyed) return STG_E_REVERTED;
    // The clone works on the same entry but has a position and a read-ahead buffer of its own. It
    // is not counted in openCount, so it does not lengthen the time the element is marked as open.
    auto* copy = new Stream(file_, entry_, mode_, false);
    copy->pos_ = pos_;
    *out = copy;
    return S_OK;
  }

 private:
  // S_OK when the stream holds these cb bytes at its position already,
  // S_FALSE when not (or they lie past its end), STG_E_READFAULT when its
  // file cannot tell. Only a stream not yet changed (in memory or still
  // in the file read) is compared: a spilled one is changed already.
  HRESULT Holds(const void* pv, ULONG cb) {
    // With a size of 100 and a position of 40, a write of 60 bytes is compared, while one of 61
    // would lengthen the stream and is a change whatever it holds.
    if (pos_ + cb > entry_->Size() || entry_->spilled) return S_FALSE;
    if (cb == 0) return S_OK;
    if (!entry_->stored) return std::memcmp(entry_->data.data() + pos_, pv, cb) == 0 ? S_OK : S_FALSE;
    // The buffer is a member so that a run of writes of similar size does not allocate each time.
    compare_.resize(cb);
    if (!entry_->Fetch(pos_, compare_.data(), cb)) return STG_E_READFAULT;
    return std::memcmp(compare_.data(), pv, cb) == 0 ? S_OK : S_FALSE;
  }

  // Bytes still in the file go from it straight to the caller; small reads
  // (a framework archive asks for a few kilobytes at a time) are served
  // from a piece read ahead. A read that takes as much as a piece would
  // hold (the last bytes of a stream among them) goes straight through.
  bool Fetch(void* pv, ULONG n) {
    constexpr std::size_t kReadAhead = 64 * 1024;
    if (n == 0) return true;
    const auto& stored = entry_->stored;
    // With 100000 stored bytes, a read of 4096 at position 0 fills the buffer with 65536 bytes,
    // which also serve the next 15 such reads. At position 65536 only 34464 are left, so a read of
    // that many goes straight through.
    if (!stored || n >= std::min<std::uint64_t>(kReadAhead, stored->size - pos_)) {
      ahead_.clear();
      return entry_->Fetch(pos_, pv, n);
    }
    // The buffer counts only for the very stored object it was read from. aheadOf_ keeps that
    // object alive, so a new one cannot turn up at the same address and be mistaken for it.
    const bool held = aheadOf_ == stored && pos_ >= aheadAt_ && pos_ + n <= aheadAt_ + ahead_.size();
    if (!held) {
      ahead_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadAhead, stored->size - pos_)));
      if (!entry_->Fetch(pos_, ahead_.data(), ahead_.size())) {
        // Emptied on failure, because the buffer may be partly overwritten while aheadOf_ and
        // aheadAt_ still describe its earlier contents. With a size of zero no later read finds
        // its bytes in it.
        ahead_.clear();
        return false;
      }
      aheadOf_ = stored;
      aheadAt_ = pos_;
    }
    std::memcpy(pv, ahead_.data() + (pos_ - aheadAt_), n);
    return true;
  }

  std::shared_ptr<RootFile> file_;
  std::shared_ptr<Entry> entry_;
  DWORD mode_;
  // Must stay declared after entry_: members are initialised in the order of their declaration,
  // and the mark is made from entry_ after the constructor's argument has been moved away.
  OpenMark mark_;
  std::uint64_t pos_ = 0;
  std::vector<std::uint8_t> ahead_;              // bytes of the stored stream from aheadAt_ on
  std::shared_ptr<const StoredBytes> aheadOf_;   // the stored bytes they were read from
  std::uint64_t aheadAt_ = 0;
  std::vector<std::uint8_t> compare_;            // bytes of the stream a write is compared with
};

class Enumerator final : public Counted<IEnumSTATSTG> {
 public:
  explicit Enumerator(std::vector<ElementInfo> items) : items_(std::move(items)) {}

  HRESULT QueryInterface(REFIID riid, void** out) override { return Query(riid, IID_IEnumSTATSTG, out); }

  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* fetched) override {
    if (!rgelt) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    for (; n < celt && next_ < items_.size(); ++n, ++next_) FillStat(&rgelt[n], items_[next_], 0, STATFLAG_DEFAULT);
    if (fetched) *fetched = n;
    // S_FALSE says that fewer came than were asked for: with 5 items, two calls for 3 give 3 with
    // S_OK, then 2 with S_FALSE. Each record filled carries a name the caller has to free.
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    // next_ never passes the number of items, so the difference cannot wrap. With 5 items and
    // next_ at 3, skipping 4 moves to the end and returns S_FALSE.
    const std::size_t left = items_.size() - next_;
    next_ += std::min<std::size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATSTG** out) override {
    if (!out) return STG_E_INVALIDPOINTER;
    auto* copy = new Enumerator(items_);
    copy->next_ = next_;
    *out = copy;
    return S_OK;
  }

 private:
  std::vector<ElementInfo> items_;
  std::size_t next_ = 0;
};

class Storage final : public Counted<IStorage> {
 public:
  // The root object follows the file's current tree (a revert replaces it);
  // a child object stays on the entry it opened.
  Storage(std::shared_ptr<RootFile> file, std::shared_ptr<Entry> entry, DWORD grfMode)
      : file_(std::move(file)), entry_(std::move(entry)), mode_(grfMode), mark_(entry_ ? entry_ : file_->root(), entry_ != nullptr) {}

  HRESULT QueryInterface(REFIID riid, void** out) override { return Query(riid, IID_IStorage, out); }

  HRESULT CreateStream(const OLECHAR* name, DWORD grfMode, DWORD, DWORD, IStream** out) override {
    return CreateElement(name, grfMode, EntryType::Stream, reinterpret_cast<void**>(out));
  }
  HRESULT CreateStorage(const OLECHAR* name, DWORD grfMode, DWORD, DWORD, IStorage** out) override {
    return CreateElement(name, grfMode, EntryType::Storage, reinterpret_cast<void**>(out));
  }
  HRESULT OpenStream(const OLECHAR* name, void*, DWORD grfMode, DWORD, IStream** out) override {
    return OpenElement(name, grfMode, EntryType::Stream, reinterpret_cast<void**>(out));
  }
  HRESULT OpenStorage(const OLECHAR* name, IStorage*, DWORD grfMode, SNB, DWORD, IStorage** out) override {
    return OpenElement(name, grfMode, EntryType::Storage, reinterpret_cast<void**>(out));
  }

  HRESULT CopyTo(DWORD, const IID*, SNB exclude, IStorage* dest) override {
    if (!dest) return STG_E_INVALIDPOINTER;
    // dest may belong to the same file, and its methods then lock this mutex again on the same
    // thread; that works because the mutex is recursive.
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    return CopyChildren(Self(), exclude, dest);
  }

  HRESULT MoveElementTo(const OLECHAR* name, IStorage* dest, const OLECHAR* newName, DWORD flags) override {
    if (!dest || !newName) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(file_->mutex());
    std::u16string key;
    if (HRESULT hr = CheckName(name, key); FAILED(hr)) return hr;
    auto child = Self().Child(key);
    if (!child) return STG_E_FILENOTFOUND;
    // Works on a detached copy, so the new name does not touch the element in the tree, and the
    // source stays as it was even when dest is this storage or one below it.
    auto source = child->DeepCopy();
    source->name = ToU16(newName);
    if (HRESULT hr = CopyEntry(*source, dest); FAILED(hr)) return hr;
    constexpr DWORD kMoveCopy = 1;
    // The original goes only after the copy has succeeded, so a failed copy loses nothing. If the
    // removal itself is refused, as in a storage opened for reading, both elements remain and the
    // caller gets that error.
    return flags == kMoveCopy ? S_OK : DestroyElement(name);
  }

  HRESULT Commit(DWORD) override {
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    // Only the root reaches the disk; a child's changes are already in the
    // tree that the root writes.
    if (entry_ || !Writes(mode_)) return S_OK;
    // Nothing changed, nothing written: the file keeps its inode and time.
    if (!file_->NeedsWrite()) return S_OK;
    return file_->WriteOut();
  }

  HRESULT Revert() override {
    std::lock_guard lock(file_->mutex());
    // A child, or a file opened in direct mode, keeps its changes and still gets S_OK. After a
    // reload the root object continues on the new tree, while objects opened on the old one answer
    // STG_E_REVERTED.
    if (entry_ || !file_->transacted()) return S_OK;
    return file_->Reload();
  }

  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) override {
    if (!out) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    // A copy of the list, so that sorting does not change the order of the children in the tree.
    auto children = Self().children;
    std::sort(children.begin(), children.end(),
              [](const auto& a, const auto& b) { return CompareNames(a->name, b->name) < 0; });
    std::vector<ElementInfo> items;
    items.reserve(children.size());
    for (const auto& child : children) items.push_back(InfoOf(*child));
    *out = new Enumerator(std::move(items));
    return S_OK;
  }

  HRESULT DestroyElement(const OLECHAR* name) override {
    std::lock_guard lock(file_->mutex());
    std::u16string key;
    if (HRESULT hr = CheckWritable(name, key); FAILED(hr)) return hr;
    auto& children = Self().children;
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return CompareNames(c->name, key) == 0; });
    if (it == children.end()) return STG_E_FILENOTFOUND;
    (*it)->MarkDestroyed();
    // Objects still open on the element hold the entry themselves and answer STG_E_REVERTED from
    // the mark just set. Taking it out of the list keeps it out of the next commit.
    children.erase(it);
    Touch();
    return S_OK;
  }

  HRESULT RenameElement(const OLECHAR* oldName, const OLECHAR* newName) override {
    std::lock_guard lock(file_->mutex());
    std::u16string oldKey, newKey;
    if (HRESULT hr = CheckWritable(oldName, oldKey); FAILED(hr)) return hr;
    if (HRESULT hr = CheckName(newName, newKey); FAILED(hr)) return hr;
    auto child = Self().Child(oldKey);
    if (!child) return STG_E_FILENOTFOUND;
    // The lookup also finds the element itself, so renaming it to the name it already has is
    // refused as well.
    if (Self().Child(newKey)) return STG_E_ACCESSDENIED;
    child->name = newKey;
    Touch();
    return S_OK;
  }

  HRESULT SetElementTimes(const OLECHAR* name, const FILETIME* ctime, const FILETIME*, const FILETIME* mtime) override {
    std::lock_guard lock(file_->mutex());
    // Without a name the times are set on this storage itself. A null time leaves that value
    // alone, and the access time is ignored.
    Entry* target = &Self();
    if (name) {
      std::u16string key;
      if (HRESULT hr = CheckName(name, key); FAILED(hr)) return hr;
      auto child = Self().Child(key);
      if (!child) return STG_E_FILENOTFOUND;
      target = child.get();
    }
    if (!Writes(mode_)) return STG_E_ACCESSDENIED;
    if (HRESULT hr = file_->Claim(); FAILED(hr)) return hr;
    if (ctime) target->created = *ctime;
    if (mtime) target->modified = *mtime;
    file_->MarkDirty();
    return S_OK;
  }

  HRESULT SetClass(REFCLSID clsid) override {
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    if (!Writes(mode_)) return STG_E_ACCESSDENIED;
    if (HRESULT hr = file_->Claim(); FAILED(hr)) return hr;
    Self().clsid = clsid;
    file_->MarkDirty();
    return S_OK;
  }

  HRESULT SetStateBits(DWORD bits, DWORD mask) override {
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    if (!Writes(mode_)) return STG_E_ACCESSDENIED;
    if (HRESULT hr = file_->Claim(); FAILED(hr)) return hr;
    // Only the bits in mask change: state 0xF0 with bits 0x0A and mask 0x3F keeps 0xC0 and takes
    // 0x0A, giving 0xCA.
    Self().stateBits = (Self().stateBits & ~mask) | (bits & mask);
    file_->MarkDirty();
    return S_OK;
  }

  HRESULT Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    FillStat(stat, InfoOf(Self()), mode_, flag);
    return S_OK;
  }

 private:
  // A null entry_ marks the root object. The reference is fetched anew at each use under the
  // mutex, because a reload puts another root in the file.
  Entry& Self() { return entry_ ? *entry_ : *file_->root(); }

  void Touch() {
    Self().modified = FileTimeNow();
    file_->MarkDirty();
  }

  // Claim comes last, so a bad name or a read-only storage is refused without taking the file from
  // its readers. After S_OK the caller may change the tree; it must hold the mutex from before
  // this call until the change is made.
  HRESULT CheckWritable(const OLECHAR* name, std::u16string& key) {
    if (Self().destroyed) return STG_E_REVERTED;
    if (HRESULT hr = CheckName(name, key); FAILED(hr)) return hr;
    if (!Writes(mode_)) return STG_E_ACCESSDENIED;
    return file_->Claim();
  }

  HRESULT CreateElement(const OLECHAR* name, DWORD grfMode, EntryType type, void** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    std::lock_guard lock(file_->mutex());
    std::u16string key;
    if (HRESULT hr = CheckWritable(name, key); FAILED(hr)) return hr;
    if (auto existing = Self().Child(key)) {
      if (!(grfMode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
      // STGM_CREATE replaces an element of either kind, but not one that is open. The tests come
      // before anything is removed, so a refusal leaves the old element in place.
      if (existing->openCount > 0) return STG_E_ACCESSDENIED;
      auto& children = Self().children;
      existing->MarkDestroyed();
      children.erase(std::find(children.begin(), children.end(), existing));
    }
    auto entry = std::make_shared<Entry>();
    entry->name = key;
    entry->type = type;
    if (type == EntryType::Storage) entry->created = entry->modified = FileTimeNow();
    Self().children.push_back(entry);
    Touch();
    *out = Wrap(entry, grfMode);
    return S_OK;
  }

  HRESULT OpenElement(const OLECHAR* name, DWORD grfMode, EntryType type, void** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    std::lock_guard lock(file_->mutex());
    if (Self().destroyed) return STG_E_REVERTED;
    std::u16string key;
    if (HRESULT hr = CheckName(name, key); FAILED(hr)) return hr;
    if (grfMode & STGM_CREATE) return STG_E_INVALIDFLAG;
    auto entry = Self().Child(key);
    // An element of the wrong kind is reported as if it were not there.
    if (!entry || (entry->type == EntryType::Stream) != (type == EntryType::Stream)) return STG_E_FILENOTFOUND;
    // A child cannot be given more rights than its storage has. Opening for writing does not claim
    // the file yet; the first change does.
    if (Writes(grfMode) && !Writes(mode_)) return STG_E_ACCESSDENIED;
    if (entry->openCount > 0) return STG_E_ACCESSDENIED;
    *out = Wrap(entry, grfMode);
    return S_OK;
  }

  // The object is cast to its interface before it becomes a void pointer, because the callers pass
  // their IStream or IStorage pointer through as void** and must find the interface's address in
  // it.
  void* Wrap(const std::shared_ptr<Entry>& entry, DWORD grfMode) {
    if (entry->type == EntryType::Stream) return static_cast<IStream*>(new Stream(file_, entry, grfMode, true));
    return static_cast<IStorage*>(new Storage(file_, entry, grfMode));
  }

  // The list ends with a null pointer, and a null list excludes nothing.
  static bool Excluded(const Entry& e, SNB exclude) {
    for (; exclude && *exclude; ++exclude)
      if (CompareNames(e.name, ToU16(*exclude)) == 0) return true;
    return false;
  }

  static HRESULT CopyChildren(const Entry& from, SNB exclude, IStorage* dest) {
    for (const auto& child : from.children) {
      if (Excluded(*child, exclude)) continue;
      if (HRESULT hr = CopyEntry(*child, dest); FAILED(hr)) return hr;
    }
    // A source without a class leaves the class of dest as it is, which matters when the copy is
    // merged into an existing storage.
    if (from.clsid.Data1 || from.clsid.Data2 || from.clsid.Data3) dest->SetClass(from.clsid);
    return S_OK;
  }

  // A stream's bytes written to another stream, a piece at a time when they
  // are still in the file.
  static HRESULT CopyBytes(const Entry& e, IStream* to) {
    if (!e.stored) return to->Write(e.data.data(), static_cast<ULONG>(e.data.size()), nullptr);
    // The buffer is at most 1 MiB, so a stream of 2500000 bytes goes in pieces of 1048576, 1048576
    // and 402848 without being held in memory whole.
    std::vector<std::uint8_t> piece(std::min<std::uint64_t>(e.Size(), 1 << 20));
    for (std::uint64_t done = 0; done < e.Size();) {
      const auto n = static_cast<ULONG>(std::min<std::uint64_t>(piece.size(), e.Size() - done));
      if (!e.Fetch(done, piece.data(), n)) return STG_E_READFAULT;
      if (HRESULT hr = to->Write(piece.data(), n, nullptr); FAILED(hr)) return hr;
      done += n;
    }
    return S_OK;
  }

  // Copies one element into a storage of any file through its interface,
  // merging into a storage of the same name.
  static HRESULT CopyEntry(const Entry& e, IStorage* dest) {
    std::vector<OLECHAR> wide;
    // Each UTF-16 unit is widened by itself and pairs are not joined; ToU16 passes such units
    // through, so a Storage of this code ends up with the same name.
    for (char16_t c : e.name) wide.push_back(c);
    wide.push_back(0);
    constexpr DWORD kChildMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (e.type == EntryType::Stream) {
      IStream* stream = nullptr;
      // STGM_CREATE replaces an element of the same name in the destination, whereas storages are
      // merged below.
      HRESULT hr = dest->CreateStream(wide.data(), kChildMode | STGM_CREATE, 0, 0, &stream);
      if (FAILED(hr)) return hr;
      hr = CopyBytes(e, stream);
      // Released on failure too, since the stream would otherwise stay marked as open in the
      // destination.
      stream->Release();
      return hr;
    }
    IStorage* sub = nullptr;
    // An existing storage is opened first, which makes the merge; a new one is created only when
    // that fails, and the result of the creation is then the one that counts.
    HRESULT hr = dest->OpenStorage(wide.data(), nullptr, kChildMode, nullptr, 0, &sub);
    if (FAILED(hr)) hr = dest->CreateStorage(wide.data(), kChildMode, 0, 0, &sub);
    if (FAILED(hr)) return hr;
    // The list of excluded names is not passed on: it applies to the direct children of the
    // storage being copied, not to deeper levels.
    hr = CopyChildren(e, nullptr, sub);
    if (SUCCEEDED(hr)) sub->SetStateBits(e.stateBits, 0xFFFFFFFF);
    sub->Release();
    return hr;
  }

  std::shared_ptr<RootFile> file_;
  std::shared_ptr<Entry> entry_;
  DWORD mode_;
  OpenMark mark_;
};

std::string AnsiFromWide(const WCHAR* name) {
  std::string ansi;
  for (; *name; ++name) {
    // The character stays a question mark where the conversion supplies nothing, so the result has
    // one byte for each character of the name.
    char c = '?';
    tv::UnicodeToAnsi(static_cast<char32_t>(*name), c);
    ansi.push_back(c);
  }
  return ansi;
}

std::string PathFromWide(const WCHAR* name) { return tv::LinuxPath(AnsiFromWide(name)); }

HRESULT OpenRoot(const WCHAR* name, DWORD grfMode, bool create, IStorage** out) {
  if (!out) return STG_E_INVALIDPOINTER;
  *out = nullptr;
  if (!name || !*name) return STG_E_INVALIDNAME;
  const std::string ansi = AnsiFromWide(name);
  std::shared_ptr<RootFile> file;
  HRESULT hr = E_FAIL;
  // An existing file is opened as it is spelt when it is there so; the
  // names are matched without case only when it is not. A new file takes
  // the name of one that matches it.
  if (!create) {
    const std::string asGiven = tv::LinuxPathAsGiven(ansi);
    hr = RootFile::Open(asGiven, grfMode, false, file);
    // Only a missing file or folder leads to the second attempt; a share violation or a refused
    // access is reported for the file as spelt. When both ways give the same path, it is not tried
    // again.
    if (hr == STG_E_FILENOTFOUND || hr == STG_E_PATHNOTFOUND) {
      if (const std::string resolved = tv::LinuxPath(ansi); resolved != asGiven)
        hr = RootFile::Open(resolved, grfMode, false, file);
    }
  } else {
    hr = RootFile::Open(tv::LinuxPath(ansi), grfMode, true, file);
  }
  if (FAILED(hr)) return hr;
  *out = new Storage(std::move(file), nullptr, grfMode);
  return S_OK;
}

}  // namespace
}  // namespace tv::cfb

HRESULT StgIsStorageFile(const WCHAR* pwcsName) {
  if (!pwcsName) return STG_E_INVALIDNAME;
  // Only the signature is read: no stream buffer, no size asked.
  const int fd = ::open(tv::cfb::PathFromWide(pwcsName).c_str(), O_RDONLY | O_CLOEXEC);
  // Every failure to open is reported as a missing file, a lack of permission included.
  if (fd < 0) return STG_E_FILENOTFOUND;
  std::uint8_t head[8] = {};
  ssize_t n = 0;
  do n = ::pread(fd, head, sizeof head, 0);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  // A read error counts as no bytes, and a short file passes on only what it has, so neither is
  // padded out to eight bytes. The answer for a file of another kind is S_FALSE, which SUCCEEDED
  // accepts; callers have to compare with S_OK.
  const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
  return tv::cfb::HasSignature(std::span<const std::uint8_t>(head, got)) ? S_OK : S_FALSE;
}

HRESULT StgCreateDocfile(const WCHAR* pwcsName, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
  // Creating a file writes its empty tree at once, so a read-only mode is refused before the path
  // is touched.
  if (!(grfMode & (STGM_WRITE | STGM_READWRITE))) return STG_E_INVALIDFLAG;
  return tv::cfb::OpenRoot(pwcsName, grfMode, true, ppstgOpen);
}

HRESULT StgOpenStorage(const WCHAR* pwcsName, IStorage*, DWORD grfMode, SNB, DWORD, IStorage** ppstgOpen) {
  // Opening must never replace a file, so the flag that asks for it is refused here and belongs to
  // StgCreateDocfile.
  if (grfMode & STGM_CREATE) return STG_E_INVALIDFLAG;
  return tv::cfb::OpenRoot(pwcsName, grfMode, false, ppstgOpen);
}
