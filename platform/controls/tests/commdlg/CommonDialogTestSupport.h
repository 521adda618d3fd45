#pragma once
// What the common dialogs' tests share: files made in the test folder, a
// PNG of a dialog kept in the test folder, and an action that saves the
// dialog's picture before the next one runs.
#include <windows.h>

#include <string>

#include "../support/ControlTests.h"

namespace cdtest {

// The test's own folder in the Windows form ("\tmp\...\name").
std::string WindowsFolder(const std::string& name);
void MakeFile(const std::string& windowsPath, const std::string& text = "x");
using ctltest::SavePng;
// Queues an action that saves the next dialog as PNG (it runs first).
void QueuePng(const std::string& name);

}  // namespace cdtest
