/*
 * Stores the objects of one table by appending their serialised bytes to a data stream, with an
 * optional second stream for their extended part. StoreObject records where each object lies as an
 * entry in the position table, and the indexes lead from the object to that entry's number;
 * loading and removing find the entry the same way. Removal marks the entry, and Compress reclaims
 * the bytes. Changed positions reach their stream when FlushIndexes is called, while Serialize
 * carries just the table's names, its extended flag and the index definitions.
 */
#include "sqelta/StreamTable.h"

#include "framework/Exception.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StoreObject.h"
#include "sqelta/StreamHold.h"

IMPLEMENT_SERIAL(CStreamTable, CObject, 0)

namespace {
constexpr std::uint32_t kMinIndexDefBytes = 6;  // two empty names and a key type

// Runs the object's own serialisation; a framework exception from it is
// the object's failure, not the store's.
template <typename Write>
BOOL RunObjectSerialize(Write write) {
  try {
    write();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}
}  // namespace

CStreamTable::~CStreamTable() {
  while (!m_indexes.IsEmpty()) delete m_indexes.RemoveHead();
}

BOOL CStreamTable::Create(LPCSTR lpszTable, LPCSTR lpszDataStream) {
  m_strTable = lpszTable;
  m_strData = lpszDataStream && *lpszDataStream ? lpszDataStream : lpszTable;
  // The unnamed holder creates the stream and gives it back at the end of the statement.
  if (!CStreamHold(m_pStorage, m_strData, CStreamHold::create).File()) return FALSE;
  m_strExt = m_strData + "Ext";
  if (m_bExtended) {
    if (!CStreamHold(m_pStorage, m_strExt, CStreamHold::create).File()) return FALSE;
  }
  if (!CStreamHold(m_pStorage, GetPosStreamName(), CStreamHold::create).File()) return FALSE;
  if (!m_pPositions) {
    m_pPositions = std::make_unique<CStoredPosTable>(m_bExtended);
    m_pPositions->SetStorage(m_pStorage);
  }
  return TRUE;
}

CFileIndexDef* CStreamTable::AddIndex(LPCSTR lpszName, tagFIELDTYPE nType) {
  auto def = std::make_unique<CFileIndexDef>();
  def->SetStorage(m_pStorage);
  if (!def->Create(lpszName, nType, m_strTable + "_" + lpszName)) return nullptr;
  // The list keeps plain pointers that the destructor deletes; until this point the unique_ptr
  // owns the definition, so a failed Create frees it.
  m_indexes.AddTail(def.get());
  return def.release();
}

CFileIndexDef* CStreamTable::FindIndex(LPCSTR lpszName) const {
  if (m_indexes.IsEmpty()) return nullptr;
  // A null name selects the first index, which CompleteLoad relies on.
  if (!lpszName) return m_indexes.GetHead();
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) {
    CFileIndexDef* def = m_indexes.GetNext(pos);
    if (def->GetName().Compare(lpszName) == 0) return def;
  }
  return nullptr;
}

void CStreamTable::RemoveFromIndexes(CStoreObject* pObject, POSITION stop) {
  // Indexes from stop onwards are left alone; a null stop means all of them are visited. If the
  // third Insert fails, the object is taken out of the first two.
  for (POSITION pos = m_indexes.GetHeadPosition(); pos && pos != stop;) m_indexes.GetNext(pos)->Remove(pObject);
}

