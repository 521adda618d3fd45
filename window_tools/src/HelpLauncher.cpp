// The help launcher of the window tools.
#include "HelpLauncher.h"

#include "htmlhelp.h"
#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"
#include "win32/PathMap.h"

#include <string>

namespace {

constexpr char kProgramKey[] = "Software\\Quenor\\TovrenPlan";
constexpr DWORD kNoDuration = 0xFFFFFFFF;

// The installation folder joined with the help file's place in it, whatever
// separators and trailing separator the value has.
std::string HelpFileOf(const CString& mainPath) {
  std::string folder = tv::LinuxPath(mainPath.GetString());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return tv::WindowsPath(folder + "/apps/vendix.CHM");
}

}  // namespace

namespace ostrel {

void OpenHelpTopic(DWORD dwContextId, UINT nCommand) {
  CString mainPath;
  if (CRegistry(HKEY_LOCAL_MACHINE, kProgramKey, "").GetString("MainPath", mainPath) != ERROR_SUCCESS ||
      mainPath.IsEmpty()) {
    // A relative "\apps\vendix.CHM" would name a file of whatever folder is current.
    CLogFile::LogLine("Help: no installation folder (MainPath), no help file opened", kNoDuration);
    return;
  }
  const std::string file = HelpFileOf(mainPath);
  HtmlHelp(nullptr, file.c_str(), nCommand, dwContextId);
}

}  // namespace ostrel
