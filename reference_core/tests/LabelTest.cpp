// Labels of functional groups written and read, comparison and panel names.
#include <memory>

#include "GroupDb.h"

namespace {

using kelvanetest::GroupDatabases;

using Labels = GroupDatabases;

// The casts through int make these codes negative before they widen, as the returned codes are, so
// they compare equal where long has 64 bits.
constexpr long kUnavailable = static_cast<long>(static_cast<int>(0xA0000001));
constexpr long kNotLoaded = static_cast<long>(static_cast<int>(0xE0000000));

// The label is trimmed in place. Blanks go only beside a separator; the one inside "A B" is part
// of a name and stays.
TEST(LabelText, TrimmingRemovesBlanksAroundSeparators) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {" 3 / A : 1 ( B : 2 ) ", "3/A:1(B:2)"},
      {"2/A B:1", "2/A B:1"},
      {"1 /P1/ Cat1 /A:1", "1/P1/Cat1/A:1"},
      {"", ""},
  };
  for (const auto& c : cases) {
    CString label = c.in;
    CFunctGrp::TrimLabel(label);
    EXPECT_EQ(label, CString(c.out)) << c.in;
  }
}

TEST(LabelText, UserCatalogueInTheThirdPiece) {
  const struct {
    const char* label;
    BOOL user;
  } cases[] = {{"1/P1/User/A:1", TRUE}, {"#x/y/User", FALSE}, {"1/P1/user/A:1", FALSE}, {"P1/User", FALSE}};
  // The label is cut at the slashes and the third piece must be exactly "User", in this letter
  // case. A leading "#" rules the label out even when that piece fits, and "P1/User" has no third
  // piece.
  for (const auto& c : cases) EXPECT_EQ(CFunctGrp::IsLabelExUserDefined(c.label), c.user) << c.label;
}

TEST_F(Labels, NestedLabelIsReadAndWrittenBack) {
  std::unique_ptr<CFunctGrp> group(Quenor("2/KM-KLEMME:1(KA-AUX:2,KE-PLATE:1(KSKAP-1:1))"));
  EXPECT_EQ(group->GetCount(), 2u);
  // The members are counted at whatever depth they stand, here four names on three levels; their
  // quantities play no part.
  EXPECT_EQ(group->GetRefCount(), 4);
  const CString label = group->GetLabel();
  // The children come in the order of the map walk.
  EXPECT_TRUE(label == "2/KM-KLEMME:1(KA-AUX:2,KE-PLATE:1(KSKAP-1:1))" ||
              label == "2/KM-KLEMME:1(KE-PLATE:1(KSKAP-1:1),KA-AUX:2)")
      << label.GetString();
  // Mid(2) drops the "2/" so that provider and catalogue can be put in between. It relies on the
  // group's count having one digit.
  EXPECT_EQ(group->GetLabelEx(), "2/Quenor/Quenor/" + label.Mid(2));
}

