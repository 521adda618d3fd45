// The list library's registry key as Kelvane uses it: machine-wide keys
// opened read-only, per-user keys created, values listed with their
// numbers, written, deleted and read with the caller's default kept.
#include <gtest/gtest.h>
#include <rowlex/RWXRegistryAccess.h>

#include "select/Rowlex.h"
#include "win32/WinModule.h"

#include <map>
#include <string>

namespace {

const char kPath[] = "Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Displayed Properties";

// The first expectation needs the key to be missing when the test starts, since nothing in the
// test deletes it. The last one shows that a key outlives the handle that created it, and that
// OpenKey works again after CloseKey.
TEST(RWXRegistryAccess, ReadOnlyOpenFailsOnMissingKeyAndCreateMakesIt) {
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kPath);
  EXPECT_EQ(key.OpenKey(0), nullptr);
  EXPECT_NE(key.OpenKey(1), nullptr);
  EXPECT_TRUE(key.CloseKey());
  EXPECT_NE(key.OpenKey(0), nullptr);
}

TEST(RWXRegistryAccess, ValuesAreListedWithTheirNumbersAndDeleted) {
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_NE(key.OpenKey(1), nullptr);
  ASSERT_TRUE(key.SetValueData("Name", 0x00010000UL));
  ASSERT_TRUE(key.SetValueData("Count", 0x00000001UL));
  ASSERT_TRUE(key.SetValueData("Text", CString("not a number")));
  CStringArray names;
  CDWordArray data;
  // Success is 0 although the enumeration ends on ERROR_NO_MORE_ITEMS, which GetValues turns into
  // success. The counts below hold only if the key had no other values before.
  ASSERT_EQ(key.GetValues(names, data), 0);
  ASSERT_EQ(names.GetSize(), 3);
  ASSERT_EQ(data.GetSize(), 3);
  std::map<std::string, DWORD> read;
  // Collected in a map because the registry promises no order of values; names[i] and data[i]
  // belong together.
  for (int i = 0; i < names.GetSize(); ++i) read[names[i].GetString()] = data[i];
  EXPECT_EQ(read, (std::map<std::string, DWORD>{{"Count", 1UL}, {"Name", 0x00010000UL}, {"Text", 0UL}}));
  EXPECT_EQ(key.DeleteValue("Count"), ERROR_SUCCESS);
  // The value is already gone, so the registry's own error comes back.
  EXPECT_NE(key.DeleteValue("Count"), ERROR_SUCCESS);
  ASSERT_EQ(key.GetValues(names, data), 0);
  // Two, not five: GetValues empties the arrays before it fills them again.
  EXPECT_EQ(names.GetSize(), 2);
}

// Needs both values to be missing at first. The outputs are assigned only after a successful read,
// so 100 and "Default.bmp" survive the failures and are replaced once values exist.
TEST(RWXRegistryAccess, AFailedReadKeepsTheCallersDefault) {
  CRWXRegistryAccess key(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan\\Kelvane");
  ASSERT_NE(key.OpenKey(1), nullptr);
  DWORD width = 100;
  EXPECT_FALSE(key.GetValueData("dwImageWndWidth", width, 1));
  EXPECT_EQ(width, 100UL);
  CString text = "Default.bmp";
  EXPECT_FALSE(key.GetValueData("DefaultImage", text, 1));
  EXPECT_EQ(text, "Default.bmp");
  ASSERT_TRUE(key.SetValueData("dwImageWndWidth", 300UL));
  ASSERT_TRUE(key.SetValueData("DefaultImage", CString("Other.bmp")));
  EXPECT_TRUE(key.GetValueData("dwImageWndWidth", width, 1));
  EXPECT_EQ(width, 300UL);
  // With keepDefault 0 the read goes the same way, as neither overload looks at that argument.
  EXPECT_TRUE(key.GetValueData("DefaultImage", text, 0));
  EXPECT_EQ(text, "Other.bmp");
  // A text is not a number, a number not a text.
  EXPECT_FALSE(key.GetValueData("DefaultImage", width, 0));
  // The value exists, but its type is REG_DWORD, so the text overload refuses it.
  EXPECT_FALSE(key.GetValueData("dwImageWndWidth", text, 0));
}

TEST(RWXRegistryAccess, SetKeyClosesAndPointsElsewhere) {
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kPath);
  ASSERT_NE(key.OpenKey(1), nullptr);
  key.SetKey(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan\\Nowhere");
  EXPECT_FALSE(key.IsKeyOpen());
  EXPECT_EQ(key.OpenKey(0), nullptr);
  // The failed open left no handle, so SetValueData returns before it reaches the registry.
  EXPECT_FALSE(key.SetValueData("x", 1UL));
}

// The list control's own strings are in this library's table.
TEST(RowlexLibrary, TheListControlsStringsAreItsOwn) {
  char text[64] = {};
  // Finds only a module already loaded in the process; it does not load one.
  HINSTANCE rowlex = GetModuleHandle("rowlex");
  ASSERT_NE(rowlex, nullptr);
  // LoadString returns the number of characters copied, 0 when the module has no such string.
  EXPECT_GT(LoadString(rowlex, ID_ROWLEX_VIEW, text, sizeof text), 0);
  EXPECT_STREQ(text, "Vis");
  EXPECT_GT(LoadString(rowlex, ID_ROWLEX_REPORT, text, sizeof text), 0);
  EXPECT_STREQ(text, "Detaljer");
}

}  // namespace
