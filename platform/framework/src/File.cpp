/*
 * Wraps a Win32 file handle in CFile and reads or changes the status of files by name. Open
 * translates the framework's flags into CreateFile arguments and keeps the handle with the full
 * path, which later serves for names, status and error reports. Open and GetStatus report a
 * missing file by returning FALSE, while a failed read, write, seek, rename or removal throws a
 * CFileException built from the last system error. An object closes its handle on destruction only
 * if it opened the file itself.
 */
#include "framework/File.h"

#include "framework/FileStatus.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace tv {
namespace {
// Throws the file exception for the last error of a failed call.
[[noreturn]] void ThrowLastFileError(LPCTSTR fileName) {
  // The last error has to be read before any other system call can replace it, so call this
  // directly after the failure.
  CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}
}  // namespace
}  // namespace tv

namespace {

DWORD AccessOf(UINT flags) {
  // The low two bits are one value, not separate flags; anything other than the two write modes
  // opens for reading.
  switch (flags & 3) {
    case CFile::modeWrite:
      return GENERIC_WRITE;
    case CFile::modeReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
    default:
      return GENERIC_READ;
  }
}

// The compatibility mode of the 16-bit days is exclusive under the 32-bit API.
DWORD ShareOf(UINT flags) {
  // The flags name what others are denied, the API takes what they are allowed, so the two look
  // swapped: shareDenyWrite becomes FILE_SHARE_READ.
  switch (flags & 0x70) {
    case CFile::shareDenyWrite:
      return FILE_SHARE_READ;
    case CFile::shareDenyRead:
      return FILE_SHARE_WRITE;
    case CFile::shareDenyNone:
      return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:
      return 0;
  }
}

// modeNoTruncate counts only together with modeCreate: both open an existing file with its
// contents or create a new one, while modeCreate alone empties an existing file.
DWORD DispositionOf(UINT flags) {
  if (!(flags & CFile::modeCreate)) return OPEN_EXISTING;
  return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

DWORD FlagsOf(UINT flags) {
  DWORD result = FILE_ATTRIBUTE_NORMAL;
  if (flags & CFile::osWriteThrough) result |= FILE_FLAG_WRITE_THROUGH;
  if (flags & CFile::osRandomAccess) result |= FILE_FLAG_RANDOM_ACCESS;
  if (flags & CFile::osSequentialScan) result |= FILE_FLAG_SEQUENTIAL_SCAN;
  return result;
}

CString FullPathOf(LPCTSTR name) {
  char buffer[MAX_PATH * 4];
  const DWORD length = GetFullPathName(name, sizeof buffer, buffer, nullptr);
  // On failure, or when the path does not fit, the name is kept as it was given.
  if (length == 0 || length >= sizeof buffer) return CString(name);
  return CString(buffer);
}

// The name after the last separator of a path.
CString NamePart(const CString& path) {
  // Without a separator both searches give -1, and Mid(0) returns the whole name.
  const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return path.Mid(slash + 1);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// An attached handle is not closed by the destructor; Close() and Abort() do close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {
  // Open fills this local object, and the throw then creates the heap exception that handlers
  // expect.
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  // Abort() is used rather than Close() because it does not throw, which a destructor must not do.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // The object starts afresh here without closing anything, so a file it already has open must be
  // closed before the call.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  const HANDLE file = CreateFile(lpszFileName, AccessOf(nOpenFlags), ShareOf(nOpenFlags), nullptr,
                                 DispositionOf(nOpenFlags), FlagsOf(nOpenFlags), nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (pError) {
      // The error is fetched first, since the string assignment below may make system calls of its
      // own.
      pError->m_lOsError = static_cast<LONG>(GetLastError());
      pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_hFile = file;
  m_bCloseOnDelete = TRUE;
  m_strFileName = FullPathOf(lpszFileName);
  return TRUE;
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER zero{}, position{};
  // A move by zero from the current position changes nothing but reports where the pointer is.
  if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) tv::ThrowLastFileError(m_strFileName);
  return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  LARGE_INTEGER distance{}, position{};
  distance.QuadPart = lOff;
  // nFrom goes to the API unchanged, so the seek constants must have the values of FILE_BEGIN,
  // FILE_CURRENT and FILE_END.
  if (!SetFilePointerEx(m_hFile, distance, &position, nFrom)) tv::ThrowLastFileError(m_strFileName);
  return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(m_hFile, &size)) tv::ThrowLastFileError(m_strFileName);
  return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  // SetEndOfFile cuts or extends the file at the current position, hence the seek. The position
  // stays at the new end afterwards.
  Seek(static_cast<LONGLONG>(dwNewLen), begin);
  if (!SetEndOfFile(m_hFile)) tv::ThrowLastFileError(m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr)) tv::ThrowLastFileError(m_strFileName);
  // May be less than nCount near the end of the file, and 0 at the end; neither is an error.
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr)) tv::ThrowLastFileError(m_strFileName);
  // The call succeeded but wrote too little, so there is no system error to report; -1 takes its
  // place.
  if (written != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (!FlushFileBuffers(m_hFile)) tv::ThrowLastFileError(m_strFileName);
}

