/*
 * Provides fixtures that give each test a database file of its own and connect the library to it.
 * Connected builds the file from the statements below, through a login that is closed again before
 * the library opens the file. SampleConnected copies a ready-made catalogue instead, and
 * SampleWithAdmin adds an admin database that is named in the registry. They share the path member
 * and the TearDown that resets the connections.
 */
#pragma once
// A small catalogue database made in the test: a subset of the catalogue
// schema with a few rows, the installation values that name it, and the
// library connected to it.
#include "esql/DatabaseFile.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"
#include "win32/WinRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace selecttest {

// An ASSERT leaves only this function, not the test that called it, so a caller goes on after a
// failure. A key that exists already is opened and its value overwritten, so repeated calls are
// fine.
inline void SetMachineValue(const char* subKey, const char* name, const std::string& text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  // The size of a REG_SZ value counts the closing zero, hence the + 1: a text of 3 characters is
  // written as 4 bytes.
  ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)),
            0);
  RegCloseKey(key);
}

inline void SetMachineDWord(const char* subKey, const char* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  // The bytes of the number itself are stored, and 4 is the size of a DWORD.
  ASSERT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), 0);
  RegCloseKey(key);
}

// Run from top to bottom, one array entry per statement. Neighbouring literals join into one
// entry, so the comma at the end of a statement matters: without it two statements would become
// one. COLLATE NOCASE makes comparisons on a text column ignore case.
inline const char* const kSchema[] = {
    "CREATE TABLE Info (szVersionAvecRevision CHAR(11) COLLATE NOCASE)",
    "CREATE TABLE Catalog (nIdCat SMALLINT PRIMARY KEY, szCatName CHAR(10) COLLATE NOCASE, szCatLabel CHAR(22) "
    "COLLATE NOCASE, fVersion REAL, szPaperCat CHAR(42) COLLATE NOCASE, lCatType INTEGER, szProviderName CHAR(16) "
    "COLLATE NOCASE)",
    "CREATE TABLE Ref (nIdRef SMALLINT PRIMARY KEY, nRefType SMALLINT, szRef CHAR(20) COLLATE NOCASE, szRefLabel "
    "CHAR(82) COLLATE NOCASE, szLocalRef CHAR(30) COLLATE NOCASE, szRefShortLabel CHAR(40) COLLATE NOCASE, nIdCat "
    "SMALLINT, nUnit SMALLINT, nIdCard SMALLINT, lRefEanBase INTEGER, lRefEan INTEGER, nIdBehFamPro SMALLINT, "
    "nIdBehFamAccess SMALLINT, nIdBehGrp SMALLINT, nSalesPrice NUMERIC(12,2), nSalesPrice2 NUMERIC(12,2), "
    "nIdService SMALLINT, nIdFamily SMALLINT, nIdCateg SMALLINT, nIdMessage SMALLINT, szClass CHAR(20) COLLATE "
    "NOCASE, nNbPackage SMALLINT, nQtyInRef REAL, nIdSymbol SMALLINT, nIdRefSubst SMALLINT, nCatalogPage SMALLINT, "
    "nNbHalfModules SMALLINT, nNbTermSteps SMALLINT, szImageFileName CHAR(30) COLLATE NOCASE, szDrawingFileName "
    "CHAR(30) COLLATE NOCASE, szPictureFileName CHAR(30) COLLATE NOCASE, nIdSisterRef SMALLINT)",
    "CREATE TABLE Service (nIdService SMALLINT PRIMARY KEY, szServName CHAR(10) COLLATE NOCASE, szServLabel "
    "CHAR(42) COLLATE NOCASE, tStudy TIME, tMounting TIME, tWiring TIME, tInstall TIME, nMountingCost NUMERIC(12,2), "
    "nWiringCost NUMERIC(12,2))",
    "CREATE TABLE Symbol (nIdSymbol SMALLINT PRIMARY KEY, szSymMultiName CHAR(10) COLLATE NOCASE, szSymUniName "
    "CHAR(10) COLLATE NOCASE)",
    "CREATE TABLE Family (nIdFamily SMALLINT PRIMARY KEY, szFamilyName CHAR(42) COLLATE NOCASE)",
    "CREATE TABLE Categ (nIdCateg SMALLINT PRIMARY KEY, szCategName CHAR(10) COLLATE NOCASE, szCategLabel CHAR(42) "
    "COLLATE NOCASE)",
    "CREATE TABLE RefComp (nIdRefParent SMALLINT, nIdRef SMALLINT, nQte SMALLINT, nOrder SMALLINT)",
    "CREATE TABLE Behav (nIdBehav SMALLINT PRIMARY KEY, szBehavName CHAR(10) COLLATE NOCASE, szBehavLabel CHAR(42) "
    "COLLATE NOCASE, nNature SMALLINT, nType SMALLINT)",
    "CREATE TABLE BehGrp (nIdBehGrp SMALLINT PRIMARY KEY)",
    "CREATE TABLE BehTerm (nIdBehGrp SMALLINT, nIdBehav SMALLINT, nOrder SMALLINT, szTerminal CHAR(82) COLLATE "
    "NOCASE)",
    "CREATE TABLE BehFamAccess (nIdBehFam SMALLINT, nIdRef SMALLINT)",
    "CREATE TABLE Model (nIdModel SMALLINT PRIMARY KEY, szModelName CHAR(22) COLLATE NOCASE, szModelLabel CHAR(82) "
    "COLLATE NOCASE, szUnitLabel CHAR(6) COLLATE NOCASE, nType SMALLINT, lModelType INTEGER, nModelSpecialType "
    "SMALLINT, szFormat CHAR(10) COLLATE NOCASE, szModelTable CHAR(16) COLLATE NOCASE)",
    "CREATE TABLE CardOrder (nIdCard SMALLINT, nIdModel SMALLINT)",
    "CREATE TABLE ValShort (nIdRef SMALLINT, nIdModel SMALLINT, nValue SMALLINT)",
    "CREATE TABLE ValText (nIdRef SMALLINT, nIdModel SMALLINT, szValue CHAR(82) COLLATE NOCASE)",
    "CREATE TABLE ValLongR (nIdRef SMALLINT, nIdModel SMALLINT, lValue1 INTEGER, lValue2 INTEGER, lValue3 INTEGER, "
    "szOther CHAR(132) COLLATE NOCASE)",
    "CREATE TABLE InfoProduit (nIdMessage SMALLINT PRIMARY KEY, szMessageLabel CHAR(256) COLLATE NOCASE)",
};

