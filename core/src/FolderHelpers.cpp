#include "pelmic/FolderHelpers.h"

#include <atomic>
#include <unistd.h>

namespace {

// A sub-folder name that no other call, process or earlier run uses.
CString ProbeName() {
  static std::atomic<unsigned> counter{0};
  CString name;
  name.Format("A1mdpfrf47q8-%d-%u-%u", static_cast<int>(getpid()), GetTickCount(), counter++);
  return name;
}

}  // namespace

int DroitEcritureSurRepertoire(const CString& folder) {
  if (folder.IsEmpty()) return 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const CString probe = folder + "\\" + ProbeName();
    if (CreateDirectory(probe, nullptr)) {
      RemoveDirectory(probe);
      return 1;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return 0;
  }
  return 0;
}
