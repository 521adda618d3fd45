#pragma once
// CFileStatus: what CFile::GetStatus reports of a file.
#include "framework/Time.h"
#include "win32/WinFile.h"

struct CFileStatus {
  CTime m_ctime;          // creation (the status change time on Linux)
  CTime m_mtime;          // last write
  CTime m_atime;          // last access
  ULONGLONG m_size = 0;   // bytes
  BYTE m_attribute = 0;   // CFile::Attribute bits
  BYTE m_padding = 0;
  TCHAR m_szFullName[_MAX_PATH] = {};  // the full path, with "\"
};

namespace tv {
// A FILETIME stamp as a CTime and back, to the second.
CTime TimeOfFileTime(const FILETIME& time);
FILETIME FileTimeOfTime(const CTime& time);
}  // namespace tv
