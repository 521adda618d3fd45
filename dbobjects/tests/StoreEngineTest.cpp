/*
 * Checks the object store from both sides: the bytes of each stream on disk, and how the engine
 * behaves over transactions, clashes, failures and damaged files. A CDBFile leads to an engine
 * whose CStreamTable keeps a position table and one index for each indexed field, with id records
 * beside them; the tests demand that these always agree. Changes run in the order BeginTrans,
 * store or remove, Commit(1), EndTrans, Disconnect, and StreamBytes then reads the closed file.
 * Some tests use CStorageManager directly to plant content between two connections.
 */
#include "StoreTestObjects.h"

#include "sqelta/CharIndex.h"
#include "sqelta/IDManager.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StreamManager.h"
#include "sqelta/StreamTable.h"
#include "win32/WinMessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <sys/stat.h>

using storetest::Put16;
using storetest::Put32;
using storetest::PutStr;
using storetest::StreamBytes;

namespace {

// One part (id 7, name "ab", text "x") in a new store, committed and closed.
std::string OnePartStore(const char* name = "store.db") {
  // EXPECT is used throughout because the fatal ASSERT forms need a function returning void. After
  // a failure the path is still returned.
  const std::string path = storetest::StorePath(name);
  CDBFile file;
  EXPECT_TRUE(storetest::OpenPartStore(file, path));
  CStorePart part(7, "ab", "x");
  EXPECT_EQ(file.BeginTrans(nullptr), 1);
  EXPECT_EQ(file.StoreObject(&part), 1);
  EXPECT_EQ(file.Commit(1), 1);
  // The cast gives the null name the type const char*, so the choice of overload does not hang on
  // a bare nullptr.
  EXPECT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);
  EXPECT_EQ(file.Disconnect(), 1);
  return path;
}

}  // namespace

TEST(StoreFile, StreamsOfAOneClassStoreAreByteExact) {
  const std::string path = OnePartStore();
  // Numbers take 4 bytes, and a short string takes one length byte plus its text. Each of the two
  // fields lists its name, a number and the name of its index stream. Together that is 34 + 21 +
  // 25 = 80 bytes, the size the next test expects for "SysTable".
  std::vector<std::uint8_t> schema;
  Put32(schema, 1);
  PutStr(schema, "CStorePart");
  PutStr(schema, "CStorePart");
  Put32(schema, 0);
  Put32(schema, 2);
  PutStr(schema, "Id");
  Put32(schema, 1);
  PutStr(schema, "CStorePart_Id");
  PutStr(schema, "Name");
  Put32(schema, 3);
  PutStr(schema, "CStorePart_Name");
  EXPECT_EQ(StreamBytes(path, "SysTable"), schema);

  // One part is its id, its name and its text without any header: 4 + 3 + 2 = 9 bytes.
  std::vector<std::uint8_t> data;
  Put32(data, 7);
  PutStr(data, "ab");
  PutStr(data, "x");
  EXPECT_EQ(StreamBytes(path, "CStorePart"), data);

  std::vector<std::uint8_t> positions;
  // A count of 1 is followed by one entry of four numbers. The 9 among them is the length of the
  // part in the data stream, so it changes whenever the part's format does.
  for (std::int32_t v : {1, 0, 0, 9, 0}) Put32(positions, v);
  EXPECT_EQ(StreamBytes(path, "CStorePart_POS"), positions);

  std::vector<std::uint8_t> byId;
  // An index holds a count and then pairs of key and entry number: key 7 leads to entry 0 of the
  // position table. The name index below has the same form with a string as key.
  for (std::int32_t v : {1, 7, 0}) Put32(byId, v);
  EXPECT_EQ(StreamBytes(path, "CStorePart_Id"), byId);

  std::vector<std::uint8_t> byName;
  Put32(byName, 1);
  PutStr(byName, "ab");
  Put32(byName, 0);
  EXPECT_EQ(StreamBytes(path, "CStorePart_Name"), byName);

  std::vector<std::uint8_t> ids;
  Put32(ids, 1);
  PutStr(ids, "CStorePart");
  // After the class name come the highest id handed out or stored, 7, and then the number of
  // objects, 1.
  Put32(ids, 7);
  Put32(ids, 1);
  EXPECT_EQ(StreamBytes(path, "TableIds"), ids);
}

