// Behaviour family and rules of a main article in its functional group,
// and completing the group with mandatory accesses.
#include <memory>

#include "GroupDb.h"
#include "kelvane/BehavRule.h"
#include "kelvane/FamilyBehav.h"

namespace {

using kelvanetest::GroupDatabases;

using GroupRules = GroupDatabases;

// Checks what the main article of a functional group demands of the other articles, and how
// Complete adds accesses until those demands are met or it gives up. Groups are built from labels
// such as 1/KM-KLEMME:1(KA-AUX:2,KE-PLATE:1), where the main article comes first and its accesses
// follow in parentheses with their counts. Main fetches the article that holds the rules, and the
// group answers from the same rules. Changes to the catalogue and queued message box answers steer
// the failing cases.
CExtendedReference* Main(CFunctGrp& group) {
  CString key;
  CReference* main = nullptr;
  EXPECT_TRUE(group.GetMainRef(key, main));
  // GetMainRef hands out the base type and this cast is unchecked, so the main article must be a
  // CExtendedReference.
  return static_cast<CExtendedReference*>(main);
}

TEST_F(GroupRules, FamilyBehavioursMainFirst) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(reference.Get());
  ASSERT_EQ(reference.GetFamilyBehaviorsCount(), 3);
  EXPECT_TRUE(reference.GetFamilyBehaviorsAt(0)->IsMain());
  EXPECT_EQ(reference.GetFamilyBehaviorsAt(0)->GetId(), 4);
  EXPECT_FALSE(reference.GetFamilyBehaviorsAt(1)->IsMain());
  // An article whose family has no BehFam row has none.
  CExtendedReference plate(catalogue_.get(), static_cast<short>(53));
  ASSERT_TRUE(plate.Get());
  // Finding no behaviours is a success with an empty list, not a failure.
  EXPECT_TRUE(plate.LoadFamilyBehaviors());
  EXPECT_EQ(plate.GetFamilyBehaviorsCount(), 0);
}

TEST_F(GroupRules, RulesHoldOnlyInsideAGroup) {
  CExtendedReference outside(catalogue_.get(), static_cast<short>(53));
  ASSERT_TRUE(outside.Get());
  // Without a group there is nothing to check the rules against, and the answer is FALSE.
  EXPECT_FALSE(outside.AreRulesVerified());
  // A group whose main article has no rules at all.
  std::unique_ptr<CFunctGrp> skap(Quenor("1/KSKAP-1:1"));
  EXPECT_TRUE(Main(*skap)->AreRulesVerified());
  EXPECT_TRUE(skap->AreRulesVerified());
}

TEST_F(GroupRules, EqualRuleMetByTwo) {
  std::unique_ptr<CFunctGrp> two(Quenor("1/KM-KLEMME:1(KA-AUX:2,KE-PLATE:1)"));
  CExtendedReference* main = Main(*two);
  EXPECT_TRUE(main->AreRulesVerified());
  std::unique_ptr<CFunctGrp> one(Quenor("1/KM-KLEMME:1(KA-AUX:1,KE-PLATE:1)"));
  CExtendedReference* other = Main(*one);
  CArray<short, short> aux;
  aux.Add(8);
  // The rule asks for behaviour 8 exactly twice. Two KA-AUX in the first group meet it, the single
  // one in the other does not. The test does not delete the rule after passing it on.
  const DWORD key = main->AddBehavRule(new CBehavRule(aux, OP_EQUAL, 2));
  const DWORD otherKey = other->AddBehavRule(new CBehavRule(aux, OP_EQUAL, 2));
  EXPECT_TRUE(main->AreRulesVerified());
  EXPECT_FALSE(other->AreRulesVerified());
  EXPECT_FALSE(one->IsComplete());
  // A key that does not belong to this article must leave its rules alone. Should both articles
  // have been given the same key, key + 1 is used instead.
  other->RemoveRule(key == otherKey ? key + 1 : key);  // not one of its keys
  // Two rules were there before, and the added one makes three.
  EXPECT_EQ(other->GetRuleCount(), 3);
  other->RemoveRule(otherKey);
  EXPECT_EQ(other->GetRuleCount(), 2);
  EXPECT_TRUE(other->AreRulesVerified());
  EXPECT_TRUE(one->IsComplete());
}

