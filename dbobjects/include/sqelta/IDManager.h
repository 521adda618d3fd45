#pragma once
// CIDManager: the id records of every table, kept in the stream "TableIds".
// A new id is the highest one plus one; ids are never reused.
#include "framework/ObList.h"
#include "framework/TypedPtrList.h"
#include "sqelta/TableIDMgr.h"

class CStorageManager;

class CIDManager : public CTypedPtrList<CObList, CTableIDMgr*> {
 public:
  explicit CIDManager(CStorageManager* pStorage);
  ~CIDManager() override;

  // The record of a table, appended when missing.
  CTableIDMgr* GetTable(LPCSTR lpszName);
  std::int32_t GetFreeId(LPCSTR lpszName);
  void OnStore(LPCSTR lpszName, std::int32_t nId);
  void OnRemove(LPCSTR lpszName, std::int32_t nId);
  std::int32_t GetCount(LPCSTR lpszName);
  BOOL Save();
  BOOL Load();

  void SetModified() { m_bModified = TRUE; }
  BOOL IsModified() const { return m_bModified; }

 private:
  CStorageManager* m_pStorage;
  BOOL m_bModified = FALSE;
};
