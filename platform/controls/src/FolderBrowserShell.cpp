// The shell's pieces beside the folder browser: its allocator, item id
// lists of folders, SHGetPathFromIDList and FindExecutable.
#include <windows.h>

#include "FileDialogNames.h"
#include "controls/ShellBrowse.h"
#include "win32/ByteIO.h"
#include "win32/PathMap.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

// Keeps folder paths as item id lists in memory from one process-wide allocator, and finds the
// program that opens a file. PathToIDList writes a list and SHGetPathFromIDList reads it back
// through ReadIdList, which relies on the block size the allocator recorded. FindExecutable works
// apart from these: it resolves the path, then FindProgramFor tries the file itself, the
// registry's classes and the desktop's MIME associations in that order. Helper programs started on
// the way inherit this environment.
extern char** environ;

namespace {

// The C runtime's blocks, with their sizes kept so that an id list is
// never read past its block.
class ShellAllocator final : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID, void** ppvObject) override {
    if (!ppvObject) return E_INVALIDARG;
    *ppvObject = this;
    return S_OK;
  }
  ULONG AddRef() override { return 2; }  // lives as long as the process
  ULONG Release() override { return 1; }
  void* Alloc(SIZE_T cb) override {
    // A request for zero bytes still gets a block of its own, so null means failure alone. The
    // recorded size stays 0.
    void* block = std::malloc(cb ? cb : 1);
    if (block) {
      std::lock_guard lock(mutex_);
      sizes_[block] = cb;
    }
    return block;
  }
  void* Realloc(void* pv, SIZE_T cb) override {
    if (!pv) return Alloc(cb);
    // The lock covers realloc as well as the map. Otherwise another thread could be given the old
    // address and record it, and the erase below would then drop that thread's entry.
    std::lock_guard lock(mutex_);
    if (!sizes_.count(pv)) return nullptr;
    void* block = std::realloc(pv, cb ? cb : 1);
    // On failure the old block is still valid and its entry is untouched, so the caller goes on
    // owning it.
    if (!block) return nullptr;
    sizes_.erase(pv);
    sizes_[block] = cb;
    return block;
  }
  void Free(void* pv) override {
    if (!pv) return;
    std::lock_guard lock(mutex_);
    // A block of the C runtime that is not ours is freed all the same.
    sizes_.erase(pv);
    std::free(pv);
  }
  SIZE_T GetSize(void* pv) override {
    std::lock_guard lock(mutex_);
    auto it = sizes_.find(pv);
    // The -1 answer marks a pointer that is not the start of a recorded block. ReadIdList uses it
    // to refuse foreign pointers and pointers into the middle of a list.
    return it == sizes_.end() ? SIZE_T(-1) : it->second;
  }
  int DidAlloc(void* pv) override {
    std::lock_guard lock(mutex_);
    return sizes_.count(pv) ? 1 : 0;
  }
  void HeapMinimize() override {}
  size_t Count() {
    std::lock_guard lock(mutex_);
    return sizes_.size();
  }

 private:
  std::mutex mutex_;
  std::map<void*, SIZE_T> sizes_;
};

ShellAllocator& Allocator() {
  // Created on first use and not destroyed, so blocks can still be freed by code that runs while
  // the process exits.
  static auto* allocator = new ShellAllocator;
  return *allocator;
}

// The folder names of an id list; false for a list that is damaged or not
// a block of the shell's allocator.
bool ReadIdList(LPCITEMIDLIST pidl, std::vector<std::string>& names) {
  void* block = const_cast<ITEMIDLIST*>(pidl);
  const SIZE_T size = Allocator().GetSize(block);
  if (!pidl || size == SIZE_T(-1)) return false;
  tv::ByteReader reader(pidl, size);
  for (;;) {
    const size_t cb = reader.U16();
    if (!reader.ok()) return false;
    if (cb == 0) return true;
    // The size counts its own two bytes: 1 cannot be right and 2 would be an empty name. The name
    // "tmp" has size 5.
    if (cb <= 2) return false;
    const auto bytes = reader.View(cb - 2);
    if (!reader.ok()) return false;
    std::string name(bytes.begin(), bytes.end());
    // A separator inside a name would add a level to the path, and a null would cut it short. The
    // explicit length 3 keeps the null in the search set.
    if (name.find_first_of(std::string("\\/\0", 3)) != std::string::npos) return false;
    names.push_back(std::move(name));
  }
}

