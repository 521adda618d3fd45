/*
 * Keeps registry hives as trees of keys in memory, each backed by a .reg text file in the registry
 * folder. Readers go through Current, which reads the file again when the folder's watch and then
 * the file's identity call for it. Writers go through Change, which takes a lock file, refreshes
 * the tree, runs the caller's edit on it and replaces the file if something changed. A file that
 * is partly unreadable is still used, but its bytes are copied aside before the first overwrite.
 * HiveOf leads from a predefined handle to one of four hives that live as long as the process.
 */
#include "RegistryHive.h"

#include "AtomicFile.h"
#include "FolderWatch.h"
#include "win32/RegText.h"
#include "win32/WinError.h"
#include "win32/WinRegistry.h"
#include "win32/WinText.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tv {
namespace {

// The registry folder's watch, shared by the hives (all under the registry's
// lock).
FolderWatch& RegistryFolderWatch() {
  // Made at the first call and then the same object for every hive.
  static FolderWatch watch;
  return watch;
}

void Complain(const std::string& message) { std::fprintf(stderr, "tovren registry: %s\n", message.c_str()); }

std::string ErrnoText() { return std::strerror(errno); }

// The order of the original's key index: names compared in upper case.
bool UpperLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Without the unsigned cast, letters above 0x7F could compare as negative and sort before
    // ASCII.
    return static_cast<unsigned char>(AnsiToUpper(x)) < static_cast<unsigned char>(AnsiToUpper(y));
  });
}

// Names of other lengths differ in any case, without folding a letter; a
// name asked for as it was written (the usual case) matches without either.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || AnsiCompareNoCase(a, b) == 0);
}

// An exclusive advisory lock on a file beside the hive, held while it lives.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    // The lock needs a file of its own: Save renames a new file over the hive, so a lock on the
    // old inode would not stop someone who opens the new one. O_CLOEXEC keeps a started program
    // from inheriting the descriptor and with it the lock.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    // A signal can interrupt the wait; that is no failure, so it waits again.
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  explicit operator bool() const { return fd_ >= 0; }

 private:
  // -1 means the lock is not held.
  int fd_ = -1;
};

void WriteKey(std::string& out, const std::string& path, const RegKeyNode& key, bool isRoot) {
  // The root needs a line only for its own values, as sub-key paths already name it. A sub-key
  // gets its line even when it has no values, or it would be lost at the next load.
  if (!isRoot || !key.values.empty()) {
    out += '\n';
    out += FormatRegKeyLine(path);
    out += '\n';
    for (const RegValueData& value : key.values) {
      out += FormatRegValueLine(value.name, value.type, value.data);
      out += '\n';
    }
  }
  // Parents come before their children, and children in their stored order.
  for (const auto& sub : key.subkeys) WriteKey(out, path + "\\" + sub->name, *sub, false);
}

}  // namespace

// --- keys in memory ---------------------------------------------------------

RegKeyNode* RegKeyNode::FindSubkey(std::string_view subkey) const {
  // The nodes are held by pointer, so the result stays valid when sub-keys are added beside it,
  // until that key itself is removed or the tree is replaced.
  for (const auto& sub : subkeys) {
    if (SameName(sub->name, subkey)) return sub.get();
  }
  return nullptr;
}

RegKeyNode& RegKeyNode::EnsureSubkey(std::string_view subkey) {
  // An existing key keeps the spelling it was created with, even if `subkey` differs in case.
  if (RegKeyNode* found = FindSubkey(subkey)) return *found;
  auto node = std::make_unique<RegKeyNode>();
  node->name = std::string(subkey);
  auto at = std::upper_bound(subkeys.begin(), subkeys.end(), subkey,
                             [](std::string_view name, const auto& sub) { return UpperLess(name, sub->name); });
  // Inserting at this place keeps the list sorted without a later sort.
  return **subkeys.insert(at, std::move(node));
}

bool RegKeyNode::RemoveSubkey(std::string_view subkey) {
  // Everything below the sub-key goes with it.
  return std::erase_if(subkeys, [&](const auto& sub) { return SameName(sub->name, subkey); }) > 0;
}

