/*
 * Runs the SQL_* calls of the link against real database files and checks result ids, output
 * variables and message boxes. The small helpers create a file, fill in a login and open it; the
 * fixture adds a table with three committed rows and one open connection, and its tests count on
 * those rows and on that connection's number. Tests that need another login, settings source or
 * error mode open their own connection instead. Connection slots, the settings folder and the list
 * of shown boxes are shared by the whole process, so tests close what they open, put the folder
 * back and clear the list before counting boxes.
 */
#include "Internal.h"
#include "linquet/Linquet.h"

#include "esql/DatabaseFile.h"
#include "esql/src/Client.h"
#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"
#include "win32/WinRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kKey = "Software\\Quenor\\TovrenPlan\\Linquet";

// The default name gives the same file name each time, so a test that needs two databases at once
// must name the second one. The check is non-fatal because gtest's fatal assertions cannot be used
// in a function that returns a value.
std::string NewDatabase(const char* name = "cat.db") {
  const std::string path = tvtest::Folder("db") + "/" + name;
  std::string error;
  EXPECT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) << error;
  return path;
}

// The struct starts zeroed, so fields not set here stay empty. Mode 1 is the default because
// failures then come back as their own id with no box, which most checks here compare; mode 0
// shows boxes and mode 2 turns the ids into 1.
TagINFOCONNECT Login(const std::string& path, const char* password = "zozazi", int mode = 1) {
  TagINFOCONNECT login{};
  std::strcpy(login.szEngineName, "quenor9");
  std::strcpy(login.szUserId, "zozazi");
  std::strcpy(login.szPassword, password);
  std::strncpy(login.szDatabaseFile, path.c_str(), 255);
  login.nErrorMode = mode;
  return login;
}

// Passes the registry key, so the settings come from there and an ini file left by a settings test
// plays no part. A failed open is only recorded, and the caller then goes on with whatever number
// was left in n.
int Open(const std::string& path, int mode = 1) {
  TagINFOCONNECT login = Login(path, "zozazi", mode);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 0);
  return n;
}

// The members are initialised in the order they are declared, so path_ must stand before n_, which
// opens it. Both are ready before SetUp runs.
class SqlLink : public ::testing::Test {
 protected:
  std::string path_ = NewDatabase();
  int n_ = Open(path_);
  void SetUp() override {
    // Tests rely on details of this table: NOCASE for the lookups that ignore case, the two
    // decimals of nSalesPrice for the rendering of 12.5, and nQte of 3, 4 and 5 for picking rows
    // by quantity.
    ASSERT_EQ(SQL_Execute(n_, "CREATE TABLE Ref (nIdRef INTEGER PRIMARY KEY, szRef CHAR(20) COLLATE NOCASE,"
                              " nQte SMALLINT, nSalesPrice NUMERIC(10,2))"),
              0);
    ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref VALUES (1, 'Åbo', 3, 12.5), (2, 'brytar', 4, 7), (3, 'Øst', 5, 1.25)"), 0);
    // Without the commit a second connection to the same file would not see the rows, and the lock
    // tests would start with row locks already held.
    ASSERT_EQ(SQL_Commit(n_, 1), 0);
  }
  // The result is not checked, since a test may have closed the connection itself. A test that
  // reopens must store the new number in n_ or the connection stays open after it.
  void TearDown() override { SQL_CloseDatabase(n_); }
};

// Numbers 1 and 2 are handed out first; after 1 is closed the next open gets 1 again, not 3.
// SQL_GetConnectionInfo answers 1 for an open number and 0 for a closed one, and gives back the
// login, password included.
TEST_F(SqlLink, SlotsAreNumberedFromOneAndReused) {
  EXPECT_EQ(n_, 1);
  const int second = Open(path_);
  EXPECT_EQ(second, 2);
  ASSERT_EQ(SQL_CloseDatabase(n_), 0);
  TagINFOCONNECT info{};
  EXPECT_EQ(SQL_GetConnectionInfo(n_, &info), 0);
  n_ = Open(path_);
  EXPECT_EQ(n_, 1);
  EXPECT_EQ(SQL_GetConnectionInfo(second, &info), 1);
  EXPECT_STREQ(info.szPassword, "zozazi");
  EXPECT_EQ(SQL_CloseDatabase(second), 0);
}

// Each call on a connection reaches that connection's database, whatever
// the calls on the others did in between, also once its number is reused.
TEST_F(SqlLink, CallsReachTheirOwnDatabaseWhenInterleavedAndAfterANumberIsReused) {
  // Both databases have a table Ref with the same columns but different ids, 1 to 3 here and 7 and
  // 8 there, so a call that reached the wrong database would show in the id it returns.
  const std::string otherPath = NewDatabase("other.db");
  const int other = Open(otherPath);
  ASSERT_EQ(SQL_Execute(other, "CREATE TABLE Ref (nIdRef INTEGER PRIMARY KEY, szRef CHAR(20))"), 0);
  ASSERT_EQ(SQL_Execute(other, "INSERT INTO Ref VALUES (7, 'andre'), (8, 'tredje')"), 0);
  ASSERT_EQ(SQL_Commit(other, 1), 0);
  TagSCANCURSOR mine{}, theirs{};
  ASSERT_EQ(SQL_ScanInit(n_, &mine, "Mine", "SELECT nIdRef, szRef FROM Ref ORDER BY nIdRef"), 0);
  ASSERT_EQ(SQL_ScanInit(other, &theirs, "Theirs", "SELECT nIdRef, szRef FROM Ref ORDER BY nIdRef"), 0);
  int id = 0;
  char name[21] = {};
  std::vector<int> read;
  // One row from each cursor in turn: the first round reads 1 and 7, the second 2 and 8. A
  // position shared between the connections would break this sequence.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(SQL_ScanNext(n_, &mine, &id, name), 0);
    read.push_back(id);
    ASSERT_EQ(SQL_ScanNext(other, &theirs, &id, name), 0);
    read.push_back(id);
  }
  EXPECT_EQ(read, (std::vector<int>{1, 7, 2, 8}));
  EXPECT_EQ(SQL_ScanFree(n_, &mine), 0);
  EXPECT_EQ(SQL_ScanFree(other, &theirs), 0);

  // Number 1 now moves from the fixture's file to the other one. Row 8 exists only there, so
  // finding it proves that nothing of the old connection is still tied to the number.
  ASSERT_EQ(SQL_CloseDatabase(n_), 0);
  n_ = Open(otherPath);
  ASSERT_EQ(n_, 1);
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 8", name), 0);
  EXPECT_STREQ(name, "tredje");
  // Two connections are open on the same file at this point. Closing one must make its number
  // unknown, 34003, and leave the other working.
  ASSERT_EQ(SQL_CloseDatabase(other), 0);
  EXPECT_EQ(SQL_SelectOne(other, "SELECT szRef FROM Ref WHERE nIdRef = 8", name), 34003);
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 7", name), 0);
  EXPECT_STREQ(name, "andre");
}

