// The registry functions: status codes, open and create, access rights,
// buffer sizes, names without regard to case and enumeration order.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the registry functions through their public calls: each test builds keys below a root,
// acts on them, and compares status codes, sizes and names with the values expected from Windows.
// The helpers keep the tests short: Create opens or makes a key, SetString and SetDword store
// values and hand back the status, and SubkeyNames and ValueNames walk an enumeration to its end.
// Tests share the same key path, and several expect to find it absent or empty, so they rely on a
// registry without leftovers from the test before. Handles belong to the test that got them and
// are closed there.
const char kKey[] = "Software\\Quenor\\TovrenPlan";

// Returns a handle the caller must close. A failed create is recorded as a test failure without
// stopping the test, and the handle then stays null unless the call set it. Because an existing
// key is opened rather than refused, tests also use this to reach a key by another spelling.
HKEY Create(HKEY root, const char* subKey, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, disposition),
            ERROR_SUCCESS);
  return key;
}

// The size passed includes the terminator, so "abc" is stored as 4 bytes; the size checks further
// down count on that.
LONG SetString(HKEY key, const char* name, const std::string& text) {
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

LONG SetDword(HKEY key, const char* name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Collects names by raising the index until the call reports anything but success. The end of the
// list and a real error look alike here, so a failure shows up as a list that is too short.
std::vector<std::string> SubkeyNames(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // The call reads this as the room in the buffer and overwrites it with the name's length
    // without terminator. It must be set again on each pass, or a short name would shrink the room
    // for the next one.
    DWORD size = sizeof name;
    if (RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

// Works like SubkeyNames but over values, with the type and data left out by passing null.
std::vector<std::string> ValueNames(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (RegEnumValue(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

TEST(Registry, StatusCodesOfTheOriginal) {
  HKEY key = Create(HKEY_CURRENT_USER, kKey);
  HKEY child = Create(key, "Child");
  RegCloseKey(Create(child, "Grandchild"));
  // This handle stays open while its key is deleted through the parent, which gives the table a
  // handle that is valid but whose key is gone.
  HKEY doomed = Create(key, "Doomed");
  ASSERT_EQ(RegDeleteKey(key, "Doomed"), ERROR_SUCCESS);
  const HKEY bogus = DwordToHandle<HKEY>(0x1230);
  char buffer[16];
  DWORD size = sizeof buffer;
  HKEY out = nullptr;

  // The calls run while the table is being filled, from top to bottom, and the loop afterwards
  // only compares the results. Order matters: "values past the last" asks for index 0 and expects
  // 259, which holds only because the earlier calls stored no value in key. Likewise, Child has
  // one sub-key, so index 1 is the first one past its end.
  struct Case {
    const char* what;
    LONG status;
    LONG expected;
  } cases[] = {
      {"open a missing key", RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &out), 2},
      {"open a missing machine key", RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &out), 2},
      {"read a missing value", RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size), 2},
      {"delete a missing value", RegDeleteValue(key, "Missing"), 2},
      {"delete a missing key", RegDeleteKey(key, "Missing"), 2},
      {"delete a key with sub-keys", RegDeleteKey(key, "Child"), 5},
      {"read through a bad handle", RegQueryValueEx(bogus, "x", nullptr, nullptr, nullptr, &size), 6},
      {"write through a bad handle", SetDword(bogus, "x", 1), 6},
      {"open below a bad handle", RegOpenKeyEx(bogus, "x", 0, KEY_READ, &out), 6},
      {"close a bad handle", RegCloseKey(bogus), 6},
      {"values past the last", RegEnumValue(key, 0, buffer, &size, nullptr, nullptr, nullptr, nullptr), 259},
      {"sub-keys past the last", RegEnumKeyEx(child, 1, buffer, &size, nullptr, nullptr, nullptr, nullptr), 259},
      {"write to a deleted key", SetDword(doomed, "x", 1), ERROR_KEY_DELETED},
      {"a name the hive file cannot hold", SetDword(key, "two\nlines", 1), ERROR_INVALID_PARAMETER},
      {"close a predefined key", RegCloseKey(HKEY_CURRENT_USER), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
  // Deleting the key does not release the handle. The first close succeeds, and the second must
  // fail because the first has already given the handle up.
  EXPECT_EQ(RegCloseKey(doomed), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(doomed), ERROR_INVALID_HANDLE);
  RegCloseKey(child);
  RegCloseKey(key);
}

TEST(Registry, PredefinedKeysAre32BitValues) {
  EXPECT_EQ(HandleToDword(HKEY_CLASSES_ROOT), 0x80000000u);
  EXPECT_EQ(HandleToDword(HKEY_CURRENT_USER), 0x80000001u);
  EXPECT_EQ(HandleToDword(HKEY_LOCAL_MACHINE), 0x80000002u);
  EXPECT_EQ(HandleToDword(HKEY_USERS), 0x80000003u);
  EXPECT_EQ(KEY_READ, 0x20019u);
  // KEY_WRITE is 0x20006, so joined with 0x20019 it gives 0x2001F; the shared 0x20000 bit counts
  // once.
  EXPECT_EQ(KEY_READ | KEY_WRITE, 0x2001Fu);
}

TEST(Registry, ReadUnderCurrentUserCreatesTheKeyNotTheValue) {
  DWORD disposition = 0;
  HKEY key = Create(HKEY_CURRENT_USER, kKey, KEY_READ | KEY_WRITE, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  DWORD value = 7, size = sizeof value;
  // The failed read must return 2 and leave no value behind; the value count below confirms it
  // after the reload.
  EXPECT_EQ(RegQueryValueEx(key, "UserLogLevel", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), 2);
  RegCloseKey(key);

  tv::ResetRegistry();  // read back from the file
  HKEY again = Create(HKEY_CURRENT_USER, kKey, KEY_READ | KEY_WRITE, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Starts at 99 so that a call which succeeds without filling in the count cannot pass for zero
  // values.
  DWORD values = 99;
  ASSERT_EQ(RegQueryInfoKey(again, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 0u);
  RegCloseKey(again);
}

// Access belongs to the handle, not to the key: the same key takes writes through one handle and
// refuses them through another opened with KEY_READ. Both roots are tried, since the rule must not
// depend on the hive.
TEST(Registry, WritesThroughAReadOnlyKeyAreDenied) {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    HKEY writable = Create(root, kKey);
    ASSERT_EQ(SetDword(writable, "Version", 3), ERROR_SUCCESS);  // the setup step's write
    // Sub must exist, so that the delete below can be refused for lack of access and not because
    // nothing is there.
    RegCloseKey(Create(writable, "Sub"));
    RegCloseKey(writable);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(root, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    HKEY created = nullptr;
    EXPECT_EQ(SetDword(key, "Version", 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(key, "Version"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(key, "Sub"), ERROR_ACCESS_DENIED);
    // Asking for KEY_ALL_ACCESS on the new key does not help; the rights of the parent handle
    // decide.
    EXPECT_EQ(RegCreateKeyEx(key, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_ACCESS_DENIED);
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), 0);
    // Still 3, so the refused write of 4 left the stored data alone.
    EXPECT_EQ(value, 3u);
    RegCloseKey(key);
  }
}

TEST(Registry, ShortBufferGivesMoreDataAndTheSizeNeeded) {
  HKEY key = Create(HKEY_CURRENT_USER, kKey);
  ASSERT_EQ(SetString(key, "Text", "abc"), ERROR_SUCCESS);
  const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(RegSetValueEx(key, "Eight", 0, REG_BINARY, eight, sizeof eight), ERROR_SUCCESS);

  struct Case {
    const char* name;
    DWORD room;  // 0: no data buffer, the size only
    LONG status;
    DWORD size;
    DWORD type;
  } cases[] = {
      {"Text", 2, ERROR_MORE_DATA, 4, REG_SZ},    // the terminator counts
      {"Text", 4, ERROR_SUCCESS, 4, REG_SZ},
      {"Text", 0, ERROR_SUCCESS, 4, REG_SZ},
      {"Eight", 4, ERROR_MORE_DATA, 8, REG_BINARY},  // a DWORD read of a longer value
      {"Eight", 8, ERROR_SUCCESS, 8, REG_BINARY},
  };
  for (const Case& c : cases) {
    BYTE data[16] = {};
    DWORD size = c.room, type = 0;
    // With room 0 the data pointer is null and the call succeeds as a size query. Otherwise size
    // goes in as the room and comes out as the full length: "Text" with room 2 gives
    // ERROR_MORE_DATA and 4. The type is reported even when the data does not fit.
    EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, c.room ? data : nullptr, &size), c.status)
        << c.name << " " << c.room;
    EXPECT_EQ(size, c.size) << c.name << " " << c.room;
    EXPECT_EQ(type, c.type) << c.name << " " << c.room;
  }
  char text[8] = {};
  DWORD size = sizeof text;
  ASSERT_EQ(RegQueryValueEx(key, "text", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), 0);
  EXPECT_STREQ(text, "abc");
  RegCloseKey(key);
}

TEST(Registry, NamesMatchWithoutCaseAndKeepTheirSpelling) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan\\Blåbær");
  ASSERT_EQ(SetString(key, "MainPath", "/opt"), ERROR_SUCCESS);
  // Matches the value set just before, so it replaces the data but not the name: one value
  // remains, spelled MainPath and holding /usr.
  ASSERT_EQ(SetString(key, "MAINPATH", "/usr"), ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY upper = nullptr;
  // Case folding has to cover å and æ as well as the ASCII letters.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\quenor\\TOVRENPLAN\\BLÅBÆR", 0, KEY_READ, &upper), 0);
  EXPECT_EQ(ValueNames(upper), std::vector<std::string>{"MainPath"});
  char text[8];
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(upper, "mainpath", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), 0);
  EXPECT_STREQ(text, "/usr");
  RegCloseKey(upper);

  // Opens the existing key by another spelling. The lists below would show a second entry or a
  // changed name if the create had not matched it.
  HKEY plan = Create(HKEY_CURRENT_USER, "software\\QUENOR\\tovrenplan");
  EXPECT_EQ(SubkeyNames(plan), std::vector<std::string>{"Blåbær"});
  RegCloseKey(plan);
  HKEY software = Create(HKEY_CURRENT_USER, "SOFTWARE");
  EXPECT_EQ(SubkeyNames(software), std::vector<std::string>{"Quenor"});
  RegCloseKey(software);
}

// Values come back in the order they were first set; sub-keys in upper-case
// order, so "_x" comes after the letters.
TEST(Registry, EnumerationOrder) {
  HKEY key = Create(HKEY_CURRENT_USER, kKey);
  for (const char* name : {"beta", "_x", "Alpha", "gamma"}) RegCloseKey(Create(key, name));
  for (const char* name : {"b", "a", "C", "_"}) ASSERT_EQ(SetDword(key, name, 1), 0);
  ASSERT_EQ(SetDword(key, "A", 2), 0);  // an update keeps the place
  // Compared in upper case, '_' (0x5F) follows 'Z' (0x5A). Compared in lower case it would come
  // before 'a' (0x61) and "_x" would be first.
  EXPECT_EQ(SubkeyNames(key), (std::vector<std::string>{"Alpha", "beta", "gamma", "_x"}));
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"b", "a", "C", "_"}));
  RegCloseKey(key);
}

TEST(Registry, EnumerationReportsShortBuffers) {
  HKEY key = Create(HKEY_CURRENT_USER, kKey);
  ASSERT_EQ(SetString(key, "LongerName", "0123456789"), 0);
  char name[4];
  DWORD nameSize = sizeof name, dataSize = 0;
  // The name has 10 characters and needs 11 bytes with its terminator, so 4 are too few.
  EXPECT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  char longName[32];
  BYTE data[4];
  nameSize = sizeof longName;
  dataSize = sizeof data;
  // Now the name fits but the data does not: 10 digits and the terminator make the 11 bytes
  // reported back.
  EXPECT_EQ(RegEnumValue(key, 0, longName, &nameSize, nullptr, nullptr, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 11u);

  DWORD subKeys = 9, values = 0, maxName = 0, maxData = 0;
  char cls[100];
  DWORD clsSize = sizeof cls;
  ASSERT_EQ(RegQueryInfoKey(key, cls, &clsSize, nullptr, &subKeys, nullptr, nullptr, &values, &maxName, &maxData,
                            nullptr, nullptr),
            0);
  EXPECT_EQ(subKeys, 0u);
  EXPECT_EQ(values, 1u);
  // The longest name is counted without its terminator, the longest data with it, hence 10 and 11.
  EXPECT_EQ(maxName, 10u);
  EXPECT_EQ(maxData, 11u);
  RegCloseKey(key);
}

TEST(Registry, DefaultValueAndEmptySubKey) {
  HKEY key = Create(HKEY_CLASSES_ROOT, ".qtv");
  // A null name here and the empty name in the query below both mean the key's default value.
  ASSERT_EQ(SetString(key, nullptr, "Tovren.Project"), 0);
  HKEY same = nullptr;
  // An empty path opens the key itself again. The second handle is closed separately.
  ASSERT_EQ(RegOpenKeyEx(key, "", 0, KEY_READ, &same), 0);
  char text[32];
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(same, "", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), 0);
  EXPECT_STREQ(text, "Tovren.Project");
  RegCloseKey(same);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "\\.qtv", 0, KEY_READ, &same), ERROR_BAD_PATHNAME);
  RegCloseKey(key);
}

}  // namespace
