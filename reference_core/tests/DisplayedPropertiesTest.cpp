// A reference's displayed properties: the keyword list in the user's
// registry, its defaults, and the line GetString makes of it.
#include "KelvaneDb.h"
#include "kelvane/ExtendedReference.h"
#include "rowlex/RWXRegistryAccess.h"

#include <initializer_list>
#include <utility>

namespace {

using kelvanetest::SampleDatabases;

const char kKey[] = "Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Displayed Properties";

// Adds values to the key or overwrites them, and leaves other values there alone. A failed ASSERT
// leaves this function but not the test that called it.
void Store(std::initializer_list<std::pair<const char*, DWORD>> values) {
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kKey);
  ASSERT_NE(key.OpenKey(1), nullptr);
  for (const auto& [name, data] : values) ASSERT_TRUE(key.SetValueData(name, data));
}

// The keyword list is a static shared by all references of the process. It is emptied before and
// after each test so that a list read from one registry state is not used with another.
class DisplayedProperties : public SampleDatabases {
 protected:
  void SetUp() override {
    SampleDatabases::SetUp();
    CReference::static_saPropertiesFormat.RemoveAll();
  }
  void TearDown() override {
    CReference::static_saPropertiesFormat.RemoveAll();
    SampleDatabases::TearDown();
  }
  // ABC of the catalogue QMOD of Quenor, counted twice, without a label.
  CReference& Abc() {
    abc_.SetName("ABC");
    abc_.SetCatalogInformation("Quenor", "QMOD", "", 1.0f, "");
    abc_.SetCount(static_cast<short>(-1), 2);
    return abc_;
  }
  CReference abc_;
};

TEST_F(DisplayedProperties, WithoutStoredValuesTheFiveKeywordsAreShown) {
  // The missing label appears as "Invalid!" and keeps its place, so the columns do not shift.
  EXPECT_STREQ(Abc().GetString(), "2\tABC\tInvalid!\tQuenor\tQMOD");
  ASSERT_EQ(CReference::static_saPropertiesFormat.GetSize(), 5);
  EXPECT_STREQ(CReference::static_saPropertiesFormat[3], "Provider");
}

TEST_F(DisplayedProperties, StoredPositionsAndShownBitsChooseTheLine) {
  // In each value the high word tells whether the property is shown and the low word gives its
  // position. 0x00010001 is shown at position 1, while 0x00000001 has the same position but is
  // hidden. With two values stored, position 7 lies outside the list and the property is dropped.
  const struct {
    const char* what;
    std::initializer_list<std::pair<const char*, DWORD>> values;
    const char* line;
  } cases[] = {
      {"name shown, count hidden", {{"Name", 0x00010000}, {"Count", 0x00000001}}, "ABC"},
      {"order by position", {{"Catalog", 0x00010000}, {"Count", 0x00010001}}, "QMOD\t2"},
      {"an unknown keyword repeats the value before it", {{"Count", 0x00010000}, {"Price", 0x00010001}}, "2\t2"},
      {"an unknown keyword first is invalid", {{"Price", 0x00010000}, {"Name", 0x00010001}}, "Invalid!\tABC"},
      {"a position beyond the values is left out", {{"Name", 0x00010000}, {"Count", 0x00010007}}, "ABC"},
      {"nothing shown", {{"Name", 0x00000000}}, ""},
  };
  for (const auto& c : cases) {
    // Both steps are needed between cases: Store does not remove the values of the case before,
    // and the list already read would hide the new ones.
    RegDeleteKey(HKEY_CURRENT_USER, kKey);
    Store(c.values);
    CReference::static_saPropertiesFormat.RemoveAll();
    EXPECT_STREQ(Abc().GetString(), c.line) << c.what;
  }
}

TEST_F(DisplayedProperties, TheListIsReadOncePerProcess) {
  Store({{"Name", 0x00010000}});
  EXPECT_STREQ(Abc().GetString(), "ABC");
  // Count takes position 0 and Name is hidden, but the line does not change until the static list
  // is emptied and read again.
  Store({{"Count", 0x00010000}, {"Name", 0x00000001}});
  EXPECT_STREQ(Abc().GetString(), "ABC") << "until the list is emptied";
  CReference::static_saPropertiesFormat.RemoveAll();
  EXPECT_STREQ(Abc().GetString(), "2");
}

TEST_F(DisplayedProperties, NameAndProviderAreLoadedWhenTheReferenceHasThemNot) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(1));
  CString line;
  // There is no Get before this call; building the line fetches the missing parts itself, which
  // the loaded bits below confirm. The count is 0 because none was set.
  reference.GetString(line);
  EXPECT_STREQ(line, "0\tQ60C10-1\tAutomatsikring C10 1-polet 6 kA\tQuenor\tQuenor");
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_REF);
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_PROVIDER);
}

}  // namespace
