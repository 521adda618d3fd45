/*
 * Gives the shared stored classes their serialization and index tables, then checks how keys are
 * read from an object and how the object travels to and from the store. An object works through
 * its CSqlUser, which in object-store mode provides the file system; when either link is missing,
 * storing fails with 0. A class is defined in the store before its first object is stored. The
 * load state tells how much of an object is in step with the store: 0 for nothing, 1 for the main
 * part, 2 for the extension as well.
 */
#include "StoreTestObjects.h"

#include "sqelta/SqlUser.h"
#include "sqelta/StoreEngine.h"

#include <gtest/gtest.h>

// DECLARE_SERIAL in the header only declares the run-time class data; these definitions must stand
// in exactly one source file of the program.
IMPLEMENT_SERIAL(CStorePart, CStoreObject, 0)
IMPLEMENT_SERIAL(CStoreSymbol, CStoreObject, 0)
IMPLEMENT_SERIAL(CStoreNoIndex, CStoreObject, 0)

const INDEXACCESS CStorePart::m_Indexes[] = {
    {"Id", FT_LONG, STOREINDEX_ACCESS(CStorePart, GetId)},
    {"Name", FT_STRING, STOREINDEX_ACCESS(CStorePart, GetName)},
    {"", tagFIELDTYPE(0), nullptr},
};

// An entry joins an index name, a key type and an accessor that returns the key's address. The
// type must match the width behind that address, FT_SHORT for the 16-bit code. The table carries
// no length, so the entry with the null accessor has to come last.
const INDEXACCESS CStoreSymbol::m_Indexes[] = {
    {"Code", FT_SHORT, STOREINDEX_ACCESS(CStoreSymbol, GetCode)},
    {"", tagFIELDTYPE(0), nullptr},
};

void CStorePart::Serialize(CArchive& ar) {
  if (m_bFailSerialize) {
    if (ar.IsStoring()) ar << std::int32_t{0x55};  // a partial write before the failure
    AfxThrowArchiveException(CArchiveException::genericException);
  }
  CString name;
  if (ar.IsStoring()) {
    // The name is written as a CString, so a record holds its characters and not the whole
    // 300-byte buffer.
    ar << m_nId << CString(m_szName) << m_strText;
  } else {
    ar >> m_nId >> name >> m_strText;
    // SetName clears the buffer first and copies at most 299 characters, so no remains of a longer
    // name stay behind the terminator.
    SetName(name);
  }
}

void CStoreSymbol::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_nCode << m_strMain;
  else
    ar >> m_nCode >> m_strMain;
}

// A load that asks for the main part only leaves this out, and CompleteLoad fetches it later.
void CStoreSymbol::SerializeExt(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strExt;
  else
    ar >> m_strExt;
}

namespace {

// Index tables in an unusual order: string, 16-bit, 32-bit.
class CMixedKeys : public CStoreObject {
 public:
  void* GetText() { return m_szText; }
  void* GetShort() { return &m_nShort; }
  void* GetLong() { return &m_nLong; }
  char m_szText[8] = "k";
  // The two numeric keys differ, so the id shows which record was used. Read without its sign, -2
  // would come out as 65534.
  std::int16_t m_nShort = -2;
  std::int32_t m_nLong = 70000;

 protected:
  const INDEXACCESS* GetIndexes() const override { return m_Indexes; }
  static const INDEXACCESS m_Indexes[];
};
const INDEXACCESS CMixedKeys::m_Indexes[] = {
    {"Text", FT_STRING, STOREINDEX_ACCESS(CMixedKeys, GetText)},
    {"Short", FT_SHORT, STOREINDEX_ACCESS(CMixedKeys, GetShort)},
    {"Long", FT_LONG, STOREINDEX_ACCESS(CMixedKeys, GetLong)},
    {"", tagFIELDTYPE(0), nullptr},
};

// A user working on the object store at path.
void ConnectStoreUser(CSqlUser& user, const std::string& path) {
  // The mode is chosen before Connect, which then opens szDatabaseFile as an object store.
  user.UseFileMapping(1);
  TagINFOCONNECT login{};
  std::strncpy(login.szDatabaseFile, path.c_str(), sizeof login.szDatabaseFile - 1);
  ASSERT_EQ(user.Connect(&login, nullptr), 1);
  ASSERT_NE(user.GetFileSystem(), nullptr);
  EXPECT_EQ(user.GetConnect(), 0);
}

}  // namespace