// ---- FindExecutable ---------------------------------------------------------------

// The standard output of a program run with these arguments (never through
// a shell); empty when it cannot run or fails.
std::string OutputOf(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end before reading, or read would never see the end of the
  // output.
  close(pipeEnds[1]);
  std::string output;
  if (started == 0) {
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after the output is drained, since a child that fills the pipe would otherwise
  // block while the parent waits for it. When the start failed there is no child, and the test
  // stops before waitpid.
  if (started != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r' || output.back() == ' ')) output.pop_back();
  return output;
}

// The user's own folder comes first, so ProgramOfDesktopEntry prefers a user's entry to a system
// one with the same id.
std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> folders;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && *dataHome)
    folders.push_back(std::string(dataHome) + "/applications");
  else if (home)
    folders.push_back(std::string(home) + "/.local/share/applications");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty()) folders.push_back(dir + "/applications");
  return folders;
}

// The program of a desktop entry's Exec line (its first word).
std::string ProgramOfDesktopEntry(const std::string& desktopId) {
  for (const auto& folder : ApplicationFolders()) {
    std::ifstream file(folder + "/" + desktopId);
    if (!file) continue;
    bool inEntry = false;
    for (std::string line; std::getline(file, line);) {
      // Other groups of the file, such as extra actions, can have Exec lines too; those are
      // skipped.
      if (!line.empty() && line.front() == '[') inEntry = line == "[Desktop Entry]";
      if (!inEntry || !line.starts_with("Exec=")) continue;
      std::string exec = line.substr(5);
      // For "/opt/my app/run" in quotes followed by %f, the closing quote is at index 16 and 15
      // characters are taken. Unquoted, "viewer %U" is cut at the space to "viewer".
      if (exec.starts_with("\"")) return exec.substr(1, exec.find('"', 1) - 1);
      return exec.substr(0, exec.find(' '));
    }
  }
  return {};
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  // The regular-file test matters because folders usually carry the execute permission as well.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string OnSearchPath(const std::string& program) {
  // A name with a slash is taken as a path and not searched for. An empty name matches nothing
  // below, because dir + "/" is a folder.
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && IsExecutableFile(dir + "/" + program)) return dir + "/" + program;
  return {};
}

// The default value of a key of HKEY_CLASSES_ROOT; empty when none.
std::string ClassesValue(const std::string& subKey) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char text[1024] = "";
  // One byte is held back so that text stays terminated. The stored size may or may not count a
  // terminator, hence strnlen below.
  DWORD type = 0, size = sizeof text - 1;
  const LONG read = RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return std::string(text, strnlen(text, size));
}

// The program that the registry's file classes associate with the file's
// extension (".pdf" -> its class -> "shell\open\command"): the command's
// first word, looked up in the program folders when it names no path.
std::string ProgramOfClass(const std::string& linuxPath) {
  const size_t slash = linuxPath.rfind('/');
  const size_t dot = linuxPath.rfind('.');
  // A dot before the last slash belongs to a folder: "/srv/a.b/readme" has its dot at 6 and its
  // slash at 8, so the file has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  const std::string fileClass = ClassesValue(tv::Utf8ToAnsi(linuxPath.substr(dot)));
  if (fileClass.empty()) return {};
  const std::string command = ClassesValue(fileClass + "\\shell\\open\\command");
  const std::vector<std::string> words = tv::SplitCommandLine(command);
  if (words.empty() || words.front().empty()) return {};
  const std::string named = tv::AnsiToUtf8(words.front());
  if (named.find_first_of("\\/") != std::string::npos) {
    const std::string path = tv::LinuxPath(words.front());
    return IsExecutableFile(path) ? path : std::string();
  }
  if (const std::string here = tv::ProgramFolder() + "/" + named; IsExecutableFile(here)) return here;
  return OnSearchPath(named);
}

