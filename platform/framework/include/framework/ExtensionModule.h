#pragma once
// The start-up of a deliverable as an extension library of the framework.
// Its resources and run-time classes are already known to the host from the
// moment it loads (each module registers its resource table, each class
// enters the process-wide class list); the record and the library object
// below name the deliverable in the host's chain of libraries, as the
// deliverables' start-up code expects:
//
//   static AFX_EXTENSION_MODULE extensionDLL = {};
//   static const bool started = [] {
//     AfxInitExtensionModule(extensionDLL, tv::ThisModule());
//     new CDynLinkLibrary(extensionDLL);
//     return true;
//   }();
#include <vector>

#include "framework/CmdTarget.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CRuntimeClass* pFirstSharedClass;
  void* pFirstSharedFactory;
};

// Fills the record for hModule (its resources are its own). TRUE.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the library objects made for that module.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)

 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

namespace tv {
// The libraries of the chain, in the order they started.
std::vector<CDynLinkLibrary*> ExtensionLibraries();
}  // namespace tv
