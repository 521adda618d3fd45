// The functional group's identity, occurrences, requested behaviours and
// copies, on both kinds of catalogue.
#include <memory>

#include "GroupDb.h"
#include "kelvane/KelBehav.h"
#include "kelvane/SimpleReference.h"

namespace {

using kelvanetest::GroupDatabases;

using Group = GroupDatabases;

// Building the group with a provider and a catalogue name already looks the catalogue up, so its
// id, version and type can be read at once. The label carries no leading count, so the count falls
// back to 1. A new group has a use count of 0: it is nobody's until a holder calls upcount.
TEST_F(Group, ManufacturerCatalogueIsReadOnTheCatalogueConnection) {
  CFunctGrp group(catalogue_.get(), "Quenor", "Quenor", "KM-KLEMME:1");
  EXPECT_FALSE(group.IsUserDefined());
  EXPECT_EQ(group.GetCatId(), 1);
  EXPECT_FLOAT_EQ(group.GetCatalogVersion(), 5.2f);
  EXPECT_EQ(group.GetCatalogType(), 1);
  EXPECT_EQ(group.GetCount(), 1u);
  EXPECT_EQ(group.GetRefCount(), 1);
  EXPECT_EQ(group.GetUseCount(), 0);
}

// The comparison with "User" respects case. The two groups that expect -1 get no connection, so no
// database can supply an id for them.
TEST_F(Group, OnlyTheExactNameUserMakesAUserGroup) {
  CFunctGrp user(admin_.get(), "Elvik", "User", "");
  EXPECT_TRUE(user.IsUserDefined());
  EXPECT_EQ(user.GetCatId(), 2);
  CFunctGrp lower(nullptr, "Elvik", "user", "");
  EXPECT_FALSE(lower.IsUserDefined());
  EXPECT_EQ(lower.GetCatId(), -1);
  CFunctGrp nameless(nullptr, "", "Quenor", "");
  EXPECT_EQ(nameless.GetCatId(), -1);
}

TEST_F(Group, UserGroupBuildsUserReferencesFromItsLabel) {
  CFunctGrp group(admin_.get(), "Elvik", "User", "");
  EXPECT_EQ(group.SetLabel("2/LED-DL12:1(STK-2J:2)", FALSE, nullptr, nullptr, nullptr), 0);
  // Two distinct members, LED-DL12 and STK-2J; the quantity 2 of STK-2J does not count twice.
  EXPECT_EQ(group.GetRefCount(), 2);
  EXPECT_NE(dynamic_cast<CSimpleReference*>(group.GetReference("LED-DL12", nullptr)), nullptr);
  EXPECT_EQ(group.GetLabel(), CString("2/LED-DL12:1(STK-2J:2)"));
  // The extended label puts provider and catalogue between the group's count and its composition.
  EXPECT_EQ(group.GetLabelEx(), CString("2/Elvik/User/LED-DL12:1(STK-2J:2)"));
  EXPECT_TRUE(CFunctGrp::IsLabelExUserDefined(group.GetLabelEx()));
}

TEST_F(Group, CountStaysWithinOneTo32000) {
  CFunctGrp group;
  const struct {
    UINT asked;
    UINT result;
    UINT after;
  } cases[] = {{0, static_cast<UINT>(-1), 1}, {32001, static_cast<UINT>(-1), 1}, {32000, 1, 32000}, {5, 32000, 5}};
  // The rows share one group, so their order matters. A refused count returns -1 as UINT and
  // leaves the old count standing; an accepted one returns the count it replaces. From the initial
  // 1, the calls with 0 and 32001 change nothing, 32000 returns 1, and 5 returns 32000.
  for (const auto& c : cases) {
    EXPECT_EQ(group.SetCount(c.asked), c.result) << c.asked;
    EXPECT_EQ(group.GetCount(), c.after) << c.asked;
  }
  EXPECT_EQ(group.IncrementCount(), 6u);
  EXPECT_EQ(group.DecrementCount(), 5u);
  // Clear sets the count to 0, a value that SetCount itself refuses.
  group.Clear();
  EXPECT_EQ(group.GetCount(), 0u);
}

TEST_F(Group, ChangingTheProviderAsksBeforeDroppingReferences) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1)"));
  // The same name in other letter case is no change, so the references stay and no box appears.
  EXPECT_TRUE(group->SetProviderName("QUENOR", TRUE));
  EXPECT_TRUE(Shown().empty());
  // The answer has to be queued before the call that shows the box.
  tv::QueueMessageBoxAnswer("Dette sletter alle artikler", IDCANCEL);
  // Cancelling must leave both the name and the two references as they were.
  EXPECT_FALSE(group->SetProviderName("Elvik", TRUE));
  EXPECT_EQ(group->GetProviderName(), CString("Quenor"));
  EXPECT_EQ(group->GetRefCount(), 2);
  ASSERT_EQ(Shown().size(), 1u);
  tv::QueueMessageBoxAnswer("Dette sletter alle artikler", IDOK);
  EXPECT_TRUE(group->SetProviderName("Elvik", TRUE));
  EXPECT_EQ(group->GetProviderName(), CString("Elvik"));
  EXPECT_TRUE(group->IsEmpty());
  // The group is empty by now, so the catalogue name changes without a third box.
  EXPECT_TRUE(group->SetCatalogName("Other", FALSE));
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(Group, RequestedBehavioursMergeByIdAndUnknownNamesAreRefused) {
  CFunctGrp group(catalogue_.get(), "Quenor", "Quenor", "");
  // This object is allocated with new, handed to the group and not deleted by the test. The other
  // two live on the stack and merely change the count of the entry with the same id.
  auto* two = new CKelBehav(catalogue_.get(), CString("AUX"), 2);
  ASSERT_EQ(two->Load(), 1);
  CKelBehav three(catalogue_.get(), CString("AUX"), 3), five(catalogue_.get(), CString("AUX"), 5);
  ASSERT_EQ(three.Load(), 1);
  ASSERT_EQ(five.Load(), 1);
  EXPECT_EQ(group.AddRequestedBehav(two), 2);
  // The result is the merged count, 2 + 3 = 5.
  EXPECT_EQ(group.AddRequestedBehav(&three), 5);
  EXPECT_EQ(group.GetRequestedBehavCount("AUX"), 5);
  // Taking 5 from 5 gives 0 and removes the entry, which is why the same call then answers -1.
  EXPECT_EQ(group.RemoveRequestedBehav(&five), 0);
  EXPECT_EQ(group.RemoveRequestedBehav(&five), -1);
  EXPECT_EQ(group.AddRequestedBehav("SIGNAL", 1), 1);
  EXPECT_EQ(group.AddRequestedBehav("SIGNAL", 2), 3);
  EXPECT_EQ(group.RemoveRequestedBehav("SIGNAL", 1), 2);
  // A name that is not a behaviour is not entered (under id -1 or at all).
  EXPECT_EQ(group.AddRequestedBehav("NOPE", 1), -1);
  // A second unknown name shows that the first left no entry under id -1 for this one to merge
  // with.
  EXPECT_EQ(group.AddRequestedBehav("NADA", 1), -1);
  // SIGNAL is the one entry left, with count 2; AUX went when its count reached 0.
  EXPECT_EQ(group.GetRequestedBehavsCount(), 1);
  EXPECT_EQ(group.GetRequestedBehavCount("NOPE"), -1);
}

