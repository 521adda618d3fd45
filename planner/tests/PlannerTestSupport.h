#pragma once
// A small installation for the planner's tests: the machine-wide values in
// the test's own registry and the folders they name below the test folder.
#include <windows.h>

#include <fstream>
#include <string>

#include "testsupport/TestEnv.h"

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
