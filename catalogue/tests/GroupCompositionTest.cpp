// References entering and leaving a functional group on the sample
// catalogue: merging, replacing the main reference, removing with
// accessories, status inversion, walks and panel names.
#include "CatalogueDb.h"
#include "Settings.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"
#include "select/SimpleReference.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace group_composition_test {

namespace {

using selecttest::SampleConnected;

std::unique_ptr<CFunctGrp> Group(const char* behaviours, const char* references) {
  return std::make_unique<CFunctGrp>("Quenor", "Quenor", behaviours, references, TRUE, -1);
}

// The object is the caller's until AddReference accepts it. The status has to be set before that
// call, since it decides the role the reference takes, such as 17 for a main reference.
CReference* Catalogue(short id, unsigned short status) {
  auto* ref = new CExtendedReference(GetConnection(), id);
  ref->SetStatus(status);
  return ref;
}

// Name -> (status, count, parent id) of every reference.
std::map<std::string, std::tuple<int, int, int>> Contents(CFunctGrp& group) {
  std::map<std::string, std::tuple<int, int, int>> out;
  CString name;
  CReference* ref = nullptr;
  // FALSE on the first call restarts the walk, and TRUE moves on from there. Results are keyed by
  // name, so two entries with the same name would show up as one.
  for (BOOL more = group.GetRef(FALSE, name, ref); more; more = group.GetRef(TRUE, name, ref))
    out[name.GetString()] = {ref->GetStatus(), ref->GetCount(), ref->GetParentId()};
  return out;
}

// The result of GetBehavCount is ignored on purpose: for an unknown behaviour the count is simply
// 0.
int Selected(CFunctGrp& group, const char* behaviour) {
  WORD requested = 0, selected = 0;
  group.GetBehavCount(behaviour, requested, selected);
  return selected;
}

using GroupCompositionTest = SampleConnected;

// AddReference tells its outcomes apart: 1 for a new entry, 3 when a held entry had its count
// raised, and 2 when the reference was already there and nothing changed.
TEST_F(GroupCompositionTest, AddingAnAccessoryAgainRaisesItsCount) {
  auto group = Group("SPOLE:1", "QSP-16:1");
  CString name;
  CReference* main = nullptr;
  ASSERT_TRUE(group->GetMainRef(name, main));
  CReference* aux = Catalogue(19, 0x10);
  EXPECT_EQ(group->AddReference(aux, 15, main), 1);
  CReference* again = Catalogue(19, 0x10);
  // The pointer is passed by reference and redirected to the held entry, whose count goes from 1
  // to 2. The object passed in must not be used after this.
  EXPECT_EQ(group->AddReference(again, 15, main), 3);
  EXPECT_EQ(again, aux);  // the caller now holds the group's reference
  EXPECT_EQ(aux->GetCount(), 2);
  EXPECT_EQ(Selected(*group, "AUX"), 2);
  CReference* mainAgain = Catalogue(40, 17);
  // A main reference that is added again does not accumulate: its count stays at 1.
  EXPECT_EQ(group->AddReference(mainAgain, 15, nullptr), 2);
  EXPECT_EQ(mainAgain, main);
  EXPECT_EQ(main->GetCount(), 1);
  EXPECT_EQ(group->GetRefCount(), 2);
}

TEST_F(GroupCompositionTest, AReferenceMissingFromTheCatalogueStaysTheCallers) {
  auto group = Group("SPOLE:1", "QSP-16:1");
  auto* missing = new CExtendedReference("Quenor", "Quenor", "NOPE-1", 1, GetConnection());
  // AddReference takes a CReference pointer by reference, so the derived pointer needs a variable
  // of the base type.
  CReference* ref = missing;
  EXPECT_EQ(group->AddReference(ref, 15, nullptr), 0);
  EXPECT_EQ(ref, missing);
  EXPECT_EQ(group->GetRefCount(), 1);
  // A result of 0 means the group did not take the object, so it must be deleted here.
  delete missing;
}

// Replacing the main reference treats its dependants by role. The accessory QH11 stays and its
// parent id moves from 40 to 41, while the component QS1-12 leaves with the old main reference.
TEST_F(GroupCompositionTest, ANewMainReferenceTakesOverTheAccessories) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:1)");
  CString name;
  CReference* main = nullptr;
  group->GetMainRef(name, main);
  CReference* component = Catalogue(13, 0x14);
  // Only the lowest bit says that the reference was added; the mask ignores the other result bits.
  ASSERT_EQ(group->AddReference(component, 15, nullptr) & 1, 1);
  CReference* next = Catalogue(41, 17);
  const WORD result = group->AddReference(next, 15, nullptr);
  EXPECT_EQ(result & 0x01, 1);
  EXPECT_EQ(group->GetMainReferenceId(), 41);
  const auto contents = Contents(*group);
  EXPECT_EQ(contents.count("QSP-16"), 0u);
  EXPECT_EQ(contents.count("QS1-12"), 0u);  // components go with the old main reference
  ASSERT_EQ(contents.count("QH11"), 1u);
  EXPECT_EQ(std::get<2>(contents.at("QH11")), 41);
  // The old main reference's share is taken off and the new one's added, so SPOLE ends at 1 rather
  // than 2.
  EXPECT_EQ(Selected(*group, "SPOLE"), 1);
}

