// The Select library joins the framework's chain of extension libraries when
// it loads, so that its windows find its resources, and leaves it when it
// is unloaded. Its load check is the page profile: a program that links the
// library does not start without one.
#include <afxwin.h>

#include "Settings.h"
#include "framework/ExtensionLibrary.h"
#include "framework/StartupCheck.h"
#include "select/Connection.h"

namespace {

const tv::ExtensionLibrary g_library(tv::ThisModule());

bool CheckPageProfile(std::string& reason) {
  if (SelectProcessAttach()) return true;
  reason = "Select: the machine-wide value \"dwProfilePages\" of \"Software\\Quenor\\TovrenPlan\\Select\" is "
           "missing or names no selection page";
  CString mainPath;
  if (selectlib::ReadMachineString(selectlib::kProgramKey, "MainPath", mainPath) == 0 && !mainPath.IsEmpty())
    selectlib::SetLogFile(mainPath + "\\Log\\select.log");
  selectlib::LogLine(reason.c_str(), 0);
  return false;
}

const struct StartupRegistration {
  StartupRegistration() { tv::RegisterStartupCheck("select", CheckPageProfile); }
  ~StartupRegistration() { tv::UnregisterStartupCheck("select"); }
} g_registration;

}  // namespace
