#pragma once
// CDBObject: the base of records that map one-to-one onto a row of a
// table. A derived class declares its columns in two static FIELD tables
// (the primary key, the other columns), names its table, and keeps the
// values in ordinary members; the base class tracks the record's status
// against the database, copies and archives the members, hands out keys,
// and writes and runs its own INSERT, UPDATE, DELETE and SELECT statements
// and cursors.
//
// Members by field type: 1 LONG (32 bits), 2 short, 3 a char array of the
// entry's size, 4 float, 5/6/7 a tagdatetime, 8 packed decimal, 9 double,
// 10 a character block with a 16-bit length in front, 11 a CBlob* owned by
// the record (null when the column is empty), 12 four characters.
#include "framework/Archive.h"
#include "framework/Array.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "linquet/LinquetTypes.h"
#include "sqelta/Blob.h"
#include "sqelta/Scan.h"
#include "sqelta/SqlUser.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDBObject;
class CWnd;
namespace sqelta {
class CBoundText;
}

// Returns the address of the member that holds a column's value.
typedef void* (CDBObject::*PFNFIELDACCESS)();
#define DBFIELD_ACCESS(class_name, function) (static_cast<PFNFIELDACCESS>(&class_name::function))

// One column. A table ends with an entry whose accessor is null.
struct FIELD {
  char szName[20];
  tagFIELDTYPE nType;
  PFNFIELDACCESS pfnAccess;
  std::int32_t nSize;  // the member's size; for a binary column its blob's initial size
};

// A record's status against the database.
enum STATUS : int {
  STATUS_SYNC = 0,      // in step with the database
  STATUS_UNBOUND = 1,   // made by the default constructor
  STATUS_MODIFIED = 2,  // to be updated
  STATUS_DELETED = 4,   // to be deleted
  STATUS_NEW = 8,       // to be inserted
};

typedef void (*PFNDBNOTIFY)(STATUS oldStatus, STATUS newStatus, long data);
typedef int (*PFNDBCONVERT)(CDBObject* object, CArchive& ar, int schema);

// Flags of CDBObject::Copy.
#define DBCOPY_KEYS 1
#define DBCOPY_FIELDS 2
#define DBCOPY_STATE 4

class CDBObject : public CObject {
  DECLARE_SERIAL(CDBObject)

 public:
  CDBObject();
  // WHERE texts of cursors are written with the SQL link's markers; their
  // values follow (args) and are copied, then bound when the cursor opens,
  // never printed into the text. A WHERE text of more than 511 characters,
  // or whose values do not fit its markers, is refused: DBInit then fails.
  CDBObject(CSqlUser* user, const char* where);
  CDBObject(CSqlUser* user, const char* where, va_list* args);
  CDBObject(CSqlUser* user, const char* join, const char* where);
  CDBObject(CSqlUser* user, const char* join, const char* where, va_list* args);
  ~CDBObject() override;

  CDBObject& operator=(const CDBObject& source);

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

  STATUS GetStatus() const { return m_nStatus; }
  void SetStatus(STATUS status);
  void SetNotifyProc(PFNDBNOTIFY proc, long data);
  int MarkStatusDeleted();

  void SetDBUser(CSqlUser* user);
  CSqlUser* GetDBUser() const { return m_pUser; }

  virtual int DBSave(CDBObject* ref);
  virtual int DBSet();
  virtual int DBGet();
  virtual int DBRemove();
  virtual int DBCreate(CDBObject* ref);
  virtual int AssignPrimaryKey();
  virtual int AssignReferences(CDBObject*) { return 1; }

  virtual void InitCursor(const char* where, ...);
  virtual void InitJoinCursor(const char* join, const char* where, ...);
  virtual int DBInit(long* rowCount, int forUpdate);
  virtual int DBFree();
  virtual int DBScroll(tagGET_MODE mode);

