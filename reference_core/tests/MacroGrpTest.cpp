// Macro groups of the admin database, characteristic models and the
// string helpers.
#include "KelvaneDb.h"
#include "framework/Exception.h"
#include "kelvane/CharacteristicModel.h"
#include "kelvane/MacroGrp.h"
#include "kelvane/SimpleReference.h"
#include "kelvane/StringHelpers.h"
#include "win32/WinMessageBox.h"

namespace {

using kelvanetest::SampleDatabases;

// Loads macro groups from the sample admin database and checks the list of references they build,
// with the main reference at index 0 and the composition rows after it. A missing group, an empty
// composition and a dropped table show what the list holds when a load finds less or fails. The
// last two tests need no database and check model equality and the string helpers.
TEST_F(SampleDatabases, MacroGroupHoldsItsMainReferenceThenTheComposition) {
  CMacroGrp group(admin_.get(), 5);
  ASSERT_TRUE(group.Load());
  EXPECT_EQ(group.GetMainReferenceId(), 8);
  EXPECT_EQ(group.GetGroupCount(), 2);
  ASSERT_EQ(group.GetReferenceCount(), 4);
  const struct {
    short id;
    WORD count;
    const char* name;
  } expected[] = {{8, 1, "DIN-35"}, {7, 2, "KK-40x60"}, {10, 1, "SAML-63"}, {11, 12, "KL-2.5"}};
  for (int i = 0; i < 4; ++i) {
    CSimpleReference* reference = group.GetReferenceAt(i);
    EXPECT_EQ(reference->GetRefId(), expected[i].id);
    EXPECT_EQ(reference->GetCount(nullptr), expected[i].count);
    EXPECT_STREQ(reference->GetName(), expected[i].name);
    EXPECT_STREQ(reference->GetProviderName(), i == 0 ? "Elvik" : reference->GetProviderName());
  }
  bool thrown = false;
  try {
    // Four references take indexes 0 to 3, so 4 is the first one out of range. The exception
    // arrives as a pointer and is released with Delete.
    group.GetReferenceAt(4);
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST_F(SampleDatabases, GroupWithoutCompositionRowsHoldsItsMainReferenceOnly) {
  CMacroGrp group(admin_.get(), 2);  // composition 2 has no rows
  ASSERT_TRUE(group.Load());
  ASSERT_EQ(group.GetReferenceCount(), 1);
  EXPECT_EQ(group.GetReferenceAt(0)->GetCount(nullptr), 1);
  // Loading again appends the references again.
  ASSERT_TRUE(group.Load());
  EXPECT_EQ(group.GetReferenceCount(), 2);
}

TEST_F(SampleDatabases, MissingGroupLoadsNothing) {
  CMacroGrp group(admin_.get(), 77);
  EXPECT_FALSE(group.Load());
  // The main reference is not appended either when the group row is absent.
  EXPECT_EQ(group.GetReferenceCount(), 0);
}

TEST_F(SampleDatabases, CompositionCursorThatCannotOpenFailsAndShowsTheError) {
  // Clears the boxes recorded earlier, so that one found at the end comes from this load.
  tv::ResetMessageBoxes();
  OnAdmin("DROP TABLE MacroComp");
  CMacroGrp group(admin_.get(), 5);
  EXPECT_FALSE(group.Load());
  // The main reference was appended before the composition cursor failed, and the failed load does
  // not take it back.
  EXPECT_EQ(group.GetReferenceCount(), 1);
  EXPECT_FALSE(tv::ShownMessageBoxes().empty());
}

TEST(CharacteristicModel, EqualityIgnoresNameAndLabelButNotTableCase) {
  CCharacteristicModel a(3, "In", "Merkestrom", 1, 256, "DatLong_1");
  EXPECT_TRUE(a == CCharacteristicModel(3, "Other", "Annen", 1, 256, "DatLong_1"));
  EXPECT_TRUE(a != CCharacteristicModel(3, "In", "Merkestrom", 1, 256, "datlong_1"));
  EXPECT_TRUE(a != CCharacteristicModel(3, "In", "Merkestrom", 2, 256, "DatLong_1"));
  CCharacteristicModel copy;
  EXPECT_EQ(copy.GetModelId(), -1);
  copy = a;
  // Equality ignores the label, so it is compared by itself to show that assignment copies it.
  EXPECT_STREQ(copy.GetLabel(), "Merkestrom");
}

TEST(StringHelpers, ReplaceCharacterAndIsInArray) {
  CString text = "a/b/c";
  // The text is changed in place and the result is the number of replacements, here 2 for the two
  // slashes.
  EXPECT_EQ(ReplaceCharacter(text, '/', '\\'), 2);
  EXPECT_STREQ(text, "a\\b\\c");
  CWordArray words;
  EXPECT_FALSE(IsInArray(static_cast<WORD>(3), words));
  words.Add(3);
  EXPECT_TRUE(IsInArray(static_cast<WORD>(3), words));
  CArray<short, short> shorts;
  shorts.Add(-1);
  EXPECT_TRUE(IsInArray(static_cast<short>(-1), shorts));
  EXPECT_FALSE(IsInArray(static_cast<short>(1), shorts));
}

}  // namespace
