/*
 * Turns the program's arguments into a shell command, file and printer names, and start-up flags.
 * ParseCommandLine sorts each argument into switch or name and hands it to ParseParam, which
 * stores it and lets ParseLast settle the command after the final one. Results build up in the
 * object, so the order of arguments matters. With no arguments ParseLast doesn't run and the
 * constructor's defaults stand.
 */
#include "framework/CommandLineInfo.h"

#include "win32/WinText.h"

#include <cstring>
#include <sys/stat.h>

namespace {

bool Is(const char* param, const char* name) { return std::strcmp(param, name) == 0; }

bool IsNoCase(const char* param, const char* name) { return tv::AnsiCompareNoCase(param, name) == 0; }

// On Linux an absolute path starts with the switch character "/": an
// argument that names an existing file is a file name, not a switch.
bool IsExistingFile(const char* utf8Path) {
  struct stat info {};
  // A directory is not a regular file, so "/tmp" still counts as a switch.
  return stat(utf8Path, &info) == 0 && S_ISREG(info.st_mode);
}

bool IsSwitch(const char* utf8Arg) {
  if (utf8Arg[0] == '-') return true;
  return utf8Arg[0] == '/' && !IsExistingFile(utf8Arg);
}

}  // namespace

CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew) {}

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

// The print and DDE switches are matched with their case, the others
// without, as the shell and the registration tools write them either way.
void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  // A switch that matches no branch is ignored.
  if (Is(pszParam, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (Is(pszParam, "p")) {
    m_nShellCommand = FilePrint;
  } else if (IsNoCase(pszParam, "Register") || IsNoCase(pszParam, "Regserver")) {
    m_nShellCommand = AppRegister;
  } else if (IsNoCase(pszParam, "Unregister") || IsNoCase(pszParam, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (Is(pszParam, "dde")) {
    m_nShellCommand = FileDDE;
  } else if (IsNoCase(pszParam, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (IsNoCase(pszParam, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  // The first name is the file. Further names count only once "pt" has been seen: "-pt a.txt prn
  // drv port" fills all four fields, while "a.txt prn" drops the second name.
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  // Only the default command becomes FileOpen; a print or DDE command keeps its meaning with a
  // file name.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

namespace tv {

void ParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i] ? argv[i] : "";
    const std::string param = Utf8ToAnsi(arg);
    // The test uses the original UTF-8 bytes, since stat needs the path as the file system has it.
    const bool isFlag = IsSwitch(arg);
    const BOOL bLast = (i + 1 == argc) ? TRUE : FALSE;
    // Just one switch character is removed, so "--p" arrives as "-p" and matches nothing.
    rCmdInfo.ParseParam(param.c_str() + (isFlag ? 1 : 0), isFlag ? TRUE : FALSE, bLast);
  }
}

}  // namespace tv
