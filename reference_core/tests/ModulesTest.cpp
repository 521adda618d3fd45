// The library's place among the deliverables: it takes its list control
// and registry class from the list library Rowlex, and neither of the two
// needs the selection library.
#include <gtest/gtest.h>

#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

std::string Needed(const std::string& library) {
  std::istringstream lines(tvtest::CommandOutput("readelf -d '" + tvtest::BinaryDir() + "/bin/" + library + "'"));
  std::string out;
  for (std::string line; std::getline(lines, line);)
    if (line.find("(NEEDED)") != std::string::npos) out += line + "\n";
  return out;
}

TEST(Modules, NeitherKelvaneNorRowlexNeedsTheSelectionLibrary) {
  const std::string kelvane = Needed("libkelvane.so"), rowlex = Needed("librowlex.so");
  EXPECT_NE(kelvane.find("[librowlex.so]"), std::string::npos) << kelvane;
  EXPECT_EQ(kelvane.find("libselect"), std::string::npos) << kelvane;
  EXPECT_NE(rowlex.find("[libtvplatform.so]"), std::string::npos) << rowlex;
  EXPECT_EQ(rowlex.find("libselect"), std::string::npos) << rowlex;
}

}  // namespace
