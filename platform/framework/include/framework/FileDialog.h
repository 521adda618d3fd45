#pragma once
// CFileDialog: the open or save dialog over m_ofn. The filter is given with
// '|' between its parts ("Tegninger (*.qtv)|*.qtv||"); the file name may be
// a path, a name or a wildcard in a folder. With OFN_ALLOWMULTISELECT the
// caller may point m_ofn.lpstrFile at a larger buffer, and reads the
// names back with GetStartPosition and GetNextPathName.
#include "framework/CommonDialog.h"
#include "framework/Position.h"
#include "framework/String.h"

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  INT_PTR DoModal() override;

  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAME m_ofn{};

 protected:
  BOOL m_bOpenFileDialog;
  char m_szFileName[MAX_PATH] = {};
  char m_szFileTitle[MAX_PATH] = {};
  CString m_strFilter;  // the filter with its '|' made zeros
  CString m_strDefExt;
};
