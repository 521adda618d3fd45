// User-catalogue articles on the sample admin database: kinds and their one
// behaviour, the row's round trip through Add and Modify, Delete's refusal
// of macro articles, and the reference group of the sister reference.
#include "CatalogueDb.h"

#include "select/SimpleReference.h"
#include "sqelta/Query.h"

#include <cstring>

using selecttest::SampleWithAdmin;

namespace {

// Gives the database tests a row count read by a query of its own, so that Add and Delete are
// checked against the table and not against the object's own answer.
class SimpleReferenceDb : public SampleWithAdmin {
 protected:
  // Starts from -1, which no count can give, so a failed query is not mistaken for an empty table.
  // EXPECT is used because GoogleTest's ASSERT macros cannot stand in a function that returns a
  // value.
  long Rows(const char* text) {
    LONG n = -1;
    CQuery query(admin_);
    EXPECT_EQ(query.SelectOne(text, &n), 1) << text;
    return n;
  }
};

TEST_F(SimpleReferenceDb, EveryKindGivesItsOneBehaviourTheLowestKindBitWinning) {
  const struct {
    short id;
    const char* behaviour;
  } cases[] = {
      {1, "-Device"}, {2, "-EIB"},    {4, "-Enclosu"}, {7, "-Trunk"}, {8, "-Rail"},   {9, "-Upright"},
      {10, "-BusBar"}, {11, "-Termin"}, {12, "-Recep"}, {13, "-Device"},
  };
  for (const auto& c : cases) {
    CSimpleReference ref(admin_, c.id);
    EXPECT_EQ(ref.IsBehavPresent(c.behaviour), 1) << c.id;
    EXPECT_EQ(ref.GetBehavCount(), 1) << c.id;
    EXPECT_STREQ(ref.GetCatalogName(), "User");
  }
}

// Without a kind there is nothing to walk: the start position is null, and Complete answers 0
// where the article with a behaviour below gives 1.
TEST_F(SimpleReferenceDb, AnArticleWithoutKindHasNoBehaviour) {
  CSimpleReference ref(admin_, 14);
  EXPECT_STREQ(ref.GetName(), "DIVERSE");
  EXPECT_EQ(ref.IsBehavPresent("-Device"), 0);
  EXPECT_EQ(ref.GetBehavCount(), 0);
  EXPECT_EQ(ref.GetBehavStartPosition(), nullptr);
  EXPECT_EQ(ref.Complete(), 0);
}

TEST_F(SimpleReferenceDb, TheBehaviourIsLoadedOnceSoItsCountStaysOne) {
  CSimpleReference ref(admin_, 8);
  // Asking repeatedly must not add the behaviour again; the walk below would then find a second
  // entry.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ref.IsBehavPresent("-Rail"), 1);
  EXPECT_EQ(ref.Complete(), 1);
  POSITION pos = ref.GetBehavStartPosition();
  ASSERT_NE(pos, nullptr);
  CString name, label;
  short count = 0;
  // GetNextBehav moves pos on as it reads, so a null pos afterwards proves that this entry was the
  // last.
  ref.GetNextBehav(pos, name, label, count);
  EXPECT_STREQ(name, "-Rail");
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(label.IsEmpty());
  EXPECT_EQ(pos, nullptr);
}

TEST_F(SimpleReferenceDb, TheRowIsReadWhole) {
  CSimpleReference ref(admin_, 10);
  EXPECT_EQ(ref.GetTypeBits(), 0x400000UL);
  EXPECT_STREQ(ref.GetName(), "SAML-63");
  EXPECT_STREQ(ref.GetLocalReference(), "EL 1370063");
  EXPECT_EQ(ref.GetProvider(), 2);
  EXPECT_EQ(ref.GetFunction(), 4);
  EXPECT_EQ(ref.GetFamily(), 12);
  EXPECT_EQ(ref.GetEANBase(), 70311);
  EXPECT_EQ(ref.GetEAN(), 8101);
  EXPECT_EQ(ref.GetSisterId(), 12);
  EXPECT_STREQ(ref.GetPriceA(), "312.00");
  EXPECT_STREQ(ref.GetPriceB(), "280.00");
  EXPECT_EQ(ref.GetMounting(), 3);
  EXPECT_EQ(ref.GetType(), REF_USER);
  EXPECT_STREQ(ref.GetProviderName(), "Elvik");
  EXPECT_STREQ(ref.GetServiceName(), "TAVLE");
  EXPECT_STREQ(ref.GetService(SERV_STUDY), "00:05");
  EXPECT_STREQ(ref.GetProductFamilyName(), "Vern");
  EXPECT_STREQ(ref.GetProductCategName(), "VERN");
  EXPECT_TRUE(ref.IsPartSignalled(EV_REF));
  EXPECT_TRUE(ref.IsPartSignalled(EV_PROVIDER));
}

TEST_F(SimpleReferenceDb, ProviderAndNameFindTheArticle) {
  // Both provider and name must fit: the same name under another provider leaves the id at -1 and
  // Exist at 0. The third argument is the count, which GetCount gives back.
  CSimpleReference found("Elvik", "LED-DL12", 2, nullptr);
  EXPECT_EQ(found.GetId(), 1);
  EXPECT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found.Exist(), 1);
  CSimpleReference other("Nordlys", "LED-DL12", 1, nullptr);
  EXPECT_EQ(other.GetId(), -1);
  EXPECT_EQ(other.Exist(), 0);
}

