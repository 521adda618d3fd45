// The list library's registry key over the platform registry.
#include "rowlex/RWXRegistryAccess.h"

#include <vector>

namespace {

// Texts longer than this are not settings of ours.
constexpr DWORD kMaxTextBytes = 4096;
// Leaves out the terminating null, for which GetValues adds one when it sizes its name buffer.
constexpr DWORD kMaxNameChars = 255;

}  // namespace

CRWXRegistryAccess::CRWXRegistryAccess(HKEY root, const CString& path) : m_hRoot(root), m_sPath(path) {}

// The handle is left out of the initialiser list, so it takes its null default; copying it would
// have two destructors closing one key.
CRWXRegistryAccess::CRWXRegistryAccess(const CRWXRegistryAccess& other)
    : m_hRoot(other.m_hRoot), m_sPath(other.m_sPath) {}

CRWXRegistryAccess& CRWXRegistryAccess::operator=(const CRWXRegistryAccess& other) {
  // SetKey leaves this object closed even when the other one is open. Without the self test,
  // assigning an object to itself would close its key.
  if (this != &other) SetKey(other.m_hRoot, other.m_sPath);
  return *this;
}

CRWXRegistryAccess::~CRWXRegistryAccess() { CloseKey(); }

void CRWXRegistryAccess::SetKey(HKEY root, const CString& path) {
  CloseKey();
  m_hRoot = root;
  m_sPath = path;
}

HKEY CRWXRegistryAccess::OpenKey(int create) {
  // Closing first keeps a second OpenKey from leaking the earlier handle. It also means that a
  // failed open leaves the object closed, not on its former key.
  CloseKey();
  if (!m_hRoot) return nullptr;
  HKEY key = nullptr;
  LONG result;
  if (create) {
    DWORD disposition = 0;
    // Opens the key if it exists, and creates it together with missing parent keys if not; the
    // disposition that tells the two apart is not used.
    result = RegCreateKeyEx(m_hRoot, m_sPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                            &key, &disposition);
  } else {
    result = RegOpenKeyEx(m_hRoot, m_sPath, 0, KEY_READ, &key);
  }
  if (result != ERROR_SUCCESS) return nullptr;
  m_hKey = key;
  return m_hKey;
}

BOOL CRWXRegistryAccess::CloseKey() {
  if (!m_hKey) return TRUE;
  const LONG result = RegCloseKey(m_hKey);
  // Cleared even when RegCloseKey reports an error, so the destructor does not try the same handle
  // again.
  m_hKey = nullptr;
  return result == ERROR_SUCCESS;
}

LONG CRWXRegistryAccess::GetValues(CStringArray& names, CDWordArray& data) {
  // Emptied before the handle is tested, so a closed key gives empty lists, not the previous
  // answer.
  names.RemoveAll();
  data.RemoveAll();
  if (!m_hKey) return ERROR_INVALID_HANDLE;
  for (DWORD index = 0;; ++index) {
    char name[kMaxNameChars + 1] = {};
    // Set anew each round, because RegEnumValue replaces the buffer size with the length of the
    // name it found.
    DWORD nameChars = sizeof name;
    DWORD type = 0;
    // The name and the type first; the number only of a 32-bit value.
    const LONG result = RegEnumValue(m_hKey, index, name, &nameChars, nullptr, &type, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (result != ERROR_SUCCESS) return result;
    const CString valueName(name, static_cast<int>(nameChars));
    DWORD number = 0;
    if (type == REG_DWORD) GetValueData(valueName, number, 0);
    // Both arrays grow together, so one index serves a name and its number; an error part way
    // leaves the pairs read so far.
    names.Add(valueName);
    data.Add(number);
  }
}

BOOL CRWXRegistryAccess::SetValueData(const CString& name, DWORD data) {
  if (!m_hKey) return FALSE;
  // Lowest byte first, as REG_DWORD is stored: 0x00010000 becomes 00 00 01 00.
  const BYTE bytes[4] = {BYTE(data), BYTE(data >> 8), BYTE(data >> 16), BYTE(data >> 24)};
  return RegSetValueEx(m_hKey, name, 0, REG_DWORD, bytes, sizeof bytes) == ERROR_SUCCESS;
}

BOOL CRWXRegistryAccess::SetValueData(const CString& name, const CString& data) {
  if (!m_hKey) return FALSE;
  return RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                       static_cast<DWORD>(data.GetLength()) + 1) == ERROR_SUCCESS;
}

LONG CRWXRegistryAccess::DeleteValue(const CString& name) {
  if (!m_hKey) return ERROR_INVALID_HANDLE;
  return RegDeleteValue(m_hKey, name);
}

BOOL CRWXRegistryAccess::GetValueData(const CString& name, CString& data, int) {
  if (!m_hKey) return FALSE;
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer this call only reports the type and the size in bytes, which the checks below
  // need before anything is allocated.
  if (RegQueryValueEx(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return FALSE;
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > kMaxTextBytes) return FALSE;
  // The extra zero byte ends the text even if it was stored without its terminating null.
  std::vector<char> text(size + 1, '\0');
  if (RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return FALSE;
  data = text.data();
  return TRUE;
}

BOOL CRWXRegistryAccess::GetValueData(const CString& name, DWORD& data, int) {
  if (!m_hKey) return FALSE;
  DWORD type = 0;
  BYTE bytes[4] = {};
  DWORD size = sizeof bytes;
  // A value longer than four bytes already fails here; a shorter one, or four bytes of another
  // type, is refused by the next check.
  if (RegQueryValueEx(m_hKey, name, nullptr, &type, bytes, &size) != ERROR_SUCCESS) return FALSE;
  if (type != REG_DWORD || size != 4) return FALSE;
  // The top byte is widened before its shift, since as an int a value from 0x80 up would run into
  // the sign bit.
  data = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | DWORD(bytes[3]) << 24;
  return TRUE;
}