BOOL CStreamTable::StoreObject(CStoreObject* pObject) {
  if (!pObject || !m_pPositions) return FALSE;
  CStreamHold data(m_pStorage, m_strData, CStreamHold::open);
  if (!data.File()) return FALSE;
  const bool extended = m_bExtended && pObject->IsExtSerial();
  std::unique_ptr<CStreamHold> ext;
  std::unique_ptr<CStoredPos> made(m_bExtended ? new CStoredExtPos : new CStoredPos);
  CStoredPos* entry = made.get();
  entry->m_nOffset = static_cast<std::int32_t>(data.File()->Seek(0, CFile::end));
  if (extended) {
    ext = std::make_unique<CStreamHold>(m_pStorage, m_strExt, CStreamHold::open);
    if (!ext->File()) return FALSE;
    static_cast<CStoredExtPos*>(entry)->m_nExtOffset = static_cast<std::int32_t>(ext->File()->Seek(0, CFile::end));
  }
  // The table owns the entry from here on. The raw pointer stays good when the list grows, because
  // the list holds pointers and not the entries themselves. The new entry is the last one, so
  // taking it out on failure changes no other number.
  const std::int32_t number = m_pPositions->Add(made.release());
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    if (!m_indexes.GetNext(pos)->Insert(pObject, number)) {
      RemoveFromIndexes(pObject, at);
      m_pPositions->RemoveAt(static_cast<UINT>(number), 1);
      return FALSE;
    }
  }
  // An object whose own serialisation fails leaves nothing behind: its
  // entries go and the streams are cut back to where it started.
  auto undo = [&] {
    RemoveFromIndexes(pObject, nullptr);
    // The offsets must be read before RemoveAt, which destroys the entry.
    data.File()->SetLength(static_cast<ULONGLONG>(entry->m_nOffset));
    if (extended) ext->File()->SetLength(static_cast<ULONGLONG>(static_cast<CStoredExtPos*>(entry)->m_nExtOffset));
    m_pPositions->RemoveAt(static_cast<UINT>(number), 1);
    return FALSE;
  };
  {
    CArchive ar(data.File(), CArchive::store);
    if (!RunObjectSerialize([&] { pObject->Serialize(ar); })) {
      ar.Abort();
      return undo();
    }
    ar.Close();
  }
  // Closing the archive first flushes its buffer, so the position is now the true end: a start of
  // 100 and a position of 160 give a length of 60.
  entry->m_nLength = static_cast<std::int32_t>(data.File()->GetPosition()) - entry->m_nOffset;
  if (extended) {
    auto* extEntry = static_cast<CStoredExtPos*>(entry);
    CArchive ar(ext->File(), CArchive::store);
    if (!RunObjectSerialize([&] { pObject->SerializeExt(ar); })) {
      ar.Abort();
      return undo();
    }
    ar.Close();
    extEntry->m_nExtLength = static_cast<std::int32_t>(ext->File()->GetPosition()) - extEntry->m_nExtOffset;
  }
  return TRUE;
}

CStoredPos* CStreamTable::FindEntry(CStoreObject* pObject, LPCSTR lpszIndex, std::int32_t* pEntry) const {
  CFileIndexDef* def = FindIndex(lpszIndex);
  if (!pObject || !def || !m_pPositions) return nullptr;
  const std::int32_t number = def->Find(pObject);
  if (number < 0) return nullptr;
  CStoredPos* entry = m_pPositions->GetAt(static_cast<UINT>(number));
  // The number is handed out even when the entry turns out to be deleted and the result is null.
  if (entry && pEntry) *pEntry = number;
  return entry && !entry->m_bDeleted ? entry : nullptr;
}

BOOL CStreamTable::LoadObject(CStoreObject* pObject, LPCSTR lpszIndex, int bComplete) {
  CStoredPos* entry = FindEntry(pObject, lpszIndex, nullptr);
  if (!entry) return FALSE;
  CStreamHold data(m_pStorage, m_strData, CStreamHold::open);
  if (!data.File()) return FALSE;
  data.File()->Seek(entry->m_nOffset, CFile::begin);
  BOOL result;
  {
    CArchive ar(data.File(), CArchive::load);
    result = RunObjectSerialize([&] { pObject->Serialize(ar); });
    if (result) ar.Close(); else ar.Abort();
  }
  if (result && m_bExtended && bComplete) {
    auto* extEntry = static_cast<CStoredExtPos*>(entry);
    // On failure the extended offset becomes -1, which the next Save of the positions writes out;
    // from then on ReadExt refuses at once, while the base part can still be loaded with bComplete
    // 0.
    if (!ReadExt(pObject, extEntry->m_nExtOffset)) {
      extEntry->m_nExtOffset = -1;
      m_pPositions->MarkModified();
      result = FALSE;
    }
  }
  return result;
}

BOOL CStreamTable::ReadExt(CStoreObject* pObject, std::int32_t nExtOffset) {
  if (nExtOffset == -1 || !pObject) return FALSE;
  CStreamHold ext(m_pStorage, m_strExt, CStreamHold::open);
  if (!ext.File()) return FALSE;
  ext.File()->Seek(nExtOffset, CFile::begin);
  CArchive ar(ext.File(), CArchive::load);
  const BOOL result = RunObjectSerialize([&] { pObject->SerializeExt(ar); });
  if (result) ar.Close(); else ar.Abort();
  return result;
}

BOOL CStreamTable::CompleteLoad(CStoreObject* pObject) {
  if (!pObject) return FALSE;
  // Nothing is missing when either the object or the table has no extended part.
  if (!pObject->IsExtSerial() || !m_bExtended) return TRUE;
  CStoredPos* entry = FindEntry(pObject, nullptr, nullptr);
  return entry && ReadExt(pObject, static_cast<CStoredExtPos*>(entry)->m_nExtOffset);
}

