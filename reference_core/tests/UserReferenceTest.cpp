// User references on the admin database: reading, the marker behaviour,
// adding, modifying and deleting rows.
#include "KelvaneDb.h"
#include "kelvane/SimpleReference.h"

#include <string>

namespace {

using kelvanetest::SampleDatabases;
using kelvanetest::Sqlite;

// The cast to short selects the constructor that takes an id, so the name, provider and prices
// checked below come from row 13 once Load has read it.
TEST_F(SampleDatabases, UserReferenceReadsItsRowAndProvider) {
  CSimpleReference reference(admin_.get(), static_cast<short>(13));
  EXPECT_EQ(reference.GetType(), REF_USER);
  ASSERT_TRUE(reference.Load());
  EXPECT_STREQ(reference.GetName(), "APP-SKINNE");
  // 4259840 is 0x410000, that is 0x400000 | 0x10000, a combination the marker table below also
  // covers.
  EXPECT_EQ(reference.GetTypeBits(), 4259840);
  EXPECT_STREQ(reference.GetProviderName(), "Elvik");
  EXPECT_STREQ(reference.GetPrice(), "450.00");
  EXPECT_STREQ(reference.GetPriceB(), "399.00");
  EXPECT_STREQ(reference.GetKey(), "Elvik/User/APP-SKINNE");
  EXPECT_EQ(reference.GetHalfModuleNb(), 0);
  EXPECT_EQ(reference.GetReleaseShape(), RELEASE_0);
}

TEST_F(SampleDatabases, MissingRowStillCountsAsLoaded) {
  CSimpleReference reference(admin_.get(), static_cast<short>(999));
  // The first Get finds no row 999 and returns FALSE, yet it sets LOADED_REF, so the second Get
  // returns TRUE with nothing read. A caller who needs to know whether the row exists must keep
  // the first result.
  EXPECT_FALSE(reference.Get());
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_REF);
  EXPECT_TRUE(reference.Get());
}

// Where a value holds two bits the lower one decides: 0x30000 is 0x10000 | 0x20000 and gives
// -Device, not -EIB, and 0x410000 gives -Device, not -BusBar.
TEST(SimpleReference, MarkerBehaviourIsTheFirstKindBitSet) {
  const struct {
    long bits;
    const char* behaviour;
    const char* label;
  } cases[] = {
      {0x30000, "-Device", "Produkt"},     {0x20000, "-EIB", "EIB"},          {0x40000, "-Enclosu", "Skap"},
      {0x80000, "-Trunk", "Kabelkanal"},   {0x100000, "-Rail", "DIN-skinne"}, {0x200000, "-Upright", "DIN-skinne"},
      {0x410000, "-Device", "Produkt"},    {0x400000, "-BusBar", "Samleskinner"},
      {0x800000, "-Termin", "Klemmer"},    {0x1000000, "-Recep", "Mottaker"},
  };
  for (const auto& c : cases) {
    CSimpleReference reference;
    reference.SetTypeBits(c.bits);
    ASSERT_TRUE(reference.SetBehavs()) << c.bits;
    // Called again on the same object, SetBehavs must still succeed and must not append a second
    // behaviour; the null position checked after one GetNextBehav would catch a duplicate.
    ASSERT_TRUE(reference.SetBehavs());
    POSITION pos = reference.GetBehavStartPosition(TRUE);
    CString name, label;
    WORD terminals = 0;
    reference.GetNextBehav(pos, name, label, terminals);
    EXPECT_EQ(pos, nullptr) << "one behaviour only";
    EXPECT_STREQ(name, c.behaviour);
    EXPECT_STREQ(label, c.label);
    EXPECT_EQ(terminals, 1);
  }
  CSimpleReference none;
  // 0x8000 lies below the lowest bit used in the table, so no behaviour can be derived and
  // Complete fails too.
  none.SetTypeBits(0x8000);
  EXPECT_FALSE(none.SetBehavs());
  EXPECT_FALSE(none.Complete());
}

TEST_F(SampleDatabases, SetMountingReplacesTheMountingBits) {
  // Flags 0x0031: user-defined with two mounting bits, as an old row may hold
  // (an id far above the sample's own articles).
  OnAdmin("INSERT INTO Ref (nIdRef, szRef, nIdProvider, nFlags) VALUES (920, 'TO-MONT', 2, 49)");
  // For 0 to 3 the new mounting bit is 0x10 shifted left by the value: 2 gives 0x40 and 3 gives
  // 0x80, with the user-defined bit 0x01 kept. 7 clears the old bits and sets none, which leaves
  // 0x0001.
  const struct {
    short mounting;
    WORD expected;
  } cases[] = {{2, 0x0041}, {7, 0x0001}, {0, 0x0011}, {3, 0x0081}};
  for (const auto& c : cases) {
    // A fresh object is read on each pass. SetMounting changes the object and nothing here writes
    // it back, so the row still holds 49 (0x0031) for the next case.
    CSimpleReference reference(admin_.get(), static_cast<short>(920));
    ASSERT_TRUE(reference.Get());
    ASSERT_EQ(reference.GetFlags(), 0x0031);
    // With both 0x10 and 0x20 set, the lower bit wins and the mounting reads as 0.
    EXPECT_EQ(reference.GetMounting(), 0);
    reference.SetMounting(c.mounting);
    EXPECT_EQ(reference.GetFlags(), c.expected) << c.mounting;
  }
  CSimpleReference reference;
  reference.SetMounting(2);
  EXPECT_EQ(reference.GetMounting(), 2);
  reference.SetTypeBits(0x4000);
  EXPECT_EQ(reference.GetType(), REF_USER);
}

