/*
 * Keeps the ordered list of entries that say where each object lies in a data stream and, for
 * extended tables, in a second stream. An entry's number is its place in the list and the indexes
 * refer to it by that number, so taking one out of the middle means shifting the indexes too.
 * Deleting merely marks an entry; Compress later closes the gaps, moving bytes down and correcting
 * offsets. Load and Save carry the list to and from its own stream, and m_bModified tells Save
 * whether there is anything to write.
 */
#include "sqelta/StoredPosTable.h"

#include "framework/Archive.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StreamHold.h"
#include "sqelta/StreamTable.h"

#include <algorithm>
#include <vector>

namespace {
constexpr UINT kGrowBy = 10;

CStoredExtPos* Ext(CStoredPos* entry) { return static_cast<CStoredExtPos*>(entry); }
}  // namespace

void CStoredPosTable::Grow() {
  m_nCapacity += kGrowBy;
  m_entries.reserve(m_nCapacity);
}

std::int32_t CStoredPosTable::Add(CStoredPos* pEntry) {
  if (m_entries.size() >= m_nCapacity) Grow();
  m_entries.emplace_back(pEntry);
  m_bModified = TRUE;
  return static_cast<std::int32_t>(m_entries.size() - 1);
}

BOOL CStoredPosTable::MarkDeleted(UINT n) {
  if (n >= m_entries.size()) return FALSE;
  CStoredPos* entry = m_entries[n].get();
  // An entry already marked is not counted again, because Compress counts m_nDeleted down once for
  // each marked entry.
  if (entry->m_bDeleted) return TRUE;
  entry->m_bDeleted = 1;
  ++m_nDeleted;
  m_bModified = TRUE;
  return TRUE;
}

BOOL CStoredPosTable::RemoveAt(UINT nFirst, UINT nCount) {
  // The sum is taken in 64 bits so that a huge nCount cannot wrap round and pass the test.
  // m_nDeleted is left alone, so a caller removing marked entries lowers it itself.
  if (nFirst > m_entries.size() || std::uint64_t{nFirst} + nCount > m_entries.size()) return FALSE;
  m_entries.erase(m_entries.begin() + nFirst, m_entries.begin() + nFirst + nCount);
  m_bModified = TRUE;
  return TRUE;
}

void CStoredPosTable::Reserve(UINT nCount) {
  const std::uint64_t wanted = std::uint64_t{m_entries.size()} + nCount;
  if (wanted > m_nCapacity) m_nCapacity = static_cast<UINT>(std::min<std::uint64_t>(wanted, 0xFFFFFFF0u));
  m_entries.reserve(m_nCapacity);
}

void CStoredPosTable::FreeAll() {
  m_entries.clear();
  m_entries.shrink_to_fit();
  m_nCapacity = 0;
}

BOOL CStoredPosTable::Load(LPCSTR lpszStream) {
  CStreamHold stream(m_pStorage, lpszStream, CStreamHold::open);
  if (!stream.File()) return FALSE;
  const ULONGLONG length = stream.File()->GetLength();
  if (length == 0) return TRUE;
  stream.File()->Seek(0, CFile::begin);
  CArchive ar(stream.File(), CArchive::load);
  std::int32_t count = 0, deleted = 0;
  ar >> count >> deleted;
  // The two header counts take 8 bytes, and each entry needs at least 12 or 20. A plain table of
  // 100 bytes has 92 left, so a count of 7 passes (84) and 8 throws (96). Checking before FreeAll
  // keeps the present entries when the count is bad.
  CheckStoredCount(count, length - 8, m_bExtended ? 20 : 12);
  FreeAll();
  m_nDeleted = 0;
  Reserve(static_cast<UINT>(count) + kGrowBy);
  for (std::int32_t i = 0; i < count; ++i) {
    CStoredPos* entry = m_bExtended ? new CStoredExtPos : new CStoredPos;
    m_entries.emplace_back(entry);
    ar >> entry->m_nOffset >> entry->m_nLength >> entry->m_bDeleted;
    if (m_bExtended) ar >> Ext(entry)->m_nExtOffset >> Ext(entry)->m_nExtLength;
    if (entry->m_bDeleted) ++m_nDeleted;
  }
  ar.Close();
  // The deleted count is taken from the entries themselves: a stored count
  // that disagrees with them would make compaction miss gaps or loop.
  m_bModified = m_nDeleted != static_cast<UINT>(deleted);
  return TRUE;
}

BOOL CStoredPosTable::Save(LPCSTR lpszStream) {
  if (!m_bModified) return TRUE;
  CStreamHold stream(m_pStorage, lpszStream, CStreamHold::open);
  if (!stream.File()) return FALSE;
  stream.File()->Seek(0, CFile::begin);
  CArchive ar(stream.File(), CArchive::store);
  // The stream is not shortened, so a smaller table leaves old bytes behind the new ones; the
  // count written first tells Load where to stop.
  ar << static_cast<std::int32_t>(m_entries.size()) << static_cast<std::int32_t>(m_nDeleted);
  for (const auto& entry : m_entries) {
    ar << entry->m_nOffset << entry->m_nLength << entry->m_bDeleted;
    if (m_bExtended) ar << Ext(entry.get())->m_nExtOffset << Ext(entry.get())->m_nExtLength;
  }
  ar.Close();
  m_bModified = FALSE;
  return TRUE;
}