TEST_F(Labels, BlanksAreTrimmedAndTheSameCompositionChangesNothing) {
  std::unique_ptr<CFunctGrp> group(Quenor(" 3 / KM-KLEMME : 1 ( KA-AUX : 2 ) "));
  EXPECT_EQ(group->GetCount(), 3u);
  EXPECT_EQ(group->GetLabel(), CString("3/KM-KLEMME:1(KA-AUX:2)"));
  CReference* aux = group->GetReference("KA-AUX", nullptr);
  // Names are compared without regard to case. As the composition is the same, the existing
  // objects stay, and a pointer such as aux remains valid for its holder.
  EXPECT_EQ(group->SetLabel("3/km-klemme:1(ka-aux:2)", FALSE, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(group->GetReference("KA-AUX", nullptr), aux);
  // A text starting with "#" counts as success but leaves the group as it is.
  EXPECT_EQ(group->SetLabel("#anything", FALSE, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(group->GetRefCount(), 2);
}

TEST_F(Labels, CountOutsideTheRangeIsOne) {
  // A count that is out of range, not a number or absent is replaced by 1; the rest of the label
  // is still read.
  for (const char* label : {"-5/KM-KLEMME:1", "99999/KM-KLEMME:1", "x/KM-KLEMME:1", "KM-KLEMME:1"}) {
    std::unique_ptr<CFunctGrp> group(Quenor(label));
    EXPECT_EQ(group->GetCount(), 1u) << label;
    EXPECT_EQ(group->GetRefCount(), 1) << label;
  }
  std::unique_ptr<CFunctGrp> group(Quenor("32000/KM-KLEMME:1"));
  EXPECT_EQ(group->GetCount(), 32000u);
}

TEST_F(Labels, FailuresAreReportedByNameAndParent) {
  const struct {
    const char* label;
    int goOn;
    long code;
    const char* unavailable;
    int members;
  } cases[] = {
      {"1/KE-PLATE:1", TRUE, kUnavailable, "KE-PLATE", 0},  // an accessory as main reference
      {"1/NOPE:1", TRUE, kUnavailable, "NOPE", 0},
      {"1/KM-KLEMME:1(NOPE:1,KA-AUX:1)", TRUE, kUnavailable, "NOPE", 2},
      {"1/KM-KLEMME:1(NOPE:1,KA-AUX:1)", FALSE, kUnavailable, "NOPE", 1},
      {"1/KM-KLEMME:1(NOPE:1(KA-AUX:1),KE-PLATE:1)", TRUE, kUnavailable, "NOPE", 2},
      {"1/KM-KLEMME:1(KA-AUX:0,KE-PLATE:1)", TRUE, 0, "", 2},
  };
  // With goOn TRUE a failed item is skipped together with its children and the reading continues
  // with its siblings: in the fifth row KA-AUX is lost with NOPE, but KE-PLATE is entered. With
  // FALSE it stops at the failure, which leaves KM-KLEMME alone. A quantity of 0, as in the last
  // row, is no failure.
  for (const auto& c : cases) {
    CFunctGrp group(catalogue_.get(), "Quenor", "Quenor", "");
    // The old texts show that both outputs are cleared, also when there is nothing to report.
    CString unavailable = "old", refused = "old";
    CArray<CReference*, CReference*> parents;
    EXPECT_EQ(group.SetLabel(c.label, c.goOn, &unavailable, &refused, &parents), c.code) << c.label;
    EXPECT_EQ(unavailable, CString(c.unavailable)) << c.label;
    EXPECT_TRUE(refused.IsEmpty()) << c.label;
    EXPECT_EQ(group.GetRefCount(), c.members) << c.label;
    if (c.code != 0) {
      ASSERT_EQ(parents.GetSize(), 1) << c.label;
      // The parent is recorded for each failure. It is null when the main reference itself failed,
      // and then the group has no members either.
      EXPECT_EQ(parents[0] == nullptr, c.members == 0) << c.label;
    }
  }
  // Failures are told through the code and the outputs, without a message box.
  EXPECT_TRUE(Shown().empty());
}

constexpr long kRefused = static_cast<long>(static_cast<int>(0xA0000002));

TEST_F(Labels, AnItemNamingOneOfItsAncestorsIsRefused) {
  // KM-KLEMME comes back two levels below itself, and KE-PLATE directly below itself. Entering
  // either would close a circle in the composition.
  const char* label = "1/KM-KLEMME:1(KA-AUX:1(KM-KLEMME:1),KE-PLATE:1(KE-PLATE:2))";
  CFunctGrp group(catalogue_.get(), "Quenor", "Quenor", "");
  CString unavailable, refused;
  EXPECT_EQ(group.SetLabel(label, TRUE, &unavailable, &refused, nullptr), kRefused);
  // The refused names are joined with a comma in the order of reading. The first occurrences of
  // both stay, so with KA-AUX the group has three members.
  EXPECT_EQ(refused, CString("KM-KLEMME,KE-PLATE"));
  EXPECT_TRUE(unavailable.IsEmpty());
  EXPECT_EQ(group.GetRefCount(), 3);
  CReference* main = Member(group, "KM-KLEMME");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetParentCount(), 1) << "the main reference is nobody's child";
  EXPECT_EQ(Member(group, "KE-PLATE")->GetCount(Member(group, "KE-PLATE")), 0);
  const CString written = group.GetLabel();
  EXPECT_TRUE(written == "1/KM-KLEMME:1(KA-AUX:1,KE-PLATE:1)" || written == "1/KM-KLEMME:1(KE-PLATE:1,KA-AUX:1)")
      << written.GetString();
  // Without going on, the reading stops there.
  CFunctGrp stopped(catalogue_.get(), "Quenor", "Quenor", "");
  EXPECT_EQ(stopped.SetLabel(label, FALSE, nullptr, nullptr, nullptr), kRefused);
  // The reading ends at the inner KM-KLEMME, after the main reference and KA-AUX and before
  // KE-PLATE is reached.
  EXPECT_EQ(stopped.GetRefCount(), 2);
}

TEST_F(Labels, AReferenceAmongItsOwnDescendantsIsWrittenOnce) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1(KA-AUX:1,KE-PLATE:1)"));
  CReference* main = Member(*group, "KM-KLEMME");
  // A damaged composition: the main reference under both of its children.
  // Each level of the walk would double the work.
  main->IncrementReference(Member(*group, "KA-AUX"), 1);
  main->IncrementReference(Member(*group, "KE-PLATE"), 1);
  const CString written = group->GetLabel();
  EXPECT_TRUE(written == "1/KM-KLEMME:3(KA-AUX:1,KE-PLATE:1)" || written == "1/KM-KLEMME:3(KE-PLATE:1,KA-AUX:1)")
      << written.GetString();
}

TEST_F(Labels, ExtendedLabelNamesTheCatalogue) {
  CFunctGrp group(catalogue_.get(), "", "", "");
  // This label has no count, so it is taken as 1. The catalogue does not exist in the sample,
  // which gives the code for not loaded, yet the names from the label are kept.
  EXPECT_EQ(group.SetLabelEx("P1/Cat1/A:1", FALSE, nullptr, nullptr, nullptr), kNotLoaded);
  EXPECT_EQ(group.GetCount(), 1u);
  EXPECT_EQ(group.GetProviderName(), CString("P1"));
  EXPECT_EQ(group.GetCatalogName(), CString("Cat1"));
  // The leading 1 selects the extended form. The catalogue named there replaces the one from the
  // failed call, and the group then has a valid id again.
  EXPECT_EQ(group.SetLabel(1, "4/Quenor/Quenor/KM-KLEMME:1(KE-PLATE:1)", FALSE, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(group.GetCount(), 4u);
  EXPECT_EQ(group.GetCatId(), 1);
  EXPECT_EQ(group.GetLabelEx(), CString("4/Quenor/Quenor/KM-KLEMME:1(KE-PLATE:1)"));
}

TEST_F(Labels, TwoItemsWithoutParentLeaveTheSecondAsMain) {
  // The label has neither a group count nor quantities, and both default to 1. The comma separates
  // two items on the top level, where one main reference has room, so the second takes the place
  // of the first.
  CFunctGrp group(catalogue_.get(), "Quenor", "Quenor", "KM-KLEMME,KSKAP-1");
  EXPECT_EQ(group.GetRefCount(), 1);
  EXPECT_EQ(group.GetLabel(), CString("1/KSKAP-1:1"));
}

TEST_F(Labels, CompareIgnoresInsertionOrder) {
  std::unique_ptr<CFunctGrp> a(Quenor("1/KM-KLEMME:1(KA-AUX:1,KE-PLATE:1)"));
  std::unique_ptr<CFunctGrp> b(Quenor("1/KM-KLEMME:1(KE-PLATE:1,KA-AUX:1)"));
  std::unique_ptr<CFunctGrp> c(Quenor("1/KM-KLEMME:1(KA-AUX:1)"));
  EXPECT_EQ(a->Compare(b.get()), FG_SAME);
  EXPECT_EQ(a->Compare(c.get()), FG_OTHER_COMPOSITION);
  EXPECT_TRUE(*a == *b);
  EXPECT_FALSE(*a == *c);
  CFunctGrp other(admin_.get(), "Elvik", "User", "LED-DL12:1");
  EXPECT_EQ(other.GetRefCount(), 1);
  // The different catalogue is what gets reported, although the compositions differ as well.
  EXPECT_EQ(a->Compare(&other), FG_OTHER_CATALOGUE);
  EXPECT_TRUE(a->HasCompositionChanged());
  CFunctGrp empty;
  EXPECT_FALSE(empty.HasCompositionChanged());
}

TEST_F(Labels, PanelsPerReferenceOrForTheWholeGroup) {
  std::unique_ptr<CFunctGrp> enclosure(Quenor("1/KSKAP-1:1(KE-PLATE:1)"));
  CString names;
  // Here each member brings its own panel, S1 from the enclosure and E1 from the plate, and the
  // names are joined with a comma.
  EXPECT_TRUE(enclosure->IsPanelIndividuel(names));
  EXPECT_EQ(names, CString("S1,E1"));
  CStringArray pieces;
  EXPECT_EQ(enclosure->GetPanelNames(pieces), 2);
  ASSERT_EQ(pieces.GetSize(), 2);
  EXPECT_EQ(pieces[1], CString("E1"));

  std::unique_ptr<CFunctGrp> trunk(Quenor("1/KSKAP-T:1"));
  EXPECT_EQ(trunk->GetPanelNames(names), 2);
  EXPECT_EQ(names, CString("T1,T2"));
  // From the cache, also after the rows are gone.
  OnCatalogue("DELETE FROM RefGrpPanels WHERE nIdRefGrp = 22");
  // The first call above has already read the names, so deleting the rows makes no difference to
  // this group.
  EXPECT_EQ(trunk->GetPanelNames(names), 2);
  // The panels belong to the group as a whole, so the answer is FALSE, but the names are still
  // filled in.
  EXPECT_FALSE(trunk->IsPanelIndividuel(names));
  EXPECT_EQ(names, CString("T1,T2"));
  CFunctGrp empty;
  // A group without members answers -1 rather than a number of names.
  EXPECT_EQ(empty.GetPanelNames(names), -1);
  EXPECT_FALSE(empty.IsPanelIndividuel(names));
}

}  // namespace
