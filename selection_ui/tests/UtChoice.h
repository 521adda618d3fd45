#pragma once
// The terminal-block selector's stored order of choice ("UtChoixPar" under
// the user's key Quenor\TovrenPlan\Select), as the tests set and read it.
#include <gtest/gtest.h>

#include "win32/WinRegistry.h"

namespace selecttest {

inline constexpr const char* kUtChoiceKey = "Quenor\\TovrenPlan\\Select";

inline void StoreUtChoice(DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kUtChoiceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  ASSERT_EQ(RegSetValueEx(key, "UtChoixPar", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), 0);
  RegCloseKey(key);
}

// The stored value; 0xFFFF without one.
inline DWORD StoredUtChoice() {
  HKEY key = nullptr;
  DWORD value = 0xFFFF, size = 4;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kUtChoiceKey, 0, KEY_READ, &key) != 0) return 0xFFFF;
  RegQueryValueEx(key, "UtChoixPar", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return value;
}

}  // namespace selecttest
