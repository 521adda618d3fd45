#pragma once
// The installation values of the planner: the machine-wide key
// "Software\Quenor\TovrenPlan" and its "\Tovren" sub-key, read once at
// start-up; and the per-user values under "...\Tovren\" (working folder,
// export type). An empty value leaves its field empty.
#include <afx.h>

// The planner's path join: a "\" between folder and name unless the folder
// already ends with one; the name is appended unchanged.
CString TovrenJoinPath(const CString& folder, const CString& name);

struct CTovrenInstallation {
  static const char* const kMachineKey;    // "Software\Quenor\TovrenPlan"
  static const char* const kUserKey;       // ...followed by "\Tovren\"
  static const char* const kCommonKey;     // ...followed by "\Common\"

  CString m_strMainPath;
  CString m_strDataPath;
  CString m_strSharedFile;
  CString m_strCatalogDBPath;
  CString m_strBibDBPath;
  CString m_strWebPage;
  CString m_strCatalogFile;
  CString m_strTessikFile;
  CString m_strTabletFile;
  CString m_strVersion;  // " %d.%d build %d.%d"
  CString m_strLogFile;

  void Read();

  // "RepertoireTravail", else MainPath + "\Project"; writeBack stores that
  // default as the per-user value (the Open command and the save dialog do).
  CString WorkingFolder(bool writeBack) const;
  void SetWorkingFolder(const CString& folder) const;
  // MainPath + "\Type".
  CString ExamplesFolder() const;
  // Whether the examples folder holds a project; the current directory is
  // the same afterwards.
  bool HasExample() const;

  // The per-user export type, copied there from the machine-wide value
  // when the user has none.
  static DWORD ReadExportType();
  // The export format dialog's choice: under "\Common\" as the original
  // did, and under "\Tovren\" so that the next start reads it back.
  static void WriteExportType(DWORD type);
};
