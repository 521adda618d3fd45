#pragma once
// CCommandLineInfoEx: the framework's command-line parser that also keeps
// each switch with the value after it ("/log debug" gives log -> "debug", a
// switch without a value gives "TRUE"), for GetOption. The framework's own
// parsing still sees every argument, so a file name or a shell command is
// recognised as before.
#include <afx.h>
#include <afxcoll.h>

#include "framework/CommandLineInfo.h"

class CCommandLineInfoEx : public CCommandLineInfo {
 public:
  CCommandLineInfoEx();
  ~CCommandLineInfoEx() override;

  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

  // TRUE when the switch was given (its name as typed), with its value.
  BOOL GetOption(const char* name, CString& value) const;

 protected:
  CMapStringToString m_mapOptions;
  CString m_strLastFlag;
};
