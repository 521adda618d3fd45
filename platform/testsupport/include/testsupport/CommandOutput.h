#pragma once
// A shell command run from a test, for the outside tools that read what the
// system wrote (pdfinfo, pdftotext, python3 scripts and the like).
#include <string>

namespace tvtest {

// Runs `command` through /bin/sh and returns what it printed on standard
// output and standard error (a `2>/dev/null` of the command's own still
// drops its errors). The caller quotes the paths it puts in.
std::string CommandOutput(const std::string& command);

}  // namespace tvtest
