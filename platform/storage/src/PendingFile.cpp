#include "PendingFile.h"

#include "storage/ObjBase.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tv::cfb {
namespace {

// The folder of a path ("." for a bare name) and the name in it.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Streams from this size on are worth an aligned start of the file.
constexpr std::uint64_t kAlignFrom = 1 << 20;

HRESULT WriteError(int error) { return error == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT; }

// A name for the file beside its target that no other file has now: the
// hidden name a commit links the unnamed file under before renaming it.
std::string HiddenName(const std::string& folder, const std::string& name) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::minstd_rand random(static_cast<unsigned>(::getpid()) * 2654435761u ^
                                              static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&counter)));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string out = folder + "/." + name + ".";
  unsigned value = random() ^ (counter++ * 40503u);
  for (int i = 0; i < 6; ++i, value /= 62) out.push_back(kLetters[value % 62]);
  return out;
}

}  // namespace

HRESULT ErrnoToStg(int error) {
  switch (error) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS: return STG_E_ACCESSDENIED;
    case EEXIST: return STG_E_FILEALREADYEXISTS;
    case ENOSPC: return STG_E_MEDIUMFULL;
    case EMFILE:
    case ENFILE: return STG_E_TOOMANYOPENFILES;
    case EWOULDBLOCK: return STG_E_SHAREVIOLATION;
    default: return STG_E_UNKNOWN;
  }
}

// ---- PendingFile ----

HRESULT PendingFile::Create(const std::string& path, std::shared_ptr<PendingFile>& out) {
  std::shared_ptr<PendingFile> file(new PendingFile());
  file->folder_ = FolderOf(path);
  // An unnamed file first; a hidden named one where the file system has
  // none of those.
  file->fd_ = ::open(file->folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (file->fd_ < 0) {
    std::string temp = file->folder_ + "/." + NameOf(path) + ".XXXXXX";
    file->fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (file->fd_ < 0) return ErrnoToStg(errno);
    file->name_ = std::move(temp);
  }
  out = std::move(file);
  return S_OK;
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty()) ::unlink(name_.c_str());
}

std::uint32_t PendingFile::Allocate(std::uint32_t count) {
  const std::uint32_t first = sectors_;
  sectors_ += count;
  return first;
}

void PendingFile::AlignStart() {
  constexpr std::uint32_t kAlignedStart = 64 * 1024 / kPendingSectorSize - 1;
  if (sectors_ == 0) sectors_ = kAlignedStart;
}

bool PendingFile::WriteAt(std::uint64_t offset, const void* from, std::size_t n) {
  for (std::size_t done = 0; done < n;) {
    const ssize_t put = ::pwrite(fd_, static_cast<const char*>(from) + done, n - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool PendingFile::ReadAt(std::uint64_t offset, void* into, std::size_t n) const {
  auto* out = static_cast<char*>(into);
  for (std::size_t done = 0; done < n;) {
    const ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      // Sectors handed out but not yet written lie past the end: zeros.
      std::memset(out + done, 0, n - done);
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool PendingFile::CopyFrom(int fromFd, std::uint64_t fromOffset, std::uint64_t offset, std::uint64_t n) {
  auto in = static_cast<off_t>(fromOffset), at = static_cast<off_t>(offset);
  while (n > 0) {
    const ssize_t copied = ::copy_file_range(fromFd, &in, fd_, &at, static_cast<std::size_t>(n), 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied <= 0) break;
    n -= static_cast<std::uint64_t>(copied);
  }
  // Where the kernel does not copy between these files, through a buffer.
  std::vector<char> buffer(n ? std::min<std::uint64_t>(n, 1 << 20) : 0);
  while (n > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(n, buffer.size()));
    const ssize_t got = ::pread(fromFd, buffer.data(), want, in);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || !WriteAt(static_cast<std::uint64_t>(at), buffer.data(), static_cast<std::size_t>(got))) return false;
    in += got, at += got;
    n -= static_cast<std::uint64_t>(got);
  }
  return true;
}

bool PendingFile::WritePieces(std::uint64_t offset, std::span<const std::span<const std::uint8_t>> pieces) {
  constexpr std::size_t kMaxPieces = 512;
  std::size_t next = 0, skip = 0;  // first piece not yet written whole, bytes of it written
  while (next < pieces.size()) {
    iovec vectors[kMaxPieces];
    std::size_t count = 0;
    for (std::size_t i = next; i < pieces.size() && count < kMaxPieces; ++i) {
      const std::size_t s = i == next ? skip : 0;
      vectors[count++] = {const_cast<std::uint8_t*>(pieces[i].data()) + s, pieces[i].size() - s};
    }
    const ssize_t n = ::pwritev(fd_, vectors, static_cast<int>(count), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    offset += static_cast<std::uint64_t>(n);
    auto left = static_cast<std::size_t>(n);
    while (next < pieces.size() && left >= pieces[next].size() - skip) {
      left -= pieces[next].size() - skip;
      skip = 0;
      ++next;
    }
    if (next < pieces.size()) skip += left;
    if (n == 0 && next < pieces.size()) return false;
  }
  return true;
}

HRESULT PendingFile::Publish(const std::string& path, int lockKind, unsigned mode, bool durable,
                             std::uint64_t keepBytes) {
  // Locked before it takes the old file's name, so no other opener can
  // slip in between.
  bool done = ::flock(fd_, lockKind | LOCK_NB) == 0 && ::fchmod(fd_, mode) == 0 && (!durable || ::fsync(fd_) == 0);
  int error = errno;
  std::string linked;
  if (done && name_.empty()) {
    // The unnamed file gets a hidden name beside its target first (a
    // rename cannot take an unnamed file).
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 16 && linked.empty(); ++attempt) {
      std::string candidate = HiddenName(folder_, NameOf(path));
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0))
        linked = std::move(candidate);
      else if (errno != EEXIST)
        break;
    }
    error = errno;
    done = !linked.empty();
  }
  const std::string& named = name_.empty() ? linked : name_;
  if (done) {
    done = ::rename(named.c_str(), path.c_str()) == 0;
    error = errno;
  }
  if (!done) {
    // A file once linked cannot lose its name and take another: it keeps
    // the hidden one until a commit renames it or it is dropped.
    if (!linked.empty()) name_ = std::move(linked);
    // What the commit added goes again; the pending changes stay.
    if (::ftruncate(fd_, static_cast<off_t>(keepBytes)) != 0) {
    }
    return WriteError(error);
  }
  name_.clear();
  return S_OK;
}

int PendingFile::TakeFd() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

// ---- SpilledBytes ----

template <typename Io>
bool SpilledBytes::EachPiece(std::uint64_t pos, std::size_t n, Io&& io) const {
  // The run that holds pos: the last one starting at or before it.
  auto run = std::upper_bound(runs.begin(), runs.end(), pos, [](std::uint64_t p, const Run& r) { return p < r.at; });
  if (run == runs.begin()) return n == 0;
  --run;
  std::size_t done = 0;
  for (; done < n && run != runs.end(); ++run) {
    const std::uint64_t length = std::uint64_t{run->count} * kPendingSectorSize;
    const std::uint64_t skip = pos + done - run->at;
    if (skip >= length) return false;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n - done, length - skip));
    if (!io(PendingFile::OffsetOf(run->first) + skip, done, take)) return false;
    done += take;
  }
  return done == n;
}

