// The configurators' configuration records on the sample catalogue: the
// behaviour names, the configuration rows of one enclosure size and their
// searches, the sister rows and their finders, the lists' archive form and
// the Zelvor option map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ArchiveBytes.h"
#include "PlannerTestSupport.h"
#include "SymbolTestSupport.h"
#include "configurators/OptionMapZelvor.h"
#include "configurators/RefInConfList.h"
#include "configurators/SisterRefInConfList.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "sqelta/Query.h"
#include "testsupport/TestEnv.h"

namespace plannertest::configrecordstest {

// Behaviour ids of the sample catalogue.
constexpr short kPlaCablH = 15, kPanBTF = 16, kDoor = 135;
// kSteps matches the "-NbPasH" of 10 that article 1250 carries. Passing kAnyMounting doesn't bring
// up every row: for one row position it leaves out article 1263, which mounting type 1 returns for
// the same size.
constexpr int kZelvor = 4, kZelvorN = 3010, kZelvorS = 5510, kSteps = 10, kAnyMounting = -1;
// What the 16-bit getters answer when nothing matches, and also the nRefId of a descriptor that
// has no article.
constexpr std::uint16_t kNone = 0xFFFF;

using Descriptor = CRefInConfList::CConfigDescriptor;
// (reference id, variant, door kind, depth) of each descriptor, in order.
using Row = std::tuple<int, int, int, int>;
using Rows = std::vector<Row>;
using Names = std::vector<std::string>;

// The three IP fields are left out, so a comparison of Rows can't notice a wrong IP value; tests
// that care read those fields directly.
Rows RowsOf(const CRefInConfList& list) {
  Rows out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const Descriptor& d = list.GetNext(pos);
    out.emplace_back(d.nRefId, d.lVariant, d.lDoorKind, d.lDepth);
  }
  return out;
}

// The arguments run depth, variant, door, reference, while a Row runs reference, variant, door,
// depth: Make(-400, 1, 2, 0x1234) reads back as {0x1234, 1, 2, -400}. All three IP fields get the
// same value.
Descriptor Make(long depth, long variant, long door, std::uint16_t ref, std::uint16_t ip = 3007) {
  Descriptor d;
  d.nIPBase = d.nIP1 = d.nIPMax = ip;
  d.lDepth = depth, d.lVariant = variant, d.lDoorKind = door, d.nRefId = ref;
  return d;
}

// The reference name of an article the caller receives, which it frees.
std::string NameOf(CExtendedReference* article) {
  // Takes ownership first, so the article is freed on return; the name is copied into the returned
  // string before that happens. A null article reads as "(none)".
  const std::unique_ptr<CExtendedReference> owned(article);
  return owned ? std::string(owned->GetName()) : std::string("(none)");
}

// Consumes the list: each article is removed and then freed by NameOf. Anything else to be checked
// on the articles has to be read before this call.
Names NamesOf(CExtendedReferenceList& list) {
  Names out;
  while (!list.IsEmpty()) out.push_back(NameOf(list.RemoveHead()));
  return out;
}

// The catalogue is set up anew for each test, because one of them drops tables that the others
// read.
class ConfigRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue_ = CopyBuilt("catalogue.db", "catalogue");
    // A failed connection is fatal here, so the test body is skipped instead of running without a
    // catalogue; TearDown still runs.
    ASSERT_NE(Connect(nullptr, nullptr, catalogue_.data(), nullptr, const_cast<char*>("5.2.07")), 0);
  }
  void TearDown() override { ResetSelectConnections(); }

  // Starts from a new list each time because Load appends; reusing one would mix the sisters of
  // two enclosures.
  static std::unique_ptr<CSisterRefInConfList> Sisters(std::uint16_t enclosure) {
    auto list = std::make_unique<CSisterRefInConfList>();
    list->Load(enclosure);
    return list;
  }

  std::string catalogue_;
};

