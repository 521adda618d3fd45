#pragma once
// CLogFile: the process-wide log of every deliverable, one text file with
// one line per event:
//   "14/12/2026 (08:05:09) Open (duration=120 ms)." or, without a duration
//   (-1), "14/12/2026 (08:05:09) Open."
// each ended by CR LF on disk. The file is opened and closed for every line.
// Levelled lines are written only when the user log level (the machine-wide
// DWORD "UserLogLevel"; missing or out of range counts as 0) is at least
// their level. A file longer than the size cap (500000 bytes unless set) is
// deleted and restarted with "Log file cleared (> 500 Ko) !" before the
// pending line. Every member is static: an instance carries nothing.
#include <afx.h>

enum LogLevel {
  LogAlways = 0,   // errors and events that are always logged
  LogTrace = 1,
  LogVerbose = 2,
};

class CLogFile {
 public:
  // Reads the user log level again.
  CLogFile();
  CLogFile& operator=(const CLogFile&) = default;

  // Names the file and reads the user log level again.
  static void SetFileName(const CString& path);
  static void InitLogLevel();
  static LogLevel GetUserLogLevel();
  static void SetTailleFichier(long bytes);

  // Writes the line whatever the level; duration in ms, -1 for none.
  static void LogLine(const char* text, DWORD duration);
  // Writes the line when level <= the user log level; else changes nothing.
  static void LevelLogLine(const char* text, LogLevel level, DWORD duration);
  static void LevelLogLine(const char* text, int level, DWORD duration);
  // Writes m_csLogLabel with m_dwActionDuration. A file that cannot be
  // opened loses the line silently; a failure after the open shows "Couldn't
  // open or write into Log File !".
  static void AddLineToLogFile();

  // The line for a framework file-exception cause on a file.
  static void LogFileException(const char* path, UINT cause);
  // Opens and closes the file with the framework's open flags, and logs the
  // outcome with the time it took.
  static void TryFile(const char* path, UINT openFlags);
  // Creates, writes and deletes a probe file "ess.tmp" in the folder, and
  // logs the outcome with the time it took. The probe never stays behind.
  static void TryDirectory(const char* directory);
  // The block header and footer of the parameter list, with no body between.
  static void LogParameters();

  // Back to the state at load: no file, level 0, the default cap (tests).
  static void ResetState();

  static CString m_csLogFileName;
  static CString m_csLogLabel;
  static DWORD m_dwActionDuration;
  static LogLevel m_UserLogLevel;
  static long s_TailleMaxFichier;
};
