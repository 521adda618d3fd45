#pragma once
// Stored classes and helpers shared by the object-store tests.
#include "framework/ArchiveException.h"
#include "sqelta/DBFile.h"
#include "sqelta/StoreEngine.h"
#include "sqelta/StoreObject.h"
#include "storage/OleStreamFile.h"
#include "storage/ObjBase.h"
#include "testsupport/TestEnv.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// A part with a numeric id and a unique name; its Serialize can be made to fail.
class CStorePart : public CStoreObject {
  DECLARE_SERIAL(CStorePart)

 public:
  CStorePart() = default;
  CStorePart(std::int32_t id, const char* name, const char* text = "") : m_nId(id), m_strText(text) {
    SetName(name);
  }
  void SetName(const char* name) {
    std::memset(m_szName, 0, sizeof m_szName);
    std::strncpy(m_szName, name, sizeof m_szName - 1);
  }
  void Serialize(CArchive& ar) override;
  void* GetId() { return &m_nId; }
  void* GetName() { return m_szName; }

  std::int32_t m_nId = 0;
  char m_szName[300] = {};
  CString m_strText;
  bool m_bFailSerialize = false;

 protected:
  const INDEXACCESS* GetIndexes() const override { return m_Indexes; }
  static const INDEXACCESS m_Indexes[];
};

// A symbol with a 16-bit code and an extension part.
class CStoreSymbol : public CStoreObject {
  DECLARE_SERIAL(CStoreSymbol)

 public:
  void Serialize(CArchive& ar) override;
  void SerializeExt(CArchive& ar) override;
  int IsExtSerial() const override { return 1; }
  void* GetCode() { return &m_nCode; }

  std::int16_t m_nCode = 0;
  CString m_strMain;
  CString m_strExt;

 protected:
  const INDEXACCESS* GetIndexes() const override { return m_Indexes; }
  static const INDEXACCESS m_Indexes[];
};

// A class without any index.
class CStoreNoIndex : public CStoreObject {
  DECLARE_SERIAL(CStoreNoIndex)
};

namespace storetest {

inline std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

inline std::string StorePath(const char* name = "store.db") { return tvtest::Folder("store") + "/" + name; }

// The bytes of one stream of a closed compound file; empty when missing.
inline std::vector<std::uint8_t> StreamBytes(const std::string& path, const char* name) {
  IStorage* root = nullptr;
  if (StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root) != S_OK)
    return {};
  std::vector<std::uint8_t> bytes;
  IStream* stream = nullptr;
  if (root->OpenStream(Wide(name).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) == S_OK) {
    STATSTG st{};
    stream->Stat(&st, STATFLAG_NONAME);
    bytes.resize(static_cast<std::size_t>(st.cbSize.QuadPart));
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    stream->Release();
  }
  root->Release();
  return bytes;
}

// Little-endian pieces for expected byte strings.
inline void Put32(std::vector<std::uint8_t>& b, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
inline void Put16(std::vector<std::uint8_t>& b, std::int16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
}
inline void PutStr(std::vector<std::uint8_t>& b, const std::string& s) {
  b.push_back(static_cast<std::uint8_t>(s.size()));  // short strings only
  b.insert(b.end(), s.begin(), s.end());
}

// A connected store with CStorePart defined.
inline bool OpenPartStore(CDBFile& file, const std::string& path) {
  CStorePart probe;
  return file.Connect(path.c_str()) && (file.GetEngine()->FindTable("CStorePart") || file.AddObjectDefinition(&probe));
}

// The same, held open for a series of operations.
inline bool OpenHeldPartStore(CDBFile& file, const std::string& path) {
  return OpenPartStore(file, path) && file.BeginTrans(nullptr) == 1;
}

inline bool StoreAll(CDBFile& file, std::initializer_list<CStoreObject*> objects) {
  for (CStoreObject* object : objects)
    if (file.StoreObject(object) != 1) return false;
  return true;
}

}  // namespace storetest
