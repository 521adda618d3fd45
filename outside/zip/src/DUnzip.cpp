// dunzip over minizip: walks the archive's entries in order and writes each
// selected one below the destination, never outside it; or counts the
// entries, describes the first, or unpacks one into the caller's memory.
#include "zip/dunzip.h"

#include "ZipNames.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <unzip.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Unpacks, counts, describes or loads the items of a zip archive through minizip's cursor, which
// stands on one current entry at a time. dunzip checks the command, opens the archive, passes it
// to one worker and closes it again whatever the result. The workers move the cursor and call
// ReadEntry for the entry under it, so helpers that read data depend on the cursor still standing
// where it was left. Extraction goes on past unsafe names and damaged entries, remembering the
// failure, but stops at the first write error.
struct Entry {
  std::string name;  // UTF-8, "/" separated, as stored
  bool isFolder = false;
  long index = 0;
  std::uint64_t size = 0;  // uncompressed, as the entry declares it
};

bool ReadEntry(unzFile archive, long index, Entry& entry) {
  unz_file_info64 info{};
  // The zip format stores the name length in 16 bits, so 65535 bytes and a terminator always fit.
  std::vector<char> name(65536);
  if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  const size_t length = std::min<size_t>(info.size_filename, name.size() - 1);
  // Bit 11 of the entry's flags marks a name stored as UTF-8; without it the name is in a legacy
  // code page and has to be converted.
  entry.name = tvzip::EntryNameUtf8(std::string_view(name.data(), length), (info.flag & (1u << 11)) != 0);
  // Zip archives mark a folder by a trailing slash in its name.
  entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
  entry.index = index;
  entry.size = info.uncompressed_size;
  return true;
}

bool Selected(const UNZIPCMDSTRUCT& cmd, const Entry& entry) {
  // An index of 0 or more decides alone; the list is then not looked at.
  if (cmd.entryIndex >= 0) return entry.index == cmd.entryIndex;
  if (!cmd.listFile || !*cmd.listFile) return true;
  std::string pattern = cmd.listFile;
  for (char& c : pattern)
    if (c == '\\') c = '/';
  std::string name = tv::Utf8ToAnsi(entry.name);
  // Drops the folder mark so that an entry "docs/" can match the pattern "docs".
  if (!name.empty() && name.back() == '/') name.pop_back();
  if (pattern.find('/') != std::string::npos) return tv::MatchesWildcard(pattern, name);
  const size_t cut = name.rfind('/');
  if (cut != std::string::npos && !cmd.recurse) return false;
  // With recurse set, "*.txt" is tried against "b.txt" for the entry "a/b.txt"; without it that
  // entry was already turned down above.
  return tv::MatchesWildcard(pattern, cut == std::string::npos ? name : name.substr(cut + 1));
}

// Copies the current entry to target through a part file, so that a damaged
// entry leaves nothing behind.
int ExtractCurrent(unzFile archive, const fs::path& target) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return ZE_BAD_ARCHIVE;
  // The part file lies in the target's own folder, so the rename stays within one file system and
  // replaces an old file in one step.
  const fs::path part = target.string() + ".tvzip-part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  int result = out ? ZE_OK : ZE_WRITE;
  std::vector<char> buffer(64 * 1024);
  while (result == ZE_OK) {
    const int got = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) result = ZE_BAD_ARCHIVE;
    // Zero means the end of the data, a negative number an error already noted in result.
    if (got <= 0) break;
    if (!out.write(buffer.data(), got)) result = ZE_WRITE;
  }
  if (unzCloseCurrentFile(archive) != UNZ_OK && result == ZE_OK) result = ZE_BAD_ARCHIVE;  // CRC
  // Closing flushes what is still buffered, so a full disk may show only now; the stream is
  // checked again before the rename.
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

// Writes one entry below the destination and raises count only for a file really written: folders
// and existing files left alone give ZE_OK without being counted.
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
  // Only the last name part is kept, so "a/x.txt" and "b/x.txt" share one target: the later one is
  // skipped, or replaces the earlier with overwrite set.
  if (cmd.noDirectoryNames) target = destination / target.filename();
  fs::create_directories(target.parent_path(), error);
  if (error) return ZE_WRITE;
  // symlink_status looks at the link itself, so even a link that points nowhere counts as an
  // existing file.
  if (fs::exists(fs::symlink_status(target, error)) && !cmd.overwrite) return ZE_OK;
  const int result = ExtractCurrent(archive, target);
  if (result == ZE_OK) ++count;
  return result;
}

