/*
 * Keeps objects in a store file: a CStorageManager opens the file and its streams, and a
 * CStoreEngine built on it holds the tables and indexes. Connect creates both and loads schema and
 * indexes; Disconnect compresses if needed, flushes the indexes and drops both. In between,
 * callers bracket their work with BeginTrans and EndTrans, which work on streams named after the
 * object's runtime class. m_bConnected gates the operations, since without a connection the two
 * pointers may be null. The engine is given the storage's pointer, so it goes first.
 */
#include "sqelta/DBFile.h"

#include "framework/Exception.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StoreEngine.h"
#include "sqelta/StoreObject.h"
#include "storage/OleStreamFile.h"
#include "win32/PathMap.h"

#include <filesystem>
#include <system_error>

namespace {
LPCSTR ClassName(const CObject* pObject) { return pObject->GetRuntimeClass()->m_lpszClassName; }

// Runs a load or flush of the whole store: a damaged stream is a failure.
template <typename Run>
BOOL Safely(Run run) {
  try {
    return run();
  } catch (CException* e) {
    // MFC exceptions are thrown by pointer and freed through Delete. Turning them into FALSE lets
    // the callers reach their Close.
    e->Delete();
    return FALSE;
  }
}

bool AnyDeleted(const CStoreEngine& engine) {
  // GetNext moves pos on, so the loop has no step of its own. A table without positions counts as
  // having nothing deleted.
  for (POSITION pos = engine.GetTables().GetHeadPosition(); pos;) {
    const CStoredPosTable* positions = engine.GetTables().GetNext(pos)->GetPosTable();
    if (positions && positions->GetDeletedCount() > 0) return true;
  }
  return false;
}
}  // namespace

CDBFile::CDBFile() = default;

CDBFile::~CDBFile() {
  if (m_bConnected) Disconnect();
  m_pEngine.reset();
  m_pStorage.reset();
}

// Ends a connect that failed halfway. Unlike Disconnect it flushes nothing, so partly loaded
// indexes are not written back.
void CDBFile::DropEngine() {
  if (m_pStorage) m_pStorage->Close();
  m_pEngine.reset();
  m_pStorage.reset();
  m_bConnected = FALSE;
}

int CDBFile::Connect(const char* path, bool begin) {
  if (m_bConnected) Disconnect();
  m_strPath = path ? path : "";
  // The old engine goes before the storage it was built on is replaced.
  m_pEngine.reset();
  m_pStorage = std::make_unique<CStorageManager>(m_strPath);
  m_pEngine = std::make_unique<CStoreEngine>(m_pStorage.get());
  if (m_pStorage->Open()) {
    if (!m_pEngine->LoadSchema()) {
      DropEngine();
      return 0;
    }
    // Set before the indexes are loaded, because LoadIndexes returns 0 while this is FALSE.
    m_bConnected = TRUE;
    if (!LoadIndexes()) {
      DropEngine();
      return 0;
    }
    if (!begin) m_pStorage->Close();
    return 1;
  }
  std::error_code error;
  // When the check itself fails the file counts as existing, so Create is not tried on a path
  // whose state is unknown.
  const bool exists = std::filesystem::exists(tv::LinuxPath(m_strPath.GetString()), error) || error;
  // An existing file that cannot be opened as a store is never replaced.
  if (!exists && m_pStorage->Create()) {
    m_bConnected = TRUE;
    if (!begin) m_pStorage->Close();
    return 1;
  }
  m_pEngine.reset();
  m_pStorage.reset();
  return 0;
}

int CDBFile::Disconnect() {
  if (m_pEngine) {
    // Readers walk the data streams from their start: removed objects are
    // closed up before the file is handed over.
    if (AnyDeleted(*m_pEngine)) CompressDB();
    // The flush follows the compression, so the indexes are written as they stand after it. Both
    // calls test m_bConnected, which is therefore cleared last.
    FlushIndexes();
    m_pEngine.reset();
  }
  m_pStorage.reset();
  m_bConnected = FALSE;
  return 1;
}

int CDBFile::AddObjectDefinition(CStoreObject* pObject) {
  return m_bConnected && m_pEngine->AddObjectDefinition(pObject);
}

int CDBFile::BeginTrans(const char* name) {
  if (!m_bConnected) return 0;
  // Without a name the storage as a whole is opened and no stream is chosen.
  if (!name) return m_pStorage->Open() != nullptr;
  if (!m_pStorage->OpenStream(name)) return 0;
  // The second stream is optional here: its result is not looked at, unlike in the overload that
  // takes an object.
  m_pStorage->OpenStream(CString(name) + "Ext");
  return 1;
}

