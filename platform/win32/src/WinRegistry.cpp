/*
 * Implements the Win32 registry calls on top of hives, trees of keys kept in files. A handle leads
 * through Resolve to an OpenKey, which gives a hive, a path and the granted rights, and the path
 * is looked up again in the hive's tree on each use. Calls that read a key go through WithKey;
 * value changes go through ChangeKey, while creating and deleting keys call the hive's Change
 * themselves. One process-wide mutex guards the table of open keys and the work on the hives.
 * Results are returned as error codes, not through SetLastError.
 */
#include "win32/WinRegistry.h"

#include "RegistryHive.h"
#include "win32/HandleTable.h"
#include "win32/WinText.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

using tv::RegKeyNode;
using tv::RegistryHive;

// Generic rights as the original maps them for keys.
constexpr REGSAM kGenericRead = 0x80000000UL;
constexpr REGSAM kGenericWrite = 0x40000000UL;
constexpr REGSAM kGenericAll = 0x10000000UL;
// RegDeleteKey accepts either of these rights, so it tests for a nonzero overlap and not for the
// whole mask.
constexpr REGSAM kAnyWrite = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// An open key names its place by path, not by node: the hive may be read
// again from its file at any access, and a key deleted meanwhile is then
// reported as deleted.
struct OpenKey {
  // Points to a hive owned elsewhere; ResetRegistry therefore drops the open keys before it
  // forgets the hives.
  RegistryHive* hive = nullptr;
  // Key names from the hive's root downwards; empty for the hive itself.
  std::vector<std::string> path;
  // Rights fixed when the key was opened, after EffectiveAccess has replaced the generic ones.
  // Later calls check against these.
  REGSAM access = 0;
};

// Guards OpenKeys and the hives. The mutex is not recursive, so code that holds it, including the
// work passed to WithKey or ChangeKey, must not call a registry function that locks it again.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

// Open keys by handle value, without the predefined ones. Callers must hold RegistryMutex.
std::unordered_map<DWORD, OpenKey>& OpenKeys() {
  static std::unordered_map<DWORD, OpenKey> keys;
  return keys;
}

// The mask drops the top byte, where the generic bits and MAXIMUM_ALLOWED lie, and the lines after
// it add the key rights they stand for. For example, 0x80000002 keeps 0x2 and gains KEY_READ. The
// result is what later right checks compare, so no generic bit may remain in it.
REGSAM EffectiveAccess(REGSAM desired) {
  REGSAM access = desired & 0x00FFFFFFUL;
  if (desired & (MAXIMUM_ALLOWED | kGenericAll)) access |= KEY_ALL_ACCESS;
  if (desired & kGenericRead) access |= KEY_READ;
  if (desired & kGenericWrite) access |= KEY_WRITE;
  return access;
}

// The open key behind a handle; the predefined handles have every right.
bool Resolve(HKEY handle, OpenKey& key) {
  if (RegistryHive* hive = tv::HiveOf(handle)) {
    key = {hive, {}, KEY_ALL_ACCESS};
    return true;
  }
  auto it = OpenKeys().find(HandleToDword(handle));
  if (it == OpenKeys().end()) return false;
  // The caller gets a copy, so it can go on using the key whatever happens to the table entry.
  key = it->second;
  return true;
}

// The caller must hold RegistryMutex. The new value must not be in the table yet, because emplace
// leaves an existing entry as it is.
HKEY AddOpenKey(OpenKey key) {
  const DWORD value = tv::NewHandleValue();
  OpenKeys().emplace(value, std::move(key));
  return DwordToHandle<HKEY>(value);
}

// The sub-key path of a call, appended to the open key's. A path may not
// begin with "\".
LONG JoinPath(const OpenKey& base, LPCSTR subKey, std::vector<std::string>& path) {
  // Starting from the base path makes a null sub-key name the open key itself.
  path = base.path;
  if (!subKey) return ERROR_SUCCESS;
  if (subKey[0] == '\\') return ERROR_BAD_PATHNAME;
  for (std::string& part : tv::SplitKeyPath(subKey)) path.push_back(std::move(part));
  return ERROR_SUCCESS;
}

// The node of an open key as the hive holds it now; null when it was deleted.
RegKeyNode* NodeOf(const OpenKey& key, RegKeyNode& root) { return tv::FindKey(root, key.path); }

// A null name and an empty one both select the key's default value.
std::string_view NameOrDefault(LPCSTR name) { return name ? std::string_view(name) : std::string_view(); }

// The hive's text form has no way to write a name with a line break.
bool HasLineBreak(LPCSTR name) { return name && std::strpbrk(name, "\r\n"); }

