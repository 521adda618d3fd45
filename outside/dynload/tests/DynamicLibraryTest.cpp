/*
 * Checks the name mapping, the null results for missing libraries and functions, the lookup in a
 * real library and the overrides. The overrides are process-wide, so the test that sets one also
 * clears it.
 */
#include "dynload/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace {
// Only its address is compared; it is not called.
int FakeProcedure() { return 42; }
}  // namespace

TEST(DynamicLibrary, WindowsNamesMapToSharedObjects) {
  const struct {
    const char* windowsName;
    const char* soName;
  } cases[] = {
      {"MAPI32.DLL", "libmapi32.so"},
      {"mapi32.dll", "libmapi32.so"},
      {"C:\\Windows\\System32\\MAPI32.DLL", "libmapi32.so"},
      {"/usr/lib/Mapi32.Dll", "libmapi32.so"},
      {"tvzip", "libtvzip.so"},
  };
  for (const auto& c : cases) EXPECT_EQ(tvdl::SharedObjectName(c.windowsName), c.soName) << c.windowsName;
}

TEST(DynamicLibrary, MissingLibraryGivesNull) {
  EXPECT_EQ(tvdl::OpenLibrary("NOSUCHLIBRARY.DLL"), nullptr);
  EXPECT_EQ(tvdl::OpenLibrary(""), nullptr);
  EXPECT_EQ(tvdl::FindProcedure(nullptr, "x"), nullptr);
}

TEST(DynamicLibrary, FindsALibraryBesideTheCallerAndItsFunctions) {
  // The zip stand-in is built into the same folder as this test.
  tvdl::Library library = tvdl::OpenLibrary("TVZIP.DLL");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(tvdl::FindProcedure(library, "dzip"), nullptr);
  EXPECT_EQ(tvdl::FindProcedure(library, "NoSuchFunctionHere"), nullptr);
  // Both spellings map to libtvzip.so, so the second call returns the entry already opened.
  EXPECT_EQ(tvdl::OpenLibrary("tvzip.dll"), library);
}

TEST(DynamicLibrary, OverrideStandsInForAMissingLibrary) {
  auto* fake = reinterpret_cast<void*>(&FakeProcedure);
  tvdl::SetProcedureOverride("FAKE.DLL", "Procedure", fake);
  tvdl::Library library = tvdl::OpenLibrary("fake.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(tvdl::FindProcedure(library, "Procedure"), fake);
  EXPECT_EQ(tvdl::FindProcedure(library, "Other"), nullptr);
  tvdl::ResetProcedureOverrides();
  // The library pointer is still usable after the reset, but has neither an override nor a handle
  // to search.
  EXPECT_EQ(tvdl::FindProcedure(library, "Procedure"), nullptr);
  // The entry left in the table does not count: without a file or an override, opening fails
  // again.
  EXPECT_EQ(tvdl::OpenLibrary("FAKE.DLL"), nullptr);
}