TEST_F(ConfigRecords, BehaviourNamesAndTheCableCode) {
  EXPECT_EQ(std::string(GetBehavName(kPlaCablH)), "PlaCablH");
  EXPECT_EQ(std::string(GetBehavName(kPanBTF)), "PanBTF");
  EXPECT_EQ(std::string(GetBehavName(9999)), "");
  // An id of -1 stands for none. The ids are tried in argument order and the first known name
  // decides: "PlaCablH" gives 1, "PanBTF" gives 2. So {-1, 16, 15} stops at 16 and answers 2,
  // though 15 alone would give 1.
  struct Case {
    short a, b, c;
    int code;
  } cases[] = {
      {-1, kPanBTF, kPlaCablH, 2},  // the second id is reached before the third
      {kPlaCablH, kPanBTF, -1, 1},
      {-1, -1, kPlaCablH, 1},
      {kDoor, 9999, -1, 0},  // names that are neither, and no name at all
      {-1, -1, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetIPMaxMounting(c.a, c.b, c.c), c.code) << c.a << " " << c.b << " " << c.c;
}

TEST_F(ConfigRecords, LoadMakesOneDescriptorPerArticleColumnInColumnOrder) {
  CRefInConfList list;
  list.AddTail(Make(1, 1, 1, 1));  // emptied first
  // Configuration 135 (depth 400) has the columns 1sp, 1pp, 2pp, 2pt; 136
  // (depth 250) 1sp and 2sp; the two-position configuration 141 of the same
  // size is never offered.
  EXPECT_EQ(list.Load(kZelvor, kZelvorN, 1, kSteps, kAnyMounting), 0);  // 135 needs "PlaCablH", 136 nothing
  // The digit of a column name less one is the variant, and sp, pp, pt are door kinds 0, 1, 2. So
  // 2pt of configuration 135 becomes variant 1, door kind 2 (article 1253), and 2sp of 136 becomes
  // variant 1, door kind 0 (article 1255).
  EXPECT_EQ(RowsOf(list), (Rows{{1250, 0, 0, 400}, {1251, 0, 1, 400}, {1252, 1, 1, 400}, {1253, 1, 2, 400},
                                {1254, 0, 0, 250}, {1255, 1, 0, 250}}));
  const Descriptor& first = list.GetHead();
  // Three different values, so a mix-up between the IP fields would show; RowsOf above can't
  // reveal one.
  EXPECT_EQ(std::make_tuple(first.nIPBase, first.nIP1, first.nIPMax), std::make_tuple(3007, 4310, 3010));
}

TEST_F(ConfigRecords, LoadSelectsFamilySizeAndMountingType) {
  // Code is that of the last configuration row read, not the first or the highest. In the last
  // three cases one search value matches no configuration, which leaves the list empty and the
  // code 0.
  struct Case {
    int ip, rows, steps, mounting;
    int code;
    std::vector<int> refs;
  } cases[] = {
      {kZelvorN, 2, kSteps, kAnyMounting, 0, {1256, 1257, 1258, 1259}},
      {kZelvorN, 3, kSteps, kAnyMounting, 2, {1260, 1261, 1262}},  // the last row (250) needs "PanBTF"
      // Mounting type 1: one article, then a row of six 0xFFFF ids that adds
      // nothing but gives its code (-1, "PanBTF", "PlaCablH").
      {kZelvorN, 1, kSteps, 1, 2, {1263}},
      {kZelvorS, 1, kSteps, kAnyMounting, 0, {1264}},
      {kZelvorN, 4, kSteps, kAnyMounting, 0, {}},
      {kZelvorN, 1, 4, kAnyMounting, 0, {}},
      {3008, 1, kSteps, kAnyMounting, 0, {}},
  };
  for (const Case& c : cases) {
    CRefInConfList list;
    EXPECT_EQ(list.Load(kZelvor, c.ip, c.rows, c.steps, c.mounting), c.code) << c.ip << " " << c.rows;
    std::vector<int> refs;
    for (const Row& row : RowsOf(list)) refs.push_back(std::get<0>(row));
    EXPECT_EQ(refs, c.refs) << c.ip << " " << c.rows << " " << c.mounting;
  }
}

TEST_F(ConfigRecords, GettersTakeTheFirstMatchAnyDepthForMinusOne) {
  CRefInConfList list;
  list.Load(kZelvor, kZelvorN, 1, kSteps, kAnyMounting);
  EXPECT_EQ(list.GetRefId(-1, 0, 0), 1250);
  EXPECT_EQ(list.GetRefId(250, 0, 0), 1254);
  // At depth 400 variant 1 exists only with door kinds 1 and 2, so the search runs on to the 250
  // rows.
  EXPECT_EQ(list.GetRefId(-1, 1, 0), 1255);  // only at depth 250
  EXPECT_EQ(list.GetRefId(400, 0, 2), kNone);
  EXPECT_EQ(list.GetRefId(300, 0, 0), kNone);
  EXPECT_EQ(list.GetIP1(400, 0, 0), 4310);
  // Found through the same descriptor as 1255, hence 3010 of the 250 configuration and not the
  // 4310 of the 400 one.
  EXPECT_EQ(list.GetIP1(-1, 1, 0), 3010);
  EXPECT_EQ(list.GetIPBase(400, 1, 2), 3007);
  EXPECT_EQ(list.GetIPMax(250, 0, 0), 3010);
  EXPECT_EQ(list.GetIPBase(400, 0, 2), kNone);
  EXPECT_EQ(list.GetIPMax(-1, 2, 0), kNone);
  CArray<long, long> depths;
  depths.Add(7);  // emptied first
  list.GetDepths(depths);
  // Six descriptors but two depths: each depth is listed once, in the order it first appears.
  ASSERT_EQ(depths.GetSize(), 2);
  EXPECT_EQ(std::make_pair(depths[0], depths[1]), std::make_pair(400L, 250L));
}

TEST_F(ConfigRecords, FailingStatementsAnswerEmptyResults) {
  for (const char* table : {"RefInConf", "SisterRefInConf", "Behav"}) {
    // Dropping the tables makes the later statements fail on a connection that is itself still
    // open.
    CString drop;
    drop.Format("DROP TABLE %s", table);
    ASSERT_TRUE(CQuery(GetConnection()).Query(drop)) << table;
  }
  CRefInConfList list;
  list.AddTail(Make(400, 0, 0, 1250));
  // The old descriptor is gone even though the statement fails, unlike the sister list below,
  // whose Load only adds.
  EXPECT_EQ(list.Load(kZelvor, kZelvorN, 1, kSteps, kAnyMounting), 0);
  EXPECT_TRUE(list.IsEmpty());
  CSisterRefInConfList sisters;
  sisters.AddTail({1, 1250, 1});
  sisters.Load(1250);  // left as it was
  EXPECT_EQ(sisters.GetCount(), 1);
  EXPECT_EQ(std::string(GetBehavName(kPlaCablH)), "");
  EXPECT_EQ(GetIPMaxMounting(kPlaCablH, kPanBTF, -1), 0);
}

TEST(ConfigRecordsFindBest, ScoresDepthFirstAndKeepsTheFirstOfEquals) {
  CRefInConfList list;
  // An empty list answers a default descriptor, so callers must test nRefId or lDepth to learn
  // that nothing was found.
  const Descriptor none = list.FindBest(Make(400, 0, 0, 1));
  EXPECT_EQ(none, Descriptor{});
  EXPECT_EQ(none.lDepth, -1);
  EXPECT_EQ(none.nRefId, kNone);
  // Differing in the IP fields only: the first.
  list.AddTail(Make(400, 0, 1, 10, 3007));
  list.AddTail(Make(400, 0, 1, 10, 4310));
  // Both score 13 (depth 10, three other fields 1 each). The IP fields don't count, so the wanted
  // 5510 favours neither and the first one stays.
  EXPECT_EQ(list.FindBest(Make(400, 0, 1, 10, 5510)).nIPBase, 3007);
  // Reference, door kind and variant (1 each) never outweigh the depth (10).
  list.AddTail(Make(250, 1, 2, 20));
  // Article 10 scores 10 for its depth alone; article 20 matches the three other fields and gets
  // only 3.
  EXPECT_EQ(list.FindBest(Make(400, 1, 2, 20)).nRefId, 10);
  EXPECT_EQ(list.FindBest(Make(250, 0, 1, 10)).nRefId, 20);
  // Among equal depths the most other equal fields win.
  list.AddTail(Make(400, 1, 2, 30));
  // Article 30 scores 12 (depth, variant and door kind) against 10 for article 10. The wanted
  // reference 99 matches none and adds nothing.
  EXPECT_EQ(list.FindBest(Make(400, 1, 2, 99)).nRefId, 30);
}

TEST_F(ConfigRecords, FilterMontDVKeepsByTheDoorMountingOfTheSisters) {
  CRefInConfList list;
  list.Load(kZelvor, kZelvorN, 2, kSteps, kAnyMounting);  // 1256 and 1258 have "MontDV" sisters
  list.AddTail(Make(400, 0, 0, kNone));                 // without an article: stays
  CRefInConfList right;
  // Copies the descriptors, so it must come before the first filter, which removes entries from
  // list itself.
  right.AddTail(&list);
  list.FilterMontDV("");
  // The empty text keeps the articles whose sisters have no "MontDV"; "Gauche" below keeps the
  // other two. The descriptor without an article passes both filters.
  EXPECT_EQ(RowsOf(list), (Rows{{1257, 0, 1, 400}, {1259, 0, 0, 250}, {kNone, 0, 0, 400}}));
  right.FilterMontDV("Gauche");
  EXPECT_EQ(RowsOf(right), (Rows{{1256, 0, 0, 400}, {1258, 1, 0, 400}, {kNone, 0, 0, 400}}));
  // Every sister set carries "MontDV": the empty text empties the list.
  CRefInConfList all;
  all.Load(kZelvor, kZelvorN, 1, kSteps, 1);
  ASSERT_EQ(all.GetCount(), 1);
  all.FilterMontDV("");
  EXPECT_TRUE(all.IsEmpty());
}

TEST_F(ConfigRecords, SisterRowsInTheirOrderAppended) {
  CSisterRefInConfList list;
  list.Load(1250);
  std::vector<int> refs;
  for (POSITION pos = list.GetHeadPosition(); pos;) refs.push_back(list.GetNext(pos).nRefId);
  // The order isn't that of the article ids (1269 comes before 1268); the first field of the
  // records runs from 1 at the head to 11 at the tail.
  EXPECT_EQ(refs, (std::vector<int>{1250, 1265, 1266, 1267, 1269, 1268, 1270, 1275, 1271, 1272, 1273}));
  EXPECT_EQ(list.GetHead(), (CSisterRefInConfRecord{1, 1250, 1}));
  EXPECT_EQ(list.GetTail(), (CSisterRefInConfRecord{11, 1273, 5}));
  list.Load(1256);  // appends
  // Eleven sisters of 1250 plus two of 1256. An enclosure without rows, such as 9999, adds nothing
  // and clears nothing.
  EXPECT_EQ(list.GetCount(), 13);
  list.Load(9999);
  EXPECT_EQ(list.GetCount(), 13);
  EXPECT_EQ(NameOf(list.GetFirstReference()), "ZN-1F400-I0");
  EXPECT_EQ(CSisterRefInConfList().GetFirstReference(), nullptr);
}

TEST_F(ConfigRecords, FindersAnswerTheFirstQualifyingArticle) {
  const auto sisters = Sisters(1250);
  const CSisterRefInConfList& rows = *sisters;
  const CSisterRefInConfList empty;
  struct Case {
    const char* finder;
    CExtendedReference* (CSisterRefInConfList::*find)() const;
    const char* expected;
  } cases[] = {
      {"FindForm", &CSisterRefInConfList::FindForm, "ZN-FORM"},
      {"FindRoofType", &CSisterRefInConfList::FindRoofType, "ZN-TAK"},
      {"FindFrontType", &CSisterRefInConfList::FindFrontType, "ZN-FRONT"},  // "-TypFron" 0; lacking reads -1
      {"FindDoor", &CSisterRefInConfList::FindDoor, "ZN-DOR"},              // the cabinet's own door first
      {"FindBackPanel", &CSisterRefInConfList::FindBackPanel, "ZN-BAKPL"},
      {"FindMountingPlate", &CSisterRefInConfList::FindMountingPlate, "(none)"},  // only in the first group
      {"FindSidePanel", &CSisterRefInConfList::FindSidePanel, "ZN-SIDE1"},
  };
  // Each finder hands over a new article that NameOf frees, or null when no row qualifies.
  // FindMountingPlate answers null here although the first group holds "ZN-MONTPL".
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf((rows.*c.find)()), c.expected) << c.finder;
    EXPECT_EQ((empty.*c.find)(), nullptr) << c.finder;
  }
  EXPECT_FALSE(rows.FindMontDV());
  EXPECT_TRUE(Sisters(1256)->FindMontDV());
  EXPECT_FALSE(empty.FindMontDV());
}

