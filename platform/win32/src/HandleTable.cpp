#include "win32/HandleTable.h"

#include "win32/WinError.h"

#include <atomic>

namespace tv {
namespace {

HandleTable<KernelObject>& KernelObjects() {
  static HandleTable<KernelObject> table;
  return table;
}

}  // namespace

DWORD NewHandleValue() {
  // Starts above the small numbers that predefined handles and resource ids
  // use; steps by 4 as the original's handle values do.
  static std::atomic<DWORD> next{0x10000};
  return next.fetch_add(4);
}

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object) {
  return DwordToHandle<HANDLE>(KernelObjects().Add(std::move(object)));
}

std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle) {
  return KernelObjects().Find(HandleToDword(handle));
}

bool RemoveKernelObject(HANDLE handle) { return KernelObjects().Remove(HandleToDword(handle)) != nullptr; }

}  // namespace tv

BOOL CloseHandle(HANDLE hObject) {
  if (!tv::RemoveKernelObject(hObject)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