int Extract(unzFile archive, UNZIPCMDSTRUCT& cmd) {
  const fs::path destination = tv::LinuxPath(cmd.destination);
  std::error_code error;
  fs::create_directories(destination, error);
  int overall = error ? ZE_WRITE : ZE_OK;
  bool anySelected = false;
  int count = 0;
  int step = unzGoToFirstFile(archive);
  // index follows the cursor through every entry, selected or not, since entryIndex counts
  // positions in the archive.
  for (long index = 0; overall != ZE_WRITE && step == UNZ_OK; ++index, step = unzGoToNextFile(archive)) {
    Entry entry;
    if (!ReadEntry(archive, index, entry)) {
      Note(overall, ZE_BAD_ARCHIVE);
      break;
    }
    if (!Selected(cmd, entry)) continue;
    anySelected = true;
    Note(overall, UnpackEntry(archive, cmd, destination, entry, count));
  }
  // Reaching the end of the list is the normal way out; another code means that the directory
  // could not be followed.
  if (step != UNZ_OK && step != UNZ_END_OF_LIST_OF_FILE) Note(overall, ZE_BAD_ARCHIVE);
  cmd.filesUnpacked = count;
  const bool askedForSome = cmd.entryIndex >= 0 || (cmd.listFile && *cmd.listFile);
  // Finding nothing is an error only when the caller asked for something particular; with an empty
  // list and no index it is a success with zero files.
  if (overall == ZE_OK && askedForSome && !anySelected) return ZE_NO_FILES;
  return overall;
}

// Walks the central directory rather than trusting its entry count.
int CountItems(unzFile archive, UNZIPCMDSTRUCT& cmd) {
  long count = 0;
  int step = unzGoToFirstFile(archive);
  for (; step == UNZ_OK; step = unzGoToNextFile(archive)) ++count;
  if (step != UNZ_END_OF_LIST_OF_FILE) return ZE_BAD_ARCHIVE;
  // The count is capped because the caller's member is an int.
  cmd.itemCount = static_cast<int>(std::min<long>(count, INT_MAX));
  return ZE_OK;
}

int FirstItemInfo(unzFile archive, UNZIPCMDSTRUCT& cmd) {
  if (!cmd.itemInfo) return ZE_BAD_COMMAND;
  const int step = unzGoToFirstFile(archive);
  if (step == UNZ_END_OF_LIST_OF_FILE) return ZE_NO_FILES;
  Entry entry;
  if (step != UNZ_OK || !ReadEntry(archive, 0, entry)) return ZE_BAD_ARCHIVE;
  const std::string name = tv::Utf8ToAnsi(entry.name);
  // The terminator needs a place too, so the longest name that fits in 260 bytes has 259. Both
  // limits are checked before anything is written to the caller's structure.
  if (name.size() >= sizeof cmd.itemInfo->name || entry.size > UINT32_MAX) return ZE_TOO_SMALL;
  std::memcpy(cmd.itemInfo->name, name.c_str(), name.size() + 1);
  cmd.itemInfo->uncompressedSize = static_cast<std::uint32_t>(entry.size);
  return ZE_OK;
}

// Moves to the first entry whose name is exactly the caller's.
int FindItem(unzFile archive, const std::string& ansiName) {
  int step = unzGoToFirstFile(archive);
  for (long index = 0; step == UNZ_OK; ++index, step = unzGoToNextFile(archive)) {
    Entry entry;
    if (!ReadEntry(archive, index, entry)) return ZE_BAD_ARCHIVE;
    if (tv::Utf8ToAnsi(entry.name) == ansiName) return ZE_OK;
  }
  return step == UNZ_END_OF_LIST_OF_FILE ? ZE_NOT_FOUND : ZE_BAD_ARCHIVE;
}

