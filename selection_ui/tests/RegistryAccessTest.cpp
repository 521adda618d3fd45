// The selection library's registry key: opening, reading with the default
// written back, and what a read refuses.
#include "select/RegistryAccess.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Tests here count the values under this key or expect it to be absent, so each needs it to start
// empty.
const char kPath[] = "Software\\Quenor\\TovrenPlan\\Select\\Test";

// Asks through the Win32 call itself and with KEY_READ, so the check is independent of
// CRegistryAccess and cannot create the key it looks for.
bool KeyExists(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Stores a value of any type and length, which the typed setters would not produce, and creates
// the key if it is missing. A failed ASSERT leaves only this helper; the calling test carries on.
void PutRaw(const char* name, DWORD type, const void* bytes, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  ASSERT_EQ(RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(bytes), size), 0);
  RegCloseKey(key);
}

TEST(RegistryAccess, OpeningWithoutCreateCreatesNothing) {
  CRegistryAccess key(HKEY_CURRENT_USER, kPath);
  // The attempt without create has to come first: once OpenKey(TRUE) has run, the key exists and
  // the test would prove nothing.
  EXPECT_EQ(key.OpenKey(FALSE), nullptr);
  EXPECT_FALSE(key.IsKeyOpen());
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kPath));
  EXPECT_NE(key.OpenKey(TRUE), nullptr);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kPath));
  EXPECT_TRUE(key.CloseKey());
  EXPECT_FALSE(key.IsKeyOpen());
  EXPECT_TRUE(key.CloseKey()) << "closing what is closed succeeds";
}

TEST(RegistryAccess, AMissingNumberIsWrittenBackOnlyWhenAsked) {
  CRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_TRUE(key.OpenKey(TRUE));
  DWORD width = (DWORD)-1;
  EXPECT_FALSE(key.GetValueData("nWidth", width, FALSE));
  width = 0;
  EXPECT_FALSE(key.GetValueData("nWidth", width, FALSE)) << "nothing was written";
  // The caller's variable carries the default in. With TRUE it is written to the registry, so the
  // next read finds 0xFFFFFFFF; the 7 preset there shows that the number really came from the
  // stored value.
  width = (DWORD)-1;
  EXPECT_TRUE(key.GetValueData("nWidth", width, TRUE));
  DWORD read = 7;
  EXPECT_TRUE(key.GetValueData("nWidth", read, FALSE));
  EXPECT_EQ(read, (DWORD)-1);
}

TEST(RegistryAccess, ANumberIsAtMostFourBytesOfAnyType) {
  // Lowest byte first: 0x34 + 0x12 * 256 = 0x1234. The two bytes not supplied must read as zero.
  const BYTE two[] = {0x34, 0x12};
  const BYTE five[] = {1, 2, 3, 4, 5};
  PutRaw("two", REG_BINARY, two, sizeof two);
  PutRaw("five", REG_BINARY, five, sizeof five);
  CRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_TRUE(key.OpenKey(TRUE));
  DWORD value = 0;
  EXPECT_TRUE(key.GetValueData("two", value, FALSE));
  EXPECT_EQ(value, 0x1234u) << "little-endian";
  value = 99;
  EXPECT_FALSE(key.GetValueData("five", value, TRUE)) << "too large: not read and not overwritten";
  // A query without a data buffer returns only type and size. Five bytes of REG_BINARY show that
  // the refused read did not write its default of 99 back, although TRUE was passed.
  DWORD type = 0, size = 0;
  HKEY raw = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &raw), 0);
  EXPECT_EQ(RegQueryValueEx(raw, "five", nullptr, &type, nullptr, &size), 0);
  RegCloseKey(raw);
  EXPECT_EQ(type, (DWORD)REG_BINARY);
  EXPECT_EQ(size, 5u);
}

