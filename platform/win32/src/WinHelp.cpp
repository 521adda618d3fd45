// WinHelp and the way to the help library.
#include "win32/WinHelp.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace {

// The HtmlHelp commands a WinHelp request becomes.
constexpr UINT kDisplayTopic = 0x0000;
constexpr UINT kHelpContext = 0x000F;
constexpr UINT kCloseAll = 0x0012;

std::atomic<tv::HtmlHelpProc> handedOver{nullptr};

// The folder of this library, so that the help library is found beside it
// (every deliverable is installed in one folder).
std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return {};
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Loading the library runs its start-up, which hands its HtmlHelp over;
// a library that does not is asked for the symbol itself.
tv::HtmlHelpProc LoadHelpLibrary() {
  static constexpr char kName[] = "libhtmlhelp.so";
  void* library = dlopen((OwnFolder() + kName).c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!library) library = dlopen(kName, RTLD_NOW | RTLD_GLOBAL);
  if (!library) return nullptr;
  if (tv::HtmlHelpProc proc = handedOver.load()) return proc;
  return reinterpret_cast<tv::HtmlHelpProc>(dlsym(library, "HtmlHelpA"));
}

}  // namespace

namespace tv {

void SetHtmlHelpProc(HtmlHelpProc proc) { handedOver.store(proc); }

UINT HtmlHelpCommandFor(UINT nCmd, DWORD_PTR& data) {
  switch (nCmd) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP: return kHelpContext;
    case HELP_QUIT: data = 0; return kCloseAll;
    default: data = 0; return kDisplayTopic;
  }
}

HWND CallHtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  HtmlHelpProc proc = handedOver.load();
  if (!proc) proc = LoadHelpLibrary();
  if (!proc) {
    std::fprintf(stderr, "tovren: no help library for \"%s\" (command %u, data %lu)\n", pszFile ? pszFile : "",
                 uCommand, static_cast<unsigned long>(dwData));
    return nullptr;
  }
  return proc(hwndCaller, pszFile, uCommand, dwData);
}

}  // namespace tv

BOOL WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
  DWORD_PTR data = dwData;
  const UINT command = tv::HtmlHelpCommandFor(uCommand, data);
  tv::CallHtmlHelp(hWndMain, lpszHelp, command, data);
  return TRUE;
}