TEST_F(SqlLink, ClosedConnectionIsUnknown) {
  ASSERT_EQ(SQL_CloseDatabase(n_), 0);
  EXPECT_EQ(SQL_Commit(n_, 1), 34003);
  // Numbers start at one, so the close in TearDown then names no open connection.
  n_ = 0;
}

// A refused login sets the number to 0 and must not keep a slot: number 1, the one it would have
// got, still reads as not open. That check needs a process with no other connection open, hence no
// fixture.
TEST(SqlLinkOpen, WrongPasswordIsRefused) {
  const std::string path = NewDatabase();
  TagINFOCONNECT login = Login(path, "wrong");
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 34000);
  EXPECT_EQ(n, 0);
  TagINFOCONNECT info{};
  EXPECT_EQ(SQL_GetConnectionInfo(1, &info), 0);
  // Passwords compare without regard to case, as the engine's default.
  login = Login(path, "ZOZAZI");
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 0);
  EXPECT_EQ(SQL_CloseDatabase(n), 0);
}

TEST(SqlLinkOpen, FieldsThatWouldChangeTheConnectionStringAreRefused) {
  const std::string path = NewDatabase();
  // Semicolon, equals sign and braces have a meaning of their own in a connection string, so a
  // password holding them could add or change a setting.
  for (const char* password : {"a;DBF=x", "a=b", "{x}"}) {
    TagINFOCONNECT login = Login(path, password);
    int n = -1;
    EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 34000) << password;
    EXPECT_EQ(n, 0);
  }
  TagINFOCONNECT login = Login(path);
  std::memset(login.szUserId, 'u', sizeof login.szUserId);  // not terminated: refused, not cut
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 34000);
}

// The engine name is read from the LQ_Engine value under the key given to the open. This one
// cannot be started, so the open fails with 34000 and sets the number to 0, showing that the value
// was used.
TEST(SqlLinkOpen, EngineFromTheRegistryIsRun) {
  const std::string path = NewDatabase();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  const char engine[] = "NOSUCHENGINE";
  // The size counts the terminating zero, as a REG_SZ value should.
  RegSetValueEx(key, "LQ_Engine", 0, REG_SZ, reinterpret_cast<const BYTE*>(engine), sizeof engine);
  RegCloseKey(key);
  TagINFOCONNECT login = Login(path);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 34000);
  EXPECT_EQ(n, 0);
}

// Arguments after the text are first the inputs, one for each marker in order, then one output
// pointer for each selected column. Id 42 matches no row, so 20003 comes back and both outputs
// keep what they held.
TEST_F(SqlLink, SelectOneWithoutRowLeavesOutputs) {
  int id = 77;
  char name[20] = "untouched";
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT nIdRef, szRef FROM Ref WHERE nIdRef = #LI", 42, &id, name), 20003);
  EXPECT_EQ(id, 77);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT nIdRef, szRef FROM Ref WHERE nQte = #SI", 4, &id, name), 0);
  EXPECT_EQ(id, 2);
  EXPECT_STREQ(name, "brytar");
}

TEST_F(SqlLink, MarkersInsideLiteralsAreNeitherRewrittenNorBound) {
  // Only one input is passed, for #LI. If the quoted #ST counted as a marker too, the call would
  // read an argument that was never given.
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef) VALUES (#LI, '#ST, x')", 9), 0);
  char name[20] = {};
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = #LI", 9, name), 0);
  EXPECT_STREQ(name, "#ST, x");
}

