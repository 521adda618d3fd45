#pragma once
// What one test's application leaves to the next on the same thread and in
// the same registry folder: a test program runs its tests one after another
// in one process unless ctest runs each alone. Header only: tests that
// include it link the platform layer.
#include <windows.h>

#include <string>
#include <vector>

namespace tvtest {

// Destroying an application's main window posts the thread's quit, as it
// should: a program ends with its main window. A test program goes on to
// the next test's application instead, whose first pump would take that
// quit and stop short of the paints (the frame's own paint then comes after
// the view's and covers it). Taken when a test's application stops; true
// when there was one.
inline bool TakeLeftoverQuit() {
  MSG msg;
  return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// A key of the current user removed with all below it, so that an
// application's profile (what its views and bars wrote when they closed)
// starts from nothing in each test. True when the key is gone.
inline bool ForgetUserKey(const std::string& key) {
  HKEY open = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &open) != ERROR_SUCCESS) return true;
  std::vector<std::string> below;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (RegEnumKeyEx(open, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    below.emplace_back(name, size);
  }
  RegCloseKey(open);
  for (const std::string& sub : below) ForgetUserKey(key + "\\" + sub);
  return RegDeleteKey(HKEY_CURRENT_USER, key.c_str()) == ERROR_SUCCESS;
}

}  // namespace tvtest
