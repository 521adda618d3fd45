// The column layout of the extended list, kept in the registry or in an ini
// file, read back by the platform's own readers and regtool.
#include "ListWindow.h"
#include "testsupport/RegistryExport.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace rowlextest;

// Sends a list's column layout through persistent storage and back. One list stores, and a second
// one pointed at the same place restores. The results are then compared with the first list, or
// with what the registry export, the registry API or the ini-file reader finds. The lists of a
// test share nothing but that place: a registry key, or a file and a section in it.
// SetPersistStorage has to come before a store or a restore, because a list without it refuses
// both.
const char kKey[] = "Software\\Quenor\\TovrenPlan\\Select\\CharactListCtrl";

using tvtest::ExportUserKey;

// The key of one column, or of another sub-key beside the columns.
std::string SubKey(const std::string& leaf) {
  std::string path = kKey;
  path.append("\\").append(leaf);
  return path;
}

// Opening the key for reading is the probe, so a failure of another kind than a missing key also
// counts as absent. The handle is closed at once, so the probe leaves nothing open that could hold
// up a later deletion.
bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

class Layout : public ::testing::Test {
 protected:
  // Destroys the windows while the owner and list objects both still exist. An owner whose window
  // is already gone is skipped.
  void TearDown() override {
    for (auto& o : owners)
      if (o->m_hWnd) o->DestroyWindow();
  }
  // The returned reference stays good when more lists are added: the vectors hold pointers, so
  // their growth moves the pointers and not the lists.
  CRowlex& NewList() {
    owners.push_back(std::make_unique<COwner>());
    lists.push_back(std::make_unique<CRowlex>());
    owners.back()->Open(*lists.back(), LVS_OWNERDRAWFIXED, 300, 120);
    return *lists.back();
  }
  // Widths and formats vary between the columns, so a value restored into the wrong column shows
  // up. Column 0 has width 0, which must survive as a real width.
  void FourColumns(CRowlex& list) {
    list.InsertColumn(0, "Kjennemerker", LVCFMT_LEFT, 0);
    list.InsertColumn(1, "Egenskaper", LVCFMT_LEFT, 128);
    list.InsertColumn(2, "Verdi", LVCFMT_RIGHT, 100);
    list.InsertColumn(3, "Ordne", LVCFMT_CENTER, 40);
  }
  // Declared before the lists, so the lists are destroyed first.
  std::vector<std::unique_ptr<COwner>> owners;
  std::vector<std::unique_ptr<CRowlex>> lists;
};

TEST_F(Layout, StoredInTheRegistryAndRestored) {
  CRowlex& first = NewList();
  first.SetPersistStorage(HKEY_CURRENT_USER, kKey);
  FourColumns(first);
  EXPECT_TRUE(first.StorePersistStorage());
  const std::string exported = ExportUserKey(kKey);
  for (int i = 0; i < 4; ++i) {
    // The closing bracket belongs to the search: it makes the match a whole key name, so a longer
    // name that merely starts with Column#1 does not count.
    EXPECT_NE(exported.find("[HKEY_CURRENT_USER\\" + SubKey("Column#" + std::to_string(i)) + "]"),
              std::string::npos)
        << exported;
  }
  EXPECT_NE(exported.find("\"sColumnHeading\"=\"Verdi\""), std::string::npos);
  // Hexadecimal 80 is 128, the width of column 1.
  EXPECT_NE(exported.find("\"nWidth\"=dword:00000080"), std::string::npos);
  // LVCFMT_CENTER is 2, the format of column 3.
  EXPECT_NE(exported.find("\"nFormat\"=dword:00000002"), std::string::npos);
  EXPECT_NE(exported.find("\"nSubItem\"=dword:00000003"), std::string::npos);

  CRowlex& second = NewList();
  second.SetPersistStorage(HKEY_CURRENT_USER, kKey);
  EXPECT_TRUE(second.RestorePersistStorage());
  // An assertion, since the loop below asks for four columns and would otherwise query ones that
  // do not exist.
  ASSERT_EQ(second.GetColumnCount(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_STREQ(second.GetColumnText(c), first.GetColumnText(c));
    EXPECT_EQ(second.GetColumnWidth(c), first.GetColumnWidth(c));
    EXPECT_EQ(second.GetAlignment(c), first.GetAlignment(c));
  }
}

TEST_F(Layout, AMissingWidthIsRestoredAsMinusOneAndWrittenBack) {
  CRowlex& first = NewList();
  first.SetPersistStorage(HKEY_CURRENT_USER, kKey);
  FourColumns(first);
  ASSERT_TRUE(first.StorePersistStorage());
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (SubKey("Column#2")).c_str(), 0, KEY_ALL_ACCESS, &key), 0);
  // Takes one value out of a complete layout; the rest of the column's key stays, and the restore
  // must still succeed.
  ASSERT_EQ(RegDeleteValue(key, "nWidth"), 0);
  RegCloseKey(key);
  CRowlex& second = NewList();
  second.SetPersistStorage(HKEY_CURRENT_USER, kKey);
  ASSERT_TRUE(second.RestorePersistStorage());
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  ASSERT_TRUE(second.GetColumn(2, &column));
  // ffffffff is -1 as a 32-bit value. The second list makes no call to StorePersistStorage, so the
  // restore itself has to account for the value being back.
  EXPECT_NE(ExportUserKey(SubKey("Column#2")).find("\"nWidth\"=dword:ffffffff"), std::string::npos);
}

