// Behaviours, family members and use counts.
#include "KelvaneDb.h"
#include "kelvane/FamilyBehav.h"
#include "kelvane/KelBehav.h"
#include "kelvane/ReferenceObject.h"

namespace {

using kelvanetest::SampleDatabases;

// When both ids are set they alone decide, so 5 "-Device" equals 5 "-Recep". With -1 on either
// side the names decide without regard to case, so -1 "-Termin" equals 7 "-termin". An empty name
// then matches nothing, not even another empty one, and is not less either.
TEST(KelBehav, EqualityAndOrderFollowIdsThenNamesWithoutCase) {
  struct Case {
    short idA;
    const char* nameA;
    short idB;
    const char* nameB;
    BOOL equal;
    BOOL less;
  } cases[] = {
      {5, "-Device", 5, "-Recep", TRUE, FALSE},
      {5, "", 7, "", FALSE, TRUE},
      {-1, "-Termin", 7, "-termin", TRUE, FALSE},
      {-1, "-Device", -1, "-Recep", FALSE, TRUE},
      {-1, "", -1, "", FALSE, FALSE},
      {-1, "", 7, "-Termin", FALSE, FALSE},
      {7, "-Termin", -1, "", FALSE, FALSE},
  };
  for (const Case& c : cases) {
    CKelBehav a(nullptr, c.idA, 0), b(nullptr, c.idB, 0);
    // The constructors used here take an id or a name, so a case with both is built from the name
    // and given its id afterwards. The comma keeps both steps under the if.
    if (*c.nameA) a = CKelBehav(nullptr, CString(c.nameA), 0), a.SetId(c.idA);
    if (*c.nameB) b = CKelBehav(nullptr, CString(c.nameB), 0), b.SetId(c.idB);
    EXPECT_EQ(a == b, c.equal) << c.idA << c.nameA << " / " << c.idB << c.nameB;
    EXPECT_EQ(a < b, c.less) << c.idA << c.nameA << " / " << c.idB << c.nameB;
  }
}

TEST(KelBehav, FormatStringIsNameEqualsCount) {
  EXPECT_STREQ(CKelBehav(nullptr, CString("-Device"), 3).FormatString(), "-Device=3");
}

TEST_F(SampleDatabases, BehaviourLoadsByNameByIdAndReportsMissingRows) {
  CKelBehav byName(catalogue_.get(), CString("-Recep"), 1);
  EXPECT_EQ(byName.Load(), 1);
  // The object was built from the name alone; Load fills in the id and the label from the row.
  EXPECT_EQ(byName.GetId(), 37);
  EXPECT_STREQ(byName.GetLabel(), "Mottaker");

  CKelBehav byId(catalogue_.get(), static_cast<short>(5), 0);
  EXPECT_EQ(byId.Load(), 1);
  EXPECT_STREQ(byId.GetName(), "-BusBar");

  CKelBehav missing(catalogue_.get(), static_cast<short>(999), 0);
  EXPECT_EQ(missing.Load(), 100);
  EXPECT_STREQ(missing.GetName(), "");

  CKelBehav nameless(catalogue_.get(), CString(), 0);
  // An empty name gives 0, which differs from the 100 of a search that found no row.
  EXPECT_EQ(nameless.Load(), 0);
}

TEST_F(SampleDatabases, FamilyMemberLoadsItsQuantityAndCopiesItsFamily) {
  CFamilyBehav member(catalogue_.get(), 8, 14, 5);
  // The main flag was passed as 5, so a non-zero value other than TRUE must count as main too.
  EXPECT_TRUE(member.IsMain());
  EXPECT_EQ(member.Load(), 1);
  EXPECT_STREQ(member.GetName(), "AUX");
  // The quantity comes from the row; the constructor was not given one.
  EXPECT_EQ(member.GetCount(), 2);

  CFamilyBehav other;
  EXPECT_FALSE(other.IsMain());
  other = member;
  EXPECT_EQ(other.GetFamilyId(), 14);
  EXPECT_TRUE(other.IsMain());
  EXPECT_EQ(CFamilyBehav(catalogue_.get(), 8, 99, FALSE).Load(), 100);
}

// Reports its own destruction through a flag held by reference, so the flag must outlive the
// object.
class Counted : public CReferenceObject {
 public:
  explicit Counted(bool& deleted) : deleted_(deleted) {}
  ~Counted() override { deleted_ = true; }

 private:
  bool& deleted_;
};

// The count starts at zero: two upcounts make it 2, the first downcount leaves 1, and the second
// reaches 0 and deletes the object. It must therefore come from new, and the pointer is not to be
// used after the last downcount.
TEST(ReferenceObject, LastDowncountDeletesTheObject) {
  bool deleted = false;
  auto* object = new Counted(deleted);
  object->upcount();
  object->upcount();
  object->downcount();
  EXPECT_FALSE(deleted);
  object->downcount();
  EXPECT_TRUE(deleted);
}

}  // namespace