TEST_F(SampleDatabases, ConvertToIdAndExistFindTheRowByProviderAndName) {
  CSimpleReference found(admin_.get(), "Elvik", "KK-40x60");
  EXPECT_TRUE(found.Exist());
  EXPECT_EQ(found.GetRefId(), 7);
  // The same article name under another provider is a different key: no row matches, and the id
  // stays at -1 instead of becoming 7.
  CSimpleReference other(admin_.get(), "Nordlys", "KK-40x60");
  EXPECT_FALSE(other.Exist());
  EXPECT_EQ(other.GetRefId(), -1);
  // An empty name matches nothing, even with a provider that has articles.
  CSimpleReference nameless(admin_.get(), "Elvik", "");
  EXPECT_FALSE(nameless.Exist());
}

TEST_F(SampleDatabases, UserReferenceIsAddedReadBackModifiedAndDeleted) {
  CSimpleReference reference(admin_.get(), "Elvik", "NY-1");
  reference.Initialize(2);
  reference.SetName("NY-1");
  reference.SetLabel("Ny artikkel");
  reference.SetTypeBits(0x410000);
  reference.SetFunction(1);
  reference.SetFamily(10);
  CString price = "10.00";
  reference.SetPriceA(price);
  reference.SetPriceB("9.00");
  // The new id is one above the highest of the sample.
  const short expected = static_cast<short>(std::stoi(Sqlite(adminPath_, "SELECT MAX(nIdRef) + 1 FROM Ref")));
  // The tail shared by the queries below. The expected id is worked out before Add, because
  // afterwards MAX would already count the new row.
  const std::string where = " FROM Ref WHERE nIdRef = " + std::to_string(expected);
  ASSERT_TRUE(reference.Add());
  // Sqlite is given the path of the database file and does not go through admin_, so the change is
  // committed before it is queried.
  ASSERT_TRUE(admin_->Commit(1));
  const short id = reference.GetRefId();
  EXPECT_EQ(id, expected);
  // 4259840 is the 0x410000 set above, and flags 1 is the user-defined bit with no mounting bit
  // yet.
  EXPECT_EQ(Sqlite(adminPath_, "SELECT nRefType, szRef, nIdProvider, dPriceA, nFlags" + where),
            "4259840|NY-1|2|10|1\n");

  reference.SetLabel("Endret artikkel");
  reference.SetMounting(1);
  ASSERT_TRUE(reference.Modify());
  ASSERT_TRUE(admin_->Commit(1));
  // 33 is 0x21: the user-defined bit 0x01 plus 0x20 for mounting 1.
  EXPECT_EQ(Sqlite(adminPath_, "SELECT szRefLabel, nFlags" + where), "Endret artikkel|33\n");

  // A second object is used so that the label and mounting come from the stored row and not from
  // what reference still holds in memory.
  CSimpleReference again(admin_.get(), id);
  ASSERT_TRUE(again.Get());
  EXPECT_STREQ(again.GetLabel(), "Endret artikkel");
  EXPECT_EQ(again.GetMounting(), 1);

  ASSERT_TRUE(reference.Delete());
  ASSERT_TRUE(admin_->Commit(1));
  EXPECT_EQ(Sqlite(adminPath_, "SELECT COUNT(*)" + where), "0\n");
}

TEST_F(SampleDatabases, DeleteIsRefusedWhileAMacroUsesTheReference) {
  CSimpleReference used(admin_.get(), static_cast<short>(10));
  EXPECT_FALSE(used.Delete());
  // The refusal must also leave the row in place, so the name is read back from the file.
  EXPECT_EQ(Sqlite(adminPath_, "SELECT szRef FROM Ref WHERE nIdRef = 10"), "SAML-63\n");
}

TEST_F(SampleDatabases, AddFailsWithoutWritingWhenEveryIdIsTaken) {
  // The ids are shorts, so 32767 is the highest. The recursion stops there, and OR IGNORE keeps
  // the sample's rows and fills the gaps between them.
  ASSERT_EQ(Sqlite(adminPath_,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
                   "INSERT OR IGNORE INTO Ref (nIdRef, szRef, nIdProvider) SELECT i, 'R' || i, 2 FROM n"),
            "");
  ASSERT_EQ(Sqlite(adminPath_, "SELECT COUNT(*) FROM Ref"), "32767\n");
  CSimpleReference reference(admin_.get(), "Elvik", "FULL");
  EXPECT_FALSE(reference.Add());
  EXPECT_EQ(reference.GetRefId(), -1);
  // Committed although Add failed, so that a row left pending by the failed call would show up in
  // the count.
  ASSERT_TRUE(admin_->Commit(1));
  EXPECT_EQ(Sqlite(adminPath_, "SELECT COUNT(*) FROM Ref WHERE szRef = 'FULL'"), "0\n");
}

}  // namespace
