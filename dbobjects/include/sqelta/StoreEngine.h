#pragma once
// CStoreEngine: the schema (one CStreamTable per stored class, saved in
// "SysTable"), the id records and the storage of one connected store.
// Store, load, removal and compaction run inside a guard: a framework
// exception rolls the whole store back to its last commit.
#include "framework/PtrList.h"
#include "framework/TypedPtrList.h"
#include "sqelta/IDManager.h"
#include "sqelta/StreamTable.h"

#include <functional>
#include <memory>

class CStorageManager;
class CStoreObject;

// The check messages.
#define IDS_STORE_NO_IDMANAGER 16202
#define IDS_STORE_NO_INDEX 16203
#define IDS_STORE_INDEX_MISMATCH 16204

class CStoreEngine {
 public:
  explicit CStoreEngine(CStorageManager* pStorage);
  ~CStoreEngine();
  CStoreEngine(const CStoreEngine&) = delete;
  CStoreEngine& operator=(const CStoreEngine&) = delete;

  BOOL SaveSchema();
  BOOL LoadSchema();
  BOOL AddObjectDefinition(CStoreObject* pObject);
  CStreamTable* FindTable(LPCSTR lpszName) const;
  CStreamTable* FindTable(const CObject* pObject) const;

  BOOL StoreObject(CStoreObject* pObject);
  BOOL LoadObject(CStoreObject* pObject, LPCSTR lpszIndex, int bComplete);
  BOOL CompleteLoad(CStoreObject* pObject);
  BOOL RemoveObject(CStoreObject* pObject, LPCSTR lpszIndex, int bCompress);
  BOOL Compress();
  BOOL Rollback();

  BOOL FlushIndexes();
  BOOL LoadIndexes();
  BOOL Check();

  CIDManager* GetIDManager() const { return m_pIDs.get(); }
  const CTypedPtrList<CPtrList, CStreamTable*>& GetTables() const { return m_tables; }

 private:
  BOOL Guarded(const std::function<BOOL()>& operation);
  void DropTables();

  CTypedPtrList<CPtrList, CStreamTable*> m_tables{10};
  CStorageManager* m_pStorage;
  std::unique_ptr<CIDManager> m_pIDs;
};

// The text of a check message (Windows-1252).
LPCSTR StoreMessageText(UINT nID);
