#pragma once
// A window saved as <test folder>/png/<name> (".png" added when the name has
// none), for a person to look at; a window that cannot be saved fails the test.
// With TOVREN_PNG_COPY_DIR set, a copy goes there too (the test folder goes
// when the test ends).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "display/Headless.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace tvtest {

inline std::string PngPath(const std::string& name) {
  const bool hasExtension = name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  return Folder("png") + "/" + name + (hasExtension ? "" : ".png");
}

inline bool SavePng(HWND hwnd, const std::string& name) {
  const std::string path = PngPath(name);
  const bool saved = tv::headless::SaveWindowPng(hwnd, path.c_str());
  EXPECT_TRUE(saved) << path;
  if (saved) tvtest::KeepForReview(path);
  return saved;
}

}  // namespace tvtest
