/*
 * Runs an object store: one CStreamTable for each stored class, found by the runtime class name,
 * and one CIDManager for ids and counts. The list of tables is kept in a stream of its own, and
 * LoadSchema must fill it before LoadIndexes can walk it. Operations on objects go through
 * Guarded, which holds the file open and returns to the last commit when an exception comes. Id
 * records stay in memory until FlushIndexes or Check saves them.
 */
#include "sqelta/StoreEngine.h"

#include "framework/Exception.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StoreObject.h"
#include "sqelta/StreamHold.h"
#include "win32/WinMessageBox.h"

#include <cstdio>
#include <memory>

namespace {
constexpr char kSchemaStream[] = "SysTable";
constexpr std::uint32_t kMinTableBytes = 10;  // two empty names and two int32

struct StoreMessage {
  UINT id;
  LPCSTR text;
};
const StoreMessage kMessages[] = {
    {IDS_STORE_NO_IDMANAGER, "Ikke opprettbar feil.\nKan ikke administrere identifikatorer"},
    {IDS_STORE_NO_INDEX, "Ikke opprettbar feil.\nTabell %s inneholder ikke en indeks."},
    {IDS_STORE_INDEX_MISMATCH, "Ikke opprettbar feil.\n%s indeks %s inneholder elementer ulik andre"},
};

void ShowCheckMessage(UINT id, LPCSTR first = "", LPCSTR second = "") {
  char text[512];
  // The message is itself the format. Those with fewer than two %s ignore the surplus arguments,
  // and a long result is cut at 511 characters.
  std::snprintf(text, sizeof text, StoreMessageText(id), first, second);
  MessageBox(nullptr, text, nullptr, MB_OK);
}

LPCSTR ClassName(const CObject* pObject) { return pObject->GetRuntimeClass()->m_lpszClassName; }
}  // namespace

LPCSTR StoreMessageText(UINT nID) {
  for (const StoreMessage& message : kMessages)
    if (message.id == nID) return message.text;
  // An unknown id gives an empty text, never null, so the result can serve as a format.
  return "";
}

CStoreEngine::CStoreEngine(CStorageManager* pStorage)
    : m_pStorage(pStorage), m_pIDs(std::make_unique<CIDManager>(pStorage)) {}

CStoreEngine::~CStoreEngine() { DropTables(); }

void CStoreEngine::DropTables() {
  while (!m_tables.IsEmpty()) delete m_tables.RemoveHead();
}

CStreamTable* CStoreEngine::FindTable(LPCSTR lpszName) const {
  for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
    CStreamTable* table = m_tables.GetNext(pos);
    if (table->GetName().Compare(lpszName) == 0) return table;
  }
  return nullptr;
}

CStreamTable* CStoreEngine::FindTable(const CObject* pObject) const {
  return pObject ? FindTable(ClassName(pObject)) : nullptr;
}

