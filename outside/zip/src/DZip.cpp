// dzip over minizip: collects the files the list names (or takes the
// caller's memory block as one item), then writes them to a temporary
// archive that replaces the old one only when all went well.
#include "zip/dzip.h"

#include "ZipNames.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FileToPack {
  fs::path path;          // Linux path
  std::string entryName;  // UTF-8, "/" separated
};

bool IsPlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The files below folder whose name matches the pattern (every sub-folder
// too when recursing), with entry names relative to base.
void CollectMatches(const fs::path& base, const fs::path& folder, const std::string& ansiPattern, bool recurse,
                    std::vector<FileToPack>& out) {
  // The error_code form of the iterator yields no entries for a missing or unreadable folder, so
  // such a folder adds nothing to the list and can end as ZE_NO_FILES.
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (const auto& entry : fs::directory_iterator(folder, error)) entries.push_back(entry);
  // The file system lists entries in no fixed order. Sorting by file name bytes fixes the order in
  // the archive, capitals first: "B.TXT" comes before "a.txt".
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : entries) {
    // The pattern is in the ANSI code page while Linux names are UTF-8, so the leaf is converted
    // before the two are compared.
    const std::string leafAnsi = tv::Utf8ToAnsi(entry.path().filename().string());
    if (entry.is_regular_file(error) && tv::MatchesWildcard(ansiPattern, leafAnsi))
      out.push_back({entry.path(), fs::relative(entry.path(), base, error).generic_string()});
  }
  if (!recurse) return;
  // Sub-folders come after this folder's own files. Linked folders are not entered, so a link back
  // to a parent cannot make the recursion endless.
  for (const auto& entry : entries)
    if (entry.is_directory(error) && !entry.is_symlink(error))
      CollectMatches(base, entry.path(), ansiPattern, recurse, out);
}

std::vector<FileToPack> FilesOfList(const ZIPCMDSTRUCT& cmd) {
  std::vector<FileToPack> files;
  const std::string list = cmd.listFile;
  std::error_code error;
  const fs::path whole = tv::LinuxPath(list);
  // A list that names an existing folder stands for its contents: "src" packs what "src\*" would.
  if (!tvzip::HasWildcards(list) && fs::is_directory(whole, error)) {
    CollectMatches(whole, whole, "*", cmd.recurse != 0, files);
  } else {
    // Here the leaf is the pattern. A plain file name is a pattern without wildcards, so
    // "src\B.TXT" searches "src" for that one name; a list without any separator searches the
    // current folder.
    const tvzip::SplitPath split = tvzip::SplitAtLastSeparator(list);
    const fs::path folder = split.folder.empty() ? fs::path(".") : fs::path(tv::LinuxPath(split.folder));
    CollectMatches(folder, folder, split.leaf, cmd.recurse != 0, files);
  }
  // Cutting the names can make entries from different folders equal, which ZipFiles checks
  // afterwards.
  if (cmd.noDirectoryNames)
    for (FileToPack& file : files) file.entryName = file.path.filename().string();
  return files;
}

zip_fileinfo InfoAt(std::time_t when, unsigned mode) {
  zip_fileinfo info{};
  std::tm local{};
  localtime_r(&when, &local);
  info.tmz_date.tm_sec = local.tm_sec;
  info.tmz_date.tm_min = local.tm_min;
  info.tmz_date.tm_hour = local.tm_hour;
  info.tmz_date.tm_mday = local.tm_mday;
  info.tmz_date.tm_mon = local.tm_mon;
  info.tmz_date.tm_year = local.tm_year + 1900;
  // The Unix mode goes into the upper 16 bits of the external attributes: a regular file with 0644
  // is 0x81A4 and becomes 0x81A40000.
  info.external_fa = static_cast<uLong>(mode & 0xFFFF) << 16;
  return info;
}

zip_fileinfo InfoOf(const fs::path& path) {
  struct stat status {};
  // A failed stat does not stop the packing; the entry then carries zeroed date and attributes.
  if (stat(path.c_str(), &status) != 0) return zip_fileinfo{};
  return InfoAt(status.st_mtime, status.st_mode);
}

// Starts an entry of that name: bit 11 of the flags marks a UTF-8 name.
bool OpenEntry(zipFile archive, const std::string& utf8Name, const zip_fileinfo& info, int level) {
  const uLong flags = IsPlainAscii(utf8Name) ? 0 : (1u << 11);
  // The high byte names the host system, 3 for Unix, which tells readers to take the upper
  // attribute bits as a file mode; 30 is format version 3.0.
  const uLong madeByUnix = (3u << 8) | 30u;
  // Level 0 selects method 0, stored. The negative window size makes raw deflate data without a
  // zlib header, as zip entries require.
  return zipOpenNewFileInZip4_64(archive, utf8Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 level == 0 ? 0 : Z_DEFLATED, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                 Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, flags, 0) == ZIP_OK;
}

