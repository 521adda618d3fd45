#include "TovrenCommandLineInfo.h"

#include <cstdlib>
#include <cstring>

void CTovrenCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  const char* text = pszParam ? pszParam : "";
  bool mine = false;
  if (bFlag && std::strcmp(text, "noimage") == 0) {
    m_bShowImage = FALSE;
    mine = true;
  } else if (bFlag) {
    // Without "=" the whole switch is both the name and the value.
    const char* equal = std::strchr(text, '=');
    const CString name = equal ? CString(text, static_cast<int>(equal - text)) : CString(text);
    const char* value = equal ? equal + 1 : text;
    mine = true;
    if (name == "servmode") m_nServiceMode = std::atoi(value);
    else if (name == "clienthwnd") m_nClientWnd = std::atoi(value);
    else if (name == "bib") m_strBibPath = value;
    else if (name == "cat") m_strCatPath = value;
    else mine = false;
  }
  if (!mine) CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
  else ParseLast(bLast);
  // The splash belongs to a plain start only: File New, not embedded, not automated.
  if (bLast) m_bShowSplash = m_nShellCommand == FileNew && !m_bRunEmbedded && !m_bRunAutomated;
}