// A field array ends at the entry with an empty name, and its entries go to the markers by
// position. In the first array the types are swapped, a long for #ST and a string for #LI, which
// gives 34018; the second has them in marker order.
TEST_F(SqlLink, FieldArrayMismatchIsRefused) {
  int id = 1;
  char text[20] = "abc";
  TagFIELDEXP wrong[] = {{"szRef", FT_LONG, &id, 4}, {"nIdRef", FT_STRING, text, 20}, {"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessQuery(n_, "UPDATE Ref SET szRef = #ST WHERE nIdRef = #LI", wrong), 34018);
  TagFIELDEXP right[] = {{"szRef", FT_STRING, text, 20}, {"nIdRef", FT_LONG, &id, 4}, {"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessQuery(n_, "UPDATE Ref SET szRef = #ST WHERE nIdRef = #LI", right), 0);
}

TEST_F(SqlLink, TextLimits) {
  // Trailing spaces bring the text to an exact length without changing what it means, so the
  // length alone decides the result.
  auto padded = [](std::size_t length) {
    std::string s = "SELECT 1";
    s.resize(length, ' ');
    return s;
  };
  // The limit itself is already too long: 29999 characters pass and 30000 do not, and for
  // SQL_ProcessQuery 2047 pass and 2048 do not. SQL_ScanDeleteOne has a much lower limit, and 300
  // is past it.
  EXPECT_EQ(SQL_Execute(n_, padded(29999).c_str()), 0);
  EXPECT_EQ(SQL_Execute(n_, padded(30000).c_str()), 34016);
  TagFIELDEXP none[] = {{"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessQuery(n_, padded(2047).c_str(), none), 0);
  EXPECT_EQ(SQL_ProcessQuery(n_, padded(2048).c_str(), none), 34016);
  EXPECT_EQ(SQL_ScanDeleteOne(n_, "c", padded(300).c_str()), 34016);
}

// The range is 5 to 10. As long as the highest used number is below the top, the next one up is
// given, so 5, 6, 8 yields 9 and not the gap at 7. Once 10 is taken the lowest free number is
// given: 5 for 6 and 10, and 7 for 5, 6, 8 and 10. An empty table yields 5, and a full range gives
// 20003 with id 0.
TEST_F(SqlLink, NewRangeIdFindsTheFirstGap) {
  ASSERT_EQ(SQL_Execute(n_, "CREATE TABLE Ids (n INTEGER)"), 0);
  struct Case {
    const char* values;
    int result;
    long id;
  } cases[] = {
      {"", 0, 5}, {"(5),(6),(8)", 0, 9}, {"(5),(6),(7),(8),(9),(10)", 20003, 0},
      {"(6),(10)", 0, 5}, {"(5),(6),(8),(10)", 0, 7},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SQL_Execute(n_, "DELETE FROM Ids"), 0);
    if (*c.values) {
      ASSERT_EQ(SQL_Execute(n_, (std::string("INSERT INTO Ids VALUES ") + c.values).c_str()), 0);
    }
    // The bounds are passed with the higher one first, and the call has to cope with that order.
    long id = -1, low = 10, high = 5;
    EXPECT_EQ(SQL_NewRangeId(n_, "n", "Ids", &id, &low, &high), c.result) << c.values;
    EXPECT_EQ(id, c.id) << c.values;
  }
  long id = 0;
  // Ids 1 to 3 are in use, so the next is 4. The table name becomes part of a statement, so one
  // that is more than a plain name is refused with 34024.
  EXPECT_EQ(SQL_NewId(n_, "nIdRef", "Ref", &id), 0);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(SQL_NewId(n_, "nIdRef", "Ref; DROP TABLE Ref", &id), 34024);
}

TEST_F(SqlLink, SavepointRollbackThenCommit) {
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef) VALUES (10, 'before')"), 0);
  ASSERT_EQ(SQL_BeginTransaction(n_, "T1"), 0);
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef) VALUES (11, 'inside')"), 0);
  // A last argument of 0 undoes the work back to T1. No SQL_Commit follows, yet the other
  // connection sees row 10, so this call also commits what came before the savepoint.
  ASSERT_EQ(SQL_EndTransaction(n_, "T1", 0), 0);
  const int other = Open(path_);
  int count = -1;
  ASSERT_EQ(SQL_SelectOne(other, "SELECT count(*) FROM Ref WHERE nIdRef >= 10", &count), 0);
  EXPECT_EQ(count, 1);  // committed: the row before the savepoint, not the one after
  EXPECT_EQ(SQL_BeginTransaction(n_, "bad name"), 34009);
  SQL_CloseDatabase(other);
}

// The cursor covers rows 2 and 3, those with nQte above 3. The update and the delete carry no
// WHERE of their own: they act on the row fetched last, so each fetch must come right before the
// change meant for it.
TEST_F(SqlLink, PositionedUpdateAndDeleteThroughACursor) {
  TagSCANCURSOR scan{};
  ASSERT_EQ(SQL_ScanInit(n_, &scan, "Reference Infos", "SELECT nIdRef, szRef FROM Ref WHERE nQte > #SI ORDER BY nIdRef", 3), 0);
  int id = 0;
  char name[20] = {};
  ASSERT_EQ(SQL_ScanCursorForUpdate(n_, &scan, SQL_FETCH_FIRST, &id, name), 0);
  EXPECT_EQ(id, 2);
  ASSERT_EQ(SQL_ScanUpdate(n_, scan.szName, "UPDATE Ref SET szRef = #ST", "endret"), 0);
  ASSERT_EQ(SQL_ScanCursorForUpdate(n_, &scan, SQL_FETCH_NEXT, &id, name), 0);
  EXPECT_EQ(id, 3);
  // The struct's own address is passed where the update passes scan.szName, and the call must
  // still find the same cursor.
  ASSERT_EQ(SQL_ScanDelete(n_, reinterpret_cast<const char*>(&scan)), 0);
  EXPECT_EQ(SQL_ScanCursor(n_, &scan, SQL_FETCH_NEXT, &id, name), 20003);
  // The two calls answer the same mode differently: SQL_ScanCursor accepts it, while
  // SQL_ScanCursorBuffer refuses it with 34022.
  EXPECT_EQ(SQL_ScanCursor(n_, &scan, 3, &id, name), 0);
  SQLDA* row = nullptr;
  EXPECT_EQ(SQL_ScanCursorBuffer(n_, &scan, 3, &row), 34022);
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 2", name), 0);
  EXPECT_STREQ(name, "endret");
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 3", name), 20003);
}

// A walked cursor: next, first and last in any order, a commit of changes
// while it is open, and the ids of a closed cursor and of a statement that
// cannot run.
TEST_F(SqlLink, ScanCursorWalksInEveryOrderAndSurvivesACommit) {
  TagSCANCURSOR scan{};
  ASSERT_EQ(SQL_ScanInit(n_, &scan, "Walk", "SELECT nIdRef, szRef FROM Ref WHERE nIdRef >= #SI ORDER BY nIdRef", 1), 0);
  int id = 0;
  char name[21] = {};
  // Steps run on one open cursor, so each depends on the position left by the one before. After
  // the last row, next gives 20003 and leaves the id alone, and first then starts the walk again.
  // The final step stands on row 2, whose name is checked after the loop.
  struct Step {
    short mode;
    int result, id;
  } steps[] = {
      {SQL_FETCH_NEXT, 0, 1}, {SQL_FETCH_NEXT, 0, 2}, {SQL_FETCH_FIRST, 0, 1}, {SQL_FETCH_LAST, 0, 3},
      {SQL_FETCH_NEXT, 20003, -1}, {SQL_FETCH_FIRST, 0, 1}, {SQL_FETCH_NEXT, 0, 2},
  };
  for (const Step& step : steps) {
    // Reset each time, so a step that writes no output shows as -1 instead of the previous row's
    // id.
    id = -1;
    EXPECT_EQ(SQL_ScanCursor(n_, &scan, step.mode, &id, name), step.result) << step.mode;
    EXPECT_EQ(id, step.id) << step.mode;
  }
  EXPECT_STREQ(name, "brytar");
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);
  EXPECT_EQ(SQL_ScanNext(n_, &scan, &id, name), 34022);
  // A statement that fails on its first row fails at the open.
  EXPECT_EQ(SQL_ScanInit(n_, &scan, "Bad", "SELECT nIdRef FROM Ref WHERE szRef LIKE 'a%' ESCAPE 'xy'"), 34020);

  ASSERT_EQ(SQL_ScanInit(n_, &scan, "Walk", "SELECT nIdRef, szRef FROM Ref ORDER BY nIdRef"), 0);
  ASSERT_EQ(SQL_ScanNext(n_, &scan, &id, name), 0);
  // The rows are deleted and committed while the cursor stands on row 1. The walk must still give
  // 2 and 3, and going back to the first must still give 1, so an open cursor keeps the rows it
  // was opened with.
  ASSERT_EQ(SQL_Execute(n_, "DELETE FROM Ref"), 0);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  std::vector<int> rest;
  while (SQL_ScanNext(n_, &scan, &id, name) == 0) rest.push_back(id);
  EXPECT_EQ(rest, (std::vector<int>{2, 3}));
  // The byte D8 is the letter Ø in Windows-1252, so text comes out with one byte for each letter
  // and not as UTF-8.
  EXPECT_STREQ(name, "\xD8st");
  ASSERT_EQ(SQL_ScanFirst(n_, &scan, &id, name), 0);
  EXPECT_EQ(id, 1);
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);

}

// Å and Ø lie outside ASCII, so a comparison that folds only a to z would miss both rows. Equality
// and LIKE are checked apart, as both must fold them.
TEST_F(SqlLink, NorwegianLettersCompareWithoutCase) {
  int id = 0;
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT nIdRef FROM Ref WHERE szRef = #ST", "åBO", &id), 0);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT nIdRef FROM Ref WHERE szRef LIKE #ST", "øs%", &id), 0);
  EXPECT_EQ(id, 3);
}

TEST_F(SqlLink, StringRendersTheDeclaredScale) {
  // The result of STRING arrives as a two-byte length followed by the characters, hence the 2 in
  // the size. The length is copied out with memcpy because a char array need not be aligned for a
  // 16-bit read, and the text is built from that length instead of a terminator.
  char price[2 + 40] = {};
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT STRING(nSalesPrice) FROM zozazi.Ref WHERE nIdRef = 1", price), 0);
  std::uint16_t length;
  std::memcpy(&length, price, 2);
  EXPECT_EQ(std::string(price + 2, length), "12.50");
}

TEST_F(SqlLink, LockedRowIsReported) {
  const int other = Open(path_);
  ASSERT_EQ(SQL_Execute(n_, "UPDATE Ref SET nQte = 9 WHERE nIdRef = 1"), 0);
  // The first connection holds row 1 through its uncommitted update. The second gets 34030 back
  // instead of waiting for it, and the same statement goes through once the first has committed.
  EXPECT_EQ(SQL_Execute(other, "UPDATE Ref SET nQte = 8 WHERE nIdRef = 1"), 34030);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  EXPECT_EQ(SQL_Execute(other, "UPDATE Ref SET nQte = 8 WHERE nIdRef = 1"), 0);
  SQL_CloseDatabase(other);
}

// Threads sharing a connection take turns through its lock; threads on
// connections of their own run side by side. Each walks its own cursors
// while the others walk theirs, and every walk gives every row.
TEST_F(SqlLink, ThreadsTakeTurnsOnAConnectionAndRunSideBySideOnTwo) {
  // Must equal the 3000 written in the statement below, or the expected sum no longer fits the
  // table.
  constexpr int kRowsWalked = 3000;
  ASSERT_EQ(SQL_Execute(n_, "DELETE FROM Ref"), 0);
  ASSERT_EQ(SQL_Execute(n_, "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 3000) "
                            "INSERT INTO Ref (nIdRef, szRef) SELECT i, 'r' || i FROM k"),
            0);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  const int other = Open(path_);
  // Threads 0 and 1 share the first connection, threads 2 and 3 the second, so one run covers both
  // taking turns and running side by side.
  const int connections[] = {n_, n_, other, other};
  std::vector<long> sums(std::size(connections), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < std::size(connections); ++t) {
    // The index is captured by value because the loop changes it while threads run. Everything
    // else is taken by reference, which holds because the threads are joined before those
    // variables go away, and each thread writes only its own element of sums.
    threads.emplace_back([&, t] {
      // The name differs by thread, so two cursors open on the same connection cannot be confused.
      const std::string name = "Turn" + std::to_string(t);
      for (int walk = 0; walk < 5; ++walk) {
        TagSCANCURSOR scan{};
        // A failed open just ends the thread; its sum then stays short and the comparison at the
        // end reports it.
        if (SQL_ScanInit(connections[t], &scan, name.c_str(), "SELECT nIdRef, szRef FROM Ref ORDER BY nIdRef") != 0) return;
        int id = 0;
        char ref[21] = {};
        long sum = 0;
        // An id counts only when the text belongs to it, such as r17 for 17, so a row mixed from
        // two walks lowers the sum.
        while (SQL_ScanNext(connections[t], &scan, &id, ref) == 0)
          if (ref == "r" + std::to_string(id)) sum += id;
        SQL_ScanFree(connections[t], &scan);
        sums[t] += sum;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Five walks over 1 to 3000 add up to 5 * 3000 * 3001 / 2 = 22507500.
  const long expected = 5L * kRowsWalked * (kRowsWalked + 1) / 2;
  EXPECT_EQ(sums, std::vector<long>(std::size(connections), expected));
  SQL_CloseDatabase(other);
}

// Each call works on the file left by the one before, so a call that returned before its work was
// done would upset the next. The second destroy finds no file and gives 34015.
TEST(SqlLinkTools, CreateAndDestroyWaitForTheirResult) {
  const std::string path = tvtest::Folder("tools") + "/new.db";
  EXPECT_EQ(SQL_Create(path.c_str()), 0);
  EXPECT_EQ(SQL_Create(path.c_str()), 34013);  // exists: the tool fails and says so
  EXPECT_EQ(SQL_Compress(path.c_str()), 0);
  EXPECT_EQ(SQL_Expand(path.c_str()), 0);
  EXPECT_EQ(SQL_Destroy(path.c_str()), 0);
  EXPECT_EQ(SQL_Destroy(path.c_str()), 34015);
}

// ---- cursors bound to field arrays, with bound inputs

TEST_F(SqlLink, BoundCursorMatchesHostileValuesLiterally) {
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef, nQte) VALUES (#LI, #ST, #SI)", 8, "o'#ST\" x", 4), 0);
  // The value holds a single quote, a marker and a double quote. It matches its row only if it
  // travels as a bound value and is neither pasted into the text nor searched for markers.
  char value[20] = "o'#ST\" x";
  short qte = 4;
  TagFIELDEXP inputs[] = {{"szRef", FT_STRING, value, 20}, {"nQte", FT_SHORT, &qte, 2}, {"", FT_LONG, nullptr, 0}};
  int id = 0;
  TagFIELDEXP outputs[] = {{"nIdRef", FT_LONG, &id, 4}, {"", FT_LONG, nullptr, 0}};
  TagDBCURSOR cursor{"BOUND", nullptr, 0};
  long rows = -1;
  ASSERT_EQ(SQL_InitBoundCursor(n_, &cursor, "SELECT nIdRef FROM Ref WHERE szRef = #ST AND nQte = #SI", inputs,
                                outputs, &rows),
            0);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(SQL_FetchForUpdate(n_, &cursor, SQL_FETCH_NEXT), 0);
  EXPECT_EQ(id, 8);
  ASSERT_EQ(SQL_FreeCursor(n_, &cursor), 0);

  // The field array points at this buffer, so the new text is used by the next start without
  // rebuilding the array. Pasted into the statement it would add an OR condition; bound, it is
  // just a name no row has. An empty result is a successful start with a row count of 0.
  std::strcpy(value, "x' OR '1'='1");
  ASSERT_EQ(SQL_InitBoundCursor(n_, &cursor, "SELECT nIdRef FROM Ref WHERE szRef = #ST AND nQte = #SI", inputs,
                                outputs, &rows),
            0);
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(SQL_FreeCursor(n_, &cursor), 0);
}

TEST_F(SqlLink, BoundCursorRefusesInputsThatDoNotFit) {
  int id = 0, number = 2;
  char text[20] = "brytar";
  TagFIELDEXP outputs[] = {{"nIdRef", FT_LONG, &id, 4}, {"", FT_LONG, nullptr, 0}};
  TagFIELDEXP wrongType[] = {{"szRef", FT_LONG, &number, 4}, {"", FT_LONG, nullptr, 0}};
  TagFIELDEXP tooMany[] = {{"szRef", FT_STRING, text, 20}, {"nIdRef", FT_LONG, &number, 4}, {"", FT_LONG, nullptr, 0}};
  TagFIELDEXP one[] = {{"szRef", FT_STRING, text, 20}, {"", FT_LONG, nullptr, 0}};
  const char* withMarker = "SELECT nIdRef FROM Ref WHERE szRef = #ST";
  // The cases are an input of the wrong type, one input too many, no input array at all, an input
  // for a text without a marker, and the matching pair. The last one must find row 2.
  struct Case {
    const char* text;
    TagFIELDEXP* inputs;
    int result;
  } cases[] = {
      {withMarker, wrongType, 34018}, {withMarker, tooMany, 34018}, {withMarker, nullptr, 34018},
      {"SELECT nIdRef FROM Ref", one, 34018}, {withMarker, one, 0},
  };
  for (const Case& c : cases) {
    // A new cursor for each case, so pOutput is null beforehand and the check below shows that a
    // refused start set nothing in it.
    TagDBCURSOR cursor{"C", nullptr, 0};
    EXPECT_EQ(SQL_InitBoundCursor(n_, &cursor, c.text, c.inputs, outputs, nullptr), c.result) << c.text;
    if (c.result == 0) {
      ASSERT_EQ(SQL_FetchForUpdate(n_, &cursor, SQL_FETCH_FIRST), 0);
      EXPECT_EQ(id, 2);
      EXPECT_EQ(SQL_FreeCursor(n_, &cursor), 0);
    }
    if (c.result != 0) {
      EXPECT_EQ(cursor.pOutput, nullptr) << c.text;
    }
  }
  TagDBCURSOR cursor{"C", nullptr, 0};
  const std::string longer = std::string(withMarker) + std::string(8192, ' ');
  EXPECT_EQ(SQL_InitBoundCursor(n_, &cursor, longer.c_str(), one, outputs, nullptr), 34016);
}

TEST_F(SqlLink, PlainCursorTextGoesAsItStands) {
  int id = 0;
  TagFIELDEXP outputs[] = {{"nIdRef", FT_LONG, &id, 4}, {"", FT_LONG, nullptr, 0}};
  TagDBCURSOR cursor{"PLAIN", nullptr, 0};
  // SQL_InitCursor does not translate markers, so #LI reaches the database as it is and fails
  // there with 34020. Inside quotes it is ordinary text, and as no row has that name all three are
  // counted.
  EXPECT_EQ(SQL_InitCursor(n_, &cursor, "SELECT nIdRef FROM Ref WHERE nIdRef = #LI", outputs, nullptr), 34020);
  long rows = 0;
  ASSERT_EQ(SQL_InitCursor(n_, &cursor, "SELECT nIdRef FROM Ref WHERE szRef <> '#LI'", outputs, &rows), 0);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(SQL_FreeCursor(n_, &cursor), 0);
}

TEST_F(SqlLink, DateAndTimeTextsBindAtTheirMarkers) {
  ASSERT_EQ(SQL_Execute(n_, "CREATE TABLE Days (d DATE, t TIME)"), 0);
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Days VALUES ('2024-05-01', '10:30:00'), ('2024-06-01', '11:00:00')"), 0);
  // Dates and times are passed as strings; the sizes count the terminating zero, 10 + 1 and 8 + 1.
  char day[11] = "2024-05-01", time[9] = "10:30:00";
  TagFIELDEXP inputs[] = {{"d", FT_STRING, day, 11}, {"t", FT_STRING, time, 9}, {"", FT_LONG, nullptr, 0}};
  int count = -1;
  TagFIELDEXP outputs[] = {{"n", FT_LONG, &count, 4}, {"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessSelect(n_, "SELECT count(*) FROM Days WHERE d = #DT AND t = #TM", inputs, outputs), 0);
  EXPECT_EQ(count, 1);
  // A number is no date.
  int number = 1;
  TagFIELDEXP wrong[] = {{"d", FT_LONG, &number, 4}, {"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessSelect(n_, "SELECT count(*) FROM Days WHERE d = #DT", wrong, outputs), 34018);
}

// ---- start settings

// A folder holding LINQUET.INI with the given lines ("" for no file).
std::string IniFolder(const std::string& lines) {
  const std::string folder = tvtest::Folder("ini");
  // The stream is a temporary, so the file is written and closed before the library reads it. An
  // empty text writes nothing but does not remove a file already there.
  if (!lines.empty()) std::ofstream(folder + "/LINQUET.INI") << lines;
  linquet::SetSettingsFolder(folder.c_str());
  return folder;
}

TEST(SqlLinkSettings, IniFolderIsTheLibrarysOwn) {
  // The path comes with backslashes and a trailing one, Windows style. They are turned into
  // slashes only to look for the library file beside it.
  std::string folder = linquet::SettingsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  std::replace(folder.begin(), folder.end(), '\\', '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "liblinquet.so")) << folder;
}

// Each setting falls back on its own: with OPTIONS alone the engine is still DBSTART, and another
// section's ENGINE is ignored. The result is the engine, a space, the options and a closing space.
// NOENGINE means there is no start value at all.
TEST(SqlLinkSettings, StartValueFromTheIni) {
  struct Case {
    const char* ini;
    bool found;
    const char* start;
  } cases[] = {
      {"", true, "DBSTART -c 1024K "},
      {"[OTHER]\r\nENGINE=dbx\r\n", true, "DBSTART -c 1024K "},
      {"[LINQUET]\r\nENGINE=dbstart\r\nOPTIONS=-q\r\n", true, "dbstart -q "},
      {"[LINQUET]\r\nOPTIONS=-q\r\n", true, "DBSTART -q "},
      {"[LINQUET]\r\nENGINE=NOENGINE\r\n", false, ""},
  };
  for (const Case& c : cases) {
    // The ini of the previous case must go first, since the case with an empty text would
    // otherwise read it.
    std::filesystem::remove(tvtest::Folder("ini") + "/LINQUET.INI");
    IniFolder(c.ini);
    std::string start;
    EXPECT_EQ(linquet::StartValue(nullptr, start), c.found) << c.ini;
    if (c.found) {
      EXPECT_EQ(start, c.start) << c.ini;
    }
  }
  linquet::SetSettingsFolder(nullptr);
}

// Mode 0 normally shows a box for a failure, but this refusal is silent. It also leaves the number
// at -1, unlike a failed connect, which sets it to 0.
TEST(SqlLinkSettings, NoEngineRefusesWithoutABox) {
  const std::string path = NewDatabase();
  IniFolder("[LINQUET]\r\nENGINE=NOENGINE\r\n");
  TagINFOCONNECT login = Login(path, "zozazi", 0);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, nullptr), 34031);
  EXPECT_EQ(n, -1);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  // A registry key named: the ini is not read at all.
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 0);
  EXPECT_EQ(SQL_CloseDatabase(n), 0);
  linquet::SetSettingsFolder(nullptr);
}

// Unlike NOENGINE, an unknown engine name is really tried, so the failure is the ordinary 34000
// with the number set to 0. Writing the ini again replaces the old text, and the same login then
// succeeds.
TEST(SqlLinkSettings, EngineFromTheIniIsRun) {
  const std::string path = NewDatabase();
  IniFolder("[LINQUET]\r\nENGINE=NOSUCHENGINE\r\n");
  TagINFOCONNECT login = Login(path);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, nullptr), 34000);
  EXPECT_EQ(n, 0);
  IniFolder("[LINQUET]\r\nENGINE=dbstart\r\n");
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, nullptr), 0);
  EXPECT_EQ(SQL_CloseDatabase(n), 0);
  linquet::SetSettingsFolder(nullptr);
  // Beside the library there is no ini: the defaults start the engine.
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, nullptr), 0);
  EXPECT_EQ(SQL_CloseDatabase(n), 0);
}

// ---- message boxes and error-display modes

TEST(SqlLinkMessages, ShowErrorBoxes) {
  // Only the first box has an answer queued, which is why only its return value is checked. The
  // two ids differ in icon: 20001 gives an exclamation mark and 34003 a stop sign.
  tv::QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(SQL_ShowError(20001), IDOK);
  SQL_ShowError(34003);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Feil brukernavn");
  EXPECT_EQ(shown[0].caption, "DLL SQLLINK");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(shown[1].text, "Ukjent tilkoblingnummer");
  EXPECT_EQ(shown[1].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

TEST(SqlLinkMessages, ModeZeroShowsTheDatabaseCodeAndMessage) {
  const std::string path = NewDatabase();
  const int n = Open(path, 0);
  // Clears anything shown up to here, so the counts below cover only the two failures provoked by
  // this test.
  tv::ResetMessageBoxes();
  EXPECT_EQ(SQL_Execute(n, "SELEKT 1"), 34017);
  const SQLCA* ca = linquet::ConnectionArea(n);
  ASSERT_NE(ca, nullptr);
  ASSERT_LT(ca->sqlcode, 0);
  // The message field need not end in a zero, so its length is capped at the size of the field.
  const std::string message(ca->sqlerrmc, strnlen(ca->sqlerrmc, sizeof ca->sqlerrmc));
  EXPECT_FALSE(message.empty());
  auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Feil ved søk\n Erreur SQL : " + std::to_string(ca->sqlcode) + "\n" + message);
  EXPECT_EQ(shown[0].caption, "DLL SQLLINK");
  // A failure without a database code has the id's text alone.
  TagFIELDEXP none[] = {{"", FT_LONG, nullptr, 0}};
  // The marker has no field to go with it, so the call fails before the database is asked and
  // there is no code to show. The list was not cleared, which makes this the second box.
  EXPECT_EQ(SQL_ProcessQuery(n, "SELECT #LI", none), 34018);
  shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Feil oppkall");
  EXPECT_EQ(SQL_CloseDatabase(n), 0);
}

TEST(SqlLinkMessages, ModesOneAndTwoShowNothing) {
  const std::string path = NewDatabase();
  for (int mode : {1, 2}) {
    const int n = Open(path, mode);
    tv::ResetMessageBoxes();
    // Mode 2 reports each of these failures as a plain 1, while mode 1 returns the id itself.
    auto result = [&](int id) { return mode == 2 ? 1 : id; };
    TagFIELDEXP none[] = {{"", FT_LONG, nullptr, 0}};
    TagDBCURSOR cursor{"C", nullptr, 0};
    const std::string tooLong(30000, ' ');
    EXPECT_EQ(SQL_Execute(n, "SELEKT 1"), result(34017)) << mode;
    EXPECT_EQ(SQL_ProcessQuery(n, "SELECT #LI", none), result(34018)) << mode;
    EXPECT_EQ(SQL_Execute(n, tooLong.c_str()), result(34016)) << mode;
    // This cursor was never started, which has an id of its own, 34027.
    EXPECT_EQ(SQL_FetchForUpdate(n, &cursor, SQL_FETCH_NEXT), result(34027)) << mode;
    // The table name is refused because of its space before the null id pointer would be needed.
    EXPECT_EQ(SQL_NewId(n, "x", "no such", nullptr), result(34024)) << mode;
    ASSERT_EQ(SQL_CloseDatabase(n), 0);
    // The freed slot keeps its mode.
    EXPECT_EQ(SQL_Commit(n, 1), result(34003)) << mode;
    EXPECT_TRUE(tv::ShownMessageBoxes().empty()) << mode;
  }
}

// Even in mode 2 a failed connect returns its real id and shows a box. The rfind at position 0
// tests how the text begins; the rest is the database's own message and is not compared.
TEST(SqlLinkMessages, FailedConnectShowsOneBoxInEveryMode) {
  const std::string path = NewDatabase();
  TagINFOCONNECT login = Login(path, "wrong", 2);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 34000);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("Feil ved start\n Erreur SQL : -", 0), 0u) << shown[0].text;
  EXPECT_EQ(shown[0].text.find("wrong"), std::string::npos);  // never the password
}

TEST(SqlLinkMessages, LockedRowIsShownAsNotAvailable) {
  const std::string path = NewDatabase();
  const int n = Open(path, 1);
  ASSERT_EQ(SQL_Execute(n, "CREATE TABLE T (a INTEGER)"), 0);
  ASSERT_EQ(SQL_Execute(n, "INSERT INTO T VALUES (1)"), 0);
  ASSERT_EQ(SQL_Commit(n, 1), 0);
  // The second connection uses mode 0, so its failure is the one that shows a box, while the
  // connection holding the lock stays silent.
  const int other = Open(path, 0);
  ASSERT_EQ(SQL_Execute(n, "UPDATE T SET a = 2"), 0);
  tv::ResetMessageBoxes();
  EXPECT_EQ(SQL_Execute(other, "UPDATE T SET a = 3"), 34030);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("Informasjon er for øyeblikket ikke tilgjenglig\n Erreur SQL : -210\n", 0), 0u)
      << shown[0].text;
  // Releases the row before either connection is closed.
  SQL_Commit(n, 1);
  SQL_CloseDatabase(other);
  SQL_CloseDatabase(n);
}

