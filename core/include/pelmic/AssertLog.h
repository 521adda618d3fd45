#pragma once
// CAssertLog: a second log with the line format of CLogFile, in the fixed
// file "<MainPath>\LOG\Assert.log" of the installation (HKEY_LOCAL_MACHINE
// "Software\Quenor\TovrenPlan" "MainPath"), capped at 500000 bytes, with no
// level. While "MainPath" cannot be read nothing is written, and each call
// tries again.
#include <afx.h>

class CAssertLog {
 public:
  static void LogLine(const char* text, DWORD duration);
  // Forgets the file name and the last line (tests).
  static void ResetState();

 private:
  static CString m_csLogFileName;
  static CString m_csLogLabel;
  static DWORD m_dwActionDuration;
};
