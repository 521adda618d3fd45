#include "linquet/Linquet.h"

#include "esql/DatabaseFile.h"
#include "testsupport/TestEnv.h"
#include "win32/WinRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char* const kKey = "Software\\Quenor\\TovrenPlan\\Linquet";

std::string NewDatabase(const char* name = "cat.db") {
  const std::string path = tvtest::Folder("db") + "/" + name;
  std::string error;
  EXPECT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) << error;
  return path;
}

TagINFOCONNECT Login(const std::string& path, const char* password = "zozazi", int mode = 1) {
  TagINFOCONNECT login{};
  std::strcpy(login.szEngineName, "quenor9");
  std::strcpy(login.szUserId, "zozazi");
  std::strcpy(login.szPassword, password);
  std::strncpy(login.szDatabaseFile, path.c_str(), 255);
  login.nErrorMode = mode;
  return login;
}

int Open(const std::string& path, int mode = 1) {
  TagINFOCONNECT login = Login(path, "zozazi", mode);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 0);
  return n;
}

class SqlLink : public ::testing::Test {
 protected:
  std::string path_ = NewDatabase();
  int n_ = Open(path_);
  void SetUp() override {
    ASSERT_EQ(SQL_Execute(n_, "CREATE TABLE Ref (nIdRef INTEGER PRIMARY KEY, szRef CHAR(20) COLLATE NOCASE,"
                              " nQte SMALLINT, nSalesPrice NUMERIC(10,2))"),
              0);
    ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref VALUES (1, 'Åbo', 3, 12.5), (2, 'brytar', 4, 7), (3, 'Øst', 5, 1.25)"), 0);
    ASSERT_EQ(SQL_Commit(n_, 1), 0);
  }
  void TearDown() override { SQL_CloseDatabase(n_); }
};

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

TEST_F(SqlLink, ClosedConnectionIsUnknown) {
  ASSERT_EQ(SQL_CloseDatabase(n_), 0);
  EXPECT_EQ(SQL_Commit(n_, 1), 34003);
  n_ = 0;
}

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

TEST(SqlLinkOpen, EngineFromTheRegistryIsRun) {
  const std::string path = NewDatabase();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  const char engine[] = "NOSUCHENGINE";
  RegSetValueEx(key, "LQ_Engine", 0, REG_SZ, reinterpret_cast<const BYTE*>(engine), sizeof engine);
  RegCloseKey(key);
  TagINFOCONNECT login = Login(path);
  int n = -1;
  EXPECT_EQ(SQL_OpenDatabase(&login, &n, kKey), 34000);
  EXPECT_EQ(n, 0);
}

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
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef) VALUES (#LI, '#ST, x')", 9), 0);
  char name[20] = {};
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = #LI", 9, name), 0);
  EXPECT_STREQ(name, "#ST, x");
}

