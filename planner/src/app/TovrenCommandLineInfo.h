#pragma once
// The planner's switches: "noimage", "servmode=", "clienthwnd=", "bib=",
// "cat=" (case-sensitive); everything else is the framework's.
#include <afxwin.h>

class CTovrenCommandLineInfo : public CCommandLineInfo {
 public:
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

  BOOL m_bShowImage = TRUE;
  int m_nServiceMode = 0;  // 1 service mode, 2 standalone offering the bill of materials
  int m_nClientWnd = -1;   // the window that gets the quit message
  CString m_strBibPath;
  CString m_strCatPath;
};
