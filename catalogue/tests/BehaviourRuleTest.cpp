// The rule engine of a behaviour family on the sample catalogue. Family 14
// offers QAL11 (SIGNAL), QE4 (ENDEPL), QH11 (AUX), QSA230 (UTLOSER) and
// QSB-1 (ENDEKAP), in that order (indexes 0..4 of its accessory list);
// family 15 offers QAL11, QE4, QH11 and QSA230.
#include "CatalogueDb.h"
#include "Settings.h"
#include "framework/Exception.h"
#include "select/BehaviourRule.h"
#include "select/DbAccess.h"
#include "testsupport/FrameworkThrow.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using selecttest::SampleConnected;

// The first group holds behaviour ids, the second the positions in the accessory list, which is
// what CheckRules puts into its grey and mandatory arrays.
constexpr short AUX = 8, SIGNAL = 9, UTLOSER = 10, ENDEPL = 11, ENDEKAP = 12;
constexpr WORD IDX_QAL11 = 0, IDX_QE4 = 1, IDX_QH11 = 2, IDX_QSA230 = 3, IDX_QSB1 = 4;

std::vector<WORD> Items(const CWordArray& a) {
  std::vector<WORD> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

// mounting_ gets the addresses of behavs_ and access_, so it is declared after them and destroyed
// first. behavs_ holds plain pointers; owned_ is what keeps the entries alive.
class MountingTest : public SampleConnected {
 protected:
  // A behaviour list with the selected counts given by behaviour name.
  void Select(const std::map<CString, int>& counts) {
    for (const auto& [name, count] : counts) {
      auto entry = std::make_unique<SGroupBehav>();
      entry->csName = name;
      entry->nSelected = static_cast<short>(count);
      entry->bActive = 1;
      behavs_.Add(entry.get());
      owned_.push_back(std::move(entry));
    }
  }
  void Load(short family) {
    mounting_.Init(-1, family, &behavs_);
    // In a helper ASSERT_TRUE leaves only Load; the test itself goes on.
    ASSERT_TRUE(gpdbAccess->GetBehFamAccessIDs(family, access_));
    mounting_.SetCheckAccessPtr(&access_);
  }
  void OnlyRule(short type, WORD quantity, short behaviour) {
    while (mounting_.GetRuleCount() > 0) mounting_.RemoveBehavRuleAt(0);
    mounting_.AddBehavRule(type, quantity, behaviour);
  }

  std::vector<std::unique_ptr<SGroupBehav>> owned_;
  CPtrArray behavs_;
  CWordArray access_;
  CMounting mounting_;
};

TEST_F(MountingTest, InitLoadsTheFamilyRulesAndAccessoryBehaviours) {
  Load(14);
  ASSERT_EQ(mounting_.GetRuleCount(), 6);
  // The rule at index 5 is the conditional one, with SIGNAL in its nSi part; the conditional test
  // relies on it being last.
  EXPECT_EQ(mounting_.GetRuleAt(5)->nSi, 1);
  EXPECT_EQ(mounting_.GetRuleAt(5)->nSiIdBehav[0], SIGNAL);
  ASSERT_EQ(access_.GetSize(), 5);
  EXPECT_EQ(access_[IDX_QH11], 19);
  const CWordArray* aux = mounting_.GetAccessBehavIds(19);
  ASSERT_NE(aux, nullptr);
  EXPECT_EQ(Items(*aux), std::vector<WORD>{AUX});
  EXPECT_EQ(mounting_.GetAccessBehavIds(10), nullptr);
}

// Every rule type on AUX (brought by QH11, index 2): grey, mandatory and
// completeness by the count of AUX selected.
TEST_F(MountingTest, EachRuleTypeGivesItsGreyAndMandatoryIndexes) {
  // Read by type, with the count of AUX selected. Type 0 goes grey at the first one, type 1 once
  // the quantity is reached. Type 2 wants the exact quantity: for 1, none selected is mandatory,
  // one is grey and complete, two is grey and incomplete. Type 3 wants at least the quantity, so 1
  // of 1 is complete; type 4 wants more, so 1 of 1 is incomplete and 2 completes it. Types 3 and 4
  // stay mandatory.
  struct Case {
    short type;
    WORD quantity;
    int selected;
    bool grey;
    bool mandatory;
    bool complete;
  } cases[] = {
      {0, 2, 0, false, false, true}, {0, 2, 1, true, false, true},  {0, 2, 3, true, false, true},
      {1, 2, 1, false, false, true}, {1, 2, 2, true, false, true},  {1, 2, 3, true, false, true},
      {2, 1, 0, false, true, false}, {2, 1, 1, true, false, true},  {2, 1, 2, true, false, false},
      {3, 1, 0, false, true, false}, {3, 1, 1, false, true, true},  {4, 1, 1, false, true, false},
      {4, 1, 2, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " qty " << c.quantity << " AUX " << c.selected);
    // Each case starts from empty lists; both are cleared, as behavs_ would otherwise keep
    // pointers to freed entries.
    owned_.clear();
    behavs_.RemoveAll();
    Select({{"AUX", c.selected}});
    Load(14);
    OnlyRule(c.type, c.quantity, AUX);
    CWordArray grey, mandatory;
    const short result = mounting_.CheckRules(-1, grey, mandatory);
    EXPECT_EQ(Items(grey), c.grey ? std::vector<WORD>{IDX_QH11} : std::vector<WORD>{});
    EXPECT_EQ(Items(mandatory), c.mandatory ? std::vector<WORD>{IDX_QH11} : std::vector<WORD>{});
    // Only grey changes the answer to 0; something mandatory still gives 1.
    EXPECT_EQ(result, c.grey ? 0 : 1);
    EXPECT_EQ(mounting_.IsComplete(), c.complete ? TRUE : FALSE);
  }
}

TEST_F(MountingTest, AnAccessoryOnlyMeetsTheRulesNamingItsBehaviours) {
  Select({{"AUX", 2}});
  Load(14);
  // Two AUX meet the quantity of 2, so QH11 (id 19) is grey when it is the accessory asked about;
  // -1 in the other tests asks about the whole list.
  OnlyRule(1, 2, AUX);
  CWordArray grey, mandatory;
  EXPECT_EQ(mounting_.CheckRules(21, grey, mandatory), 1);  // QSA230 brings UTLOSER only
  EXPECT_TRUE(Items(grey).empty());
  EXPECT_EQ(mounting_.CheckRules(19, grey, mandatory), 0);
  EXPECT_EQ(Items(grey), std::vector<WORD>{IDX_QH11});
  EXPECT_EQ(mounting_.CheckRules(1234, grey, mandatory), 1);  // not an accessory of the family
}

TEST_F(MountingTest, TheFamilyRulesAskForTheirAccessories) {
  Load(14);
  CWordArray grey, mandatory;
  EXPECT_EQ(mounting_.CheckRules(-1, grey, mandatory), 1);
  std::vector<WORD> found = Items(mandatory);
  std::sort(found.begin(), found.end());  // in the order of the rules, which is the database's
  EXPECT_EQ(found, (std::vector<WORD>{IDX_QE4, IDX_QSA230, IDX_QSB1}));
  EXPECT_FALSE(mounting_.IsComplete());
}

TEST_F(MountingTest, ConditionalRuleHoldsOnlyWhenItsConditionDoes) {
  // Without AUX the rule asks for nothing. One AUX makes QAL11, which brings SIGNAL, mandatory,
  // and one SIGNAL then fulfils the rule.
  struct Case {
    int aux, signal;
    std::vector<WORD> mandatory;
    bool complete;
  } cases[] = {
      {0, 0, {}, true},
      {1, 0, {IDX_QAL11}, false},
      {1, 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AUX " << c.aux << " SIGNAL " << c.signal);
    owned_.clear();
    behavs_.RemoveAll();
    Select({{"AUX", c.aux}, {"SIGNAL", c.signal}});
    Load(14);
    while (mounting_.GetRuleCount() > 1) mounting_.RemoveBehavRuleAt(0);  // keeps the conditional rule
    CWordArray grey, mandatory;
    EXPECT_EQ(mounting_.CheckRules(-1, grey, mandatory), 1);
    EXPECT_EQ(Items(mandatory), c.mandatory);
    EXPECT_EQ(mounting_.IsComplete(), c.complete ? TRUE : FALSE);
  }
}

TEST_F(MountingTest, ASecondPartAlreadyOverItsLimitEndsTheCheck) {
  Select({{"AUX", 1}, {"SIGNAL", 2}});
  Load(15);
  CWordArray grey, mandatory;
  // -1 is the third answer: one AUX makes the condition hold, and the two SIGNAL exceed what the
  // second part allows.
  EXPECT_EQ(mounting_.CheckRules(-1, grey, mandatory), -1);
  EXPECT_TRUE(Items(mandatory).empty());  // the conditional rule is the last, so the first looked at
}

TEST_F(MountingTest, AnIndexBothGreyAndMandatoryStaysGreyOnly) {
  Select({{"SIGNAL", 1}});
  Load(15);
  CWordArray grey, mandatory;
  EXPECT_EQ(mounting_.CheckRules(-1, grey, mandatory), 0);
  EXPECT_EQ(Items(grey), std::vector<WORD>{IDX_QAL11});
  // Compared without sorting, unlike the family 14 test, so the order QSA230 before QE4 is checked
  // too.
  EXPECT_EQ(Items(mandatory), (std::vector<WORD>{IDX_QSA230, IDX_QE4}));
}

TEST_F(MountingTest, ARulePartCountsEverySlotThatNamesABehaviour) {
  // 1, 2 and 4 add up differently in every combination, so 7 proves that each named slot was
  // counted; the -1 slots add nothing.
  Select({{"AUX", 1}, {"SIGNAL", 2}, {"UTLOSER", 4}});
  Load(14);
  CWordArray part;
  for (short id : {short(-1), AUX, SIGNAL, short(-1), UTLOSER}) part.Add(static_cast<WORD>(id));
  WORD sum = 0;
  EXPECT_TRUE(mounting_.GetBehavsQte(part, sum));
  EXPECT_EQ(sum, 7);
}

TEST_F(MountingTest, OnlyActiveEntriesCount) {
  Select({{"aux", 2}});
  static_cast<SGroupBehav*>(behavs_[0])->bActive = 0;
  Load(14);
  WORD sum = 0;
  EXPECT_TRUE(mounting_.GetBehavSelQte(AUX, sum));
  EXPECT_EQ(sum, 0);
  // Switched on after Load: mounting_ reads the caller's list when asked and keeps no copy of it.
  static_cast<SGroupBehav*>(behavs_[0])->bActive = 1;
  EXPECT_TRUE(mounting_.GetBehavSelQte(AUX, sum));
  EXPECT_EQ(sum, 2);  // names compare without regard to case
}

TEST_F(MountingTest, RemovingARuleOutsideTheListThrows) {
  Load(14);
  EXPECT_TRUE(tvtest::ThrowsFrameworkException<CInvalidArgException>([&] { mounting_.RemoveBehavRuleAt(6); }));
  EXPECT_TRUE(tvtest::ThrowsFrameworkException<CInvalidArgException>([&] { mounting_.RemoveBehavRuleAt(-1); }));
  EXPECT_EQ(mounting_.GetRuleCount(), 6);
}

TEST_F(MountingTest, RuleLabelsSkipUnusedSlots) {
  Load(14);
  while (mounting_.GetRuleCount() > 0) mounting_.RemoveBehavRuleAt(0);
  // The first slot is -1, so the labels must start with AUX and hold no stray comma.
  mounting_.AddBehavRule(2, 1, -1, AUX, SIGNAL);
  CString labels;
  short count = 0;
  EXPECT_TRUE(mounting_.GetRuleBehavLabels(0, labels, count, FALSE));
  EXPECT_STREQ(labels, "Hjelpekontakt, Alarmkontakt");
  EXPECT_EQ(count, 2);
}

TEST_F(MountingTest, TheIncompleteMessageNamesTheRelationAndTheQuantity) {
  selecttest::SetMachineDWord(selectlib::kSelectKey, "dwAfficherMessage", 1);
  Load(14);
  OnlyRule(2, 2, ENDEPL);
  // The answer must wait in the queue before the check shows its box. IDNO accepts the incomplete
  // group and gives true; IDYES below gives false.
  tv::QueueMessageBoxAnswer(IDNO);
  EXPECT_TRUE(mounting_.CheckIfComplete(TRUE));
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Funksjonsgruppen er ufullstendig.\nAntallet ganger funksjonen Endeplate forekommer i funksjonsgruppen "
            "må være lik som  . 2\nVil du komplettere funksjonsgruppen?");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO | MB_ICONSTOP));
  tv::QueueMessageBoxAnswer(IDYES);
  EXPECT_FALSE(mounting_.CheckIfComplete(TRUE));
}

TEST_F(MountingTest, SilentCompletenessCheckStopsOnlyWhenAsked) {
  Load(14);
  OnlyRule(3, 1, ENDEKAP);
  // This test sets no message mode, and no box appears. No ENDEKAP is selected though one is
  // needed, so TRUE gives false, while FALSE lets it pass.
  EXPECT_FALSE(mounting_.CheckIfComplete(TRUE));
  EXPECT_TRUE(mounting_.CheckIfComplete(FALSE));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

}  // namespace
