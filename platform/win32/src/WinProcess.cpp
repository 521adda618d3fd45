/*
 * Starts Linux child processes behind the Win32 process and shell calls. A request is split into
 * arguments with Windows quoting rules, its program name is looked up as a Linux path, and Spawn
 * launches the result and gives the child a detached watcher thread. The watcher and
 * TerminateProcess share the child's state under the wait lock: the exit code is published there
 * before the pid is released, and that order keeps a kill from hitting a stranger. ShellExecute
 * sorts its target into address, program or document and sends addresses and documents to the
 * desktop's opener. Errors travel as Win32 codes and are turned into the small return values of
 * WinExec and ShellExecute at the very end.
 */
#include "win32/WinProcess.h"

#include "ThreadObject.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// ---- command lines ------------------------------------------------------------

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// The program's name: quotes toggle and are dropped, backslashes are plain,
// a blank outside quotes ends it. Returns the position after it.
size_t ReadProgramName(std::string_view line, std::string& name) {
  // No backslash escapes here, unlike in SplitArguments: in "C:\My Tools\" the last quote closes
  // the name, where the argument rules would read \" as a literal quote.
  bool quoted = false;
  size_t at = 0;
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && IsBlank(c))
      break;
    else
      name += c;
  }
  return at;
}

}  // namespace

namespace tv {

// Splits by the Windows argument rules, in which backslashes are special just before a quote. The
// line must not begin with a program name, since that follows other rules; SplitCommandLine takes
// it off first. Blank input gives an empty list, while "" in the line gives one empty argument. A
// quote left open runs to the end of the line.
std::vector<std::string> SplitArguments(std::string_view line) {
  std::vector<std::string> arguments;
  size_t at = SkipBlanks(line, 0);
  while (at < line.size()) {
    std::string argument;
    bool quoted = false;
    while (at < line.size()) {
      // Backslashes are counted before it is known what they mean. Before a quote, 2n of them give
      // n and leave the quote a delimiter, 2n+1 give n and make it a plain character: \\\" yields
      // \" (three become one, then the quote). Before anything else they stay as they are, so
      // C:\dir keeps its one backslash.
      size_t backslashes = 0;
      while (at < line.size() && line[at] == '\\') {
        ++backslashes;
        ++at;
      }
      bool literal = true;
      if (at < line.size() && line[at] == '"') {
        if (backslashes % 2 == 0) {
          if (quoted && at + 1 < line.size() && line[at + 1] == '"')
            ++at;  // "" inside quotes: one quote, still quoted
          else {
            // A delimiter is consumed without being stored; text on either side joins into one
            // argument, so a"b c"d gives ab cd.
            literal = false;
            quoted = !quoted;
          }
        }
        backslashes /= 2;
      }
      argument.append(backslashes, '\\');
      // Tested after the backslashes are appended, so that those at the end of an argument or of
      // the line are not lost. A delimiter quote is no blank and passes through to be skipped
      // below.
      if (at >= line.size() || (!quoted && IsBlank(line[at]))) break;
      if (literal) argument += line[at];
      ++at;
    }
    arguments.push_back(std::move(argument));
    at = SkipBlanks(line, at);
  }
  return arguments;
}

// The first element is the program's name with its quotes removed: "C:\A B\x.exe" -v gives C:\A
// B\x.exe and -v. An empty or blank line gives an empty list, which CreateProcess depends on to
// report that nothing was named.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  line = line.substr(SkipBlanks(line, 0));
  if (line.empty()) return {};
  std::string program;
  const size_t end = ReadProgramName(line, program);
  std::vector<std::string> arguments{program};
  for (auto& argument : SplitArguments(line.substr(end))) arguments.push_back(std::move(argument));
  return arguments;
}

}  // namespace tv

// ---- finding programs -----------------------------------------------------------