// Reads the current entry into the target; data beyond the target fail
// whatever the entry's header declared.
int ReadCurrentInto(unzFile archive, char* target, std::uint32_t capacity, std::uint32_t& done) {
  done = 0;
  if (unzOpenCurrentFile(archive) != UNZ_OK) return ZE_BAD_ARCHIVE;
  int result = ZE_OK;
  while (result == ZE_OK && done < capacity) {
    // Asks for at most 1 MiB at a time, and never for more than the room left.
    const unsigned want = std::min<std::uint32_t>(capacity - done, 1u << 20);
    const int got = unzReadCurrentFile(archive, target + done, want);
    if (got < 0) result = ZE_BAD_ARCHIVE;
    if (got <= 0) break;
    done += static_cast<std::uint32_t>(got);
  }
  // One more byte is asked for to see whether the entry goes on. With room for 10 bytes and an
  // entry of 11, the loop stops at 10 and this read returns 1, giving ZE_TOO_SMALL. A target of
  // size 0 skips the loop and is decided here alone.
  char more = 0;
  if (result == ZE_OK) {
    const int got = unzReadCurrentFile(archive, &more, 1);
    if (got < 0) result = ZE_BAD_ARCHIVE;
    if (got > 0) result = ZE_TOO_SMALL;
  }
  const int closed = unzCloseCurrentFile(archive);  // checks the CRC of an entry read whole
  if (result == ZE_OK && closed != UNZ_OK) result = ZE_BAD_ARCHIVE;
  return result;
}

int ItemToMemory(unzFile archive, UNZIPCMDSTRUCT& cmd) {
  if (!cmd.listFile || !*cmd.listFile || cmd.itemOffset != 0) return ZE_BAD_COMMAND;
  // A null target is accepted with size 0, which suits an empty item.
  if (!cmd.memoryTarget && cmd.memoryTargetSize > 0) return ZE_BAD_COMMAND;
  if (const int found = FindItem(archive, cmd.listFile); found != ZE_OK) return found;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return ZE_BAD_ARCHIVE;
  // Turns down an item too large by its own declaration before anything is unpacked;
  // ReadCurrentInto still guards against a declaration that is too small.
  if (info.uncompressed_size > cmd.memoryTargetSize) return ZE_TOO_SMALL;
  std::uint32_t done = 0;
  int result = ReadCurrentInto(archive, static_cast<char*>(cmd.memoryTarget), cmd.memoryTargetSize, done);
  // Data that end before the declared size are a damaged entry, even when
  // the shortened data happen to pass the reader.
  if (result == ZE_OK && done != info.uncompressed_size) result = ZE_BAD_ARCHIVE;
  // Set on success only; dunzip has already zeroed it for the failures.
  if (result == ZE_OK) cmd.bytesUnpacked = done;
  return result;
}

bool KnownFunction(int function) {
  return function == UNZIP_EXTRACT || function == UNZIP_COUNT_ITEMS || function == UNZIP_FIRST_ITEM_INFO ||
         function == UNZIP_ITEM_TO_MEMORY;
}

}  // namespace

extern "C" int dunzip(UNZIPCMDSTRUCT* cmd) {
  // The structure size is checked before any result member is written, so a caller with another
  // layout gets its structure back untouched.
  if (!cmd || cmd->structSize != UNZIPCMDSTRUCT_SIZE || !KnownFunction(cmd->function)) return ZE_BAD_COMMAND;
  cmd->filesUnpacked = 0;
  cmd->bytesUnpacked = 0;
  if (cmd->function == UNZIP_COUNT_ITEMS) cmd->itemCount = 0;
  if (!cmd->zipFile || !*cmd->zipFile) return ZE_BAD_COMMAND;
  if (cmd->function == UNZIP_EXTRACT && (!cmd->destination || !*cmd->destination)) return ZE_BAD_COMMAND;
  const std::string archivePath = tv::LinuxPath(cmd->zipFile);
  // Tells an archive that is missing or unreadable (ZE_READ) from one that opens but is no zip
  // archive (ZE_BAD_ARCHIVE).
  if (access(archivePath.c_str(), R_OK) != 0) return ZE_READ;
  unzFile archive = unzOpen64(archivePath.c_str());
  if (!archive) return ZE_BAD_ARCHIVE;
  int result = ZE_BAD_COMMAND;
  switch (cmd->function) {
    case UNZIP_EXTRACT: result = Extract(archive, *cmd); break;
    case UNZIP_COUNT_ITEMS: result = CountItems(archive, *cmd); break;
    case UNZIP_FIRST_ITEM_INFO: result = FirstItemInfo(archive, *cmd); break;
    case UNZIP_ITEM_TO_MEMORY: result = ItemToMemory(archive, *cmd); break;
  }
  unzClose(archive);
  return result;
}