// Copies a name into a caller's buffer of *size characters (terminator
// included); *size becomes the name's length. ERROR_MORE_DATA when it does
// not fit.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  // The size passed in counts the terminator and the size passed out does not: a name of 5
  // characters needs *size to be at least 6 and sets it to 5. When the name does not fit, *size
  // and the buffer stay as they were.
  if (name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// The data part shared by RegQueryValueEx and RegEnumValue.
LONG CopyData(const tv::RegValueData& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  // The type is delivered before any check of the buffer, so a caller may ask for the type alone.
  if (type) *type = value.type;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (!size) return ERROR_SUCCESS;
  const DWORD needed = static_cast<DWORD>(value.data.size());
  // The caller's room must be read before *size is overwritten with the length needed. A 12-byte
  // value and a buffer of 8 give ERROR_MORE_DATA with *size at 12 and nothing copied; with null
  // data the same length comes back as success.
  const DWORD room = *size;
  *size = needed;
  if (!data) return ERROR_SUCCESS;
  if (needed > room) return ERROR_MORE_DATA;
  // An empty vector may have a null data pointer, which memcpy must not be given.
  if (needed) std::memcpy(data, value.data.data(), needed);
  return ERROR_SUCCESS;
}

// The open key behind a handle that was opened with `right`.
LONG ResolveWithRight(HKEY handle, REGSAM right, OpenKey& key) {
  if (!Resolve(handle, key)) return ERROR_INVALID_HANDLE;
  // Every bit of `right` must have been granted, not just one of them.
  return (key.access & right) == right ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Runs `work` on the node of an open key that holds `right`, under the
// registry lock, reading the hive again first when its file changed.
template <typename Work>
LONG WithKey(HKEY handle, REGSAM right, Work work) {
  std::lock_guard lock(RegistryMutex());
  OpenKey key;
  if (const LONG status = ResolveWithRight(handle, right, key)) return status;
  // The node belongs to the hive's tree and may go away when the hive is read again, so `work`
  // must not keep the pointer after the lock is released.
  RegKeyNode* node = NodeOf(key, key.hive->Current());
  if (!node) return ERROR_KEY_DELETED;
  return work(key, *node);
}

// The same for a change: `edit(node, changed)` runs under the hive's file
// lock and the hive is written when it reports a change.
template <typename Edit>
LONG ChangeKey(HKEY handle, REGSAM right, Edit edit) {
  std::lock_guard lock(RegistryMutex());
  OpenKey key;
  if (const LONG status = ResolveWithRight(handle, right, key)) return status;
  return key.hive->Change([&](RegKeyNode& root, bool& changed) -> LONG {
    // The node is looked up in the tree that Change passes in. A node found earlier could belong
    // to a tree that has been replaced since.
    RegKeyNode* node = NodeOf(key, root);
    if (!node) return ERROR_KEY_DELETED;
    return edit(*node, changed);
  });
}

// An empty HOME counts as unset; then the user's passwd entry is asked, and /tmp is the last
// resort.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
  return "/tmp";
}

struct PredefinedName {
  HKEY key;
  const char* name;
  const char* shortName;
};
// Read in both directions, by name for PredefinedKeyByName and by handle for PredefinedKeyName.
constexpr PredefinedName kPredefinedNames[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
};

}  // namespace

namespace tv {

// Variables that are set but empty are passed over. The first one names the folder itself, while
// the other two sources get a sub-folder appended. Trailing slashes are cut, but a lone "/" is
// kept, so "/srv/reg//" becomes "/srv/reg".
std::string RegistryFolder() {
  std::string folder;
  if (const char* own = std::getenv("TOVREN_REGISTRY"); own && *own) {
    folder = own;
  } else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    folder = std::string(config) + "/tovren/registry";
  } else {
    folder = HomeFolder() + "/.config/tovren/registry";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Accepts the long or the short name in any case, so "hkcu" finds HKEY_CURRENT_USER; an unknown
// name gives null.
HKEY PredefinedKeyByName(std::string_view name) {
  for (const PredefinedName& entry : kPredefinedNames) {
    if (AnsiCompareNoCase(name, entry.name) == 0 || AnsiCompareNoCase(name, entry.shortName) == 0) return entry.key;
  }
  return nullptr;
}

std::string PredefinedKeyName(HKEY key) {
  for (const PredefinedName& entry : kPredefinedNames) {
    if (entry.key == key) return entry.name;
  }
  return {};
}

// Handles from RegOpenKeyEx and RegCreateKeyEx become invalid here, while the predefined ones go
// on working.
void ResetRegistry() {
  std::lock_guard lock(RegistryMutex());
  OpenKeys().clear();
  ForgetHives();
}

}  // namespace tv

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::lock_guard lock(RegistryMutex());
  OpenKey base;
  if (!Resolve(hKey, base)) return ERROR_INVALID_HANDLE;
  // The new handle's rights come from samDesired alone; those of the base key are not consulted.
  OpenKey key{base.hive, {}, EffectiveAccess(samDesired)};
  if (const LONG status = JoinPath(base, lpSubKey, key.path)) return status;
  RegKeyNode& root = base.hive->Current();
  // Checked before the target, so that a deleted base key is told apart from a sub-key that was
  // never there.
  if (!NodeOf(base, root)) return ERROR_KEY_DELETED;
  if (!NodeOf(key, root)) return ERROR_FILE_NOT_FOUND;
  *phkResult = AddOpenKey(std::move(key));
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR lpClass, DWORD, REGSAM samDesired,
                    LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (!phkResult || HasLineBreak(lpSubKey)) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::lock_guard lock(RegistryMutex());
  OpenKey base;
  if (!Resolve(hKey, base)) return ERROR_INVALID_HANDLE;
  OpenKey key{base.hive, {}, EffectiveAccess(samDesired)};
  if (const LONG status = JoinPath(base, lpSubKey, key.path)) return status;

