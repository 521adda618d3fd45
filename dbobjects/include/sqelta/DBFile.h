#pragma once
// CDBFile: the local object store in one compound file, the back end of a
// database user whose path names such a file. Every operation but Connect
// and Disconnect returns 0 while the store is not connected. The file is
// closed between operations unless a caller holds it (BeginTrans with no
// name, or a stream BeginTrans); changes become durable when its last use
// is given back with the commit flag set, or by Commit(1) while held.
#include "framework/File.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <memory>

class CStoreEngine;
class CStorageManager;
class CStoreObject;

class CDBFile {
 public:
  CDBFile();
  ~CDBFile();
  CDBFile(const CDBFile&) = delete;
  CDBFile& operator=(const CDBFile&) = delete;

  // With `begin`, the file opened to connect stays open for one use, as
  // BeginTrans(nullptr) leaves it: a caller that reads the store and then
  // holds it opens the file once. EndTrans(nullptr, ...) gives that use
  // back, as does the storage's Close() where nothing is to be applied.
  int Connect(const char* path, bool begin = false);
  int Disconnect();
  int AddObjectDefinition(CStoreObject* pObject);
  int BeginTrans(const char* name);
  int BeginTrans(CStoreObject* pObject, CFile** ppData, CFile** ppExt);
  int EndTrans(const char* name, int commit);
  int EndTrans(CStoreObject* pObject, int commit);
  int StoreObject(CStoreObject* pObject);
  int LoadObject(CStoreObject* pObject, const char* index, int complete);
  int CompleteLoad(CStoreObject* pObject);
  int RemoveObject(CStoreObject* pObject, const char* index, int compress);
  int PrepareStore(CStoreObject* pObject, unsigned n);
  long GetLongFreeID(CObject* pObject);
  long SetNewEqui(CObject* pObject, long value);
  unsigned GetObjCount(CObject* pObject);
  int FlushIndexes();
  int LoadIndexes();
  int Commit(int commit);
  int CompressDB();
  int Check();

  BOOL IsConnected() const { return m_bConnected; }
  const CString& GetPath() const { return m_strPath; }
  CStoreEngine* GetEngine() const { return m_pEngine.get(); }
  CStorageManager* GetStorage() const { return m_pStorage.get(); }

 private:
  void DropEngine();

  CString m_strPath;
  BOOL m_bConnected = FALSE;
  std::unique_ptr<CStoreEngine> m_pEngine;
  std::unique_ptr<CStorageManager> m_pStorage;
};
