#include "AtomicSave.h"

#include <windows.h>

#include <algorithm>

namespace {

// The folder part of a path, "\" and "/" both counting as separators; "."
// for a plain name.
CString FolderOf(const CString& path) {
  const int last = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  if (last < 0) return ".";
  if (last == 0) return path.Left(1);
  return path.Left(last);
}

}  // namespace

CAtomicSave::CAtomicSave(const CString& target) : m_strTarget(target) {
  char temp[MAX_PATH] = "";
  if (::GetTempFileName(FolderOf(target), "tv~", 0, temp) == 0)
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), target);
  m_strTemp = temp;
}

CAtomicSave::~CAtomicSave() { Discard(); }

void CAtomicSave::Discard() {
  if (m_bDone) return;
  m_bDone = true;
  ::DeleteFile(m_strTemp);
}

void CAtomicSave::Commit() {
  // The bytes must be on the disk before the name points at them, or a
  // crash right after the rename could leave an empty project.
  CFileException error;
  CFile synced;
  if (!synced.Open(m_strTemp, CFile::modeWrite | CFile::modeNoTruncate | CFile::typeBinary, &error))
    CFileException::ThrowOsError(error.m_lOsError, m_strTarget);
  synced.Flush();
  synced.Close();
  CommitSynced();
}

void CAtomicSave::CommitSynced() {
  if (!::MoveFileEx(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING))
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strTarget);
  m_bDone = true;
}

CAtomicFile::CAtomicFile(const CString& target) : m_save(target) {
  CFileException error;
  if (!Open(m_save.GetTempPath(), CFile::modeWrite | CFile::typeBinary | CFile::shareExclusive, &error))
    CFileException::ThrowOsError(error.m_lOsError, target);
}

void CAtomicFile::Close() {
  if (m_hFile == hFileNull) {
    m_save.Commit();
    return;
  }
  Flush();
  CFile::Close();
  m_save.CommitSynced();
}

void CAtomicFile::Abort() {
  CFile::Abort();
  m_save.Discard();
}
