/*
 * Reads, writes, lists and deletes the values of one registry key. Each operation first calls
 * OpenKey, which opens the key once and then reuses the handle until CloseKey. m_nOpened tells
 * whether the handle is owned. The listing methods ask for the number of values, then read them
 * one by one, skipping those that cannot be read.
 */
#include "pelmic/Registry.h"

#include <cstring>
#include <vector>

namespace {

// Text and data buffers of the original's fixed size; one byte more than the
// size handed to the system, so a value that fills them still ends in zero.
constexpr DWORD kTextBytes = 1024;
constexpr DWORD kNameChars = 1024;
constexpr DWORD kClassChars = 100;

CString TextOf(const std::vector<char>& buffer, DWORD size) {
  // strnlen stops at the first zero byte or at size, so data stored without a terminator is not
  // read past its end.
  return CString(buffer.data(), static_cast<int>(strnlen(buffer.data(), size)));
}

// Builds the number from the registry's byte order whatever the machine's own: 10 27 00 00 in
// hexadecimal gives 10000.
DWORD LittleEndian(const BYTE bytes[4]) {
  return static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 | static_cast<DWORD>(bytes[2]) << 16 |
         static_cast<DWORD>(bytes[3]) << 24;
}

// The key's number of values, asked for with the original's 100-character
// class buffer.
LONG ValueCount(HKEY key, DWORD& count) {
  char keyClass[kClassChars + 1] = {};
  DWORD classChars = kClassChars;
  return RegQueryInfoKey(key, keyClass, &classChars, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                         nullptr, nullptr);
}

}  // namespace

CRegistry::CRegistry(HKEY root, CString subKey, CString className)
    : m_hKey(nullptr), m_strSubKey(subKey), m_strKeyClass(className), m_nOpened(0), m_hRootKey(root) {}

// The handle is not shared, since both destructors would then close the same one.
CRegistry::CRegistry(const CRegistry& other)
    : m_hKey(nullptr),
      m_strSubKey(other.m_strSubKey),
      m_strKeyClass(other.m_strKeyClass),
      m_nOpened(0),
      m_hRootKey(other.m_hRootKey) {}

CRegistry& CRegistry::operator=(const CRegistry& other) {
  if (this == &other) return *this;
  // The open handle belongs to the old key. Once it is closed, the next operation opens the key
  // under the new names.
  CloseKey();
  m_strSubKey = other.m_strSubKey;
  m_strKeyClass = other.m_strKeyClass;
  m_hRootKey = other.m_hRootKey;
  return *this;
}

CRegistry::~CRegistry() { CloseKey(); }

void CRegistry::CloseKey() {
  if (m_nOpened) RegCloseKey(m_hKey);
  // Cleared so that a second call, as from the destructor after an assignment, does not close the
  // handle twice.
  m_nOpened = 0;
  m_hKey = nullptr;
}

BOOL CRegistry::OpenKey() {
  if (m_nOpened) return TRUE;
  LONG status;
  if (m_hRootKey == HKEY_CURRENT_USER) {
    DWORD disposition = 0;
    // The system call takes the class as a writable text, so it gets a copy; the + 1 brings the
    // terminator along.
    std::vector<char> keyClass(m_strKeyClass.GetString(), m_strKeyClass.GetString() + m_strKeyClass.GetLength() + 1);
    status = RegCreateKeyEx(m_hRootKey, m_strSubKey, 0, keyClass.data(), REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &m_hKey, &disposition);
  } else {
    status = RegOpenKeyEx(m_hRootKey, m_strSubKey, 0, KEY_READ, &m_hKey);
  }
  // A failure is not remembered: the next operation tries to open the key again.
  m_nOpened = status == ERROR_SUCCESS ? 1 : 0;
  if (!m_nOpened) m_hKey = nullptr;
  return m_nOpened;
}

long CRegistry::GetDWord(CString name, DWORD& value) {
  value = 0;
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  // Zeroed so that a shorter value leaves its high bytes at 0: the two bytes 01 02 give 0x0201, or
  // 513.
  BYTE data[4] = {};
  DWORD size = sizeof data;
  const LONG status = RegQueryValueEx(m_hKey, name, nullptr, nullptr, data, &size);
  if (status == ERROR_SUCCESS) value = LittleEndian(data);
  return status;
}

