// Extended references of the sample catalogue: the id lookup, the parts
// loaded one by one, copying and re-initialisation.
#include "KelvaneDb.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/SimpleReference.h"

namespace {

using kelvanetest::SampleDatabases;

TEST_F(SampleDatabases, ExtendedReferenceIsLoadedPartByPart) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(1));
  // Before loading, the numbers read -1 and the texts are empty, and these getters do not fetch
  // the row themselves.
  EXPECT_EQ(reference.GetUnit(), -1);
  EXPECT_EQ(reference.GetHalfModuleNb(), -1);
  EXPECT_STREQ(reference.GetLocalReference(), "");

  ASSERT_TRUE(reference.Get());
  // The comparison is for equality: Get loads the article's own row and no other part.
  EXPECT_EQ(reference.GetLoadedParts(), LOADED_REF);
  EXPECT_STREQ(reference.GetName(), "Q60C10-1");
  EXPECT_STREQ(reference.GetLocalReference(), "EL 1301010");
  EXPECT_STREQ(reference.GetShortLabel(), "Autom. C10 1P");
  EXPECT_STREQ(reference.GetPrice(), "98.50");
  EXPECT_STREQ(reference.GetPrice2(), "89.00");
  EXPECT_EQ(reference.GetHalfModuleNb(), 2);
  EXPECT_EQ(reference.GetCatalogPage(), 12);
  EXPECT_EQ(reference.GetProductBehavFamilyId(), 1);
  EXPECT_EQ(reference.GetProvider(), 1);  // the catalogue id
  EXPECT_EQ(reference.GetSymbolId(), 1);

  // From here on the getters load what they need. Asking for the provider name sets the provider
  // bit without an explicit load, and the symbols below behave the same way.
  EXPECT_STREQ(reference.GetProviderName(), "Quenor");
  EXPECT_STREQ(reference.GetCatalogName(), "Quenor");
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_PROVIDER);

  EXPECT_STREQ(reference.GetServiceName(), "MODUL");
  EXPECT_FALSE(reference.GetService(SERV_MOUNTING_COST).IsEmpty());

  CString multi, uni;
  reference.GetSymbol(multi, uni);
  EXPECT_FALSE(multi.IsEmpty());
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_SYMBOLS);

  EXPECT_STREQ(reference.GetProductFamilyName(), "VERN");
  EXPECT_STREQ(reference.GetTechnicalDocumentFileName(), "q60.htm");

  EXPECT_TRUE(reference.IsBehavPresent("DISJ"));
  EXPECT_GE(reference.GetTerminalCount("DISJ"), 1);
  // A behaviour the article does not have gives -1, which differs from a behaviour with no
  // terminals.
  EXPECT_EQ(reference.GetTerminalCount("SPOLE"), -1);
  EXPECT_STREQ(reference.GetKey(), "Quenor/Quenor/Q60C10-1");
}

TEST_F(SampleDatabases, TheIdIsFoundByCatalogueNameOrForTheUserCatalogueByProvider) {
  // The texts are provider, catalogue and name. A catalogue name is enough to find the id even
  // when the provider is empty.
  CExtendedReference byCatalogue(catalogue_.get(), "", "Quenor", "Q60C16-1");
  EXPECT_TRUE(byCatalogue.Get());
  EXPECT_EQ(byCatalogue.GetRefId(), 2);

  // "User" as the catalogue makes the lookup go by provider instead.
  CExtendedReference byProvider(catalogue_.get(), "Quenor", "User", "Q60C16-1");
  EXPECT_TRUE(byProvider.Get());
  EXPECT_EQ(byProvider.GetRefId(), 2);

  // Another catalogue name that is not found does not fall back to the provider, although the
  // provider is right; the id stays -1.
  CExtendedReference wrongCatalogue(catalogue_.get(), "Quenor", "NONE", "Q60C16-1");
  EXPECT_FALSE(wrongCatalogue.Get());
  EXPECT_EQ(wrongCatalogue.GetRefId(), -1);

  // Neither text: no query at all, so even a closed connection answers.
  CExtendedReference neither(nullptr, "", "", "Q60C16-1");
  EXPECT_FALSE(neither.Get());
  short id = 5;
  // 100 is the ODBC code for no data, and it comes back without a connection being used. The
  // successful lookup answers 1 and overwrites the 5 in id.
  EXPECT_EQ(CExtendedReference::ConvertToId(nullptr, "Q60C16-1", "", "", id), 100);
  EXPECT_EQ(CExtendedReference::ConvertToId(catalogue_.get(), "Q60C16-1", "Quenor", "", id), 1);
  EXPECT_EQ(id, 2);
}

