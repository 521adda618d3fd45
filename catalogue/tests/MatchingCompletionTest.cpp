// A functional group meeting the sample catalogue: filtering, matching
// references, checked additions and completion. Behaviour SPOLE is the main
// behaviour of families 14 (QSP-16, QSP-25, QSP-25X withdrawn for QSP-25)
// and 15 (QSP-40), whose rules ask for accessories.
#include "CatalogueDb.h"
#include "Settings.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"
#include "sqelta/Query.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace matching_completion_test {

namespace {

using selecttest::SampleConnected;

// Functional groups are built from a behaviour text and a reference text, then filtered, matched,
// added to and completed against the connected sample catalogue. Filter narrows the catalogue to
// behaviour families, GetMatchingRef places a main article from them, and Complete adds the
// accessories that the family's rules demand. Group builds the object under test and Counts turns
// its contents into a map, so that order does not matter. Refusals are seen as message boxes, or
// in the log when messages are off.
std::unique_ptr<CFunctGrp> Group(const char* behaviours, const char* references = "") {
  return std::make_unique<CFunctGrp>("Quenor", "Quenor", behaviours, references, TRUE, -1);
}

// GetRef with FALSE starts at the first reference and with TRUE moves on to the next; name and ref
// are read only while it returns true. The map is keyed by name, so its size is the number of
// different articles, not the sum of their counts.
std::map<std::string, int> Counts(CFunctGrp& group) {
  std::map<std::string, int> out;
  CString name;
  CReference* ref = nullptr;
  for (BOOL more = group.GetRef(FALSE, name, ref); more; more = group.GetRef(TRUE, name, ref))
    out[name.GetString()] = ref->GetCount();
  return out;
}

// A test that counts message boxes calls this before the step that warns.
void MessagesOn() { selecttest::SetMachineDWord(selectlib::kSelectKey, "dwAfficherMessage", 1); }

using MatchingTest = SampleConnected;

TEST_F(MatchingTest, FilterTellsWhatStopsTheSearch) {
  // The result is 0 when the search may go on. In 99 gives 1: the behaviour is found, but the rule
  // leaves nothing. The rows with 2 carry no rule at all, so there the behaviours alone stop the
  // search.
  struct Case {
    const char* behaviours;
    float in;  // 0: no rule on "In"
    short result;
  } cases[] = {
      {"SPOLE:1", 0, 0}, {"SPOLE:1", 16, 0}, {"SPOLE:1", 99, 1}, {"XYZ:1", 0, 2}, {"KANAL:1,AUX:1", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.behaviours << " In " << c.in);
    auto group = Group(c.behaviours);
    if (c.in > 0) group->AddCharactRule("In", 2, c.in);
    EXPECT_EQ(group->Filter(), c.result);
  }
  auto group = Group("SPOLE:1");
  group->Filter();
  CString families;
  group->GetBehaviorFamilyIds(families);
  EXPECT_STREQ(families, "14,15");
  // Filter also leaves the family list in the global gpdbAccess, so its effect reaches beyond the
  // group it is called on.
  EXPECT_STREQ(gpdbAccess->GetBehFamIds(), "14,15");
}

TEST_F(MatchingTest, SeveralMatchesGiveTheFirstAndTheList) {
  auto group = Group("SPOLE:1");
  CString name, ids;
  CReference* ref = nullptr;
  // Even with several matches the group is changed: the first one, id 40, becomes its main
  // reference, while all four ids come back as comma-separated text.
  EXPECT_EQ(group->GetMatchingRef(name, ref, &ids), MATCH_MANY);
  EXPECT_STREQ(name, "QSP-16");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->GetStatus(), 17);
  EXPECT_STREQ(ids, "40,41,42,43");
  EXPECT_EQ(group->GetMainReferenceId(), 40);
  EXPECT_EQ(group->GetBehFamId(), 14);
}

TEST_F(MatchingTest, OneMatchBecomesTheMainReference) {
  auto group = Group("SPOLE:1");
  group->AddCharactRule("In", 2, 40.0f);
  CString name;
  CExtendedReference* ref = nullptr;
  EXPECT_EQ(group->GetMatchingRef(name, ref), MATCH_ONE);
  EXPECT_STREQ(name, "QSP-40");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->GetContainerFunctGrp(), group.get());
  EXPECT_EQ(group->GetRefCount(), 1);
}