long CRegistry::SetDWord(CString name, DWORD value) {
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  // The bytes are laid out lowest first, the order LittleEndian reads them back in.
  const BYTE data[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                        static_cast<BYTE>(value >> 24)};
  return RegSetValueEx(m_hKey, name, 0, REG_DWORD, data, sizeof data);
}

long CRegistry::GetString(CString name, CString& value) {
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  std::vector<char> data(kTextBytes + 1, '\0');
  // The last byte of the buffer is kept from the system and stays zero.
  DWORD size = kTextBytes;
  const LONG status =
      RegQueryValueEx(m_hKey, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(data.data()), &size);
  if (status == ERROR_SUCCESS)
    value = TextOf(data, size);
  else
    value.Empty();
  return status;
}

long CRegistry::SetString(CString name, CString value) {
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  // The size given to the system is in bytes and must count the terminating zero: "abc" is stored
  // as 4 bytes.
  return RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                       static_cast<DWORD>(value.GetLength() + 1));
}

long CRegistry::DeleteString(CString name) {
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  return RegDeleteValue(m_hKey, name);
}

long CRegistry::DeleteKey(CString name) {
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  return RegDeleteKey(m_hKey, name);
}

// Unlike GetDWords, this keeps what the arrays already hold, so a caller that wants only this
// key's values passes empty ones.
long CRegistry::GetStrings(CStringArray& names, CStringArray& values) {
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  DWORD valueCount = 0;
  LONG status = ValueCount(m_hKey, valueCount);
  if (status != ERROR_SUCCESS) return status;
  std::vector<char> name(kNameChars + 1), data(kTextBytes + 1);
  for (DWORD index = 0; index < valueCount; ++index) {
    std::fill(name.begin(), name.end(), '\0');
    std::fill(data.begin(), data.end(), '\0');
    // The system overwrites both sizes with the lengths it found, so they are set again on each
    // turn; otherwise a short value would shrink the room for the next one.
    DWORD nameChars = kNameChars;
    DWORD size = kTextBytes;
    status = RegEnumValue(m_hKey, index, name.data(), &nameChars, nullptr, nullptr,
                          reinterpret_cast<LPBYTE>(data.data()), &size);
    // An unreadable or too long value is left out of both arrays, so a name and its data keep the
    // same index.
    if (status != ERROR_SUCCESS) continue;
    names.Add(CString(name.data(), static_cast<int>(nameChars)));
    values.Add(TextOf(data, size));
  }
  // Tells about the last value only: an earlier one that was skipped does not show, and a failing
  // last one gives an error although the others were added.
  return status;
}

long CRegistry::GetDWords(CStringArray* names, CDWordArray* values) {
  if (!names || !values) return ERROR_INVALID_PARAMETER;
  // Emptied before the key is opened, so a failed open leaves no old entries behind.
  names->RemoveAll();
  values->RemoveAll();
  if (!OpenKey()) return ERROR_ACCESS_DENIED;
  DWORD valueCount = 0;
  LONG status = ValueCount(m_hKey, valueCount);
  if (status != ERROR_SUCCESS) return status;
  std::vector<char> name(kNameChars + 1);
  for (DWORD index = 0; index < valueCount; ++index) {
    std::fill(name.begin(), name.end(), '\0');
    BYTE data[4] = {};
    DWORD nameChars = kNameChars;
    // This limit does the filtering: longer data makes the call fail with 234 and the value is
    // skipped. When such a value comes last, 234 is also what the caller gets.
    DWORD size = sizeof data;
    status = RegEnumValue(m_hKey, index, name.data(), &nameChars, nullptr, nullptr, data, &size);
    if (status != ERROR_SUCCESS) continue;
    names->Add(CString(name.data(), static_cast<int>(nameChars)));
    // Values are taken whatever their type, so a short text of at most 4 bytes is listed as a
    // number too.
    values->Add(LittleEndian(data));
  }
  return status;
}
