#pragma once
// CRWXRegistryAccess: the list library's registry key. An object names a
// root and a key path; OpenKey opens it for reading, or creates it for
// reading and writing, and the value operations work on the open key.
#include <windows.h>

#include "framework/DWordArray.h"
#include "framework/String.h"
#include "framework/StringArray.h"

class CRWXRegistryAccess {
 public:
  CRWXRegistryAccess() = default;
  CRWXRegistryAccess(HKEY root, const CString& path);
  // Two objects never close the same key: a copy starts closed.
  CRWXRegistryAccess(const CRWXRegistryAccess& other);
  CRWXRegistryAccess& operator=(const CRWXRegistryAccess& other);
  ~CRWXRegistryAccess();

  // Points the object at another key; an open key is closed first.
  void SetKey(HKEY root, const CString& path);
  // 0: opens the key for reading; 1: creates it when missing and opens it
  // for reading and writing. The open key, or null.
  HKEY OpenKey(int create);
  BOOL CloseKey();
  BOOL IsKeyOpen() const { return m_hKey != nullptr; }

  // Every value's name and its number (values that are no 32-bit number
  // read as 0). 0 when read, else the registry's error.
  LONG GetValues(CStringArray& names, CDWordArray& data);
  BOOL SetValueData(const CString& name, DWORD data);
  BOOL SetValueData(const CString& name, const CString& data);
  LONG DeleteValue(const CString& name);
  // TRUE when read. On failure the output keeps what the caller put in it;
  // with keepDefault 1 that is the caller's default, used either way.
  BOOL GetValueData(const CString& name, CString& data, int keepDefault);
  BOOL GetValueData(const CString& name, DWORD& data, int keepDefault);

 private:
  HKEY m_hRoot = nullptr;
  CString m_sPath;
  HKEY m_hKey = nullptr;
};
