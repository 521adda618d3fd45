// Functional groups on the sample catalogue (catalogue "Quenor" of provider
// "Quenor"): building from the planner's texts, counting, labels,
// comparison, and what a group without its rule engine answers.
#include "CatalogueDb.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"
#include "sqelta/Query.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using selecttest::SampleConnected;

// A comparable copy of one SGroupBehav entry. The defaulted operator== lets whole lists be checked
// with a single EXPECT_EQ.
struct Behav {
  std::string name;
  int requested, selected, requestedFlag, active;
  bool operator==(const Behav&) const = default;
};

// Copies the entries out of the group's list, so the result stays usable after the group changes
// its behaviours.
std::vector<Behav> Behavs(CFunctGrp& group) {
  std::vector<Behav> out;
  CPtrArray& list = group.GetBehaviorStruct();
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    // The list stores untyped pointers, so the cast must name the type the group really puts
    // there.
    const auto* b = static_cast<const SGroupBehav*>(list[i]);
    out.push_back({b->csName.GetString(), static_cast<WORD>(b->nRequested), static_cast<WORD>(b->nSelected),
                   b->bRequested, b->bActive});
  }
  return out;
}

// The items of a composition text as (name, count, parent name).
std::set<std::tuple<std::string, int, std::string>> Items(const CString& text) {
  // ReadComposition fills a flat list where nParent is the index of the parent item, or -1 at the
  // top level. Indices depend on the order of writing, so they are turned into parent names and
  // collected in a set. Texts that list siblings in another order then compare equal, but
  // identical items under the same parent name collapse into one.
  CArray<SCompositionItem, const SCompositionItem&> items;
  CFunctGrp::ReadComposition(text, items);
  std::set<std::tuple<std::string, int, std::string>> out;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const std::string parent = items[i].nParent < 0 ? "" : items[items[i].nParent].csName.GetString();
    out.insert({items[i].csName.GetString(), items[i].wCount, parent});
  }
  return out;
}

// Both texts use name:count pairs separated by commas. In the reference text, parentheses after an
// item hold the accessories that belong to it.
std::unique_ptr<CFunctGrp> Group(const char* behaviours, const char* references) {
  return std::make_unique<CFunctGrp>("Quenor", "Quenor", behaviours, references, TRUE, -1);
}

using FunctGrpTest = SampleConnected;