void CFile::Close() {
  const BOOL ok = m_hFile == hFileNull || CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  // The name is copied for the exception before it is cleared. The object counts as closed even
  // when CloseHandle fails, so the destructor does not try again.
  const CString name = m_strFileName;
  m_strFileName.Empty();
  if (!ok) tv::ThrowLastFileError(name);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const { return NamePart(m_strFileName); }

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // "plan.v2.qtv" gives "plan.v2", and a name that starts with its only dot gives an empty title.
  return dot >= 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_strFileName; }

// Changes only the stored name, not the file on disk. Later errors, names and the attributes in
// GetStatus go by it.
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  std::memset(rStatus.m_szFullName, 0, sizeof rStatus.m_szFullName);
  // The name is filled in even when FALSE follows. The cleared last byte keeps a cut name
  // terminated.
  std::strncpy(rStatus.m_szFullName, m_strFileName, sizeof rStatus.m_szFullName - 1);
  if (m_hFile == hFileNull) return FALSE;
  FILETIME created{}, accessed{}, written{};
  if (!GetFileTime(m_hFile, &created, &accessed, &written)) return FALSE;
  rStatus.m_size = GetLength();
  const DWORD attributes = m_strFileName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(m_strFileName);
  // The failure value is tested before the cast, which would turn it into 0xFF, all attributes
  // set. The cast keeps the low eight bits: 0x2020 becomes 0x20.
  rStatus.m_attribute = attributes == INVALID_FILE_ATTRIBUTES ? 0 : static_cast<BYTE>(attributes);
  rStatus.m_ctime = tv::TimeOfFileTime(created);
  rStatus.m_atime = tv::TimeOfFileTime(accessed);
  rStatus.m_mtime = tv::TimeOfFileTime(written);
  return TRUE;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!MoveFile(lpszOldName, lpszNewName)) tv::ThrowLastFileError(lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName) {
  if (!DeleteFile(lpszFileName)) tv::ThrowLastFileError(lpszFileName);
}

// Works by name without opening the file, and reports failure by FALSE instead of an exception.
BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  const CString full = FullPathOf(lpszFileName);
  std::memset(rStatus.m_szFullName, 0, sizeof rStatus.m_szFullName);
  std::strncpy(rStatus.m_szFullName, full, sizeof rStatus.m_szFullName - 1);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(lpszFileName, GetFileExInfoStandard, &data)) return FALSE;
  rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
  // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32. High
  // 1 and low 5 give 4294967301.
  rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  rStatus.m_ctime = tv::TimeOfFileTime(data.ftCreationTime);
  rStatus.m_atime = tv::TimeOfFileTime(data.ftLastAccessTime);
  rStatus.m_mtime = tv::TimeOfFileTime(data.ftLastWriteTime);
  return TRUE;
}

void PASCAL CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status) {
  const DWORD current = GetFileAttributes(lpszFileName);
  if (current == INVALID_FILE_ATTRIBUTES) tv::ThrowLastFileError(lpszFileName);
  // A read-only file loses that bit first, so that its times can be set.
  if (status.m_attribute != current && (current & readOnly)) {
    if (!SetFileAttributes(lpszFileName, status.m_attribute)) tv::ThrowLastFileError(lpszFileName);
  }
  // A time of 0 means not given; with both missing the file is not opened at all.
  if (status.m_mtime.GetTime() != 0 || status.m_atime.GetTime() != 0) {
    const HANDLE file = CreateFile(lpszFileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) tv::ThrowLastFileError(lpszFileName);
    const FILETIME written = tv::FileTimeOfTime(status.m_mtime);
    // A missing access time takes the modification time, whereas a missing modification time is
    // passed as null and stays unchanged. The creation time is not set here.
    const FILETIME accessed = tv::FileTimeOfTime(status.m_atime.GetTime() != 0 ? status.m_atime : status.m_mtime);
    const BOOL ok = SetFileTime(file, nullptr, &accessed, status.m_mtime.GetTime() != 0 ? &written : nullptr);
    // Saved because CloseHandle may replace the last error, and restored below for the exception.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
      SetLastError(error);
      tv::ThrowLastFileError(lpszFileName);
    }
  }
  // For a file that was writable the attributes come last: a new read-only bit set earlier would
  // make the open for writing fail.
  if (status.m_attribute != current && !(current & readOnly)) {
    if (!SetFileAttributes(lpszFileName, status.m_attribute)) tv::ThrowLastFileError(lpszFileName);
  }
}

void CFile::AssertValid() const { CObject::AssertValid(); }

namespace tv {

// Keeps whole seconds only, so a time converted here and back loses its fraction.
CTime TimeOfFileTime(const FILETIME& time) { return CTime(FileTimeToUnixTime(time).tv_sec); }

FILETIME FileTimeOfTime(const CTime& time) {
  const std::timespec stamp{static_cast<std::time_t>(time.GetTime()), 0};
  return UnixTimeToFileTime(stamp);
}

}  // namespace tv
