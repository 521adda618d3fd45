// CFileDialog.
#include "framework/FileDialog.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
  m_ofn.lStructSize = sizeof(OPENFILENAME);
  // The record points into this object's own buffers, so a copied object would still refer to the
  // original's.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = MAX_PATH;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  if (lpszDefExt) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFileName) {
    std::strncpy(m_szFileName, lpszFileName, MAX_PATH - 1);
    // strncpy writes no closing zero when the name has MAX_PATH - 1 characters or more.
    m_szFileName[MAX_PATH - 1] = '\0';
  }
  if (lpszFilter) {
    // "text|pattern|...||": each '|' ends a part, as each zero does in the record.
    m_strFilter = lpszFilter;
    m_strFilter += "||";  // a filter without its closing "||" still ends
    char* filter = m_strFilter.GetBuffer();
    // "Text|*.txt" plus the added "||" becomes "Text", zero, "*.txt", zero, zero. Each character
    // is tested before it is replaced, so the new zeros do not stop the loop.
    for (char* p = filter; *p; ++p)
      if (*p == '|') *p = '\0';
    m_ofn.lpstrFilter = filter;
  }
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = PreModal();
  const BOOL result = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  // Runs after a cancelled dialog too, as the counterpart of PreModal. A dialog that failed also
  // ends as IDCANCEL.
  PostModal();
  return result ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
  // Several names: the record holds the folder first; the first name is the path.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 && m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == '\0') {
    POSITION pos = GetStartPosition();
    return GetNextPathName(pos);
  }
  return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
  const CString path = GetPathName();
  return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // The extension comes without its dot, and is empty when the name has none.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

POSITION CFileDialog::GetStartPosition() const {
  // The position is an address inside the record's buffer, so it holds only while that buffer
  // stays in place. An empty buffer gives null, which ends a loop before it starts.
  return m_ofn.lpstrFile && *m_ofn.lpstrFile ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const char* start = m_ofn.lpstrFile;
  const char* at = reinterpret_cast<const char*>(pos);
  const bool explorer = (m_ofn.Flags & OFN_EXPLORER) != 0;
  const char separator = explorer ? '\0' : ' ';
  // One name: the record is the whole path.
  const char* end = start + std::strlen(start);
  // With several names a zero stands between the folder and the first name, just before
  // nFileOffset; in a single path that character is a "\".
  const bool several = explorer ? end[1] != '\0' && m_ofn.nFileOffset > 0 && start[m_ofn.nFileOffset - 1] == '\0'
                                : std::strchr(start, ' ') != nullptr;
  if (!several) {
    pos = nullptr;
    return CString(start);
  }
  // Searching for a zero finds the end of the string, so the same line serves both separators.
  CString folder(start, int(std::strchr(start, separator) - start));
  // The start position points at the folder, so the first call steps over it to the first name.
  if (at == start) at = start + folder.GetLength() + 1;
  const char* stop = at;
  while (*stop && *stop != separator) ++stop;
  CString name(at, int(stop - at));
  // Explorer style: each name ends with a zero, the list with a second one.
  const bool more = explorer || *stop == ' ';
  const char* next = more ? stop + 1 : stop;
  // For "C:\plans", "a.qtv" and "b.qtv" the first call returns "C:\plans\a.qtv" and leaves pos at
  // "b.qtv"; the second meets the closing zero and sets pos to null.
  pos = more && *next ? reinterpret_cast<POSITION>(const_cast<char*>(next)) : nullptr;
  if (name.Find('\\') >= 0) return name;
  // A root folder such as "C:\" already ends with its separator.
  return folder.Right(1) == "\\" ? folder + name : folder + "\\" + name;
}
