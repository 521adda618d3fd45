/*
 * Walks the files that match a pattern, reading one entry ahead of the caller. FindFile starts the
 * search and stores the first match as the next entry; FindNextFile then makes it the current one
 * and fetches its successor. The getters describe the current entry, so they have nothing to
 * report until FindNextFile has been called.
 */
#include "framework/FileFind.h"

#include "framework/FileStatus.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() : m_hContext(nullptr) {}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
  m_pFoundInfo.reset();
  m_pNextInfo.reset();
  // Both null and INVALID_HANDLE_VALUE mean that no search is open, so Close() can be called
  // repeatedly and after a failed FindFile.
  if (m_hContext && m_hContext != INVALID_HANDLE_VALUE) ::FindClose(m_hContext);
  m_hContext = nullptr;
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
  Close();
  const CString name = pstrName ? pstrName : "*.*";
  m_pNextInfo = std::make_unique<WIN32_FIND_DATA>();
  m_hContext = ::FindFirstFile(name, m_pNextInfo.get());
  if (m_hContext == INVALID_HANDLE_VALUE) {
    // Kept across Close(), whose calls could replace it, so that the caller can still ask why
    // nothing was found.
    const DWORD error = GetLastError();
    Close();
    SetLastError(error);
    return FALSE;
  }
  // The root is the folder of the full path.
  char full[MAX_PATH * 4];
  LPSTR filePart = nullptr;
  if (GetFullPathName(name, sizeof full, full, &filePart) && filePart) {
    m_strRoot = CString(full, static_cast<int>(filePart - full));  // with its trailing "\"
  } else {
    m_strRoot = full;
  }
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_hContext) return FALSE;
  if (!m_pFoundInfo) m_pFoundInfo = std::make_unique<WIN32_FIND_DATA>();
  // The entry read ahead becomes the current one, and its old buffer is reused for the next.
  std::swap(m_pFoundInfo, m_pNextInfo);
  // FALSE means that nothing follows, not that the current entry is invalid: with a single match
  // the first call returns FALSE and the getters describe that file. A loop therefore handles the
  // entry before it tests the result.
  return ::FindNextFile(m_hContext, m_pNextInfo.get());
}

ULONGLONG CFileFind::GetLength() const {
  if (!m_pFoundInfo) return 0;
  return (static_cast<ULONGLONG>(m_pFoundInfo->nFileSizeHigh) << 32) | m_pFoundInfo->nFileSizeLow;
}

CString CFileFind::GetFileName() const { return m_pFoundInfo ? CString(m_pFoundInfo->cFileName) : CString(); }

CString CFileFind::GetFilePath() const {
  CString path = m_strRoot;
  // The root normally ends with its separator already; one is added only where it is missing.
  if (path.IsEmpty() || (path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/')) path += '\\';
  return path + GetFileName();
}

CString CFileFind::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // A dot in first place does not start an extension: ".cfg" stays whole, unlike in
  // CFile::GetFileTitle.
  return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  // Without a current entry the caller's time is left untouched.
  if (!m_pFoundInfo || !pTimeStamp) return FALSE;
  *pTimeStamp = m_pFoundInfo->ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const {
  if (!m_pFoundInfo || !pTimeStamp) return FALSE;
  *pTimeStamp = m_pFoundInfo->ftLastAccessTime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const {
  if (!m_pFoundInfo || !pTimeStamp) return FALSE;
  *pTimeStamp = m_pFoundInfo->ftCreationTime;
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  if (!m_pFoundInfo) return FALSE;
  // The CTime versions keep whole seconds; the FILETIME versions pass on the full resolution.
  refTime = tv::TimeOfFileTime(m_pFoundInfo->ftLastWriteTime);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  if (!m_pFoundInfo) return FALSE;
  refTime = tv::TimeOfFileTime(m_pFoundInfo->ftLastAccessTime);
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  if (!m_pFoundInfo) return FALSE;
  refTime = tv::TimeOfFileTime(m_pFoundInfo->ftCreationTime);
  return TRUE;
}

BOOL CFileFind::IsDots() const {
  // Only folders qualify. Loops that descend into subfolders skip these two entries, or they would
  // return to the same folder or its parent.
  if (!m_pFoundInfo || !IsDirectory()) return FALSE;
  const CString name = GetFileName();
  return name == "." || name == "..";
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  // One common bit is enough; the entry need not have every attribute in dwMask.
  return m_pFoundInfo && (m_pFoundInfo->dwFileAttributes & dwMask) != 0;
}
