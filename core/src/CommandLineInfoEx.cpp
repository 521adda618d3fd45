/*
 * Collects command-line switches in a map: a flag is stored at once as "TRUE", and a plain
 * parameter right after it replaces that value, so "-out a.txt" gives out = a.txt.
 */
#include "pelmic/CommandLineInfoEx.h"

CCommandLineInfoEx::CCommandLineInfoEx() : m_mapOptions(10) {}

CCommandLineInfoEx::~CCommandLineInfoEx() = default;

void CCommandLineInfoEx::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag) {
    m_mapOptions.SetAt(pszParam, "TRUE");
    m_strLastFlag = pszParam;
  } else if (!m_strLastFlag.IsEmpty()) {
    m_mapOptions.SetAt(m_strLastFlag, pszParam);
    // A second plain parameter in a row must not overwrite the value just stored.
    m_strLastFlag.Empty();
  }
  CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

BOOL CCommandLineInfoEx::GetOption(const char* name, CString& value) const {
  return m_mapOptions.Lookup(name, value);
}
