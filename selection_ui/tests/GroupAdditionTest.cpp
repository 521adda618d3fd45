// The pages' one rule for adding an article to a group: what the group did
// not keep is freed (the sanitiser pass finds a leak or a double free).
#include "CatalogueDb.h"

#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/SelectPropertyPage.h"

namespace {

using namespace selecttest;

using GroupAddition = SampleConnected;

TEST_F(GroupAddition, AnEqualArticleRaisesTheHeldOneAndTheNewOneIsFreed) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CReference* main = new CExtendedReference(GetConnection(), 2);  // Q60C16-1
  main->SetStatus(17);
  ASSERT_TRUE(CSelectPropertyPage::AddToGroup(group, main, 15) & 0x01);
  CReference* accessory = new CExtendedReference(GetConnection(), 19);  // QH11
  accessory->SetStatus(18);
  ASSERT_TRUE(CSelectPropertyPage::AddToGroup(group, accessory, 15) & 0x01);
  CReference* again = new CExtendedReference(GetConnection(), 19);
  again->SetStatus(18);
  EXPECT_EQ(CSelectPropertyPage::AddToGroup(group, again, 15), 3);
  EXPECT_EQ(again, accessory) << "the article the group holds";
  EXPECT_EQ(accessory->GetCount(), 2);
  EXPECT_EQ(group.GetRefCount(), 2);
}

}  // namespace