TEST_F(ConfigRecords, SidePanelsAndTheFirstGroup) {
  const auto sisters = Sisters(1250);
  const CSisterRefInConfList& rows = *sisters;
  CExtendedReferenceList panels;
  rows.GetSidePanels(panels);
  ASSERT_EQ(panels.GetCount(), 2);
  // Has to be read before NamesOf, which frees the panels.
  EXPECT_FLOAT_EQ(panels.GetTail()->GetQtyInRef(), 2.0f);  // the pack of two
  EXPECT_EQ(NamesOf(panels), (Names{"ZN-SIDE1", "ZN-SIDE2"}));
  CExtendedReferenceList first;
  rows.GetFirstGroupArticles(first);
  EXPECT_EQ(NamesOf(first), (Names{"ZN-1F400-I0", "ZN-MONTANT", "ZN-MONTPL"}));
  CSisterRefInConfList().GetFirstGroupArticles(first);
  EXPECT_TRUE(first.IsEmpty());
}

TEST_F(ConfigRecords, TheFirstGroupAsFunctionalGroupAndItsPanel) {
  // Clears earlier messages, so that the check of BoxTexts further down sees only those raised
  // while this group is built.
  tv::ResetMessageBoxes();
  const auto sisters = Sisters(1250);
  const CSisterRefInConfList& rows = *sisters;
  const std::unique_ptr<CFunctGrp> group(rows.BuildGroup(1));
  ASSERT_NE(group, nullptr);
  CString name;
  CReference* main = nullptr;
  ASSERT_EQ(group->GetMainRef(name, main), TRUE);
  EXPECT_EQ(std::string(name), "ZN-1F400-I0");
  Names accessories;
  for (POSITION pos = group->GetAccessStartPosition(); pos;) {
    CReference* access = nullptr;
    group->GetNextAccess(pos, name, access);
    accessories.emplace_back(name);
  }
  std::sort(accessories.begin(), accessories.end());  // the group walks them in its own order
  EXPECT_EQ(accessories, (Names{"ZN-MONTANT", "ZN-MONTPL"}));
  EXPECT_EQ(BoxTexts(), Names{});  // the group's accessory checks accepted both
  EXPECT_EQ(std::string(rows.GetFirstGroupPanelName()), "ZNSKAP1");
  EXPECT_EQ(CSisterRefInConfList().BuildGroup(1), nullptr);
  EXPECT_EQ(std::string(CSisterRefInConfList().GetFirstGroupPanelName()), "");
}