// The source is opened before the entry, so an unreadable file gives ZE_READ without starting an
// entry.
int AddFile(zipFile archive, const FileToPack& file, int level) {
  std::ifstream in(file.path, std::ios::binary);
  if (!in) return ZE_READ;
  if (!OpenEntry(archive, file.entryName, InfoOf(file.path), level)) return ZE_WRITE;
  std::vector<char> buffer(64 * 1024);
  int result = ZE_OK;
  // The last read usually comes up short and ends the loop, but its bytes still count: 100000
  // bytes arrive as 65536 and then 34464.
  while (result == ZE_OK && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<unsigned>(in.gcount());
    if (got > 0 && zipWriteInFileInZip(archive, buffer.data(), got) != ZIP_OK) result = ZE_WRITE;
  }
  if (in.bad()) result = ZE_READ;
  // The entry is closed after a failure too, and an error found earlier is kept rather than
  // replaced by ZE_WRITE.
  if (zipCloseFileInZip(archive) != ZIP_OK && result == ZE_OK) result = ZE_WRITE;
  return result;
}

// A memory item is dated now, as a file packed at this moment would be.
int AddMemoryItem(zipFile archive, const ZIPCMDSTRUCT& cmd, int level) {
  const zip_fileinfo info = InfoAt(std::time(nullptr), S_IFREG | 0644);
  if (!OpenEntry(archive, tv::AnsiToUtf8(cmd.itemName), info, level)) return ZE_WRITE;
  int result = ZE_OK;
  if (cmd.memorySize > 0 && zipWriteInFileInZip(archive, cmd.memorySource, cmd.memorySize) != ZIP_OK)
    result = ZE_WRITE;
  if (zipCloseFileInZip(archive) != ZIP_OK && result == ZE_OK) result = ZE_WRITE;
  return result;
}

// Writes a new archive through a temporary file beside the target that
// replaces it only when fill succeeded.
template <typename Fill>
int WriteArchive(const std::string& target, Fill fill) {
  // Being in the target's folder keeps both names on one file system, which rename needs to
  // replace the old archive in one step.
  const std::string temporary = target + ".tvzip-new";
  zipFile archive = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
  if (!archive) return ZE_WRITE;
  int result = fill(archive);
  // Closing writes the central directory, so it must come before the rename and its failure
  // counts. It also runs when fill failed, to release the handle.
  if (zipClose(archive, nullptr) != ZIP_OK && result == ZE_OK) result = ZE_WRITE;
  if (result == ZE_OK && std::rename(temporary.c_str(), target.c_str()) != 0) result = ZE_WRITE;
  if (result != ZE_OK) unlink(temporary.c_str());
  return result;
}

int PackFiles(const std::vector<FileToPack>& files, zipFile archive, int level) {
  for (const FileToPack& file : files)
    if (const int result = AddFile(archive, file, level); result != ZE_OK) return result;
  return ZE_OK;
}

// Names are compared byte for byte, so "a.txt" and "A.txt" count as different.
bool HasDuplicateNames(const std::vector<FileToPack>& files) {
  std::set<std::string> names;
  for (const FileToPack& file : files)
    if (!names.insert(file.entryName).second) return true;
  return false;
}

int ZipFiles(const ZIPCMDSTRUCT& cmd, const std::string& target, int level) {
  if (!cmd.listFile || !*cmd.listFile) return ZE_BAD_COMMAND;
  std::vector<FileToPack> files = FilesOfList(cmd);
  std::error_code error;
  // An older archive lying in the packed folder must not be packed into its own replacement. When
  // the target does not exist yet, equivalent reports an error and returns false, so nothing is
  // dropped.
  std::erase_if(files, [&](const FileToPack& file) { return fs::equivalent(file.path, target, error); });
  if (files.empty()) return ZE_NO_FILES;
  if (HasDuplicateNames(files)) return ZE_DUPLICATE_NAME;
  return WriteArchive(target, [&](zipFile archive) { return PackFiles(files, archive, level); });
}

int ZipMemory(const ZIPCMDSTRUCT& cmd, const std::string& target, int level) {
  // A null memory block is accepted only with size 0, which makes an empty item.
  if (!cmd.itemName || !*cmd.itemName || (!cmd.memorySource && cmd.memorySize > 0)) return ZE_BAD_COMMAND;
  return WriteArchive(target, [&](zipFile archive) { return AddMemoryItem(archive, cmd, level); });
}

}  // namespace

// The structure size is checked before any other field is read. The level is clamped to zlib's 0
// to 9, so -1 stores and 12 becomes 9.
extern "C" int dzip(ZIPCMDSTRUCT* cmd) {
  if (!cmd || cmd->structSize != ZIPCMDSTRUCT_SIZE) return ZE_BAD_COMMAND;
  if (cmd->function != ZIP_PACK_FILES && cmd->function != ZIP_MEMORY_ITEM) return ZE_BAD_COMMAND;
  if (!cmd->zipFile || !*cmd->zipFile) return ZE_BAD_COMMAND;
  const std::string target = tv::LinuxPath(cmd->zipFile);
  const int level = std::clamp(cmd->compFactor, 0, 9);
  return cmd->function == ZIP_MEMORY_ITEM ? ZipMemory(*cmd, target, level) : ZipFiles(*cmd, target, level);
}