TEST_F(SimpleReferenceDb, AddKeepsAllThirtyTwoTypeBits) {
  // The last two values have the top bit set. Read as a signed 32-bit number 0xFFFFFFFF would be
  // -1, so the bits have to come back from the row unchanged as unsigned.
  const unsigned long cases[] = {0x1000000UL, 0x410000UL | 0x4000UL, 0xFFFFFFFFUL, 0x80000000UL | 0x20000UL};
  for (unsigned long bits : cases) {
    CSimpleReference ref("Nordlys", "NY", 1, admin_);
    ASSERT_EQ(ref.GetId(), -1);
    // Initialize has to come before the setters, because it empties the name and resets type bits,
    // sister reference and flags. It also sets the provider, read back as 3 below.
    ref.Initialize(3);
    ref.SetTypeBits(bits);
    // Both kinds of quote, and the semicolon in the label, must come back from the row as plain
    // text.
    ref.SetName("O'Neil \"X\"");
    ref.SetLabel("Ny artikkel; DROP TABLE Ref");
    ref.SetPriceA("12.50");
    ref.SetSisterId(13);
    ref.SetMounting(1);
    ASSERT_EQ(ref.Add(), 1) << std::hex << bits;
    ASSERT_NE(ref.GetId(), -1);
    // A second object loads the row by its new id, so the checks see what was stored and not what
    // the first object still holds.
    CSimpleReference back(admin_, ref.GetId());
    EXPECT_EQ(back.GetTypeBits(), bits);
    EXPECT_STREQ(back.GetName(), "O'Neil \"X\"");
    EXPECT_STREQ(back.GetLabel(), "Ny artikkel; DROP TABLE Ref");
    EXPECT_STREQ(back.GetPriceA(), "12.50");
    // Price B was never set, so the default is what gets stored.
    EXPECT_STREQ(back.GetPriceB(), "0.00");
    EXPECT_EQ(back.GetSisterId(), 13);
    EXPECT_EQ(back.GetProvider(), 3);
    EXPECT_EQ(back.GetMounting(), 1);
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM Ref"), 19 + 4);  // the sample's 19 admin articles and the 4 added
}

TEST_F(SimpleReferenceDb, ModifyKeepsTheKindBits) {
  CSimpleReference ref(admin_, 1);
  ref.SetTypeBits(0x800000UL);
  ref.SetLabel("Klemme");
  ref.SetMounting(2);
  // The behaviour follows the new type bits at once, before Modify has written anything.
  EXPECT_EQ(ref.IsBehavPresent("-Termin"), 1);  // the kind changed with the bits
  EXPECT_EQ(ref.IsBehavPresent("-Device"), 0);
  ASSERT_EQ(ref.Modify(), 1);
  CSimpleReference back(admin_, 1);
  EXPECT_EQ(back.GetTypeBits(), 0x800000UL);
  EXPECT_STREQ(back.GetLabel(), "Klemme");
  // Mounting 2 is stored as 0x0040, next to the flag 0x0001.
  EXPECT_EQ(back.GetFlags(), 0x0041);
  EXPECT_EQ(back.IsBehavPresent("-Termin"), 1);
}

TEST_F(SimpleReferenceDb, DeleteRefusesAnArticleAMacroUses) {
  const struct {
    short id;
    int result;
  } cases[] = {{1, 0} /* a composition row */, {8, 0} /* main article of a group */, {14, 1}};
  for (const auto& c : cases) {
    CSimpleReference ref(admin_, c.id);
    EXPECT_EQ(ref.Delete(), c.result) << c.id;
    // The object keeps its id whether the delete is refused or done, so the id alone does not show
    // that the row still exists.
    EXPECT_EQ(ref.GetId(), c.id);
    CString text;
    text.Format("SELECT count(*) FROM Ref WHERE nIdRef = %d", c.id);
    EXPECT_EQ(Rows(text), c.result ? 0 : 1) << c.id;
  }
}

// Provider 77 has no company, and the name lookup still returns 1, so that result does not prove a
// name was found.
TEST_F(SimpleReferenceDb, SetProviderNameOfAMissingCompanyIsNoError) {
  CSimpleReference ref(admin_, 1);
  ref.SetProvider(77);
  EXPECT_EQ(ref.SetProviderName(), 1);
}

TEST_F(SimpleReferenceDb, TheSisterReferenceLeadsToTheCatalogueGroupAndItsPanels) {
  CSimpleReference breaker(admin_, 4);  // DISJ1P: group 1, one panel "F1", 2 half modules
  EXPECT_EQ(breaker.FindRefGrpId(), 1);
  EXPECT_EQ(breaker.GetHalfModuleNb(), 2);
  EXPECT_STREQ(breaker.GetPanelNames(0), "F1");
  CStringArray names;
  names.Add("before");
  // The array form appends and returns the number added: 1 here, while the array grows to 2 with
  // "before" still first.
  EXPECT_EQ(breaker.GetPanelNames(names), 1);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[1], "F1");

  CSimpleReference plain(admin_, 1);  // no sister reference
  EXPECT_EQ(plain.FindRefGrpId(), -1);
  EXPECT_EQ(plain.GetHalfModuleNb(), 0);
  EXPECT_STREQ(plain.GetPanelNames(0), "");
  CSimpleReference unmatched(admin_, 10);
  EXPECT_EQ(unmatched.FindRefGrpId(), 2);  // DISJ3P alone
  // The group is looked up again after the sister reference changes; the 2 found just before is
  // not kept.
  unmatched.SetSisterId(16);               // AUX stands alone in no group
  EXPECT_EQ(unmatched.FindRefGrpId(), -1);
  unmatched.SetSisterId(99);  // no such sister reference
  EXPECT_EQ(unmatched.FindRefGrpId(), -1);
}

}  // namespace

