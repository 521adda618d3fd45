/*
 * Appends timed text lines to a log whose path is worked out once. The first call reads the
 * installation folder from the registry and keeps the full path in a static, so later calls skip
 * the lookup until ResetState empties it.
 */
#include "pelmic/AssertLog.h"

#include "LogWriter.h"
#include "pelmic/Registry.h"

CString CAssertLog::m_csLogFileName;
CString CAssertLog::m_csLogLabel;
DWORD CAssertLog::m_dwActionDuration = pelmic::kNoDuration;

void CAssertLog::LogLine(const char* text, DWORD duration) {
  if (m_csLogFileName.IsEmpty()) {
    CString mainPath;
    // An empty installation path would put the file at the root: no line.
    if (CRegistry(HKEY_LOCAL_MACHINE, pelmic::kProgramKey, "").GetString("MainPath", mainPath) != ERROR_SUCCESS ||
        mainPath.IsEmpty())
      return;
    // Reached only with a usable folder, so a failed lookup is tried again at the next call.
    m_csLogFileName.Format("%s%s", mainPath.GetString(), "\\LOG\\Assert.log");
  }
  m_csLogLabel = text ? text : "";
  m_dwActionDuration = duration;
  pelmic::WriteLogLine(m_csLogFileName, pelmic::kDefaultLogCap, m_csLogLabel, m_dwActionDuration);
}

void CAssertLog::ResetState() {
  m_csLogFileName.Empty();
  m_csLogLabel.Empty();
  m_dwActionDuration = pelmic::kNoDuration;
}