// Guards the sample data the other tests rest on: if the catalogue changes, this fails with the
// article's own values instead of a puzzling search result.
TEST_F(ConfigRecords, TheSampleEnclosuresCarryWhatTheConfiguratorReads) {
  const std::unique_ptr<CExtendedReference> plinthed(OpenConfigArticle(1250));
  EXPECT_EQ(std::make_tuple(plinthed->GetShortCharact("-NbPasH"), plinthed->GetShortCharact("Largeur"),
                            plinthed->GetShortCharact("Prof"), plinthed->GetShortCharact("Hauteur")),
            std::make_tuple(10, 250, 400, 800));
  EXPECT_TRUE(plinthed->IsBehavPresent("Socle100"));
  EXPECT_FALSE(plinthed->IsBehavPresent("-CabUnim"));
  CWordArray accessories;
  ASSERT_TRUE(plinthed->GetAccessIds(accessories));
  std::vector<int> ids;
  for (INT_PTR i = 0; i < accessories.GetSize(); ++i) ids.push_back(accessories[i]);
  std::sort(ids.begin(), ids.end());
  // Sorted first, so the order in which GetAccessIds delivers them isn't part of the check. 1265
  // and 1275 are also sister rows of 1250.
  EXPECT_EQ(ids, (std::vector<int>{1265, 1275, 1276, 1277, 1343, 1344, 1349}));
  const std::unique_ptr<CExtendedReference> body(OpenConfigArticle(1256));
  EXPECT_TRUE(body->IsBehavPresent("-CabUnim"));
  EXPECT_EQ(body->GetShortCharact("Largeur"), 500);
  const std::unique_ptr<CExtendedReference> upright(OpenConfigArticle(1265));
  EXPECT_TRUE(upright->IsBehavProPresent("Montant"));
  EXPECT_EQ(upright->GetShortCharact("-NbPasH"), 10);
}

