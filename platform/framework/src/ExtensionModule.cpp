// The chain of extension libraries.
#include "framework/ExtensionModule.h"
#include "framework/ExtensionLibrary.h"

#include <algorithm>
#include <mutex>

namespace {

// Guards the list below. Libraries() does not lock by itself, so its callers take the mutex first.
std::mutex g_mutex;
std::vector<CDynLinkLibrary*>& Libraries() {
  // Created at first use, so a library registered during static initialization finds the list
  // ready.
  static std::vector<CDynLinkLibrary*> libraries;
  return libraries;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  state.hModule = hModule;
  state.hResource = hModule;
  state.pFirstSharedClass = nullptr;
  state.pFirstSharedFactory = nullptr;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  // The matches are collected under the lock but deleted after its release: the destructor of
  // CDynLinkLibrary locks the same mutex, which is not recursive, and erases from the list being
  // walked.
  std::vector<CDynLinkLibrary*> doomed;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (CDynLinkLibrary* pLibrary : Libraries())
      if (pLibrary->m_hModule == state.hModule) doomed.push_back(pLibrary);
  }
  for (CDynLinkLibrary* pLibrary : doomed) delete pLibrary;
  state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Libraries().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto& libraries = Libraries();
  libraries.erase(std::remove(libraries.begin(), libraries.end(), this), libraries.end());
}

namespace tv {

// Returns a copy of the list, so callers can walk it without the lock. The pointers still belong
// to the registered libraries and end with them.
std::vector<CDynLinkLibrary*> ExtensionLibraries() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Libraries();
}

ExtensionLibrary::ExtensionLibrary(HMODULE module) {
  // The state must be filled first, because the CDynLinkLibrary constructor copies its handles.
  AfxInitExtensionModule(state_, module);
  // The object registers itself, so no pointer is kept; AfxTermExtensionModule finds it by module
  // handle and deletes it.
  new CDynLinkLibrary(state_);
}

ExtensionLibrary::~ExtensionLibrary() { AfxTermExtensionModule(state_, TRUE); }

}  // namespace tv