TEST(StoreFile, OtherToolsReadTheStore) {
  const std::string path = OnePartStore();
  // A reader that shares no code with the engine opens the file, which shows that it is a regular
  // compound file. The sizes follow from the layouts above, such as 4 + 3 + 4 = 11 for the name
  // index.
  const std::string out = tvtest::RunPython(
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "for e in sorted(ole.listdir()):\n"
      "    print('/'.join(e), len(ole.openstream(e).read()))\n",
      path);
  EXPECT_EQ(out,
            "CStorePart 9\nCStorePart_Id 12\nCStorePart_Name 11\nCStorePart_POS 20\nSysTable 80\nTableIds 23\n");
}

TEST(StoreFile, StringPrefixesFollowTheLength) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
  };
  // The cases sit on both sides of each limit. Up to 254 the length is a single byte; from 255 it
  // is 0xFF and two bytes, low byte first; from 0xFFFE it is 0xFF, 0xFFFF and four bytes. 0xFFFE
  // would fit in two bytes but already takes the long form, so 0xFFFD is the last of the middle
  // range.
  const Case cases[] = {
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
  };
  const std::string path = storetest::StorePath();
  CStorageManager storage(path.c_str());
  ASSERT_NE(storage.Create(), nullptr);
  for (const Case& c : cases) {
    // A string key, written as the index stream holds it.
    CCharIndex index(&storage);
    const std::string key(c.length, 'k');
    ASSERT_TRUE(index.Insert(key.c_str(), 3));
    ASSERT_NE(storage.CreateStream("T_Key"), nullptr);
    // The stream is released after each use, since CreateStream returns null for a name that is
    // still listed and the next case makes "T_Key" again.
    storage.ReleaseStream("T_Key");
    ASSERT_TRUE(index.Save("T_Key"));
    COleStreamFile* file = storage.OpenStream("T_Key");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->GetLength()));
    file->Seek(0, CFile::begin);
    file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    storage.ReleaseStream("T_Key");
    // The stream holds the count, the prefix, the text and the entry number: for length 254 that
    // is 4 + 1 + 254 + 4 = 263 bytes.
    ASSERT_EQ(bytes.size(), 4 + c.prefix.size() + c.length + 4) << c.length;
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 4 + static_cast<long>(c.prefix.size())),
              c.prefix)
        << c.length;
    // Loading into a second index shows that the reading side understands the same prefixes, not
    // just that they are written.
    CCharIndex loaded(&storage);
    ASSERT_TRUE(loaded.Load("T_Key"));
    ASSERT_EQ(loaded.GetCount(), 1u);
    EXPECT_EQ(loaded.GetKey(0).GetLength(), static_cast<int>(c.length));
    EXPECT_EQ(loaded.Find(key.c_str()), 3);
  }
  storage.Close();
}

