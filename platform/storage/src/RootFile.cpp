#include "RootFile.h"

#include "PendingFile.h"

#include "CompoundFormat.h"
#include "storage/ObjBase.h"

#include <cerrno>
#include <chrono>
#include <span>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace tv::cfb {
namespace {

// Share-exclusive and direct deny-write writers hold the file alone from
// their open; every other opener shares it, so that it conflicts with an
// exclusive holder.
int LockKindFor(DWORD grfMode) {
  const DWORD share = grfMode & 0x70;
  const bool writes = (grfMode & (STGM_WRITE | STGM_READWRITE)) != 0;
  if (share == STGM_SHARE_EXCLUSIVE || (share == STGM_SHARE_DENY_WRITE && writes && !(grfMode & STGM_TRANSACTED)))
    return LOCK_EX;
  return LOCK_SH;
}

// A transacted read-write deny-write open shares the file with its readers
// until its first change (RootFile::Claim): the whole tree is read at the
// open and a commit renames a new file over the old, so a reader never
// sees a change under it. A library that is only read is then never taken
// from another reader, and opens from a read-only file or medium.
bool SharedUntilChange(DWORD grfMode) {
  return (grfMode & 0x70) == STGM_SHARE_DENY_WRITE && (grfMode & STGM_READWRITE) && (grfMode & STGM_TRANSACTED);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the path still names the file open on fd (its status in `open`):
// another writer renames its new file over the path, and an opener that got
// the old one between its open and its lock holds a file no longer there.
// A file replaced so has no name left; one with a single name still has it
// at the path (asked of the path only for a file of several names).
bool StillAtPath(int fd, const std::string& path, struct stat& open) {
  if (::fstat(fd, &open) != 0 || open.st_nlink == 0) return false;
  struct stat named {};
  return open.st_nlink == 1 || (::stat(path.c_str(), &named) == 0 && SameFile(open, named));
}

}  // namespace

FILETIME FileTimeNow() {
  // 100-nanosecond intervals since 1601-01-01.
  using namespace std::chrono;
  const auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  const std::uint64_t value = static_cast<std::uint64_t>(since1970) + 116444736000000000ULL;
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

HRESULT RootFile::Open(const std::string& linuxPath, DWORD grfMode, bool create,
                       std::shared_ptr<RootFile>& out) {
  std::shared_ptr<RootFile> file(new RootFile());
  file->path_ = linuxPath;
  file->writable_ = (grfMode & (STGM_WRITE | STGM_READWRITE)) != 0;
  file->transacted_ = (grfMode & STGM_TRANSACTED) != 0;
  file->lockKind_ = LockKindFor(grfMode);
  const bool shared = !create && SharedUntilChange(grfMode);
  file->claimed_ = file->writable_ && !shared;

  // A file shared until its change is only read through its descriptor (a
  // commit writes a new file), so it opens from a read-only file too.
  int flags = file->writable_ && !shared ? O_RDWR : O_RDONLY;
  if (create) flags |= O_CREAT | ((grfMode & STGM_CREATE) ? 0 : O_EXCL);
  // A writer may rename a new file over the path between the open and the
  // lock: the file then locked is no longer the library, so it is opened
  // again.
  struct stat opened {};
  bool statusKnown = false;
  for (int attempt = 0;; ++attempt) {
    const int fd = ::open(linuxPath.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return ErrnoToStg(errno);
    file->source_ = SourceFile::Own(fd);
    file->fd_ = fd;
    if (::flock(fd, file->lockKind_ | LOCK_NB) != 0) return STG_E_SHAREVIOLATION;
    if (create) break;
    statusKnown = StillAtPath(fd, linuxPath, opened);
    if (statusKnown || attempt == 8) break;
  }

  if (create) {
    file->root_ = std::make_shared<Entry>();
    file->root_->name = u"Root Entry";
    file->root_->type = EntryType::Root;
    file->root_->created = file->root_->modified = FileTimeNow();
    // A new file holds nothing to lose yet: its empty tree need not wait
    // for the disk (the first commit syncs).
    if (HRESULT hr = file->WriteOut(false); FAILED(hr)) return hr;
  } else if (HRESULT hr = file->Load(statusKnown ? &opened : nullptr); FAILED(hr)) {
    return hr;
  }
  out = std::move(file);
  return S_OK;
}

RootFile::~RootFile() {
  // A direct-mode file gets its last changes when the last object on it goes.
  if (dirty_ && writable_ && !transacted_ && root_) WriteOut();
}

HRESULT RootFile::Load(const struct stat* known) {
  struct stat st {};
  if (known)
    st = *known;
  else if (::fstat(fd_, &st) != 0)
    return STG_E_READFAULT;
  std::shared_ptr<Entry> root;
  const HRESULT hr = ReadCompoundFile(source_, static_cast<std::uint64_t>(st.st_size), root);
  if (FAILED(hr)) return hr;
  root_ = std::move(root);
  dirty_ = false;
  return S_OK;
}

HRESULT RootFile::Reload() {
  // What was written for the next commit goes with the changes.
  pending_.reset();
  std::shared_ptr<Entry> old = root_;
  const HRESULT hr = Load();
  if (SUCCEEDED(hr) && old) old->MarkDestroyed();
  return hr;
}

HRESULT RootFile::Claim() {
  if (!writable_) return STG_E_ACCESSDENIED;
  if (claimed_) return S_OK;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return STG_E_ACCESSDENIED;
  // A file without write permission is read-only by intent, also for root.
  if ((st.st_mode & 0222) == 0) return STG_E_ACCESSDENIED;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Converting a lock may drop the old one first: the shared one is
    // taken again, so that the file stays shared with its readers.
    ::flock(fd_, LOCK_SH | LOCK_NB);
    return STG_E_SHAREVIOLATION;
  }
  if (struct stat now {}; !StillAtPath(fd_, path_, now)) {
    ::flock(fd_, LOCK_SH | LOCK_NB);
    return STG_E_SHAREVIOLATION;
  }
  lockKind_ = LOCK_EX;
  claimed_ = true;
  return S_OK;
}

std::shared_ptr<PendingFile> RootFile::Pending() {
  if (!pending_ && writable_) PendingFile::Create(path_, pending_);
  return pending_;
}

HRESULT RootFile::WriteOut(bool durable) {
  if (!writable_) return STG_E_ACCESSDENIED;
  if (HRESULT hr = Claim(); FAILED(hr)) return hr;
  if (!pending_)
    if (HRESULT hr = PendingFile::Create(path_, pending_); FAILED(hr)) return hr;
  // The new file takes every byte the old one still holds for the tree:
  // copied over from file to file (the old file stays until the rename,
  // whatever fails).
  if (HRESULT hr = root_->Gather(pending_); FAILED(hr)) return hr;
  CompoundImage image;
  if (HRESULT hr = LayOutCompoundFile(*root_, pending_->sectors(), image); FAILED(hr)) return hr;

  struct stat old {};
  const unsigned mode = ::fstat(fd_, &old) == 0 ? (old.st_mode & 07777) : 0644;
  const std::uint64_t written = PendingFile::OffsetOf(image.firstSector);
  if (!pending_->WritePieces(written, image.pieces) ||
      !pending_->WriteAt(0, image.header.data(), image.header.size())) {
    const int error = errno;
    if (::ftruncate(pending_->fd(), static_cast<off_t>(written)) != 0) {
    }
    return error == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
  }
  if (HRESULT hr = pending_->Publish(path_, lockKind_, mode, durable, written); FAILED(hr)) return hr;

  // The pending file is the committed one now: the streams in it are read
  // from it, and the next change starts a new pending file. The old file's
  // descriptor goes with the last stream still reading it.
  source_ = SourceFile::Own(pending_->TakeFd());
  fd_ = source_->fd();
  pending_.reset();
  root_->Settle(source_);
  dirty_ = false;
  synced_ = durable;
  return S_OK;
}

}  // namespace tv::cfb
