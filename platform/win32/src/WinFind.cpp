// Directory searches: FindFirstFile, FindNextFile, FindClose.
#include "FileInternals.h"
#include "win32/WinText.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Takes a snapshot of one folder and hands it out entry by entry. FindFirstFile splits the path
// into folder and pattern, lets Search read, filter and sort the matches, and stores them in a
// FindObject behind a handle. FindNextFile only advances that object's position, so files created
// or removed later do not change a running search. Fill turns each entry into the caller's record.
struct FoundEntry {
  std::string ansiName;
  struct stat info;
};

// One search: the matching entries are read when it starts and handed out
// in the order of the original's file system, by name without regard to
// case ("." and ".." first).
class FindObject : public tv::KernelObject {
 public:
  explicit FindObject(std::vector<FoundEntry> entries) : entries_(std::move(entries)) {}
  // The pointer stays valid as long as the object lives, because entries_ is not changed after
  // construction. At the end the position stays put, so further calls keep returning null.
  const FoundEntry* Next() { return next_ < entries_.size() ? &entries_[next_++] : nullptr; }

 private:
  std::vector<FoundEntry> entries_;
  size_t next_ = 0;
};

bool DotsFirstNoCase(const FoundEntry& a, const FoundEntry& b) {
  const int c = tv::AnsiCompareNoCase(a.ansiName, b.ansiName);
  // Names that differ only in case fall back to a byte comparison, which gives them a fixed order.
  return c != 0 ? c < 0 : a.ansiName < b.ansiName;
}

void Fill(const FoundEntry& entry, LPWIN32_FIND_DATA data) {
  // Clearing the record also ends the name: at most size - 1 bytes are copied below, so a zero
  // follows even a cut name.
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = tv::AttributesOf(entry.info, entry.ansiName);
  data->ftCreationTime = tv::UnixTimeToFileTime(entry.info.st_ctim);
  data->ftLastAccessTime = tv::UnixTimeToFileTime(entry.info.st_atim);
  data->ftLastWriteTime = tv::UnixTimeToFileTime(entry.info.st_mtim);
  const std::uint64_t size = S_ISDIR(entry.info.st_mode) ? 0 : static_cast<std::uint64_t>(entry.info.st_size);
  // A file of 5368709120 bytes (5 GB) gives high 1 and low 1073741824.
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  const size_t length = std::min(entry.ansiName.size(), sizeof data->cFileName - 1);
  std::memcpy(data->cFileName, entry.ansiName.data(), length);
}

std::vector<FoundEntry> Search(const std::string& folder, std::string_view pattern) {
  std::vector<FoundEntry> found;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return found;
  const bool root = folder == "/";
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (root && (name == "." || name == "..")) continue;
    std::string ansi = tv::Utf8ToAnsi(name);
    // The pattern is compared with the converted name, but stat below needs the name as the disk
    // has it.
    if (!tv::MatchesWildcard(pattern, ansi)) continue;
    FoundEntry item{std::move(ansi), {}};
    if (::stat((folder + "/" + std::string(name)).c_str(), &item.info) != 0) continue;  // a dangling link
    found.push_back(std::move(item));
  }
  std::sort(found.begin(), found.end(), DotsFirstNoCase);
  return found;
}

}  // namespace

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData) {
  if (!lpFileName || !*lpFileName || !lpFindFileData) return tv::Fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;
  const std::string path = tv::StripDrive(lpFileName);
  const size_t slash = path.find_last_of('/');
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (pattern.empty()) return tv::Fail(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  const std::string folderPart = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string folder = tv::LinuxPath(folderPart);
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return tv::Fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;

  auto search = std::make_shared<FindObject>(Search(folder, pattern));
  // The first entry is taken before a handle exists, so a search without matches leaves nothing to
  // close.
  const FoundEntry* first = search->Next();
  if (!first) return tv::Fail(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  Fill(*first, lpFindFileData);
  SetLastError(ERROR_SUCCESS);
  return tv::AddKernelObject(std::move(search));
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData) {
  auto search = tv::FindKernelObjectOf<FindObject>(hFindFile);
  if (!search) return tv::Fail(ERROR_INVALID_HANDLE);
  const FoundEntry* entry = search->Next();
  if (!entry) return tv::Fail(ERROR_NO_MORE_FILES);
  Fill(*entry, lpFindFileData);
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  // The lookup by type keeps handles of other kinds from being closed here.
  if (!tv::FindKernelObjectOf<FindObject>(hFindFile)) return tv::Fail(ERROR_INVALID_HANDLE);
  return CloseHandle(hFindFile);
}
