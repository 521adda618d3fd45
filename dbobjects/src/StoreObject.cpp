/*
 * Gives persistent objects their link to a database file, reached through the user object, and
 * their lookup by index. m_nLoadState steers the calls: 0 means nothing is stored or loaded yet, 1
 * means the base part is loaded and the extended part is still due, 2 means complete. Store and
 * Load refuse to run in any state but 0, so Clean or Remove must come before either is used again.
 * Without a user there is no file, and a call that reaches for it returns 0.
 */
#include "sqelta/StoreObject.h"

#include "sqelta/DBFile.h"
#include "sqelta/SqlUser.h"

#include <cstring>

IMPLEMENT_SERIAL(CStoreObject, CObject, 0)

const INDEXACCESS CStoreObject::m_Indexes[] = {{"", tagFIELDTYPE(0), nullptr}};

void CStoreObject::Serialize(CArchive&) {}
int CStoreObject::IsExtSerial() const { return 0; }
const INDEXACCESS* CStoreObject::GetIndexes() const { return m_Indexes; }
void CStoreObject::SerializeExt(CArchive&) {}
int CStoreObject::UpdateIDs() { return 0; }
void CStoreObject::Clean() { m_nLoadState = 0; }

CDBFile* CStoreObject::FileSystem() const { return m_pUser ? m_pUser->GetFileSystem() : nullptr; }

int CStoreObject::SetDBUser(CSqlUser* pUser, int bReRegister) {
  const bool hadUser = m_pUser != nullptr;
  m_pUser = pUser;
  // Re-registering applies when one user replaces another, not on the first assignment; the result
  // is then whatever UpdateIDs returns, which is 0 in this base class.
  if (hadUser && bReRegister && pUser && pUser->IsFileMapping()) return UpdateIDs();
  return 1;
}

int CStoreObject::GetIndexCount() const {
  int count = 0;
  for (const INDEXACCESS* p = GetIndexes(); p && p->pfnAccess; ++p) ++count;
  return count;
}

int CStoreObject::GetIndexInfo(int i, CString& name, tagFIELDTYPE* type) const {
  if (i < 0 || i >= GetIndexCount()) return 0;
  const INDEXACCESS& record = GetIndexes()[i];
  name = CString(record.szName, static_cast<int>(strnlen(record.szName, sizeof record.szName)));
  if (type) *type = record.nType;
  return 1;
}

void* CStoreObject::GetIndexValue(const char* name) {
  if (!name) return nullptr;
  // strncmp looks no further than the width of szName, so a longer argument could match on its
  // prefix; the strlen test rules that out.
  for (const INDEXACCESS* p = GetIndexes(); p && p->pfnAccess; ++p)
    if (strncmp(p->szName, name, sizeof p->szName) == 0 && strlen(name) < sizeof p->szName) return (this->*p->pfnAccess)();
  return nullptr;
}

long CStoreObject::GetLongIndexValue() {
  // The first FT_LONG or FT_SHORT index decides the result; a null value from it gives 0 without
  // trying later ones.
  for (const INDEXACCESS* p = GetIndexes(); p && p->pfnAccess; ++p) {
    if (p->nType != FT_LONG && p->nType != FT_SHORT) continue;
    const void* value = (this->*p->pfnAccess)();
    if (!value) return 0;
    if (p->nType == FT_LONG) {
      std::int32_t v;
      std::memcpy(&v, value, sizeof v);
      return v;
    }
    std::int16_t v;
    std::memcpy(&v, value, sizeof v);
    return v;
  }
  return 0;
}

long CStoreObject::GetLongFreeID() {
  CDBFile* file = FileSystem();
  return file ? file->GetLongFreeID(this) : 0;
}

long CStoreObject::SetNewEqui(long value) {
  CDBFile* file = FileSystem();
  return file ? file->SetNewEqui(this, value) : 0;
}

int CStoreObject::Store() {
  CDBFile* file = FileSystem();
  if (m_nLoadState != 0 || !file || !file->StoreObject(this)) return 0;
  m_nLoadState = 2;
  return 1;
}

int CStoreObject::Load(const char* indexName, int complete) {
  CDBFile* file = FileSystem();
  if (m_nLoadState != 0 || !file || !file->LoadObject(this, indexName, complete)) return 0;
  m_nLoadState = complete || !IsExtSerial() ? 2 : 1;
  return 1;
}

int CStoreObject::CompleteLoad() {
  if (m_nLoadState & 2) return 1;
  CDBFile* file = FileSystem();
  if (!file || !file->CompleteLoad(this)) return 0;
  m_nLoadState = 2;
  return 1;
}

int CStoreObject::Remove(const char* indexName, int compress) {
  CDBFile* file = FileSystem();
  if (!file || !file->RemoveObject(this, indexName, compress)) return 0;
  m_nLoadState = 0;
  return 1;
}
