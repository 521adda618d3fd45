// Panel names of manufacturer articles on the sample catalogue: alone (the
// reference group made of the article), inside a functional group (the
// group works them out), and the "Invalid" text.
#include "CatalogueDb.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"

namespace {

using PanelNamesTest = selecttest::SampleConnected;

constexpr short kQ60C16 = 2;  // sister reference 1, alone in group 1 ("F1")

TEST_F(PanelNamesTest, AnArticleAloneTakesThePanelsOfItsOwnGroup) {
  CExtendedReference ref(GetConnection(), kQ60C16);
  EXPECT_STREQ(ref.GetPanelNames(1), "");  // outside a group only mode 0 looks
  EXPECT_STREQ(ref.GetPanelNames(0), "F1");
  EXPECT_STREQ(ref.GetPanelNames(1), "F1");  // kept
  CStringArray names;
  names.Add("before");
  EXPECT_EQ(ref.GetPanelNames(names), 1);
  ASSERT_EQ(names.GetSize(), 2);  // appended
  EXPECT_STREQ(names[1], "F1");
}

TEST_F(PanelNamesTest, AnArticleWithoutGroupHasNoPanels) {
  CExtendedReference ref(GetConnection(), kQ60C16);
  ref.SetName("QT4");  // no sister reference
  EXPECT_STREQ(ref.GetPanelNames(0), "");
  CStringArray names;
  EXPECT_EQ(ref.GetPanelNames(names), 0);
  EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(PanelNamesTest, InvalidTextGivesNoPanelsAndIsNotLookedUp) {
  CExtendedReference ref(GetConnection(), kQ60C16);
  ref.SetPanelNames("Invalid");
  for (int mode : {0, 1}) EXPECT_STREQ(ref.GetPanelNames(mode), "") << mode;
  CStringArray names;
  EXPECT_EQ(ref.GetPanelNames(names), 0);
  EXPECT_EQ(names.GetSize(), 0);
  EXPECT_STREQ(ref.GetPanelNames(0), "");  // its own group's "F1" never replaced it
}

TEST_F(PanelNamesTest, InAGroupTheGroupStoresThePanelsInItsMainReference) {
  CFunctGrp group("Quenor", "Quenor", "CONT:1", "QK25-40:1(QH11:1)", TRUE, -1);
  CString mainName;
  CReference* main = nullptr;
  ASSERT_TRUE(group.GetMainRef(mainName, main));
  CReference* accessory = nullptr;
  ASSERT_NE(group.GetRefPtr("QH11", accessory), nullptr);
  EXPECT_STREQ(main->GetPanelNames(1), "K1,K2,H1");
  CStringArray names;
  EXPECT_EQ(main->GetPanelNames(names), 3);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_STREQ(names[0], "K1");
  EXPECT_STREQ(names[2], "H1");
  CStringArray accessoryNames;
  EXPECT_EQ(accessory->GetPanelNames(accessoryNames), 0);  // the group's text lies in the main reference
}

}  // namespace
