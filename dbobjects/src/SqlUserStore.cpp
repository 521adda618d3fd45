// The object-store branch of the database user: a database path that names
// a compound file opens the local object store instead of an SQL
// connection. The store itself (CDBFile) is not part of this build yet:
// connecting to one fails, and without a store every store call reports
// failure.
#include "sqelta/SqlUser.h"

#include "storage/ObjBase.h"
#include "win32/WinText.h"

#include <vector>

bool CSqlUser::IsObjectStorePath(const char* ansiPath) {
  if (!ansiPath || !*ansiPath) return false;
  const int length = MultiByteToWideChar(CP_ACP, 0, ansiPath, -1, nullptr, 0);
  if (length <= 0) return false;
  std::vector<WCHAR> wide(static_cast<std::size_t>(length));
  if (MultiByteToWideChar(CP_ACP, 0, ansiPath, -1, wide.data(), length) != length) return false;
  return StgIsStorageFile(wide.data()) == S_OK;
}

long CSqlUser::ConnectObjectStore(const char*) {
  m_pStore.reset();
  return 0;
}

int CSqlUser::StoreDisconnect() { return 0; }
int CSqlUser::StoreCommit(int) { return 0; }
int CSqlUser::StoreBeginTrans(const char*) { return 0; }
int CSqlUser::StoreEndTrans(const char*, int) { return 0; }
int CSqlUser::StoreFlushIndexes() { return 0; }
