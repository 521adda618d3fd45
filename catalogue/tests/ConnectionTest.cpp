/*
 * Drives the process-wide catalogue connection: opening and closing it, pooling entries by version
 * and path, and filling settings from the registry. Connect takes the path third and the version
 * last, and a nonzero result means success. The tests share one pool, one current connection and
 * gpdbAccess, so those that leave entries open finish with ResetSelectConnections.
 */
#include "CatalogueDb.h"

#include "select/DbAccess.h"

using selecttest::Connected;
using selecttest::MakeCatalogue;

namespace {

// Connect takes writable char pointers, so the string's own buffer is passed. The pointer is good
// only while the string lives and is not resized.
char* Text(std::string& s) { return s.data(); }

// Callers may hold the pointer from GetConnection across Connect and Disconnect. They tell open
// from closed by GetConnect, which is 0 when nothing is open.
TEST(Connection, CurrentConnectionKeepsOneAddressThroughConnectAndDisconnect) {
  CSqlUser* before = GetConnection();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(GetConnect(), 0);
  std::string path = MakeCatalogue();
  ASSERT_NE(Connect(nullptr, nullptr, Text(path), nullptr, nullptr), 0);
  EXPECT_EQ(GetConnection(), before);
  EXPECT_NE(GetConnect(), 0);
  EXPECT_NE(gpdbAccess, nullptr);
  EXPECT_EQ(Disconnect(), 1);
  EXPECT_EQ(GetConnection(), before);
  EXPECT_EQ(GetConnect(), 0) << "no handle of a closed connection";
  EXPECT_EQ(gpdbAccess, nullptr);
  EXPECT_EQ(GetPooledConnectionCount(), 0);
}

TEST(Connection, SameVersionAndPathReuseThePooledConnection) {
  std::string path = MakeCatalogue();
  char version[] = "9.1.0";
  EXPECT_EQ(Connect(nullptr, nullptr, Text(path), nullptr, version), 1);
  CString v, p;
  CSqlUser* first = GetConnexionCourante(v, p);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(v, "9.1.0");
  EXPECT_EQ(p.str(), path);
  // Equal version and path find the existing entry, so the pool stays at 1 and the current pointer
  // does not change.
  EXPECT_EQ(Connect(nullptr, nullptr, Text(path), nullptr, version), 1);
  EXPECT_EQ(GetPooledConnectionCount(), 1);
  EXPECT_EQ(GetConnexionCourante(v, p), first);
  EXPECT_EQ(GetConnection()->GetConnect(), first->GetConnect());
  ResetSelectConnections();
}

// The stored version is 9.1.0, so one extra character is enough for a refusal. A refused Connect
// must leave no pool entry, no handle and no gpdbAccess.
TEST(Connection, VersionCheckRefusesAnotherVersionAndLeavesThePool) {
  std::string path = MakeCatalogue();
  char wrongCase[] = "9.1.0X";
  EXPECT_EQ(Connect(nullptr, nullptr, Text(path), nullptr, wrongCase), 0);
  EXPECT_EQ(GetPooledConnectionCount(), 0);
  EXPECT_EQ(GetConnect(), 0);
  EXPECT_EQ(gpdbAccess, nullptr);
  ResetSelectConnections();
}

TEST(Connection, FullPoolEvictsTheOldestEntryThatIsNotCurrent) {
  std::string path = MakeCatalogue();
  char version[] = "9.1.0";
  ASSERT_EQ(Connect(nullptr, nullptr, Text(path), nullptr, version), 1);
  CString v, p;
  CSqlUser* kept = GetConnexionCourante(v, p);
  // Without a version every call opens a new entry.
  for (int i = 0; i < 9; ++i) ASSERT_NE(Connect(nullptr, nullptr, Text(path), nullptr, nullptr), 0);
  // One versioned entry plus nine without a version fill the pool to its limit of 10.
  EXPECT_EQ(GetPooledConnectionCount(), 10);
  CString v1 = "9.1.0", p1 = path.c_str();
  ASSERT_EQ(GetConnexion(v1, p1), kept);  // the versioned entry is current again
  // The versioned entry is the oldest but also the current one, so another entry has to make room
  // and the count stays at 10.
  ASSERT_NE(Connect(nullptr, nullptr, Text(path), nullptr, nullptr), 0);
  EXPECT_EQ(GetPooledConnectionCount(), 10);
  CString v2 = "9.1.0", p2 = path.c_str();
  EXPECT_EQ(GetConnexion(v2, p2), kept);
  ResetSelectConnections();
}

TEST(Connection, VersionsThatDifferInCaseAreDifferentKeys) {
  std::string path = MakeCatalogue("db", "v9A");
  char upper[] = "v9A", lower[] = "v9a";
  EXPECT_EQ(Connect(nullptr, nullptr, Text(path), nullptr, upper), 1);
  // The lower-case key finds no entry and its version check fails.
  EXPECT_EQ(Connect(nullptr, nullptr, Text(path), nullptr, lower), 0);
  EXPECT_EQ(GetPooledConnectionCount(), 1);
  ResetSelectConnections();
}

// The path has well over 170 characters; it is refused and adds nothing to the pool.
TEST(Connection, PathLongerThanTheLoginAllowsIsRefused) {
  std::string path = MakeCatalogue();
  std::string longPath = "/" + std::string(170, 'a') + path;
  EXPECT_EQ(Connect(nullptr, nullptr, Text(longPath), nullptr, nullptr), 0);
  EXPECT_EQ(GetPooledConnectionCount(), 0);
}

TEST(Connection, SetConnexionCompletesEmptyTextsFromTheRegistry) {
  const std::string path = MakeCatalogue();
  selecttest::SetMachineValue("Software\\Quenor\\TovrenPlan", "CatalogDBPath", path);
  selecttest::SetMachineValue("Software\\Quenor\\TovrenPlan", "Version", "9.1.0");
  CString version, where;
  // Both arguments go in empty and come back holding the registry values that were used.
  EXPECT_TRUE(SetConnexion(version, where));
  EXPECT_STREQ(version, "9.1.0");
  EXPECT_EQ(where.str(), path);
  EXPECT_EQ(GetPooledConnectionCount(), 1);
  ResetSelectConnections();
}

TEST(Connection, AdminConnectionOpensAgainAfterAFailedFirstTry) {
  // AdminDBPath is not set yet, so this call fails. The failure must not be remembered, or the
  // call after the setting is written would fail too.
  EXPECT_EQ(GetAdminConnection(), nullptr);
  const std::string path = MakeCatalogue("admin");
  selecttest::SetMachineValue("Software\\Quenor\\TovrenPlan", "AdminDBPath", path);
  CSqlUser* admin = GetAdminConnection();
  ASSERT_NE(admin, nullptr);
  EXPECT_NE(admin->GetConnect(), 0);
  // Disconnect leaves the admin connection alone: the same pointer comes back and still answers a
  // query.
  EXPECT_EQ(Disconnect(), 1);
  EXPECT_EQ(GetAdminConnection(), admin);
  CQuery query(admin);
  char version[16] = {};
  EXPECT_EQ(query.SelectOne("SELECT szVersionAvecRevision FROM zozazi.Info", version), 1);
  ResetSelectConnections();
}

TEST(Connection, LoadRefusesAProfileWithoutPages) {
  EXPECT_FALSE(SelectProcessAttach());
  selecttest::SetMachineDWord("Software\\Quenor\\TovrenPlan\\Select", "dwProfilePages", 0x10000);
  EXPECT_FALSE(SelectProcessAttach());
  selecttest::SetMachineDWord("Software\\Quenor\\TovrenPlan\\Select", "dwProfilePages", 0x0C);
  EXPECT_TRUE(SelectProcessAttach());
  // The accepted value 0x0C comes back with 0x40000 added, giving 0x4000C.
  EXPECT_EQ(GetProfilePages(), 0x4000Cu);
}

}  // namespace
