// dunzip over minizip: walks the archive's entries in order and writes each
// selected one below the destination, never outside it.
#include "zip/dunzip.h"

#include "ZipNames.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string name;  // UTF-8, "/" separated, as stored
  bool isFolder = false;
  long index = 0;
};

bool ReadEntry(unzFile archive, long index, Entry& entry) {
  unz_file_info64 info{};
  std::vector<char> name(65536);
  if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  const size_t length = std::min<size_t>(info.size_filename, name.size() - 1);
  entry.name = tvzip::EntryNameUtf8(std::string_view(name.data(), length), (info.flag & (1u << 11)) != 0);
  entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
  entry.index = index;
  return true;
}

bool Selected(const UNZIPCMDSTRUCT& cmd, const Entry& entry) {
  if (cmd.entryIndex >= 0) return entry.index == cmd.entryIndex;
  if (!cmd.listFile || !*cmd.listFile) return true;
  std::string pattern = cmd.listFile;
  for (char& c : pattern)
    if (c == '\\') c = '/';
  std::string name = tv::Utf8ToAnsi(entry.name);
  if (!name.empty() && name.back() == '/') name.pop_back();
  if (pattern.find('/') != std::string::npos) return tv::MatchesWildcard(pattern, name);
  const size_t cut = name.rfind('/');
  if (cut != std::string::npos && !cmd.recurse) return false;
  return tv::MatchesWildcard(pattern, cut == std::string::npos ? name : name.substr(cut + 1));
}

// Copies the current entry to target through a part file, so that a damaged
// entry leaves nothing behind.
int ExtractCurrent(unzFile archive, const fs::path& target) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return ZE_BAD_ARCHIVE;
  const fs::path part = target.string() + ".tvzip-part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  int result = out ? ZE_OK : ZE_WRITE;
  std::vector<char> buffer(64 * 1024);
  while (result == ZE_OK) {
    const int got = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) result = ZE_BAD_ARCHIVE;
    if (got <= 0) break;
    if (!out.write(buffer.data(), got)) result = ZE_WRITE;
  }
  if (unzCloseCurrentFile(archive) != UNZ_OK && result == ZE_OK) result = ZE_BAD_ARCHIVE;  // CRC
  out.close();
  if (result == ZE_OK && out.fail()) result = ZE_WRITE;
  std::error_code error;
  if (result == ZE_OK) fs::rename(part, target, error);
  if (result == ZE_OK && error) result = ZE_WRITE;
  if (result != ZE_OK) fs::remove(part, error);
  return result;
}

// Keeps the most telling failure: a damaged archive or a write error over
// a skipped unsafe name.
void Note(int& overall, int result) {
  if (result == ZE_OK) return;
  if (overall == ZE_OK || overall == ZE_UNSAFE_NAME) overall = result;
}

int UnpackEntry(unzFile archive, const UNZIPCMDSTRUCT& cmd, const fs::path& destination, const Entry& entry,
                int& count) {
  std::string relative;
  if (!tvzip::SafeEntryParts(entry.name, relative)) return ZE_UNSAFE_NAME;
  std::error_code error;
  if (entry.isFolder) {
    if (!cmd.noDirectoryNames) fs::create_directories(destination / relative, error);
    return error ? ZE_WRITE : ZE_OK;
  }
  fs::path target = destination / fs::path(relative);
  if (cmd.noDirectoryNames) target = destination / target.filename();
  fs::create_directories(target.parent_path(), error);
  if (error) return ZE_WRITE;
  if (fs::exists(fs::symlink_status(target, error)) && !cmd.overwrite) return ZE_OK;
  const int result = ExtractCurrent(archive, target);
  if (result == ZE_OK) ++count;
  return result;
}

}  // namespace

extern "C" int dunzip(UNZIPCMDSTRUCT* cmd) {
  if (!cmd || cmd->structSize != UNZIPCMDSTRUCT_SIZE || cmd->function != UNZIP_EXTRACT) return ZE_BAD_COMMAND;
  cmd->filesUnpacked = 0;
  if (!cmd->zipFile || !*cmd->zipFile || !cmd->destination || !*cmd->destination) return ZE_BAD_COMMAND;
  const std::string archivePath = tv::LinuxPath(cmd->zipFile);
  if (access(archivePath.c_str(), R_OK) != 0) return ZE_READ;
  unzFile archive = unzOpen64(archivePath.c_str());
  if (!archive) return ZE_BAD_ARCHIVE;
  const fs::path destination = tv::LinuxPath(cmd->destination);
  std::error_code error;
  fs::create_directories(destination, error);
  int overall = error ? ZE_WRITE : ZE_OK;
  bool anySelected = false;
  int count = 0;
  int step = unzGoToFirstFile(archive);
  for (long index = 0; overall != ZE_WRITE && step == UNZ_OK; ++index, step = unzGoToNextFile(archive)) {
    Entry entry;
    if (!ReadEntry(archive, index, entry)) {
      Note(overall, ZE_BAD_ARCHIVE);
      break;
    }
    if (!Selected(*cmd, entry)) continue;
    anySelected = true;
    Note(overall, UnpackEntry(archive, *cmd, destination, entry, count));
  }
  if (step != UNZ_OK && step != UNZ_END_OF_LIST_OF_FILE) Note(overall, ZE_BAD_ARCHIVE);
  unzClose(archive);
  cmd->filesUnpacked = count;
  const bool askedForSome = cmd->entryIndex >= 0 || (cmd->listFile && *cmd->listFile);
  if (overall == ZE_OK && askedForSome && !anySelected) return ZE_NO_FILES;
  return overall;
}