TEST_F(Group, RequestedBehaviourDecidesCompleteness) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KE-PLATE:1)"));
  EXPECT_TRUE(group->IsComplete());
  // Nothing in the composition supplies AUX, so the request alone turns a complete group into an
  // incomplete one.
  group->AddRequestedBehav("AUX", 1);
  EXPECT_FALSE(group->IsComplete());
  CFunctGrp empty(catalogue_.get(), "Quenor", "Quenor", "");
  EXPECT_FALSE(empty.IsComplete());
  // An empty group writes a text starting with "#" instead of a composition. SetLabel accepts a
  // text starting with "#" and changes nothing.
  EXPECT_EQ(empty.GetLabel(), CString("#Nouveau groupe fonctionnel"));
}

TEST_F(Group, DeepCopyIsIndependent) {
  std::unique_ptr<CFunctGrp> source(Quenor("3/KM-KLEMME:1(KA-AUX:2)"));
  source->AddRequestedBehav("AUX", 1);
  // The constructor taking a pointer makes the deep copy; the one taking a reference, used further
  // down, does not.
  auto* copy = new CFunctGrp(source.get());
  EXPECT_EQ(copy->GetLabelEx(), source->GetLabelEx());
  EXPECT_NE(copy->GetReference("KA-AUX", nullptr), source->GetReference("KA-AUX", nullptr));
  // A copied reference must point back to the copy, not to the group it came from.
  EXPECT_EQ(copy->GetReference("KA-AUX", nullptr)->GetContainerFunctGrp(), copy);
  EXPECT_EQ(copy->GetRequestedBehavCount("AUX"), 1);
  // The copy goes first, so reading the source's label afterwards would show up any reference the
  // two shared.
  delete copy;
  EXPECT_EQ(source->GetLabel(), CString("3/KM-KLEMME:1(KA-AUX:2)"));
  // The copy constructor makes an empty group.
  CFunctGrp empty(*source);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetCatId(), -1);
}

TEST_F(Group, AssignmentKeepsTheTargetsOwnReferences) {
  std::unique_ptr<CFunctGrp> source(Quenor("1/KM-KLEMME:1(KA-AUX:2)"));
  std::unique_ptr<CFunctGrp> target(Quenor("1/KSKAP-1:1"));
  *target = *source;
  // Assignment adds to the target: its own KSKAP-1 plus the two members of the source make 3.
  EXPECT_EQ(target->GetRefCount(), 3);
  EXPECT_NE(target->GetReference("KSKAP-1", nullptr), nullptr);
  // The added members are new objects, so each group can be destroyed on its own.
  EXPECT_NE(target->GetReference("KM-KLEMME", nullptr), source->GetReference("KM-KLEMME", nullptr));
}

TEST_F(Group, FixedAnswers) {
  CFunctGrp group;
  short id = 9;
  // The cast through int gives the constant its negative value before it widens, so the comparison
  // also holds where long has 64 bits. This call leaves its argument alone, while GetMatchingRef
  // below clears both of its outputs.
  EXPECT_EQ(group.GetMatchingReferenceId(id), static_cast<long>(static_cast<int>(0x8000FFFF)));
  EXPECT_EQ(id, 9);
  CString key = "x";
  CReference dummy;
  CReference* reference = &dummy;
  EXPECT_EQ(group.GetMatchingRef(key, reference), static_cast<long>(static_cast<int>(0x8000FFFF)));
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_EQ(reference, nullptr);
  const struct {
    short bits;
    int shape;
  } shapes[] = {{0x4000, 1}, {static_cast<short>(0x8800), 2}, {0x0800, 3}, {0x0001, 0}};
  // The bit 0x0800 gives shape 3 alone but shape 2 together with 0x8000, so the combination has to
  // be tested before the single bit. 0x4000 gives 1, and a value with none of these bits gives 0.
  for (const auto& s : shapes) EXPECT_EQ(CFunctGrp::ReleaseShape(s.bits), s.shape) << s.bits;
}

}  // namespace