  DWORD disposition = REG_OPENED_EXISTING_KEY;
  RegKeyNode& root = base.hive->Current();
  if (!NodeOf(base, root)) return ERROR_KEY_DELETED;
  // Only a missing key needs the right to create sub-keys and the hive's file lock; one that
  // exists is simply opened.
  if (!NodeOf(key, root)) {
    if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    // Looked at again under the file lock: another process may have made it.
    const LONG status = base.hive->Change([&](RegKeyNode& now, bool& changed) -> LONG {
      RegKeyNode* node = NodeOf(base, now);
      if (!node) return ERROR_KEY_DELETED;
      // Walks from the base key down and makes each missing level. With a base path of {A} and a
      // key path of {A, B, C}, i runs from 1 to 2. The class is given to the last level only, and
      // only when that level is new.
      for (size_t i = base.path.size(); i < key.path.size(); ++i) {
        if (RegKeyNode* sub = node->FindSubkey(key.path[i])) {
          node = sub;
          continue;
        }
        node = &node->EnsureSubkey(key.path[i]);
        if (i + 1 == key.path.size() && lpClass) node->className = lpClass;
        changed = true;
      }
      // When another process has made the whole path meanwhile, no level is created here and the
      // caller is told the key existed.
      if (changed) disposition = REG_CREATED_NEW_KEY;
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
  }
  if (lpdwDisposition) *lpdwDisposition = disposition;
  *phkResult = AddOpenKey(std::move(key));
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  return WithKey(hKey, KEY_QUERY_VALUE, [&](const OpenKey&, RegKeyNode& node) -> LONG {
    const tv::RegValueData* value = node.FindValue(NameOrDefault(lpValueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return CopyData(*value, lpType, lpData, lpcbData);
  });
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  // Null data is accepted only with length 0, and then stores an empty value.
  if (!lpData && cbData) return ERROR_NOACCESS;
  if (HasLineBreak(lpValueName)) return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> data(lpData, lpData + (lpData ? cbData : 0));
  // A value the hive already holds as given is left alone without taking
  // the file's lock: the programs write their registration values at every
  // start, and the hive read now is the one a locked write would read.
  const LONG already = WithKey(hKey, KEY_SET_VALUE, [&](const OpenKey&, RegKeyNode& node) -> LONG {
    const tv::RegValueData* value = node.FindValue(NameOrDefault(lpValueName));
    return value && value->type == dwType && value->data == data ? ERROR_SUCCESS : ERROR_MORE_DATA;
  });
  if (already == ERROR_SUCCESS || already == ERROR_INVALID_HANDLE || already == ERROR_ACCESS_DENIED) return already;
  return ChangeKey(hKey, KEY_SET_VALUE, [&](RegKeyNode& node, bool& changed) -> LONG {
    changed = node.SetValue(NameOrDefault(lpValueName), dwType, std::move(data));
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName) {
  return ChangeKey(hKey, KEY_SET_VALUE, [&](RegKeyNode& node, bool& changed) -> LONG {
    // A missing value leaves `changed` false, so the hive is not written and the caller gets
    // ERROR_FILE_NOT_FOUND.
    changed = node.RemoveValue(NameOrDefault(lpValueName));
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(RegistryMutex());
  OpenKey base;
  if (!Resolve(hKey, base)) return ERROR_INVALID_HANDLE;
  if (!(base.access & kAnyWrite)) return ERROR_ACCESS_DENIED;
  std::vector<std::string> path;
  if (const LONG status = JoinPath(base, lpSubKey, path)) return status;
  if (path.empty()) return ERROR_ACCESS_DENIED;  // a hive itself
  return base.hive->Change([&](RegKeyNode& root, bool& changed) -> LONG {
    if (!NodeOf(base, root)) return ERROR_KEY_DELETED;
    RegKeyNode* node = tv::FindKey(root, path);
    if (!node) return ERROR_FILE_NOT_FOUND;
    // Only a key without sub-keys can be deleted, so a caller has to remove a tree from its leaves
    // upwards.
    if (!node->subkeys.empty()) return ERROR_ACCESS_DENIED;
    // The name is copied before pop_back destroys it. The shortened path then names the parent,
    // which must exist because the key was just found through it: {A, B} removes B from {A}.
    const std::string name = path.back();
    path.pop_back();
    changed = tv::FindKey(root, path)->RemoveSubkey(name);
    return ERROR_SUCCESS;
  });
}

// Callers count dwIndex up from 0 until ERROR_NO_MORE_ITEMS. The name is delivered before the data
// and its size variable then holds the name's length, so both sizes must be set again before each
// call, also when repeating one that failed for lack of data room.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData) {
  return WithKey(hKey, KEY_QUERY_VALUE, [&](const OpenKey&, RegKeyNode& node) -> LONG {
    if (dwIndex >= node.values.size()) return ERROR_NO_MORE_ITEMS;
    const tv::RegValueData& value = node.values[dwIndex];
    if (const LONG status = CopyName(value.name, lpValueName, lpcchValueName)) return status;
    return CopyData(value, lpType, lpData, lpcbData);
  });
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                  LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  return WithKey(hKey, KEY_ENUMERATE_SUB_KEYS, [&](const OpenKey& key, RegKeyNode& node) -> LONG {
    if (dwIndex >= node.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const RegKeyNode& sub = *node.subkeys[dwIndex];
    if (const LONG status = CopyName(sub.name, lpName, lpcchName)) return status;
    if (lpClass) {
      if (const LONG status = CopyName(sub.className, lpClass, lpcchClass)) return status;
    }
    // The time is that of the whole hive, so sibling keys report the same one.
    if (lpftLastWriteTime) *lpftLastWriteTime = key.hive->LastWriteTime();
    return ERROR_SUCCESS;
  });
}

LONG RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                     PFILETIME lpftLastWriteTime) {
  return WithKey(hKey, KEY_QUERY_VALUE, [&](const OpenKey& key, RegKeyNode& node) -> LONG {
    // Without a class buffer the length alone is delivered. If the class does not fit, the call
    // ends before any of the counts are written.
    if (lpClass) {
      if (const LONG status = CopyName(node.className, lpClass, lpcchClass)) return status;
    } else if (lpcchClass) {
      *lpcchClass = static_cast<DWORD>(node.className.size());
    }
    // Name lengths are gathered without terminators: for a longest name of 7 characters, the
    // enumerating calls need a buffer of 8.
    size_t maxSubKey = 0, maxClass = 0, maxName = 0, maxData = 0;
    for (const auto& sub : node.subkeys) {
      maxSubKey = std::max(maxSubKey, sub->name.size());
      maxClass = std::max(maxClass, sub->className.size());
    }
    for (const tv::RegValueData& value : node.values) {
      maxName = std::max(maxName, value.name.size());
      maxData = std::max(maxData, value.data.size());
    }
    if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(node.subkeys.size());
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = static_cast<DWORD>(maxSubKey);
    if (lpcbMaxClassLen) *lpcbMaxClassLen = static_cast<DWORD>(maxClass);
    if (lpcValues) *lpcValues = static_cast<DWORD>(node.values.size());
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = static_cast<DWORD>(maxName);
    if (lpcbMaxValueLen) *lpcbMaxValueLen = static_cast<DWORD>(maxData);
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = key.hive->LastWriteTime();
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY hKey) {
  // Predefined handles have no table entry; closing one succeeds and leaves it usable.
  if (tv::HiveOf(hKey)) return ERROR_SUCCESS;
  std::lock_guard lock(RegistryMutex());
  // erase returns 0 for an unknown value, so closing a handle twice reports ERROR_INVALID_HANDLE.
  return OpenKeys().erase(HandleToDword(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// A change is handed to its hive within the call that makes it, so only the handle is checked
// here.
LONG RegFlushKey(HKEY hKey) {
  std::lock_guard lock(RegistryMutex());
  OpenKey key;
  return Resolve(hKey, key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
