#pragma once
// CFileFind: a directory search over FindFirstFile. As in the original, the
// first FindNextFile fetches the first entry, and FindNextFile returns FALSE
// when the entry it fetched is the last one (that entry is still current).
#include "framework/Object.h"
#include "win32/WinFile.h"

#include <memory>

#if __has_include("framework/AfxString.h")
#include "framework/AfxString.h"
#else
#include "framework/String.h"
#endif

class CTime;

class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)

 public:
  CFileFind();
  ~CFileFind() override;

  // Starts a search; a null name searches "*.*" in the current folder.
  virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetRoot() const;

  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
  BOOL GetCreationTime(FILETIME* pTimeStamp) const;
  BOOL GetLastWriteTime(CTime& refTime) const;
  BOOL GetLastAccessTime(CTime& refTime) const;
  BOOL GetCreationTime(CTime& refTime) const;

  virtual BOOL IsDots() const;
  virtual BOOL MatchesMask(DWORD dwMask) const;
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

 protected:
  // The entry handed out last, and the one fetched ahead.
  std::unique_ptr<WIN32_FIND_DATA> m_pFoundInfo;
  std::unique_ptr<WIN32_FIND_DATA> m_pNextInfo;
  HANDLE m_hContext;
  CString m_strRoot;
};
