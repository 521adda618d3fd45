// The database tools, run on a database file with an argument list.
#include "Internal.h"

#include "win32/WinProcess.h"

#include <cstring>
#include <string>

namespace {

// Runs "tool options path" and waits for it: 0 when it exited with 0, else
// failId. A path that cannot be one argument is refused.
int RunTool(const char* format, const char* path, int failId) {
  if (!path || !*path || std::strchr(path, '"')) return failId;
  std::string command = format;
  command += " \"";
  command += path;
  command += "\"";
  if (command.size() >= 256 + 2) return failId;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return failId;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
  return exitCode == 0 ? 0 : failId;
}

}  // namespace

int SQL_Create(const char* path) { return RunTool("dbinitw -p 4096 -q", path, linquet::ERR_CREATE); }
int SQL_Destroy(const char* path) { return RunTool("dberasew -y", path, linquet::ERR_DESTROY); }
int SQL_Compress(const char* path) { return RunTool("dbshrinw", path, linquet::ERR_COMPRESS); }
int SQL_Expand(const char* path) { return RunTool("dbexpanw", path, linquet::ERR_EXPAND); }
