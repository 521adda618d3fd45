#pragma once
// CStoreObject: the base of classes whose objects live in the object store.
// A derived class is a serialisable run-time class with a name of its own
// (its table and stream names), writes its main part in Serialize and an
// optional extension part in SerializeExt, and lists its key members in a
// static INDEXACCESS table; the first record is its default index, the
// first numeric one its id. Every key is unique within the class.
#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "linquet/LinquetTypes.h"

#include <cstdint>

class CSqlUser;
class CStoreObject;

typedef void* (CStoreObject::*PFNINDEXACCESS)();
#define STOREINDEX_ACCESS(class_name, function) (static_cast<PFNINDEXACCESS>(&class_name::function))

// One index of a stored class; a table ends with a record whose accessor is null.
struct INDEXACCESS {
  char szName[20];  // at most 19 characters; also names the index stream
  tagFIELDTYPE nType;  // 1 int32 key, 2 int16 key, 3 NUL-terminated string
  PFNINDEXACCESS pfnAccess;
};

class CStoreObject : public CObject {
  DECLARE_SERIAL(CStoreObject)

 public:
  CStoreObject() = default;
  explicit CStoreObject(CSqlUser* pUser) : m_pUser(pUser) {}

  void Serialize(CArchive& ar) override;
  // Non-zero when SerializeExt writes and reads an extension part.
  virtual int IsExtSerial() const;

 protected:
  virtual const INDEXACCESS* GetIndexes() const;

 public:
  virtual void SerializeExt(CArchive& ar);
  // Renumbers the object for another store; 0 in the base.
  virtual int UpdateIDs();
  virtual void Clean();

  int SetDBUser(CSqlUser* pUser, int bReRegister);
  CSqlUser* GetDBUser() const { return m_pUser; }
  int GetIndexCount() const;
  int GetIndexInfo(int i, CString& name, tagFIELDTYPE* type) const;
  void* GetIndexValue(const char* name);
  long GetLongIndexValue();
  long GetLongFreeID();
  long SetNewEqui(long value);

  int Store();
  int Load(const char* indexName, int complete);
  int CompleteLoad();
  int Remove(const char* indexName, int compress);

  // 0 not in the store, 1 main part loaded, 2 complete.
  int GetLoadState() const { return m_nLoadState; }

 protected:
  static const INDEXACCESS m_Indexes[];

 private:
  class CDBFile* FileSystem() const;

  CSqlUser* m_pUser = nullptr;
  std::int32_t m_nLoadState = 0;
};
