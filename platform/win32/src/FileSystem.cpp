// Files and folders by name: deleting, moving, copying, folders, attributes,
// temporary files, full paths and the current folder.
#include "FileInternals.h"
#include "win32/WinText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace tv {
namespace {

// Carries out the by-name file calls on Linux paths: a name is translated, looked up and checked
// against rules that the Linux calls do not apply themselves, such as read-only files and sharing
// between open handles, before the entry is changed. StatPath serves the calls that need an
// existing entry and sets the last error when there is none. Fail and FailFromErrno turn a failure
// into FALSE with a last error, and CopyOut returns path strings under one length rule.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600LL;  // 1601-01-01 to 1970-01-01
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// Trailing slashes go first, or "/a/b/" would come out as its own parent: it gives "/a", while
// "/a" gives "/" and a bare name gives ".".
std::string ParentOf(const std::string& linuxPath) {
  std::string path = linuxPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A link to a folder counts as one, since stat follows links; a failed lookup counts as no folder.
bool IsFolder(const std::string& linuxPath) {
  struct stat info;
  return ::stat(linuxPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Copies a string into a caller's buffer as the API does: the length
// without the terminator on success, the size needed with it when the
// buffer is too small (the buffer is then left alone).
DWORD CopyOut(const std::string& text, DWORD bufferLength, LPSTR buffer) {
  // For "abc" a null buffer or a length of 3 gives 4, the size to allocate; a length of 4 copies
  // and gives 3. A caller tells the two apart by comparing the result with its buffer length.
  if (!buffer || text.size() + 1 > bufferLength) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

BOOL CopyContents(const std::string& from, const std::string& to, bool failIfExists) {
  struct stat info;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailFromErrno(from);
  // Opening a folder for reading succeeds on Linux, so the type is checked on the descriptor
  // before any read.
  if (::fstat(in, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  struct stat target;
  if (::stat(to.c_str(), &target) == 0) {
    if (failIfExists) return ::close(in), Fail(ERROR_FILE_EXISTS);
    if (S_ISDIR(target.st_mode) || IsReadOnly(target)) return ::close(in), Fail(ERROR_ACCESS_DENIED);
    // The plain open below does not ask about sharing, so the overwrite is tested here as a writer
    // that shares nothing.
    if (ShareConflicts(target.st_dev, target.st_ino, GENERIC_WRITE, 0))
      return ::close(in), Fail(ERROR_SHARING_VIOLATION);
  }
  // O_TRUNC empties an existing target at this point, so every refusal has to come before it.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 07777);
  if (out < 0) {
    // The error is worked out before the close, which could change errno.
    const BOOL result = FailFromErrno(to);
    ::close(in);
    return result;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Zero bytes is the end of the file and means success; a negative count is a read error.
      ok = got == 0;
      break;
    }
    if (::write(out, buffer.data(), got) != got) {
      ok = false;
      break;
    }
  }
  // The copy keeps the original's permissions and last write time.
  ::fchmod(out, info.st_mode & 07777);
  // Permissions are set again because the umask trims the mode given to open, and a target that
  // already existed kept its own. The times come after the last write, which would otherwise move
  // the write time to now.
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  ::futimens(out, times);
  ::close(in);
  ::close(out);
  return ok ? TRUE : Fail(ERROR_WRITE_FAULT);
}

// An unset and an empty TMPDIR both fall back to "/tmp". The result ends in "/", so a name can be
// appended directly.
std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir && *dir ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return path;
}

// Removes "." and ".." from an absolute path of "/" separators.
std::string Normalize(const std::string& absolute) {
  // Works on the text alone, so links are not resolved and nothing has to exist. "/a/./b/../c/"
  // keeps the parts a and c and gives "/a/c/"; a ".." at the root has nothing to take away and is
  // dropped.
  std::vector<std::string> parts;
  size_t start = 1;
  // With a trailing "/" the start equals the size once; that yields an empty part, which is
  // skipped like the one between two slashes.
  while (start <= absolute.size()) {
    size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const auto& part : parts) result += "/" + part;
  const bool trailing = absolute.size() > 1 && absolute.back() == '/';
  // No parts left means the root, which must still be "/" and not an empty string.
  if (result.empty() || trailing) result += '/';
  return result;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (!::getcwd(buffer.data(), buffer.size())) {
    // ERANGE only says that the buffer is too small, so it is doubled and tried again. Any other
    // failure, such as a current folder that has been deleted, gives the root.
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

// The error comes in by value because the folder lookup for ENOENT may itself change errno.
// Numbers without a case of their own end as ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int error, const std::string& linuxPath) {
  switch (error) {
    case ENOENT:
      return IsFolder(ParentOf(linuxPath)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EBUSY:
      return ERROR_BUSY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Reads errno at this moment, so no other system call may come between the failed one and this.
BOOL FailFromErrno(const std::string& linuxPath) { return Fail(ErrorFromErrno(errno, linuxPath)); }

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

bool IsReadOnly(const struct stat& info) {
  // A folder is never read-only here, whatever its bits; SetFileAttributes likewise leaves folders
  // alone.
  return !S_ISDIR(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

DWORD AttributesOf(const struct stat& info, std::string_view name) {
  DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnly(info)) attributes |= FILE_ATTRIBUTE_READONLY;
  // A leading dot hides an entry, except for "." (ruled out by its length) and "..".
  if (name.size() > 1 && name.front() == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

FILETIME UnixTimeToFileTime(const std::timespec& time) {
  // A FILETIME counts steps of 100 nanoseconds from 1601. The start of 1970 is 11644473600 seconds
  // in, so it becomes 116444736000000000; anything finer than 100 nanoseconds is cut off.
  const std::uint64_t ticks = static_cast<std::uint64_t>(time.tv_sec + kEpochDifferenceSeconds) * kTicksPerSecond +
                              static_cast<std::uint64_t>(time.tv_nsec / 100);
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

std::timespec FileTimeToUnixTime(const FILETIME& time) {
  const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  std::timespec result{};
  // The difference is taken off after the division, in signed numbers, so a time before 1970 comes
  // out negative. The remainder becomes nanoseconds: 5000000 steps left over are 500000000, half a
  // second.
  result.tv_sec = static_cast<std::time_t>(ticks / kTicksPerSecond) - kEpochDifferenceSeconds;
  result.tv_nsec = static_cast<long>(ticks % kTicksPerSecond) * 100;
  return result;
}

}  // namespace tv

namespace {

// A path that ends in "/" gives an empty name.
std::string BaseName(const std::string& linuxPath) {
  const size_t slash = linuxPath.find_last_of('/');
  return slash == std::string::npos ? linuxPath : linuxPath.substr(slash + 1);
}

// stat() of an incoming path, with the last error set when it fails.
bool StatPath(LPCSTR name, std::string& path, struct stat& info) {
  if (!name || !*name) return tv::Fail(ERROR_PATH_NOT_FOUND);
  path = tv::LinuxPath(name);
  if (::stat(path.c_str(), &info) != 0) return tv::FailFromErrno(path);
  return true;
}

bool IsOpenWithoutShareDelete(const struct stat& info) {
  return tv::OpenWithoutShareDelete(info.st_dev, info.st_ino);
}

// The target of a move or copy. When it resolves to the source itself (a
// change of case only), the caller's spelling is kept.
std::string TargetPath(LPCSTR name, const struct stat& source) {
  std::string target = tv::LinuxPath(name);
  struct stat info;
  if (::stat(target.c_str(), &info) == 0 && info.st_dev == source.st_dev && info.st_ino == source.st_ino) {
    // Only the last name comes from the caller; the folder stays as it was resolved. With
    // "/d/a.txt" found for "\d\A.TXT", the target becomes "/d/A.TXT", and the rename changes the
    // case.
    const std::string literal = tv::AnsiToUtf8(tv::StripDrive(name));
    const std::string folder = target.substr(0, target.find_last_of('/') + 1);
    target = folder + BaseName(literal);
  }
  return target;
}

}  // namespace

BOOL DeleteFile(LPCSTR lpFileName) {
  std::string path;
  struct stat info;
  if (!StatPath(lpFileName, path, info)) return FALSE;
  // unlink asks for write permission on the folder, not on the file, so a read-only file would go
  // if it were not refused here.
  if (S_ISDIR(info.st_mode) || tv::IsReadOnly(info)) return tv::Fail(ERROR_ACCESS_DENIED);
  if (IsOpenWithoutShareDelete(info)) return tv::Fail(ERROR_SHARING_VIOLATION);
  if (::unlink(path.c_str()) != 0) return tv::FailFromErrno(path);
  return TRUE;
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  // Without MOVEFILE_REPLACE_EXISTING, an existing target makes the move fail.
  return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  std::string from;
  struct stat source;
  if (!StatPath(lpExistingFileName, from, source)) return FALSE;
  if (!lpNewFileName || !*lpNewFileName) return tv::Fail(ERROR_PATH_NOT_FOUND);
  if (IsOpenWithoutShareDelete(source)) return tv::Fail(ERROR_SHARING_VIOLATION);
  const std::string to = TargetPath(lpNewFileName, source);
  struct stat target;
  // A target that is the source itself is let through, or a change of case would be refused as
  // already existing. For another entry the checks must precede rename, which replaces an existing
  // file without asking.
  if (::stat(to.c_str(), &target) == 0 && !(target.st_dev == source.st_dev && target.st_ino == source.st_ino)) {
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return tv::Fail(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(target.st_mode) || tv::IsReadOnly(target)) return tv::Fail(ERROR_ACCESS_DENIED);
    if (IsOpenWithoutShareDelete(target)) return tv::Fail(ERROR_SHARING_VIOLATION);
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
  // EXDEV means that the two paths lie on different file systems. Then a file may be copied and
  // its source removed, if the caller allowed it; a folder cannot move this way.
  if (errno != EXDEV || !(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode))
    return tv::FailFromErrno(to);
  if (!tv::CopyContents(from, to, false)) return FALSE;
  ::unlink(from.c_str());
  return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  std::string from;
  struct stat source;
  if (!StatPath(lpExistingFileName, from, source)) return FALSE;
  if (!lpNewFileName || !*lpNewFileName) return tv::Fail(ERROR_PATH_NOT_FOUND);
  if (tv::ShareConflicts(source.st_dev, source.st_ino, GENERIC_READ, FILE_SHARE_READ))
    return tv::Fail(ERROR_SHARING_VIOLATION);
  const std::string to = tv::LinuxPath(lpNewFileName);
  struct stat target;
  // Device and inode are compared, so another spelling or a link to the same file is caught too.
  // Opening it as the target would empty it before it was read.
  if (::stat(to.c_str(), &target) == 0 && target.st_dev == source.st_dev && target.st_ino == source.st_ino)
    return tv::Fail(ERROR_SHARING_VIOLATION);  // a file copied onto itself
  return tv::CopyContents(from, to, bFailIfExists);
}

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (!lpPathName || !*lpPathName) return tv::Fail(ERROR_PATH_NOT_FOUND);
  const std::string path = tv::LinuxPath(lpPathName);
  struct stat info;
  // Looked up first because EEXIST from mkdir would be reported as ERROR_FILE_EXISTS instead.
  if (::stat(path.c_str(), &info) == 0) return tv::Fail(ERROR_ALREADY_EXISTS);
  if (::mkdir(path.c_str(), 0777) != 0) {
    return tv::Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : tv::ErrorFromErrno(errno, path));
  }
  return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName) {
  std::string path;
  struct stat info;
  if (!StatPath(lpPathName, path, info)) return FALSE;
  if (!S_ISDIR(info.st_mode)) return tv::Fail(ERROR_DIRECTORY);
  // rmdir may report a folder with contents as EEXIST or as ENOTEMPTY; both become
  // ERROR_DIR_NOT_EMPTY.
  if (::rmdir(path.c_str()) != 0) return tv::Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : tv::ErrorFromErrno(errno, path));
  return TRUE;
}

DWORD GetFileAttributes(LPCSTR lpFileName) {
  std::string path;
  struct stat info;
  if (!StatPath(lpFileName, path, info)) return INVALID_FILE_ATTRIBUTES;
  return tv::AttributesOf(info, BaseName(path));
}

BOOL GetFileAttributesEx(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return tv::Fail(ERROR_INVALID_PARAMETER);
  std::string path;
  struct stat info;
  if (!StatPath(lpFileName, path, info)) return FALSE;
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  data->dwFileAttributes = tv::AttributesOf(info, BaseName(path));
  data->ftCreationTime = tv::UnixTimeToFileTime(info.st_ctim);
  data->ftLastAccessTime = tv::UnixTimeToFileTime(info.st_atim);
  data->ftLastWriteTime = tv::UnixTimeToFileTime(info.st_mtim);
  // A folder reports size 0. The size is split into two halves: 5368709120 bytes (5 GiB) gives
  // high 1 and low 1073741824.
  const std::uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  return TRUE;
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes) {
  std::string path;
  struct stat info;
  if (!StatPath(lpFileName, path, info)) return FALSE;
  // Only the read-only bit has a Linux counterpart: the write permissions.
  if (S_ISDIR(info.st_mode)) return TRUE;
  // Clearing read-only gives write permission to the owner, and to the group only if it can read:
  // 0444 becomes 0664 and 0400 becomes 0600. A file that is already writable keeps its mode.
  const mode_t writable = S_IWUSR | ((info.st_mode & S_IRGRP) ? S_IWGRP : 0);
  const mode_t mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                          ? info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                          : (tv::IsReadOnly(info) ? info.st_mode | writable : info.st_mode);
  if (::chmod(path.c_str(), mode & 07777) != 0) return tv::FailFromErrno(path);
  return TRUE;
}

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer) {
  return tv::CopyOut(tv::WindowsPath(tv::TempFolder()), nBufferLength, lpBuffer);
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) return tv::Fail(ERROR_INVALID_PARAMETER), 0;
  std::string folder = lpPathName;
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  const std::string prefix = std::string(lpPrefixString ? lpPrefixString : "").substr(0, 3);
  // At most four hex digits are used, so the buffer has room. Folder "\tmp", prefix "abcd" and
  // number 0x1A2B give "\tmp\abc1A2B.TMP".
  auto nameFor = [&](UINT number) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
    return folder + prefix + hex + ".TMP";
  };
  auto finish = [&](UINT number, const std::string& name) -> UINT {
    // The caller's buffer is taken to hold MAX_PATH characters, the terminator included.
    if (name.size() >= MAX_PATH) return tv::Fail(ERROR_BUFFER_OVERFLOW), 0;
    std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return number;
  };
  if (uUnique != 0) return finish(uUnique & 0xFFFF, nameFor(uUnique));  // named, not created

  if (!tv::IsFolder(tv::LinuxPath(folder))) return tv::Fail(ERROR_DIRECTORY), 0;
  // Numbers start at a point that differs from process to process and run
  // through all 65535 until a name is free; the file is created empty.
  static std::atomic<UINT> next{static_cast<UINT>(::getpid()) * 7919u + static_cast<UINT>(std::time(nullptr))};
  for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
    UINT number = next.fetch_add(1) & 0xFFFF;
    // Zero is passed over because a result of 0 means failure.
    if (number == 0) number = next.fetch_add(1) & 0xFFFF;
    const std::string name = nameFor(number);
    // CREATE_NEW fails on an existing name, so creating the file is also what claims the number; a
    // separate look first would leave a gap for another process.
    const HANDLE file = CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return finish(number, name);
    }
    // Only a taken name is worth another number; any other error ends the search with the last
    // error that CreateFile left.
    if (GetLastError() != ERROR_FILE_EXISTS) return 0;
  }
  return tv::Fail(ERROR_FILE_EXISTS), 0;
}

DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  if (!lpFileName || !*lpFileName) return tv::Fail(ERROR_INVALID_NAME), 0;
  std::string path = tv::StripDrive(lpFileName);
  // The path is still in ANSI here, so the current folder is converted to match before the two are
  // joined.
  if (path.front() != '/') path = tv::Utf8ToAnsi(tv::CurrentFolder()) + "/" + path;
  std::string full = tv::Normalize(path);
  std::replace(full.begin(), full.end(), '/', '\\');
  const DWORD result = tv::CopyOut(full, nBufferLength, lpBuffer);
  // The pointer is set only when the text was really copied; a result of at least the buffer
  // length is the size needed. A path ending in "\" has no file part and gives null.
  if (lpFilePart && result < nBufferLength && lpBuffer) {
    const size_t slash = full.find_last_of('\\');
    *lpFilePart = slash + 1 < full.size() ? lpBuffer + slash + 1 : nullptr;
  }
  return result;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer) {
  return tv::CopyOut(tv::WindowsPath(tv::CurrentFolder()), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName) {
  if (!lpPathName || !*lpPathName) return tv::Fail(ERROR_INVALID_PARAMETER);
  const std::string path = tv::LinuxPath(lpPathName);
  struct stat info;
  // chdir on a file fails with ENOTDIR, which would be reported as a missing path, so this case is
  // told apart first.
  if (::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) return tv::Fail(ERROR_DIRECTORY);
  if (::chdir(path.c_str()) != 0) return tv::FailFromErrno(path);
  return TRUE;
}
