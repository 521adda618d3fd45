// File handles: CreateFile, reading, writing, the file pointer and the
// sharing modes between the handles of this process.
#include "win32/WinFile.h"

#include "FileInternals.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace tv {
namespace {

// Either a generic right or the specific data right counts. These two tests decide the share
// checks, the open(2) mode and what ReadFile and WriteFile permit, so changing one changes all
// three. An access of 0 asks for neither.
bool WantsRead(DWORD access) { return access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA); }
bool WantsWrite(DWORD access) {
  return access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
}

// What one open handle claims on a file. The owner is the address of its FileObject, compared when
// the record is removed and not followed.
struct Opening {
  const void* owner;
  DWORD access;
  DWORD share;
};

// Files are keyed by device and inode, so two paths or hard links that lead to one file meet in
// the same entry. An entry exists only while it holds an opening.
class ShareTable {
 public:
  // The test runs both ways: the new access against what each earlier handle shares, and each
  // earlier access against what the new handle shares. If the first handle shares only
  // FILE_SHARE_READ, a second asking for GENERIC_WRITE conflicts whatever it shares itself. Access
  // 0 against access 0 does not conflict.
  bool Conflicts(dev_t device, ino_t inode, DWORD access, DWORD share) const {
    std::lock_guard lock(mutex_);
    auto it = open_.find({device, inode});
    if (it == open_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Opening& other) {
      return (WantsRead(access) && !(other.share & FILE_SHARE_READ)) ||
             (WantsWrite(access) && !(other.share & FILE_SHARE_WRITE)) ||
             (WantsRead(other.access) && !(share & FILE_SHARE_READ)) ||
             (WantsWrite(other.access) && !(share & FILE_SHARE_WRITE));
    });
  }
  // One handle opened without FILE_SHARE_DELETE is enough to answer true; a file with no recorded
  // opening answers false.
  bool WithoutShareDelete(dev_t device, ino_t inode) const {
    std::lock_guard lock(mutex_);
    auto it = open_.find({device, inode});
    if (it == open_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const Opening& other) { return !(other.share & FILE_SHARE_DELETE); });
  }
  void Add(dev_t device, ino_t inode, Opening opening) {
    std::lock_guard lock(mutex_);
    open_[{device, inode}].push_back(opening);
  }
  // Several handles may be open on one file, so only the records of this owner go and the others
  // stay in force.
  void Remove(dev_t device, ino_t inode, const void* owner) {
    std::lock_guard lock(mutex_);
    auto it = open_.find({device, inode});
    if (it == open_.end()) return;
    std::erase_if(it->second, [owner](const Opening& o) { return o.owner == owner; });
    if (it->second.empty()) open_.erase(it);
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<dev_t, ino_t>, std::vector<Opening>> open_;
};

ShareTable& Shares() {
  static ShareTable table;
  return table;
}

