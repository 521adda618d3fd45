// What the file and its -wal and -shm hold around a connection's life: the
// last close leaves the side files, the -wal empty, the file whole on its
// own and still in WAL mode; a process that dies without closing loses only
// what it had not committed; another process reads a commit and writes while
// this one reads; foreign keys are enforced on every connection.
#include "ClientFixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class SideFiles : public ClientFixture {
 protected:
  // The rows of T in the file at path, read by a connection of its own.
  static int RowsIn(const std::string& path, const char* where = "") {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      const std::string text = std::string("SELECT count(*) FROM T") + where;
      if (sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        rows = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return rows;
  }
  // Runs body in a child process; its exit status (0 when every step held).
  static int InChild(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body() ? 0 : 1);
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static bool RunIn(SQLCA& ca, const std::string& text) {
    db_execute_immediate(&ca, text.c_str(), 0);
    return ca.sqlcode == 0;
  }
  bool ConnectIn(SQLCA& ca, const char* name) {
    if (db_init(&ca) != 1) return false;
    const std::string text = std::string("UID=zozazi;PWD=zozazi;CON=") + name + ";DBF=" + path_;
    db_connect(&ca, text.c_str());
    return ca.sqlcode == 0;
  }
  void Disconnect() {
    db_disconnect(&ca_, "main");
    ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  }
};

TEST_F(SideFiles, TheLastCloseLeavesAnEmptyWalAndTheFileWholeInWalMode) {
  Run("INSERT INTO T VALUES (6, 'rad 6')");
  db_commit(&ca_, 0);
  Disconnect();
  std::error_code ec;
  ASSERT_TRUE(fs::exists(path_ + "-wal", ec));
  EXPECT_EQ(fs::file_size(path_ + "-wal", ec), 0u);
  EXPECT_TRUE(fs::exists(path_ + "-shm", ec));
  // The file alone, copied without its side files, holds every commit.
  const std::string copy = tvtest::Folder("db-copy") + "/alone.db";
  fs::remove(copy, ec);
  ASSERT_TRUE(fs::copy_file(path_, copy, ec)) << ec.message();
  EXPECT_EQ(RowsIn(copy), kRows + 1);
  // Its header still says WAL (write and read versions 2).
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char header[20] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
  // The stale -shm is built again by the next opener, which reads and writes.
  Connect(ca_, "main");
  Run("INSERT INTO T VALUES (7, 'rad 7')");
  db_commit(&ca_, 0);
  ASSERT_EQ(ca_.sqlcode, 0);
  EXPECT_EQ(RowsIn(path_), kRows + 2);
}

TEST_F(SideFiles, AProcessThatDiesWithoutClosingLosesOnlyWhatItDidNotCommit) {
  Disconnect();
  const int child = InChild([&] {
    SQLCA ca{};
    if (!ConnectIn(ca, "dying") || !RunIn(ca, "INSERT INTO T VALUES (6, 'rad 6')")) return false;
    db_commit(&ca, 0);
    return ca.sqlcode == 0 && RunIn(ca, "INSERT INTO T VALUES (7, 'rad 7')");
  });
  ASSERT_EQ(child, 0);
  EXPECT_EQ(RowsIn(path_), kRows + 1);
  EXPECT_EQ(RowsIn(path_, " WHERE n = 7"), 0);
  Connect(ca_, "main");
  Run("INSERT INTO T VALUES (7, 'rad 7')");
  db_commit(&ca_, 0);
  EXPECT_EQ(ca_.sqlcode, 0);
}

TEST_F(SideFiles, AnotherProcessCommitsWhileThisOneReadsAndEachSeesTheOther) {
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  const int child = InChild([&] {
    SQLCA ca{};
    if (!ConnectIn(ca, "writer") || !RunIn(ca, "INSERT INTO T VALUES (6, 'rad 6')")) return false;
    db_commit(&ca, 0);
    if (ca.sqlcode != 0) return false;
    db_disconnect(&ca, "writer");
    return ca.sqlcode == 0;
  });
  ASSERT_EQ(child, 0);
  // The open cursor keeps the rows it opened on; a new read sees the commit.
  EXPECT_EQ(Rest("c").size(), static_cast<std::size_t>(kRows - 1));
  db_close(&ca_, "c");
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  EXPECT_EQ(Rest("c").size(), static_cast<std::size_t>(kRows + 1));
  db_close(&ca_, "c");
  Run("INSERT INTO T VALUES (7, 'rad 7')");
  db_commit(&ca_, 0);
  EXPECT_EQ(InChild([&] { return RowsIn(path_) == kRows + 2; }), 0);
}

TEST_F(SideFiles, ForeignKeysAreEnforced) {
  Run("CREATE TABLE Parent (id INTEGER PRIMARY KEY)");
  Run("CREATE TABLE Child (parent INTEGER REFERENCES Parent (id))");
  db_commit(&ca_, 0);
  db_execute_immediate(&ca_, "INSERT INTO Child VALUES (1)", 0);
  EXPECT_NE(ca_.sqlcode, 0);
  db_rollback(&ca_, 0);
  Run("INSERT INTO Parent VALUES (1)");
  Run("INSERT INTO Child VALUES (1)");
  db_commit(&ca_, 0);
  EXPECT_EQ(ca_.sqlcode, 0);
}

}  // namespace
