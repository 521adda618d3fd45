// Reference groups of the sample catalogue: FindRefGrp on two- and
// three-member groups with and without counts, long and hostile lists, the
// panels of one- and several-panel groups, generic vignettes.
#include "CatalogueDb.h"

#include "select/RefGrp.h"
#include "win32/WinMessageBox.h"

#include <string>

using selecttest::SampleConnected;

namespace {

class RefGrpDb : public SampleConnected {};

// Sample sister references: Q60C16-1, Q60B16-1 DISJ1P (1); QR40-2-30 DIFF2P
// (3); QH11 AUX (6); QT4 none. Groups: 1 {1}, 6 {1,6}, 7 {3,1}, 8 {1,3,6},
// 9 {1,6,6}, 10 {1,1,6}.
TEST_F(RefGrpDb, FindsTheGroupMadeOfExactlyTheArticles) {
  const struct {
    const char* text;
    int byId;
    short group;
  } cases[] = {
      {"'Q60C16-1','QR40-2-30'", 0, 7},
      {"QR40-2-30;Q60C16-1", 0, 7},
      {"Q60C16-1 QH11", 0, 6},
      {"Q60C16-1,QR40-2-30,QH11", 0, 8},
      {"Q60C16-1:1,QH11:2", 0, 9},       // AUX twice: not group 10 with DISJ1P twice
      {"QH11:1,Q60C16-1:2", 0, 10},      // each count goes with its own item
      {"Q60C16-1:2", 0, 1},              // the first item stands once
      {"Q60C16-1,QH11:0", 0, 1},         // a count of 0 adds nothing
      {"Q60C16-1,Q60B16-1", 0, -1},      // DISJ1P twice alone: no such group
      {"Q60C16-1,QT4", 0, 1},            // an article without sister reference is left out
      {"QT4", 0, -1},
      {"NOPE", 0, -1},
      {"", 0, -2},
      {" , ;", 0, -2},
      {"2,6", 1, 7},
      {"2 19 19", 1, 9},                 // by id without counts: one alias each
      {"2,QR40-2-30", 1, 1},             // not an id: left out
      {"x') OR 1=1 --", 0, -1},
      {"'Q60C16-1'' OR ''1''=''1'", 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindRefGrp(c.text, 1, 0, c.byId), c.group) << c.text;
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 0u);
}

TEST_F(RefGrpDb, TheListFormTakesEachElementAsOneName) {
  CArray<CString, CString> names;
  names.Add("Q60C16-1:1");
  names.Add("QH11:2");
  EXPECT_EQ(FindRefGrp(names), 9);
  CArray<CString, CString> quoted;
  quoted.Add("Q60C16-1' OR 'a'='a");
  EXPECT_EQ(FindRefGrp(quoted), -1);
  CArray<CString, CString> none;
  EXPECT_EQ(FindRefGrp(none), -2);
}

TEST_F(RefGrpDb, AVeryLongListStaysWithinTheStatementLimit) {
  CString byName = "Q60C16-1,QH11";
  for (int i = 0; i < 3000; ++i) byName += ",QT4:3";  // 18000 characters, all without sister
  EXPECT_EQ(FindRefGrp(byName, 1, 1, 0), 6);
  CString byId = "2";
  for (int i = 0; i < 12000; ++i) byId += ",19";  // 36000 characters
  EXPECT_EQ(FindRefGrp(byId, 1, 1, 1), -1);       // AUX 12000 times is in no group
  CString counted = "2,19:2";
  for (int i = 0; i < 8000; ++i) counted += ",10:1";
  EXPECT_EQ(FindRefGrp(counted, 1, 1, 1), 9);
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 0u);
}

TEST_F(RefGrpDb, PanelsOfOneAndOfSeveralPanels) {
  const struct {
    int group;
    short count;
    const char* panels;
  } cases[] = {{1, 1, "F1"}, {7, 2, "Q2,F1"}, {9, 3, "F1,H1,H2"}, {99, -1, ""}};
  for (const auto& c : cases) {
    CString panels = "old";
    EXPECT_EQ(GetRefGrpPanels(c.group, panels), c.count) << c.group;
    EXPECT_STREQ(panels, c.panels) << c.group;
  }
  CString panels = "old";
  EXPECT_EQ(GetMultiplePanels(99, panels), 0);
  EXPECT_STREQ(panels, "");
}

TEST_F(RefGrpDb, PanelNamesOfAManufacturerArticle) {
  EXPECT_STREQ(FindPanelNamesOfReference("Q60C16-1"), "F1");
  EXPECT_STREQ(FindPanelNamesOfReference("QT4"), "");
  EXPECT_STREQ(FindPanelNamesOfReference("O'Hara"), "");
}

TEST_F(RefGrpDb, GenericVignetteLabelsAndPrefixes) {
  CMapStringToString labels;
  labels.SetAt("keep", "me");
  ChargerLeLibelleDesVignettesGeneriques(labels);
  CString label;
  ASSERT_TRUE(labels.Lookup("#K", label));
  EXPECT_STREQ(label, "Kontaktor 4-polet");
  EXPECT_TRUE(labels.Lookup("#JFV", label));
  EXPECT_TRUE(labels.Lookup("keep", label));
  EXPECT_FALSE(labels.Lookup("F1", label));

  CString prefix;
  EXPECT_EQ(ChargerLePrefixeParDefautDeLaVignette("F1", prefix), 1);
  EXPECT_STREQ(prefix, "F");
  prefix = "unchanged";
  EXPECT_EQ(ChargerLePrefixeParDefautDeLaVignette("' OR 1=1 --", prefix), 0);
  EXPECT_STREQ(prefix, "unchanged");
}

}  // namespace
