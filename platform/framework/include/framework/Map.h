#pragma once
// CMap: the framework's hash map template, and the base of the framework's
// fixed-type maps (CMapStringToOb, CMapPtrToPtr, ...).
//
// The table and its walk are the original's, because callers see the order:
// 17 buckets unless InitHashTable says otherwise (the table never grows by
// itself), a key goes to bucket HashKey(key) % size, a new association goes
// to the front of its bucket, and GetNextAssoc walks bucket 0 upwards, each
// bucket front to back (newest first). Lists filled from a map, and maps
// written to files, come out in that order.
#include "framework/CollectionElements.h"
#include "framework/Exception.h"
#include "framework/Object.h"

#include <vector>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

 protected:
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;  // the full hash of the key
    KEY key;
    VALUE value;
  };

 public:
  explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_nCount); }
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_nCount); }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* assoc = Find(key);
    if (!assoc) return FALSE;
    rValue = assoc->value;
    return TRUE;
  }

  // The value of key, added (value-initialised) when the map lacks it.
  VALUE& operator[](ARG_KEY key) {
    if (CAssoc* assoc = Find(key)) return assoc->value;
    if (m_table.empty()) m_table.assign(m_nHashTableSize, nullptr);
    const UINT hash = HashKey<ARG_KEY>(key);
    CAssoc*& bucket = m_table[hash % m_nHashTableSize];
    bucket = new CAssoc{bucket, hash, KEY(key), VALUE()};
    ++m_nCount;
    return bucket->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (m_table.empty()) return FALSE;
    const UINT hash = HashKey<ARG_KEY>(key);
    for (CAssoc** link = &m_table[hash % m_nHashTableSize]; *link; link = &(*link)->pNext) {
      if (CompareElements(&(*link)->key, &key)) {
        CAssoc* gone = *link;
        *link = gone->pNext;
        delete gone;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }

  void RemoveAll() {
    for (CAssoc*& bucket : m_table) {
      while (bucket) {
        CAssoc* next = bucket->pNext;
        delete bucket;
        bucket = next;
      }
    }
    m_table.clear();
    m_nCount = 0;
  }

  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    CAssoc* assoc = reinterpret_cast<CAssoc*>(rNextPosition);
    if (!assoc || m_table.empty()) AfxThrowInvalidArgException();
    if (rNextPosition == BEFORE_START_POSITION) assoc = FirstFrom(0);
    if (!assoc) AfxThrowInvalidArgException();
    CAssoc* next = assoc->pNext ? assoc->pNext : FirstFrom(assoc->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
    rKey = assoc->key;
    rValue = assoc->value;
  }

  UINT GetHashTableSize() const { return m_nHashTableSize; }

  // Sets the number of buckets (a prime such as 17, 257, 1021 spreads keys
  // best). The original expects an empty map here; one that is not empty is
  // re-hashed rather than losing its associations.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    if (hashSize == 0) AfxThrowInvalidArgException();
    std::vector<CAssoc*> assocs;
    for (UINT bucket = 0; bucket < m_table.size(); ++bucket)
      for (CAssoc* assoc = m_table[bucket]; assoc; assoc = assoc->pNext) assocs.push_back(assoc);
    m_nHashTableSize = hashSize;
    m_table.clear();
    if (bAllocNow || !assocs.empty()) m_table.assign(hashSize, nullptr);
    // Oldest first, so that each bucket again holds its newest at the front.
    for (auto it = assocs.rbegin(); it != assocs.rend(); ++it) {
      CAssoc*& bucket = m_table[(*it)->nHashValue % hashSize];
      (*it)->pNext = bucket;
      bucket = *it;
    }
  }

  void Serialize(CArchive& ar) override;

 protected:
  std::vector<CAssoc*> m_table;
  UINT m_nHashTableSize = 17;
  UINT_PTR m_nCount = 0;
  INT_PTR m_nBlockSize;  // kept for callers that read it; associations are allocated one by one

 private:
  CAssoc* Find(ARG_KEY key) const {
    if (m_table.empty()) return nullptr;
    for (CAssoc* assoc = m_table[HashKey<ARG_KEY>(key) % m_nHashTableSize]; assoc; assoc = assoc->pNext)
      if (CompareElements(&assoc->key, &key)) return assoc;
    return nullptr;
  }
  CAssoc* FirstFrom(UINT bucket) const {
    for (; bucket < m_table.size(); ++bucket)
      if (m_table[bucket]) return m_table[bucket];
    return nullptr;
  }
};

#if __has_include("framework/Archive.h")
// Associations are written in walking order; loading adds them to what the
// map holds, as the original does.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
    for (CAssoc* bucket : m_table) {
      for (CAssoc* assoc = bucket; assoc; assoc = assoc->pNext) {
        SerializeElements<KEY>(ar, &assoc->key, 1);
        SerializeElements<VALUE>(ar, &assoc->value, 1);
      }
    }
    return;
  }
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    KEY newKey[1]{};
    VALUE newValue[1]{};
    SerializeElements<KEY>(ar, newKey, 1);
    SerializeElements<VALUE>(ar, newValue, 1);
    SetAt(newKey[0], newValue[0]);
  }
}
#else
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
}
#endif