TEST_F(SqlLink, FieldArrayMismatchIsRefused) {
  int id = 1;
  char text[20] = "abc";
  TagFIELDEXP wrong[] = {{"szRef", FT_LONG, &id, 4}, {"nIdRef", FT_STRING, text, 20}, {"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessQuery(n_, "UPDATE Ref SET szRef = #ST WHERE nIdRef = #LI", wrong), 34018);
  TagFIELDEXP right[] = {{"szRef", FT_STRING, text, 20}, {"nIdRef", FT_LONG, &id, 4}, {"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessQuery(n_, "UPDATE Ref SET szRef = #ST WHERE nIdRef = #LI", right), 0);
}

TEST_F(SqlLink, TextLimits) {
  auto padded = [](std::size_t length) {
    std::string s = "SELECT 1";
    s.resize(length, ' ');
    return s;
  };
  EXPECT_EQ(SQL_Execute(n_, padded(29999).c_str()), 0);
  EXPECT_EQ(SQL_Execute(n_, padded(30000).c_str()), 34016);
  TagFIELDEXP none[] = {{"", FT_LONG, nullptr, 0}};
  EXPECT_EQ(SQL_ProcessQuery(n_, padded(2047).c_str(), none), 0);
  EXPECT_EQ(SQL_ProcessQuery(n_, padded(2048).c_str(), none), 34016);
  EXPECT_EQ(SQL_ScanDeleteOne(n_, "c", padded(300).c_str()), 34016);
}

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
    long id = -1, low = 10, high = 5;
    EXPECT_EQ(SQL_NewRangeId(n_, "n", "Ids", &id, &low, &high), c.result) << c.values;
    EXPECT_EQ(id, c.id) << c.values;
  }
  long id = 0;
  EXPECT_EQ(SQL_NewId(n_, "nIdRef", "Ref", &id), 0);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(SQL_NewId(n_, "nIdRef", "Ref; DROP TABLE Ref", &id), 34024);
}

TEST_F(SqlLink, SavepointRollbackThenCommit) {
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef) VALUES (10, 'before')"), 0);
  ASSERT_EQ(SQL_BeginTransaction(n_, "T1"), 0);
  ASSERT_EQ(SQL_Execute(n_, "INSERT INTO Ref (nIdRef, szRef) VALUES (11, 'inside')"), 0);
  ASSERT_EQ(SQL_EndTransaction(n_, "T1", 0), 0);
  const int other = Open(path_);
  int count = -1;
  ASSERT_EQ(SQL_SelectOne(other, "SELECT count(*) FROM Ref WHERE nIdRef >= 10", &count), 0);
  EXPECT_EQ(count, 1);  // committed: the row before the savepoint, not the one after
  EXPECT_EQ(SQL_BeginTransaction(n_, "bad name"), 34009);
  SQL_CloseDatabase(other);
}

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
  ASSERT_EQ(SQL_ScanDelete(n_, reinterpret_cast<const char*>(&scan)), 0);
  EXPECT_EQ(SQL_ScanCursor(n_, &scan, SQL_FETCH_NEXT, &id, name), 20003);
  EXPECT_EQ(SQL_ScanCursor(n_, &scan, 3, &id, name), 0);
  SQLDA* row = nullptr;
  EXPECT_EQ(SQL_ScanCursorBuffer(n_, &scan, 3, &row), 34022);
  ASSERT_EQ(SQL_ScanFree(n_, &scan), 0);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 2", name), 0);
  EXPECT_STREQ(name, "endret");
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT szRef FROM Ref WHERE nIdRef = 3", name), 20003);
}

TEST_F(SqlLink, NorwegianLettersCompareWithoutCase) {
  int id = 0;
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT nIdRef FROM Ref WHERE szRef = #ST", "åBO", &id), 0);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(SQL_SelectOne(n_, "SELECT nIdRef FROM Ref WHERE szRef LIKE #ST", "øs%", &id), 0);
  EXPECT_EQ(id, 3);
}

TEST_F(SqlLink, StringRendersTheDeclaredScale) {
  char price[2 + 40] = {};
  ASSERT_EQ(SQL_SelectOne(n_, "SELECT STRING(nSalesPrice) FROM zozazi.Ref WHERE nIdRef = 1", price), 0);
  std::uint16_t length;
  std::memcpy(&length, price, 2);
  EXPECT_EQ(std::string(price + 2, length), "12.50");
}

TEST_F(SqlLink, LockedRowIsReported) {
  const int other = Open(path_);
  ASSERT_EQ(SQL_Execute(n_, "UPDATE Ref SET nQte = 9 WHERE nIdRef = 1"), 0);
  EXPECT_EQ(SQL_Execute(other, "UPDATE Ref SET nQte = 8 WHERE nIdRef = 1"), 34030);
  ASSERT_EQ(SQL_Commit(n_, 1), 0);
  EXPECT_EQ(SQL_Execute(other, "UPDATE Ref SET nQte = 8 WHERE nIdRef = 1"), 0);
  SQL_CloseDatabase(other);
}

TEST(SqlLinkTools, CreateAndDestroyWaitForTheirResult) {
  const std::string path = tvtest::Folder("tools") + "/new.db";
  EXPECT_EQ(SQL_Create(path.c_str()), 0);
  EXPECT_EQ(SQL_Create(path.c_str()), 34013);  // exists: the tool fails and says so
  EXPECT_EQ(SQL_Compress(path.c_str()), 0);
  EXPECT_EQ(SQL_Expand(path.c_str()), 0);
  EXPECT_EQ(SQL_Destroy(path.c_str()), 0);
  EXPECT_EQ(SQL_Destroy(path.c_str()), 34015);
}

}  // namespace
