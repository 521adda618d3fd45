#pragma once
// Per-case test environment: ctest runs each test case as a process of its
// own, or (the sanitised build, TOVREN_TEST_PER_SUITE) each suite, and every
// case starts in a fresh folder <root>, removed when the next case starts
// or the process ends:
//   <root>/registry  -> $TOVREN_REGISTRY (the registry's keys read again)
//   <root>/tmp       -> $TMPDIR
//   <root>/config    -> $XDG_CONFIG_HOME
// and the platform layer's windows, menus, clipboard handles and answers of
// the case before forgotten. The runtime folder, $TOVREN_RUNTIME_DIR, is
// the process's: its slot and listening socket are there for its life.
// The folders are kept when TOVREN_KEEP_TEST_DIR is set. What a case
// keeps in the process beyond these (a static of its own, an open file) the
// next case of its suite sees.
#include <string>

namespace tvtest {

// The running case's test folder (no trailing slash).
const std::string& Root();

// A path below the test folder, created as an empty folder on first use.
std::string Folder(const std::string& name);

// The build folder (the test program lies in its bin/) and the source tree
// it was configured from (read from the build folder's CMake cache). Found at
// run time, so that no test object carries an absolute path and a clone of
// the project reuses the compiled objects of another.
const std::string& BinaryDir();
const std::string& SourceDir();
// <source>/<folder>/tests/data: a deliverable's test data.
std::string TestData(const std::string& folder);

// Has `reset` run before each case of the process but the first, before
// the platform layer's state is forgotten: for a library's own state that a
// case leaves behind (an open symbol library). Returns true, so that a test
// header can call it once for its program from an inline variable.
bool ResetBeforeEachCase(void (*reset)());

// How many times its usual time a test gives another process to answer (a
// planner to open a project, a window to show): a program built with the
// address sanitiser runs several times slower, and on a loaded machine its
// page faults and wake-ups slow it again. TOVREN_TEST_TIME_SCALE sets it
// (1 to 20); unset, it is 4 in a sanitised build and 1 otherwise. A wait
// that ends when its condition holds costs nothing more when all is well.
int TimeScale();

// Runs `script` with /usr/bin/python3 (where the Debian python3-* packages
// are, whatever python is first on PATH), with `argument` as its one
// argument when given, and returns what it printed, errors included.
std::string RunPython(const std::string& script, const std::string& argument = "");

}  // namespace tvtest
