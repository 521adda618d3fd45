/*
 * Keeps a record for each table name with its highest id and its object count, and stores the
 * records in one stream. Changes stay in memory and set m_bModified; Save writes the whole list
 * when that flag is set. Load appends to the list, so it belongs on a fresh manager.
 */
#include "sqelta/IDManager.h"

#include "sqelta/StorageManager.h"
#include "sqelta/StreamHold.h"

#include <memory>

namespace {
constexpr char kStream[] = "TableIds";
constexpr std::uint32_t kMinRecordBytes = 9;  // an empty name and two int32
}  // namespace

CIDManager::CIDManager(CStorageManager* pStorage) : m_pStorage(pStorage) {}

CIDManager::~CIDManager() {
  while (!IsEmpty()) delete RemoveHead();
}

// Finds the record or makes it, so the result is never null. Even a GetCount for a new name adds a
// record and sets the flag.
CTableIDMgr* CIDManager::GetTable(LPCSTR lpszName) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CTableIDMgr* record = GetNext(pos);
    if (record->m_strTable.Compare(lpszName) == 0) return record;
  }
  auto* record = new CTableIDMgr;
  record->m_strTable = lpszName;
  AddTail(record);
  m_bModified = TRUE;
  return record;
}

std::int32_t CIDManager::GetFreeId(LPCSTR lpszName) {
  CTableIDMgr* record = GetTable(lpszName);
  m_bModified = TRUE;
  // With 7 as the highest id, 8 is stored and returned.
  return ++record->m_nHighestId;
}

void CIDManager::OnStore(LPCSTR lpszName, std::int32_t nId) {
  CTableIDMgr* record = GetTable(lpszName);
  m_bModified = TRUE;
  record->AddId(nId);
}

void CIDManager::OnRemove(LPCSTR lpszName, std::int32_t nId) {
  CTableIDMgr* record = GetTable(lpszName);
  m_bModified = TRUE;
  record->RemoveId(nId);
}

std::int32_t CIDManager::GetCount(LPCSTR lpszName) { return GetTable(lpszName)->m_nCount; }

BOOL CIDManager::Save() {
  if (!m_bModified) return TRUE;
  CStreamHold stream(m_pStorage, kStream, CStreamHold::openOrCreate);
  if (!stream.File()) return FALSE;
  stream.File()->Seek(0, CFile::begin);
  CArchive ar(stream.File(), CArchive::store);
  // The qualified call is needed because GetCount(LPCSTR) hides the list's own count.
  ar << static_cast<std::int32_t>(CObList::GetCount());
  for (POSITION pos = GetHeadPosition(); pos;) GetNext(pos)->Serialize(ar);
  ar.Close();
  m_bModified = FALSE;
  return TRUE;
}

BOOL CIDManager::Load() {
  CStreamHold stream(m_pStorage, kStream, CStreamHold::open);
  if (!stream.File()) return TRUE;  // no id records yet
  const ULONGLONG length = stream.File()->GetLength();
  if (length == 0) return TRUE;
  stream.File()->Seek(0, CFile::begin);
  CArchive ar(stream.File(), CArchive::load);
  std::int32_t count = 0;
  ar >> count;
  // The count itself took 4 bytes; 3 records need at least 27 more.
  CheckStoredCount(count, length - 4, kMinRecordBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    // The unique_ptr frees the record if reading it throws.
    auto record = std::make_unique<CTableIDMgr>();
    record->Serialize(ar);
    AddTail(record.release());
  }
  ar.Close();
  return TRUE;
}