BOOL CStreamTable::RemoveObject(CStoreObject* pObject, LPCSTR lpszIndex, int bCompress) {
  std::int32_t number = -1;
  if (!FindEntry(pObject, lpszIndex, &number)) return FALSE;
  // The chosen index serves to find the entry; the entry is then dropped from every index by its
  // number, so the object's other keys need not be filled in.
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) m_indexes.GetNext(pos)->RemovePosition(number);
  m_pPositions->MarkDeleted(static_cast<UINT>(number));
  return bCompress ? Compress() : TRUE;
}

BOOL CStreamTable::FlushIndexes() {
  BOOL result = TRUE;
  // Flush stands before result so that && does not skip the remaining indexes after one has
  // failed.
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) result = m_indexes.GetNext(pos)->Flush() && result;
  if (m_pPositions) result = m_pPositions->Save(GetPosStreamName()) && result;
  return result;
}

BOOL CStreamTable::LoadIndexes() {
  BOOL result = TRUE;
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) result = m_indexes.GetNext(pos)->Load() && result;
  if (!m_pPositions) {
    m_pPositions = std::make_unique<CStoredPosTable>(m_bExtended);
    m_pPositions->SetStorage(m_pStorage);
  }
  // The positions are loaded even if an index failed, but they are compared with the streams only
  // when both loads succeeded.
  return m_pPositions->Load(GetPosStreamName()) && result && PositionsFit();
}

// Every entry must lie inside its streams: a damaged table is refused when
// it is loaded, not met half-way through a load or a compaction.
BOOL CStreamTable::PositionsFit() {
  if (m_pPositions->GetCount() == 0) return TRUE;
  auto lengthOf = [this](const CString& name) -> std::int64_t {
    CStreamHold stream(m_pStorage, name, CStreamHold::open);
    // A stream that cannot be opened counts as length -1, which no entry fits, not even an empty
    // one.
    return stream.File() ? static_cast<std::int64_t>(stream.File()->GetLength()) : -1;
  };
  auto fits = [](std::int64_t offset, std::int64_t length, std::int64_t size) {
    // The sum is 64-bit, so two large 32-bit values cannot overflow it. Offset 40 with length 60
    // fits a stream of 100; offset 41 does not.
    return offset >= 0 && length >= 0 && offset + length <= size;
  };
  const std::int64_t dataLength = lengthOf(m_strData);
  const std::int64_t extLength = m_bExtended ? lengthOf(m_strExt) : 0;
  for (UINT i = 0; i < m_pPositions->GetCount(); ++i) {
    const CStoredPos* entry = m_pPositions->GetAt(i);
    if (!fits(entry->m_nOffset, entry->m_nLength, dataLength)) return FALSE;
    if (!m_bExtended) continue;
    const auto* ext = static_cast<const CStoredExtPos*>(entry);
    if (ext->m_nExtOffset != -1 && !fits(ext->m_nExtOffset, ext->m_nExtLength, extLength)) return FALSE;
  }
  return TRUE;
}

BOOL CStreamTable::PrepareStore(UINT nCount) {
  BOOL result = TRUE;
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) result = m_indexes.GetNext(pos)->Reserve(nCount) && result;
  return result;
}

BOOL CStreamTable::ShiftPositions(std::int32_t nFirst, std::int32_t nCount) {
  for (POSITION pos = m_indexes.GetHeadPosition(); pos;) m_indexes.GetNext(pos)->ShiftPositions(nFirst, nCount);
  return TRUE;
}

BOOL CStreamTable::Compress() { return m_pPositions ? m_pPositions->Compress(this) : TRUE; }

void CStreamTable::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strTable << m_strData << static_cast<std::int32_t>(m_bExtended ? 1 : 0)
       << static_cast<std::int32_t>(m_indexes.GetCount());
    for (POSITION pos = m_indexes.GetHeadPosition(); pos;) m_indexes.GetNext(pos)->Serialize(ar);
    return;
  }
  std::int32_t extended = 0, count = 0;
  ar >> m_strTable >> m_strData >> extended;
  m_bExtended = extended != 0;
  // The extended name is not stored, so it is rebuilt by the same rule as in Create.
  m_strExt = m_strData + "Ext";
  ar >> count;
  if (count <= 0) return;
  // The length of the whole file serves as a rough upper bound: 600 bytes allow up to 100
  // definitions of 6. An archive without a file gives 0, so a positive count throws.
  CheckStoredCount(count, ar.GetFile() ? ar.GetFile()->GetLength() : 0, kMinIndexDefBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    auto def = std::make_unique<CFileIndexDef>();
    def->SetStorage(m_pStorage);
    def->Serialize(ar);
    m_indexes.AddTail(def.release());
  }
}
