#pragma once
// The file a commit will put in place of a compound file, built while the
// changes are made: large streams written to a file that is open for
// writing go straight into its sectors instead of into memory, so their
// bytes reach the page cache once, from the caller's buffer, as a plain
// file's do; the commit adds the tables and the header and renames the file
// over the old one. Until then the file has no name (or a hidden one where
// the file system keeps no unnamed files), so a process killed before its
// commit leaves the old file as it was and, mostly, nothing beside it.
#include "win32/WinError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tv::cfb {

inline constexpr std::size_t kPendingSectorSize = 512;

// The storage error for an errno of a file call.
HRESULT ErrnoToStg(int error);

class PendingFile {
 public:
  // A new, empty pending file in the folder of `path`; S_OK or the error of
  // the folder.
  static HRESULT Create(const std::string& path, std::shared_ptr<PendingFile>& out);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  int fd() const { return fd_; }
  // Sectors handed out so far; sector id s lies at (s + 1) * 512 (the
  // header's place comes first).
  std::uint32_t sectors() const { return sectors_; }
  // Hands out `count` sectors after the last: the id of the first.
  std::uint32_t Allocate(std::uint32_t count);
  // Before the first sector is handed out: the sectors start at a file
  // offset of 64 KB (the ones before stay free), so that a stream written
  // in pieces of 64 KB lies in the page cache as a plain file written so
  // does, in large blocks, and reads as fast.
  void AlignStart();
  static std::uint64_t OffsetOf(std::uint32_t sector) {
    return (std::uint64_t{sector} + 1) * kPendingSectorSize;
  }

  bool WriteAt(std::uint64_t offset, const void* from, std::size_t n);
  bool ReadAt(std::uint64_t offset, void* into, std::size_t n) const;
  // Copies n bytes from another descriptor into this file at `offset`, in
  // the kernel where it can.
  bool CopyFrom(int fromFd, std::uint64_t fromOffset, std::uint64_t offset, std::uint64_t n);
  // Gathered write of the pieces from `offset` on.
  bool WritePieces(std::uint64_t offset, std::span<const std::span<const std::uint8_t>> pieces);

  // Puts the file in place of `path`: locked with `lockKind` (flock), with
  // the mode bits given, synced first when `durable`. Afterwards the file
  // is the committed one and the caller owns its descriptor (TakeFd).
  // On failure `path` is untouched and the file stays pending; it is cut
  // back to `keepBytes` (what was written before the commit).
  HRESULT Publish(const std::string& path, int lockKind, unsigned mode, bool durable, std::uint64_t keepBytes);
  int TakeFd();

 private:
  PendingFile() = default;

  int fd_ = -1;
  std::string folder_;
  std::string name_;     // a hidden name in the folder, or empty while unnamed
  std::uint32_t sectors_ = 0;
};

// A large stream's bytes in a pending file: runs of consecutive sectors in
// the stream's order, each run whole sectors long; the bytes past `size` in
// the sectors are room to grow.
struct SpilledBytes {
  struct Run {
    std::uint64_t at;      // in the stream
    std::uint32_t first;   // sector id in the pending file
    std::uint32_t count;   // sectors
  };
  std::shared_ptr<PendingFile> file;
  std::vector<Run> runs;
  std::uint64_t size = 0;

  std::uint64_t Capacity() const {
    return runs.empty() ? 0 : runs.back().at + std::uint64_t{runs.back().count} * kPendingSectorSize;
  }
  // Reads n bytes at pos (pos + n <= Capacity()).
  bool Read(std::uint64_t pos, void* into, std::size_t n) const;
  // Writes n bytes at pos, adding sectors at the end as needed; bytes
  // between size and pos read as zeros. False on an error of the file.
  bool Write(std::uint64_t pos, const void* from, std::size_t n);
  // A new size; growing fills with zeros.
  bool Resize(std::uint64_t newSize);
  // Copies n bytes of another file (from `fromOffset` on) to pos, within
  // the size.
  bool CopyIn(std::uint64_t pos, int fromFd, std::uint64_t fromOffset, std::uint64_t n);
  // The sector ids of the stream's bytes, in order.
  std::vector<std::uint32_t> Chain() const;

 private:
  bool Grow(std::uint64_t capacity);
  bool Zero(std::uint64_t from, std::uint64_t to);
  // Calls io(offset in the file, offset in the buffer, length) for each
  // piece of [pos, pos + n) in its run; false when one fails.
  template <typename Io>
  bool EachPiece(std::uint64_t pos, std::size_t n, Io&& io) const;
};

}  // namespace tv::cfb
