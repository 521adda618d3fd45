/*
 * Reads the planner's settings from the registry and derives its folders and files from them. Read
 * fills the fields from the machine-wide keys and has to run before the folder methods, which
 * build on the main path. The working folder and export type are not held in fields: each call
 * goes to the current user's key, so a stored change is seen by the next call.
 */
#include "TovrenInstallation.h"

#include <windows.h>

#include "pelmic/Registry.h"

const char* const CTovrenInstallation::kMachineKey = "Software\\Quenor\\TovrenPlan";
const char* const CTovrenInstallation::kUserKey = "Software\\Quenor\\TovrenPlan\\Tovren\\";
const char* const CTovrenInstallation::kCommonKey = "Software\\Quenor\\TovrenPlan\\Common\\";

namespace {
constexpr const char* kExportType = "ExportTypeDXFDWG";
constexpr const char* kWorkingFolder = "RepertoireTravail";

CString ReadString(CRegistry& key, const char* name) {
  CString value;
  key.GetString(name, value);
  return value;
}

DWORD ReadDWord(CRegistry& key, const char* name) {
  DWORD value = 0;
  key.GetDWord(name, value);
  return value;
}
}  // namespace

// "C:\Data" and "a.cat" give "C:\Data\a.cat", and "C:\" and "a.cat" give "C:\a.cat". The result
// holds at least the "\", even from two empty strings.
CString TovrenJoinPath(const CString& folder, const CString& name) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\') return folder + name;
  return folder + "\\" + name;
}

void CTovrenInstallation::Read() {
  CRegistry machine(HKEY_LOCAL_MACHINE, kMachineKey, "");
  m_strMainPath = ReadString(machine, "MainPath");
  m_strSharedFile = ReadString(machine, "SharedFile");
  m_strWebPage = ReadString(machine, "QuenorWebPage");
  m_strDataPath = ReadString(machine, "DataPath");
  m_strCatalogDBPath = ReadString(machine, "CatalogDBPath");
  m_strBibDBPath = ReadString(machine, "BibDBPath");
  // Values 3, 2, 10 and 5 give " 3.2 build 10.5"; the leading space lets the text follow a product
  // name directly.
  m_strVersion.Format(" %d.%d build %d.%d", static_cast<int>(ReadDWord(machine, "dwMajorVersion")),
                      static_cast<int>(ReadDWord(machine, "dwMinorVersion")),
                      static_cast<int>(ReadDWord(machine, "dwBuildVersion")),
                      static_cast<int>(ReadDWord(machine, "dwDataVersion")));
  // The sub-key holds file names relative to the data path, so DataPath must have been read before
  // these joins.
  CRegistry planner(HKEY_LOCAL_MACHINE, CString(kMachineKey) + "\\Tovren", "");
  m_strCatalogFile = TovrenJoinPath(m_strDataPath, ReadString(planner, "CatalogFile"));
  m_strTessikFile = TovrenJoinPath(m_strDataPath, ReadString(planner, "HTessikFile"));
  m_strTabletFile = TovrenJoinPath(m_strDataPath, ReadString(planner, "TabletFile"));
  m_strLogFile = TovrenJoinPath(m_strMainPath, "\\Log\\tovren.log");
}

CString CTovrenInstallation::WorkingFolder(bool writeBack) const {
  CRegistry user(HKEY_CURRENT_USER, kUserKey, "");
  CString folder = ReadString(user, kWorkingFolder);
  if (!folder.IsEmpty()) return folder;
  folder = m_strMainPath + "\\Project";
  // Without writeBack the default is not stored, so it keeps following the main path.
  if (writeBack) user.SetString(kWorkingFolder, folder);
  return folder;
}

void CTovrenInstallation::SetWorkingFolder(const CString& folder) const {
  CRegistry user(HKEY_CURRENT_USER, kUserKey, "");
  user.SetString(kWorkingFolder, folder);
}

CString CTovrenInstallation::ExamplesFolder() const { return m_strMainPath + "\\Type"; }

bool CTovrenInstallation::HasExample() const {
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  bool found = false;
  // The search pattern has no folder, so FindFirstFile looks in the current directory. That
  // directory is shared by the whole process, hence the switch back; if the folder cannot be
  // entered, nothing has changed and the answer is false.
  if (SetCurrentDirectory(ExamplesFolder())) {
    CString pattern;
    pattern.LoadString(27004);  // "*.qtv"
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    found = find != INVALID_HANDLE_VALUE;
    if (found) FindClose(find);
    SetCurrentDirectory(previous);
  }
  return found;
}

DWORD CTovrenInstallation::ReadExportType() {
  CRegistry user(HKEY_CURRENT_USER, kUserKey, "");
  DWORD type = 0;
  // A value the user already has wins; once copied, later changes to the machine-wide value no
  // longer reach this user.
  if (user.GetDWord(kExportType, type) == ERROR_SUCCESS) return type;
  CRegistry machine(HKEY_LOCAL_MACHINE, kMachineKey, "");
  machine.GetDWord(kExportType, type);
  user.SetDWord(kExportType, type);
  return type;
}

void CTovrenInstallation::WriteExportType(DWORD type) {
  CRegistry common(HKEY_CURRENT_USER, kCommonKey, "");
  common.SetDWord(kExportType, type);
  CRegistry user(HKEY_CURRENT_USER, kUserKey, "");
  user.SetDWord(kExportType, type);
}