TEST(StoreObject, IndexTableReading) {
  CMixedKeys keys;
  EXPECT_EQ(keys.GetIndexCount(), 3);
  CString name;
  tagFIELDTYPE type{};
  ASSERT_EQ(keys.GetIndexInfo(0, name, &type), 1);
  EXPECT_STREQ(name, "Text");
  EXPECT_EQ(type, FT_STRING);
  // The first numeric record gives the id: the 16-bit key, widened with its sign.
  EXPECT_EQ(keys.GetLongIndexValue(), -2);
  // The pointer leads into the object itself, not to a copy, and names are matched with regard to
  // case.
  EXPECT_EQ(keys.GetIndexValue("Long"), &keys.m_nLong);
  EXPECT_EQ(keys.GetIndexValue("long"), nullptr);
  EXPECT_EQ(keys.GetIndexValue("Missing"), nullptr);
  CStoreObject base;
  EXPECT_EQ(base.GetIndexCount(), 0);
  EXPECT_EQ(base.GetLongIndexValue(), 0);
}

TEST(StoreObject, StoreLoadAndCompleteThroughTheUser) {
  const std::string path = storetest::StorePath();
  CSqlUser user;
  ConnectStoreUser(user, path);
  CDBFile* file = user.GetFileSystem();
  CStoreSymbol probe;
  // The probe only shows its class and indexes. It is not stored, as the count of 1 further down
  // confirms.
  ASSERT_EQ(file->AddObjectDefinition(&probe), 1);
  ASSERT_EQ(user.BeginTrans(nullptr), 1);
  CStoreSymbol symbol;
  ASSERT_EQ(symbol.SetDBUser(&user, 0), 1);
  symbol.m_nCode = -5;
  symbol.m_strMain = "main";
  symbol.m_strExt = "extension";
  ASSERT_EQ(symbol.Store(), 1);
  EXPECT_EQ(symbol.GetLoadState(), 2);
  EXPECT_EQ(symbol.Store(), 0);  // stored already: the store is not touched
  EXPECT_EQ(file->GetObjCount(&symbol), 1u);
  ASSERT_EQ(user.Commit(1), 1);
  ASSERT_EQ(user.EndTrans(nullptr, 0), 1);
  ASSERT_EQ(user.Disconnect(), 1);

  // A new connection makes the load depend on what the commit put in the file, not on objects
  // still in memory.
  ConnectStoreUser(user, path);
  CStoreSymbol loaded;
  loaded.SetDBUser(&user, 0);
  loaded.m_nCode = -5;
  // With a null first argument the record is found by the code already set in the object. The 0
  // stops after the main part, hence state 1 and an empty extension.
  ASSERT_EQ(loaded.Load(nullptr, 0), 1);
  EXPECT_EQ(loaded.GetLoadState(), 1);
  EXPECT_STREQ(loaded.m_strMain, "main");
  EXPECT_STREQ(loaded.m_strExt, "");
  ASSERT_EQ(loaded.CompleteLoad(), 1);
  EXPECT_EQ(loaded.GetLoadState(), 2);
  EXPECT_STREQ(loaded.m_strExt, "extension");
  EXPECT_EQ(loaded.CompleteLoad(), 1);  // complete already

  CStoreSymbol absent;
  absent.SetDBUser(&user, 0);
  absent.m_nCode = 9;
  absent.m_strMain = "kept";
  // A miss returns 0 and leaves the members as they were, so a caller's values survive a failed
  // load.
  EXPECT_EQ(absent.Load(nullptr, 1), 0);
  EXPECT_STREQ(absent.m_strMain, "kept");
  EXPECT_EQ(absent.GetLoadState(), 0);
  user.Disconnect();
}

TEST(StoreObject, WithoutAStoreEveryOperationFails) {
  CStorePart part(1, "a");
  EXPECT_EQ(part.Store(), 0);
  EXPECT_EQ(part.Load(nullptr, 1), 0);
  EXPECT_EQ(part.GetLongFreeID(), 0);
  CSqlUser sqlUser;  // not in object-store mode
  EXPECT_EQ(part.SetDBUser(&sqlUser, 1), 1);  // no earlier user: no renumbering
  EXPECT_EQ(part.Store(), 0);
}