// The length is rounded down to a multiple of 1024 before the comparison: 11263 becomes 10240 and
// gets 1024-byte chunks, while 11264 gets 4096.
std::int32_t MoveBlockChunk(std::int32_t nLength) { return (nLength & ~0x3FF) > 10240 ? 4096 : 1024; }

BOOL MoveBlock(CFile* pFile, std::int32_t nDest, std::int32_t nSource, std::int32_t nLength) {
  const std::int32_t chunk = MoveBlockChunk(nLength);
  std::vector<BYTE> buffer(static_cast<std::size_t>(chunk));
  // Chunks are copied from the front, so overlapping ranges come out right while nDest lies below
  // nSource; moving upwards could overwrite source bytes not yet read.
  for (std::int32_t left = nLength; left > 0;) {
    const std::int32_t n = std::min(chunk, left);
    pFile->Seek(nSource, CFile::begin);
    const UINT got = pFile->Read(buffer.data(), static_cast<UINT>(n));
    pFile->Seek(nDest, CFile::begin);
    pFile->Write(buffer.data(), got);
    if (got != static_cast<UINT>(n)) break;  // the stream ends early: nothing more to move
    nSource += n;
    nDest += n;
    left -= n;
  }
  return TRUE;
}

BOOL CStoredPosTable::Compress(CStreamTable* pTable) {
  if (m_nDeleted == 0) return TRUE;
  CStreamHold data(m_pStorage, pTable->GetDataStreamName(), CStreamHold::open);
  if (!data.File()) return FALSE;
  const std::int64_t dataLength = static_cast<std::int64_t>(data.File()->GetLength());
  std::int64_t extLength = 0;
  std::unique_ptr<CStreamHold> ext;
  if (m_bExtended) {
    ext = std::make_unique<CStreamHold>(m_pStorage, pTable->GetExtStreamName(), CStreamHold::open);
    if (!ext->File()) return FALSE;
    extLength = static_cast<std::int64_t>(ext->File()->GetLength());
  }
  std::int32_t removed = 0, removedExt = 0;
  UINT start = 0;
  auto extOf = [this](CStoredPos* e) -> CStoredExtPos* { return m_bExtended ? Ext(e) : nullptr; };
  // Example with lengths 10, 5 deleted, 20, 5 deleted, 10 at offsets 0, 10, 15, 35, 40: the first
  // pass moves 20 bytes from 15 to 10 and sets removed to 5; the second moves 10 bytes from 40 to
  // 30 and sets it to 10. The stream shrinks from 50 bytes to 40.
  while (m_nDeleted != 0) {
    // 1. The first deleted entry from start on.
    UINT j = start;
    while (j < m_entries.size() && !m_entries[j]->m_bDeleted) ++j;
    if (j >= m_entries.size()) {
      m_nDeleted = 0;
      m_bModified = TRUE;
      break;
    }
    CStoredPos* gap = m_entries[j].get();
    // 2. The deleted entries right after it join the gap.
    UINT merged = 0;
    for (UINT k = j + 1; k < m_entries.size() && m_entries[k]->m_bDeleted; ++k, ++merged) {
      gap->m_nLength += m_entries[k]->m_nLength;
      if (m_bExtended) extOf(gap)->m_nExtLength += extOf(m_entries[k].get())->m_nExtLength;
      --m_nDeleted;
    }
    if (merged) {
      RemoveAt(j + 1, merged);
      pTable->ShiftPositions(static_cast<std::int32_t>(j + 1), static_cast<std::int32_t>(merged));
    }
    // 3. The live run behind the gap.
    UINT runEnd = j + 1;
    std::int32_t bytes = 0, extBytes = 0;
    for (; runEnd < m_entries.size() && !m_entries[runEnd]->m_bDeleted; ++runEnd) {
      // The run is moved as one block, which relies on the entries standing in the same order as
      // their bytes in the stream, without holes.
      bytes += m_entries[runEnd]->m_nLength;
      if (m_bExtended) extBytes += extOf(m_entries[runEnd].get())->m_nExtLength;
    }
    const UINT run = runEnd - (j + 1);
    // 4. Move the run down over the gap and every gap before it.
    if (bytes) MoveBlock(data.File(), gap->m_nOffset - removed, m_entries[j + 1]->m_nOffset, bytes);
    if (extBytes)
      MoveBlock(ext->File(), extOf(gap)->m_nExtOffset - removedExt, extOf(m_entries[j + 1].get())->m_nExtOffset,
                extBytes);
    // 5. The gap's entry goes.
    removed += gap->m_nLength;
    if (m_bExtended) removedExt += extOf(gap)->m_nExtLength;
    RemoveAt(j, 1);
    pTable->ShiftPositions(static_cast<std::int32_t>(j), 1);
    --m_nDeleted;
    // 6. The run's offsets follow its bytes.
    for (UINT r = j; r < j + run; ++r) {
      m_entries[r]->m_nOffset -= removed;
      if (m_bExtended && extOf(m_entries[r].get())->m_nExtOffset != -1) extOf(m_entries[r].get())->m_nExtOffset -= removedExt;
    }
    start = j + run;
  }
  data.File()->SetLength(static_cast<ULONGLONG>(dataLength - removed));
  data.Release();
  if (ext) {
    ext->File()->SetLength(static_cast<ULONGLONG>(extLength - removedExt));
    ext->Release();
  }
  return TRUE;
}