// Points into the vector, so adding or removing a value may invalidate it.
const RegValueData* RegKeyNode::FindValue(std::string_view value) const {
  for (const RegValueData& v : values) {
    if (SameName(v.name, value)) return &v;
  }
  return nullptr;
}

bool RegKeyNode::SetValue(std::string_view value, DWORD type, std::vector<BYTE> data) {
  for (RegValueData& v : values) {
    if (!SameName(v.name, value)) continue;
    // Equal data reports no change, which lets an edit avoid rewriting the file.
    if (v.type == type && v.data == data) return false;
    v.type = type;
    v.data = std::move(data);
    return true;
  }
  values.push_back({std::string(value), type, std::move(data)});
  return true;
}

bool RegKeyNode::RemoveValue(std::string_view value) {
  return std::erase_if(values, [&](const RegValueData& v) { return SameName(v.name, value); }) > 0;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    // Drops empty parts, so leading, doubled and trailing backslashes do not matter: "\A\\B\"
    // gives "A" and "B".
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// An empty path gives the root itself.
RegKeyNode* FindKey(RegKeyNode& root, const std::vector<std::string>& path) {
  RegKeyNode* key = &root;
  for (const std::string& part : path) {
    key = key->FindSubkey(part);
    if (!key) return nullptr;
  }
  return key;
}

// --- the hive and its file --------------------------------------------------

RegistryHive::~RegistryHive() { Forget(); }

// A replaced file has another inode; one edited in place shows by its size or modification time.
RegistryHive::FileIdentity RegistryHive::IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// Drops the contents but leaves `state_` alone; callers set it right after. Forget also clears the
// path, so that Refresh builds it anew.
void RegistryHive::Clear() {
  if (heldFd_ >= 0) close(heldFd_);
  heldFd_ = -1;
  root_ = RegKeyNode();
  identity_ = FileIdentity();
  damaged_ = false;
  damagedBytes_.clear();
}

void RegistryHive::Forget() {
  Clear();
  state_ = State::Unknown;
  path_.clear();
  folder_.clear();
  lookedAt_ = 0;
}

// When the file is absent or unreadable this is an empty root. Pointers to keys below it do not
// survive a call that loads the file again.
RegKeyNode& RegistryHive::Current() {
  Refresh(false);
  return root_;
}

void RegistryHive::Refresh(bool mustLook) {
  const std::string folder = RegistryFolder();
  // The file's path follows the folder: made again only when the folder
  // changed or the state was forgotten, not at every look.
  if (path_.empty() || folder != folder_) {
    Forget();
    folder_ = folder;
    path_ = folder + "/" + name_ + ".reg";
  }
  // Taken before the look: a change made after it is told at the next call.
  const unsigned long long generation = RegistryFolderWatch().Generation(folder);
  // Unreadable is left out, so that the file is tried again at each access.
  const bool known = state_ == State::Loaded || state_ == State::Absent;
  // Generation 0 never allows the shortcut; the file itself is looked at then.
  if (!mustLook && known && generation != 0 && generation == lookedAt_) return;
  lookedAt_ = generation;
  struct stat info;
  if (stat(path_.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      // Once the hive is known to be absent there is nothing left to clear.
      if (state_ != State::Absent) Clear();
      state_ = State::Absent;
      return;
    }
    // Tells of a failing stat when the state changes, not again at every access.
    if (state_ != State::Unreadable) Complain(path_ + ": " + ErrnoText());
    Clear();
    state_ = State::Unreadable;
    return;
  }
  const FileIdentity now = IdentityOf(info);
  // The watch covers the whole folder, so a new generation may come from another file; the tree is
  // kept if this one is the same.
  if (state_ == State::Loaded && now == identity_) return;
  Load();
}

void RegistryHive::Load() {
  Clear();
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  std::string bytes;
  // fstat asks the opened descriptor, not the path, so the identity belongs to the bytes being
  // read even if the path is replaced meanwhile.
  if (fd < 0 || fstat(fd, &info) != 0 || !ReadWholeFile(fd, bytes)) {
    Complain(path_ + ": " + ErrnoText());
    // Closed after the message, because close may change errno.
    if (fd >= 0) close(fd);
    state_ = State::Unreadable;
    return;
  }
  heldFd_ = fd;
  identity_ = IdentityOf(info);
  state_ = State::Loaded;
  Build(bytes);
}

// Fills the hive from the file's text. What can be read is used; a line
// that cannot be read, or that names another hive, marks the file damaged.
void RegistryHive::Build(const std::string& bytes) {
  const RegText text = ParseRegText(RegFileBytesToUtf8(bytes));
  std::vector<int> bad = text.badLines;
  for (const RegTextEntry& entry : text.entries) {
    const RegKeyPath path = SplitRegKeyPath(entry.key);
    // Key paths carry the hive's name, and one file holds one hive.
    if (!SameName(path.hive, name_)) {
      bad.push_back(entry.line);
      continue;
    }
    const std::vector<std::string> parts = SplitKeyPath(path.subKey);
    switch (entry.kind) {
      case RegTextEntry::Key: {
        RegKeyNode* key = &root_;
        // Creates missing parents on the way, so a file may name a deep key without listing those
        // above it.
        for (const std::string& part : parts) key = &key->EnsureSubkey(part);
        break;
      }
      case RegTextEntry::Value: {
        RegKeyNode* key = &root_;
        for (const std::string& part : parts) key = &key->EnsureSubkey(part);
        // Entries apply in file order, so a later line for the same name wins.
        key->SetValue(entry.name, entry.type, entry.data);
        break;
      }
      case RegTextEntry::DeleteKey:
        if (parts.empty()) {
          // A delete line naming just the hive empties all of it.
          root_ = RegKeyNode();
        } else {
          std::vector<std::string> parent(parts.begin(), parts.end() - 1);
          // Deleting what does not exist is no damage; it simply does nothing.
          if (RegKeyNode* key = FindKey(root_, parent)) key->RemoveSubkey(parts.back());
        }
        break;
      case RegTextEntry::DeleteValue:
        if (RegKeyNode* key = FindKey(root_, parts)) key->RemoveValue(entry.name);
        break;
    }
  }
  if (text.hasHeader && bad.empty()) return;
  damaged_ = true;
  // The raw bytes, not the converted text, so that the copy matches the file exactly.
  damagedBytes_ = bytes;
  std::sort(bad.begin(), bad.end());
  Complain(path_ + (text.hasHeader ? "" : ": no REGEDIT4 header") +
           (bad.empty() ? "" : ": line " + std::to_string(bad.front()) + " cannot be read (" +
                                   std::to_string(bad.size()) + " in all)") +
           "; what can be read is used, and a copy of the file is kept before the hive is written again");
}

// A damaged file is copied to "<hive>.reg.bad" (or .bad1, .bad2, ... when
// that exists) before the hive overwrites it, so nothing of it is lost.
bool RegistryHive::KeepDamagedCopy() {
  if (!damaged_) return true;
  for (int n = 0; n < 1000; ++n) {
    const std::string copy = path_ + ".bad" + (n ? std::to_string(n) : std::string());
    // O_EXCL fails if the name is taken, so an earlier copy is not overwritten.
    const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    // fsync puts the copy on disk before the caller replaces the original.
    const bool ok = fd >= 0 && WriteWholeFile(fd, damagedBytes_) && fsync(fd) == 0;
    if (!ok) Complain(copy + ": " + ErrnoText() + "; the damaged hive is left as it is");
    if (fd >= 0) close(fd);
    if (!ok) return false;
    Complain(path_ + ": the damaged file is kept as " + copy);
    // From here on the hive counts as undamaged, and later saves make no further copy.
    damaged_ = false;
    damagedBytes_.clear();
    return true;
  }
  // All 1000 names are taken; Change then leaves the hive file alone.
  return false;
}

std::string RegistryHive::Serialize() const {
  // Under this header string data in hex is read as ANSI bytes, which is how the tree holds it.
  std::string out(kRegedit4Header);
  out += '\n';
  WriteKey(out, name_, root_, true);
  return out;
}

// Writes the whole hive to a temporary file and renames it over the hive,
// so that a reader sees either the old file or the new one.
bool RegistryHive::Save() {
  struct stat info;
  const int fd = ReplaceFileKeepOpen(path_, Serialize(), info);
  if (fd < 0) {
    Complain(path_ + ": " + ErrnoText());
    return false;
  }
  if (heldFd_ >= 0) close(heldFd_);
  heldFd_ = fd;
  // Taking over the new file's identity keeps the next Refresh from loading what was just written.
  identity_ = IdentityOf(info);
  state_ = State::Loaded;
  return true;
}

// The lock is held from here to the return, over the refresh, the edit and the save. Without that,
// two processes could start from the same file and one would undo the other's change.
LONG RegistryHive::Change(const std::function<LONG(RegKeyNode& root, bool& changed)>& edit) {
  const std::string folder = RegistryFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Complain(folder + ": " + error.message());
    return ERROR_CANTWRITE;
  }
  RegistryFolderWatch().TryAgain();
  FileLock lock(folder + "/" + name_ + ".lock");
  if (!lock) {
    Complain(folder + "/" + name_ + ".lock: " + ErrnoText());
    return ERROR_CANTWRITE;
  }
  // Looks at the file whatever the watch says, since another process may have written it just
  // before the lock was gained.
  Refresh(true);
  if (state_ == State::Unreadable) return ERROR_CANTREAD;
  bool changed = false;
  const LONG status = edit(root_, changed);
  // `changed` alone decides about writing; the status is passed on as it is, even with a change.
  if (!changed) return status;
  // The order matters: Save replaces the damaged file, so the copy must have succeeded first.
  if (!KeepDamagedCopy() || !Save()) {
    Forget();  // memory no longer matches the file
    return ERROR_CANTWRITE;
  }
  return status;
}

