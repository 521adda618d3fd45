// OpenHelpTopic: the frameworks' help file at a help context. The help
// viewer is loaded on the first request; when it cannot be loaded, or has
// no HtmlHelp, later requests do nothing for the rest of the process.
#include "plandor/PlandorHelp.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

#include "framont/HelpFile.h"
#include "pelmic/LogFile.h"

namespace {

using HtmlHelpProc = HWND (*)(HWND, LPCSTR, UINT, DWORD_PTR);

std::string g_libraryName = "libhtmlhelp.so";
std::atomic<int> g_state{0};  // 0 not tried, 1 loaded, -1 cannot be loaded
std::atomic<HtmlHelpProc> g_proc{nullptr};

// This library's folder: the deliverables are installed side by side.
std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return {};
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

HtmlHelpProc HelpViewer() {
  if (g_state.load() == 0) {
    void* library = nullptr;
    if (g_libraryName.find('/') == std::string::npos)
      library = dlopen((OwnFolder() + g_libraryName).c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) library = dlopen(g_libraryName.c_str(), RTLD_NOW | RTLD_GLOBAL);
    auto proc = library ? reinterpret_cast<HtmlHelpProc>(dlsym(library, "HtmlHelpA")) : nullptr;
    g_proc.store(proc);
    g_state.store(proc ? 1 : -1);
    if (!proc) CLogFile::LogLine("Help: the help viewer cannot be loaded; no help for this session", 0xFFFFFFFF);
  }
  return g_proc.load();
}

}  // namespace

namespace plandor {

void SetHelpLibraryName(const char* pszName) {
  g_libraryName = pszName ? pszName : "";
  g_proc.store(nullptr);
  g_state.store(0);
}

}  // namespace plandor

void OpenHelpTopic(int nContext, int nCommand) {
  const std::string file = framont::InstalledHelpFile("Help");
  if (file.empty()) return;
  HtmlHelpProc proc = HelpViewer();
  if (!proc) return;
  proc(nullptr, file.c_str(), UINT(nCommand), DWORD_PTR(nContext));
}
