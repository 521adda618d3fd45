#pragma once
// The start-up checks of the loaded deliverables. A deliverable that the
// original would refuse to load (a missing installation value) registers a
// check when it is loaded; AfxWinInit runs every registered check before
// anything else, and the first that fails stops the program: its reason
// goes to standard error (the check writes its own log) and AfxWinInit
// gives FALSE, so that the program ends with a non-zero exit code.
#include <functional>
#include <string>

namespace tv {

// TRUE when the deliverable may run; otherwise the reason, in the code page.
using StartupCheck = std::function<bool(std::string& reason)>;

// Registers a check under a name (a second registration of a name
// replaces the first); called from a deliverable's static initialiser.
void RegisterStartupCheck(const std::string& name, StartupCheck check);
void UnregisterStartupCheck(const std::string& name);

// Runs the checks in the order they were registered; FALSE at the first
// that fails, with "<name>: <reason>" in failure.
bool RunStartupChecks(std::string& failure);

}  // namespace tv
