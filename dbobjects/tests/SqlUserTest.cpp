/*
 * Checks what connections, single queries, cursors and transactions report back to their caller. A
 * CSqlUser holds the connection and the last code; queries and scans are built on its address and
 * leave their codes there. Calls answer 1 for success and 0 for failure, and those that fetch a
 * row add 100 for no row. The Catalogue tests use user_ and an Items table of three rows with Ids
 * 1 to 3, so their expected numbers depend on that content.
 */
#include "Catalogue.h"

#include "sqelta/Scan.h"
#include "sqelta/ScanUpdate.h"
#include "storage/ObjBase.h"


using sqeltatest::Catalogue;

namespace {

TEST(SqlUser, DisconnectWithoutConnectionSucceeds) {
  CSqlUser user;
  EXPECT_EQ(user.GetConnect(), 0);
  EXPECT_EQ(user.Disconnect(), 1);
}

TEST(SqlUser, QueryMadeBeforeConnectFailsAsUnknownConnection) {
  CSqlUser user;
  CQuery q(&user);
  EXPECT_EQ(q.Query("SELECT 1"), 0);
  EXPECT_EQ(user.GetLastCode(), 34003);
}

TEST(SqlUser, CompoundFilePathConnectsToTheObjectStore) {
  const std::string path = tvtest::Folder("store") + "/symbols.stg";
  const std::wstring wide(path.begin(), path.end());
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage), S_OK);
  // The storage was created with STGM_SHARE_EXCLUSIVE, so it must be let go before Connect opens
  // the same path.
  storage->Release();
  CSqlUser user;
  TagINFOCONNECT login = sqeltatest::LoginFor(path);
  // A compound file without classes opens as an empty store.
  EXPECT_EQ(user.Connect(&login, nullptr), 1);
  EXPECT_EQ(user.IsFileMapping(), 1);
  // GetConnect stays 0 although Connect returned 1: in this mode IsFileMapping and GetFileSystem
  // are what tell that a store is open.
  EXPECT_EQ(user.GetConnect(), 0);
  EXPECT_NE(user.GetFileSystem(), nullptr);
  // The SQL-only members do nothing in object-store mode.
  EXPECT_EQ(user.NewConnect(), nullptr);
  EXPECT_EQ(user.SetOption(0, "x", "y"), 0);
  EXPECT_EQ(user.Disconnect(), 1);
}

TEST(SqlUser, WrongPasswordFails) {
  const std::string path = sqeltatest::NewDatabaseFile();
  TagINFOCONNECT login = sqeltatest::LoginFor(path);
  std::strcpy(login.szPassword, "feil");
  CSqlUser user;
  EXPECT_EQ(user.Connect(&login, sqeltatest::kSettingsKey), 0);
  EXPECT_EQ(user.GetLastCode(), 34000);
  EXPECT_EQ(user.IsFileMapping(), 0);
}

TEST_F(Catalogue, SelectOneReportsRowNoRowAndError) {
  CQuery q(&user_);
  char name[20] = "untouched";
  short qty = -1;
  // Arguments follow the text in order: one for each marker, then one target for each selected
  // column. Here #LI takes 42, and name and qty are the targets, which a missing row leaves
  // untouched.
  EXPECT_EQ(q.SelectOne("SELECT Name, Qty FROM Items WHERE Id = #LI", 42, name, &qty), 100);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(qty, -1);
  EXPECT_EQ(user_.GetLastCode(), 20003);
  // "vern" finds "Vern", so this comparison ignores case. The success also puts the last code back
  // to 0 after the 20003 of the previous call.
  EXPECT_EQ(q.SelectOne("SELECT Name, Qty FROM Items WHERE Name = #ST", "vern", name, &qty), 1);
  EXPECT_STREQ(name, "Vern");
  EXPECT_EQ(qty, 5);
  EXPECT_EQ(user_.GetLastCode(), 0);
  EXPECT_EQ(q.SelectOne("SELECT Name FROM NoSuchTable WHERE Id = #LI", 1, name), 0);
  EXPECT_GE(user_.GetLastCode(), 34000);
  EXPECT_LE(user_.GetLastCode(), 34031);
}