TEST(StoreEngine, NewStoreDefinitionAndReopening) {
  const std::string path = storetest::StorePath();
  {
    CDBFile file;
    ASSERT_EQ(file.Connect(path.c_str()), 1);  // created
    EXPECT_EQ(file.Disconnect(), 1);
  }
  // A store left without classes has no "SysTable" and opens as an empty schema.
  CDBFile file;
  ASSERT_EQ(file.Connect(path.c_str()), 1);
  CStorePart probe;
  ASSERT_EQ(file.AddObjectDefinition(&probe), 1);
  const auto schema = StreamBytes(path, "SysTable");
  EXPECT_FALSE(schema.empty());  // committed by the definition's last close
  EXPECT_EQ(file.AddObjectDefinition(&probe), 0);  // defined already
  CStoreNoIndex noIndex;
  EXPECT_EQ(file.AddObjectDefinition(&noIndex), 0);  // no index: refused
  // A refused definition must leave nothing behind, neither a table in memory here nor, as checked
  // after Disconnect, a longer schema or a stream of its own.
  EXPECT_EQ(file.GetEngine()->FindTable("CStoreNoIndex"), nullptr);
  file.Disconnect();
  EXPECT_EQ(StreamBytes(path, "SysTable").size(), schema.size());
  EXPECT_TRUE(StreamBytes(path, "CStoreNoIndex").empty());
}

TEST(StoreEngine, ExistingFilesThatAreNoStoreAreLeftAlone) {
  const std::string path = storetest::StorePath("text.db");
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // Connect looks at the file.
  std::ofstream(path) << "just text";
  CDBFile file;
  // Connect creates a file that is missing, but one that exists and is no store must be refused
  // with its content unchanged.
  EXPECT_EQ(file.Connect(path.c_str()), 0);
  EXPECT_EQ(file.GetEngine(), nullptr);
  EXPECT_EQ(file.GetStorage(), nullptr);
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "just text");
  CStorePart part(1, "a");
  // With no engine behind it, a call on this connection fails with 0.
  EXPECT_EQ(file.StoreObject(&part), 0);
}

TEST(StoreEngine, DuplicateKeysAndLookups) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  CStorePart first(1, "one"), sameName(2, "one"), sameId(1, "two");
  ASSERT_EQ(file.StoreObject(&first), 1);
  // Id 2 is free and only the name clashes, so an entry made in the Id index before the clash is
  // met has to be taken out again. The counts below must all stay at 1.
  EXPECT_EQ(file.StoreObject(&sameName), 0);
  EXPECT_EQ(file.StoreObject(&sameId), 0);
  CStreamTable* table = file.GetEngine()->FindTable("CStorePart");
  EXPECT_EQ(table->GetPosTable()->GetCount(), 1u);
  EXPECT_EQ(table->FindIndex("Id")->GetIndex()->GetCount(), 1u);
  EXPECT_EQ(table->FindIndex("Name")->GetIndex()->GetCount(), 1u);
  // Index names are compared with case.
  EXPECT_EQ(table->FindIndex("name"), nullptr);
  EXPECT_EQ(file.GetObjCount(&first), 1u);

  CStorePart byName;
  byName.SetName("one");
  // Only the name is set in the object; the lookup goes through the Name index and the load fills
  // in the id.
  ASSERT_EQ(file.LoadObject(&byName, "Name", 1), 1);
  EXPECT_EQ(byName.m_nId, 1);
  CStorePart missing(99, "kept");
  // A null index name looks the object up by its id. A miss leaves the object's members as they
  // were.
  EXPECT_EQ(file.LoadObject(&missing, nullptr, 1), 0);
  EXPECT_STREQ(missing.m_szName, "kept");
  EXPECT_EQ(file.RemoveObject(&missing, nullptr, 0), 0);
  file.EndTrans(static_cast<const char*>(nullptr), 1);
  file.Disconnect();
}

TEST(StoreEngine, IdsAreHandedOutOnceAndCounted) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  CStorePart part(50, "fifty");
  EXPECT_EQ(file.GetLongFreeID(&part), 1);
  EXPECT_EQ(file.GetLongFreeID(&part), 2);  // reserved at once
  ASSERT_EQ(file.StoreObject(&part), 1);
  // Storing an object with its own id lifts the highest id to 50, so the next one is 51, although
  // only 1 and 2 were handed out before.
  EXPECT_EQ(file.GetLongFreeID(&part), 51);
  ASSERT_EQ(file.RemoveObject(&part, nullptr, 0), 1);
  EXPECT_EQ(file.GetObjCount(&part), 0u);
  EXPECT_EQ(file.SetNewEqui(&part, 0), 52);  // removed ids are never reused
  CStoreNoIndex undefined;
  // Ids start at 1, so 0 can stand for failure, here for a class that was never defined.
  EXPECT_EQ(file.GetLongFreeID(&undefined), 0);
  file.EndTrans(static_cast<const char*>(nullptr), 1);
  file.Disconnect();
}