// The first behaviour is the main one and its count is held at 1, so SPOLE:5 gives 1 while later
// entries keep their own numbers. B:0 and the empty piece between two commas add no entry. The
// selected count is 0 throughout, as these groups hold no references.
TEST_F(FunctGrpTest, BehaviourTextIsReadAsNameAndCountPairs) {
  struct Case {
    const char* text;
    std::vector<Behav> expected;
  } cases[] = {
      {"-BusBar:1", {{"-BusBar", 1, 0, 1, 1}}},
      {"SPOLE:5", {{"SPOLE", 1, 0, 1, 1}}},
      {"A:1,B:0,C:2", {{"A", 1, 0, 1, 1}, {"C", 2, 0, 1, 1}}},
      {"A:1,B:2,C:3", {{"A", 1, 0, 1, 1}, {"B", 2, 0, 1, 1}, {"C", 3, 0, 1, 1}}},
      {"A:1,,B:4", {{"A", 1, 0, 1, 1}, {"B", 4, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CFunctGrp group;
    group.SetBehaviors(c.text);
    EXPECT_EQ(Behavs(group), c.expected);
  }
}

// Without a main behaviour a secondary one is refused with 0.
TEST_F(FunctGrpTest, SecondaryBehavioursNeedAMainOneAndAddUp) {
  CFunctGrp group;
  EXPECT_EQ(group.AddSecondaryBehav("AUX", 1), 0);
  group.SetBehaviors("SPOLE:1,AUX:1");
  // Names match without regard to case, so "aux" raises the existing AUX entry from 1 to 3.
  EXPECT_EQ(group.AddSecondaryBehav("aux", 2), 1);
  // The main entry is not a candidate for merging: a secondary SPOLE becomes a third entry of its
  // own.
  EXPECT_EQ(group.AddSecondaryBehav("SPOLE", 1), 1);
  EXPECT_EQ(Behavs(group),
            (std::vector<Behav>{{"SPOLE", 1, 0, 1, 1}, {"AUX", 3, 0, 1, 1}, {"SPOLE", 1, 0, 1, 1}}));
  // Naming the main behaviour again adds to it: 1 + 2 = 3.
  group.SetMainBehav("spole", 2);
  EXPECT_EQ(Behavs(group)[0].requested, 3);
  // Both start at 9 to show that a failed lookup still writes zeros. The counts are unsigned, so
  // their sum is 0 only when both are.
  WORD requested = 9, selected = 9;
  EXPECT_EQ(group.GetBehavCount("NONE", requested, selected), 0);
  EXPECT_EQ(requested + selected, 0);
}

// Accepted counts run from 1 to 32000. Anything outside returns -1 and leaves the previous count,
// here the 1 of a new group.
TEST_F(FunctGrpTest, UseCountStaysWithinItsLimits) {
  struct Case {
    UINT n;
    int result;
    UINT after;
  } cases[] = {{32000, 1, 32000}, {32001, -1, 1}, {0, -1, 1}, {1, 1, 1}};
  for (const Case& c : cases) {
    CFunctGrp group;
    EXPECT_EQ(group.SetCount(c.n), c.result) << c.n;
    EXPECT_EQ(group.GetCount(), c.after) << c.n;
  }
}

TEST_F(FunctGrpTest, BillOfMaterialsCatalogueNeedsNoDatabase) {
  CFunctGrp group;
  EXPECT_TRUE(group.SetCatalog(101));
  EXPECT_EQ(group.GetCatId(), 101);
  EXPECT_STREQ(group.GetCatalogLabel(), "Stykkliste");
  // A refused id must leave the bound catalogue as it was, so 101 stays in force.
  EXPECT_FALSE(group.SetCatalog(102));
  EXPECT_EQ(group.GetCatId(), 101);
  EXPECT_TRUE(group.SetCatalog(1));
  EXPECT_STREQ(group.GetCatalogName(), "Quenor");
  EXPECT_STREQ(group.GetProviderName(), "Quenor");
}

TEST_F(FunctGrpTest, LabelsOfAGroupWithoutMainReference) {
  CFunctGrp group;
  group.SetCatalog("P", "C", "", 1.0f, "", 0);
  group.SetCount(3);
  EXPECT_STREQ(group.GetLabel(), "Nouveau groupe fonctionnel");
  // The long label is count, provider, catalogue and label joined by slashes. With no main
  // reference, the label part is the fixed text for a new group.
  EXPECT_STREQ(group.GetLabel2(), "3/P/C/Nouveau groupe fonctionnel");
}

TEST_F(FunctGrpTest, CompositionTextRoundTrips) {
  const char* text = "QSP-16:1(QH11:2,QSA230:1(QE4:1))";
  auto group = Group("SPOLE:1", text);
  EXPECT_EQ(group->GetCatId(), 1);
  // Entries are counted, not pieces: QSP-16, QH11, QSA230 and QE4 make 4, although QH11 is there
  // twice.
  EXPECT_EQ(group->GetRefCount(), 4);
  EXPECT_EQ(group->GetMainReferenceId(), 40);
  EXPECT_EQ(group->GetBehFamId(), 14);
  EXPECT_EQ(Items(group->GetLabel()), Items(text));
  EXPECT_FALSE(group->HasCompositionChanged());
  WORD requested = 0, selected = 0;
  // AUX was not asked for, so requested is 0, yet the two QH11 bring it in and selected is 2.
  EXPECT_EQ(group->GetBehavCount("AUX", requested, selected), 1);
  EXPECT_EQ(requested, 0);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(group->GetBehavCount("SPOLE", requested, selected), 1);
  EXPECT_EQ(selected, 1);
}

// The two closing parentheses after B1 must end both A2 and R1. If only one level were closed, R2
// would become a child of R1 instead of getting parent -1.
TEST_F(FunctGrpTest, EveryClosingParenthesisEndsItsParent) {
  CArray<SCompositionItem, const SCompositionItem&> items;
  CFunctGrp::ReadComposition("R1:1(A2:1(B1:1)),R2:1", items);
  ASSERT_EQ(items.GetSize(), 4);
  EXPECT_EQ(items[2].nParent, 1);
  EXPECT_EQ(items[3].nParent, -1);
  // An item counted 0 is dropped with what it holds, and no other item.
  CFunctGrp::ReadComposition("R1:1(A1:0,A2:3),R3:0(B:1),R4:2", items);
  // The array is refilled, not extended. A1 and R3 are counted 0, and B goes with R3, which leaves
  // R1, A2 and R4.
  ASSERT_EQ(items.GetSize(), 3);
  EXPECT_STREQ(items[1].csName, "A2");
  EXPECT_EQ(items[1].nParent, 0);
  EXPECT_STREQ(items[2].csName, "R4");
  EXPECT_EQ(items[2].nParent, -1);
}

TEST_F(FunctGrpTest, CompositionChangesAreSeen) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:2)");
  EXPECT_FALSE(group->HasCompositionChanged());
  CReference* aux = nullptr;
  ASSERT_NE(group->GetRefPtr("QH11", aux), nullptr);
  // Taking one of two QH11 leaves 1, which is the result. A changed count alone is enough to make
  // the composition differ from the one the group was built with.
  EXPECT_EQ(group->RemoveReference(aux, 1, TRUE, TRUE), 1);
  EXPECT_TRUE(group->HasCompositionChanged());
  group->RemoveAll();
  // An emptied group still counts as changed because it once had a composition; a group that
  // started empty does not.
  EXPECT_TRUE(group->HasCompositionChanged());
  CFunctGrp empty;
  EXPECT_FALSE(empty.HasCompositionChanged());
}

// A reference already in the group keeps its object, so pointers held by callers stay valid while
// its count goes from 2 to 5. Only QAL11 is new, and it is placed under the main reference, id 40.
TEST_F(FunctGrpTest, ACompositionNamingHeldReferencesOnlySetsTheirCounts) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:2)");
  CReference* aux = nullptr;
  group->GetRefPtr("QH11", aux);
  group->SetReferences("QSP-16:1(QH11:5,QAL11:1)");
  CReference* same = nullptr;
  EXPECT_EQ(group->GetRefPtr("QH11", same), aux);
  EXPECT_EQ(aux->GetCount(), 5);
  EXPECT_EQ(group->GetRefCount(), 3);
  CReference* signal = nullptr;
  ASSERT_NE(group->GetRefPtr("QAL11", signal), nullptr);
  EXPECT_EQ(signal->GetParentId(), 40);
  EXPECT_EQ(signal->GetStatus(), 18);
}

