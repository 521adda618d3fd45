#pragma once
// A small installation for the planner's tests: the machine-wide values in
// the test's own registry and the folders they name below the test folder;
// the picture files it holds and the message boxes the tests read.
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"

namespace plannertest {

constexpr const char* kMachineKey = "Software\\Quenor\\TovrenPlan";
constexpr const char* kUserKey = "Software\\Quenor\\TovrenPlan\\Tovren\\";

inline void SetString(HKEY root, const std::string& key, const char* name, const std::string& value) {
  HKEY h = nullptr;
  RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
  RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>(value.size() + 1));
  RegCloseKey(h);
}

inline void SetDWord(HKEY root, const std::string& key, const char* name, DWORD value) {
  HKEY h = nullptr;
  RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
  RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(h);
}

inline DWORD GetDWord(HKEY root, const std::string& key, const char* name, DWORD missing = 0xFFFFFFFF) {
  HKEY h = nullptr;
  if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return missing;
  DWORD value = missing, size = sizeof value, type = 0;
  if (RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
    value = missing;
  RegCloseKey(h);
  return value;
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A 24-bit BMP file of w x h pixels in one colour.
inline void WriteSolidBmp(const std::string& path, int w, int h, COLORREF colour) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::vector<unsigned char> b = {'B', 'M'};
  auto put = [&b](unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  put(54 + row * h, 4), put(0, 4), put(54, 4);
  put(40, 4), put(w, 4), put(h, 4), put(1, 2), put(24, 2);
  put(0, 4), put(row * h, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.push_back(GetBValue(colour)), b.push_back(GetGValue(colour)), b.push_back(GetRValue(colour));
    b.resize(b.size() + (row - w * 3), 0);
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
}

// The Ctrl key as the keyboard state reports it; every other key is up.
// A test that holds it lets it go in its TearDown.
inline void HoldCtrl(bool held) {
  BYTE keys[256] = {};
  keys[VK_CONTROL] = held ? 0x80 : 0;
  SetKeyboardState(keys);
}

// The texts of the message boxes shown so far.
inline std::vector<std::string> BoxTexts() {
  std::vector<std::string> out;
  for (const auto& box : tv::ShownMessageBoxes()) out.push_back(box.text);
  return out;
}

// The boxes shown whose text holds `part`.
inline int BoxesWith(const std::string& part) {
  int n = 0;
  for (const std::string& text : BoxTexts()) n += text.find(part) != std::string::npos;
  return n;
}

constexpr const char* kCatalogTables =
    "[FAMILY]\nF1=1;Zelvor N;1\nF2=2;Tessik IP4;0\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVOR-1;Zelvor N 1 rad;1\n"
    "[TABLETTE]\nT1=1;Vern\nT2=1001;Samleskinner;1\n";

// The installation: <root>/install (MainPath, with Log, Project and Type)
// and <root>/install/Data (DataPath) with the catalogue tables file; the
// version 3.1 build 7.2. Gives MainPath.
inline std::string MakeInstallation(bool withTables = true) {
  const std::string main = tvtest::Folder("install");
  for (const char* sub : {"Log", "Project", "Type", "Data"}) tvtest::Folder(std::string("install/") + sub);
  if (withTables) WriteFile(main + "/Data/TovrenCatalog.ini", kCatalogTables);
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "MainPath", main);
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", main + "/Data");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "QuenorWebPage", "https://quenor.example/tovren?a=1&b=2");
  SetDWord(HKEY_LOCAL_MACHINE, kMachineKey, "dwMajorVersion", 3);
  SetDWord(HKEY_LOCAL_MACHINE, kMachineKey, "dwMinorVersion", 1);
  SetDWord(HKEY_LOCAL_MACHINE, kMachineKey, "dwBuildVersion", 7);
  SetDWord(HKEY_LOCAL_MACHINE, kMachineKey, "dwDataVersion", 2);
  SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "CatalogFile", "TovrenCatalog.ini");
  // The selection library refuses to load without its page profile.
  SetDWord(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Select", "dwProfilePages", 0x0F);
  return main;
}

}  // namespace plannertest
