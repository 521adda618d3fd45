#pragma once
// CStoredPosTable: the position table of one stored class, an entry per
// object ever appended to its data stream; indexes refer to objects by
// entry number. Removal marks an entry; compaction closes the gaps.
#include "framework/AfxDefs.h"
#include "sqelta/StoredExtPos.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
class CStorageManager;
class CStreamTable;

class CStoredPosTable {
 public:
  explicit CStoredPosTable(BOOL bExtended) : m_bExtended(bExtended) {}
  CStoredPosTable(const CStoredPosTable&) = delete;
  CStoredPosTable& operator=(const CStoredPosTable&) = delete;

  // Takes the entry; returns its entry number.
  std::int32_t Add(CStoredPos* pEntry);
  BOOL MarkDeleted(UINT n);
  CStoredPos* GetAt(UINT n) const { return n < m_entries.size() ? m_entries[n].get() : nullptr; }
  BOOL RemoveAt(UINT nFirst, UINT nCount);
  void Reserve(UINT nCount);
  void FreeAll();

  BOOL Load(LPCSTR lpszStream);
  BOOL Save(LPCSTR lpszStream);
  BOOL Compress(CStreamTable* pTable);

  void SetStorage(CStorageManager* pStorage) { m_pStorage = pStorage; }
  UINT GetCount() const { return static_cast<UINT>(m_entries.size()); }
  UINT GetDeletedCount() const { return m_nDeleted; }
  UINT GetCapacity() const { return m_nCapacity; }
  BOOL IsExtended() const { return m_bExtended; }
  BOOL IsModified() const { return m_bModified; }
  void MarkModified() { m_bModified = TRUE; }

 private:
  void Grow();

  UINT m_nDeleted = 0;
  UINT m_nCapacity = 0;
  std::vector<std::unique_ptr<CStoredPos>> m_entries;
  CStorageManager* m_pStorage = nullptr;
  BOOL m_bModified = FALSE;
  BOOL m_bExtended;
};

// Copies nLength bytes inside one stream from nSource down to nDest, in
// chunks of 1 KB, or 4 KB for more than 10 KB. Returns 1.
BOOL MoveBlock(CFile* pFile, std::int32_t nDest, std::int32_t nSource, std::int32_t nLength);
// The chunk MoveBlock uses for a length.
std::int32_t MoveBlockChunk(std::int32_t nLength);
