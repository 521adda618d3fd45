/*
 * Each test built on the fixture gets its own user, connected to a file that NewDatabaseFile has
 * created. SetUp logs in, creates two tables, puts three rows into Items and commits, so a test
 * starts from committed data; Pictures starts empty.
 */
#pragma once
// A small catalogue database file and a user connected to it.
#include "esql/DatabaseFile.h"
#include "linquet/Linquet.h"
#include "sqelta/Query.h"
#include "sqelta/SqlUser.h"
#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace sqeltatest {

inline const char* const kSettingsKey = "Software\\Quenor\\TovrenPlan\\Linquet";

inline std::string NewDatabaseFile() {
  const std::string path = tvtest::Folder("db") + "/catalogue.db";
  std::string error;
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function returning a
  // string cannot do.
  EXPECT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) << error;
  return path;
}

// errorMode 1: failures are reported by code only, no message box.
inline TagINFOCONNECT LoginFor(const std::string& path, int errorMode = 1) {
  TagINFOCONNECT login{};
  std::strcpy(login.szEngineName, "quenor9");
  std::strcpy(login.szUserId, "zozazi");
  std::strcpy(login.szPassword, "zozazi");
  // The copy stops one byte short of the member and login starts zeroed, so a path that is too
  // long is cut but still terminated.
  std::strncpy(login.szDatabaseFile, path.c_str(), sizeof login.szDatabaseFile - 1);
  login.nErrorMode = errorMode;
  return login;
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // ErrorMode is virtual. SetUp runs after construction, so the override of a derived fixture is
    // reached here.
    TagINFOCONNECT login = LoginFor(path_, ErrorMode());
    ASSERT_EQ(user_.Connect(&login, kSettingsKey), 1);
    CQuery q(&user_);
    ASSERT_EQ(q.Query("CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name CHAR(20) COLLATE NOCASE, Qty SMALLINT)"), 1);
    ASSERT_EQ(q.Query("CREATE TABLE Pictures (Id INTEGER PRIMARY KEY, Data BINARY(4000))"), 1);
    ASSERT_EQ(q.Query("INSERT INTO Items VALUES (1, 'Brytar', 3), (2, 'Vern', 5), (3, 'Skinne', 7)"), 1);
    ASSERT_EQ(user_.Commit(1), 1);
    tv::ResetMessageBoxes();
  }
  // Runs even when an ASSERT in SetUp failed, so Disconnect may meet a user that never got
  // connected.
  void TearDown() override { user_.Disconnect(); }
  virtual int ErrorMode() const { return 1; }

  std::string path_ = NewDatabaseFile();
  CSqlUser user_;
};

}  // namespace sqeltatest