// Writes the whole table list anew from the start of the stream. Exceptions end here and become
// FALSE.
BOOL CStoreEngine::SaveSchema() {
  try {
    CStreamHold stream(m_pStorage, kSchemaStream, CStreamHold::openOrCreate);
    if (!stream.File()) return FALSE;
    stream.File()->Seek(0, CFile::begin);
    CArchive ar(stream.File(), CArchive::store);
    ar << static_cast<std::int32_t>(m_tables.GetCount());
    for (POSITION pos = m_tables.GetHeadPosition(); pos;) m_tables.GetNext(pos)->Serialize(ar);
    // Closing flushes the archive's buffer and can throw, so it belongs inside the try.
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  // Without this mark the last close of the file would drop the new schema.
  m_pStorage->SetCommit();
  return TRUE;
}

// A store that never had a class has no "SysTable": an empty schema.
BOOL CStoreEngine::LoadSchema() {
  try {
    if (!m_pStorage->StreamExists(kSchemaStream)) return TRUE;
    CStreamHold stream(m_pStorage, kSchemaStream, CStreamHold::open);
    if (!stream.File()) return FALSE;
    const ULONGLONG length = stream.File()->GetLength();
    stream.File()->Seek(0, CFile::begin);
    CArchive ar(stream.File(), CArchive::load);
    std::int32_t count = 0;
    ar >> count;
    CheckStoredCount(count, length - 4, kMinTableBytes);
    for (std::int32_t i = 0; i < count; ++i) {
      // Until the list takes it, the unique_ptr owns the table, so an exception while reading does
      // not leak it.
      auto table = std::make_unique<CStreamTable>();
      table->SetStorage(m_pStorage);
      table->Serialize(ar);
      m_tables.AddTail(table.release());
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    // A list read halfway is dropped, so a failed load leaves no tables.
    DropTables();
    return FALSE;
  }
  return TRUE;
}

BOOL CStoreEngine::AddObjectDefinition(CStoreObject* pObject) {
  if (!pObject || !m_pStorage->Open()) return FALSE;
  // Gives the use back on every return. Being declared before the table, it closes only after an
  // unfinished table has been destroyed.
  struct GiveBack {
    CStorageManager* storage;
    ~GiveBack() { storage->Close(); }
  } giveBack{m_pStorage};
  LPCSTR name = ClassName(pObject);
  const int indexCount = pObject->GetIndexCount();
  // A class must have an index: without one its objects could never be found.
  if (FindTable(name) || indexCount <= 0) return FALSE;
  for (int i = 0; i < indexCount; ++i) {
    CString indexName;
    tagFIELDTYPE type{};
    pObject->GetIndexInfo(i, indexName, &type);
    // These are the key types CFileIndexDef can build an index for. All indexes are checked before
    // the table is created, so a bad type leaves nothing half made.
    if (type != FT_LONG && type != FT_SHORT && type != FT_STRING) return FALSE;
  }
  auto table = std::make_unique<CStreamTable>();
  table->SetStorage(m_pStorage);
  table->SetExtended(pObject->IsExtSerial() != 0);
  if (!table->Create(name, name)) return FALSE;
  for (int i = 0; i < indexCount; ++i) {
    CString indexName;
    tagFIELDTYPE type{};
    pObject->GetIndexInfo(i, indexName, &type);
    if (!table->AddIndex(indexName, type)) return FALSE;
  }
  // The table has to be in the list before SaveSchema, which writes that list; if saving fails it
  // is taken out and deleted.
  CStreamTable* added = table.release();
  const POSITION at = m_tables.AddTail(added);
  if (SaveSchema()) return TRUE;
  m_tables.RemoveAt(at);
  delete added;
  return FALSE;
}

// Runs an operation with the file held open. Only an exception leads to a rollback; a plain FALSE
// is passed on without one.
BOOL CStoreEngine::Guarded(const std::function<BOOL()>& operation) {
  // The operation holds the file, so that a rollback finds it open.
  if (!m_pStorage->Open()) return FALSE;
  BOOL result = FALSE;
  try {
    result = operation();
  } catch (CException* e) {
    e->Delete();
    // Rollback deletes all table objects, so a CStreamTable pointer found before the call must not
    // be used after a failure.
    Rollback();
    result = FALSE;
  }
  // Rollback restores the use count, so this still matches the Open above. If the file could not
  // be reopened, Close does nothing.
  m_pStorage->Close();
  return result;
}

BOOL CStoreEngine::StoreObject(CStoreObject* pObject) {
  CStreamTable* table = FindTable(pObject);
  if (!table) return FALSE;
  return Guarded([&] {
    if (!table->StoreObject(pObject)) return FALSE;
    // The id is recorded only once the table has taken the object, so a refused object does not
    // change the records.
    m_pIDs->OnStore(table->GetName(), pObject->GetLongIndexValue());
    return TRUE;
  });
}

BOOL CStoreEngine::LoadObject(CStoreObject* pObject, LPCSTR lpszIndex, int bComplete) {
  CStreamTable* table = FindTable(pObject);
  return table && Guarded([&] { return table->LoadObject(pObject, lpszIndex, bComplete); });
}

BOOL CStoreEngine::CompleteLoad(CStoreObject* pObject) {
  CStreamTable* table = FindTable(pObject);
  return table && Guarded([&] { return table->CompleteLoad(pObject); });
}

BOOL CStoreEngine::RemoveObject(CStoreObject* pObject, LPCSTR lpszIndex, int bCompress) {
  CStreamTable* table = FindTable(pObject);
  if (!table) return FALSE;
  return Guarded([&] {
    if (!table->RemoveObject(pObject, lpszIndex, bCompress)) return FALSE;
    m_pIDs->OnRemove(table->GetName(), pObject->GetLongIndexValue());
    return TRUE;
  });
}

BOOL CStoreEngine::Compress() {
  return Guarded([&] {
    BOOL result = TRUE;
    // The call stands before "&& result", so a failure in one table does not keep the others from
    // being compressed.
    for (POSITION pos = m_tables.GetHeadPosition(); pos;) result = m_tables.GetNext(pos)->Compress() && result;
    return result;
  });
}

// Back to the last commit: the file's changes are dropped and everything in
// memory is read again. The uses held before stay held.
BOOL CStoreEngine::Rollback() {
  if (!m_pStorage->IsOpen()) return FALSE;
  // Read before Abort, which sets the count to 0.
  const int uses = m_pStorage->GetUseCount();
  m_pStorage->Abort();
  DropTables();
  // The id records describe the dropped state. While this is null after a failed rollback,
  // FlushIndexes, LoadIndexes and Check test for it.
  m_pIDs.reset();
  if (!m_pStorage->Reopen(uses)) return FALSE;
  if (!LoadSchema()) return FALSE;
  // A new manager is needed because Load appends to the list it finds.
  m_pIDs = std::make_unique<CIDManager>(m_pStorage);
  try {
    return LoadIndexes();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CStoreEngine::FlushIndexes() {
  BOOL result = TRUE;
  for (POSITION pos = m_tables.GetHeadPosition(); pos;) result = m_tables.GetNext(pos)->FlushIndexes() && result;
  // The ids are saved only when every table has flushed its indexes.
  if (result && m_pIDs) result = m_pIDs->Save();
  return result;
}

BOOL CStoreEngine::LoadIndexes() {
  BOOL result = TRUE;
  for (POSITION pos = m_tables.GetHeadPosition(); pos;) result = m_tables.GetNext(pos)->LoadIndexes() && result;
  if (result && m_pIDs) result = m_pIDs->Load();
  return result;
}

// Compares the entry counts of each table's indexes and brings the id records in line with them.
// Unequal indexes are reported and end the check; a wrong id record is corrected without a
// message.
BOOL CStoreEngine::Check() {
  if (m_tables.IsEmpty()) return TRUE;
  if (!m_pIDs) {
    ShowCheckMessage(IDS_STORE_NO_IDMANAGER);
    return FALSE;
  }
  bool changed = false;
  for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
    CStreamTable* table = m_tables.GetNext(pos);
    const auto& defs = table->GetIndexDefs();
    if (defs.IsEmpty()) {
      ShowCheckMessage(IDS_STORE_NO_INDEX, table->GetName());
      return FALSE;
    }
    // The first index sets the count the others must match; a definition without an index object
    // counts as 0.
    const UINT count = defs.GetHead()->GetIndex() ? defs.GetHead()->GetIndex()->GetCount() : 0;
    CFileIndexDef* numeric = nullptr;
    for (POSITION d = defs.GetHeadPosition(); d;) {
      CFileIndexDef* def = defs.GetNext(d);
      const UINT n = def->GetIndex() ? def->GetIndex()->GetCount() : 0;
      if (n != count) {
        ShowCheckMessage(IDS_STORE_INDEX_MISMATCH, table->GetName(), def->GetName());
        return FALSE;
      }
      // The first numeric index is remembered as the source of the highest id.
      if (!numeric && (def->GetKeyType() == FT_LONG || def->GetKeyType() == FT_SHORT)) numeric = def;
    }
    CTableIDMgr* record = m_pIDs->GetTable(table->GetName());
    // If the record says 10 and the indexes hold 12, the count becomes 12 and the highest id is
    // read from the numeric index. With equal counts the highest id is not looked at.
    if (record->m_nCount != static_cast<std::int32_t>(count)) {
      record->m_nCount = static_cast<std::int32_t>(count);
      // Without a numeric index the highest id handed out is kept.
      if (numeric && numeric->GetIndex()) record->m_nHighestId = numeric->GetIndex()->GetHighestId();
      // The record was changed directly, past the manager's own methods; without this flag Save
      // would return without writing.
      m_pIDs->SetModified();
      changed = true;
    }
  }
  // One save after the loop covers the corrections of all tables.
  if (changed) {
    if (!m_pIDs->Save()) return FALSE;
    m_pStorage->SetCommit();
  }
  return TRUE;
}