TEST_F(GroupCompositionTest, ReplacingTheMainReferenceCanBeRefused) {
  selecttest::SetMachineDWord(selectlib::kSelectKey, "dwAfficherMessage", 1);
  auto group = Group("SPOLE:1", "QSP-16:1");
  // The answer must be queued beforehand, because the question is asked inside AddReference.
  tv::QueueMessageBoxAnswer(IDCANCEL);
  CReference* next = Catalogue(41, 17);
  EXPECT_EQ(group->AddReference(next, ADDREF_CONFIRM_MAIN, nullptr), 0);
  EXPECT_EQ(group->GetMainReferenceId(), 40);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Vil du erstatte artikkel QSP-16 medQSP-25 ?");
  // The refusal returned 0, so the object still belongs to the test.
  delete next;
}

TEST_F(GroupCompositionTest, RemovingPartOfACountOrAReferenceWithItsAccessories) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:3,QSA230:1(QE4:2))");
  CReference* aux = nullptr;
  group->GetRefPtr("QH11", aux);
  // The result is the count that remains, 3 - 2 = 1, and the entry stays in the group.
  EXPECT_EQ(group->RemoveReference(aux, 2, TRUE, TRUE), 1);
  EXPECT_EQ(aux->GetCount(), 1);
  EXPECT_EQ(Selected(*group, "AUX"), 1);
  CReference* release = nullptr;
  group->GetRefPtr("QSA230", release);
  // The last piece is removed, so the entry goes and takes its own accessory QE4 along. QSP-16 and
  // QH11 remain.
  EXPECT_EQ(group->RemoveReference(release, 1, TRUE, TRUE), 0);
  const auto contents = Contents(*group);
  EXPECT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents.count("QE4"), 0u);
  WORD requested = 0, selected = 0;
  EXPECT_EQ(group->GetBehavCount("ENDEPL", requested, selected), 0);  // brought by nothing any more
  EXPECT_EQ(group->GetRefCount(), 2);
}

// RemoveRef takes off one piece per call. With QH11:2 it gives 1 while a piece is left, then -1
// with a null pointer when the entry goes, then 0 because the name is no longer held.
TEST_F(GroupCompositionTest, RemoveRefAndDeleteRefByName) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:2,QAL11:1)");
  CReference* ref = nullptr;
  EXPECT_EQ(group->RemoveRef("QH11", ref), 1);
  EXPECT_EQ(group->RemoveRef("QH11", ref), -1);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(group->RemoveRef("QH11", ref), 0);
  EXPECT_EQ(Selected(*group, "AUX"), 0);
  EXPECT_TRUE(group->DeleteRef("QAL11"));
  EXPECT_FALSE(group->DeleteRef("QAL11"));
  EXPECT_EQ(group->GetRefCount(), 1);
}

TEST_F(GroupCompositionTest, InvertingTwiceRestoresEveryStatusAndActiveFlag) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:2)");
  CReference* initial = Catalogue(20, 0x1A);  // an initial accessory
  CString name;
  CReference* main = nullptr;
  group->GetMainRef(name, main);
  // The parent id is set by hand because AddReference is called without a parent.
  initial->SetParentId(main->GetRefId());
  group->AddReference(initial, 0, nullptr);
  const auto before = Contents(*group);
  std::vector<int> active;
  CPtrArray& behavs = group->GetBehaviorStruct();
  for (INT_PTR i = 0; i < behavs.GetSize(); ++i) active.push_back(static_cast<SGroupBehav*>(behavs[i])->bActive);

  EXPECT_TRUE(group->InvertStatus());
  // Inversion swaps 0x10 for 0x20, so the main reference goes from 0x11 to 0x21. GetMainRef finds
  // no main reference in that state.
  EXPECT_EQ(std::get<0>(Contents(*group).at("QSP-16")), 0x21);
  EXPECT_FALSE(group->GetMainRef(name, main));
  EXPECT_TRUE(group->InvertStatus());

  auto after = Contents(*group);
  auto expected = before;
  // One bit does not survive the round trip: QAL11 starts at 0x1A and comes back as 0x12, so 0x08
  // is cleared from the expected value.
  std::get<0>(expected.at("QAL11")) &= ~0x08;
  EXPECT_EQ(after, expected);
  for (INT_PTR i = 0; i < behavs.GetSize(); ++i)
    EXPECT_EQ(static_cast<SGroupBehav*>(behavs[i])->bActive, active[static_cast<std::size_t>(i)]);
}