TEST_F(SampleDatabases, ExtendedReferenceMadeFromAUserReferenceIsLookedUpByProvider) {
  CSimpleReference user(admin_.get(), static_cast<short>(4));  // Q60C16-1 of Quenor
  ASSERT_TRUE(user.Load());
  // Id 4 belongs to the user's own records and means nothing in the catalogue, so the new
  // reference starts with -1 and no loaded parts. Get then finds id 2 from the texts taken over.
  CExtendedReference reference(catalogue_.get(), user);
  EXPECT_EQ(reference.GetRefId(), -1);
  EXPECT_EQ(reference.GetLoadedParts(), 0);
  ASSERT_TRUE(reference.Get());
  EXPECT_EQ(reference.GetRefId(), 2);
  EXPECT_STREQ(reference.GetShortLabel(), "Autom. C16 1P");
}

TEST_F(SampleDatabases, ExistAsksTheCatalogueOnlyWhenItMust) {
  // A reference that has an id is taken to exist, and one with an empty name not to; both answers
  // come without a connection. The two cases below have a name but no id and need the query.
  EXPECT_TRUE(CExtendedReference(nullptr, static_cast<short>(3)).Exist());
  EXPECT_FALSE(CExtendedReference(nullptr, "Quenor", "Quenor", "").Exist());
  EXPECT_TRUE(CExtendedReference(catalogue_.get(), "Quenor", "Quenor", "QT4").Exist());
  EXPECT_FALSE(CExtendedReference(catalogue_.get(), "Quenor", "Quenor", "NOPE").Exist());
}

TEST_F(SampleDatabases, TechnicalDocumentNamesAndTheirFallbacks) {
  // Article 2 gets a document row with an empty file name, and the name is then made from the
  // row's id: 42.htm. Article 3 points to row 77, which is not there, so the load fails and the
  // error page is named.
  OnCatalogue("INSERT INTO TechDocTree VALUES (42, '')");
  OnCatalogue("UPDATE Ref SET nIdTechTree = 42 WHERE nIdRef = 2");
  OnCatalogue("UPDATE Ref SET nIdTechTree = 77 WHERE nIdRef = 3");
  const struct {
    short id;
    BOOL ok;
    const char* file;
  } cases[] = {{2, TRUE, "42.htm"}, {3, FALSE, "ErrorLoadingDocument.htm"}, {6, TRUE, "2.htm"}};
  for (const auto& c : cases) {
    CExtendedReference reference(catalogue_.get(), c.id);
    ASSERT_TRUE(reference.Get());
    EXPECT_EQ(reference.LoadTechDocument(), c.ok) << c.id;
    // The bit is set after a failure too, so the lookup counts as done and the name of the error
    // page stands.
    EXPECT_TRUE(reference.GetLoadedParts() & LOADED_TECHDOC);
    EXPECT_STREQ(reference.GetTechnicalDocumentFileName(), c.file);
  }
}

TEST_F(SampleDatabases, LoadOfAMissingRowFailsOnceAndThenAnswersTrue) {
  CExtendedReference missing(catalogue_.get(), static_cast<short>(999));
  EXPECT_FALSE(missing.Load());
  // The first attempt counts as the load, so the second returns TRUE with nothing found. Whether
  // the row exists can be told from the first answer alone.
  EXPECT_TRUE(missing.Load());

  // Article 1 has every usual part (article 8 lacks a technical document).
  CExtendedReference present(catalogue_.get(), static_cast<short>(1));
  EXPECT_TRUE(present.Load());
  const WORD usual = LOADED_REF | LOADED_PROVIDER | LOADED_SERVICES | LOADED_SYMBOLS | LOADED_BEHAVS |
                     LOADED_PRODUCT_FAMILY | LOADED_TECHDOC | LOADED_ALL;
  // The mask limits the check to the usual parts, so further bits may be set without failing it.
  EXPECT_EQ(present.GetLoadedParts() & usual, usual);
}

TEST(ExtendedReference, ReleaseShapeFollowsTheTypeBits) {
  // Bit 0x0800 together with 0x4000 gives RELEASE_1, and alone it gives RELEASE_2. Either 0x4000
  // or 0x8000 without it gives RELEASE_0, and no bits at all leave the shape undefined.
  const struct {
    long bits;
    ReleaseShape shape;
  } cases[] = {{0x4800, RELEASE_1}, {0x4000, RELEASE_0}, {0x8000, RELEASE_0}, {0x0800, RELEASE_2}, {0, RELEASE_UNDEFINED}};
  for (const auto& c : cases) {
    CExtendedReference reference;
    reference.SetTypeBits(c.bits);
    EXPECT_EQ(reference.GetReleaseShape(), c.shape) << c.bits;
  }
}

