#pragma once
// The sample databases of the build (data/catalogue), copied for the test
// so that it may change them, with a connection open on each: the
// catalogue (manufacturer articles, behaviours, rules, reference groups)
// and the admin database (user articles, companies, macros).
#include "linquet/LinquetTypes.h"
#include "sqelta/Query.h"
#include "sqelta/SqlUser.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"
#include "win32/WinClipboard.h"
#include "win32/WinMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace kelvanetest {

inline std::string CopySample(const char* database) {
  const std::string path = tvtest::Folder(database) + "/" + database + ".db";
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/" + database + ".db", path);
  return path;
}

inline std::unique_ptr<CSqlUser> Open(const std::string& path) {
  auto user = std::make_unique<CSqlUser>();
  TagINFOCONNECT login{};
  std::strcpy(login.szEngineName, "quenor9");
  std::strcpy(login.szUserId, "zozazi");
  std::strcpy(login.szPassword, "zozazi");
  std::strncpy(login.szDatabaseFile, path.c_str(), sizeof login.szDatabaseFile - 1);
  login.nErrorMode = 1;
  EXPECT_EQ(user->Connect(&login, "Software\\Quenor\\TovrenPlan\\Linquet"), 1) << path;
  return user;
}

// What the sqlite3 program prints for a statement on a database file.
inline std::string Sqlite(const std::string& path, const std::string& statement) {
  return tvtest::CommandOutput("sqlite3 -batch '" + path + "' \"" + statement + "\"");
}

class SampleDatabases : public ::testing::Test {
 protected:
  void SetUp() override {
    cataloguePath_ = CopySample("catalogue");
    adminPath_ = CopySample("admin");
    catalogue_ = Open(cataloguePath_);
    admin_ = Open(adminPath_);
  }
  void TearDown() override {
    if (catalogue_) catalogue_->Disconnect();
    if (admin_) admin_->Disconnect();
  }
  // Runs a statement on the copy of the catalogue (rows a test needs).
  void OnCatalogue(const char* statement) {
    CQuery query(catalogue_.get());
    ASSERT_EQ(query.Query(statement), 1) << statement;
  }
  void OnAdmin(const char* statement) {
    CQuery query(admin_.get());
    ASSERT_EQ(query.Query(statement), 1) << statement;
  }
  std::string cataloguePath_, adminPath_;
  std::unique_ptr<CSqlUser> catalogue_, admin_;
};

// What the clipboard holds in a format, as text; "<none>" without it.
inline std::string ClipboardBytes(UINT format) {
  if (!OpenClipboard(nullptr)) return "<not opened>";
  auto bytes = tv::GlobalBlockBytes(GetClipboardData(format));
  CloseClipboard();
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

}  // namespace kelvanetest