TEST(RegistryAccess, TextsAreStoredWithTheirTerminatorAndReadWithin256Bytes) {
  CRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_TRUE(key.OpenKey(TRUE));
  ASSERT_TRUE(key.SetValueData("sColumnHeading", CString("Verdi")));
  HKEY raw = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &raw), 0);
  char bytes[16] = {};
  DWORD type = 0, size = sizeof bytes;
  EXPECT_EQ(RegQueryValueEx(raw, "sColumnHeading", nullptr, &type, reinterpret_cast<BYTE*>(bytes), &size), 0);
  RegCloseKey(raw);
  // Five letters of "Verdi" plus the terminator make 6 bytes, so bytes[5] is the stored zero.
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(bytes[5], 0);
  CString text;
  EXPECT_TRUE(key.GetValueData("sColumnHeading", text, FALSE));
  EXPECT_STREQ(text, "Verdi");
  // 300 characters and the terminator are 301 bytes, more than the 256 a text read accepts. The
  // refusal must leave both the caller's text and the stored value alone, even with write-back
  // asked for.
  std::string longText(300, 'x');
  PutRaw("long", REG_SZ, longText.c_str(), (DWORD)longText.size() + 1);
  text = "kept";
  EXPECT_FALSE(key.GetValueData("long", text, TRUE));
  EXPECT_STREQ(text, "kept");
  text = "standard";
  EXPECT_TRUE(key.GetValueData("missing", text, TRUE));
  CString back;
  EXPECT_TRUE(key.GetValueData("missing", back, FALSE));
  EXPECT_STREQ(back, "standard");
}

TEST(RegistryAccess, AnEmptyPathWorksOnTheRootItself) {
  CRegistryAccess key;
  key.SetKey(HKEY_CURRENT_USER, "");
  // With an empty path SetKey is enough: the predefined root handle is open already, so no OpenKey
  // call is needed.
  EXPECT_TRUE(key.IsKeyOpen());
  EXPECT_TRUE(key.SetValueData("dwRoot", (DWORD)5));
  DWORD value = 0;
  EXPECT_TRUE(key.GetValueData("dwRoot", value, FALSE));
  EXPECT_EQ(value, 5u);
  // A predefined root can be queried directly and needs no RegCloseKey.
  HKEY raw = HKEY_CURRENT_USER;
  DWORD stored = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(raw, "dwRoot", nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size), 0);
  EXPECT_EQ(stored, 5u);
}

TEST(RegistryAccess, ValuesAndKeysAreEnumerated) {
  CRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_TRUE(key.OpenKey(TRUE));
  key.SetValueData("a", CString("1"));
  key.SetValueData("b", CString("to"));
  CStringArray names, data;
  // The two enumerations report differently: GetValues ends with 0, GetKeys with 259
  // (ERROR_NO_MORE_ITEMS) even when it has found keys. A caller must not treat 259 as a failure.
  EXPECT_EQ(key.GetValues(names, data), 0);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[1], "b");
  EXPECT_STREQ(data[1], "to");
  // The subkey is created while the parent is open, and the enumeration must still see it. GetKeys
  // gives names relative to the parent, not full paths.
  CRegistryAccess child(HKEY_CURRENT_USER, CString(kPath) + "\\Column#0");
  ASSERT_TRUE(child.OpenKey(TRUE));
  CStringArray keys;
  EXPECT_EQ(key.GetKeys(keys), 259);
  ASSERT_EQ(keys.GetSize(), 1);
  EXPECT_STREQ(keys[0], "Column#0");
  // The key and its value "a" exist in the registry, but this object was never opened, so it lists
  // nothing and reads nothing.
  CRegistryAccess closed(HKEY_CURRENT_USER, kPath);
  CStringArray none;
  EXPECT_EQ(closed.GetKeys(none), 259) << "always the end of the enumeration";
  EXPECT_EQ(none.GetSize(), 0);
  DWORD value = 0;
  EXPECT_FALSE(closed.GetValueData("a", value, TRUE)) << "a value operation needs an open key";
}

TEST(RegistryAccess, ACopyTakesThePathAndStartsClosed) {
  CRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_TRUE(key.OpenKey(TRUE));
  // The copy gets root and path but not the open handle, so closing one object cannot close the
  // key under the other.
  CRegistryAccess copy(key);
  EXPECT_FALSE(copy.IsKeyOpen());
  EXPECT_STREQ(copy.GetSubkey(), kPath);
  EXPECT_TRUE(key.IsKeyOpen());
}

}  // namespace
