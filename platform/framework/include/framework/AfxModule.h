#pragma once
// The framework's view of modules: the instance handle of the application,
// the module whose resources are used by default, and lookups over every
// loaded deliverable as the framework's chain of extension libraries does
// (the current resource module, then the program, then the deliverables in
// load order).
#include "win32/WinModule.h"

// The program's module.
HINSTANCE AfxGetInstanceHandle();
// The module searched first; the program's module until set. NULL sets it
// back to the program's.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The first module of the chain that holds the resource; when none does, the
// resource module (so that the caller's own lookup fails as usual).
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
// String nIDS from the first module of the chain that holds it, cut to
// nMaxBuf - 1 characters; its length, 0 (and an empty buffer) when no module
// has it.
int AfxLoadString(UINT nIDS, LPSTR lpszBuf, UINT nMaxBuf = 256);
// String nIDS with %1 (and %2) replaced by the arguments; any other %n is
// left as it stands.
class CString;
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);

namespace tv {
// The chain of modules that framework lookups search, in order.
std::vector<HINSTANCE> ResourceChain();
// Back to the program's module as the resource module (for tests).
void ResetResourceHandle();
}  // namespace tv
