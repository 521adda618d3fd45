#pragma once
// What regtool (the platform's registry tool, built beside the tests)
// exports of a key of the current user, as REGEDIT4 text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/TestEnv.h"

namespace tvtest {

inline std::string ExportUserKey(const std::string& key) {
  const std::string out = Folder("export") + "/key.reg";
  const std::string command = BinaryDir() + "/bin/regtool export \"HKEY_CURRENT_USER\\" + key + "\" > " + out;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tvtest
