#pragma once
// Starting programs and opening documents.
//
// A program name is looked up in the installation's program folder (the
// folder of the running executable) and then in PATH, or taken as a path
// when it holds a folder; a trailing ".exe" is dropped, as the installed
// programs have none. A command line is split into arguments by the
// original's rules (see tv::SplitCommandLine) and handed to the program as a
// list: no shell ever sees it. Arguments and paths are converted from ANSI
// to UTF-8 at this boundary. Process handles are waitable and signalled when
// the process ends; ended children are always reaped.
#include "win32/WinError.h"
#include "win32/WinThread.h"
#include "win32/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

#include "win32/WinShowCommands.h"

#define DEBUG_PROCESS 0x00000001
#define DEBUG_ONLY_THIS_PROCESS 0x00000002
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define IDLE_PRIORITY_CLASS 0x00000040
#define HIGH_PRIORITY_CLASS 0x00000080
#define REALTIME_PRIORITY_CLASS 0x00000100
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define CREATE_UNICODE_ENVIRONMENT 0x00000400
#define BELOW_NORMAL_PRIORITY_CLASS 0x00004000
#define ABOVE_NORMAL_PRIORITY_CLASS 0x00008000
#define CREATE_NO_WINDOW 0x08000000

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESIZE 0x00000002
#define STARTF_USEPOSITION 0x00000004
#define STARTF_USESTDHANDLES 0x00000100

typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA, STARTUPINFO, *LPSTARTUPINFO;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// lpApplicationName, when given, names the program and lpCommandLine holds
// its arguments after the program's own name; otherwise the first word of
// lpCommandLine names it. bInheritHandles, the show state and the creation
// flags are accepted and have no effect (CREATE_SUSPENDED is not
// supported for processes); lpEnvironment must be null. A program that is
// not found fails with ERROR_FILE_NOT_FOUND, a missing lpCurrentDirectory
// with ERROR_DIRECTORY.
BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFOA lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation);
#define CreateProcessA CreateProcess

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
// Kills the process; its exit code becomes uExitCode.
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);

// Above 31 when the program was started; otherwise 0 (out of resources),
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND or ERROR_BAD_FORMAT.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#ifndef ERROR_BAD_FORMAT
#define ERROR_BAD_FORMAT 11L
#endif
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32

// Verb "open" (or none): a program (a file without extension or with
// ".exe", found as above) is run with lpParameters as its command line and
// lpDirectory as its folder; a document, a folder or an address
// ("http://...", "mailto:...") is handed to the desktop's opener
// (xdg-open). "print" and other verbs have no association here. Returns a
// value above 32 on success; SE_ERR_FNF / SE_ERR_PNF for a missing file or
// folder, SE_ERR_NOASSOC when nothing can open it, SE_ERR_ACCESSDENIED,
// ERROR_BAD_FORMAT.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);
#define ShellExecuteA ShellExecute
// The program the desktop opens lpFile with (lpFile taken in lpDirectory
// when it is relative), as a path into lpResult (MAX_PATH bytes): a value
// above 32; SE_ERR_FNF / SE_ERR_PNF for a missing file or folder,
// SE_ERR_NOASSOC when no program is associated. A program is its own.
// (Implemented with the shell's other pieces in platform/controls.)
HINSTANCE FindExecutable(LPCSTR lpFile, LPCSTR lpDirectory, LPSTR lpResult);
#define FindExecutableA FindExecutable

namespace tv {

// A command line split into its arguments as the original's C runtime does:
// blanks (space, tab) separate arguments outside double quotes; a double
// quote starts or ends a quoted part and is dropped, "" inside a quoted
// part is one literal quote; 2n backslashes before a quote become n and the
// quote acts, 2n+1 become n and a literal quote; other backslashes are kept.
// The first argument (the program's name) ends at the first blank, or at
// its closing quote, and keeps its backslashes.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// The same for a list of arguments only (no program name in front).
std::vector<std::string> SplitArguments(std::string_view arguments);

// The folder programs are looked up in first (UTF-8, no trailing "/"): the
// running executable's folder, or the one a test set.
std::string ProgramFolder();
// Empty gives back the executable's folder.
void SetProgramFolder(const std::string& folderUtf8);

// CreateProcess with an argument vector instead of a command line: the
// program (found as CreateProcess finds it) gets exactly these arguments
// (ANSI, after its own name), never re-split or seen by a shell.
BOOL CreateProcessWithArguments(LPCSTR program, const std::vector<std::string>& arguments, LPCSTR folder,
                                LPPROCESS_INFORMATION processInformation);

}  // namespace tv