TEST_F(FunctGrpTest, CatalogueAndReferenceInOneText) {
  // This constructor takes the catalogue and the main reference in one text, split at the colon,
  // followed by the behaviours. The reference enters with count 1.
  CFunctGrp named("Quenor", "Quenor:QSP-16", "", TRUE, -1);
  EXPECT_EQ(named.GetCatId(), 1);
  CString name;
  CReference* main = nullptr;
  ASSERT_TRUE(named.GetMainRef(name, main));
  EXPECT_STREQ(name, "QSP-16");
  EXPECT_EQ(main->GetCount(), 1);
  EXPECT_STREQ(named.GetCompositionSnapshot(), "QSP-16:1");
  // The sample's catalogue is the default one ("quenor", names compared
  // without case): a bare name binds it.
  CFunctGrp bare("Quenor", ":QSP-16", "SPOLE:1", TRUE, -1);
  EXPECT_EQ(bare.GetCatId(), 1);
  EXPECT_EQ(bare.GetRefCount(), 1);
  EXPECT_FALSE(bare.GetBehaviorStruct().IsEmpty());
}

// Differences are tested from coarse to fine: catalogue, behaviour family, main reference, then
// composition. The first one found is returned.
TEST_F(FunctGrpTest, CompareNamesTheFirstDifference) {
  auto a = Group("SPOLE:1", "QSP-16:1(QH11:1)");
  auto b = Group("SPOLE:1", "QSP-16:1(QH11:1)");
  EXPECT_EQ(a->Compare(b.get()), DIFF_NONE);
  CReference* aux = nullptr;
  b->GetRefPtr("QH11", aux);
  // Status is part of the composition, so changing it alone makes two groups with equal names and
  // counts differ.
  aux->SetStatus(0x22);
  EXPECT_EQ(a->Compare(b.get()), DIFF_COMPOSITION);
  auto c = Group("SPOLE:1", "QSP-25:1(QH11:1)");
  EXPECT_EQ(a->Compare(c.get()), DIFF_MAINREF);
  // This group also has another main reference and lacks QH11, but the behaviour family is
  // compared earlier and decides the result.
  auto d = Group("SPOLE:1", "QSP-40:1");
  EXPECT_EQ(a->Compare(d.get()), DIFF_BEHFAM);
  CFunctGrp e;
  EXPECT_EQ(a->Compare(&e), DIFF_CATALOG);
}