TEST(StoreEngine, CommittedAndRolledBackTransactions) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  CStorePart kept(1, "kept"), dropped(2, "dropped");
  ASSERT_EQ(file.StoreObject(&kept), 1);
  // This commit sets the point that Commit(0) below goes back to. The transaction stays open after
  // both, so "kept" survives and "dropped" does not.
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.StoreObject(&dropped), 1);
  // Rolled back inside the transaction: the second store goes, in memory too.
  ASSERT_EQ(file.Commit(0), 1);
  CStorePart probe(2, "");
  EXPECT_EQ(file.LoadObject(&probe, nullptr, 1), 0);
  EXPECT_EQ(file.GetObjCount(&probe), 1u);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 0), 1);  // nothing left to discard

  // The revert of that transaction is spent: later work is kept.
  ASSERT_EQ(file.BeginTrans(nullptr), 1);
  CStorePart later(3, "later");
  ASSERT_EQ(file.StoreObject(&later), 1);
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);
  file.Disconnect();

  ASSERT_TRUE(storetest::OpenPartStore(file, path));
  // The store is read from disk again: the parts on either side of the rolled back one are there,
  // found by id alone since the names are empty.
  for (std::int32_t id : {1, 3}) {
    CStorePart part(id, "");
    EXPECT_EQ(file.LoadObject(&part, nullptr, 1), 1) << id;
  }
  CStorePart gone(2, "");
  EXPECT_EQ(file.LoadObject(&gone, nullptr, 1), 0);
  EXPECT_EQ(file.GetObjCount(&gone), 2u);
  // Nothing holds the file: there is nothing to roll back, and that is a failure.
  EXPECT_EQ(file.Commit(0), 0);
  file.Disconnect();
}

TEST(StoreEngine, FailingSerializeLeavesNoTrace) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  CStorePart good(1, "good");
  ASSERT_EQ(file.StoreObject(&good), 1);
  CStorePart bad(2, "bad");
  bad.m_bFailSerialize = true;
  // When the object fails to write itself, the store has to undo whatever was already entered, or
  // an index would point to an object without data.
  EXPECT_EQ(file.StoreObject(&bad), 0);
  CStreamTable* table = file.GetEngine()->FindTable("CStorePart");
  EXPECT_EQ(table->GetPosTable()->GetCount(), 1u);
  EXPECT_EQ(table->FindIndex("Id")->GetIndex()->GetCount(), 1u);
  EXPECT_EQ(table->FindIndex("Name")->GetIndex()->GetCount(), 1u);
  EXPECT_EQ(file.GetObjCount(&bad), 1u);
  bad.m_bFailSerialize = false;
  ASSERT_EQ(file.StoreObject(&bad), 1);  // the key is free again
  ASSERT_EQ(file.Commit(1), 1);
  file.EndTrans(static_cast<const char*>(nullptr), 1);
  file.Disconnect();
  // The data stream holds the two good parts back to back.
  EXPECT_EQ(StreamBytes(path, "CStorePart").size(), (4u + 5 + 1) + (4u + 4 + 1));
}