// Uses the identity from the last look or save and does not look at the file itself.
FILETIME RegistryHive::LastWriteTime() const {
  FILETIME time{0, 0};
  if (state_ != State::Loaded) return time;
  // 100-nanosecond units since 1601-01-01.
  const unsigned long long ticks = (static_cast<unsigned long long>(identity_.mtimeSeconds) + 11644473600ULL) *
                                       10000000ULL +
                                   static_cast<unsigned long long>(identity_.mtimeNanoseconds) / 100;
  // For 1970-01-01 `ticks` is 116444736000000000, or 019DB1DED53E8000 in hex: low half D53E8000,
  // high half 019DB1DE.
  time.dwLowDateTime = static_cast<DWORD>(ticks);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

// --- the predefined hives -----------------------------------------------------

namespace {

constexpr DWORD kFirstPredefined = 0x80000000UL;

// The order is that of the predefined handles, HKEY_CLASSES_ROOT being 0x80000000 and HKEY_USERS
// 0x80000003. HiveOf uses the difference as the index, so it must not be rearranged.
std::array<RegistryHive, 4>& Hives() {
  static std::array<RegistryHive, 4> hives{RegistryHive("HKEY_CLASSES_ROOT"), RegistryHive("HKEY_CURRENT_USER"),
                                           RegistryHive("HKEY_LOCAL_MACHINE"), RegistryHive("HKEY_USERS")};
  return hives;
}

}  // namespace

RegistryHive* HiveOf(HKEY predefined) {
  const DWORD value = HandleToDword(predefined);
  // Compares the whole handle, so that one with higher bits set is not taken for a predefined key
  // by its low 32 bits.
  if (reinterpret_cast<std::uintptr_t>(predefined) != value) return nullptr;
  if (value < kFirstPredefined || value >= kFirstPredefined + Hives().size()) return nullptr;
  return &Hives()[value - kFirstPredefined];
}

void ForgetHives() {
  for (RegistryHive& hive : Hives()) hive.Forget();
}

}  // namespace tv
