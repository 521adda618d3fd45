#pragma once
// The registry functions of the windowing API over file-backed hives.
//
// Each predefined hive is one REGEDIT4 text file, "<hive name>.reg", in the
// registry folder ($TOVREN_REGISTRY, else $XDG_CONFIG_HOME/tovren/registry,
// else ~/.config/tovren/registry). A process reads a hive when it first
// needs it and again whenever the file changed since (another process wrote
// it); every change is written back at once, to a temporary file renamed
// over the hive, under an advisory lock on "<hive name>.lock". The file is
// UTF-8; names and values are Windows-1252 inside the program.
//
// Keys are compared without regard to case and keep the spelling they were
// created with. Values enumerate in the order they were first set; sub-keys
// enumerate in upper-case order, as the original's key index keeps them.
// A key's class is kept only while the process runs (the text form has no
// place for it). HKEY_CLASSES_ROOT is a hive file of its own.
//
// Access rights are kept per handle: a key opened with KEY_READ reads, and
// its writes fail with ERROR_ACCESS_DENIED. With no per-key security, a
// handle's rights also decide RegDeleteKey (any write right is needed) and
// creating a missing sub-key (KEY_CREATE_SUB_KEY). The predefined handles
// have every right. Key and value names with a line break are refused
// (ERROR_INVALID_PARAMETER): the text form cannot hold them.
#include "win32/WinError.h"
#include "win32/WinTypes.h"

#include <string>
#include <string_view>

typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;

// Predefined keys, as 32-bit values.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000UL)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001UL)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002UL)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003UL)

#define REG_NONE 0UL
#define REG_SZ 1UL
#define REG_EXPAND_SZ 2UL
#define REG_BINARY 3UL
#define REG_DWORD 4UL
#define REG_DWORD_LITTLE_ENDIAN 4UL
#define REG_DWORD_BIG_ENDIAN 5UL
#define REG_LINK 6UL
#define REG_MULTI_SZ 7UL
#define REG_QWORD 11UL

#ifndef READ_CONTROL
#define READ_CONTROL 0x00020000UL
#endif
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000UL
#endif
#ifndef STANDARD_RIGHTS_READ
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_EXECUTE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000UL
#endif
#ifndef MAXIMUM_ALLOWED
#define MAXIMUM_ALLOWED 0x02000000UL
#endif

#define KEY_QUERY_VALUE 0x0001UL
#define KEY_SET_VALUE 0x0002UL
#define KEY_CREATE_SUB_KEY 0x0004UL
#define KEY_ENUMERATE_SUB_KEYS 0x0008UL
#define KEY_NOTIFY 0x0010UL
#define KEY_CREATE_LINK 0x0020UL
#define KEY_WOW64_64KEY 0x0100UL
#define KEY_WOW64_32KEY 0x0200UL
#define KEY_READ 0x00020019UL
#define KEY_WRITE 0x00020006UL
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003FUL

#define REG_OPTION_NON_VOLATILE 0x0UL
#define REG_OPTION_VOLATILE 0x1UL
#define REG_CREATED_NEW_KEY 0x1UL
#define REG_OPENED_EXISTING_KEY 0x2UL

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// dwOptions is accepted and not kept: every key lives in the hive file.
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition);
// A short buffer gives ERROR_MORE_DATA with the size needed in *lpcbData;
// no data buffer asks for the size only. Sizes of REG_SZ values are those
// they were set with (the terminating zero included when the caller's was).
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);
// Refuses a key that has sub-keys with ERROR_ACCESS_DENIED, as the original.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);
// ERROR_NO_MORE_ITEMS past the last index. Name sizes are in characters:
// the buffer's size with its terminator in, the name's length without out.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                  LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
LONG RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                     PFILETIME lpftLastWriteTime);
LONG RegCloseKey(HKEY hKey);
// Every change is already on disk; this only checks the handle.
LONG RegFlushKey(HKEY hKey);

#define RegOpenKeyExA RegOpenKeyEx
#define RegCreateKeyExA RegCreateKeyEx
#define RegQueryValueExA RegQueryValueEx
#define RegSetValueExA RegSetValueEx
#define RegDeleteValueA RegDeleteValue
#define RegDeleteKeyA RegDeleteKey
#define RegEnumValueA RegEnumValue
#define RegEnumKeyExA RegEnumKeyEx
#define RegQueryInfoKeyA RegQueryInfoKey

namespace tv {

// The folder that holds the hive files (UTF-8, no trailing slash).
std::string RegistryFolder();

// The predefined key named "HKEY_CURRENT_USER" (also "HKCU" and the other
// short names), without regard to case; null for any other name.
HKEY PredefinedKeyByName(std::string_view name);
// "HKEY_CURRENT_USER" for HKEY_CURRENT_USER; empty for other handles.
std::string PredefinedKeyName(HKEY key);

// Closes every open key and forgets every hive read so far, for tests that
// change the registry folder or the files behind the layer's back.
void ResetRegistry();

}  // namespace tv
