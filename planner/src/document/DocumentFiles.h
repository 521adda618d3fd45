#pragma once
// Small helpers of the project document's files, shared by its sources.
#include <afxwin.h>
#include <windows.h>

#include <algorithm>

#include "../../resources/TovrenIds.h"
#include "app/TovrenApp.h"
#include "pelmic/LogFile.h"
#include "pelmic/Registry.h"

namespace tovrendoc {

// The planner's application, none in a tool or a windowless test.
inline CTovrenApp* PlannerApp() { return dynamic_cast<CTovrenApp*>(AfxGetApp()); }

// The running planner's service mode; 0 without it.
inline int ServiceMode() {
  const CTovrenApp* pApp = PlannerApp();
  return pApp ? pApp->GetServiceMode() : 0;
}

inline void Log(const CString& text) { CLogFile::LogLine(text, static_cast<DWORD>(-1)); }

// The installation values: the application's, else read now.
inline CTovrenInstallation Installation() {
  if (const CTovrenApp* pApp = PlannerApp()) return pApp->GetInstallation();
  CTovrenInstallation install;
  install.Read();
  return install;
}

// The path with its extension (from the last dot of the file name) replaced.
inline CString WithExtension(const CString& path, const CString& extension) {
  const int dot = path.ReverseFind('.');
  const int folder = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return (dot > folder ? path.Left(dot) : path) + extension;
}

// The file name without folder and extension.
inline CString FileTitleOf(const CString& path) {
  const int folder = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  const CString name = path.Mid(folder + 1);
  const int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

// The project file's extension, ".qtv" (string 27004 "*.qtv" without its
// first character).
inline CString ProjectExtension() {
  CString pattern;
  pattern.LoadString(IDS_TOVREN_EXTENSION);
  return pattern.Mid(1);
}

// The bill of materials' file beside the project, ".dat" (string 27219).
inline CString DatExtension() {
  CString dat;
  dat.LoadString(IDS_TOVREN_EXT_DAT);
  return dat;
}

// The machine-wide picture folder "BrovanePictDir"; empty when missing.
inline CString PictureFolder() {
  CString folder;
  CRegistry(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "").GetString("BrovanePictDir", folder);
  return folder;
}

// The service-mode exchange folder, "BrovanePictDir" + "Temp\\"; empty when
// that value is empty or relative, as its files are deleted: a relative
// one would name a folder below wherever the program happens to run.
inline CString ExchangeFolder() {
  const CString pictures = PictureFolder();
  if (pictures.IsEmpty() || (pictures[0] != '/' && pictures[0] != '\\')) {
    Log("Service mode: \"BrovanePictDir\" is empty or not a full path (\"" + pictures +
        "\"): no exchange folder");
    return CString();
  }
  // The folder's own separator throughout: a full path of this system
  // ("/...") never takes a "\\" in its middle.
  const char separator = pictures.Find('\\') < 0 ? '/' : '\\';
  CString folder = pictures;
  while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
    folder = folder.Left(folder.GetLength() - 1);
  return folder + separator + "Temp" + separator;
}

// Service mode 1: the caller's order cannot be carried out (see
// CTovrenApp::RefuseOrder); nothing outside the running planner.
inline void RefuseOrder(const CString& reason) {
  if (CTovrenApp* pApp = PlannerApp(); pApp && pApp->GetServiceMode() == 1) pApp->RefuseOrder(reason);
}

inline bool FileExists(const CString& path) { return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace tovrendoc