TEST_F(Catalogue, NumberedScansRunAtOnce) {
  // Unnamed scans take their names from a counter that all scans share, so without this reset the
  // names would depend on the scans made by earlier tests.
  CScan::ResetNameCounter();
  CScan first(&user_), second(&user_);
  EXPECT_STREQ(first.GetName(), "1");
  EXPECT_STREQ(second.GetName(), "2");
  ASSERT_EQ(first.Init("SELECT Id FROM Items WHERE Qty > #SI ORDER BY Id", 2), 1);
  ASSERT_EQ(second.Init("SELECT Name FROM Items ORDER BY Id DESC"), 1);
  int id = 0;
  char name[20] = {};
  EXPECT_EQ(first.Get(GET_NEXT, &id), 1);
  EXPECT_EQ(second.Get(GET_NEXT, name), 1);
  EXPECT_EQ(id, 1);
  EXPECT_STREQ(name, "Skinne");
  // Moving one cursor leaves the other where it was: first goes to row 3 and then past the end
  // (100), while second still answers from its own descending order.
  EXPECT_EQ(first.Get(GET_LAST, &id), 1);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(first.Get(GET_NEXT, &id), 100);
  EXPECT_EQ(second.Get(GET_FIRST, name), 1);
  EXPECT_STREQ(name, "Skinne");
  EXPECT_EQ(first.Free(), 1);
  EXPECT_EQ(second.Free(), 1);
}

TEST_F(Catalogue, CopiedOpenScanFreedTwiceFreesItsDescriptorsOnce) {
  CScan scan(&user_);
  ASSERT_EQ(scan.Init("SELECT Id FROM Items WHERE Qty > #SI ORDER BY Id", 2), 1);
  // The copy carries the same cursor record, descriptors included.
  CScan copy(scan);
  // The results of both Free calls are left open; what counts is that the connection can run a new
  // scan afterwards.
  scan.Free();
  copy.Free();
  // The connection is still usable: nothing was freed twice.
  CScan again(&user_);
  ASSERT_EQ(again.Init("SELECT Id FROM Items ORDER BY Id"), 1);
  int id = 0;
  EXPECT_EQ(again.Get(GET_NEXT, &id), 1);
  EXPECT_EQ(id, 1);
  again.Free();
}

TEST(ScanNames, CounterRestartsAfterTheLastName) {
  CScan::ResetNameCounter();
  CSqlUser user;
  // Each pass makes and destroys one scan. Their numbers 1 to 3 are not given back, so the next
  // scan is "4". No connection is needed for a name.
  for (int i = 0; i < 3; ++i) CScan s(&user);
  CScan fourth(&user);
  EXPECT_STREQ(fourth.GetName(), "4");
}

