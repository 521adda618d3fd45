#pragma once
// CRecentFileList: the most recently used file names, newest first, kept in
// one profile section as "File1", "File2", ... UpdateMenu shows them in
// place of the menu item ID_FILE_MRU_FILE1, numbered and shortened.
#include <vector>

#include "framework/String.h"

class CCmdUI;

// The longest name the menu shows before it is shortened.
#define AFX_ABBREV_FILENAME_LEN 30

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                  int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return (int)m_arrNames.size(); }
  CString& operator[](int nIndex) { return m_arrNames[(size_t)nIndex]; }
  // Puts the name first; a name already in the list (compared without
  // regard to case) moves up instead of being repeated.
  virtual void Add(LPCSTR lpszPathName);
  virtual void Remove(int nIndex);
  virtual void ReadList();
  virtual void WriteList();

  // ---- The menu (RecentFileListMenu.cpp) ----
  // The name of entry nIndex as the menu shows it: without its folder when
  // that is lpszCurDir (nCurDir characters, ending with "\"), shortened to
  // m_nMaxDisplayLength. FALSE for an unused entry.
  virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                              BOOL bAtLeastName = TRUE) const;
  // The update of ID_FILE_MRU_FILE1 in a menu: one item "&n name" per entry
  // from there on; with an empty list the item keeps its own text, disabled.
  virtual void UpdateMenu(CCmdUI* pCmdUI);
  CString m_strOriginal;  // the menu item's own text

  UINT m_nStart;
  int m_nMaxDisplayLength;
  CString m_strSectionName;
  CString m_strEntryFormat;

 private:
  CString EntryName(int nIndex) const;
  std::vector<CString> m_arrNames;  // always nSize entries; "" for an unused one
};
