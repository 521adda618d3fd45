#pragma once
// CFileIndexDef: the definition of one index of a stored class (its name,
// key type and stream) and the in-memory index made from it.
#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "linquet/LinquetTypes.h"
#include "sqelta/BaseIndex.h"

#include <memory>

class CStorageManager;
class CStoreObject;

class CFileIndexDef : public CObject {
  DECLARE_SERIAL(CFileIndexDef)

 public:
  CFileIndexDef() = default;
  ~CFileIndexDef() override;

  // Keeps name, type and stream name (the name when none is given), makes
  // the index and creates its stream; 0 for another key type or when the
  // stream cannot be created.
  BOOL Create(LPCSTR lpszName, tagFIELDTYPE nType, LPCSTR lpszStream);
  BOOL CreateIndex();
  void Serialize(CArchive& ar) override;

  BOOL Insert(CStoreObject* pObject, std::int32_t nPosition);
  std::int32_t Find(CStoreObject* pObject);
  BOOL Remove(CStoreObject* pObject);
  BOOL RemovePosition(std::int32_t nPosition) { return m_pIndex && m_pIndex->RemovePosition(nPosition); }
  BOOL ShiftPositions(std::int32_t nFirst, std::int32_t nCount) {
    return m_pIndex && m_pIndex->ShiftPositions(nFirst, nCount);
  }
  BOOL Reserve(UINT nCount) { return m_pIndex && m_pIndex->Reserve(nCount); }
  BOOL Flush() { return m_pIndex && m_pIndex->Save(m_strStream); }
  BOOL Load() { return m_pIndex && m_pIndex->Load(m_strStream); }

  void SetStorage(CStorageManager* pStorage) { m_pStorage = pStorage; }
  const CString& GetName() const { return m_strName; }
  const CString& GetStreamName() const { return m_strStream; }
  tagFIELDTYPE GetKeyType() const { return m_nType; }
  CBaseIndex* GetIndex() const { return m_pIndex.get(); }

 private:
  CString m_strName;
  tagFIELDTYPE m_nType = tagFIELDTYPE(0);
  CString m_strStream;
  std::unique_ptr<CBaseIndex> m_pIndex;
  CStorageManager* m_pStorage = nullptr;
};
