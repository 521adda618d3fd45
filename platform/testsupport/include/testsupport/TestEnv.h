#pragma once
// Per-process test environment: every test program runs each test case as a
// process of its own (ctest), and main() gives that process a fresh folder:
//   <root>/registry  -> $TOVREN_REGISTRY
//   <root>/tmp       -> $TMPDIR
//   <root>/run       -> $TOVREN_RUNTIME_DIR
//   <root>/config    -> $XDG_CONFIG_HOME
// The folder is removed at exit unless TOVREN_KEEP_TEST_DIR is set.
#include <string>

namespace tvtest {

// The process's test folder (no trailing slash).
const std::string& Root();

// A path below the test folder, created as an empty folder on first use.
std::string Folder(const std::string& name);

}  // namespace tvtest
