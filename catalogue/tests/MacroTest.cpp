// Macros of the sample admin database: groups with their main article and
// composition, loaded at once.
#include "CatalogueDb.h"

#include "select/Macro.h"
#include "select/SimpleReference.h"

using selecttest::SampleWithAdmin;

namespace {

// Macros and groups are built on the admin connection and stay empty until Load is called, which
// brings in the groups together with their articles. The tests then read names, statuses and
// counts back by index, and also load ids without rows to show that this gives empty objects. The
// fixture adds nothing to its base but a name for the tests.
class MacroDb : public SampleWithAdmin {};

TEST_F(MacroDb, AMacroLoadsItsGroupsWithMainArticleAndComposition) {
  CMacro macro(admin_, 1);
  macro.Load();
  EXPECT_STREQ(macro.GetName(), "KJØKKEN");
  EXPECT_STREQ(macro.GetLabel(), "Kjøkkenkurs: vern, stikkontakter og lys");
  ASSERT_EQ(macro.GetGroupCount(), 2);
  CMacroGrp* first = macro.GetGroupAt(0);
  CMacroGrp* second = macro.GetGroupAt(1);
  // The order of the groups is not relied on: the pointers are swapped so that first is the group
  // with id 1.
  if (first->GetId() != 1) std::swap(first, second);
  ASSERT_EQ(first->GetReferenceCount(), 4);
  // Status 17 goes with the main article at index 0, status 18 with the articles of its
  // composition behind it.
  const struct {
    unsigned short status;
    unsigned short count;
  } expected[] = {{17, 1}, {18, 2}, {18, 1}, {18, 1}};
  EXPECT_EQ(first->GetReferenceAt(0)->GetId(), 4);
  EXPECT_STREQ(first->GetReferenceAt(0)->GetName(), "Q60C16-1");
  for (int i = 0; i < 4; ++i) {
    CSimpleReference* ref = first->GetReferenceAt(i);
    EXPECT_EQ(ref->GetStatus(), expected[i].status) << i;
    EXPECT_EQ(ref->GetCount(), expected[i].count) << i;
    EXPECT_TRUE(ref->IsPartSignalled(EV_PROVIDER)) << i;
  }
  EXPECT_EQ(second->GetQuantity(), 3);
  ASSERT_EQ(second->GetReferenceCount(), 1);  // a composition without rows
  EXPECT_EQ(second->GetReferenceAt(0)->GetStatus(), 17);
  // The valid indexes are 0 to 3, and the index just past them gives null.
  EXPECT_EQ(first->GetReferenceAt(4), nullptr);
}

TEST_F(MacroDb, TheArticlesOfAMacroKeepTheirKinds) {
  CMacro macro(admin_, 4);
  macro.Load();
  ASSERT_EQ(macro.GetGroupCount(), 1);
  CMacroGrp* group = macro.GetGroupAt(0);
  EXPECT_EQ(group->GetMainRefId(), 8);
  EXPECT_EQ(group->GetQuantity(), 2);
  ASSERT_EQ(group->GetReferenceCount(), 4);
  EXPECT_EQ(group->GetReferenceAt(0)->IsBehavPresent("-Rail"), 1);
  EXPECT_STREQ(group->GetReferenceAt(0)->GetProviderName(), "Elvik");
  int terminals = 0;
  for (int i = 1; i < 4; ++i) {
    // The terminal article may stand at any index after the main one. If none is found, terminals
    // stays 0 and the check below fails.
    if (group->GetReferenceAt(i)->IsBehavPresent("-Termin")) terminals = group->GetReferenceAt(i)->GetCount();
  }
  EXPECT_EQ(terminals, 12);
}

TEST_F(MacroDb, AMissingMacroOrGroupRowLoadsNothing) {
  CMacro missing(admin_, 9);  // MacroGrp 4 names it, Macro has no row
  missing.Load();
  EXPECT_EQ(missing.GetGroupCount(), 0);
  EXPECT_STREQ(missing.GetName(), "");
  CMacro empty(admin_, 3);
  empty.Load();
  EXPECT_STREQ(empty.GetName(), "TOM");
  EXPECT_EQ(empty.GetGroupCount(), 0);
  CMacroGrp group(admin_, 77, 1, 1, 1);
  group.Load();
  EXPECT_EQ(group.GetReferenceCount(), 0);
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 0u);
}

}  // namespace