// A connection that only reads shares the file with the others; a change
// takes the file for one connection alone, and is refused while another
// holds it. A store that was only read is not written.
TEST(StoreEngine, ReadersShareTheFileAndAChangeWaitsForThem) {
  const std::string path = OnePartStore();
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  CDBFile first, second;
  ASSERT_TRUE(storetest::OpenPartStore(first, path));
  // An open transaction without a change holds the file only for reading, so the second connection
  // can still open it and load from it.
  ASSERT_EQ(first.BeginTrans(nullptr), 1);
  ASSERT_EQ(second.Connect(path.c_str()), 1) << "a reader was refused while another held the file";
  CStorePart read;
  read.m_nId = 7;
  EXPECT_EQ(second.LoadObject(&read, "Id", 1), 1);
  EXPECT_STREQ(read.m_szName, "ab");
  CStorePart added(8, "cd", "y");
  EXPECT_EQ(second.StoreObject(&added), 0) << "a change was made under another connection";
  second.Disconnect();
  ASSERT_EQ(first.EndTrans(static_cast<const char*>(nullptr), 0), 1);
  first.Disconnect();
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // A commit replaces the file, as the last check of this test shows by a new inode. An unchanged
  // inode therefore means that neither connection committed anything.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the store was written by its readers";
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  // With the other gone the same change is made.
  ASSERT_TRUE(storetest::OpenPartStore(second, path));
  ASSERT_EQ(second.BeginTrans(nullptr), 1);
  EXPECT_EQ(second.StoreObject(&added), 1);
  EXPECT_EQ(second.Commit(1), 1);
  second.EndTrans(static_cast<const char*>(nullptr), 1);
  second.Disconnect();
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
}

