#pragma once
// CRecentFileList: the most recently used file names, newest first, kept in
// one profile section as "File1", "File2", ... The menu part comes with the
// document classes.
#include <vector>

#include "framework/String.h"

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return (int)m_arrNames.size(); }
  CString& operator[](int nIndex) { return m_arrNames[(size_t)nIndex]; }
  // Puts the name first; a name already in the list (compared without
  // regard to case) moves up instead of being repeated.
  virtual void Add(LPCSTR lpszPathName);
  virtual void Remove(int nIndex);
  virtual void ReadList();
  virtual void WriteList();

  UINT m_nStart;
  int m_nMaxDisplayLength;
  CString m_strSectionName;
  CString m_strEntryFormat;

 private:
  CString EntryName(int nIndex) const;
  std::vector<CString> m_arrNames;  // always nSize entries; "" for an unused one
};