TEST_F(MatchingTest, NoMatchEmptiesTheNameAFailedFilterKeepsIt) {
  auto none = Group("SPOLE:1");
  none->AddCharactRule("In", 2, 63.0f);  // only articles of other families
  CString name = "kept";
  // The pointer starts as a non-null dummy, so the null check below proves that the call overwrote
  // it. It must never be dereferenced.
  CReference* ref = reinterpret_cast<CReference*>(1);
  EXPECT_EQ(none->GetMatchingRef(name, ref), MATCH_NONE);
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(ref, nullptr);

  auto unknown = Group("XYZ:1");
  name = "kept";
  // The result is the same MATCH_NONE as above, but a failed filter ends the call before the name
  // is touched. Callers must go by the return value, not by whether the name is empty.
  EXPECT_EQ(unknown->GetMatchingRef(name, ref), MATCH_NONE);
  EXPECT_STREQ(name, "kept");
  EXPECT_EQ(unknown->GetRefCount(), 0);
}

TEST_F(MatchingTest, ADatabaseErrorIsNeverAMatch) {
  auto group = Group("SPOLE:1");
  CQuery query(GetConnection());
  // With the table renamed, the article query fails, which must be told apart from an empty
  // result: MATCH_ERROR, not MATCH_NONE.
  ASSERT_EQ(query.Query("ALTER TABLE Ref RENAME TO RefGone"), 1);
  CString name = "kept";
  CReference* ref = nullptr;
  EXPECT_EQ(group->GetMatchingRef(name, ref), MATCH_ERROR);
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(group->GetRefCount(), 0);
}

TEST_F(MatchingTest, AGroupOfAnotherFamilyLosesItsReferencesInFilter) {
  // In the reference text the accessories stand in brackets after their main article, each with
  // its count after a colon, so this group starts with two references.
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:1)");
  EXPECT_EQ(group->Filter(), 0);
  EXPECT_EQ(group->GetRefCount(), 2);
  // Filter succeeds for the new behaviour as well, yet the references go, because they belong to a
  // family that the new behaviour does not lead to.
  group->SetBehaviors("DISJ:1");
  EXPECT_EQ(group->Filter(), 0);
  EXPECT_EQ(group->GetRefCount(), 0);
}

TEST_F(MatchingTest, MatchingIdsLeaveTheGroupAsItWas) {
  auto group = Group("SPOLE:1");
  // Operator 3 keeps values from the given one upwards, so 40 drops out of the ids 40 to 43.
  // Operator 2 asks for the exact value.
  group->AddCharactRule("In", 3, 25.0f);
  CWordArray ids;
  // Unlike GetMatchingRef, this only reports ids and places no main reference, as the count of 0
  // below shows.
  EXPECT_EQ(group->GetMatchingRefEx(&ids), 1);
  std::vector<WORD> found;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) found.push_back(ids[i]);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<WORD>{8, 9, 41, 42, 43}));  // family 4 (QK) holds SPOLE too
  EXPECT_EQ(group->GetRefCount(), 0);
}

TEST_F(MatchingTest, CompleteAddsOneMandatoryAccessoryPerRound) {
  auto group = Group("SPOLE:1", "QSP-40:1");
  EXPECT_FALSE(group->IsComplete());
  // Starting from the main article alone, the rounds add three different accessories, one of each,
  // and stop once nothing mandatory is left.
  group->Complete();
  EXPECT_TRUE(group->IsComplete());
  EXPECT_EQ(Counts(*group), (std::map<std::string, int>{{"QSP-40", 1}, {"QAL11", 1}, {"QSA230", 1}, {"QE4", 1}}));
  CString name;
  CReference* ref = nullptr;
  group->GetRefPtr("QE4", ref);
  EXPECT_EQ(ref->GetStatus(), 18);
  // The parent id 43 is that of the main article QSP-40.
  EXPECT_EQ(ref->GetParentId(), 43);
  EXPECT_TRUE(group->CheckIfComplete());
}

TEST_F(MatchingTest, CompleteStopsAfterTwentyRounds) {
  // Family 14 asks for UTLOSER >= 1 and ENDEKAP > 0: an accessory bringing
  // either stays mandatory however many there are, so every round adds the
  // first of them again and the group never completes.
  auto group = Group("SPOLE:1", "QSP-16:1");
  group->Complete();
  EXPECT_FALSE(group->IsComplete());
  auto counts = Counts(*group);
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts["QSP-16"], 1);
  // Which of the two accessories comes first is left open. Whichever it is takes all 20 rounds, so
  // the group holds two names with counts 1 and 20.
  EXPECT_EQ(counts.count("QSA230") ? counts["QSA230"] : counts["QSB-1"], 20);
  EXPECT_FALSE(group->CheckIfComplete());
}

TEST_F(MatchingTest, UnsatisfiedRequestStopsCheckIfCompleteWithAWarning) {
  MessagesOn();
  // AUX is requested besides SPOLE, and QSP-40 alone does not provide it.
  auto group = Group("SPOLE:1,AUX:1", "QSP-40:1");
  EXPECT_FALSE(group->CheckIfComplete());
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("Du må oppfylle kravene med tilbehør!"), std::string::npos);
}