int CDBFile::BeginTrans(CStoreObject* pObject, CFile** ppData, CFile** ppExt) {
  if (!m_bConnected || !pObject) return 0;
  const CString name = ClassName(pObject);
  CFile* data = m_pStorage->OpenStream(name);
  if (!data) return 0;
  if (ppData) *ppData = data;
  if (pObject->IsExtSerial()) {
    CFile* ext = m_pStorage->OpenStream(name + "Ext");
    // Both streams or neither: the data stream is given back and the caller's pointer cleared when
    // the second cannot be opened.
    if (!ext) {
      m_pStorage->ReleaseStream(name);
      if (ppData) *ppData = nullptr;
      return 0;
    }
    if (ppExt) *ppExt = ext;
  }
  return 1;
}

int CDBFile::EndTrans(const char* name, int commit) {
  if (!m_bConnected) return 0;
  // The outcome is marked before the streams are released or the storage closed.
  if (commit)
    m_pStorage->SetCommit();
  else
    m_pStorage->SetRevert();
  if (!name) {
    m_pStorage->Close();
  } else {
    m_pStorage->ReleaseStream(name);
    m_pStorage->ReleaseStream(CString(name) + "Ext");
  }
  return 1;
}

int CDBFile::EndTrans(CStoreObject* pObject, int commit) {
  if (!m_bConnected || !pObject) return 0;
  if (commit)
    m_pStorage->SetCommit();
  else
    m_pStorage->SetRevert();
  const CString name = ClassName(pObject);
  m_pStorage->ReleaseStream(name);
  if (pObject->IsExtSerial()) m_pStorage->ReleaseStream(name + "Ext");
  return 1;
}

// The engine is reached only past the m_bConnected test; the calls below are guarded in the same
// way.
int CDBFile::StoreObject(CStoreObject* pObject) { return m_bConnected && m_pEngine->StoreObject(pObject); }

int CDBFile::LoadObject(CStoreObject* pObject, const char* index, int complete) {
  return m_bConnected && m_pEngine->LoadObject(pObject, index, complete);
}

int CDBFile::CompleteLoad(CStoreObject* pObject) { return m_bConnected && m_pEngine->CompleteLoad(pObject); }

int CDBFile::RemoveObject(CStoreObject* pObject, const char* index, int compress) {
  return m_bConnected && m_pEngine->RemoveObject(pObject, index, compress);
}

int CDBFile::PrepareStore(CStoreObject* pObject, unsigned n) {
  if (!m_bConnected) return 0;
  CStreamTable* table = m_pEngine->FindTable(pObject);
  return table && table->PrepareStore(n);
}

long CDBFile::GetLongFreeID(CObject* pObject) {
  // 0 means no number was given: not connected, no table for the class, or no ID manager.
  if (!m_bConnected || !m_pEngine->FindTable(pObject) || !m_pEngine->GetIDManager()) return 0;
  return m_pEngine->GetIDManager()->GetFreeId(ClassName(pObject));
}

// The number passed in is ignored; the result is a newly found free one.
long CDBFile::SetNewEqui(CObject* pObject, long) { return GetLongFreeID(pObject); }

unsigned CDBFile::GetObjCount(CObject* pObject) {
  if (!m_bConnected || !pObject || !m_pEngine->GetIDManager()) return 0;
  return static_cast<unsigned>(m_pEngine->GetIDManager()->GetCount(ClassName(pObject)));
}

int CDBFile::FlushIndexes() {
  if (!m_bConnected || !m_pStorage->Open()) return 0;
  const BOOL result = Safely([&] { return m_pEngine->FlushIndexes(); });
  // Only a complete flush is marked for commit; the storage is closed either way.
  if (result) m_pStorage->SetCommit();
  m_pStorage->Close();
  return result;
}

int CDBFile::LoadIndexes() {
  if (!m_bConnected || !m_pStorage->Open()) return 0;
  const BOOL result = Safely([&] { return m_pEngine->LoadIndexes(); });
  m_pStorage->Close();
  // Loading alone is not enough: the engine's check must pass as well, or Connect drops the store.
  return result && Check();
}

int CDBFile::Commit(int commit) {
  if (!m_bConnected) return 0;
  // A rollback reports the engine's own result and leaves the indexes unflushed.
  if (!commit) return m_pEngine->Rollback();
  FlushIndexes();
  m_pStorage->Commit();
  return 1;
}

int CDBFile::CompressDB() {
  if (!m_bConnected || !m_pStorage->Open()) return 0;
  const BOOL result = m_pEngine->Compress();
  if (result) m_pStorage->SetCommit();
  m_pStorage->Close();
  return result;
}

int CDBFile::Check() { return m_bConnected && m_pEngine->Check(); }
