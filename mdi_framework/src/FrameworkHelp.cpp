// The help opener of the framework's dialogs.
#include "FrameworkHelp.h"

#include <string>

#include "htmlhelp.h"
#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"
#include "win32/PathMap.h"

namespace framont {

void OpenFrameworkHelp(DWORD dwContextId, UINT nCommand) {
  CString mainPath;
  if (CRegistry(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", "").GetString("MainPath", mainPath) !=
          ERROR_SUCCESS ||
      mainPath.IsEmpty()) {
    // A relative "\apps\vendix.CHM" would name a file of whatever folder is current.
    CLogFile::LogLine("Framework help: no installation folder (MainPath), no help file opened", 0xFFFFFFFF);
    return;
  }
  std::string folder = tv::LinuxPath(mainPath.GetString());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string file = tv::WindowsPath(folder + "/apps/vendix.CHM");
  HtmlHelp(nullptr, file.c_str(), nCommand, dwContextId);
}

}  // namespace framont
