// HtmlHelp: existing help files go to the desktop's opener; every call is kept.
#include "htmlhelp.h"

#include "win32/PathMap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

std::mutex callsLock;
std::vector<tv::help::Call>& KeptCalls() {
  static auto* calls = new std::vector<tv::help::Call>;
  return *calls;
}

bool IsFile(const std::string& linuxPath) {
  struct stat info {};
  return stat(linuxPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An absolute path, so that a name beginning with "-" can never pass for an
// option of the opener.
std::string Absolute(const std::string& linuxPath) {
  if (!linuxPath.empty() && linuxPath[0] == '/') return linuxPath;
  char folder[4096];
  if (!getcwd(folder, sizeof folder)) return linuxPath;
  return std::string(folder) + "/" + linuxPath;
}

// The commands that show a file; the others (closing, set-up) open nothing.
bool Shows(UINT command) {
  switch (command) {
    case HH_DISPLAY_TOPIC:
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
    case HH_DISPLAY_SEARCH:
    case HH_HELP_CONTEXT:
    case HH_KEYWORD_LOOKUP:
    case HH_ALINK_LOOKUP: return true;
    default: return false;
  }
}

// "C:\help\Tovren.chm::/topic.htm>main": the file is the part before "::"
// and ">".
std::string FileOf(const std::string& given) {
  std::string file = given;
  if (const size_t window = file.find('>'); window != std::string::npos) file.resize(window);
  if (const size_t topic = file.find("::"); topic != std::string::npos) file.resize(topic);
  return file;
}

bool Open(const std::string& given) {
  const std::string file = FileOf(given);
  if (file.empty()) return false;
  const std::string path = Absolute(tv::LinuxPath(file));
  if (!IsFile(path)) return false;
  const std::string ansiPath = tv::WindowsPath(path);
  const auto result = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", ansiPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

// Handed to the platform when the library loads.
[[maybe_unused]] const bool kHandedOver = (tv::SetHtmlHelpProc(&HtmlHelpA), true);

}  // namespace

extern "C" HWND HtmlHelpA(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  const std::string file = pszFile ? pszFile : "";
  const bool opened = Shows(uCommand) && Open(file);
  std::lock_guard guard(callsLock);
  KeptCalls().push_back(tv::help::Call{hwndCaller, file, uCommand, dwData, opened});
  return nullptr;
}

namespace tv::help {

std::vector<Call> Calls() {
  std::lock_guard guard(callsLock);
  return KeptCalls();
}

void ResetCalls() {
  std::lock_guard guard(callsLock);
  KeptCalls().clear();
}

}  // namespace tv::help