bool SpilledBytes::Read(std::uint64_t pos, void* into, std::size_t n) const {
  auto* out = static_cast<char*>(into);
  return EachPiece(pos, n, [&](std::uint64_t at, std::size_t from, std::size_t len) {
    return file->ReadAt(at, out + from, len);
  });
}

bool SpilledBytes::Grow(std::uint64_t capacity) {
  const std::uint64_t have = Capacity();
  if (capacity <= have) return true;
  const auto more = static_cast<std::uint32_t>((capacity - have + kPendingSectorSize - 1) / kPendingSectorSize);
  // A file's first megabytes decide how it lies in the page cache.
  if (capacity >= kAlignFrom) file->AlignStart();
  // Sectors that follow the last run extend it; others start a run.
  if (!runs.empty() && runs.back().first + runs.back().count == file->sectors()) {
    file->Allocate(more);
    runs.back().count += more;
  } else {
    runs.push_back({have, file->Allocate(more), more});
  }
  return true;
}

bool SpilledBytes::Zero(std::uint64_t from, std::uint64_t to) {
  static const std::uint8_t kZeros[64 * 1024] = {};
  to = std::min(to, Capacity());
  for (std::uint64_t at = from; at < to;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(to - at, sizeof kZeros));
    if (!EachPiece(at, n, [&](std::uint64_t off, std::size_t, std::size_t len) { return file->WriteAt(off, kZeros, len); }))
      return false;
    at += n;
  }
  return true;
}

bool SpilledBytes::Write(std::uint64_t pos, const void* from, std::size_t n) {
  if (n == 0) return true;
  if (pos > size && !Resize(pos)) return false;
  Grow(pos + n);
  const auto* in = static_cast<const char*>(from);
  if (!EachPiece(pos, n, [&](std::uint64_t at, std::size_t off, std::size_t len) { return file->WriteAt(at, in + off, len); }))
    return false;
  size = std::max(size, pos + n);
  return true;
}

bool SpilledBytes::Resize(std::uint64_t newSize) {
  if (newSize > size) {
    // Sectors the stream held before may still hold bytes cut off earlier;
    // new sectors at the end of the file read as zeros.
    if (!Zero(size, newSize)) return false;
    Grow(newSize);
  } else {
    // The rest of the last sector holds no bytes that were cut off.
    const std::uint64_t sectorEnd = (newSize + kPendingSectorSize - 1) / kPendingSectorSize * kPendingSectorSize;
    if (!Zero(newSize, std::min(sectorEnd, size))) return false;
  }
  size = newSize;
  return true;
}

bool SpilledBytes::CopyIn(std::uint64_t pos, int fromFd, std::uint64_t fromOffset, std::uint64_t n) {
  return EachPiece(pos, static_cast<std::size_t>(n), [&](std::uint64_t at, std::size_t from, std::size_t len) {
    return file->CopyFrom(fromFd, fromOffset + from, at, len);
  });
}

std::vector<std::uint32_t> SpilledBytes::Chain() const {
  std::vector<std::uint32_t> chain;
  const std::uint64_t sectors = (size + kPendingSectorSize - 1) / kPendingSectorSize;
  chain.reserve(static_cast<std::size_t>(sectors));
  for (const Run& run : runs)
    for (std::uint32_t k = 0; k < run.count && chain.size() < sectors; ++k) chain.push_back(run.first + k);
  return chain;
}

}  // namespace tv::cfb