TEST(StoreEngine, DamagedStoresAreRefused) {
  struct Case {
    const char* what;
    const char* stream;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> hugeCount, shortPos, badSchema, posPastData;
  // The entry claims 900 bytes while the data stream has 9.
  for (std::int32_t v : {1, 0, 0, 900, 0}) Put32(posPastData, v);
  // The count promises over two thousand million entries and only 4 bytes follow, so a loader has
  // to compare it with the stream's length before it reserves memory.
  Put32(hugeCount, 0x7FFFFFFF);
  Put32(hugeCount, 7);
  // One entry is announced, but only 6 of its 16 bytes are there. The same bytes serve as cut-off
  // id records in a later case.
  Put32(shortPos, 1);
  Put32(shortPos, 0);
  Put16(shortPos, 3);
  Put32(badSchema, 1000000);
  const Case cases[] = {
      {"index count past the stream", "CStorePart_Id", hugeCount},
      {"position table cut short", "CStorePart_POS", shortPos},
      {"schema count past the stream", "SysTable", badSchema},
      {"id records cut short", "TableIds", shortPos},
      {"entry past the data stream", "CStorePart_POS", posPastData},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own file, so a store damaged by one cannot affect the next.
    const std::string path = OnePartStore(("damaged" + std::to_string(++n) + ".db").c_str());
    {
      CStorageManager storage(path.c_str());
      ASSERT_NE(storage.Open(), nullptr);
      COleStreamFile* file = storage.CreateStream(c.stream);
      ASSERT_NE(file, nullptr) << c.what;
      file->Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
      storage.ReleaseStream(c.stream);
      // The flag must be set before the last Close, which is where it takes effect. Without it the
      // planted bytes would be dropped and Connect would find an intact store.
      storage.SetCommit();
      storage.Close();  // the last use: committed
    }
    CDBFile file;
    EXPECT_EQ(file.Connect(path.c_str()), 0) << c.what;
    EXPECT_FALSE(file.IsConnected());
  }
}

TEST(StoreEngine, CheckRefusesIndexesOfDifferentLength) {
  const std::string path = OnePartStore();
  {
    CStorageManager storage(path.c_str());
    ASSERT_NE(storage.Open(), nullptr);
    COleStreamFile* file = storage.CreateStream("CStorePart_Name");
    std::vector<std::uint8_t> empty;
    // The stream is well formed with a count of 0. The fault shows only when its length is
    // compared with the other index and the position table, which still have one entry each.
    Put32(empty, 0);
    file->Write(empty.data(), 4);
    storage.ReleaseStream("CStorePart_Name");
    storage.SetCommit();
    storage.Close();
  }
  // Messages from earlier tests are cleared, so the single box below must come from this Connect.
  tv::ResetMessageBoxes();
  CDBFile file;
  EXPECT_EQ(file.Connect(path.c_str()), 0);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Ikke opprettbar feil.\nCStorePart indeks Name inneholder elementer ulik andre");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
}

TEST(StoreEngine, CheckCorrectsTheIdRecords) {
  const std::string path = OnePartStore();
  {
    CStorageManager storage(path.c_str());
    ASSERT_NE(storage.Open(), nullptr);
    CIDManager ids(&storage);
    ASSERT_TRUE(ids.Load());
    CTableIDMgr* record = ids.GetTable("CStorePart");
    // Both numbers are made to disagree with the store, which has one object with id 7. Unlike an
    // index of the wrong length, they can be worked out again from the objects, so Connect is
    // expected to succeed.
    record->m_nCount = 3;
    record->m_nHighestId = 1;
    // The fields were changed directly in the record, so the manager is told before Save.
    ids.SetModified();
    ASSERT_TRUE(ids.Save());
    storage.SetCommit();
    storage.Close();
  }
  // The count starts at byte 19: 4 for the number of records, 11 for the class name and 4 for the
  // highest id.
  ASSERT_EQ(StreamBytes(path, "TableIds")[19], 3);  // the count now says 3
  CDBFile file;
  ASSERT_EQ(file.Connect(path.c_str()), 1);
  CStorePart part;
  EXPECT_EQ(file.GetObjCount(&part), 1u);
  file.Disconnect();
  std::vector<std::uint8_t> ids;
  Put32(ids, 1);
  PutStr(ids, "CStorePart");
  Put32(ids, 7);
  Put32(ids, 1);
  // The corrected numbers are on disk after Disconnect, although the test itself began no
  // transaction and made no commit.
  EXPECT_EQ(StreamBytes(path, "TableIds"), ids);
}

TEST(StoreEngine, RemovedObjectsAreClosedUpBeforeTheFileIsHandedOver) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  CStorePart a(1, "a"), b(2, "b"), c(3, "c");
  ASSERT_TRUE(storetest::StoreAll(file, {&a, &b, &c}));
  // Removing only marks the entry in the position table. Each part takes 4 + 2 + 1 = 7 bytes, so
  // the 7 bytes of part 2 stay between the others until Disconnect closes the gap and leaves 14.
  ASSERT_EQ(file.RemoveObject(&b, nullptr, 0), 1);
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);
  // The data stream keeps the removed bytes until the store is closed.
  EXPECT_EQ(file.GetEngine()->FindTable("CStorePart")->GetPosTable()->GetDeletedCount(), 1u);
  file.Disconnect();
  // A reader walking from offset 0 meets parts 1 and 3 only.
  std::vector<std::uint8_t> data;
  Put32(data, 1);
  PutStr(data, "a");
  PutStr(data, "");
  Put32(data, 3);
  PutStr(data, "c");
  PutStr(data, "");
  EXPECT_EQ(StreamBytes(path, "CStorePart"), data);
}