// The inserts name no columns, so a column added to kSchema needs a value in each row of its
// table, at the same position. The rows refer to each other by number: reference 10 has card 1,
// CardOrder gives that card the models 1, 2 and 3, and the last column of Model names the table
// with the value, here 1 in ValShort, 'C' in ValText and '10;16;20;25' in ValLongR. A link of -1
// matches no row.
inline const char* const kRows[] = {
    "INSERT INTO Info VALUES ('9.1.0')",
    "INSERT INTO Catalog VALUES (1, 'QNR', 'Quenor modular', 2.5, 'Katalog 2026', 0, 'Quenor')",
    // nIdRef, type, name, label, local, short, cat, unit, card, eanBase, ean, famPro, famAcc, grp, price, price2,
    // service, family, categ, message, class, package, qty, symbol, subst, page, half, steps, image, drawing,
    // picture, sister
    "INSERT INTO Ref VALUES (10, 16384, 'QB116', 'Vern 1P 16A', 'L16', 'V16', 1, 1, 1, 7000, 7000116, 3, -1, 1, "
    "123456789.5, 12.25, 1, 1, 1, 1, 'C', 1, 1.0, 1, -1, 12, 2, 1, 'qb116.bmp', 'qb116.dxf', 'qb116.jpg', 1)",
    "INSERT INTO Ref VALUES (11, 16384, 'QB216', 'Vern 2P 16A', '', '', 1, 1, 1, 7000, 7000216, 3, -1, 1, 20, 0, 1, "
    "1, 1, -1, '', 1, 1.0, -1, -1, 12, 4, 1, '', '', '', 1)",
    "INSERT INTO Ref VALUES (12, 32768, 'QK01', 'Kam', '', '', 1, 1, 2, 0, 0, 4, -1, 1, 1, 0, -1, -1, -1, -1, '', 1, "
    "1.0, -1, -1, 0, 0, 0, '', '', '', -1)",
    "INSERT INTO Ref VALUES (15, 32768, 'QK02', 'Skinne', '', '', 1, 1, 2, 0, 0, 4, -1, 1, 1, 0, -1, -1, -1, -1, '', "
    "1, 1.0, -1, -1, 0, 0, 0, '', '', '', -1)",
    "INSERT INTO Ref VALUES (16, 32768, '_QHIDDEN16', 'Skjult', '', '', 1, 1, 2, 0, 0, 3, -1, 1, 1, 0, -1, -1, -1, "
    "-1, '', 1, 1.0, -1, -1, 0, 0, 0, '', '', '', -1)",
    "INSERT INTO Ref VALUES (20, 8192, 'QSET1', 'Sett', '', '', 1, 1, 3, 0, 0, 5, -1, 1, 1, 0, -1, -1, -1, -1, '', 1, "
    "1.0, -1, -1, 0, 0, 0, '', '', '', -1)",
    "INSERT INTO Ref VALUES (21, 8192, 'QSET2', 'Sett med tre', '', '', 1, 1, 3, 0, 0, 5, -1, 1, 1, 0, -1, -1, -1, "
    "-1, '', 1, 1.0, -1, -1, 0, 0, 0, '', '', '', -1)",
    "INSERT INTO Service VALUES (1, 'MONT', 'Montasje', '01:30:00', '00:10:00', '00:05:00', '02:00:00', 1234.5, 7)",
    "INSERT INTO Symbol VALUES (1, 'SYM1P', 'SYM1U')",
    "INSERT INTO Family VALUES (1, 'Vern')",
    "INSERT INTO Categ VALUES (1, 'MCB', 'Automatsikringer')",
    "INSERT INTO InfoProduit VALUES (1, 'Leveres i eske')",
    "INSERT INTO RefComp VALUES (10, 12, 1, 2), (10, 15, 2, 1), (20, 12, 1, 1), (20, 15, 2, 2), (21, 12, 1, 1), "
    "(21, 15, 2, 2), (21, 11, 1, 3)",
    "INSERT INTO Behav VALUES (1, '-Vern', 'Vern', 1, 2), (2, '-Klemme', 'Klemme', 1, 3)",
    "INSERT INTO BehGrp VALUES (1)",
    "INSERT INTO BehTerm VALUES (1, 1, 1, 'L1'), (1, 2, 2, 'N'), (1, 1, 3, 'L2')",
    "INSERT INTO BehFamAccess VALUES (3, 12)",
    "INSERT INTO Model VALUES (1, 'Poles', 'Poler', '', 1, 128, 256, '%d', 'ValShort'), (2, 'Curve', 'Kurve', '', "
    "1, 32, 256, '%s', 'ValText'), (3, 'In', 'Merkestrom', 'A', 1, 1, 16384, '%d', 'ValLongR')",
    "INSERT INTO CardOrder VALUES (1, 1), (1, 2), (1, 3)",
    "INSERT INTO ValShort VALUES (10, 1, 1), (11, 1, 2)",
    "INSERT INTO ValText VALUES (10, 2, 'C'), (11, 2, 'B')",
    "INSERT INTO ValLongR VALUES (10, 3, 0, 0, 0, '10;16;20;25'), (11, 3, 0, 0, 0, '16;32')",
};

