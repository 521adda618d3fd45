// The client's login, connection after connection in one process: a login
// that matched once is not hashed again, yet every other password, user or
// changed password is still refused or let in by its stored hash.
#include "esql/DatabaseFile.h"
#include "esql/esqlapi.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The connect's sqlcode; the connection is dropped again.
int ConnectAs(const std::string& path, const std::string& user, const std::string& password) {
  SQLCA ca;
  db_init(&ca);
  const std::string text = "UID=" + user + ";PWD=" + password + ";CON=login;DBF=" + path;
  db_connect(&ca, text.c_str());
  const int code = ca.sqlcode;
  if (code == 0) db_disconnect(&ca, "login");
  db_fini(&ca);
  return code;
}

TEST(Login, EachConnectIsCheckedWhateverMatchedBefore) {
  const std::string path = tvtest::Folder("db") + "/login.db";
  std::string error;
  ASSERT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) << error;
  struct Case {
    const char* user;
    const char* password;
    bool admitted;
  } cases[] = {{"zozazi", "zozazi", true},  {"zozazi", "zozazi", true},  {"zozazi", "zozazx", false},
               {"zozazi", "", false},       {"other", "zozazi", false},  {"ZOZAZI", "ZoZaZi", true},
               {"zozazi", "zozazi", true},  {"zozazi", "zozazx", false}};
  for (const Case& c : cases)
    EXPECT_EQ(ConnectAs(path, c.user, c.password) == 0, c.admitted) << c.user << "/" << c.password;
}

TEST(Login, AChangedPasswordRefusesTheOldOneAfterItMatched) {
  const std::string path = tvtest::Folder("db") + "/changed.db";
  std::string error;
  ASSERT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "first", 0, error)) << error;
  ASSERT_EQ(ConnectAs(path, "zozazi", "first"), 0);
  ASSERT_TRUE(tv::esql::SetUser(path, "zozazi", "second", error)) << error;
  EXPECT_NE(ConnectAs(path, "zozazi", "first"), 0);
  EXPECT_EQ(ConnectAs(path, "zozazi", "second"), 0);
  // The same password stored again under a new salt still matches.
  ASSERT_TRUE(tv::esql::SetUser(path, "zozazi", "second", error)) << error;
  EXPECT_EQ(ConnectAs(path, "zozazi", "second"), 0);
  EXPECT_NE(ConnectAs(path, "zozazi", "first"), 0);
}

}  // namespace