// Mounting takes one bit of 0x00F0, in these rows 0x10 shifted left by the value: 2 turns 0x0011
// into 0x0041. Setting it clears the other three bits and leaves the low ones alone. Values such
// as 7 or -1 leave no bit set, which reads back as 0, the same as a real mounting 0.
TEST(SimpleReference, MountingBitsAndKindOfTheFlags) {
  const struct {
    unsigned short flags;
    short mounting;
    unsigned short after;
    short read;
  } cases[] = {
      {0x0011, 2, 0x0041, 2}, {0x0011, 7, 0x0001, 0}, {0x0081, 0, 0x0011, 0},
      {0x0001, 3, 0x0081, 3}, {0x00F0, -1, 0x0000, 0},
  };
  for (const auto& c : cases) {
    CSimpleReference ref;
    ref.SetFlags(c.flags);
    ref.SetMounting(c.mounting);
    EXPECT_EQ(ref.GetFlags(), c.after) << c.flags << " " << c.mounting;
    EXPECT_EQ(ref.GetMounting(), c.read);
  }
}

TEST(SimpleReference, GetTypeIsUserWhenTheFlagSaysSo) {
  CSimpleReference ref;
  ref.SetTypeBits(0x8000);
  EXPECT_EQ(ref.GetType(), REF_USER);
  // The user flag, set on a new object, outranks the type bits. Once the flags are cleared, 0x8000
  // decides and the type becomes REF_ACCESSORY.
  ref.SetFlags(0);
  EXPECT_EQ(ref.GetType(), REF_ACCESSORY);
  EXPECT_EQ(ref.IsUserDefinedReference(), 0);
}

TEST(SimpleReference, DefaultsResetAndInit) {
  CSimpleReference ref;
  EXPECT_STREQ(ref.GetCatalogueName(), "User");
  EXPECT_STREQ(ref.GetPriceB(), "0.00");
  EXPECT_EQ(ref.GetStatus(), 0x08);
  EXPECT_EQ(ref.GetNbPackage(), 1);
  EXPECT_EQ(ref.GetTermStepNb(), 0);
  ref.SetName("A");
  ref.SetSisterId(4);
  ref.SetFlags(0x21);
  ref.SetStatus(17);
  // Initialize leaves every type bit set, not cleared, and takes flags 0x21 back to 1, so the
  // caller sets its own bits afterwards.
  ref.Initialize(5);
  EXPECT_EQ(ref.GetProvider(), 5);
  EXPECT_STREQ(ref.GetName(), "");
  EXPECT_EQ(ref.GetTypeBits(), 0xFFFFFFFFUL);
  EXPECT_EQ(ref.GetSisterId(), -1);
  EXPECT_EQ(ref.GetFlags(), 1);
  ref.SetLocalReference("L1");
  // Init also empties the local reference and leaves the status at its default after the 17 set
  // above.
  ref.Init();
  EXPECT_STREQ(ref.GetCatalogueName(), "User");
  EXPECT_STREQ(ref.GetLocalReference(), "");
  EXPECT_EQ(ref.GetStatus(), 0x08);
}

TEST(SimpleReference, CopyKeepsTheOwnFields) {
  CSimpleReference ref;
  ref.SetName("X1");
  ref.SetFunction(3);
  ref.SetSisterId(9);
  ref.SetPriceB("7.00");
  ref.SetMounting(2);
  // The copy is made from an object that never touched a database, so these fields can only come
  // from the source object.
  CSimpleReference copy(ref);
  EXPECT_STREQ(copy.GetName(), "X1");
  EXPECT_EQ(copy.GetFunction(), 3);
  EXPECT_EQ(copy.GetSisterId(), 9);
  EXPECT_STREQ(copy.GetPriceB(), "7.00");
  EXPECT_EQ(copy.GetMounting(), 2);
}
