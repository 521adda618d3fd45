// CRecentFileList over the application's profile.
#include "framework/RecentFileList.h"

#include "framework/WinApp.h"

// Keeps a fixed number of recent paths, newest first, with empty strings in unused places, and
// moves them to and from the application's profile. A size of zero or less gives an empty list
// that Add leaves alone.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_arrNames((size_t)(nSize > 0 ? nSize : 0)) {}

CString CRecentFileList::EntryName(int nIndex) const {
  CString entry;
  // Profile entries count from 1, so index 0 is written with number 1.
  entry.Format(m_strEntryFormat.GetString(), nIndex + 1);
  return entry;
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
  if (m_arrNames.empty() || !lpszPathName || !*lpszPathName) return;
  size_t found = m_arrNames.size() - 1;  // not there: the oldest falls out
  for (size_t i = 0; i < m_arrNames.size(); ++i) {
    if (m_arrNames[i].CompareNoCase(lpszPathName) == 0) {
      found = i;
      break;
    }
  }
  // Shifts only the entries ahead of the found place: adding C to A, B, C gives C, A, B, while
  // adding D gives D, A, B.
  for (size_t i = found; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = lpszPathName;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || (size_t)nIndex >= m_arrNames.size()) return;
  m_arrNames.erase(m_arrNames.begin() + nIndex);
  // Refills the end to keep the list's size constant.
  m_arrNames.emplace_back();
}

void CRecentFileList::ReadList() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  for (size_t i = 0; i < m_arrNames.size(); ++i)
    m_arrNames[i] = pApp->GetProfileString(m_strSectionName, EntryName((int)i), "");
}

void CRecentFileList::WriteList() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);  // the section anew
  for (size_t i = 0; i < m_arrNames.size(); ++i) {
    if (!m_arrNames[i].IsEmpty()) pApp->WriteProfileString(m_strSectionName, EntryName((int)i), m_arrNames[i]);
  }
}