// ---- options

TEST(SqlLinkOptions, OptionsAreKeptPerConnection) {
  const std::string path = NewDatabase();
  const int first = Open(path), second = Open(path);
  EXPECT_EQ(SQL_SetOption(first, 2, "DATE_FORMAT", "YYYY-MM-DD"), 0);
  EXPECT_EQ(SQL_SetOption(first, 4, "BLOCKING", "OFF"), 0);
  EXPECT_EQ(SQL_SetOption(first, 3, "ISOLATION_LEVEL", "3"), 0);
  const std::string longValue(40, 'v');
  EXPECT_EQ(SQL_SetOption(second, 2, "DATE_FORMAT", longValue.c_str()), 0);
  SQLCA* a = linquet::ConnectionArea(first);
  SQLCA* b = linquet::ConnectionArea(second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(tv::esql::OptionOf(a, "PUBLIC", "DATE_FORMAT"), "YYYY-MM-DD");
  EXPECT_EQ(tv::esql::OptionOf(a, "zozazi", "BLOCKING"), "OFF");
  EXPECT_EQ(tv::esql::OptionOf(a, "PUBLIC", "BLOCKING"), "");
  EXPECT_EQ(tv::esql::OptionOf(a, "PUBLIC", "ISOLATION_LEVEL"), "");
  EXPECT_EQ(tv::esql::OptionOf(a, "zozazi", "ISOLATION_LEVEL"), "");
  EXPECT_EQ(tv::esql::OptionOf(b, "PUBLIC", "DATE_FORMAT"), std::string(29, 'v'));
  EXPECT_EQ(tv::esql::OptionOf(b, "zozazi", "BLOCKING"), "");
  SQL_CloseDatabase(second);
  SQL_CloseDatabase(first);
}

}  // namespace

