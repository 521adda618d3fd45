#pragma once
// CBaseIndex: one in-memory index of a stored class, a sorted array of
// (key, position) entries searched by bisection, kept in its own stream.
// A position is an entry number of the class's position table.
#include "framework/AfxDefs.h"

#include <cstdint>

class CStorageManager;

class CBaseIndex {
 public:
  CBaseIndex(std::int32_t nKeyType, CStorageManager* pStorage) : m_nKeyType(nKeyType), m_pStorage(pStorage) {}
  virtual ~CBaseIndex() = default;
  CBaseIndex(const CBaseIndex&) = delete;
  CBaseIndex& operator=(const CBaseIndex&) = delete;

  // The key pointers are those an object's index table hands out: to an
  // int32, an int16 or a NUL-terminated string, by key type.
  virtual BOOL Insert(const void* pKey, std::int32_t nPosition) = 0;
  virtual BOOL Reserve(UINT nCount) = 0;
  virtual std::int32_t Find(const void* pKey) = 0;
  virtual BOOL RemovePosition(std::int32_t nPosition) = 0;
  virtual BOOL Remove(const void* pKey) = 0;
  virtual void RemoveAll() = 0;
  virtual UINT GetCount() const = 0;
  virtual std::int32_t GetPosition(UINT nIndex) const = 0;
  virtual BOOL Load(LPCSTR lpszStream) = 0;
  virtual BOOL Save(LPCSTR lpszStream) = 0;
  virtual BOOL ShiftPositions(std::int32_t nFirst, std::int32_t nCount) = 0;
  virtual std::int32_t GetMaxKey() const = 0;

  // The greatest numeric key: -1 for a string index, 0 when empty.
  std::int32_t GetHighestId() const {
    if (m_nKeyType != 1 && m_nKeyType != 2) return -1;
    return GetCount() == 0 ? 0 : GetMaxKey();
  }

  std::int32_t GetKeyType() const { return m_nKeyType; }
  BOOL IsModified() const { return m_bModified; }
  std::int32_t GetCursor() const { return m_nCursor; }
  UINT GetCapacity() const { return m_nCapacity; }

 protected:
  std::int32_t m_nKeyType;
  UINT m_nCapacity = 0;
  std::int32_t m_nCursor = -1;
  BOOL m_bModified = FALSE;
  CStorageManager* m_pStorage;
};