// Returns the path of a filled and closed database. The checks are EXPECTs because ASSERT needs a
// function that returns void, so after a failure the remaining steps still run and report their
// own errors.
inline std::string MakeCatalogue(const std::string& folder = "db", const char* version = "9.1.0") {
  const std::string path = tvtest::Folder(folder) + "/catalogue.db";
  std::string error;
  // The login below has to repeat the user name and password the file is created with.
  EXPECT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) << error;
  CSqlUser user;
  TagINFOCONNECT login{};
  std::strcpy(login.szEngineName, "quenor9");
  std::strcpy(login.szUserId, "zozazi");
  std::strcpy(login.szPassword, "zozazi");
  // The struct was zeroed and at most one byte less than the field is copied, so the path ends in
  // a zero even when it fills the field.
  std::strncpy(login.szDatabaseFile, path.c_str(), sizeof login.szDatabaseFile - 1);
  login.nErrorMode = 1;
  EXPECT_EQ(user.Connect(&login, "Software\\Quenor\\TovrenPlan\\Linquet"), 1);
  CQuery q(&user);
  // Tables come before rows, and each failure prints its statement.
  for (const char* s : kSchema) EXPECT_EQ(q.Query(s), 1) << s;
  for (const char* s : kRows) EXPECT_EQ(q.Query(s), 1) << s;
  CString text;
  text.Format("UPDATE Info SET szVersionAvecRevision = '%s'", version);
  // Info has a single row, inserted with 9.1.0, so an UPDATE without a condition sets just that
  // one.
  EXPECT_EQ(q.Query(text), 1);
  // Committed before the disconnect, so that the rows are in the file when the library opens it.
  EXPECT_EQ(user.Commit(1), 1);
  user.Disconnect();
  return path;
}

