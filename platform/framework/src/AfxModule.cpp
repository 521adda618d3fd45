/*
 * Decides which module resources come from: an atomic handle shared by the process names the
 * module to search first. String loads and resource lookups both walk ResourceChain, so setting
 * the handle changes the order for both.
 */
#include "framework/AfxModule.h"

#include <algorithm>
#include <atomic>

namespace {

// 0 stands for the program's module.
std::atomic<DWORD> gResourceHandle{0};

}  // namespace

HINSTANCE AfxGetInstanceHandle() { return tv::ProgramModule(); }

HINSTANCE AfxGetResourceHandle() {
  const DWORD handle = gResourceHandle.load();
  return handle ? DwordToHandle<HINSTANCE>(handle) : tv::ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { gResourceHandle = HandleToDword(hInstResource); }

namespace tv {

std::vector<HINSTANCE> ResourceChain() {
  std::vector<HINSTANCE> chain = LoadedModules();
  const HINSTANCE first = AfxGetResourceHandle();
  auto it = std::find(chain.begin(), chain.end(), first);
  // Moves the chosen module to the front and keeps the others in order: A, B, C with C chosen
  // becomes C, A, B.
  if (it != chain.end()) std::rotate(chain.begin(), it, it + 1);
  return chain;
}

void ResetResourceHandle() { gResourceHandle = 0; }

}  // namespace tv

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
  for (HINSTANCE module : tv::ResourceChain()) {
    if (FindResource(module, lpszName, lpszType) != nullptr) return module;
  }
  // A module comes back even when none has the resource, so the result does not prove it exists.
  return AfxGetResourceHandle();
}

int AfxLoadString(UINT nIDS, LPSTR lpszBuf, UINT nMaxBuf) {
  if (lpszBuf == nullptr || nMaxBuf == 0) return 0;
  const int size = static_cast<int>(std::min<UINT>(nMaxBuf, 0x7FFFFFFF));
  for (HINSTANCE module : tv::ResourceChain()) {
    const int length = LoadString(module, nIDS, lpszBuf, size);
    if (length > 0) return length;
  }
  lpszBuf[0] = 0;
  return 0;
}