namespace {

// The number of rows of Ref, read through the link.
int RefRows(int n) {
  int count = -1;
  EXPECT_EQ(SQL_SelectOne(n, "SELECT COUNT(*) FROM Ref", &count), 0);
  return count;
}

}  // namespace

// An insert through a walked cursor: the text only tells the link which
// values come, in the cursor's column order; the row goes into the cursor's
// table.
TEST_F(SqlLink, ScanInsertPutsTheValuesIntoTheCursorsTable) {
  TagSCANCURSOR scan{};
  ASSERT_EQ(SQL_ScanInit(n_, &scan, "Reference Infos", "SELECT nIdRef, szRef FROM Ref WHERE nQte > #SI", 0), 0);
  int id = 0;
  char name[21] = {};
  ASSERT_EQ(SQL_ScanCursorForUpdate(n_, &scan, SQL_FETCH_FIRST, &id, name), 0);
  // The quote in the value needs no doubling, because it is passed as a value and not as part of
  // the text.
  EXPECT_EQ(SQL_ScanInsert(n_, scan.szName, "INSERT INTO Ref (nIdRef, szRef) VALUES (#LI, #ST)", 7, "ny's"), 0);
  // Without a marker nothing is inserted, and that is no error.
  EXPECT_EQ(SQL_ScanInsert(n_, scan.szName, "INSERT INTO Ref (nIdRef, szRef) VALUES (8, 'x')"), 0);
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 7", name), 0);
  EXPECT_STREQ(name, "ny's");
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 8", name), 20003);
  // Three rows from the fixture plus row 7; row 8 was never inserted.
  EXPECT_EQ(RefRows(n_), 4);
}

