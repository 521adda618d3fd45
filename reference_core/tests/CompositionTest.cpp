// References entering and leaving a functional group.
#include <memory>

#include "GroupDb.h"

namespace {

using kelvanetest::GroupDatabases;

class Composition : public GroupDatabases {
 protected:
  // The result is a raw pointer that the caller owns until a group accepts it. When AddReference
  // refuses it, the test still has the object and can delete it or offer it again.
  CReference* Loaded(short id) {
    auto* reference = new CExtendedReference(catalogue_.get(), id);
    EXPECT_TRUE(reference->Get());
    return reference;
  }
};

// A group text gives each article as name:count, with its children in parentheses. KA-AUX is there
// once and comes in again with count 2, so the member ends at 3 and the group still has two
// references.
TEST_F(Composition, SameAccessoryTwiceUnderOneParentIsMerged) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1)"));
  CReference* main = group->GetReference("KM-KLEMME", nullptr);
  CReference* aux = Loaded(54);
  aux->SetCount(static_cast<short>(-1), 2);
  EXPECT_EQ(group->AddReference(aux, 0, main), 3);
  // AddReference may redirect the pointer it is given, so after a merge aux has to be the group's
  // member.
  EXPECT_EQ(aux, group->GetReference("KA-AUX", nullptr));
  EXPECT_EQ(aux->GetCount(main), 3);
  EXPECT_EQ(group->GetRefCount(), 2);
}

// The result 2 lacks bit 1, which the successful additions in these tests have. The pointer is
// left alone and the refused object remains the caller's to delete.
TEST_F(Composition, EqualMainReferenceIsNotAdded) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1"));
  CReference* again = Loaded(50);
  EXPECT_EQ(group->AddReference(again, 0, nullptr), 2);
  EXPECT_NE(again, group->GetReference("KM-KLEMME", nullptr));
  delete again;
  EXPECT_EQ(group->GetRefCount(), 1);
}

TEST_F(Composition, ReplacingTheMainReferenceAsksAndMovesItsChildren) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1,KE-PLATE:1)"));
  CReference* other = Loaded(51);
  // Answers are queued by a fragment of the message. Cancelling gives 0 and leaves all three
  // references in place, so the same object can be offered again below.
  tv::QueueMessageBoxAnswer("inneholder allerede en hovedartikke", IDCANCEL);
  EXPECT_EQ(group->AddReference(other, 2, nullptr), 0);
  EXPECT_EQ(group->GetRefCount(), 3);
  tv::QueueMessageBoxAnswer("inneholder allerede en hovedartikke", IDOK);
  // Another behaviour family: KE-PLATE is no access of KM-NEVER and leaves.
  EXPECT_EQ(group->AddReference(other, 2, nullptr), 5);
  EXPECT_EQ(group->GetRefCount(), 2);
  EXPECT_EQ(group->GetReference("KM-KLEMME", nullptr), nullptr);
  EXPECT_EQ(group->GetReference("KE-PLATE", nullptr), nullptr);
  EXPECT_TRUE(group->GetReference("KA-AUX", nullptr)->IsChildOf(other));
  EXPECT_EQ(group->GetLabel(), CString("1/KM-NEVER:1(KA-AUX:1)"));
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  // The question names the present article by its full key and the new one by its name alone.
  EXPECT_NE(shown[0].find("Vil du erstatte Quenor/Quenor/KM-KLEMME med KM-NEVER ?"), std::string::npos);
}

TEST_F(Composition, ReferenceOfAnotherCatalogueEmptiesTheGroup) {
  CFunctGrp other(catalogue_.get(), "Quenor", "Quenor", "");
  // Catalogue 7 differs from the article's catalogue 1. The group takes over the id and name of
  // the article's catalogue, and the result has bit 8 beside bit 1.
  other.SetCatalogId(7, FALSE);
  CReference* main = Loaded(50);
  const WORD result = other.AddReference(main, 0, nullptr);
  EXPECT_TRUE(result & 8);
  EXPECT_TRUE(result & 1);
  EXPECT_EQ(other.GetCatId(), 1);
  EXPECT_EQ(other.GetCatalogName(), CString("Quenor"));
  EXPECT_EQ(other.GetRefCount(), 1);
}