// Follows FindExecutable's convention that values above 32 mean success; program holds a usable
// path just in that case.
INT_PTR FindProgramFor(const std::string& linuxPath, std::string& program) {
  if (IsExecutableFile(linuxPath)) {
    program = linuxPath;
    return 42;
  }
  program = ProgramOfClass(linuxPath);
  if (!program.empty()) return 42;
  // Two queries are needed: the first gives the file's MIME type, the second the desktop entry
  // that is the default for that type.
  const std::string mime = OutputOf({"xdg-mime", "query", "filetype", linuxPath});
  if (mime.empty()) return SE_ERR_NOASSOC;
  const std::string desktopId = OutputOf({"xdg-mime", "query", "default", mime});
  if (desktopId.empty()) return SE_ERR_NOASSOC;
  program = OnSearchPath(ProgramOfDesktopEntry(desktopId));
  return program.empty() ? SE_ERR_NOASSOC : 42;
}

}  // namespace

HRESULT SHGetMalloc(LPMALLOC* ppMalloc) {
  if (!ppMalloc) return E_INVALIDARG;
  *ppMalloc = &Allocator();
  return S_OK;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath) {
  if (!pszPath) return FALSE;
  // Cleared first, so a list that is refused or too long leaves an empty string. The buffer must
  // hold MAX_PATH bytes, terminator included.
  pszPath[0] = '\0';
  std::vector<std::string> names;
  if (!ReadIdList(pidl, names)) return FALSE;
  std::string path;
  for (const auto& name : names) {
    path += '\\';
    path += name;
  }
  // A list without names stands for the root.
  if (path.empty()) path.push_back('\\');
  if (path.size() >= MAX_PATH) return FALSE;
  std::memcpy(pszPath, path.c_str(), path.size() + 1);
  return TRUE;
}

HINSTANCE FindExecutable(LPCSTR lpFile, LPCSTR lpDirectory, LPSTR lpResult) {
  auto result = [](INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); };
  if (lpResult) lpResult[0] = '\0';
  if (!lpFile || !*lpFile || !lpResult) return result(SE_ERR_FNF);
  std::string path = lpFile;
  if (!tv::cdlg::IsAbsolutePath(path) && lpDirectory && *lpDirectory) path = tv::cdlg::JoinPath(lpDirectory, path);
  const std::string linuxPath = tv::LinuxPath(path);
  struct stat info;
  if (::stat(linuxPath.c_str(), &info) != 0) {
    // Separates a missing file in an existing folder (SE_ERR_FNF) from a missing folder
    // (SE_ERR_PNF).
    const std::string folder = tv::LinuxPath(tv::cdlg::FolderOf(tv::cdlg::NormalPath(path)));
    return result(::stat(folder.c_str(), &info) == 0 ? SE_ERR_FNF : SE_ERR_PNF);
  }
  std::string program;
  const INT_PTR found = FindProgramFor(linuxPath, program);
  if (found <= 32) return result(found);
  const std::string windows = tv::WindowsPath(program);
  if (windows.size() >= MAX_PATH) return result(SE_ERR_NOASSOC);
  std::memcpy(lpResult, windows.c_str(), windows.size() + 1);
  return result(found);
}

namespace tv {

LPITEMIDLIST PathToIDList(const char* ansiPath) {
  if (!ansiPath || !*ansiPath) return nullptr;
  const std::string path = cdlg::NormalPath(ansiPath);
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter writer(bytes);
  // Skips the leading "\". For "\tmp\log" the loop writes two entries of 5 bytes and the end mark
  // adds 2, 12 bytes in all; the root gives the end mark alone.
  size_t start = 1;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    // The cap leaves room for the size word's own two bytes, so length + 2 is at most 0xFFFF and
    // cannot wrap to a small number.
    const size_t length = std::min<size_t>(end - start, 0xFFFF - 2);
    writer.U16(std::uint16_t(length + 2));
    for (size_t i = 0; i < length; ++i) writer.U8(std::uint8_t(path[start + i]));
    start = end + 1;
  }
  writer.U16(0);
  void* block = Allocator().Alloc(bytes.size());
  if (!block) return nullptr;
  std::memcpy(block, bytes.data(), bytes.size());
  return static_cast<LPITEMIDLIST>(block);
}

// Counts the blocks handed out and not yet freed, which shows lists that a caller forgot to
// release.
size_t ShellBlockCount() { return Allocator().Count(); }

}  // namespace tv
