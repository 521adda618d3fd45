// The help opener of the framework's dialogs.
#include "FrameworkHelp.h"

#include "framont/HelpFile.h"

#include <string>

#include "htmlhelp.h"
#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"
#include "win32/PathMap.h"

namespace framont {

// Finds the help file below the installation folder stored in the registry and opens it at a given
// context. InstalledHelpFile returns an empty string when the folder is unknown, and
// OpenFrameworkHelp then does nothing more.
std::string InstalledHelpFile(const char* who) {
  CString mainPath;
  if (CRegistry(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", "").GetString("MainPath", mainPath) !=
          ERROR_SUCCESS ||
      mainPath.IsEmpty()) {
    CLogFile::LogLine((std::string(who) + ": no installation folder (MainPath), no help file opened").c_str(), 0xFFFFFFFF);
    return {};
  }
  // Trailing slashes are dropped before the join below, but a lone "/" is kept.
  std::string folder = tv::LinuxPath(mainPath.GetString());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return tv::WindowsPath(folder + "/apps/vendix.CHM");
}

void OpenFrameworkHelp(DWORD dwContextId, UINT nCommand) {
  const std::string file = InstalledHelpFile("Framework help");
  if (!file.empty()) HtmlHelp(nullptr, file.c_str(), nCommand, dwContextId);
}

}  // namespace framont