TEST_F(SqlLink, InsertsThroughACursorRefuseWhatTheyCannotDo) {
  TagSCANCURSOR scan{};
  ASSERT_EQ(SQL_ScanInit(n_, &scan, "Reference Infos", "SELECT nIdRef, szRef FROM Ref WHERE nQte > #SI", 0), 0);
  int id = 9;
  char text[20] = "ny";
  TagFIELDEXP values[] = {{"nIdRef", FT_LONG, &id, 4}, {"szRef", FT_STRING, text, 20}, {"", FT_LONG, nullptr, 0}};
  TagFIELDEXP swapped[] = {{"szRef", FT_STRING, text, 20}, {"nIdRef", FT_LONG, &id, 4}, {"", FT_LONG, nullptr, 0}};
  const char* insert = "INSERT INTO Ref (nIdRef, szRef) VALUES (#LI, #ST)";
  std::string tooLong = insert;
  // One character past the 2047 that still pass, with spaces that do not change the statement.
  tooLong.resize(2048, ' ');
  EXPECT_EQ(SQL_ScanInsert(n_, nullptr, insert, 7, "x"), 34018);
  EXPECT_EQ(SQL_InsertCursor(n_, nullptr, insert, values), 34018);
  EXPECT_EQ(SQL_InsertCursor(n_, scan.szName, tooLong.c_str(), values), 34016);
  EXPECT_EQ(SQL_ScanInsert(n_, scan.szName, tooLong.c_str(), 7, "x"), 34016);
  EXPECT_EQ(SQL_InsertCursor(n_, scan.szName, insert, swapped), 34018) << "the fields must match the markers";
  // The check is only that the call fails, so no particular id is required for an unknown cursor
  // name.
  EXPECT_NE(SQL_ScanInsert(n_, "no such cursor", insert, 7, "x"), 0);
  EXPECT_EQ(SQL_ScanInsert(12345, scan.szName, insert, 7, "x"), 34003);
  // Counted before the valid insert below, so that each refusal above is covered.
  EXPECT_EQ(RefRows(n_), 3) << "nothing was inserted";
  // The field array's values, in the cursor's column order.
  EXPECT_EQ(SQL_InsertCursor(n_, scan.szName, insert, values), 0);
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);
  char name[21] = {};
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 9", name), 0);
  EXPECT_STREQ(name, "ny");
}