TEST_F(SampleDatabases, CopyKeepsFieldsAndLoadedPartsButNoComponentsNorClass) {
  CExtendedReference source(catalogue_.get(), static_cast<short>(4));
  ASSERT_TRUE(source.Get());
  source.GetProviderName();
  // The class is set so that its loss can be seen: the copy reads -1. The count under parent 28
  // and the added behaviour are carried over.
  source.SetClass(9);
  source.SetCount(static_cast<short>(28), 3);
  source.AddBehav(1, "DISJ", "Automatsikring", "1");
  CExtendedReference copy(source);
  EXPECT_STREQ(copy.GetLocalReference(), "EL 1303016");
  EXPECT_EQ(copy.GetTermStepNb(), 3);
  EXPECT_EQ(copy.GetHalfModuleNb(), 6);
  EXPECT_EQ(copy.GetLoadedParts(), source.GetLoadedParts());
  EXPECT_STREQ(copy.GetProviderName(), "Quenor");
  EXPECT_EQ(copy.GetClass(), -1);
  EXPECT_EQ(copy.GetParentCount(), 1);
  EXPECT_EQ(copy.GetTerminalCount("DISJ"), 1);

  CExtendedReference assigned;
  // Assignment has to follow the same rules as the copy constructor, or the two would drift apart
  // when a field is added.
  assigned = source;
  EXPECT_EQ(assigned.GetTermStepNb(), 3);
  EXPECT_EQ(assigned.GetClass(), -1);
}

// An article whose components count as built, with one built component
// that a copy must not share.
class Built : public CExtendedReference {
 public:
  Built() : CExtendedReference(nullptr, static_cast<short>(28)) {}
  // Counts its calls and marks the part as loaded without a database. The mark is what keeps the
  // next request for components from building again.
  BOOL BuildComponents() override {
    builds++;
    return MarkLoaded(LOADED_COMPONENTS), TRUE;
  }
  int builds = 0;
};

TEST(ExtendedReference, ACopyMadeAfterTheComponentsWereBuiltKeepsTheBitAndHasNone) {
  Built source;
  EXPECT_EQ(source.GetComponentCount(), 0);
  EXPECT_EQ(source.builds, 1);
  // The copy is a plain CExtendedReference that takes over the loaded bit. It therefore regards
  // its components as built and reports none, and the source is not asked to build a second time.
  CExtendedReference copy(source);
  EXPECT_TRUE(copy.GetLoadedParts() & LOADED_COMPONENTS);
  EXPECT_EQ(copy.GetComponentCount(), 0);
  EXPECT_EQ(source.builds, 1);
}

TEST(ExtendedReference, InitEmptiesOwnFieldsAndKeepsTheClass) {
  CExtendedReference reference;
  reference.SetCatalogPage(4);
  reference.SetHalfModuleNb(2);
  // The class survives Init, unlike a copy, where it falls back to -1. An object that is used
  // again for another article keeps the class it had.
  reference.SetClass(7);
  reference.SetName("X");
  reference.Init();
  EXPECT_EQ(reference.GetCatalogPage(), -1);
  EXPECT_EQ(reference.GetHalfModuleNb(), -1);
  EXPECT_EQ(reference.GetClass(), 7);
  EXPECT_STREQ(reference.GetName(), "");
  EXPECT_EQ(reference.GetLoadedParts(), 0);
}

TEST(ExtendedReference, CopiesAreNeverImplicit) {
  // The copy constructors are explicit, so passing or returning one of these by value from an
  // existing object does not compile. The checks fail at compile time if the keyword is dropped.
  static_assert(!std::is_convertible_v<const CExtendedReference&, CExtendedReference>);
  static_assert(!std::is_convertible_v<const CReference&, CReference>);
  static_assert(!std::is_convertible_v<const CSimpleReference&, CSimpleReference>);
  CExtendedReference source(nullptr, static_cast<short>(5));
  // Copying an extended reference into the base type carries nothing over: the source has id 5 and
  // the result -1.
  CReference base(source);  // the base copy constructor: an empty reference
  EXPECT_EQ(base.GetRefId(), -1);
}

}  // namespace