namespace tv {
namespace {

// Guards the override string. Both are function-local statics, so they are built on first use and
// can be called from the start-up code of other units.
std::mutex& ProgramFolderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& ProgramFolderOverride() {
  static std::string folder;
  return folder;
}

// readlink writes no terminating zero, hence the cut to the returned length. /opt/app/tool gives
// /opt/app; /tool gives "/", because the text before its slash would be empty. Without a readable
// link the current folder stands in.
std::string ExecutableFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return ".";
  path.resize(static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Returns a copy made under the lock, so a later SetProgramFolder cannot change the string while a
// caller reads it. The executable's own folder is worked out once, on the first call that finds no
// override.
std::string ProgramFolder() {
  std::lock_guard lock(ProgramFolderMutex());
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  static const std::string folder = ExecutableFolder();
  return folder;
}

// An empty folder removes the override and brings back the executable's own folder.
void SetProgramFolder(const std::string& folderUtf8) {
  std::lock_guard lock(ProgramFolderMutex());
  ProgramFolderOverride() = folderUtf8;
}

}  // namespace tv

namespace {

// The regular-file test matters because folders usually carry the execute permission too and would
// pass access alone.
bool IsProgramFile(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0;
}

// Tells "file not found" from "path not found".
bool ParentFolderExists(const std::string& path) {
  // A path without a slash lies in the current folder, which counts as existing. For /x the parent
  // is the root, spelled out because the cut would leave an empty string.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || IsFolder(slash == 0 ? "/" : path.substr(0, slash));
}

std::string_view LastComponent(std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

bool EndsWithExe(std::string_view name) {
  // Longer than four characters, so that a file called just ".exe" is not stripped down to an
  // empty name.
  return name.size() > 4 && tv::AnsiCompareNoCase(name.substr(name.size() - 4), ".exe") == 0;
}

// What a program may be called here: without ".exe" first, as given then.
std::vector<std::string> ProgramSpellings(std::string_view ansiName) {
  if (EndsWithExe(ansiName)) return {std::string(ansiName.substr(0, ansiName.size() - 4)), std::string(ansiName)};
  return {std::string(ansiName)};
}

std::vector<std::string> PathFolders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");
  // The fallback list serves an unset PATH; one that is set but empty yields no folders.
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // Empty parts, as in a::b, are dropped; a shell would take them for the current folder.
    if (!folder.empty()) folders.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

// Either a path with ERROR_SUCCESS or an empty path with the reason. Callers test whichever field
// suits them, so the two must agree.
struct Found {
  std::string path;  // UTF-8, empty when not found
  DWORD error = ERROR_SUCCESS;
};

Found FindProgramAtPath(std::string_view ansiName) {
  for (const auto& spelling : ProgramSpellings(ansiName)) {
    const std::string path = tv::LinuxPath(spelling);
    if (IsProgramFile(path)) return {path};
  }
  // No spelling could be run, so the name as given decides the error: a folder is "access denied",
  // another existing file "bad format", and for a missing one the parent folder tells "file" from
  // "path not found".
  const std::string path = tv::LinuxPath(ansiName);
  if (Exists(path)) return {"", static_cast<DWORD>(IsFolder(path) ? ERROR_ACCESS_DENIED : ERROR_BAD_EXE_FORMAT)};
  return {"", static_cast<DWORD>(ParentFolderExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND)};
}

// The program folder comes before PATH, as on Windows. In PATH the folder outranks the spelling:
// with tool.exe in the first folder and tool in the second, tool.exe wins.
Found FindProgramInFolders(std::string_view ansiName) {
  const std::string programFolder = tv::ProgramFolder();
  const auto spellings = ProgramSpellings(ansiName);
  for (const auto& spelling : spellings) {
    const std::string exact = programFolder + "/" + tv::AnsiToUtf8(spelling);
    if (IsProgramFile(exact)) return {exact};
    // The system spells names as the original did ("Mailvek.exe").
    const std::string matched = tv::LinuxPath(tv::WindowsPath(programFolder) + "\\" + spelling);
    if (IsProgramFile(matched)) return {matched};
  }
  for (const auto& folder : PathFolders()) {
    for (const auto& spelling : spellings) {
      const std::string path = folder + "/" + tv::AnsiToUtf8(spelling);
      if (IsProgramFile(path)) return {path};
    }
  }
  return {"", ERROR_FILE_NOT_FOUND};
}

Found FindProgram(std::string_view ansiName) {
  if (ansiName.empty()) return {"", ERROR_FILE_NOT_FOUND};
  // A name with a separator is looked up at that place alone and never searched for in the
  // folders.
  if (ansiName.find_first_of("\\/") != std::string_view::npos) return FindProgramAtPath(ansiName);
  return FindProgramInFolders(ansiName);
}

}  // namespace

// ---- processes ----------------------------------------------------------------

namespace {

// A child process. Its state is under the wait lock; once `exited` is set
// the child has been (or is being) reaped and its pid means nothing.
class ProcessObject : public tv::Waitable {
 public:
  explicit ProcessObject(pid_t pid)
      : pid(pid), mainThread(std::make_shared<tv::ThreadObject>(static_cast<DWORD>(pid))) {}
  bool IsSignaled() const override { return exited; }