// One open file. Closing the handle closes the descriptor and ends its
// share registration; a delete-on-close file goes with it.
class FileObject : public KernelObject {
 public:
  // Takes over the descriptor, which the destructor closes. The info must describe that same
  // descriptor, because its device and inode are the key under which the share is added here and
  // removed later.
  FileObject(int fd, const struct stat& info, std::string path, DWORD access, DWORD share,
             bool deleteOnClose)
      : fd_(fd), device_(info.st_dev), inode_(info.st_ino), path_(std::move(path)), access_(access),
        deleteOnClose_(deleteOnClose) {
    Shares().Add(device_, inode_, {this, access, share});
  }
  ~FileObject() override {
    // The share record goes while the descriptor still keeps the inode in use. After the close, a
    // deleted file's inode number could pass to a new file, which would then meet this old record.
    Shares().Remove(device_, inode_, this);
    ::close(fd_);
    if (deleteOnClose_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Judged by the access asked for at opening, not by the descriptor's mode: a handle opened with
  // access 0 has a readable descriptor and is still refused.
  bool CanRead() const { return WantsRead(access_); }
  bool CanWrite() const { return WantsWrite(access_); }

 private:
  int fd_;
  dev_t device_;
  ino_t inode_;
  std::string path_;
  DWORD access_;
  bool deleteOnClose_;
};

// The shared pointer keeps the object, and so its descriptor, open until the calling function is
// done with it.
std::shared_ptr<FileObject> FindFile(HANDLE handle) {
  auto file = FindKernelObjectOf<FileObject>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

// Linux allows these characters in names, so they have to be refused here; open(2) would accept
// them.
bool HasInvalidNameCharacter(std::string_view path) {
  return path.find_first_of("*?<>|\"") != std::string_view::npos;
}

// What CreateFile does with an existing or missing file, as open(2) flags;
// -1 when the disposition refuses (the last error is then set).
int CreationFlags(DWORD disposition, bool exists, bool readOnlyFile) {
  switch (disposition) {
    case CREATE_NEW:
      if (exists) return Fail(ERROR_FILE_EXISTS), -1;
      // O_EXCL makes open(2) itself fail if the file appears after the caller checked for it.
      return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      if (exists && readOnlyFile) return Fail(ERROR_ACCESS_DENIED), -1;
      return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      if (!exists) return Fail(ERROR_FILE_NOT_FOUND), -1;
      return 0;
    case OPEN_ALWAYS:
      // Without O_TRUNC an existing file keeps its contents; only a missing one is created.
      return O_CREAT;
    case TRUNCATE_EXISTING:
      if (!exists) return Fail(ERROR_FILE_NOT_FOUND), -1;
      return O_TRUNC;
    default:
      return Fail(ERROR_INVALID_PARAMETER), -1;
  }
}

// open(2) needs some mode, so an access that wants neither reading nor writing becomes O_RDONLY.
int AccessFlags(DWORD access) {
  if (WantsRead(access) && WantsWrite(access)) return O_RDWR;
  return WantsWrite(access) ? O_WRONLY : O_RDONLY;
}

// All refusals come before open(2), because O_TRUNC empties the file as soon as it is opened and a
// later refusal could not bring the contents back.
HANDLE OpenFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return FailFromErrno(path), INVALID_HANDLE_VALUE;
  // Only these three dispositions may create a file; any other value, even an unknown one, ends
  // here as a missing file before CreationFlags is asked.
  if (!exists && disposition != CREATE_NEW && disposition != CREATE_ALWAYS && disposition != OPEN_ALWAYS) {
    SetLastError(ErrorFromErrno(ENOENT, path));
    return INVALID_HANDLE_VALUE;
  }
  if (exists && S_ISDIR(info.st_mode) && !(flags & FILE_FLAG_BACKUP_SEMANTICS))
    return Fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  const bool readOnly = exists && IsReadOnly(info);
  const int creation = CreationFlags(disposition, exists, readOnly);
  if (creation < 0) return INVALID_HANDLE_VALUE;
  // Truncating counts as writing: TRUNCATE_EXISTING with only GENERIC_READ is refused on a
  // read-only file too.
  if (readOnly && (WantsWrite(access) || (creation & O_TRUNC)))
    return Fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  if (exists && Shares().Conflicts(info.st_dev, info.st_ino, access, share))
    return Fail(ERROR_SHARING_VIOLATION), INVALID_HANDLE_VALUE;
  // The check above sees only the access asked for. CREATE_ALWAYS with GENERIC_READ would pass it,
  // yet emptying the file changes it under other handles, so it is checked again as a write.
  if (exists && (creation & O_TRUNC) && Shares().Conflicts(info.st_dev, info.st_ino, GENERIC_WRITE, share))
    return Fail(ERROR_SHARING_VIOLATION), INVALID_HANDLE_VALUE;

  const bool directory = exists && S_ISDIR(info.st_mode);
  // The mode matters only when open(2) creates the file, and the umask narrows it. With 0444 the
  // creating handle can still write; later openings find the file read-only.
  const mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  const int fd = ::open(path.c_str(), (directory ? O_RDONLY : AccessFlags(access)) | creation | O_CLOEXEC, mode);
  if (fd < 0) return FailFromErrno(path), INVALID_HANDLE_VALUE;
  // Read again from the descriptor: a new file had no info before, and an existing path may have
  // come to name another file since the stat.
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return FailFromErrno(path), INVALID_HANDLE_VALUE;
  }
  // A directory is recorded with access 0, so ReadFile and WriteFile refuse its handle, while its
  // share mode still counts against later openings.
  auto file = std::make_shared<FileObject>(fd, info, path, directory ? 0 : access, share,
                                           flags & FILE_FLAG_DELETE_ON_CLOSE);
  const HANDLE handle = AddKernelObject(std::move(file));
  // Opening an existing file with a creating disposition reports it.
  SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                      : ERROR_SUCCESS);
  return handle;
}

// Turns every request into an absolute position. In a file of 100 bytes, FILE_END with -30 gives
// 100 - 30 = 70, while -130 gives -30 and is refused. A position past the end is allowed.
off_t Seek(int fd, off_t distance, DWORD method) {
  const int whence = method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : SEEK_SET;
  // The method is unsigned, so this one comparison catches every unknown value, which the line
  // above has treated as SEEK_SET.
  if (method > FILE_END) return Fail(ERROR_INVALID_PARAMETER), -1;
  const off_t base = whence == SEEK_SET ? 0 : ::lseek(fd, 0, whence);
  if (base < 0 || base + distance < 0) return Fail(ERROR_NEGATIVE_SEEK), -1;
  const off_t position = ::lseek(fd, base + distance, SEEK_SET);
  if (position < 0) return Fail(ERROR_SEEK), -1;
  return position;
}

}  // namespace

bool ShareConflicts(dev_t device, ino_t inode, DWORD access, DWORD share) {
  return Shares().Conflicts(device, inode, access, share);
}

bool OpenWithoutShareDelete(dev_t device, ino_t inode) { return Shares().WithoutShareDelete(device, inode); }

}  // namespace tv

