// Dialog templates among the framework's modules.
#include "DialogResource.h"

namespace tv {

// Searches the framework's module chain for the dialog and returns a pointer into module-owned
// memory, filling both out-parameters only once the resource is found.
const void* FindDialogTemplate(LPCSTR lpszName, HINSTANCE* phInst, DWORD* pcb) {
  HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_DIALOG);
  HRSRC hResource = ::FindResource(hInst, lpszName, RT_DIALOG);
  if (!hResource) return nullptr;
  *phInst = hInst;
  *pcb = ::SizeofResource(hInst, hResource);
  return ::LockResource(::LoadResource(hInst, hResource));
}

}  // namespace tv