  // Valid for kill while `exited` is false and the wait lock is held; afterwards it serves as an
  // identifier.
  const pid_t pid;
  // Stands for the child's first thread, whose id on Linux equals the pid. WatchChild finishes it
  // together with the process.
  const std::shared_ptr<tv::ThreadObject> mainThread;
  bool exited = false;
  DWORD exitCode = STILL_ACTIVE;
  // The exit code asked for in TerminateProcess. SIGKILL cannot carry one, so it is kept here for
  // ExitCodeOf.
  std::optional<DWORD> terminatedWith;
};

DWORD ExitCodeOf(const siginfo_t& info, const ProcessObject& process) {
  // A child that ended by itself keeps its own code, even if TerminateProcess was called just
  // before the end was noticed. The requested code counts when SIGKILL really was the cause; a
  // kill from elsewhere gives 128 + 9 = 137.
  if (info.si_code == CLD_EXITED) return static_cast<DWORD>(info.si_status);
  if (process.terminatedWith && info.si_status == SIGKILL) return *process.terminatedWith;
  return 128 + static_cast<DWORD>(info.si_status);  // killed by a signal, as shells report it
}

// Runs in a thread of its own per child: waits for the end without reaping,
// publishes the exit code under the wait lock (so TerminateProcess never
// signals a recycled pid), then reaps.
void WatchChild(std::shared_ptr<ProcessObject> process) {
  siginfo_t info{};
  int result;
  do {
    // WNOWAIT leaves the dead child as a zombie, so the system cannot hand its pid to a new
    // process until the waitpid below.
    result = waitid(P_PID, static_cast<id_t>(process->pid), &info, WEXITED | WNOWAIT);
  } while (result == -1 && errno == EINTR);
  // Process and main thread change in one step, so nobody holding the lock sees one ended and the
  // other running. If waitid failed, the end is still published, with 0xFFFFFFFF, so that waiters
  // are released.
  tv::ChangeWaitState([&] {
    process->exitCode = result == 0 ? ExitCodeOf(info, *process) : 0xFFFFFFFF;
    process->exited = true;
    process->mainThread->exitCode = process->exitCode;
    process->mainThread->finished = true;
  });
  // Reaps after publishing, never before. It repeats when a signal interrupts the call and is
  // skipped when waitid had failed.
  while (result == 0 && waitpid(process->pid, nullptr, 0) == -1 && errno == EINTR) {
  }
}

DWORD ErrorOfErrno(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

struct Started {
  std::shared_ptr<ProcessObject> process;  // null on failure
  DWORD error = ERROR_SUCCESS;
};

// Starts the program at `path` with the arguments (UTF-8, the first being
// the program's name), in `folder` when it is not empty.
Started Spawn(const std::string& path, const std::vector<std::string>& arguments, const std::string& folder) {
  // The pointers borrow from `arguments`, which must stay unchanged until posix_spawn returns. The
  // list ends with a null pointer, as exec requires.
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Blocked and ignored signals are inherited across exec. The child therefore starts with an
  // empty mask and the default SIGPIPE, whatever this process has set for itself.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  // Returns the error number instead of setting errno. `path` is used as it stands, without a PATH
  // search, since FindProgram has already done the looking.
  const int error = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {nullptr, ErrorOfErrno(error)};

  auto process = std::make_shared<ProcessObject>(pid);
  try {
    std::thread(WatchChild, process).detach();
  } catch (const std::system_error&) {
    // Without a watcher nobody would publish the child's end or reap it, so it is stopped and
    // reaped here and the start counts as failed.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return {nullptr, ERROR_NOT_ENOUGH_MEMORY};
  }
  return {process};
}

std::vector<std::string> ToUtf8(const std::vector<std::string>& ansi) {
  std::vector<std::string> utf8;
  for (const auto& text : ansi) utf8.push_back(tv::AnsiToUtf8(text));
  return utf8;
}

// Finds the program and starts it; `arguments` are ANSI, the program's own
// name first.
Started StartProgram(std::string_view ansiProgram, std::vector<std::string> arguments,
                     const std::string& folder) {
  const Found found = FindProgram(ansiProgram);
  if (found.path.empty()) return {nullptr, found.error};
  // Converted before the first element is replaced, because the found path is UTF-8 already and
  // must not be converted twice. The list may be empty when CreateProcess got an application name
  // and no command line; the added element makes room for the path.
  arguments = ToUtf8(arguments);
  if (arguments.empty()) arguments.emplace_back();
  arguments[0] = found.path;
  return Spawn(found.path, arguments, folder);
}

// A folder given by the caller, as a Linux path; false when it is no folder.
bool WorkingFolder(LPCSTR ansiFolder, std::string& folder) {
  folder.clear();
  // No folder given is fine: `folder` stays empty and the child inherits the current one.
  if (!ansiFolder || !*ansiFolder) return true;
  folder = tv::LinuxPath(ansiFolder);
  return IsFolder(folder);
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Sets the last error itself, so callers can return FALSE straight away.
std::shared_ptr<ProcessObject> FindProcess(HANDLE hProcess) {
  auto process = tv::FindKernelObjectOf<ProcessObject>(hProcess);
  if (!process) SetLastError(ERROR_INVALID_HANDLE);
  return process;
}

}  // namespace

BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL, DWORD dwCreationFlags, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFOA,
                   LPPROCESS_INFORMATION lpProcessInformation) {
  if (!lpProcessInformation) return Fail(ERROR_INVALID_PARAMETER);
  // A custom environment and a suspended start are refused instead of ignored, since the child
  // would otherwise run in a way the caller did not ask for. The other flags, the security
  // attributes and the startup information have no effect.
  if (lpEnvironment || (dwCreationFlags & CREATE_SUSPENDED)) return Fail(ERROR_NOT_SUPPORTED);
  std::vector<std::string> arguments = tv::SplitCommandLine(lpCommandLine ? lpCommandLine : "");
  std::string program;
  if (lpApplicationName && *lpApplicationName)
    program = lpApplicationName;
  else if (!arguments.empty())
    program = arguments.front();
  else
    return Fail(ERROR_FILE_NOT_FOUND);

  std::string folder;
  if (!WorkingFolder(lpCurrentDirectory, folder)) return Fail(ERROR_DIRECTORY);
  const Started started = StartProgram(program, std::move(arguments), folder);
  if (!started.process) return Fail(started.error);

  // The caller receives two handles and has to close both, as WinExec does.
  lpProcessInformation->hProcess = tv::AddKernelObject(started.process);
  lpProcessInformation->hThread = tv::AddKernelObject(started.process->mainThread);
  lpProcessInformation->dwProcessId = static_cast<DWORD>(started.process->pid);
  lpProcessInformation->dwThreadId = static_cast<DWORD>(started.process->pid);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// Takes the arguments already separated, so nothing is quoted or split: "a b" reaches the child as
// one argument.
BOOL tv::CreateProcessWithArguments(LPCSTR program, const std::vector<std::string>& arguments, LPCSTR folder,
                                    LPPROCESS_INFORMATION processInformation) {
  if (!processInformation || !program || !*program) return Fail(ERROR_INVALID_PARAMETER);
  std::string workingFolder;
  if (!WorkingFolder(folder, workingFolder)) return Fail(ERROR_DIRECTORY);
  std::vector<std::string> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const Started started = StartProgram(program, std::move(all), workingFolder);
  if (!started.process) return Fail(started.error);
  processInformation->hProcess = tv::AddKernelObject(started.process);
  processInformation->hThread = tv::AddKernelObject(started.process->mainThread);
  processInformation->dwProcessId = static_cast<DWORD>(started.process->pid);
  processInformation->dwThreadId = static_cast<DWORD>(started.process->pid);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  if (!lpExitCode) return Fail(ERROR_INVALID_PARAMETER);
  // The pseudo handle names the calling process, which is plainly still running.
  if (hProcess == tv::CurrentProcessPseudoHandle()) {
    *lpExitCode = STILL_ACTIVE;
    return TRUE;
  }
  auto process = FindProcess(hProcess);
  if (!process) return FALSE;
  *lpExitCode = tv::ReadWaitState([&] { return process->exitCode; });
  return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  // Ends this process at once, without exit handlers or static destructors.
  if (hProcess == tv::CurrentProcessPseudoHandle()) std::_Exit(static_cast<int>(uExitCode));
  auto process = FindProcess(hProcess);
  if (!process) return FALSE;
  bool killed = false;
  // The test and the kill share one hold of the lock. WatchChild sets `exited` under it before
  // reaping, so while the flag is false the pid still belongs to this child. The code is recorded
  // before the signal, ready for ExitCodeOf. TRUE means the signal was sent; the end is published
  // later by the watcher.
  tv::ChangeWaitState([&] {
    if (process->exited) return;
    process->terminatedWith = uExitCode;
    killed = kill(process->pid, SIGKILL) == 0;
  });
  return killed ? TRUE : Fail(ERROR_ACCESS_DENIED);
}

UINT WinExec(LPCSTR lpCmdLine, UINT) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // A copy, because CreateProcess takes a writable command line.
  std::string line = lpCmdLine ? lpCmdLine : "";
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return error;
    // Callers read results above 31 as success. ERROR_BAD_EXE_FORMAT is 193 and would pass for
    // one, so it becomes ERROR_BAD_FORMAT, 11; errors without a counterpart become 0.
    if (error == ERROR_BAD_EXE_FORMAT) return ERROR_BAD_FORMAT;
    return 0;
  }
  // Closing the handles does not stop the child or its watcher, which holds a share of the object.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 33;
}

// ---- the shell ------------------------------------------------------------------

namespace {

// ShellExecute reports success by a value above 32, passed off as an instance handle.
constexpr INT_PTR kShellSuccess = 42;

HINSTANCE ShellResult(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

// "http://...", "mailto:x": a scheme of two or more characters (so that a
// drive letter is none) before a colon.
bool IsAddress(std::string_view name) {
  const size_t colon = name.find(':');
  // In C:\x the colon is at 1, so it is a path; in mailto:x it is at 6.
  if (colon == std::string_view::npos || colon < 2) return false;
  auto isSchemeChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
  };
  for (size_t i = 0; i < colon; ++i)
    if (!isSchemeChar(name[i])) return false;
  return true;
}

bool LooksLikeProgram(std::string_view name) {
  // Looks at the last component alone, so the dot in C:\v1.2\tool does not matter. notes.txt is
  // taken for a document, calc and calc.exe for possible programs.
  const std::string_view last = LastComponent(name);
  return last.find('.') == std::string_view::npos || EndsWithExe(last);
}

bool IsAbsolute(std::string_view name) {
  // Anything with a drive letter counts, even D:x without a separator.
  return (!name.empty() && (name[0] == '\\' || name[0] == '/')) || (name.size() >= 2 && name[1] == ':');
}

INT_PTR ShellErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND: return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
    case ERROR_BAD_EXE_FORMAT: return ERROR_BAD_FORMAT;
    // Every result here must stay at 32 or below to be read as a failure, so unlisted errors share
    // one small code.
    default: return SE_ERR_OOM;
  }
}

// Hands a document, folder or address (UTF-8) to the desktop's opener.
INT_PTR OpenWithDesktop(const std::string& target) {
  const Found opener = FindProgramInFolders("xdg-open");
  if (opener.path.empty()) return SE_ERR_NOASSOC;
  // Success means that the opener was started; what it then does with the target is not waited
  // for.
  const Started started = Spawn(opener.path, {opener.path, target}, "");
  return started.process ? kShellSuccess : ShellErrorOf(started.error);
}

INT_PTR OpenDocument(const std::string& ansiPath) {
  const std::string path = tv::LinuxPath(ansiPath);
  // Checked beforehand, since a failure inside the opener would not be seen here.
  if (!Exists(path)) return ParentFolderExists(path) ? SE_ERR_FNF : SE_ERR_PNF;
  return OpenWithDesktop(path);
}

INT_PTR Shell(LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory) {
  if (!file || !*file) return SE_ERR_FNF;
  const std::string_view operation = verb ? verb : "";
  const bool open = operation.empty() || tv::AnsiCompareNoCase(operation, "open") == 0;
  if (!open) return SE_ERR_NOASSOC;  // "print" included: no print association on this desktop
  if (IsAddress(file)) return OpenWithDesktop(tv::AnsiToUtf8(file));

  std::string folder;
  if (!WorkingFolder(directory, folder)) return SE_ERR_PNF;
  std::string name = file;
  // Both tests are needed: a folder such as C:\Docs looks like a program, but FindProgram reports
  // an error for it and it goes on to be opened as a document.
  if (LooksLikeProgram(name) && FindProgram(name).error == ERROR_SUCCESS) {
    std::vector<std::string> arguments{name};
    for (auto& argument : tv::SplitArguments(parameters ? parameters : "")) arguments.push_back(std::move(argument));
    const Started started = StartProgram(name, std::move(arguments), folder);
    return started.process ? kShellSuccess : ShellErrorOf(started.error);
  }
  // A relative document is meant to lie in the given directory, so C:\Docs and a.txt become
  // C:\Docs\a.txt.
  if (!IsAbsolute(name) && directory && *directory) name = std::string(directory) + "\\" + name;
  return OpenDocument(name);
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT) {
  return ShellResult(Shell(lpOperation, lpFile, lpParameters, lpDirectory));
}