// For tests that need few rows or add tables of their own. The version given to Connect is the one
// MakeCatalogue writes by default.
class Connected : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = MakeCatalogue();
    // Connect takes writable char pointers, hence data() and the const_cast; writing through the
    // one to the literal would be undefined behaviour. A result of 0 means that no connection was
    // made.
    ASSERT_NE(Connect(nullptr, nullptr, path_.data(), nullptr, const_cast<char*>("9.1.0")), 0);
    // Done after connecting, so that a test which looks at the message boxes sees only those shown
    // since.
    tv::ResetMessageBoxes();
  }
  // gtest also calls this when an ASSERT in SetUp failed, so a half-made connection does not stay
  // for the next test.
  void TearDown() override { ResetSelectConnections(); }
  std::string path_;
};

// The sample catalogue of the build (data/catalogue), copied so that a test
// may change it, as the current connection.
inline std::string CopySampleCatalogue(const std::string& folder = "sample") {
  const std::string path = tvtest::Folder(folder) + "/catalogue.db";
  // Without an overwrite option copy_file throws if the target exists, so the folder must not hold
  // a catalogue yet.
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/catalogue.db", path);
  return path;
}

// SetUp replaces the one of Connected and does not call it, so no small catalogue is built;
// TearDown is inherited.
class SampleConnected : public Connected {
 protected:
  void SetUp() override {
    path_ = CopySampleCatalogue();
    // The sample is opened under its own version text, not the 9.1.0 of the built catalogue.
    ASSERT_NE(Connect(nullptr, nullptr, path_.data(), nullptr, const_cast<char*>("5.2.07")), 0);
    tv::ResetMessageBoxes();
  }
};

// The sample catalogue with the sample admin database (user catalogue,
// companies, macros) beside it, both copied; the admin connection open.
class SampleWithAdmin : public SampleConnected {
 protected:
  void SetUp() override {
    // An ASSERT that fails in there returns only from that call, and the lines below run all the
    // same.
    SampleConnected::SetUp();
    adminPath_ = tvtest::Folder("sample-admin") + "/admin.db";
    std::filesystem::copy_file(tvtest::BinaryDir() + "/data/admin.db", adminPath_);
    // The path is written to the registry before the admin connection is asked for, so that the
    // copy is the database named there at that time.
    SetMachineValue("Software\\Quenor\\TovrenPlan", "AdminDBPath", adminPath_);
    admin_ = GetAdminConnection();
    ASSERT_NE(admin_, nullptr);
  }
  std::string adminPath_;
  // Obtained from the library and not deleted by the fixture.
  CSqlUser* admin_ = nullptr;
};

}  // namespace selecttest
