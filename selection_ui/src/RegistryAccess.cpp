// The selection library's registry key.
#include "select/RegistryAccess.h"

#include <cstring>

namespace {

// Keeps a root, a subkey path and one current handle, through which the value and enumeration
// calls go. A key is named by the constructor or SetKey, opened by OpenKey, then read, written or
// listed; while no key is open, these calls leave the registry alone. An empty subkey stands for
// the root itself, whose handle is then used directly. The two readers can store the caller's
// value as a default when the name is missing, and so lead on to SetValueData.
constexpr DWORD kNumberBytes = 4;
constexpr DWORD kTextBytes = 256;
constexpr DWORD kNameChars = 256;

}  // namespace

CRegistryAccess::CRegistryAccess(HKEY root, const CString& subKey) : m_hRoot(root), m_csSubKey(subKey) {}

// The open handle is left out of the copy, since two objects holding it would both come to close
// it.
CRegistryAccess::CRegistryAccess(const CRegistryAccess& other)
    : m_hRoot(other.m_hRoot), m_csSubKey(other.m_csSubKey) {}

CRegistryAccess& CRegistryAccess::operator=(const CRegistryAccess& other) {
  if (this != &other) {
    CloseKey();
    m_hRoot = other.m_hRoot;
    m_csSubKey = other.m_csSubKey;
  }
  return *this;
}

CRegistryAccess::~CRegistryAccess() { CloseKey(); }

void CRegistryAccess::SetKey(HKEY root, const CString& subKey) {
  CloseKey();
  m_hRoot = root;
  m_csSubKey = subKey;
  // With an empty subkey the root can be used at once; any other subkey still needs OpenKey.
  if (m_csSubKey.IsEmpty()) m_hKey = m_hRoot;
}

HKEY CRegistryAccess::OpenKey(BOOL create) {
  CloseKey();
  if (m_csSubKey.IsEmpty()) {
    m_hKey = m_hRoot;
    return m_hKey;
  }
  HKEY key = nullptr;
  LONG result;
  // Only create asks for write access to a subkey. Without it a missing key is not made, and the
  // handle serves for reading alone.
  if (create) {
    DWORD disposition = 0;
    char keyClass[] = "Select";
    result = ::RegCreateKeyEx(m_hRoot, m_csSubKey, 0, keyClass, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                              &disposition);
  } else {
    result = ::RegOpenKeyEx(m_hRoot, m_csSubKey, 0, KEY_READ, &key);
  }
  m_hKey = result == ERROR_SUCCESS ? key : nullptr;
  return m_hKey;
}

BOOL CRegistryAccess::CloseKey() {
  // When OwnsKey is false nothing is closed and the handle is merely forgotten. A failed close
  // keeps the handle and reports FALSE.
  if (OwnsKey() && ::RegCloseKey(m_hKey) != ERROR_SUCCESS) return FALSE;
  m_hKey = nullptr;
  return TRUE;
}

BOOL CRegistryAccess::GetValueData(const CString& name, DWORD& value, BOOL create) {
  if (!IsKeyOpen()) return FALSE;
  BYTE data[kNumberBytes] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  const LONG result = ::RegQueryValueEx(m_hKey, name, nullptr, &type, data, &size);
  if (result == ERROR_SUCCESS) {
    DWORD number = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x012C, or 300. The loop stops at the stored
    // size, so a shorter value has zeros in its upper bytes.
    for (DWORD i = 0; i < size; ++i) number |= DWORD(data[i]) << (8 * i);
    value = number;
    return TRUE;
  }
  // Only a value that is missing gets the default; one too large stays.
  if (result == ERROR_FILE_NOT_FOUND && create) return SetValueData(name, value);
  return FALSE;
}

BOOL CRegistryAccess::GetValueData(const CString& name, CString& value, BOOL create) {
  if (!IsKeyOpen()) return FALSE;
  char data[kTextBytes + 1] = {};
  DWORD size = kTextBytes;
  DWORD type = 0;
  const LONG result = ::RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  if (result == ERROR_SUCCESS) {
    // The text ends at the first zero or at the stored size, so a stored terminator is not counted
    // and text stored without one still ends.
    value = CString(data, static_cast<int>(strnlen(data, size)));
    return TRUE;
  }
  if (result == ERROR_FILE_NOT_FOUND && create) return SetValueData(name, value);
  return FALSE;
}

BOOL CRegistryAccess::SetValueData(const CString& name, DWORD value) {
  if (!IsKeyOpen()) return FALSE;
  return ::RegSetValueEx(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

BOOL CRegistryAccess::SetValueData(const CString& name, const CString& value) {
  if (!IsKeyOpen()) return FALSE;
  // The terminator is stored with the text, so that readers that take the
  // stored size as the text's find it ended.
  return ::RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                         static_cast<DWORD>(value.GetLength()) + 1) == ERROR_SUCCESS;
}

LONG CRegistryAccess::DeleteValue(const CString& name) {
  if (!IsKeyOpen()) return ERROR_INVALID_HANDLE;
  return ::RegDeleteValue(m_hKey, name);
}

LONG CRegistryAccess::GetValuesCount(DWORD& count) {
  count = 0;
  if (!IsKeyOpen()) return ERROR_INVALID_HANDLE;
  return ::RegQueryInfoKey(m_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                           nullptr, nullptr);
}

// Appends to both arrays without emptying them, a name and its data at the same step. A failure
// part way leaves the rows added so far.
LONG CRegistryAccess::GetValues(CStringArray& names, CStringArray& data) {
  if (!IsKeyOpen()) return ERROR_INVALID_HANDLE;
  DWORD count = 0;
  if (const LONG result = GetValuesCount(count); result != ERROR_SUCCESS) return result;
  for (DWORD i = 0; i < count; ++i) {
    char name[kNameChars + 1] = {};
    BYTE bytes[kTextBytes + 1] = {};
    DWORD nameSize = kNameChars, dataSize = kTextBytes, type = 0;
    const LONG result = ::RegEnumValue(m_hKey, i, name, &nameSize, nullptr, &type, bytes, &dataSize);
    if (result != ERROR_SUCCESS) return result;
    names.Add(name);
    const char* text = reinterpret_cast<const char*>(bytes);
    data.Add(CString(text, static_cast<int>(strnlen(text, dataSize))));
  }
  return ERROR_SUCCESS;
}

LONG CRegistryAccess::GetKeys(CStringArray& names) {
  if (IsKeyOpen()) {
    for (DWORD i = 0;; ++i) {
      char name[kNameChars + 1] = {};
      DWORD size = kNameChars;
      if (::RegEnumKeyEx(m_hKey, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.Add(name);
    }
  }
  return ERROR_NO_MORE_ITEMS;
}
