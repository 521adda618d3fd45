/*
 * Writes timed lines to a log file, filtered by a level read from the registry, and logs tests of
 * whether files and folders can be used. The path, label, duration, level and size cap are statics
 * shared by all callers. Each logging method first sets the label and the duration, then
 * AddLineToLogFile passes them to the shared writer, so the duration must be set before that call.
 */
#include "pelmic/LogFile.h"

#include "LogWriter.h"
#include "pelmic/Registry.h"

CString CLogFile::m_csLogFileName;
CString CLogFile::m_csLogLabel;
DWORD CLogFile::m_dwActionDuration = pelmic::kNoDuration;
LogLevel CLogFile::m_UserLogLevel = LogAlways;
long CLogFile::s_TailleMaxFichier = pelmic::kDefaultLogCap;

namespace {

const char* const kProbeText =
    "Test the access rights for creating/modifying/deleting files in the Brovane shared directory";

}  // namespace

// Creating an object reads the level again, and that changes it for every user of the class.
CLogFile::CLogFile() { InitLogLevel(); }

void CLogFile::SetFileName(const CString& path) {
  m_csLogFileName = path;
  InitLogLevel();
}

void CLogFile::InitLogLevel() {
  DWORD level = 0;
  if (CRegistry(HKEY_LOCAL_MACHINE, pelmic::kProgramKey, "").GetDWord("UserLogLevel", level) != ERROR_SUCCESS)
    level = 0;
  // The registry value is compared before the cast, so a number above LogVerbose falls back to
  // LogAlways instead of becoming an unknown level.
  m_UserLogLevel = level <= LogVerbose ? static_cast<LogLevel>(level) : LogAlways;
}

LogLevel CLogFile::GetUserLogLevel() { return m_UserLogLevel; }

void CLogFile::SetTailleFichier(long bytes) { s_TailleMaxFichier = bytes; }

void CLogFile::LogLine(const char* text, DWORD duration) {
  m_csLogLabel = text ? text : "";
  m_dwActionDuration = duration;
  AddLineToLogFile();
}

void CLogFile::LevelLogLine(const char* text, LogLevel level, DWORD duration) {
  // A line is written when its level is not above the user's, so raising the user's level lets
  // more lines through.
  if (static_cast<int>(level) <= static_cast<int>(m_UserLogLevel)) LogLine(text, duration);
}

void CLogFile::LevelLogLine(const char* text, int level, DWORD duration) {
  if (level <= static_cast<int>(m_UserLogLevel)) LogLine(text, duration);
}

void CLogFile::AddLineToLogFile() {
  pelmic::WriteLogLine(m_csLogFileName, s_TailleMaxFichier, m_csLogLabel, m_dwActionDuration);
}

// Logs the failure with the duration already in m_dwActionDuration, so the caller sets that first.
void CLogFile::LogFileException(const char* path, UINT cause) {
  switch (cause) {
    case CFileException::badPath:
      m_csLogLabel.Format("Bad path : The file %s couldn't be opened !", path);
      break;
    case CFileException::accessDenied:
      m_csLogLabel.Format("The file %s couldn't be acceeded : access deny (verify if the file is read only)!", path);
      break;
    default:
      m_csLogLabel.Format("Exception on file %s : %d", path, static_cast<int>(cause));
      break;
  }
  AddLineToLogFile();
}

// Opens the file with the caller's flags and closes it at once. Flags that create or truncate
// therefore do so to the real file.
void CLogFile::TryFile(const char* path, UINT openFlags) {
  if (!path) path = "";
  const DWORD start = GetTickCount();
  int cause = CFileException::none;
  try {
    CFile file(path, openFlags);
    file.Close();
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  // Measured before the log line is written, so the log's own file work is not counted.
  m_dwActionDuration = GetTickCount() - start;
  if (cause != CFileException::none) {
    LogFileException(path, static_cast<UINT>(cause));
    return;
  }
  m_csLogLabel.Format("Test of file %s : Success", path);
  AddLineToLogFile();
}

// Tests a folder by creating, writing and deleting a small file in it; a failure at any step
// decides the message.
void CLogFile::TryDirectory(const char* directory) {
  if (!directory) directory = "";
  const DWORD start = GetTickCount();
  const CString probe = CString(directory) + "\\ess.tmp";
  bool probeExists = false;
  int cause = CFileException::none;
  try {
    CStdioFile file(probe, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText);
    // From here until Remove succeeds, a failure leaves a file behind that must be cleaned up.
    probeExists = true;
    file.WriteString(kProbeText);
    file.Close();
    CFile::Remove(probe);
    probeExists = false;
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  // Done after the try block, when the file object is gone and its handle closed. DeleteFile
  // reports failure by its result and does not throw, so the first cause is kept.
  if (probeExists) DeleteFile(probe);
  m_dwActionDuration = GetTickCount() - start;
  switch (cause) {
    case CFileException::none:
      m_csLogLabel.Format("Test of directory %s : Success", directory);
      break;
    case CFileException::badPath:
      m_csLogLabel.Format("Bad path : %s !", directory);
      break;
    case CFileException::accessDenied:
      m_csLogLabel.Format("Access deny to the directory : %s !", directory);
      break;
    default:
      m_csLogLabel.Format("Exception on file directory : %s (%d) !", directory, cause);
      break;
  }
  AddLineToLogFile();
}

void CLogFile::LogParameters() {
  LogLine("---------------  Parameters :  ---------------", pelmic::kNoDuration);
  try {
    // Nothing is written here: the open keeps the existing content and only checks access. A
    // failed open shows the box, whereas LogLine drops its line silently in that case.
    CFile file(m_csLogFileName, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    file.SeekToEnd();
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    pelmic::ShowLogFileFailure();
  }
  LogLine("---------------------------------------------", pelmic::kNoDuration);
}

void CLogFile::ResetState() {
  m_csLogFileName.Empty();
  m_csLogLabel.Empty();
  m_dwActionDuration = pelmic::kNoDuration;
  m_UserLogLevel = LogAlways;
  s_TailleMaxFichier = pelmic::kDefaultLogCap;
}
