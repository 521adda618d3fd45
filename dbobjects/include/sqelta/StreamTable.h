/*
 * Declares the per-class table that ties three lookups together: an index turns a key into an
 * entry number, the position table turns that number into an offset and length, and the data or
 * extension stream holds the bytes there. The indexes and the position table therefore have to
 * agree on entry numbers at all times. A new table starts without storage or a position table.
 */
#pragma once
// CStreamTable: the table of one stored class: its data and extension
// streams, its index definitions (the first is the default index) and its
// position table. Stores, loads and removes single objects.
#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/PtrList.h"
#include "framework/String.h"
#include "framework/TypedPtrList.h"
#include "linquet/LinquetTypes.h"
#include "sqelta/FileIndexDef.h"
#include "sqelta/StoredPosTable.h"

#include <memory>

class CStorageManager;
class CStoreObject;

class CStreamTable : public CObject {
  DECLARE_SERIAL(CStreamTable)

 public:
  // DECLARE_SERIAL needs a default constructor, because the archive makes an empty object first
  // and Serialize then fills it.
  CStreamTable() = default;
  ~CStreamTable() override;

  BOOL Create(LPCSTR lpszTable, LPCSTR lpszDataStream);
  CFileIndexDef* AddIndex(LPCSTR lpszName, tagFIELDTYPE nType);
  CFileIndexDef* FindIndex(LPCSTR lpszName) const;

  BOOL StoreObject(CStoreObject* pObject);
  BOOL LoadObject(CStoreObject* pObject, LPCSTR lpszIndex, int bComplete);
  BOOL ReadExt(CStoreObject* pObject, std::int32_t nExtOffset);
  BOOL CompleteLoad(CStoreObject* pObject);
  BOOL RemoveObject(CStoreObject* pObject, LPCSTR lpszIndex, int bCompress);

  BOOL FlushIndexes();
  BOOL LoadIndexes();
  BOOL PrepareStore(UINT nCount);
  // Indexes refer to objects by entry number, so once entries leave the position table, the higher
  // numbers they hold are out of step until shifted.
  BOOL ShiftPositions(std::int32_t nFirst, std::int32_t nCount);
  BOOL Compress();
  void Serialize(CArchive& ar) override;

  void SetStorage(CStorageManager* pStorage) { m_pStorage = pStorage; }
  void SetExtended(BOOL bExtended) { m_bExtended = bExtended; }
  BOOL IsExtended() const { return m_bExtended; }
  const CString& GetName() const { return m_strTable; }
  const CString& GetDataStreamName() const { return m_strData; }
  const CString& GetExtStreamName() const { return m_strExt; }
  // Built on each call, hence returned by value; a table named Orders gives Orders_POS.
  CString GetPosStreamName() const { return m_strTable + "_POS"; }
  // Null while no position table has been made; ownership stays with this table, so callers must
  // not delete the result.
  CStoredPosTable* GetPosTable() const { return m_pPositions.get(); }
  const CTypedPtrList<CPtrList, CFileIndexDef*>& GetIndexDefs() const { return m_indexes; }

 private:
  CStoredPos* FindEntry(CStoreObject* pObject, LPCSTR lpszIndex, std::int32_t* pEntry) const;
  void RemoveFromIndexes(CStoreObject* pObject, POSITION stop);
  BOOL PositionsFit();

  CString m_strTable;
  CString m_strData;
  CString m_strExt;
  CTypedPtrList<CPtrList, CFileIndexDef*> m_indexes{10};
  CStorageManager* m_pStorage = nullptr;
  std::unique_ptr<CStoredPosTable> m_pPositions;
  BOOL m_bExtended = FALSE;
};