TEST_F(Layout, ADeletedColumnDoesNotComeBack) {
  CRowlex& first = NewList();
  first.SetPersistStorage(HKEY_CURRENT_USER, kKey);
  FourColumns(first);
  ASSERT_TRUE(first.StorePersistStorage());
  ASSERT_TRUE(first.DeleteColumn(3));
  // A key of another form beside the columns is not ours to remove.
  ASSERT_TRUE(CRegistryAccess(HKEY_CURRENT_USER, CString(kKey) + "\\Column#3x").OpenKey(TRUE));
  // The first store left a key for column 3. Storing three columns has to remove it, yet leave
  // Column#3x, which shares its beginning, in place.
  ASSERT_TRUE(first.StorePersistStorage());
  EXPECT_FALSE(KeyExists(SubKey("Column#3")));
  EXPECT_TRUE(KeyExists(SubKey("Column#2")));
  EXPECT_TRUE(KeyExists(SubKey("Column#3x")));
  // The store leaves this key alone, so it is removed by hand.
  RegDeleteKey(HKEY_CURRENT_USER, (SubKey("Column#3x")).c_str());
  CRowlex& second = NewList();
  second.SetPersistStorage(HKEY_CURRENT_USER, kKey);
  ASSERT_TRUE(second.RestorePersistStorage());
  EXPECT_EQ(second.GetColumnCount(), 3);
}

TEST_F(Layout, WithoutStorageNothingIsStoredOrRestored) {
  CRowlex& list = NewList();
  FourColumns(list);
  EXPECT_FALSE(list.StorePersistStorage());
  EXPECT_FALSE(list.RestorePersistStorage());
  EXPECT_EQ(list.GetColumnCount(), 4);
  // Even the key's ancestor must be absent, so this holds only if no key stored by another test is
  // still in the registry.
  EXPECT_FALSE(KeyExists("Software\\Quenor"));
}

// In a file the columns share one section: the column number follows the value's name, as in
// nWidth#1, and a count says how many there are.
TEST_F(Layout, StoredInAnIniFile) {
  const std::string file = tvtest::Folder("ini") + "/liste.ini";
  CRowlex& first = NewList();
  first.SetPersistStorage(CString(file.c_str()), "Kolonner");
  FourColumns(first);
  EXPECT_TRUE(first.StorePersistStorage());
  char text[64] = {};
  GetPrivateProfileString("Kolonner", "nColumnCount", "", text, sizeof text, file.c_str());
  EXPECT_STREQ(text, "4");
  // The buffer is reused, but a missing entry yields the empty default, so it cannot pass on the
  // text of the read before.
  GetPrivateProfileString("Kolonner", "sColumnHeading#2", "", text, sizeof text, file.c_str());
  EXPECT_STREQ(text, "Verdi");
  GetPrivateProfileString("Kolonner", "nWidth#1", "", text, sizeof text, file.c_str());
  EXPECT_STREQ(text, "128");
  GetPrivateProfileString("Kolonner", "nColumn#3", "", text, sizeof text, file.c_str());
  EXPECT_STREQ(text, "3");
  CRowlex& second = NewList();
  second.SetPersistStorage(CString(file.c_str()), "Kolonner");
  EXPECT_TRUE(second.RestorePersistStorage());
  ASSERT_EQ(second.GetColumnCount(), 4);
  EXPECT_STREQ(second.GetColumnText(3), "Ordne");
  EXPECT_EQ(second.GetColumnWidth(2), 100);
  // The file exists but has no such section, which makes the restore fail.
  CRowlex& empty = NewList();
  empty.SetPersistStorage(CString(file.c_str()), "Ingen");
  EXPECT_FALSE(empty.RestorePersistStorage());
}

}  // namespace