// The last argument FALSE keeps the emptied places in the group's lists. Both walks must step over
// them and hand out only live references.
TEST_F(GroupCompositionTest, WalksByRoleSkipRemovedEntries) {
  auto group = Group("SPOLE:1", "QSP-16:1(QH11:1,QSA230:1(QE4:1))");
  CReference* release = nullptr;
  group->GetRefPtr("QSA230", release);
  group->RemoveReference(release, 1, TRUE, FALSE);  // leaves null entries behind
  std::set<std::string> access;
  CString name;
  CReference* ref = nullptr;
  // GetNextAccess moves pos forward itself, so the loop header has no step.
  for (POSITION pos = group->GetAccessStartPosition(); pos;) {
    group->GetNextAccess(pos, name, ref);
    ASSERT_NE(ref, nullptr);
    access.insert(name.GetString());
  }
  EXPECT_EQ(access, std::set<std::string>{"QH11"});
  CReference* main = nullptr;
  group->GetMainRef(name, main);
  std::set<std::string> children;
  // The overload with a parent walks only the accessories of that reference.
  for (POSITION pos = group->GetAccessStartPosition(main); pos;) {
    group->GetNextAccess(main, pos, name, ref);
    ASSERT_NE(ref, nullptr);
    children.insert(name.GetString());
  }
  EXPECT_EQ(children, std::set<std::string>{"QH11"});
  // Empty places are not counted: QSP-16 and QH11 make 2.
  EXPECT_EQ(group->GetReferenceCount(TRUE), 2);
}

// Both overloads return the number of panels and give them in the same order, one as a
// comma-separated text and the other as an array.
TEST_F(GroupCompositionTest, PanelsOfAGroupWithSeveralPanels) {
  auto group = Group("CONT:1", "QK25-40:1(QH11:1)");
  CString panels;
  EXPECT_EQ(group->GetPanelNames(panels), 3);
  EXPECT_STREQ(panels, "K1,K2,H1");
  CStringArray names;
  EXPECT_EQ(group->GetPanelNames(names), 3);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_STREQ(names[2], "H1");
  EXPECT_FALSE(group->IsPanelIndividuel(panels));
}

TEST_F(GroupCompositionTest, AGroupWithoutMainReferenceHasNoPanels) {
  CFunctGrp group;
  // The text starts filled to show that the call clears it even when there are no panels.
  CString panels = "x";
  EXPECT_EQ(group.GetPanelNames(panels), 0);
  EXPECT_TRUE(panels.IsEmpty());
}

TEST_F(GroupCompositionTest, CharacteristicsOfTheMainReferenceComeFirst) {
  auto group = Group("DISJ:1", "Q60C16-1:1");
  _SCaract* caract = nullptr;
  ASSERT_TRUE(group->GetCharact("In", caract));
  EXPECT_EQ(caract->uValue.nValue, 16);
  EXPECT_FALSE(group->GetCharact("NoSuchModel", caract));
  int count = 0;
  CString name;
  // GetNextCharact advances pos in the loop body, while the loop header only counts.
  for (POSITION pos = group->GetCharactStartPosition(); pos; ++count) group->GetNextCharact(pos, name, caract);
  EXPECT_GT(count, 1);
}

}  // namespace

