/*
 * Pins down the status codes and side effects of CRegistry, and the two-step lookup behind
 * CExtensionFichier. The cases mostly seed keys with the coretest helpers, which go round the
 * wrapper, then call it and check both the returned Win32 status and the output argument. Keys
 * under HKEY_LOCAL_MACHINE are refused for writing and are not created, while a key under
 * HKEY_CURRENT_USER comes into being on first access. Most cases share kKey or kUserKey and none
 * removes them at the end, yet several expect them absent or empty at the start, so a case needs a
 * registry free of what the others wrote.
 */
#include "pelmic/ExtensionFichier.h"
#include "pelmic/Registry.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

namespace registry_test {

using coretest::SetDWordValue;
using coretest::SetRaw;
using coretest::SetText;

namespace {
const char* const kKey = "Software\\Quenor\\TovrenPlan";
const char* const kUserKey = "Software\\Quenor\\TovrenPlan\\Test";
}  // namespace

// On a failed open the two getters differ: GetString leaves its argument alone, while GetDWord
// zeroes its own, so 77 becomes 0. An absent machine key is reported as ERROR_ACCESS_DENIED, not
// as ERROR_FILE_NOT_FOUND.
TEST(Registry, MissingMachineKeyGivesAccessDeniedAndLeavesTheText) {
  CRegistry registry(HKEY_LOCAL_MACHINE, kKey, "");
  CString text = "preset";
  EXPECT_EQ(registry.GetString("MainPath", text), ERROR_ACCESS_DENIED);
  EXPECT_EQ(text, "preset");
  DWORD value = 77;
  EXPECT_EQ(registry.GetDWord("UserLogLevel", value), ERROR_ACCESS_DENIED);
  EXPECT_EQ(value, 0u);
  EXPECT_FALSE(coretest::KeyExists(HKEY_LOCAL_MACHINE, kKey)) << "a machine key is never created";
}

TEST(Registry, MissingValueGivesNotFoundAndEmptiesTheText) {
  // An unrelated value is enough to make the key exist, so the open succeeds and the failure comes
  // from looking up the value itself.
  SetText(HKEY_LOCAL_MACHINE, kKey, "Other", "x");
  CRegistry registry(HKEY_LOCAL_MACHINE, kKey, "");
  CString text = "preset";
  EXPECT_EQ(registry.GetString("MainPath", text), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(text, "");
  DWORD value = 77;
  EXPECT_EQ(registry.GetDWord("UserLogLevel", value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value, 0u);
}

TEST(Registry, ValuesReadWhateverTheirType) {
  SetDWordValue(HKEY_LOCAL_MACHINE, kKey, "dw", 0x00414243);
  // The explicit length keeps the embedded zeros; built from the literal alone, the string would
  // end at the first one.
  SetRaw(HKEY_LOCAL_MACHINE, kKey, "bin4", REG_BINARY, std::string("\x2a\0\0\0", 4));
  SetRaw(HKEY_LOCAL_MACHINE, kKey, "bin2", REG_BINARY, std::string("\x01\x02", 2));
  SetRaw(HKEY_LOCAL_MACHINE, kKey, "bin5", REG_BINARY, std::string("\x01\x02\x03\x04\x05", 5));
  SetText(HKEY_LOCAL_MACHINE, kKey, "text", "abc");
  CRegistry registry(HKEY_LOCAL_MACHINE, kKey, "");
  // The size of the data decides, not its type: up to four bytes fill a DWORD from the low end, so
  // 01 02 gives 0x0201 and 2a 00 00 00 gives 42. Five bytes do not fit, and the read fails with 0
  // in the value.
  const struct {
    const char* name;
    long status;
    DWORD value;
  } dwords[] = {
      {"dw", ERROR_SUCCESS, 0x00414243},   {"bin4", ERROR_SUCCESS, 42},
      {"bin2", ERROR_SUCCESS, 0x0201},     {"bin5", ERROR_MORE_DATA, 0},
      {"text", ERROR_SUCCESS, 0x00636261},  // "abc" and its zero
  };
  for (const auto& c : dwords) {
    DWORD value = 99;
    EXPECT_EQ(registry.GetDWord(c.name, value), c.status) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  CString text;
  // 0x00414243 lies in memory as 43 42 41 00, which reads as "CBA".
  EXPECT_EQ(registry.GetString("dw", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "CBA") << "the four data bytes, cut at the first zero";
}

TEST(Registry, StringOfExactly1024BytesIsReadWhole) {
  const std::string full(1024, 'x');
  SetRaw(HKEY_LOCAL_MACHINE, kKey, "full", REG_SZ, full);                    // no terminator stored
  // A stored terminator counts towards the 1024 bytes, which leaves 1023 characters of text.
  SetRaw(HKEY_LOCAL_MACHINE, kKey, "terminated", REG_SZ, std::string(1023, 'y') + '\0');
  SetRaw(HKEY_LOCAL_MACHINE, kKey, "long", REG_SZ, std::string(1025, 'z'));
  CRegistry registry(HKEY_LOCAL_MACHINE, kKey, "");
  CString text;
  EXPECT_EQ(registry.GetString("full", text), ERROR_SUCCESS);
  EXPECT_EQ(text.str(), full);
  EXPECT_EQ(registry.GetString("terminated", text), ERROR_SUCCESS);
  EXPECT_EQ(text.GetLength(), 1023);
  // Refilled so that the emptying by the failed read, one byte over the limit, can be seen.
  text = "preset";
  EXPECT_EQ(registry.GetString("long", text), ERROR_MORE_DATA);
  EXPECT_EQ(text, "");
}

TEST(Registry, MachineKeysAreReadOnly) {
  SetText(HKEY_LOCAL_MACHINE, kKey, "MainPath", "/opt/tovren");
  CRegistry registry(HKEY_LOCAL_MACHINE, kKey, "");
  EXPECT_EQ(registry.SetDWord("UserLogLevel", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry.SetString("MainPath", "/elsewhere"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry.DeleteString("MainPath"), ERROR_ACCESS_DENIED);
  CString text;
  // The value is read back after the three refusals to show that none of them had an effect.
  EXPECT_EQ(registry.GetString("MainPath", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "/opt/tovren");
  CRegistry missing(HKEY_LOCAL_MACHINE, "Software\\Nobody", "");
  EXPECT_EQ(missing.SetDWord("x", 1), ERROR_ACCESS_DENIED);
}

// Constructing the object opens nothing; the first read creates the key and then reports the
// value, not the key, as missing.
TEST(Registry, UserKeyIsCreatedByTheFirstAccessOnly) {
  { CRegistry untouched(HKEY_CURRENT_USER, kUserKey, "UniW"); }
  EXPECT_FALSE(coretest::KeyExists(HKEY_CURRENT_USER, kUserKey));
  {
    CRegistry registry(HKEY_CURRENT_USER, kUserKey, "UniW");
    DWORD value = 5;
    EXPECT_EQ(registry.GetDWord("DrawRulers", value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 0u);
  }
  EXPECT_TRUE(coretest::KeyExists(HKEY_CURRENT_USER, kUserKey)) << "the read created the key";
}

TEST(Registry, UserValuesRoundTripAndDelete) {
  CRegistry registry(HKEY_CURRENT_USER, kUserKey, "");
  EXPECT_EQ(registry.SetDWord("dw", 0xDEADBEEF), ERROR_SUCCESS);
  EXPECT_EQ(registry.SetString("text", "Ikke mulig å åpne"), ERROR_SUCCESS);
  DWORD value = 0;
  CString text;
  EXPECT_EQ(registry.GetDWord("dw", value), ERROR_SUCCESS);
  EXPECT_EQ(value, 0xDEADBEEFu);
  EXPECT_EQ(registry.GetString("text", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "Ikke mulig å åpne");

  // The key is opened past the wrapper to see the stored form. The text has 17 characters, so 18
  // bytes with the zero means that å takes one byte; in UTF-8 the two of them would make it 20.
  HKEY raw = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kUserKey, 0, KEY_READ, &raw), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(raw, "text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 18u) << "the text and its terminating zero";
  RegCloseKey(raw);

  EXPECT_EQ(registry.DeleteString("dw"), ERROR_SUCCESS);
  EXPECT_EQ(registry.GetDWord("dw", value), ERROR_FILE_NOT_FOUND);
  // DeleteString removes a DWORD as well as a text, and a second delete reports that nothing is
  // there.
  EXPECT_EQ(registry.DeleteString("dw"), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, DeleteKeyRefusesAKeyWithSubKeys) {
  coretest::CreateKey(HKEY_CURRENT_USER, "Software\\T\\Leaf");
  // Creating Twig creates Branch on the way, which gives Branch the sub key that blocks its
  // deletion.
  coretest::CreateKey(HKEY_CURRENT_USER, "Software\\T\\Branch\\Twig");
  CRegistry registry(HKEY_CURRENT_USER, "Software\\T", "");
  EXPECT_EQ(registry.DeleteKey("Leaf"), ERROR_SUCCESS);
  EXPECT_FALSE(coretest::KeyExists(HKEY_CURRENT_USER, "Software\\T\\Leaf"));
  EXPECT_EQ(registry.DeleteKey("Branch"), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(coretest::KeyExists(HKEY_CURRENT_USER, "Software\\T\\Branch\\Twig"));
}

TEST(Registry, GetStringsAppendsEveryValueInOrder) {
  CRegistry registry(HKEY_CURRENT_USER, kUserKey, "");
  CStringArray names, values;
  EXPECT_EQ(registry.GetStrings(names, values), ERROR_SUCCESS);
  EXPECT_EQ(names.GetSize(), 0);

  registry.SetString("first", "one");
  // The bytes 32 32 00 00 are listed as the text "22", since GetStrings also ignores the type.
  registry.SetDWord("second", 0x00003232);
  // The empty name is the key's default value, and it is listed like the others.
  registry.SetString("", "default");
  EXPECT_EQ(registry.GetStrings(names, values), ERROR_SUCCESS);
  EXPECT_EQ(registry.GetStrings(names, values), ERROR_SUCCESS);
  ASSERT_EQ(names.GetSize(), 6) << "called twice, every value is listed twice";
  const char* expectedNames[] = {"first", "second", "", "first", "second", ""};
  const char* expectedValues[] = {"one", "22", "default", "one", "22", "default"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(names[i], expectedNames[i]) << i;
    EXPECT_EQ(values[i], expectedValues[i]) << i;
  }
}

TEST(Registry, GetStringsSkipsAValueTooLongButReportsItWhenLast) {
  SetText(HKEY_CURRENT_USER, kUserKey, "short", "s");
  // Written second so that it is enumerated last; its ERROR_MORE_DATA is then what GetStrings
  // returns.
  SetRaw(HKEY_CURRENT_USER, kUserKey, "huge", REG_BINARY, std::string(2000, 'h'));
  CRegistry registry(HKEY_CURRENT_USER, kUserKey, "");
  CStringArray names, values;
  EXPECT_EQ(registry.GetStrings(names, values), ERROR_MORE_DATA);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(names[0], "short");
}

TEST(Registry, GetDWordsEmptiesFirstAndSkipsLongValues) {
  SetDWordValue(HKEY_CURRENT_USER, kUserKey, "a", 1);
  // Ten bytes with the terminator, too long for a DWORD. It stands between two good values, so the
  // call goes on past it and still ends in success.
  SetText(HKEY_CURRENT_USER, kUserKey, "text", "long text");
  SetDWordValue(HKEY_CURRENT_USER, kUserKey, "b", 2);
  CRegistry registry(HKEY_CURRENT_USER, kUserKey, "");
  CStringArray names;
  CDWordArray values;
  names.Add("stale");
  values.Add(99);
  EXPECT_EQ(registry.GetDWords(&names, &values), ERROR_SUCCESS);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], "a");
  EXPECT_EQ(values[0], 1u);
  EXPECT_EQ(names[1], "b");
  EXPECT_EQ(values[1], 2u);

  CRegistry missing(HKEY_LOCAL_MACHINE, "Software\\Nobody", "");
  EXPECT_EQ(missing.GetDWords(&names, &values), ERROR_ACCESS_DENIED);
  EXPECT_EQ(names.GetSize(), 0) << "emptied before the key is opened";
}

TEST(Registry, CopiesOpenKeysOfTheirOwn) {
  SetText(HKEY_CURRENT_USER, kUserKey, "v", "value");
  CString text;
  CRegistry* original = new CRegistry(HKEY_CURRENT_USER, kUserKey, "");
  // Reading first makes the original open its key, so a copy that merely shared the handle would
  // fail once the original is deleted.
  EXPECT_EQ(original->GetString("v", text), ERROR_SUCCESS);
  CRegistry copy(*original);
  CRegistry assigned(HKEY_LOCAL_MACHINE, "Software\\Nobody", "");
  assigned = *original;
  delete original;
  // Emptied so that the text from the first read cannot satisfy the check below.
  text.Empty();
  EXPECT_EQ(copy.GetString("v", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "value");
  EXPECT_EQ(assigned.SetString("w", "written"), ERROR_SUCCESS) << "now a user key, writable";
}

// The default value of the extension's key names a type, and the default value of that type's key
// is the description. ".xyz" fails at the first step and ".odd" at the second; both give an empty
// text.
TEST(ExtensionFichier, DescribesKnownTypesOnly) {
  SetText(HKEY_CLASSES_ROOT, ".qtv", "", "Tovren.Document");
  SetText(HKEY_CLASSES_ROOT, "Tovren.Document", "", "Tovren-prosjekt");
  SetText(HKEY_CLASSES_ROOT, ".odd", "", "Missing.Type");
  EXPECT_EQ(CExtensionFichier::DescriptionDeLExtension(".qtv"), "Tovren-prosjekt");
  EXPECT_EQ(CExtensionFichier::DescriptionDeLExtension(".xyz"), "");
  EXPECT_EQ(CExtensionFichier::DescriptionDeLExtension(".odd"), "");
}

}  // namespace registry_test