// The group receives the three components in place of the set. KM-KLEMME becomes the main
// reference and the other two are entered beneath it with component status.
TEST_F(Composition, CompositeIsReleasedAsItsThreeComponents) {
  CFunctGrp group(catalogue_.get(), "Quenor", "Quenor", "");
  CReference* set = Loaded(52);
  EXPECT_EQ(set->GetReleaseShape(), RELEASE_2);
  EXPECT_TRUE(group.AddReference(set, 0, nullptr) & 1);
  ASSERT_EQ(group.GetRefCount(), 3);
  CReference* first = group.GetReference("KM-KLEMME", nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStatus(), STATUS_MAIN | STATUS_ACTIVE);
  for (const char* name : {"KE-PLATE", "KA-AUX"}) {
    CReference* component = group.GetReference(name, first);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component->GetStatus(), STATUS_COMPONENT | STATUS_ACTIVE) << name;
  }
  // The set stays the caller's, with its own components.
  EXPECT_EQ(set->GetComponentCount(), 3);
  EXPECT_EQ(group.GetReference("KSETT-3", nullptr), nullptr);
  delete set;
  // The walk over the components leaves out the main reference, hence two and not three.
  POSITION pos = group.GetComponentStartPosition();
  int components = 0;
  while (pos) {
    CString key;
    CReference* component = nullptr;
    group.GetNextComponent(pos, key, component);
    ++components;
  }
  EXPECT_EQ(components, 2);
}

TEST_F(Composition, RemovingPartOfACountAndThenTheSubtree) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:3(KE-PLATE:1))"));
  CReference* main = group->GetReference("KM-KLEMME", nullptr);
  CReference* aux = group->GetReference("KA-AUX", nullptr);
  // Taking 1 from a count of 3 answers with the 2 that remain, and the child KE-PLATE stays.
  EXPECT_EQ(group->RemoveReference(main, aux, 1, FALSE, TRUE), 2);
  EXPECT_EQ(group->GetRefCount(), 3);
  // A count of 0 removes the article entirely. KE-PLATE hangs below it and goes too, which brings
  // the group from three references to one.
  EXPECT_EQ(group->RemoveReference(main, aux, 0, FALSE, TRUE), 0);
  EXPECT_EQ(group->GetRefCount(), 1);
  EXPECT_EQ(group->GetLabel(), CString("1/KM-KLEMME:1"));
  EXPECT_EQ(group->RemoveReference(nullptr, main, 0, TRUE, TRUE), 0);
  EXPECT_TRUE(group->IsEmpty());
}

BOOL ChooseFirst(CFunctGrp&, CReference*, const CArray<CReference*, CReference*>& parents, CReference*& chosen) {
  chosen = parents.GetSize() == 2 ? parents[0] : nullptr;
  return chosen != nullptr;
}

TEST_F(Composition, SeveralParentsAreChosenThroughTheHook) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1(KE-PLATE:1),KE-PLATE:1)"));
  CReference* plate = group->GetReference("KE-PLATE", nullptr);
  ASSERT_EQ(plate->GetParentCount(), 2);
  // No parent is given, the article has two and nobody chooses, so nothing is removed. The result
  // is 0 here as well as after a complete removal, so the parent count is what tells them apart.
  EXPECT_EQ(group->RemoveReference(nullptr, plate, 0, FALSE, TRUE), 0);
  EXPECT_EQ(plate->GetParentCount(), 2);
  CFunctGrp::m_static_pfnChooseParent = ChooseFirst;
  // With a choice made, one of the two links is cut. The article stays in the group because the
  // other parent still holds it.
  EXPECT_EQ(group->RemoveReference(nullptr, plate, 0, FALSE, TRUE), 0);
  EXPECT_EQ(plate->GetParentCount(), 1);
  EXPECT_EQ(group->GetRefCount(), 3);
  // A single parent needs no choice: the hook would refuse one candidate, yet the article leaves
  // the group.
  EXPECT_EQ(group->RemoveReference(nullptr, plate, 0, FALSE, TRUE), 0);
  EXPECT_EQ(group->GetRefCount(), 2);
}