TEST(ConfigRecordsArchive, CountThenTheRecordsBytes) {
  CRefInConfList descriptors;
  descriptors.AddTail(Make(-400, 1, 2, 0x1234, 0x0BC7));
  const Bytes stored = Stored(descriptors);
  // A two-byte count, then a 24-byte record with the low byte first: depth -400 is 0xFFFFFE70,
  // stored as 70 FE FF FF. The zero pairs before the depth and after the reference are padding
  // that belongs to the format and must stay zero.
  const Bytes expected = {1,    0,    0xC7, 0x0B, 0xC7, 0x0B, 0xC7, 0x0B, 0, 0, 0x70, 0xFE, 0xFF, 0xFF,
                          1,    0,    0,    0,    2,    0,    0,    0,    0x34, 0x12, 0, 0};
  EXPECT_EQ(stored, expected);
  CSisterRefInConfList sisters;
  sisters.AddTail({3, 0x1250, 0xFFFF});
  sisters.AddTail({4, 1, 2});
  // Three 16-bit fields and no padding: 2 bytes of count and twice 6 bytes make 14.
  EXPECT_EQ(Stored(sisters), (Bytes{2, 0, 3, 0, 0x50, 0x12, 0xFF, 0xFF, 4, 0, 1, 0, 2, 0}));
  // Loading appends, as the framework's lists do.
  CRefInConfList back;
  back.AddTail(Make(1, 1, 1, 1));
  // -1 means the load ended without an archive exception; otherwise Load answers the cause, as the
  // damaged cases below expect.
  EXPECT_EQ(Load(back, stored), -1);
  EXPECT_EQ(RowsOf(back), (Rows{{1, 1, 1, 1}, {0x1234, 1, 2, -400}}));
  EXPECT_EQ(back.GetTail(), descriptors.GetHead());
  CSisterRefInConfList sistersBack;
  EXPECT_EQ(Load(sistersBack, Stored(sisters)), -1);
  EXPECT_EQ(sistersBack.GetTail(), (CSisterRefInConfRecord{4, 1, 2}));
}

