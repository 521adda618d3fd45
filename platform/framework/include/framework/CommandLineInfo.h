#pragma once
// CCommandLineInfo: what the program's command line asks the framework to do
// at start-up (open a file, print it, serve embedding or automation, register
// itself). CWinApp::ParseCommandLine hands each argument to ParseParam, with
// its leading "/" or "-" taken off and bFlag set for a switch, and bLast set
// for the last argument; a derived class overrides ParseParam to see every
// argument and calls this one to keep the shell commands working.
#include "framework/Object.h"
#include "framework/String.h"

class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo();
  ~CCommandLineInfo() override;

  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash;
  BOOL m_bRunEmbedded;
  BOOL m_bRunAutomated;

  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1
  } m_nShellCommand;

  // The document named on the command line; with "/pt" the printer, its
  // driver and its port follow it.
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

namespace tv {

// The argument loop of CWinApp::ParseCommandLine: argv as main() received it
// (UTF-8, argv[0] the program, which is skipped). Each argument is turned
// into the program's code page; one that starts with "/" or "-" is a switch
// and reaches ParseParam without that character, except that an argument
// starting with "/" that names an existing file is a file name (an absolute
// Linux path).
void ParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, char** argv);

}  // namespace tv