TEST_F(Catalogue, PlainScanCannotModifyAndBeeps) {
  CScan scan(&user_, "plain");
  EXPECT_EQ(scan.Modify(1, "UPDATE Items SET Qty = 0"), 0);
  ASSERT_EQ(tv::MessageBeeps().size(), 1u);
  EXPECT_EQ(tv::MessageBeeps()[0], static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(Catalogue, ScanUpdateModifiesAndDeletesTheCurrentRow) {
  CScanUpdate scan(&user_, "upd");
  ASSERT_EQ(scan.Init("SELECT Id, Qty FROM Items ORDER BY Id"), 1);
  int id = 0;
  short qty = 0;
  ASSERT_EQ(scan.Get(GET_FIRST, &id, &qty), 1);
  // The UPDATE has no WHERE: the cursor's position picks the row, here Id 1. Kind 2 below deletes
  // the current row and needs no text.
  EXPECT_EQ(scan.Modify(1, "UPDATE Items SET Qty = #SI", 30), 1);
  ASSERT_EQ(scan.Get(GET_NEXT, &id, &qty), 1);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(scan.Modify(2, nullptr), 1);
  EXPECT_EQ(scan.Modify(7, nullptr), 1);  // another kind does nothing; the last code is still 0
  EXPECT_EQ(scan.Free(), 1);
  CQuery q(&user_);
  EXPECT_EQ(q.SelectOne("SELECT Qty FROM Items WHERE Id = 1", &qty), 1);
  EXPECT_EQ(qty, 30);
  EXPECT_EQ(q.SelectOne("SELECT Qty FROM Items WHERE Id = 2", &qty), 100);
}

// An insert through the cursor: 1 and the link's code kept (0); the row in
// the cursor's columns. Without a marker nothing is inserted; on a cursor
// that was never opened the link's failure is kept and the result is 0.
TEST_F(Catalogue, ScanUpdateInsertsThroughItsCursor) {
  CScanUpdate scan(&user_, "ins");
  ASSERT_EQ(scan.Init("SELECT Id, Qty FROM Items ORDER BY Id"), 1);
  int id = 0;
  short qty = 0;
  ASSERT_EQ(scan.Get(GET_FIRST, &id, &qty), 1);
  EXPECT_EQ(scan.Insert("INSERT INTO Items (Id, Qty) VALUES (#LI, #SI)", 9, 12), 1);
  EXPECT_EQ(user_.GetLastCode(), 0);
  // A result of 1 does not prove that a row was written. Only the SELECT for Id 10 further down,
  // which gives 100, shows that this text inserted nothing.
  EXPECT_EQ(scan.Insert("INSERT INTO Items (Id, Qty) VALUES (10, 1)"), 1);
  EXPECT_EQ(scan.Free(), 1);
  CQuery q(&user_);
  EXPECT_EQ(q.SelectOne("SELECT Qty FROM Items WHERE Id = 9", &qty), 1);
  EXPECT_EQ(qty, 12);
  EXPECT_EQ(q.SelectOne("SELECT Qty FROM Items WHERE Id = 10", &qty), 100);

  CScanUpdate never(&user_, "never");
  EXPECT_EQ(never.Insert("INSERT INTO Items (Id, Qty) VALUES (#LI, #SI)", 11, 1), 0);
  EXPECT_NE(user_.GetLastCode(), 0);
  EXPECT_EQ(q.SelectOne("SELECT Qty FROM Items WHERE Id = 11", &qty), 100);
}

TEST_F(Catalogue, NamedTransactionRollsBack) {
  CQuery q(&user_);
  ASSERT_EQ(user_.BeginTrans("Endring"), 1);
  ASSERT_EQ(q.Query("DELETE FROM Items WHERE Id = #LI", 3), 1);
  // The 0 takes back the DELETE made since BeginTrans, so the Commit(1) that follows has no
  // deletion to keep and the count is 3 again.
  ASSERT_EQ(user_.EndTrans("Endring", 0), 1);
  ASSERT_EQ(user_.Commit(1), 1);
  int count = 0;
  ASSERT_EQ(q.SelectOne("SELECT count(*) FROM Items", &count), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(user_.BeginTrans("ikke lov"), 0);
}

TEST_F(Catalogue, NewConnectOpensASecondConnectionWithTheSameLogin) {
  // The caller owns the new user: it is disconnected and then deleted below, and user_ keeps its
  // own connection throughout.
  CSqlUser* other = user_.NewConnect();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->GetConnect(), user_.GetConnect());
  CQuery q(other);
  int count = 0;
  EXPECT_EQ(q.SelectOne("SELECT count(*) FROM Items", &count), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(other->Disconnect(), 1);
  delete other;
}

TEST_F(Catalogue, CopiedUserSharesConnectionAndKeepsItsOwnCodes) {
  CSqlUser copy;
  copy = user_;
  EXPECT_EQ(copy.GetConnect(), user_.GetConnect());
  CQuery q(&copy);
  EXPECT_EQ(q.Query("SELECT * FROM NoSuchTable"), 0);
  EXPECT_NE(copy.GetLastCode(), 0);
  EXPECT_EQ(user_.GetLastCode(), 0);
}

TEST_F(Catalogue, NewIdAndNewRangeId) {
  CQuery q(&user_);
  long id = 0, low = 2, high = 9;
  // Ids 1 to 3 are taken, so the next is 4. Nothing is reserved: NewRangeId gives 4 again because
  // no row was inserted in between.
  EXPECT_EQ(q.NewId("Id", "Items", &id), 1);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(q.NewRangeId("Id", "Items", &id, &low, &high), 1);
  EXPECT_EQ(id, 4);
  // The range 1 to 3 has no free number left, so the call fails.
  low = 1, high = 3;
  EXPECT_EQ(q.NewRangeId("Id", "Items", &id, &low, &high), 0);
}

}  // namespace