TEST(ConfigRecordsArchive, DamagedBytesEndInAnArchiveError) {
  // Kept is the number of whole 6-byte sister records before the data ends. The first case has
  // only 4 bytes after its count, so none is kept. The long form has 0xFFFF, then the count
  // 0x7FFFFFFF, and one record still arrives before the end is met.
  struct Case {
    const char* what;
    Bytes bytes;
    INT_PTR kept;
  } cases[] = {
      {"a record cut short", {1, 0, 1, 0, 2, 0}, 0},
      {"a count beyond the records", {3, 0, 1, 0, 2, 0, 3, 0}, 1},
      {"the long count form, huge", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 2, 0, 3, 0}, 1},
      {"no count", {}, 0},
  };
  for (const Case& c : cases) {
    CSisterRefInConfList list;
    EXPECT_EQ(Load(list, c.bytes), CArchiveException::endOfFile) << c.what;
    EXPECT_EQ(list.GetCount(), c.kept) << c.what;
    CRefInConfList descriptors;
    EXPECT_EQ(Load(descriptors, c.bytes), CArchiveException::endOfFile) << c.what;
    // A descriptor takes 24 bytes and no case offers more than 6 after the count, so not even one
    // is added.
    EXPECT_TRUE(descriptors.IsEmpty()) << c.what;
  }
}

// The seven leading arguments are the key, the last one of AddItem is the value. A repeated key is
// stored as a further item instead of replacing the first, so the size is 3 while the search still
// gives 5.
TEST(ConfigRecordsOptionMap, FindValueTakesTheFirstItemOfTheWholeKey) {
  COptionMapZelvor map;
  EXPECT_EQ(map.FindValue(3007, 4310, 3010, 400, 0, 1, 2), -1);
  map.AddItem(3007, 4310, 3010, 400, 0, 1, 2, 5);
  map.AddItem(3007, 4310, 3010, 400, 0, 1, 2, 6);
  map.AddItem(3007, 4310, 3010, 250, 0, 1, 0, 0);
  EXPECT_EQ(map.GetSize(), 3);
  EXPECT_EQ(map.FindValue(3007, 4310, 3010, 400, 0, 1, 2), 5);
  // Zero is a valid stored value; only -1 means not found.
  EXPECT_EQ(map.FindValue(3007, 4310, 3010, 250, 0, 1, 0), 0);
  // Each key field counts.
  const int misses[] = {
      map.FindValue(3000, 4310, 3010, 400, 0, 1, 2), map.FindValue(3007, 4300, 3010, 400, 0, 1, 2),
      map.FindValue(3007, 4310, 3000, 400, 0, 1, 2), map.FindValue(3007, 4310, 3010, 401, 0, 1, 2),
      map.FindValue(3007, 4310, 3010, 400, 1, 1, 2), map.FindValue(3007, 4310, 3010, 400, 0, 2, 2),
      map.FindValue(3007, 4310, 3010, 400, 0, 1, 3),
  };
  // Each search differs from the first item in exactly one field, so a field left out of the
  // comparison would return 5 here.
  for (int miss : misses) EXPECT_EQ(miss, -1);
  EXPECT_EQ(COptionMapZelvorItem{}.nValue, 0);
  EXPECT_EQ(COptionMapZelvorItem{}.key.lPlinthKind, -1);
}

}  // namespace plannertest::configrecordstest
