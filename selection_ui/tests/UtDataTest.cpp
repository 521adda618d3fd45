// The terminal-block selector's records on the sample catalogue: the texts
// read once, the pairings of functions, ranges and supports, the post and
// its checks, the range tree's loading (also of a damaged tree), the
// statements of the function levels and the user's order of choice.
#include "CatalogueDb.h"
#include "UtChoice.h"

#include "select/UltraTerminalPage.h"
#include "select/UtFonction.h"
#include "select/UtGamme.h"
#include "select/UtPoste.h"
#include "select/UtPreferences.h"
#include "select/UtSupport.h"
#include "select/UtTreeGamme.h"

#include "pelmic/LogFile.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace selection_uitest::utdata {

using namespace selecttest;

// Gives each test the connected sample catalogue and a log file of its own, so that refusals can
// be checked by their message as well as by their return value.
class UtData : public SampleConnected {
 protected:
  void SetUp() override {
    // The base comes first: it prepares the sample on which the log level and the test's
    // statements depend.
    SampleConnected::SetUp();
    SetMachineDWord("Software\\Quenor\\TovrenPlan", "UserLogLevel", 2);
    log_ = tvtest::Folder("log") + "/ut.log";
    CLogFile::SetFileName(log_.c_str());
  }
  void TearDown() override {
    // Undone in reverse order: the log is reset while the base's environment still exists.
    CLogFile::ResetState();
    SampleConnected::TearDown();
  }
  // Reads the file from its start on every call, so the result holds all messages of the test so
  // far, not just the latest. It is empty if nothing has been logged.
  std::string Log() const {
    std::ifstream in(log_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The 1 is a success code, not a row count: emptying the whole UtTreeGamme table gives 1 as
  // well.
  static void Run(const char* statement) { EXPECT_EQ(CQuery(GetConnection()).Query(statement), 1) << statement; }
  // Lists the direct children only, in the order the node keeps them.
  static std::vector<std::string> Labels(const CUtTreeGamme& node) {
    std::vector<std::string> labels;
    for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;)
      labels.emplace_back(static_cast<CUtTreeGamme*>(node.GetChildren().GetNext(pos))->GetLabel());
    return labels;
  }
  // The index starts at 0 and must exist: FindIndex gives a null position past the end, which
  // GetAt cannot take. Tests therefore check the labels of a node before they step into it.
  static CUtTreeGamme* Child(const CUtTreeGamme& node, int index) {
    return static_cast<CUtTreeGamme*>(node.GetChildren().GetAt(node.GetChildren().FindIndex(index)));
  }
  std::string log_;
};

TEST_F(UtData, RecordsReadTheirTextsOnceAndAMissingRowStaysEmpty) {
  CUtFonction function(4);
  EXPECT_STREQ(function.GetName(), "STROMTRAFO");
  EXPECT_STREQ(function.GetLabel(), "Strømtransformatorklemme");
  CUtGamme range(3);
  EXPECT_STREQ(range.GetName(), "QTM");
  CUtSupport support(3);
  EXPECT_STREQ(support.GetName(), "G32");
  EXPECT_STREQ(support.GetLabel(), "G-skinne 32 mm");
  CUtFonction missing(99);
  EXPECT_STREQ(missing.GetLabel(), "");
  // GetLabel above has already done the one look-up, which settles both texts. The row inserted
  // now is seen only by a new object.
  Run("INSERT INTO UtFonction VALUES (99, 'SEN', 'Kom senere')");
  EXPECT_STREQ(missing.GetName(), "") << "a missing row is looked up once";
  EXPECT_STREQ(CUtFonction(99).GetName(), "SEN");
}

TEST_F(UtData, PairingsAndUnitsFollowTheRangeTables) {
  struct Row {
    int function, range;
    BOOL offered;
    int units;
  };
  // Function, range, whether the range offers the function, and the units it takes there. Function
  // 3 takes 2 units in range 2; a pair that is not offered has -1 units, not 0.
  const Row rows[] = {{1, 1, TRUE, 1}, {2, 1, TRUE, 1}, {3, 1, FALSE, -1}, {3, 2, TRUE, 2},
                      {4, 2, TRUE, 3}, {4, 1, FALSE, -1}, {5, 2, FALSE, -1}, {1, 3, TRUE, 2}};
  for (const Row& row : rows) {
    // New objects for each row, so nothing remembered from an earlier pair can answer for this
    // one.
    CUtFonction function(row.function);
    CUtGamme range(row.range);
    EXPECT_EQ(function.IsCompatibleWithGamme(row.range), row.offered) << row.function << "/" << row.range;
    // The same pairing asked from the other side; both classes must agree.
    EXPECT_EQ(range.IsCompatibleWithFonction(row.function), row.offered) << row.function << "/" << row.range;
    EXPECT_EQ(function.GetNbUnit(row.range), row.units) << row.function << "/" << row.range;
  }
  const struct {
    int range, support;
    BOOL fits;
  } mounts[] = {{1, 1, TRUE}, {1, 2, FALSE}, {2, 2, TRUE}, {3, 1, TRUE}, {1, 3, FALSE}, {2, 3, FALSE}};
  for (const auto& mount : mounts) {
    EXPECT_EQ(CUtGamme(mount.range).IsCompatibleWithSupport(mount.support), mount.fits) << mount.range;
    EXPECT_EQ(CUtSupport(mount.support).IsCompatibleWithGamme(mount.range), mount.fits) << mount.support;
  }
  // Read after both loops, as the messages looked for come from different rows: function 5 with
  // range 2, range 1 with function 3, range 2 with support 3.
  const std::string log = Log();
  EXPECT_NE(log.find("CUtFonction: Les données pour la fonction 5 n'a pas été trouvé"), std::string::npos) << log;
  EXPECT_NE(log.find("CUtGamme: La gamme 1 n'est pas compatible avec la fonction 3 "), std::string::npos);
  EXPECT_NE(log.find("CUtGamme: La gamme 2 n'est pas compatible avec le support 3 "), std::string::npos);
  EXPECT_NE(log.find("CUtSupport: Le support n'est pas compatible avec la gamme 1"), std::string::npos);
}

TEST_F(UtData, APostWithoutRangeTakesAnyFunctionAndSupportAndItsRangeChecksThem) {
  CUtPoste post;
  EXPECT_EQ(post.GetGamme(), nullptr);
  EXPECT_TRUE(post.AddFonction(5)) << "no range, no check";
  EXPECT_TRUE(post.SetSupport(3));
  // Setting a range checks it against what the post already holds. Support 3 was accepted while
  // there was no range, so the conflict shows up here, and the post stays without one.
  EXPECT_FALSE(post.SetGamme(2)) << "G32 carries no range";
  EXPECT_EQ(post.GetGamme(), nullptr);
  EXPECT_NE(Log().find("CUtposte : La gamme n'est pas compatible avec le support G32"), std::string::npos);

  CUtPoste composed;
  ASSERT_TRUE(composed.AddFonction(1));
  ASSERT_TRUE(composed.AddFonction(3));
  ASSERT_TRUE(composed.AddFonction(3)) << "the same function twice";
  // Only function 3 stands in the way: range 1 offers function 1, but one function not offered is
  // enough to refuse the range.
  EXPECT_FALSE(composed.SetGamme(1)) << "QT offers no fuse terminal";
  EXPECT_NE(Log().find("CUtposte : La fonction SIKRING n'est pas compatible avec la gamme QT"), std::string::npos);
  ASSERT_TRUE(composed.SetGamme(2));
  EXPECT_EQ(composed.GetGamme()->GetId(), 2);
  // Function 1 takes 1 unit in range 2 and function 3 takes 2. Function 3 was added twice and
  // counts twice, which makes 5.
  EXPECT_EQ(composed.GetNbUnit(), 1 + 2 + 2);
  // Once a range is set, each new function and support is checked against it at once, and a
  // refused one is not stored.
  EXPECT_FALSE(composed.AddFonction(2)) << "QTF offers no earth terminal";
  EXPECT_FALSE(composed.SetSupport(3));
  EXPECT_NE(Log().find("CUtposte : Le support 3 n'est pas compatible avec la gamme QTF"), std::string::npos);
  EXPECT_EQ(composed.GetSupport(), nullptr);
  ASSERT_TRUE(composed.SetSupport(2));
  // Range 1 fails here on the support as well as on function 3; a refused change must keep the
  // range that was in force.
  EXPECT_FALSE(composed.SetGamme(1)) << "QT does not fit TS15";
  EXPECT_EQ(composed.GetGamme()->GetId(), 2) << "the old range stays";
  // The functions come back in the order they were added, duplicates included. Function 2, refused
  // above, is not among them.
  std::vector<int> functions;
  for (POSITION pos = composed.GetHeadFonctionPosition(); pos;) functions.push_back(composed.GetNextFonction(pos)->GetId());
  EXPECT_EQ(functions, (std::vector<int>{1, 3, 3}));
}

TEST_F(UtData, ARangeWithoutAUnitCountForAFunctionIsRefused) {
  // Range 3 now lists function 2, but without a count of units. The pairing row exists, so only
  // the missing count can cause the refusal.
  Run("INSERT INTO UtGammeFonction VALUES (3, 2, NULL)");
  CUtPoste post;
  ASSERT_TRUE(post.AddFonction(1));
  ASSERT_TRUE(post.AddFonction(2));
  ASSERT_TRUE(post.SetGamme(1));
  EXPECT_EQ(post.GetNbUnit(), 2);
  // Function 1 has a count in range 3, but the change is all or nothing: the range stays 1 and the
  // units stay 1 + 1 = 2.
  EXPECT_FALSE(post.SetGamme(3)) << "no count of units for the earth terminal in QTM";
  EXPECT_EQ(post.GetGamme()->GetId(), 1);
  EXPECT_EQ(post.GetNbUnit(), 2);
}

TEST_F(UtData, TheRangeTreeLoadsDepthFirstInCatalogueOrder) {
  // Constructing the root loads the whole tree. Its id of -1 is also the parent id of the top
  // nodes.
  CUtTreeGamme root;
  EXPECT_EQ(root.GetTreeId(), -1);
  EXPECT_EQ(Labels(root), (std::vector<std::string>{"Skrueklemmer", "Fjærklemmer", "Måleklemmer", "Reserve"}));
  EXPECT_EQ(Child(root, 0)->GetRangeId(), 1);
  CUtTreeGamme* springs = Child(root, 1);
  // -1 as range id means that the node stands for no range itself and only holds others.
  EXPECT_EQ(springs->GetRangeId(), -1) << "a grouping node";
  EXPECT_EQ(Labels(*springs), (std::vector<std::string>{"QTF"}));
  EXPECT_EQ(Child(*springs, 0)->GetRangeId(), 2);
  EXPECT_EQ(Child(*springs, 0)->GetParent(), springs);
  EXPECT_EQ(Labels(*Child(root, 3)), (std::vector<std::string>{"Planlagt"}));
}

TEST_F(UtData, AnEmptyOrCyclicRangeTreeEnds) {
  Run("DELETE FROM UtTreeGamme");
  EXPECT_TRUE(CUtTreeGamme().GetChildren().IsEmpty());
  Run("INSERT INTO UtTreeGamme VALUES (1, -1, 'A', 1, 1)");
  Run("INSERT INTO UtTreeGamme VALUES (2, 1, 'B', -1, 1)");
  // This row closes a loop: -1 holds 1, 1 holds 2, and 2 holds -1 again. Loading by parent id
  // alone would never end.
  Run("INSERT INTO UtTreeGamme VALUES (-1, 2, 'Rot igjen', -1, 1)");
  CUtTreeGamme root;
  ASSERT_EQ(Labels(root), (std::vector<std::string>{"A"}));
  CUtTreeGamme* b = Child(*Child(root, 0), 0);
  ASSERT_EQ(Labels(*b), (std::vector<std::string>{"Rot igjen"}));
  // The repeated node is still shown as a child of B but stays a leaf, and the log names its id.
  EXPECT_TRUE(Child(*b, 0)->GetChildren().IsEmpty()) << "the root's children are not loaded again";
  EXPECT_NE(Log().find("CUtTreeGamme, arborescence des gammes cyclique ou trop profonde au noeud -1"),
            std::string::npos);
}

TEST_F(UtData, ARangeTreeStopsAtADepthOf32) {
  Run("DELETE FROM UtTreeGamme");
  for (int node = 1; node <= 40; ++node) {
    CString row;
    // A single chain: node 1 hangs under the root, and each later node under the one before it.
    row.Format("INSERT INTO UtTreeGamme VALUES (%d, %d, 'Niva %d', -1, 1)", node, node == 1 ? -1 : node - 1, node);
    Run(row);
  }
  CUtTreeGamme root;
  int depth = 0;
  // Goes down the first child until a node has none. The root is depth 0 and node n is depth n, so
  // node 32 is the last one loaded; its child 33 is left out, and the log names 32 as the place
  // where loading stopped.
  for (const CUtTreeGamme* node = &root; !node->GetChildren().IsEmpty(); node = Child(*node, 0)) ++depth;
  EXPECT_EQ(depth, 32);
  EXPECT_NE(Log().find("arborescence des gammes cyclique ou trop profonde au noeud 32"), std::string::npos);
}

// The nodes a function level lists for a parent and a range.
std::vector<std::string> LevelLabels(int level, int parent, int range) {
  const CString text = CUltraTerminalPage::FonctionStatement(level, true);
  CScan scan(GetConnection(), "Recherche fonction");
  int opened = 0;
  // Each SELECT of the statement has its own parent and range marker, so the same pair is passed 5
  // - level times: once for level 4, four times for level 1. The number of arguments must match
  // the markers in the text.
  switch (level) {
    case 4: opened = scan.Init(text, parent, range); break;
    case 3: opened = scan.Init(text, parent, range, parent, range); break;
    case 2: opened = scan.Init(text, parent, range, parent, range, parent, range); break;
    default: opened = scan.Init(text, parent, range, parent, range, parent, range, parent, range); break;
  }
  EXPECT_EQ(opened, 1) << text;
  std::vector<std::string> labels;
  for (;;) {
    // The variables are filled by position and must follow the column order and types of the
    // statement: node, parent, label, order. The label has room for 52 characters and the
    // terminator.
    short node = -1, nodeParent = -1, order = 0;
    char label[53] = {};
    // Any result other than 1 ends the loop, so a read error looks like the end of the rows and
    // shows up as missing labels.
    if (scan.Get(GET_NEXT, &node, &nodeParent, label, &order) != 1) break;
    labels.emplace_back(label);
  }
  scan.Free();
  return labels;
}

TEST_F(UtData, AFilteredLevelListsTheNodesLeadingToTheRangesFunctions) {
  for (int level = 1; level <= 4; ++level) {
    const std::string text(CUltraTerminalPage::FonctionStatement(level, true));
    int markers = 0, unions = 0;
    // Level 1 has 8 markers and 3 unions, level 4 has 2 markers and no union. LevelLabels relies
    // on these numbers when it passes its arguments.
    for (size_t at = text.find("#LI"); at != std::string::npos; at = text.find("#LI", at + 1)) ++markers;
    for (size_t at = text.find(" UNION "); at != std::string::npos; at = text.find(" UNION ", at + 1)) ++unions;
    EXPECT_EQ(markers, 2 * (5 - level)) << level;
    EXPECT_EQ(unions, 4 - level) << level;
  }
  // The exact text fixes the order of the markers, parent before range. ORDER BY 4 sorts by the
  // fourth column, nOrder, so the column order must not change on its own.
  EXPECT_EQ(std::string(CUltraTerminalPage::FonctionStatement(4, true)),
            "SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE "
            "nIdParentTreeFonction = #LI AND nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE "
            "nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT "
            "nIdFonction FROM UtGammeFonction WHERE nIdGamme = #LI ))) ORDER BY 4");
  // Parents 10, 11 and 12 follow one branch down to the current transformer terminal. Range 2
  // offers that function and range 1 does not, so for range 1 the branch is already empty at level
  // 2. Range 9 offers nothing and leaves even the top level empty.
  const struct {
    int level, parent, range;
    std::vector<std::string> labels;
  } rows[] = {
      {1, -1, 2, {"Tilkobling", "Vern", "Spesial"}},
      {1, -1, 1, {"Tilkobling"}},
      {1, -1, 9, {}},
      {2, 1, 1, {"Gjennomgang", "Jord"}},
      {2, 10, 2, {"Måling"}},
      {2, 10, 1, {}},
      {3, 11, 2, {"Strøm"}},
      {4, 12, 2, {"Strømtransformator"}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(LevelLabels(row.level, row.parent, row.range), row.labels) << row.level << " " << row.range;
}

using UtPreference = UtData;

TEST_F(UtPreference, AMissingValueMeansFunctionsFirstAndTheChoiceIsWrittenBack) {
  {
    // The inner block matters: the choice is written by the destructor, so the registry can be
    // checked only after the object has gone.
    CUtPreferences preferences;
    EXPECT_EQ(preferences.GetChoixPar(), 0);
    EXPECT_NE(Log().find("UtChoixPar non trouvé dans la registry, valeur par défaut utilisée"), std::string::npos);
    // The first GetChoixPar has loaded the value. If it were read again after this call, the
    // default would replace the 2, as nothing is stored yet.
    preferences.SetChoixPar(2);
    EXPECT_EQ(preferences.GetChoixPar(), 2) << "read once";
  }
  EXPECT_EQ(StoredUtChoice(), 2u) << "written when the object goes";
  // A second object has to get the 2 from the registry, which shows that the value was really
  // saved.
  CUtPreferences again;
  EXPECT_EQ(again.GetChoixPar(), 2);
  const std::string log = Log();
  EXPECT_NE(log.find("Préférences ultra terminal : Début de la sauvegarde des données"), std::string::npos);
  EXPECT_NE(log.find("Préférences ultra terminal : Fin du chargement des données"), std::string::npos);
}

TEST_F(UtPreference, AnInvalidValueIsLoggedAndTheChoiceInForceIsSaved) {
  StoreUtChoice(3);
  {
    CUtPreferences preferences;
    // Load reports whether a value could be read, not whether it is allowed. The 3 is read, found
    // invalid and replaced by 0, the same choice as when no value is stored.
    EXPECT_TRUE(preferences.Load()) << "the value could be read";
    EXPECT_EQ(preferences.GetChoixPar(), 0);
    EXPECT_NE(Log().find("UtChoixPar non valide dans la registry, valeur par défaut utilisée"), std::string::npos);
  }
  // The destructor saves the choice in force, so the invalid 3 is overwritten with 0 although
  // SetChoixPar was not called.
  EXPECT_EQ(StoredUtChoice(), 0u);
  StoreUtChoice(1);
  EXPECT_EQ(CUtPreferences().GetChoixPar(), 1);
}

}  // namespace selection_uitest::utdata
