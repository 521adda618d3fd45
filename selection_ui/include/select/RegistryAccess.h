#pragma once
// CRegistryAccess: the selection library's own registry key. A read of a
// missing value can write the caller's default back, so that a setting
// appears in the registry the first time it is used.
#include <windows.h>

#include "framework/String.h"
#include "framework/StringArray.h"

class CRegistryAccess {
 public:
  CRegistryAccess() = default;
  CRegistryAccess(HKEY root, const CString& subKey);
  // A copy takes the root and the path and starts closed: two objects never
  // close the same open key.
  CRegistryAccess(const CRegistryAccess& other);
  CRegistryAccess& operator=(const CRegistryAccess& other);
  ~CRegistryAccess();

  // An empty path makes the root itself the open key.
  void SetKey(HKEY root, const CString& subKey);
  // Creates (class "Select", read and write) or opens for reading; null on failure.
  HKEY OpenKey(BOOL create);
  BOOL CloseKey();
  BOOL IsKeyOpen() const { return m_hKey != nullptr; }
  const CString& GetSubkey() const { return m_csSubKey; }
  HKEY GetRoot() const { return m_hRoot; }

  // A number of at most 4 bytes, little-endian whatever its type. With
  // create, a value that does not exist is written from `value`.
  BOOL GetValueData(const CString& name, DWORD& value, BOOL create);
  // A text of at most 256 bytes; with create, a missing value is written
  // from the current `value`.
  BOOL GetValueData(const CString& name, CString& value, BOOL create);
  BOOL SetValueData(const CString& name, DWORD value);
  BOOL SetValueData(const CString& name, const CString& value);
  LONG DeleteValue(const CString& name);
  LONG GetValues(CStringArray& names, CStringArray& data);
  // Always ERROR_NO_MORE_ITEMS (259).
  LONG GetKeys(CStringArray& names);

 protected:
  LONG GetValuesCount(DWORD& count);

 private:
  // The root counts as open without being opened: it is never closed.
  bool OwnsKey() const { return m_hKey != nullptr && m_hKey != m_hRoot; }

  HKEY m_hRoot = nullptr;
  CString m_csSubKey;
  HKEY m_hKey = nullptr;
};