TEST_F(FunctGrpTest, CopyTakesTheReferencesAsTheirOwnClass) {
  auto source = Group("SPOLE:1", "QSP-16:1(QH11:2)");
  CFunctGrp copy(*source);
  EXPECT_EQ(copy.GetRefCount(), 2);
  EXPECT_EQ(copy.GetCatId(), 1);
  EXPECT_EQ(copy.GetBehFamId(), 14);
  CReference* aux = nullptr;
  ASSERT_NE(copy.GetRefPtr("QH11", aux), nullptr);
  CReference* original = nullptr;
  source->GetRefPtr("QH11", original);
  EXPECT_NE(aux, original);
  EXPECT_TRUE(aux->IsKindOf(RUNTIME_CLASS(CExtendedReference)));
  // A copied reference must point back to its new group; keeping the source as its container would
  // tie it to an object that may be destroyed first.
  EXPECT_EQ(aux->GetContainerFunctGrp(), &copy);
  EXPECT_EQ(aux->GetCount(), 2);
  // The copy has no behaviours and still compares equal, so Compare does not look at them.
  EXPECT_EQ(source->Compare(&copy), DIFF_NONE);
  EXPECT_TRUE(copy.GetBehaviorStruct().IsEmpty());  // behaviours are not copied
}

// FALSE starts a walk and TRUE continues it, and the position is kept in the group. The walk over
// b begins in the middle of the one over a, which a shared position would break. At the end the
// name is emptied and the pointer set to null.
TEST_F(FunctGrpTest, WalksBelongToTheirGroup) {
  auto a = Group("SPOLE:1", "QSP-16:1(QH11:1,QAL11:1)");
  auto b = Group("SPOLE:1", "QSP-25:1");
  CString name, label;
  CReference* ref = nullptr;
  std::set<std::string> seen;
  ASSERT_TRUE(a->GetRef(FALSE, name, ref));
  seen.insert(name.GetString());
  ASSERT_TRUE(b->GetRef(FALSE, name, ref));
  EXPECT_STREQ(name, "QSP-25");
  while (a->GetRef(TRUE, name, ref)) seen.insert(name.GetString());
  EXPECT_EQ(seen, (std::set<std::string>{"QSP-16", "QH11", "QAL11"}));
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(ref, nullptr);

  WORD selected = 0;
  std::vector<std::string> behaviours;
  ASSERT_TRUE(a->GetBehav(FALSE, name, label, selected));
  behaviours.push_back(name.GetString());
  EXPECT_STREQ(label, "Not supported!");
  ASSERT_TRUE(b->GetBehav(FALSE, name, label, selected));
  while (a->GetBehav(TRUE, name, label, selected)) behaviours.push_back(name.GetString());
  EXPECT_EQ(behaviours, (std::vector<std::string>{"SPOLE", "AUX", "SIGNAL"}));
}

// Clear drops the rule engine, after which GetMounting returns null and the calls that need it
// must answer without it.
TEST_F(FunctGrpTest, WithoutItsRuleEngineAGroupIsCompleteAndAddsNothing) {
  auto group = Group("SPOLE:1", "QSP-16:1");
  group->Clear();
  EXPECT_EQ(group->GetMounting(), nullptr);
  EXPECT_EQ(group->GetCatId(), -2);
  // The two completeness checks disagree here: IsComplete says yes while CheckIfComplete says no,
  // so one cannot replace the other.
  EXPECT_TRUE(group->IsComplete());
  EXPECT_FALSE(group->CheckIfComplete());
  group->Complete();
  EXPECT_EQ(group->GetRefCount(), 0);
  CWordArray grey, mandatory;
  EXPECT_EQ(group->CheckRules(-1, grey, mandatory), 1);
  EXPECT_EQ(group->AddBehavRule(2, 1, "AUX"), -1);
  group->RemoveBehavRuleAt(0);
  CString name = "QH11";
  EXPECT_FALSE(group->AddAccessRef(name, 1));
  // Initialize brings the rule engine back, and the call that returned -1 before now gives 0, the
  // index of the new rule.
  group->Initialize();
  ASSERT_NE(group->GetMounting(), nullptr);
  EXPECT_EQ(group->AddBehavRule(2, 1, "AUX"), 0);
  // The rule keeps the behaviour as an id, not as the text it was given: AUX is stored as 8.
  EXPECT_EQ(group->GetMounting()->GetRuleAt(0)->nIdBehav[0], 8);
}

}  // namespace