// A stream error inside an operation (here a position that points before
// the start of the stream) rolls the whole store back to its last commit.
TEST(StoreEngine, FrameworkExceptionRollsTheStoreBack) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  CStorePart a(1, "a"), b(2, "b"), c(3, "c");
  ASSERT_TRUE(storetest::StoreAll(file, {&a, &b}));
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.StoreObject(&c), 1);  // not committed
  ASSERT_EQ(file.RemoveObject(&a, nullptr, 0), 1);
  // Entry 1 is part 2, which lies behind the removed part 1. Closing the gap means reading it from
  // its offset, and the negative position makes that fail in the middle of the operation.
  file.GetEngine()->FindTable("CStorePart")->GetPosTable()->GetAt(1)->m_nOffset = -5000;
  EXPECT_EQ(file.CompressDB(), 0);
  // Indexes, positions and ids are those of the last commit again.
  CStreamTable* table = file.GetEngine()->FindTable("CStorePart");
  ASSERT_NE(table, nullptr);
  // Part 1 is back and part 3 is gone, since the removal and the third store both came after the
  // last commit.
  EXPECT_EQ(table->GetPosTable()->GetCount(), 2u);
  EXPECT_EQ(table->GetPosTable()->GetDeletedCount(), 0u);
  EXPECT_EQ(file.GetObjCount(&a), 2u);
  CStorePart probe(1, "");
  EXPECT_EQ(file.LoadObject(&probe, nullptr, 1), 1);
  CStorePart uncommitted(3, "");
  EXPECT_EQ(file.LoadObject(&uncommitted, nullptr, 1), 0);
  // The caller's hold survived the rollback: the series goes on in one transaction.
  EXPECT_TRUE(file.GetStorage()->IsOpen());
  ASSERT_EQ(file.StoreObject(&c), 1);
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);
  EXPECT_FALSE(file.GetStorage()->IsOpen());
  file.Disconnect();
  ASSERT_TRUE(storetest::OpenPartStore(file, path));
  EXPECT_EQ(file.GetObjCount(&a), 3u);
  file.Disconnect();
}

TEST(StoreStorage, SharedStreamsAndTheFileUses) {
  const std::string path = OnePartStore();
  CStorageManager storage(path.c_str());
  // Without an open file there is nothing to commit, and the result is false.
  EXPECT_FALSE(storage.Commit());
  storage.Close();  // closed: nothing happens
  // OpenStream opens the file by itself when needed, and each opened stream counts as one use of
  // it. Two opens of one name share a single object, so both the stream and the file stand at 2
  // uses.
  COleStreamFile* one = storage.OpenStream("SysTable");
  COleStreamFile* two = storage.OpenStream("SysTable");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one, two);
  EXPECT_EQ(storage.FindStream("SysTable")->GetUseCount(), 2);
  EXPECT_EQ(storage.GetUseCount(), 2);
  EXPECT_EQ(storage.CreateStream("SysTable"), nullptr);  // listed
  EXPECT_EQ(storage.FindStream("systable"), nullptr);
  EXPECT_EQ(storage.OpenStream("Missing"), nullptr);
  // The failed open gives back the use it took, or the file would never close.
  EXPECT_EQ(storage.GetUseCount(), 2);
  EXPECT_FALSE(storage.ReleaseStream("Missing"));
  // One use is left after this, so the file stays open; the second release takes the last one,
  // which removes the stream from the list and closes the file.
  EXPECT_TRUE(storage.ReleaseStream("SysTable"));
  EXPECT_TRUE(storage.IsOpen());
  EXPECT_TRUE(storage.ReleaseStream("SysTable"));
  EXPECT_FALSE(storage.IsOpen());
  EXPECT_EQ(storage.FindStream("SysTable"), nullptr);

  // One transaction's flags end with it.
  ASSERT_NE(storage.Open(), nullptr);
  storage.SetRevert();
  storage.SetCommit();
  storage.Close();
  // Flags left standing would make the next transaction commit or revert without being asked to.
  EXPECT_FALSE(storage.IsRevertSet());
  EXPECT_FALSE(storage.IsCommitSet());
  ASSERT_NE(storage.Open(), nullptr);
  storage.SetCommit();
  EXPECT_TRUE(storage.Commit());  // commits and stays open
  EXPECT_TRUE(storage.IsOpen());
  EXPECT_FALSE(storage.IsCommitSet());
  // Abort closes the file and brings the uses to 0 itself, so no Close follows for the Open above.
  EXPECT_TRUE(storage.Abort());
  EXPECT_FALSE(storage.IsOpen());
  EXPECT_EQ(storage.GetUseCount(), 0);
}