TEST_F(Composition, MainAddedAgainWithoutParentMergesIntoTheMember) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KSKAP-1:1(KSKAP-T:1)"));
  CReference* member = group->GetReference("KSKAP-T", nullptr);
  CReference* again = Loaded(56);
  EXPECT_TRUE(group->AddReference(again, 0, nullptr) & 1);
  // The pointer now leads to the existing member, not to the object loaded above. That member
  // rises from child to main reference and the former main KSKAP-1 leaves the group.
  EXPECT_EQ(again, member);
  EXPECT_EQ(group->GetRefCount(), 1);
  EXPECT_EQ(member->GetStatus(), STATUS_MAIN | STATUS_ACTIVE);
  EXPECT_EQ(group->GetLabel(), CString("1/KSKAP-T:1"));
}

TEST_F(Composition, WithdrawnReferenceMayGiveWayToItsSubstitute) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/QSP-16:1"));
  CReference* withdrawn = Loaded(42);
  ASSERT_EQ(withdrawn->GetState(), STATE_2);
  tv::QueueMessageBoxAnswer("men det finnes en erstatning", IDYES);
  EXPECT_TRUE(group->AddReference(withdrawn, 1, nullptr) & 1);
  // Accepting the substitute turns the object itself into QSP-25; the pointer stays the same and
  // is the one the group holds.
  EXPECT_EQ(withdrawn->GetName(), CString("QSP-25"));
  EXPECT_EQ(group->GetReference("QSP-25", nullptr), withdrawn);
  CReference* again = Loaded(42);
  // Declining the substitute leads to a second question, whether to keep the withdrawn article.
  // Two refusals give 0, and with the one message from before three have been shown.
  tv::QueueMessageBoxAnswer("men det finnes en erstatning", IDNO);
  tv::QueueMessageBoxAnswer("Vil du allikevel beholde den", IDNO);
  EXPECT_EQ(group->AddReference(again, 1, nullptr), 0);
  EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(Composition, WalksByRole) {
  std::unique_ptr<CFunctGrp> only(Quenor("1/KM-KLEMME:1"));
  EXPECT_EQ(only->GetAccessStartPosition(), nullptr);
  // TRUE includes the main reference in the count and FALSE leaves it out, so a group of one gives
  // 1 and 0.
  EXPECT_EQ(only->GetReferenceCount(TRUE), 1);
  EXPECT_EQ(only->GetReferenceCount(FALSE), 0);
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:2,KE-PLATE:1)"));
  CReference* main = group->GetReference("KM-KLEMME", nullptr);
  int children = 0;
  // The start position belongs to the given parent, and the same parent must be passed to each
  // step of the walk.
  POSITION pos = group->GetAccessStartPosition(main);
  while (pos) {
    CString key;
    CReference* child = nullptr;
    group->GetNextAccess(main, pos, key, child);
    EXPECT_TRUE(child->IsChildOf(main));
    ++children;
  }
  EXPECT_EQ(children, 2);
  EXPECT_EQ(group->GetBehavCount("AUX"), 2);
  EXPECT_EQ(group->GetBehavCount(static_cast<short>(11)), 1);
  CFunctGrp empty;
  EXPECT_EQ(empty.GetBehavCount("AUX"), 0);
}

TEST_F(Composition, CharacteristicsOfMainAndAccessories) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1)"));
  // The record is handed out through the pointer argument. An unknown name is answered with FALSE,
  // so the result has to be checked before the record is used.
  _SCaract* record = nullptr;
  ASSERT_TRUE(group->GetCharact("KTempOmr", record));
  EXPECT_EQ(record->uValue.l3.lValue2, 20);
  EXPECT_FALSE(group->GetCharact("Nope", record));
}

TEST_F(Composition, EquivalentCatalogueArticle) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KE-PLATE:2,KA-AUX:1)"));
  // The group holds articles 50, 53 and 54 with the quantities 1, 2 and 1, which is the make-up of
  // set 52, KSETT-3. The order of the children in the text does not matter. The article returned
  // is the caller's to delete.
  std::unique_ptr<CExtendedReference> set(group->GetEquivalentReference());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetName(), CString("KSETT-3"));
}

}  // namespace