TEST_F(GroupRules, UpperBoundDisablesAnAccessAndLowerBoundMakesOneMandatory) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:2)"));
  CExtendedReference* main = Main(*group);
  CExtendedReference aux(catalogue_.get(), static_cast<short>(54)), plate(catalogue_.get(), static_cast<short>(53));
  aux.SetCount(static_cast<short>(-1), 1), plate.SetCount(static_cast<short>(-1), 1);
  ASSERT_TRUE(aux.Get() && plate.Get());
  // Both start out enabled, so a disabled state seen below was set by the query itself, which also
  // writes its answer into the article.
  aux.Enable(TRUE), plate.Enable(TRUE);
  // The group already holds two KA-AUX, and one more would exceed the upper bound.
  EXPECT_FALSE(main->IsAccessEnabled(&aux));
  EXPECT_FALSE(aux.IsEnable());
  EXPECT_TRUE(main->IsAccessEnabled(&plate));
  EXPECT_TRUE(plate.IsEnable());
  // The group has no KE-PLATE yet, so the lower bound makes it mandatory.
  EXPECT_TRUE(main->IsAccessMandatory(&plate));
  EXPECT_TRUE(plate.IsMandatory());
  EXPECT_FALSE(main->IsAccessMandatory(&aux));
  EXPECT_TRUE(group->IsAccessEnabled(main, &plate));
  EXPECT_FALSE(group->IsAccessEnabled(nullptr, &plate));
}

TEST_F(GroupRules, CompleteAddsTheMandatoryAccessOnceAndStops) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1"));
  EXPECT_FALSE(group->AreRulesVerified());
  EXPECT_TRUE(Main(*group)->Complete());
  EXPECT_EQ(group->GetRefCount(), 2);
  EXPECT_EQ(group->GetLabel(), CString("1/KM-KLEMME:1(KE-PLATE:1)"));
  CReference* plate = group->GetReference("KE-PLATE", nullptr);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetStatus(), STATUS_ACCESSORY | STATUS_ACTIVE);
  EXPECT_TRUE(group->AreRulesVerified());
  EXPECT_TRUE(group->IsComplete());
  EXPECT_TRUE(Shown().empty());
  // Verified already: nothing more is added.
  EXPECT_TRUE(group->Complete());
  EXPECT_EQ(group->GetRefCount(), 2);
}

TEST_F(GroupRules, ImpossibleRuleGivesUpAfterTwentyAttempts) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-NEVER:1"));
  EXPECT_FALSE(Main(*group)->Complete());
  // The failed attempts leave nothing behind in the group, and there is one message for the whole
  // run, not one per attempt.
  EXPECT_EQ(group->GetRefCount(), 1);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Unable to complete the functional group whose main reference is: KM-NEVER");
  // The mask 0xF0 picks the icon out of the message box type and leaves the buttons aside.
  EXPECT_EQ(shown[0].type & 0xF0u, static_cast<UINT>(MB_ICONERROR));
  EXPECT_FALSE(group->Complete());
}

TEST_F(GroupRules, CompleteOutsideAGroupFails) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  EXPECT_FALSE(reference.Complete());
}

}  // namespace

namespace {

using kelvanetest::GroupDatabases;

class CompleteWithdrawn : public GroupDatabases {};

TEST_F(CompleteWithdrawn, AccessTheGroupDropsIsNotKeptTwice) {
  // KE-PLATE withdrawn without substitute: the group asks, is told not to
  // keep it, and frees the copy Complete offered.
  OnCatalogue("UPDATE Ref SET nRefType = -32762 WHERE nIdRef = 53");
  // The type -32762 set above is 0x8006 in 16 bits: the accessory bit with both state bits.
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1"));
  // One answer is queued for each of the twenty attempts, as every attempt offers the article
  // again and asks again. With the closing error that makes the 21 boxes counted below.
  for (int i = 0; i < 20; ++i) tv::QueueMessageBoxAnswer("Vil du allikevel beholde den", IDNO);
  EXPECT_FALSE(group->GetReference("KM-KLEMME", nullptr)->Complete());
  EXPECT_EQ(group->GetRefCount(), 1);
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 21u);
  EXPECT_EQ(shown.back(), "Unable to complete the functional group whose main reference is: KM-KLEMME");
}

// The walk of the protected GetRef, opened for the test.
class WalkingGroup : public CFunctGrp {
 public:
  using CFunctGrp::CFunctGrp;
  using CFunctGrp::GetRef;
};

TEST_F(CompleteWithdrawn, EachGroupWalksOnItsOwn) {
  WalkingGroup a(catalogue_.get(), "Quenor", "Quenor", "KM-KLEMME:1(KA-AUX:1)");
  WalkingGroup b(catalogue_.get(), "Quenor", "Quenor", "KSKAP-1:1");
  CString key;
  CReference* reference = nullptr;
  // A first argument of 0 starts a walk and 1 continues it. The walk of b starts and ends while a
  // is under way, and a must still go on to its KA-AUX afterwards.
  ASSERT_TRUE(a.GetRef(0, key, reference));
  ASSERT_TRUE(b.GetRef(0, key, reference));
  EXPECT_FALSE(b.GetRef(1, key, reference));
  // A walk that has run out also empties the key, so no earlier key is left in it.
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_TRUE(a.GetRef(1, key, reference));
  EXPECT_FALSE(a.GetRef(1, key, reference));
  EXPECT_TRUE(a.GetRef(0, 31, key, reference));
}

}  // namespace
