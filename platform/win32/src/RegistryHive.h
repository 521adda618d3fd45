#pragma once
// One hive of the file-backed registry: its keys in memory and the file
// they come from. Not thread-safe; the registry functions hold their lock
// around every call.
#include "win32/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace tv {

struct RegValueData {
  std::string name;  // Windows-1252; "" is the default value
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct RegKeyNode {
  std::string name;       // spelling it was created with
  std::string className;  // kept while the process runs only
  std::vector<RegValueData> values;                  // in the order first set
  std::vector<std::unique_ptr<RegKeyNode>> subkeys;  // in upper-case order

  RegKeyNode* FindSubkey(std::string_view subkey) const;
  // The sub-key, created at its place in the order when missing.
  RegKeyNode& EnsureSubkey(std::string_view subkey);
  bool RemoveSubkey(std::string_view subkey);

  const RegValueData* FindValue(std::string_view value) const;
  // True when the value was new or different.
  bool SetValue(std::string_view value, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(std::string_view value);
};

// Key path components below a hive root, as written (empty parts dropped).
std::vector<std::string> SplitKeyPath(std::string_view path);

// The key at `path` below `root`, names compared without regard to case;
// null when a component is missing.
RegKeyNode* FindKey(RegKeyNode& root, const std::vector<std::string>& path);

class RegistryHive {
 public:
  explicit RegistryHive(std::string name) : name_(std::move(name)) {}
  ~RegistryHive();
  RegistryHive(const RegistryHive&) = delete;
  RegistryHive& operator=(const RegistryHive&) = delete;

  const std::string& Name() const { return name_; }

  // The hive as its file holds it now (read again when the file changed).
  RegKeyNode& Current();

  // Runs `edit` on the current hive under the hive's file lock and writes
  // the file when `edit` reports a change. Gives edit's status, or
  // ERROR_CANTWRITE when the file cannot be written and ERROR_CANTREAD when
  // the file exists but cannot be read (it is never overwritten then).
  LONG Change(const std::function<LONG(RegKeyNode& root, bool& changed)>& edit);

  // When the hive file was last written; zero while there is none.
  FILETIME LastWriteTime() const;

  // Drops what was read; the next access reads the file again.
  void Forget();

 private:
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeSeconds = 0;
    long mtimeNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
  };
  enum class State { Unknown, Absent, Loaded, Unreadable };

  static FileIdentity IdentityOf(const struct stat& info);
  // Reads the file again when it changed; `mustLook` looks at the file even
  // when the folder's watch tells of no change (a write under the lock).
  void Refresh(bool mustLook);
  void Load();
  void Build(const std::string& bytes);
  bool KeepDamagedCopy();
  bool Save();
  std::string Serialize() const;
  void Clear();

  std::string name_;
  std::string folder_;  // the registry folder path_ is in
  std::string path_;    // the file the state below belongs to
  State state_ = State::Unknown;
  FileIdentity identity_;
  // The registry folder's watch generation before the last look at the
  // file: while it stays the same, the file is as that look found it.
  unsigned long long lookedAt_ = 0;
  // The file read last stays open, so that its inode cannot be reused by
  // another process's next write and be taken for the same file.
  int heldFd_ = -1;
  RegKeyNode root_;
  // The file had lines that could not be read: what was read is used, and
  // the file's bytes are kept beside it before it is first written again.
  bool damaged_ = false;
  std::string damagedBytes_;
};

// The hive behind a predefined key; null for any other handle.
RegistryHive* HiveOf(HKEY predefined);
void ForgetHives();

}  // namespace tv
