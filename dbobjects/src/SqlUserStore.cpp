// The object-store branch of the database user: a database path that names
// a compound file opens the local object store (CDBFile) instead of an SQL
// connection.
#include "sqelta/SqlUser.h"

#include "sqelta/DBFile.h"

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

long CSqlUser::ConnectObjectStore(const char* ansiPath, bool begin) {
  m_pStore = std::make_shared<CDBFile>();
  return m_pStore->Connect(ansiPath, begin);
}

int CSqlUser::StoreDisconnect() { return m_pStore->Disconnect(); }
int CSqlUser::StoreCommit(int commit) { return m_pStore->Commit(commit); }
int CSqlUser::StoreBeginTrans(const char* name) { return m_pStore->BeginTrans(name); }
int CSqlUser::StoreEndTrans(const char* name, int commit) { return m_pStore->EndTrans(name, commit); }
int CSqlUser::StoreFlushIndexes() { return m_pStore->FlushIndexes(); }
