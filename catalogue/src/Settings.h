#pragma once
// Installation values of the library and its log, read from
// HKEY_LOCAL_MACHINE "Software\Quenor\TovrenPlan" (read-only).
#include "framework/String.h"
#include "win32/WinTypes.h"

namespace selectlib {

inline constexpr const char* kProgramKey = "Software\\Quenor\\TovrenPlan";
inline constexpr const char* kSelectKey = "Software\\Quenor\\TovrenPlan\\Select";
inline constexpr const char* kLinquetKey = "Software\\Quenor\\TovrenPlan\\Linquet";

// 0 with the text, else the registry's code (the text is then emptied).
long ReadMachineString(const char* subKey, const char* name, CString& value);
// 0 with the number, else the registry's code (the number is then 0).
long ReadMachineDWord(const char* subKey, const char* name, DWORD& value);

// The message mode: "dwAfficherMessage" of the Select key; 0 when missing.
DWORD MessageMode();

// Log lines of the library; level 0 is always written.
void SetLogFile(const CString& path);
void LogLine(const char* text, int level);

}  // namespace selectlib
