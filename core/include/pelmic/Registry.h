#pragma once
// CRegistry: one registry key, named by its root hive, its sub-key path and
// the class given to it when it is created. The key is opened by the first
// value operation and closed when the object dies: under HKEY_CURRENT_USER
// it is created when missing (a read creates the key, not the value) with
// read and write access; under any other root it is opened read-only, so
// writes fail with the system's access code and a missing key stays
// missing. Every operation returns the Win32 status: 0 on success, the
// system's code on failure, 5 when the key cannot be opened.
#include <afx.h>

class CRegistry {
 public:
  CRegistry(HKEY root, CString subKey, CString className);
  // A copy takes root, sub-key and class, and opens a key of its own.
  CRegistry(const CRegistry& other);
  CRegistry& operator=(const CRegistry& other);
  ~CRegistry();

  // Sets value to 0, then reads any value of at most 4 bytes into it
  // (234 for a longer one).
  long GetDWord(CString name, DWORD& value);
  long SetDWord(CString name, DWORD value);
  // At most 1024 bytes of any value type, as text up to the first zero
  // byte; the text is emptied when the read fails, and left as it was when
  // the key cannot be opened.
  long GetString(CString name, CString& value);
  // A REG_SZ with its terminating zero.
  long SetString(CString name, CString value);
  long DeleteString(CString name);
  // The system refuses a sub-key that has sub-keys of its own.
  long DeleteKey(CString name);
  // Appends every value's name and data as text (the arrays are not
  // emptied); returns the status of the last value read.
  long GetStrings(CStringArray& names, CStringArray& values);
  // Empties both arrays, then appends every value of at most 4 bytes.
  long GetDWords(CStringArray* names, CDWordArray* values);

 private:
  BOOL OpenKey();
  void CloseKey();

  HKEY m_hKey;
  CString m_strSubKey;
  CString m_strKeyClass;
  int m_nOpened;
  HKEY m_hRootKey;
};
