#pragma once
// The in-memory form of a compound file: a tree of storages and streams.
// A file's directory is read whole into this tree and the file is written
// whole from it, which is what makes transacted opening simple: the tree is
// the pending state, the file on disk the committed one. The bytes of a
// large stream stay in the file it was read from until they are changed
// (or a commit needs them): a read hands them straight from that file to
// the caller. A stream that grows large while it is written goes into the
// file the next commit puts in place (PendingFile.h) instead of memory.
#include "PendingFile.h"

#include "win32/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tv::cfb {

enum class EntryType : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };

// The bytes of a stream held in memory, in a heap block that grows by
// doubling; new bytes written at the end are copied once, not zeroed first.
class StreamBytes {
 public:
  StreamBytes() = default;
  StreamBytes(const StreamBytes& other);
  StreamBytes& operator=(const StreamBytes& other);
  StreamBytes(StreamBytes&& other) noexcept;
  StreamBytes& operator=(StreamBytes&& other) noexcept;
  ~StreamBytes();

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // New bytes are zeros; throws std::bad_alloc.
  void resize(std::size_t size);
  // Puts n bytes at pos, growing as needed (zeros in a gap before pos);
  // throws std::bad_alloc.
  void Put(std::size_t pos, const void* from, std::size_t n);
  void assign(const std::uint8_t* from, std::size_t size);
  operator std::span<const std::uint8_t>() const { return {data_, size_}; }

 private:
  void Reserve(std::size_t capacity);
  void Release();

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
};

// The file a tree was read from, open for as long as a stream's bytes are
// still read from it (a commit renames a new file over its path, which
// leaves this one as it was).
class SourceFile {
 public:
  // Takes over the descriptor: it is closed when the last holder goes.
  static std::shared_ptr<const SourceFile> Own(int fd);
  ~SourceFile();
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  // Reads up to n bytes at offset, fewer only at the end of the file; the
  // bytes read, or -1 on an error of the file.
  std::ptrdiff_t ReadAt(std::uint64_t offset, void* into, std::size_t n) const;
  int fd() const { return fd_; }

 private:
  explicit SourceFile(int fd) : fd_(fd) {}
  int fd_;
};

// Where a stream's bytes lie in its source file: runs of consecutive
// sectors, in the stream's order.
struct StoredBytes {
  struct Run {
    std::uint64_t at;      // in the stream
    std::uint64_t offset;  // in the file
    std::uint64_t length;
  };
  std::shared_ptr<const SourceFile> file;
  std::vector<Run> runs;
  std::uint64_t size = 0;
};

struct Entry {
  std::u16string name;
  EntryType type = EntryType::Stream;
  CLSID clsid{};
  DWORD stateBits = 0;
  FILETIME created{};
  FILETIME modified{};
  StreamBytes data;                              // streams, unless stored or spilled
  std::shared_ptr<const StoredBytes> stored;     // a stream's bytes still in the file read
  std::shared_ptr<SpilledBytes> spilled;         // a large changed stream's bytes in the pending file
  std::vector<std::shared_ptr<Entry>> children;  // storages and the root
  bool destroyed = false;                        // removed while open: reverted
  int openCount = 0;                             // open interface objects on it

  bool IsStorage() const { return type != EntryType::Stream; }
  std::uint64_t Size() const { return stored ? stored->size : spilled ? spilled->size : data.size(); }
  // Copies n bytes from position pos (pos + n <= Size()); false when the
  // file they are in cannot give them.
  bool Fetch(std::uint64_t pos, void* into, std::size_t n) const;

  // The changes of a stream's bytes. `pending` is the file the next commit
  // puts in place, or null where there is none (the bytes then stay in
  // memory): a stream larger than kSpillSize lives there. Each gives S_OK,
  // STG_E_READFAULT, STG_E_WRITEFAULT or STG_E_INSUFFICIENTMEMORY; on a
  // failure the stream holds what it held before.
  static constexpr std::uint64_t kSpillSize = 1 << 20;
  HRESULT Put(std::uint64_t pos, const void* from, std::size_t n, const std::shared_ptr<PendingFile>& pending);
  HRESULT Resize(std::uint64_t size, const std::shared_ptr<PendingFile>& pending);
  // Before a commit: every stream of this entry and below it is in memory
  // or in the pending file (stored bytes are copied over, in the kernel).
  HRESULT Gather(const std::shared_ptr<PendingFile>& pending);
  // After the pending file became the committed one (on `file`): spilled
  // streams are read from it from now on.
  void Settle(const std::shared_ptr<const SourceFile>& file);
  std::shared_ptr<Entry> Child(const std::u16string& childName) const;
  std::shared_ptr<Entry> DeepCopy() const;
  void MarkDestroyed();  // this entry and everything below it

 private:
  // A stored stream's bytes brought where they can change: into the
  // pending file when large and there is one, else into memory.
  HRESULT Unstore(const std::shared_ptr<PendingFile>& pending);
  // A stored stream's bytes copied into the pending file.
  HRESULT MoveStored(const std::shared_ptr<PendingFile>& pending);
  // A stream in memory moved into the pending file.
  HRESULT Spill(const std::shared_ptr<PendingFile>& pending);
};

// The format's order of names inside a storage: shorter names first, names
// of one length compared after upper-casing each character.
int CompareNames(const std::u16string& a, const std::u16string& b);
char16_t UpperChar(char16_t c);

}  // namespace tv::cfb
