// The busbar questions on the sample catalogue (data/catalogue/sample.sql,
// busbar systems of types 5, 3 and 0x104, and the dialogs' types 1 and 0x14).
#include "CatalogueDb.h"

#include "select/BusBar.h"

#include <algorithm>
#include <string>
#include <vector>

using selecttest::SampleConnected;

namespace {

// Each word is cast to short so that a stored 0xFFFF reads as -1, not 65535. The result is a
// sorted copy: the array keeps the order the rows came in, which the tests on the first value rely
// on.
std::vector<int> Sorted(const CWordArray& a) {
  std::vector<int> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(static_cast<short>(a[i]));
  std::sort(v.begin(), v.end());
  return v;
}

// Keeps the order of the array, so comparing against it also checks the order in which a loader
// lists its values.
std::vector<int> Values(const CArray<int, int>& a) {
  std::vector<int> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

// Sorting goes by character, not by number: "1000" comes before "800" and "10 x 30" before "5 x
// 20". Pass false where the loader's own order is to be checked.
std::vector<std::string> Texts(const CStringArray& a, bool sorted = true) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.emplace_back(a[i].GetString());
  if (sorted) std::sort(v.begin(), v.end());
  return v;
}

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Each test gets its own copy of the sample catalogue from SampleConnected, so what one test asks
// or sets cannot reach the next.
class BusBarDb : public SampleConnected {
 protected:
  // The planner's busbar of a system type, on the current connection.
  CBusBar Planner(short type, int mode = 0) { return CBusBar(GetConnection(), type, mode, -1); }
};

// The types share bits: 0x05 has the bits of 0x01 and 0x04 and takes the name of 0x04, while 0x104
// also has the bit of 0x04 but has a name of its own. A value without a name, such as 0x100 alone,
// gives an empty text and not a null pointer.
TEST(BusBarNames, SystemTypeNamesComeFromTheStringTableLastMatchWinning) {
  const struct {
    UINT type;
    const char* name;
  } cases[] = {
      {0x01, "Fordelingsskap"}, {0x03, "Gulvskap"},    {0x04, "Zelvor"},     {0x05, "Zelvor"},
      {0x08, "Tessik Plus"},    {0x10, "Veggskap"},    {0x104, "Tessik IP4"}, {0x304, "Tessik IP5"},
      {0x100, ""},              {0x40, ""},            {0, ""},
  };
  // std::hex prints a failing type the way the table writes it, 260 as 104.
  for (const auto& c : cases) EXPECT_STREQ(CBusBar::GetSystemTypeName(c.type), c.name) << std::hex << c.type;
}

// The connection is null, so the answer can only come from the type given to the constructor.
TEST(BusBarNames, AFixedSystemTypeIsListedWithoutAStatement) {
  CBusBar bar(nullptr, 0x104, 2, -1);
  CWordArray ids;
  CStringArray names;
  EXPECT_EQ(bar.LoadSystemTypesNew(ids, names), 1);
  EXPECT_EQ(Sorted(ids), Ints{0x104});
  EXPECT_EQ(Texts(names), Strings{"Tessik IP4"});
  // The arrays go in still holding the first answer; a size of 1 afterwards shows that the fixed
  // type is not listed twice.
  EXPECT_EQ(bar.LoadSystemTypes(ids, names), 1);
  EXPECT_EQ(ids.GetSize(), 1);
}

// The bar is built without a system type and gets its connection afterwards, so the list is not
// narrowed to one type.
TEST_F(BusBarDb, SystemTypesAreListedWithTheirNamesAndTakenIntoTheFilter) {
  CBusBar bar;
  bar.SetConnection(GetConnection());
  CWordArray ids;
  CStringArray names;
  ASSERT_EQ(bar.LoadSystemTypesNew(ids, names), 1);
  // In decimal, 20 is 0x14, 260 is 0x104 and 772 is 0x304. Names are listed per type and not
  // merged: 4 and 5 share one, which is why it stands twice and both lists have eight entries.
  EXPECT_EQ(Sorted(ids), (Ints{1, 3, 4, 5, 8, 20, 260, 772}));
  EXPECT_EQ(Texts(names), (Strings{"Fordelingsskap", "Gulvskap", "Tessik IP4", "Tessik IP5", "Tessik Plus", "Veggskap",
                                   "Zelvor", "Zelvor"}));
  // A second call adds nothing the output holds.
  ASSERT_EQ(bar.LoadSystemTypesNew(ids, names), 1);
  EXPECT_EQ(ids.GetSize(), 8);
  // Find returns -1 when the text is missing. No type was set by the test, so the condition was
  // put there by the listing itself.
  EXPECT_NE(bar.GetRequest().Find("SysType = "), -1);
}

// The same section can give different types in different modes: 20 by 5 gives type 5 in mode 0 but
// 5 and 772 in mode 1. The last case has no matching type and still returns 1, so an empty list is
// an answer and not an error.
TEST_F(BusBarDb, SectionSystemTypesFollowTheEnclosureKindOfTheMode) {
  const struct {
    int mode;
    short height, width;
    Ints types;
  } cases[] = {
      {0, 20, 5, {5}},
      {1, 12, 5, {3}},
      {1, 20, 5, {5, 772}},  // the Tessik IP5 bars of the planner's kind
      {2, 40, 10, {260}},
      {0, 40, 10, {}},
  };
  for (const auto& c : cases) {
    CBusBar bar(GetConnection(), -1, c.mode, -1);
    bar.SetBarHeight(c.height), bar.SetBarWidth(c.width);
    // Set through the setters and not through the constructor, which is what leaves the question
    // free to drop them.
    bar.SetPoles(4), bar.SetEntreAxe(1);
    CWordArray ids;
    CStringArray names;
    ASSERT_EQ(bar.LoadSystemTypes(ids, names), 1);
    EXPECT_EQ(Sorted(ids), c.types) << c.mode << " " << c.height;
    // Poles and centre distance were not fixed: the question reset them.
    EXPECT_EQ(bar.GetPoles(), -1);
    EXPECT_EQ(bar.GetEntreAxe(), -1);
  }
}

// Widths are asked first and depths after one width is chosen, the order in which the choices
// narrow each other.
TEST_F(BusBarDb, EnclosureWidthsAndDepthsSkipEmptyAndRepeatedValues) {
  CBusBar bar = Planner(5);
  CStringArray widths;
  ASSERT_EQ(bar.LoadLargeurEnveloppeNew(widths), 1);
  EXPECT_EQ(Texts(widths), (Strings{"600", "800"}));
  // Asked again into the same list, which must stay at its two entries.
  ASSERT_EQ(bar.LoadLargeurEnveloppeNew(widths), 1);
  EXPECT_EQ(widths.GetSize(), 2);

  // With width 600 chosen, 250 is the one depth left for type 5.
  bar.SetLargeurEnveloppe("600");
  CStringArray depths;
  ASSERT_EQ(bar.LoadProfondeurEnveloppeNew(depths), 1);
  EXPECT_EQ(Texts(depths), Strings{"250"});

  // Without a system type there is nothing to list.
  CBusBar untyped(GetConnection(), -1, 0, -1);
  // Both questions write to this one list, so a single check at the end covers them. Both return 1
  // although they add nothing.
  CStringArray none;
  EXPECT_EQ(untyped.LoadLargeurEnveloppeNew(none), 1);
  EXPECT_EQ(untyped.LoadProfondeurEnveloppeNew(none), 1);
  EXPECT_TRUE(none.IsEmpty());
}

// Busbar type 3 leaves the widths 800 and 1000, type 1 leaves none; system type and mode stay the
// same, so the difference comes from the busbar type alone.
TEST_F(BusBarDb, ModeTwoNarrowsEnclosuresByBusBarType) {
  CBusBar bar = Planner(0x104, 2);
  CWordArray types;
  types.Add(3);
  bar.SetBusBarTypes(types);
  CStringArray widths;
  ASSERT_EQ(bar.LoadLargeurEnveloppeNew(widths), 1);
  EXPECT_EQ(Texts(widths), (Strings{"1000", "800"}));
  types[0] = 1;
  // The array is handed over again after the change, so the test does not depend on whether the
  // bar keeps a copy of it.
  bar.SetBusBarTypes(types);
  // Emptied first, so that widths from the first question cannot be taken for an answer to the
  // second.
  widths.RemoveAll();
  ASSERT_EQ(bar.LoadLargeurEnveloppeNew(widths), 1);
  EXPECT_TRUE(widths.IsEmpty());
}

// One table drives seven methods. Many of its rows come in pairs that differ only in the kind
// asked, one expecting 1 and the other 0, so a method that gave a constant answer would fail.
TEST_F(BusBarDb, ExistenceQuestionsCountTheMatchingRows) {
  struct Case {
    const char* what;
    short type;
    int mode;
    short height, width;
    // Read as the orientation or as the mounting, depending on the question; the drilled and solid
    // questions take no kind, and their rows carry 0.
    int kind;
    int expected;
  };
  // Height and width are -1 where the case is not about one section. For type 5 the last four rows
  // mirror each other: 20 by 5 is drilled and not solid, 30 by 10 is solid and not drilled.
  const Case cases[] = {
      {"orientation", 3, 1, -1, -1, 0, 0},     {"orientation", 3, 1, -1, -1, 1, 1},
      {"orientation", 5, 0, -1, -1, 0, 1},     {"busbar mounting new", 5, 0, -1, -1, 2, 1},
      {"busbar mounting new", 5, 0, -1, -1, 3, 0}, {"bar mounting new", 260, 2, -1, -1, 1, 1},
      {"bar mounting new", 260, 2, -1, -1, 2, 0},  {"busbar mounting", 5, 0, 30, 10, 2, 1},
      {"busbar mounting", 5, 0, 30, 10, 1, 0}, {"bar mounting", 5, 0, 30, 5, 1, 1},
      {"bar mounting", 5, 0, 30, 5, 2, 0},     {"drilled", 5, 0, 20, 5, 0, 1},
      {"solid", 5, 0, 20, 5, 0, 0},            {"drilled", 5, 0, 30, 10, 0, 0},
      {"solid", 5, 0, 30, 10, 0, 1},
  };
  for (const Case& c : cases) {
    CBusBar bar = Planner(c.type, c.mode);
    bar.SetBarHeight(c.height), bar.SetBarWidth(c.width);
    // Neither start value can pass: the return must be 1 and the answer 0 or 1. A row whose text
    // matches none of the branches below therefore fails instead of being skipped.
    int exists = -1, rc = 0;
    // Made a std::string so that == compares the text; on the two char pointers it would compare
    // addresses.
    const std::string what = c.what;
    if (what == "orientation") rc = bar.IsOrientationNew(static_cast<short>(c.kind), exists);
    if (what == "busbar mounting new") rc = bar.IsBusBarMountingNew(c.kind, exists);
    if (what == "bar mounting new") rc = bar.IsBarMountingNew(c.kind, exists);
    if (what == "busbar mounting") rc = bar.IsBusBarMounting(c.kind, exists);
    if (what == "bar mounting") rc = bar.IsBarMounting(c.kind, exists);
    if (what == "drilled") rc = bar.IsBarPerceeNew(exists);
    if (what == "solid") rc = bar.IsBarPleineNew(exists);
    EXPECT_EQ(rc, 1) << what << " " << c.kind;
    EXPECT_EQ(exists, c.expected) << what << " type " << c.type << " kind " << c.kind;
  }
}

TEST_F(BusBarDb, QuestionsKeepTheValuesFixedAtConstruction) {
  // Poles 4 fixed, bars per pole 2 to 3 fixed; bar mounting free.
  CBusBar bar(GetConnection(), -1, 40, 10, 0x104, -1, -1, 4, 2, 3, -1, -1);
  // Mounting 2 and centre distance 185 were left at -1 in the constructor, so the question puts
  // them back to -1. Bars per pole 3 lies in the fixed range of 2 to 3 and stays, as does the
  // fixed pole count of 4.
  bar.SetBarMounting(2), bar.SetBarByPole(3), bar.SetEntreAxe(185);
  int exists = -1;
  ASSERT_EQ(bar.IsBusBarMounting(2, exists), 1);
  EXPECT_EQ(exists, 0);  // the kit busbars are for enclosure kind 1 only (mode 2)
  EXPECT_EQ(bar.GetPoles(), 4);
  EXPECT_EQ(bar.GetBarByPole(), 3);
  EXPECT_EQ(bar.GetBarMounting(), -1);
  EXPECT_EQ(bar.GetEntreAxe(), -1);
}

// A list loader does two things: it fills its array and sets the bar's current choice to the first
// entry. The calls therefore have an order, since a later question sees the choice the earlier one
// left behind.
TEST_F(BusBarDb, ListsTakeTheirFirstValueAsTheChoice) {
  CBusBar bar = Planner(5);
  CWordArray fixings;
  ASSERT_EQ(bar.LoadFixNew(fixings), 1);
  EXPECT_EQ(Sorted(fixings), (Ints{1, 2}));

  bar.SetBarHeight(20), bar.SetBarWidth(5);
  CWordArray poles, reduced;
  CStringArray labels;
  ASSERT_EQ(bar.LoadPoleCount(poles, labels, reduced), 1);
  EXPECT_EQ(Sorted(poles), (Ints{3, 4}));
  EXPECT_EQ(Texts(labels), (Strings{"3 P", "4 P"}));
  // The third array gets one entry for each pole count, here 0 for both.
  EXPECT_EQ(Sorted(reduced), (Ints{0, 0}));
  // Compared with the first entry of the unsorted array, so the test holds whichever of 3 and 4 is
  // read first.
  EXPECT_EQ(bar.GetPoles(), static_cast<short>(poles[0]));

  // Set by hand, because the loader may have chosen 3 or 4; the lengths asked for next then do not
  // hang on the row order.
  bar.SetPoles(3);
  CWordArray lengths;
  ASSERT_EQ(bar.LoadLengthNew(lengths), 1);
  EXPECT_EQ(Sorted(lengths), (Ints{550, 750}));
  EXPECT_EQ(bar.GetBarLength(), static_cast<short>(lengths[0]));

  CBusBar kit = Planner(0x104, 2);
  kit.SetBarHeight(40), kit.SetBarWidth(10);
  CWordArray kitPoles, counts, distances;
  CStringArray kitLabels;
  // The array of reduced values is passed on from the first bar and not looked at again.
  ASSERT_EQ(kit.LoadPoleCountNew(kitPoles, kitLabels, reduced), 1);
  EXPECT_EQ(Sorted(kitPoles), Ints{4});
  ASSERT_EQ(kit.LoadBarByPoleCount(counts), 1);
  EXPECT_EQ(Sorted(counts), (Ints{2, 3}));
  EXPECT_EQ(kit.GetBarByPole(), static_cast<short>(counts[0]));
  ASSERT_EQ(kit.LoadEntreAxe(distances), 1);
  EXPECT_EQ(Sorted(distances), Ints{185});
  // With a single distance in the list the choice is certain, so it can be checked as a number.
  EXPECT_EQ(kit.GetEntreAxe(), 185);
}

// A label puts the width first: "5 x 20" is height 20 and width 5. Which section becomes the
// choice is left open, and the height above 0 only shows that one was taken.
TEST_F(BusBarDb, SectionsOfTheCurrentChoices) {
  CBusBar bar = Planner(5);
  CStringArray labels;
  ASSERT_EQ(bar.LoadSectionNew(labels), 1);
  EXPECT_EQ(Texts(labels), (Strings{"10 x 30", "5 x 20", "5 x 30"}));
  EXPECT_GT(bar.GetBarHeight(), 0);
}

TEST_F(BusBarDb, ACompleteCombinationGivesItsResults) {
  CBusBar bar = Planner(5);
  bar.SetBarHeight(20), bar.SetBarWidth(5), bar.SetPoles(3), bar.SetBarByPole(1), bar.SetBarLength(550);
  // The rules settle the two reference numbers, mechanism and internal support, before the results
  // and the short-circuit values are asked for.
  ASSERT_EQ(bar.LoadRulesNew(), 1);
  EXPECT_EQ(bar.GetIdRefMecanique(), 25);
  EXPECT_EQ(bar.GetIdRefSupportInt(), 26);

  ASSERT_EQ(bar.LoadResults(1), 1);
  EXPECT_EQ(bar.GetIntensity(), 250);
  EXPECT_STREQ(bar.GetPanel(), "SK250");
  EXPECT_EQ(bar.GetSysType(), 5);

  ASSERT_EQ(bar.LoadIcc(), 1);
  short current = 0, distance = 0;
  // Reads one pair by its index without making it the current one: pair 0 is current 10 at
  // distance 600.
  bar.GetSupportDist(0, current, distance);
  EXPECT_EQ(current, 10);
  EXPECT_EQ(distance, 600);
  // Moves the current pair, which GetIcc and GetDistIcc then read. Pair 2 is current 20 at
  // distance 450, a higher current at a shorter support distance.
  bar.SetIndexIcc(2);
  EXPECT_EQ(bar.GetIcc(), 20);
  EXPECT_EQ(bar.GetDistIcc(), 450);
}

TEST_F(BusBarDb, TheFirstMatchingBusBarFillsTheChoicesAndTheFilter) {
  CBusBar bar(GetConnection(), -1, 0, -1);
  bar.SetBarHeight(12), bar.SetBarWidth(5);
  int exists = -1;
  // The return value tells that the question was answered, and the answer itself is in the
  // argument. The same 12 by 5 section is missing in mode 0 and found below in mode 1.
  ASSERT_EQ(bar.Verify(exists), 1);
  EXPECT_EQ(exists, 0);  // SK125 is for enclosure kinds 1 and 2 only
  CBusBar kit(GetConnection(), -1, 1, -1);
  kit.SetBarHeight(12), kit.SetBarWidth(5);
  ASSERT_EQ(kit.GetFirstMatching(), 1);
  EXPECT_STREQ(kit.GetPanel(), "SK125");
  EXPECT_EQ(kit.GetIntensity(), 125);
  EXPECT_EQ(kit.GetEntreAxe(), 40);
  EXPECT_EQ(kit.GetSysType(), 3);
  // Asked again with system type 3 already taken over from the first match.
  ASSERT_EQ(kit.GetFirstMatching(), 1);
  EXPECT_NE(kit.GetRequest().Find("(SysType = 3 )"), -1);  // taken once
}

TEST_F(BusBarDb, RulesOfAMechanismWithoutInternalSupportAreNone) {
  CBusBar bar = Planner(3, 1);
  bar.SetBarHeight(12), bar.SetBarWidth(5), bar.SetBarByPole(1);
  // Both numbers start at 7, so the -1 after the call shows that a failed look-up clears them and
  // does not leave old ones standing.
  bar.SetIdRefMecanique(7), bar.SetIdRefSupportInt(7);
  EXPECT_EQ(bar.LoadRulesNew(), 0);
  EXPECT_EQ(bar.GetIdRefMecanique(), -1);
  EXPECT_EQ(bar.GetIdRefSupportInt(), -1);
}

TEST_F(BusBarDb, APanelGivesEverySelectionValueOfItsRow) {
  CBusBar bar(GetConnection(), -1, 0, -1);
  // The panel is all that is given; system type and section are open, so the values checked below
  // were filled in by LoadPanel.
  bar.SetPanel("SK800");
  ASSERT_EQ(bar.LoadPanel(), 1);
  EXPECT_EQ(bar.GetSysType(), 5);
  EXPECT_EQ(bar.GetBarMounting(), 2);
  EXPECT_EQ(bar.GetBarHeight(), 30);
  EXPECT_EQ(bar.GetBarWidth(), 10);
  EXPECT_EQ(bar.GetPoles(), 4);
  EXPECT_EQ(bar.GetEntreAxe(), 185);
  EXPECT_EQ(bar.GetBarByPole(), 2);
  EXPECT_EQ(bar.GetIntensity(), 800);
  EXPECT_EQ(bar.GetType(), 0);
  EXPECT_EQ(bar.GetBusBarMounting(), 2);
  EXPECT_EQ(bar.GetOrientation(), 1);
  EXPECT_EQ(bar.GetFix(), 2);
  EXPECT_EQ(bar.GetIdRefMecanique(), 25);
  EXPECT_EQ(bar.GetIdRefSupportInt(), 26);
  EXPECT_EQ(bar.GetBarLength(), 1000);
  EXPECT_STREQ(bar.GetLargeurEnveloppe(), "");

  // The panel text is bound: a quote in it finds nothing and breaks nothing.
  bar.SetPanel("SK8' OR ''='");
  EXPECT_EQ(bar.LoadPanel(), 100);
}

// From length 800 the choice falls on 700, the longest one not above it, and the bar's own length
// is changed to match.
TEST_F(BusBarDb, TheNearestShorterBarIsChosen) {
  CBusBar bar = Planner(0x104, 2);
  CWordArray types;
  types.Add(3);
  bar.SetBusBarTypes(types);
  bar.SetBarHeight(40), bar.SetBarWidth(10), bar.SetBarLength(800);
  ASSERT_EQ(bar.LoadDonneesAvecLongueurApprochanteInferieure(), 1);
  EXPECT_EQ(bar.GetBarLength(), 700);
  EXPECT_EQ(bar.GetIdRefMecanique(), 25);
  EXPECT_EQ(bar.GetIdRefSupportInt(), 26);
  EXPECT_STREQ(bar.GetPanel(), "SK1000");

  // Nothing as short as 650 exists for these choices. The panel found by the first call is
  // emptied, so a caller cannot mistake it for a result.
  bar.SetBarLength(650);
  EXPECT_EQ(bar.LoadDonneesAvecLongueurApprochanteInferieure(), 100);
  EXPECT_STREQ(bar.GetPanel(), "");
}

TEST_F(BusBarDb, GenericLoadersListAColumnInOrderAndClearTheFlags) {
  CBusBar bar = Planner(5);
  bar.SetBarHeight(20), bar.SetBarWidth(5);
  CArray<int, int> values, second;
  // With 1 as the last argument the answer is the 250 of the 20 by 5 section; the call with 0
  // below lists 250, 400 and 800 although that section is still set.
  EXPECT_EQ(bar.LoadDonneesDeTypeEntier("Intensity", values, 1), 100);
  EXPECT_EQ(Values(values), Ints{250});
  EXPECT_EQ(bar.GetFlags(), 0);
  // The column name is accepted in lower case too. A return of 100 goes with a filled list here,
  // so it means that the rows were read to their end.
  EXPECT_EQ(bar.LoadDonneesDeTypeEntier("intensity", values, 0), 100);
  EXPECT_EQ(Values(values), (Ints{250, 400, 800}));

  // The two arrays run in parallel, one index per pair: 20 by 5, 30 by 5, 30 by 10. Height 30
  // stands twice because pairs are listed and not single values, and the numbers left from the
  // call before are gone.
  EXPECT_EQ(bar.LoadDonneesDeTypeEntier2("HeightBar", "WidthBar", values, second), 100);
  EXPECT_EQ(Values(values), (Ints{20, 30, 30}));
  EXPECT_EQ(Values(second), (Ints{5, 5, 10}));

  CStringArray panels;
  EXPECT_EQ(bar.LoadDonneesDeTypeChaine("Panel", panels), 100);
  // Left unsorted on purpose of the check: the loader itself must give the panels in text order.
  EXPECT_EQ(Texts(panels, false), (Strings{"SK250", "SK250N", "SK400", "SK800"}));
}

TEST_F(BusBarDb, GenericLoadersRefuseColumnsOutsideTheBusBarTables) {
  CBusBar bar = Planner(5);
  CArray<int, int> values, second;
  // The lists start with an entry so that finding them empty proves that a refusal clears the
  // output.
  values.Add(1);
  CStringArray texts;
  texts.Add("x");
  // More than a plain column name, a column of the Ref table, an empty text, and two columns in
  // one argument are among the names refused.
  const char* refused[] = {"Intensity FROM BusBar; --", "szRef", "", "IdBusBar", "Intensity, Panel"};
  for (const char* column : refused) {
    EXPECT_EQ(bar.LoadDonneesDeTypeEntier(column, values, 0), 0) << column;
    EXPECT_TRUE(values.IsEmpty());
    // The first column is a good one, so the refusal comes from the second alone.
    EXPECT_EQ(bar.LoadDonneesDeTypeEntier2("Intensity", column, values, second), 0) << column;
    EXPECT_EQ(bar.LoadDonneesDeTypeChaine(column, texts), 0) << column;
    EXPECT_TRUE(texts.IsEmpty());
  }
  // A text column is not read as a number, nor a number as a text.
  EXPECT_EQ(bar.LoadDonneesDeTypeEntier("Panel", values, 0), 0);
  EXPECT_EQ(bar.LoadDonneesDeTypeChaine("Intensity", texts), 0);
  // A refused call leaves the flags at the 0x01 of the planner constructor, where a call that ran
  // sets them to 0.
  EXPECT_EQ(bar.GetFlags(), 0x01);
  // SetUp emptied the record of message boxes, so this covers all the refusals above.
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// Follows one bar through a whole chain of choices. Each setter narrows the next question, so the
// steps cannot be reordered without changing the expected lists.
TEST_F(BusBarDb, TheDialogRowsOfferEachChoiceOfTheChain) {
  CBusBar bar = Planner(1);
  CStringArray widths;
  ASSERT_EQ(bar.LoadLargeurEnveloppeNew(widths), 1);
  EXPECT_EQ(Texts(widths), (Strings{"600", "800"}));
  bar.SetLargeurEnveloppe("600"), bar.SetProfondeurEnveloppe("300");
  for (short orientation : {0, 1}) {
    int exists = 0;
    ASSERT_EQ(bar.IsOrientationNew(orientation, exists), 1);
    EXPECT_EQ(exists, 1) << orientation;
  }
  bar.SetOrientation(0), bar.SetBusBarMounting(0);
  CWordArray fixings;
  ASSERT_EQ(bar.LoadFixNew(fixings), 1);
  EXPECT_EQ(Sorted(fixings), (Ints{0, 1}));
  // Fixing 1: SB400 alone, in pre-drilled bars only.
  bar.SetFix(1), bar.SetBarMounting(0), bar.SetBarHeight(50), bar.SetBarWidth(10);
  // Both variables are used again for the next section, where the expected values are swapped, so
  // an answer left from here would fail there.
  int drilled = 0, solid = 0;
  ASSERT_EQ(bar.IsBarPerceeNew(drilled), 1);
  ASSERT_EQ(bar.IsBarPleineNew(solid), 1);
  EXPECT_EQ(drilled, 1);
  EXPECT_EQ(solid, 0);
  // Fixing 0, four poles in 10 x 80: SB800, solid only, centre distance 0,
  // both lengths, no short-circuit row.
  bar.SetFix(0), bar.SetPoles(4), bar.SetBarHeight(80);
  CWordArray distances, lengths;
  ASSERT_EQ(bar.LoadEntreAxe(distances), 1);
  // A distance of 0 is a real value in the list, unlike the -1 of an open choice.
  EXPECT_EQ(Sorted(distances), Ints{0});
  ASSERT_EQ(bar.IsBarPerceeNew(drilled), 1);
  ASSERT_EQ(bar.IsBarPleineNew(solid), 1);
  EXPECT_EQ(drilled, 0);
  EXPECT_EQ(solid, 1);
  ASSERT_EQ(bar.LoadLengthNew(lengths), 1);
  EXPECT_EQ(Sorted(lengths), (Ints{1500, 4000}));
  // The mechanism number is set by hand because this test does not call LoadRulesNew.
  bar.SetBarByPole(1), bar.SetIdRefMecanique(140);
  EXPECT_EQ(bar.LoadIcc(), 100);
  // Three poles in 10 x 50: the short-circuit pairs of row 40.
  bar.SetPoles(3), bar.SetBarHeight(50);
  // Only poles and height differ from the call before, which found no row.
  ASSERT_EQ(bar.LoadIcc(), 1);
  short current = 0, distance = 0;
  bar.GetSupportDist(0, current, distance);
  EXPECT_EQ(current, 25);
  EXPECT_EQ(distance, 1500);
  // An index without a pair gives current 0, so a reader of the pairs can stop there.
  bar.GetSupportDist(3, current, distance);
  EXPECT_EQ(current, 0);
  // No setter in this test gave 141; it was filled in by the questions asked before.
  EXPECT_EQ(bar.GetIdRefSupportInt(), 141);
}

}  // namespace