  int GetLongID(long* id);
  int Copy(const CDBObject& source, unsigned short flags);
  // Shows the record in the object preview dialog, its values editable
  // when allowEdit; after OK the record is saved (DBSave(NULL) and its
  // result), after Cancel it is left as it was and 1 is returned.
  int View(CWnd* parent, BOOL allowEdit);

  void PreDestroyFields();
  void SaveFields(CArchive& ar);
  void LoadFields(CArchive& ar);
  static void SetConvertCallback(PFNDBCONVERT proc) { m_pfnConvert = proc; }

  int GetTotalFieldsCount() const;
  int GetFieldInfo(int index, CString* name, tagFIELDTYPE* type) const;
  void* GetFieldValue(int index) const;
  void* GetFieldValuePtr(int index, int& isKey, int& size) const;
  void GetTableName(CString& name) const;

  // The cursor's name while one is open (the record's address in hex).
  const TagDBCURSOR* GetCursor() const { return m_pCursor.get(); }
  // The WHERE text as given, markers and all; null when there is none.
  const CString* GetWhere() const;
  const CString* GetJoin() const { return m_pJoin.get(); }

  static const FIELD m_Keys[];
  static const FIELD m_Fields[];
  static const char m_szTable[];
  static const char* const q_Type[12];

 protected:
  virtual const FIELD* GetKeys() const;
  virtual const FIELD* GetFields() const;
  virtual const char* GetTable() const;

  virtual int BuildInsertString(CString& text, CArray<TagFIELDEXP>& exports);
  virtual int BuildUpdateString(CString& text, CArray<TagFIELDEXP>& exports);
  virtual int BuildDeleteString(CString& text, CArray<TagFIELDEXP>& exports);
  virtual int BuildSelectString(CString& text, const CString* join, const CString* where,
                                CArray<TagFIELDEXP>& outputs);
  virtual int BuildSelectString(CString& text, CArray<TagFIELDEXP>& keys, CArray<TagFIELDEXP>& outputs);
  virtual int AddExportField(CArray<TagFIELDEXP>& exports, const FIELD* field, int output);

  int CheckScrollFields();
  int CheckOutputFields();

  void UpdateStatus();
  void UpdatePrimaryStatus();
  void CopyFields(const CDBObject& source);
  void CopyPrimaryKeys(const CDBObject& source);
  void InitMembers();
  static const char* GetQueryType(tagFIELDTYPE type);

  void* GetBinaryBloc(CBlob** blob, unsigned long size);
  int FillBinaryBloc(CBlob** blob, const void* data, unsigned long size);
  int FreeBinaryBloc(CBlob** blob);
  int AllocBlob(CBlob*& blob, unsigned long size);

 private:
  // all: keys then the others (none without keys); statement: the others
  // then the keys, as statements list them.
  enum class Columns { all, keys, others, statement };
  struct Column {
    const FIELD* field;
    bool isKey;
  };
  std::vector<Column> ColumnsOf(Columns which) const;
  void* Member(const FIELD& field) const;
  CBlob*& BlobOf(const FIELD& field) const;
  bool SameClass(const CDBObject& other) const;
  void SetWhere(const char* where, va_list* args);
  void SetJoin(const char* join);
  int RunQuery(const CString& text, CArray<TagFIELDEXP>& exports);
  int AppendConditions(std::string& s, Columns which, const char* separator, const char* equals,
                       CArray<TagFIELDEXP>& exports);
  void RebindCursorBlobs();

  STATUS m_nStatus = STATUS_UNBOUND;
  CSqlUser* m_pUser = nullptr;
  std::unique_ptr<sqelta::CBoundText> m_pWhere;
  std::unique_ptr<CString> m_pJoin;
  std::unique_ptr<TagDBCURSOR> m_pCursor;
  PFNDBNOTIFY m_pfnNotify = nullptr;
  long m_lNotifyData = 0;
  bool m_bWhereRefused = false;

  static PFNDBCONVERT m_pfnConvert;
};
