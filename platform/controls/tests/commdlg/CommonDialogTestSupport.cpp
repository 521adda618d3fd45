/*
 * Makes test files named by their Windows path but written through the Linux one, and queues
 * pictures of dialogs.
 */
#include "CommonDialogTestSupport.h"

#include <fstream>

#include "controls/DialogDriver.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"

namespace cdtest {

std::string WindowsFolder(const std::string& name) { return tv::WindowsPath(tvtest::Folder(name)); }

void MakeFile(const std::string& windowsPath, const std::string& text) {
  std::ofstream(tv::LinuxPath(windowsPath)) << text;
}

void QueuePng(const std::string& name) {
  // The name is captured by value, since the action runs after this function has returned.
  tv::QueueDialogAction([name](HWND dialog) { SavePng(dialog, name); });
}

}  // namespace cdtest