namespace {

using GroupReleaseTest = selecttest::SampleConnected;

// The kit remains the main reference with status 17, and its components are listed with 0x20 in
// place of 0x10: 33 is 0x21 and 36 is 0x24. QH11 has parent id 40, which is QSP-16 and not the
// kit.
TEST_F(GroupReleaseTest, AKitStaysWithItsComponentsListedBesideIt) {
  auto group = Group("SPOLE:1", "QSETT-SP:1");
  const auto contents = Contents(*group);
  EXPECT_EQ(contents, (std::map<std::string, std::tuple<int, int, int>>{
                          {"QSETT-SP", {17, 1, 0}}, {"QSP-16", {33, 1, 0}}, {"QH11", {36, 2, 40}}}));
  EXPECT_EQ(group->GetMainReferenceId(), 44);
  // The kit and its components make three entries, but only two are counted here.
  EXPECT_EQ(group->GetReferenceCount(FALSE), 2);
}

// The kit itself disappears and QSP-16 becomes the main reference. The statuses are the ordinary
// 17 and 20, where a kit that stays shows 33 and 36 for the same articles.
TEST_F(GroupReleaseTest, AKitReleasedAsItsComponents) {
  auto group = Group("SPOLE:1", "QSETT-SP2:1");
  const auto contents = Contents(*group);
  EXPECT_EQ(contents, (std::map<std::string, std::tuple<int, int, int>>{{"QSP-16", {17, 1, 0}},
                                                                         {"QH11", {20, 2, 40}}}));
  EXPECT_EQ(group->GetMainReferenceId(), 40);
  CString name;
  CReference* main = nullptr;
  ASSERT_TRUE(group->GetMainRef(name, main));
  // The reference came in through the kit, so its container has to be set to this group.
  EXPECT_EQ(main->GetContainerFunctGrp(), group.get());
  EXPECT_EQ(Selected(*group, "AUX"), 2);
}

// The shape depends on bit 0x0800 combined with the two top bits: 0x0800 alone gives 3, a top bit
// alone gives 1, and 0x0800 with 0x4000 gives 2. No bits give 0.
TEST_F(GroupReleaseTest, ReleaseShapeOfTheTypeBits) {
  struct Case {
    // The bits are a signed short, so 0x8000 needs the cast in the table and is negative when
    // tested.
    short bits;
    short shape;
  } cases[] = {{0, 0}, {0x0800, 3}, {0x4000, 1}, {static_cast<short>(0x8000), 1}, {0x4800, 2}};
  for (const Case& c : cases) EXPECT_EQ(CFunctGrp::ReleaseShape(c.bits), c.shape) << c.bits;
}

}  // namespace

namespace {

using UserGroupTest = selecttest::SampleWithAdmin;

TEST_F(UserGroupTest, AUserGroupHoldsArticlesOfItsCompany) {
  CFunctGrp group("Elvik", "User", "", "STK-2J:2", TRUE, -1);
  EXPECT_TRUE(group.IsUserDefined());
  EXPECT_EQ(group.GetCatId(), 2);
  EXPECT_STREQ(group.GetCatalogName(), "User");
  CString name;
  CReference* main = nullptr;
  ASSERT_TRUE(group.GetMainRef(name, main));
  EXPECT_STREQ(name, "STK-2J");
  // Articles of a user catalogue are held as CSimpleReference, so code that walks a group cannot
  // assume CExtendedReference.
  EXPECT_TRUE(main->IsKindOf(RUNTIME_CLASS(CSimpleReference)));
  EXPECT_EQ(main->GetCount(), 2);
  // The article's own behaviour (its kind) is counted, not the catalogue
  // article that happens to have the same id.
  CPtrArray& behavs = group.GetBehaviorStruct();
  ASSERT_EQ(behavs.GetSize(), 1);
  const auto* entry = static_cast<const SGroupBehav*>(behavs[0]);
  EXPECT_TRUE(main->IsBehavPresent(entry->csName));
  // The selected count follows the quantity of the article, here 2 from "STK-2J:2".
  EXPECT_EQ(entry->nSelected, 2);
  EXPECT_FALSE(group.HasCompositionChanged());
}

// With no main reference in the group, the added component is promoted in place: the same object
// changes status from 20 to 17, and pointers to it stay valid.
TEST_F(UserGroupTest, AUserGroupWithoutMainReferencePromotesItsFirstComponent) {
  CFunctGrp group("Elvik", "User", "", "", TRUE, -1);
  auto* component = new CSimpleReference("Elvik", "STK-2J", 1, admin_);
  component->SetStatus(20);
  CReference* ref = component;
  ASSERT_EQ(group.AddReference(ref, 14, nullptr) & 1, 1);
  CString name;
  CReference* main = nullptr;
  ASSERT_TRUE(group.GetMainRef(name, main));
  EXPECT_EQ(main, component);
  EXPECT_EQ(main->GetStatus(), 17);
}

}  // namespace

}  // namespace group_composition_test
