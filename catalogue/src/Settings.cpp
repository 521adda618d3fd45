/*
 * Reads single registry values of the machine and hands the log file name and log lines on to
 * CLogFile.
 */
#include "Settings.h"

#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"

namespace selectlib {

long ReadMachineString(const char* subKey, const char* name, CString& value) {
  value.Empty();
  CRegistry key(HKEY_LOCAL_MACHINE, subKey, "Select");
  return key.GetString(name, value);
}

long ReadMachineDWord(const char* subKey, const char* name, DWORD& value) {
  CRegistry key(HKEY_LOCAL_MACHINE, subKey, "Select");
  return key.GetDWord(name, value);
}

void SetLogFile(const CString& path) {
  CString name = path;
  CLogFile::SetFileName(name);
}

void LogLine(const char* text, int level) {
  CLogFile::LevelLogLine(text, static_cast<LogLevel>(level), 0xFFFFFFFF);
}

DWORD MessageMode() {
  DWORD mode = 0;
  // A failed read is turned into mode 0, so callers cannot tell a missing value from a stored 0.
  if (ReadMachineDWord(kSelectKey, "dwAfficherMessage", mode) != 0) mode = 0;
  return mode;
}

}  // namespace selectlib