// The security attributes and the template handle are ignored. The name is checked as the caller
// wrote it, before LinuxPath translates it.
HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                  DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
  if (!lpFileName || !*lpFileName) return tv::Fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;
  if (tv::HasInvalidNameCharacter(lpFileName)) return tv::Fail(ERROR_INVALID_NAME), INVALID_HANDLE_VALUE;
  return tv::OpenFile(tv::LinuxPath(lpFileName), dwDesiredAccess, dwShareMode, dwCreationDisposition,
                      dwFlagsAndAttributes);
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  if (!file->CanRead()) return tv::Fail(ERROR_ACCESS_DENIED);
  auto* out = static_cast<char*>(lpBuffer);
  DWORD done = 0;
  // One read may return less than asked, so the loop goes on until the buffer is full or the file
  // ends. Reaching the end is a success with a smaller count, 0 when the pointer was already
  // there.
  while (done < nNumberOfBytesToRead) {
    const ssize_t got = ::read(file->fd(), out + done, nNumberOfBytesToRead - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return tv::Fail(ERROR_READ_FAULT);
    if (got == 0) break;
    done += static_cast<DWORD>(got);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  if (!file->CanWrite()) return tv::Fail(ERROR_ACCESS_DENIED);
  const auto* in = static_cast<const char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    const ssize_t put = ::write(file->fd(), in + done, nNumberOfBytesToWrite - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      // Reports what did reach the file: if 600 of 1000 bytes were written before the disk filled
      // up, the count is 600 and the call fails.
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      return tv::Fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
    }
    done += static_cast<DWORD>(put);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  return TRUE;
}

// The low half passes through DWORD so that its sign does not spread into the high half: high 0
// with low -1 means 4294967295, whereas -1 without a high part means one byte back.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  auto file = tv::FindFile(hFile);
  if (!file) return INVALID_SET_FILE_POINTER;
  // Without a high part the distance is a signed 32-bit number; with one
  // the two halves make a signed 64-bit number.
  const off_t distance = lpDistanceToMoveHigh
                             ? static_cast<off_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                                                  static_cast<DWORD>(lDistanceToMove))
                             : static_cast<off_t>(lDistanceToMove);
  const off_t position = tv::Seek(file->fd(), distance, dwMoveMethod);
  if (position < 0) return INVALID_SET_FILE_POINTER;
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(position >> 32);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so a caller needs the
  // cleared last error to tell success from failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  const off_t position = tv::Seek(file->fd(), liDistanceToMove.QuadPart, dwMoveMethod);
  if (position < 0) return FALSE;
  if (lpNewFilePointer) lpNewFilePointer->QuadPart = position;
  return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
  // A size whose low half equals INVALID_FILE_SIZE is told from a failure by this cleared last
  // error.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.QuadPart);
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  struct stat info;
  // Asks the descriptor, not the path, so the answer holds even after the file was renamed or
  // unlinked.
  if (::fstat(file->fd(), &info) != 0) return tv::FailFromErrno(file->path());
  lpFileSize->QuadPart = info.st_size;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  if (!file->CanWrite()) return tv::Fail(ERROR_ACCESS_DENIED);
  // fsync gives EINVAL for a descriptor that cannot be synchronised, such as a pipe; that counts
  // as done.
  if (::fsync(file->fd()) != 0 && errno != EINVAL) return tv::Fail(ERROR_WRITE_FAULT);
  return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  if (!file->CanWrite()) return tv::Fail(ERROR_ACCESS_DENIED);
  // A seek by 0 only reads the pointer. The file is then cut there, or extended with zero bytes
  // when the pointer lies past the end.
  const off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(file->fd(), position) != 0)
    return tv::Fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
  return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime) {
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  struct stat info;
  if (::fstat(file->fd(), &info) != 0) return tv::FailFromErrno(file->path());
  // Linux keeps no creation time here; the status change time stands in.
  if (lpCreationTime) *lpCreationTime = tv::UnixTimeToFileTime(info.st_ctim);
  if (lpLastAccessTime) *lpLastAccessTime = tv::UnixTimeToFileTime(info.st_atim);
  if (lpLastWriteTime) *lpLastWriteTime = tv::UnixTimeToFileTime(info.st_mtim);
  return TRUE;
}

BOOL SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime, const FILETIME* lpLastWriteTime) {
  auto file = tv::FindFile(hFile);
  if (!file) return FALSE;
  // futimens takes the access time first and the modification time second. UTIME_OMIT leaves a
  // time unchanged, so a null argument keeps its old value; the creation time argument is ignored.
  struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
  if (lpLastAccessTime) times[0] = tv::FileTimeToUnixTime(*lpLastAccessTime);
  if (lpLastWriteTime) times[1] = tv::FileTimeToUnixTime(*lpLastWriteTime);
  if (::futimens(file->fd(), times) != 0) return tv::FailFromErrno(file->path());
  return TRUE;
}