TEST_F(MatchingTest, AddAccessRefChecksTheCatalogueAndTheRules) {
  auto group = Group("SPOLE:1", "QSP-40:1");
  CString missing = "NOPE-1";
  EXPECT_FALSE(group->AddAccessRef(missing, 1));
  CString signal = "QAL11";
  EXPECT_TRUE(group->AddAccessRef(signal, 1));
  MessagesOn();
  CString again = "QAL11";
  EXPECT_FALSE(group->AddAccessRef(again, 1));  // SIGNAL = 1 already: QAL11 is grey now
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Tilbehøret QAL11 kan ikke legges til i listen, det ville ha gitt en motsigende funksjon.");
  // The refused addition leaves the count at 1 instead of raising it to 2.
  EXPECT_EQ(Counts(*group).at("QAL11"), 1);
}

TEST_F(MatchingTest, AnAccessoryOutsideTheFamilyIsRefused) {
  auto group = Group("SPOLE:1", "QSP-40:1");
  CString foreign = "QSB-1";  // an accessory of family 14 only
  EXPECT_FALSE(group->AddAccessRef(foreign, 1));
  EXPECT_EQ(group->GetRefCount(), 1);
}

TEST_F(MatchingTest, SetMainRefPlacesTheSubstituteOfAWithdrawnProduct) {
  MessagesOn();
  auto group = Group("SPOLE:1");
  // The answer is queued before SetMainRef, since the question is asked inside that call. IDYES
  // goes to the box whose text holds this phrase, and QSP-25 (id 41) is then placed instead of
  // QSP-25X.
  tv::QueueMessageBoxAnswer("men det finnes en erstatning", IDYES);
  CString name = "QSP-25X";
  EXPECT_TRUE(group->SetMainRef(name));
  EXPECT_EQ(group->GetMainReferenceId(), 41);
  EXPECT_EQ(Counts(*group), (std::map<std::string, int>{{"QSP-25", 1}}));
  CString notProduct = "QH11";
  EXPECT_FALSE(group->SetMainRef(notProduct));
}

TEST_F(MatchingTest, BehaviourRulesByName) {
  auto group = Group("SPOLE:1", "QSP-40:1");
  const int index = group->AddBehavRule(3, 1, "AUX");
  // The group already holds four rules, at 0 to 3, so the new one lands at index 4.
  EXPECT_EQ(index, 4);
  EXPECT_EQ(group->GetMounting()->GetRuleAt(index)->nIdBehav[0], 8);
  EXPECT_EQ(group->GetMounting()->GetRuleAt(index)->nIdBehav[1], -1);
  // An unknown name still adds a rule, at index 5, but its first behaviour id is -1. A valid index
  // is thus no proof that the name was found.
  EXPECT_EQ(group->AddBehavRule(3, 1, "NOSUCH"), 5);
  EXPECT_EQ(group->GetMounting()->GetRuleAt(5)->nIdBehav[0], -1);
  group->RemoveBehavRuleAt(5);
  // Four rules at the start, two added and one removed leave five.
  EXPECT_EQ(group->GetMounting()->GetRuleCount(), 5);
}

TEST_F(MatchingTest, MandatoryAccessoriesOfAProduct) {
  auto group = Group("BORNE:1", "");
  auto* product = new CExtendedReference(GetConnection(), 10);  // QT4: family 5 wants ENDEPL = 1
  product->SetStatus(17);
  CReference* ref = product;
  // The return value is a set of bits, and only the lowest is tested here, for the article having
  // been taken in.
  ASSERT_EQ(group->AddReference(ref, 15, nullptr) & 1, 1);
  group->AddAccessoireObligatoire(ref);
  EXPECT_EQ(Counts(*group), (std::map<std::string, int>{{"QT4", 1}, {"QE4", 1}}));
  group->AddAccessoireObligatoire(ref);
  EXPECT_EQ(Counts(*group).at("QE4"), 1);  // held already: not added twice
}

}  // namespace

namespace {

using SilentWarningTest = selecttest::SampleConnected;

TEST_F(SilentWarningTest, WarningsGoToTheLogWhenMessagesAreOff) {
  selecttest::SetMachineDWord("Software\\Quenor\\TovrenPlan", "UserLogLevel", 1);
  const std::string log = tvtest::Folder("log") + "/select.log";
  selectlib::SetLogFile(log.c_str());
  // QAL11 is in the group from the start, so the single addition below meets the same refusal that
  // shows a message box when messages are on.
  auto group = Group("SPOLE:1", "QSP-40:1(QAL11:1)");
  CString again = "QAL11";
  EXPECT_FALSE(group->AddAccessRef(again, 1));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Tilbehøret QAL11 kan ikke legges til i listen"), std::string::npos) << text;
  selectlib::SetLogFile("");
}

}  // namespace

}  // namespace matching_completion_test
