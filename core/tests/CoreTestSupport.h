#pragma once
// Small fixtures for the core tests: registry values set as the setup step
// would, and whole files read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace coretest {

inline HKEY CreateKey(HKEY root, const char* path) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  return key;
}

inline void SetRaw(HKEY root, const char* path, const char* name, DWORD type, const std::string& bytes) {
  HKEY key = CreateKey(root, path);
  EXPECT_EQ(RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

inline void SetText(HKEY root, const char* path, const char* name, const std::string& text) {
  SetRaw(root, path, name, REG_SZ, text + '\0');
}

inline void SetDWordValue(HKEY root, const char* path, const char* name, DWORD value) {
  SetRaw(root, path, name, REG_DWORD,
         std::string{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 24)});
}

inline bool KeyExists(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

inline std::string ReadFile(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& linuxPath, const std::string& bytes) {
  std::ofstream(linuxPath, std::ios::binary) << bytes;
}

// A folder the test process cannot create files in, whoever runs it: the
// kernel's sysfs refuses new files even to root.
inline const char* UnwritableFolder() { return "/sys"; }

}  // namespace coretest
