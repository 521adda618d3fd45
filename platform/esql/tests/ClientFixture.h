#pragma once
// A database file of one table T (n 1 to 5, s "rad n") on a connection of
// the client, a second connection to the same file on demand, and the
// steps the tests take through the client's operations.
#include "esql/DatabaseFile.h"
#include "esql/esqlapi.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 5;

class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = tvtest::Folder("db") + "/cursors.db";
    std::string error;
    ASSERT_TRUE(tv::esql::CreateDatabaseFile(path_, "zozazi", "zozazi", 0, error)) << error;
    ASSERT_EQ(db_init(&ca_), 1);
    Connect(ca_, "main");
    Run("CREATE TABLE T (n INTEGER PRIMARY KEY, s CHAR(20))");
    for (int i = 1; i <= kRows; ++i) Run("INSERT INTO T VALUES (" + std::to_string(i) + ", 'rad " + std::to_string(i) + "')");
    db_commit(&ca_, 0);
    ASSERT_EQ(ca_.sqlcode, 0);
  }
  void TearDown() override {
    db_fini(&ca_);
    if (other_) db_fini(&otherCa_);
  }

  void Connect(SQLCA& ca, const char* name) {
    const std::string text = std::string("UID=zozazi;PWD=zozazi;CON=") + name + ";DBF=" + path_;
    db_connect(&ca, text.c_str());
    ASSERT_EQ(ca.sqlcode, 0) << ca.sqlerrmc;
  }
  // A second connection to the same file, in an area of its own.
  SQLCA& Other() {
    if (!other_) {
      db_init(&otherCa_);
      Connect(otherCa_, "other");
      other_ = true;
    }
    return otherCa_;
  }
  void Run(const std::string& text, SQLCA* ca = nullptr) {
    SQLCA* area = ca ? ca : &ca_;
    db_execute_immediate(area, text.c_str(), 0);
    ASSERT_EQ(area->sqlcode, 0) << text << ": " << area->sqlerrmc;
  }
  // Prepares, declares and opens the cursor; the open's sqlcode.
  int Open(const char* cursor, const std::string& text, int flags = CUR_OPEN_WALKED, SQLDA* inputs = nullptr) {
    a_sql_statement_number h = 0;
    db_prepare(&ca_, nullptr, "stmt", &h, text.c_str(), nullptr, nullptr, 3, 0);
    if (ca_.sqlcode != 0) return ca_.sqlcode;
    db_declare(&ca_, cursor, nullptr, "stmt", &h, 0);
    if (ca_.sqlcode != 0) return ca_.sqlcode;
    db_open(&ca_, cursor, nullptr, nullptr, nullptr, inputs, 0, 0, flags);
    const int code = ca_.sqlcode;
    rows_ = ca_.sqlerrd[2];
    db_drop(&ca_, nullptr, "stmt", &h);
    return code;
  }
  // Fetches into n; the sqlcode, n -1 when no row came.
  int Fetch(const char* cursor, int orientation, int offset, int flags = 0) {
    SQLDA* out = alloc_sqlda(1);
    out->sqld = 1;
    out->sqlvar[0].sqltype = DT_INT;
    out->sqlvar[0].sqllen = 4;
    std::int32_t value = -1;
    out->sqlvar[0].sqldata = &value;
    db_fetch(&ca_, cursor, orientation, offset, out, 0, flags);
    free_sqlda(out);
    n_ = ca_.sqlcode == 0 ? value : -1;
    return ca_.sqlcode;
  }
  // The rows from the cursor's current position on, fetched one by one.
  std::vector<int> Rest(const char* cursor) {
    std::vector<int> rows;
    while (Fetch(cursor, CUR_RELATIVE, 1) == 0) rows.push_back(n_);
    return rows;
  }

  std::string path_;
  SQLCA ca_{};
  SQLCA otherCa_{};
  bool other_ = false;
  std::int32_t rows_ = 0;
  int n_ = 0;
};

}  // namespace
