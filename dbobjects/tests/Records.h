#pragma once
// Record classes of the tests: Items (key Id, Name, Qty), Pictures (key
// Id, a binary Data), a record with a member of every field type, and one
// without keys.
#include "sqelta/DBObject.h"

#include <cstring>

namespace sqeltatest {

// Opens the protected members of a record class to the tests.
template <class Record>
class Open : public Record {
 public:
  using Record::Record;
  using Record::AddExportField;
  using Record::BuildDeleteString;
  using Record::BuildInsertString;
  using Record::BuildSelectString;
  using Record::BuildUpdateString;
  using Record::FillBinaryBloc;
  using Record::GetBinaryBloc;
  using Record::InitMembers;
  using Record::UpdatePrimaryStatus;
  using Record::UpdateStatus;
};

class CItem : public CDBObject {
  DECLARE_SERIAL(CItem)
 public:
  CItem() { InitMembers(); }
  explicit CItem(CSqlUser* user, const char* where = nullptr) : CDBObject(user, where) { InitMembers(); }
  ~CItem() override { PreDestroyFields(); }
  // The base copies the members by their field tables (blobs deeply);
  // a memberwise copy would share blob pointers.
  CItem& operator=(const CItem& other) {
    CDBObject::operator=(other);
    return *this;
  }

  LONG m_nId;
  char m_szName[20];
  short m_nQty;

  void* Id() { return &m_nId; }
  void* Name() { return m_szName; }
  void* Qty() { return &m_nQty; }

  static const FIELD keys[];
  static const FIELD fields[];

 protected:
  const FIELD* GetKeys() const override { return keys; }
  const FIELD* GetFields() const override { return fields; }
  const char* GetTable() const override { return "Items"; }
};

class CPicture : public CDBObject {
  DECLARE_SERIAL(CPicture)
 public:
  CPicture() { InitMembers(); }
  explicit CPicture(CSqlUser* user) : CDBObject(user, nullptr) { InitMembers(); }
  ~CPicture() override { PreDestroyFields(); }
  // The base copies the members by their field tables (blobs deeply);
  // a memberwise copy would share blob pointers.
  CPicture& operator=(const CPicture& other) {
    CDBObject::operator=(other);
    return *this;
  }

  LONG m_nId;
  CBlob* m_pData;

  void* Id() { return &m_nId; }
  void* Data() { return &m_pData; }
  // The bytes after the blob's 16-bit length.
  std::string Bytes() const {
    if (!m_pData || m_pData->GetUsed() < 2) return {};
    const char* p = static_cast<const char*>(m_pData->GetStartPtr());
    WORD n;
    std::memcpy(&n, p, 2);
    return std::string(p + 2, n);
  }
  int Fill(const std::string& bytes) { return FillBinaryBloc(&m_pData, bytes.data(), bytes.size()); }
  void* Reserve(unsigned long size) { return GetBinaryBloc(&m_pData, size); }

  static const FIELD keys[];
  static const FIELD fields[];

 protected:
  const FIELD* GetKeys() const override { return keys; }
  const FIELD* GetFields() const override { return fields; }
  const char* GetTable() const override { return "Pictures"; }
};

class CEveryType : public CDBObject {
  DECLARE_SERIAL(CEveryType)
 public:
  CEveryType() { InitMembers(); }
  ~CEveryType() override { PreDestroyFields(); }
  // The base copies the members by their field tables (blobs deeply);
  // a memberwise copy would share blob pointers.
  CEveryType& operator=(const CEveryType& other) {
    CDBObject::operator=(other);
    return *this;
  }

  LONG m_nId;
  short m_nShort;
  char m_szText[8];
  float m_fFloat;
  tagdatetime m_stamp, m_time, m_date;
  BYTE m_decimal[6];
  double m_dDouble;
  BYTE m_block[10];
  CBlob* m_pBlob;
  char m_four[4];

  void* Id() { return &m_nId; }
  void* Short() { return &m_nShort; }
  void* Text() { return m_szText; }
  void* Float() { return &m_fFloat; }
  void* Stamp() { return &m_stamp; }
  void* Time() { return &m_time; }
  void* Date() { return &m_date; }
  void* Decimal() { return m_decimal; }
  void* Double() { return &m_dDouble; }
  void* Block() { return m_block; }
  void* Blob() { return &m_pBlob; }
  void* Four() { return m_four; }

  static const FIELD keys[];
  static const FIELD fields[];

 protected:
  const FIELD* GetKeys() const override { return keys; }
  const FIELD* GetFields() const override { return fields; }
  const char* GetTable() const override { return "zozazi.Every"; }
};

// Other columns but no key.
class CNoKey : public CDBObject {
 public:
  CNoKey() { m_nValue = 7; }
  LONG m_nValue;
  void* Value() { return &m_nValue; }
  static const FIELD fields[];

 protected:
  const FIELD* GetFields() const override { return fields; }
  const char* GetTable() const override { return "NoKey"; }
};

}  // namespace sqeltatest