// A row fetched into the buffers the last pointer-setting fetch named, and
// copied out column by column; a column that may be null stops the copy
// after the ones before it.
TEST_F(SqlLink, DecodeBufferCopiesTheColumnsUpToOneThatMayBeNull) {
  ASSERT_EQ(SQL_Execute(n_, "CREATE TABLE Art (nId INTEGER NOT NULL, szName CHAR(12) NOT NULL, nQte SMALLINT NOT NULL,"
                            " nNote INTEGER)"),
            0);
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Art VALUES (41, 'Vern', 6, 2), (42, 'Styring og vern', 7, NULL),"
                            " (43, 'Skinne', 8, 1)"),
            0);
  TagSCANCURSOR scan{};
  ASSERT_EQ(SQL_ScanInit(n_, &scan, "Art", "SELECT nId, szName, nQte FROM Art ORDER BY nId"), 0);
  int fetchedId = 0;
  char fetchedName[40] = {};
  short fetchedQte = 0;
  // This fetch sets the output pointers. The buffer fetches that follow take none and write into
  // these same three variables, so they must live as long as the cursor is used.
  ASSERT_EQ(SQL_ScanCursor(n_, &scan, SQL_FETCH_FIRST, &fetchedId, fetchedName, &fetchedQte), 0);
  EXPECT_EQ(fetchedId, 41);
  SQLDA* row = nullptr;
  ASSERT_EQ(SQL_ScanNextBuffer(n_, &scan, &row), 0);
  ASSERT_NE(row, nullptr);
  int id = 0;
  char name[40] = {};
  short qte = 0;
  EXPECT_EQ(SQL_DecodeBuffer(row, &id, name, &qte), 0);
  EXPECT_EQ(id, 42);
  // The column is CHAR(12), so 11 characters and the end are copied out of the 15 stored, even
  // though the buffer here has room for 40.
  EXPECT_STREQ(name, "Styring og ") << "no more than the column holds, its end included";
  EXPECT_EQ(qte, 7);
  EXPECT_EQ(fetchedId, 42) << "the buffer fetch went into the named variables";
  ASSERT_EQ(SQL_ScanNextBuffer(n_, &scan, &row), 0);
  // Cleared so that nothing of the longer previous name can remain behind the shorter one.
  std::memset(name, 0, sizeof name);
  EXPECT_EQ(SQL_DecodeBuffer(row, &id, name, &qte), 0);
  EXPECT_EQ(id, 43);
  EXPECT_STREQ(name, "Skinne");
  EXPECT_EQ(qte, 8);
  SQLDA* untouched = row;
  EXPECT_EQ(SQL_ScanNextBuffer(n_, &scan, &row), 20003);
  EXPECT_EQ(row, untouched) << "no row leaves the pointer alone";
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);

  TagSCANCURSOR nullable{};
  // nNote is the one column not declared NOT NULL, and it stands in the middle so the test can
  // tell what is copied before it from what is left after it.
  ASSERT_EQ(SQL_ScanInit(n_, &nullable, "Art", "SELECT nId, nNote, nQte FROM Art ORDER BY nId"), 0);
  int note = 0;
  ASSERT_EQ(SQL_ScanCursor(n_, &nullable, SQL_FETCH_FIRST, &fetchedId, &note, &fetchedQte), 0);
  // Moves on to row 42, the one whose nNote is null. The decode fails with 34022 after copying the
  // id and leaves the two later variables at the values set just before.
  ASSERT_EQ(SQL_ScanNextBuffer(n_, &nullable, &row), 0);
  id = 0, qte = 0;
  int copiedNote = -1;
  EXPECT_EQ(SQL_DecodeBuffer(row, &id, &copiedNote, &qte), 34022);
  EXPECT_EQ(id, 42) << "the column before was copied";
  EXPECT_EQ(copiedNote, -1);
  EXPECT_EQ(qte, 0) << "nothing after it";
  ASSERT_EQ(SQL_ScanFree(n_, &nullable), 0);
  EXPECT_NE(SQL_DecodeBuffer(nullptr), 0);
}
