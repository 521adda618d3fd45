/*
 * Checks article objects read from the catalogue by name or by id, along with their components,
 * characteristics, terminals and parent. Tests on the Connected fixture read rows through the
 * current connection. The last two build an empty reference and feed it values with AddCaract, so
 * they cover only the conversion of values already held.
 */
#include "CatalogueDb.h"

#include "select/ExtendedReference.h"

using selecttest::Connected;

namespace {

TEST_F(Connected, ArticleByNameReadsItsRowAndParts) {
  // The first text does not have to match the provider: "Somebody" still finds the article, and
  // the provider name comes back as Quenor.
  CExtendedReference ref("Somebody", "QNR", "QB116", 2, nullptr);
  EXPECT_EQ(ref.GetId(), 10);
  EXPECT_STREQ(ref.GetLabel(), "Vern 1P 16A");
  EXPECT_EQ(ref.GetCount(), 2);
  EXPECT_EQ(ref.GetEAN(), 7000116);
  EXPECT_STREQ(ref.GetPrice(), "123456789.50");  // a long price is read whole
  EXPECT_TRUE(ref.IsPartSignalled(EV_REF));
  EXPECT_STREQ(ref.GetProviderName(), "Quenor");
  EXPECT_STREQ(ref.GetCatalogLabel(), "Quenor modular");
  EXPECT_STREQ(ref.GetServiceName(), "MONT");
  EXPECT_STREQ(ref.GetService(SERV_STUDY), "01:30");
  EXPECT_STREQ(ref.GetService(SERV_MOUNTING_COST), "1234.50");
  // A service value without a text gives an empty string, not a null pointer.
  EXPECT_STREQ(ref.GetService(static_cast<ServiceType>(6)), "");
  CString multi, uni;
  ref.GetSymbol(multi, uni);
  EXPECT_STREQ(multi, "SYM1P");
  EXPECT_STREQ(ref.GetProductFamilyName(), "Vern");
  EXPECT_STREQ(ref.GetProductCategLabel(), "Automatsikringer");
  EXPECT_STREQ(ref.GetInfoProduit(), "Leveres i eske");
  EXPECT_EQ(ref.GetTerminalCount("-Vern"), 2);
  // Terminals are numbered from 0, so with two of them index 1 is the last and index 2 gives an
  // empty text.
  EXPECT_STREQ(ref.GetTerminalAt(1, "-Vern"), "L2");
  EXPECT_STREQ(ref.GetTerminalAt(2, "-Vern"), "");
  EXPECT_EQ(ref.GetBehavCount(), 2);
}

// Test the id before using anything else: a reference that found no row has id -1 but still
// reports a type.
TEST_F(Connected, UnknownArticleHasNoIdAndNothingLoaded) {
  CExtendedReference ref("Quenor", "QNR", "NOPE", 1, nullptr);
  EXPECT_EQ(ref.GetId(), -1);
  EXPECT_EQ(ref.Get(), 0);
  EXPECT_FALSE(ref.IsPartSignalled(EV_REF));
  EXPECT_EQ(ref.GetType(), REF_ACCESSORY);  // all type bits set until a row is read
}

TEST_F(Connected, ArticleByIdBuildsItsComponentsInOrder) {
  CExtendedReference ref(GetConnection(), 10);
  ASSERT_EQ(ref.GetComponentCount(), 2);
  EXPECT_EQ(ref.GetComponentAt(0)->GetId(), 15);
  EXPECT_EQ(ref.GetComponentAt(0)->GetCount(), 2);
  EXPECT_STREQ(ref.GetComponentAt(1)->GetName(), "QK01");
  EXPECT_EQ(ref.GetComponentAt(2), nullptr);
  CExtendedReference copy(ref);
  EXPECT_EQ(copy.GetComponentCount(), 2);  // its own, built anew
  EXPECT_NE(copy.GetComponentAt(0), ref.GetComponentAt(0));
  // Init empties the component list, so index 0 now answers like an index past the end.
  ref.Init();
  EXPECT_EQ(ref.GetComponentAt(0), nullptr);
}

TEST_F(Connected, CharacteristicsLoadInBulkAndByName) {
  CExtendedReference ref(GetConnection(), 10);
  EXPECT_EQ(ref.GetShortCharact("Poles"), 1);
  EXPECT_EQ(ref.GetShortCharact("NoSuchModel"), -1);
  short s = 0;
  // This overload reports an unknown name by an error code, where the one-argument form returns
  // -1. The cast through int32 keeps the expected code negative where long has 64 bits.
  EXPECT_EQ(ref.GetShortCharact("NoSuchModel", s), static_cast<long>(static_cast<std::int32_t>(0x8000FFFFu)));
  CString label, unit, format;
  short kind = 0, shape = 0;
  long type = 0;
  _UValue value{};
  ASSERT_EQ(ref.GetCharact("In", label, unit, kind, type, shape, format, value), 1);
  EXPECT_STREQ(label, "Merkestrom");
  EXPECT_EQ(type, CARACT_LONG);
  EXPECT_EQ(shape, CARACT_LIST);
  EXPECT_STREQ(value.TextAt(kOtherOffsetNumeric), "10;16;20;25");
  EXPECT_STREQ(ref.GetStringCharact("Curve"), "C");
  int n = 0;
  // GetNextCaract moves pos forward and sets it to null after the last entry. The 3 entries match
  // Poles, In and Curve, so looking up an unknown name adds none.
  for (POSITION pos = ref.GetCaractStartPosition(); pos;) {
    CString name;
    _SCaract* c = nullptr;
    ref.GetNextCaract(pos, name, c);
    ++n;
  }
  EXPECT_EQ(n, 3);
  CExtendedReference copy(ref);
  EXPECT_STREQ(copy.GetStringCharact("Curve"), "C");
}

// The text holds id:quantity pairs, and the match must be unique and exact in both. Adding 11:1 to
// the ambiguous pair leaves only article 21, while asking for 3 of article 15 matches nothing.
TEST_F(Connected, UnicReferenceIsTheParentWithExactlyThoseComponents) {
  EXPECT_EQ(CExtendedReference::GetUnicReferenceId("12:1,15:2"), -1);  // 10 and 20 both match
  CArray<short, short> ids, qty;
  ids.Add(12), ids.Add(15), ids.Add(11);
  qty.Add(1), qty.Add(2), qty.Add(1);
  EXPECT_EQ(CExtendedReference::GetUnicReferenceId(ids, qty), 21);
  qty.RemoveAt(2);
  EXPECT_EQ(CExtendedReference::GetUnicReferenceId(ids, qty), -1);  // lengths differ
  EXPECT_EQ(CExtendedReference::GetUnicReferenceId("12:1,15:3"), -1);
  // The caller owns the returned object, hence the unique_ptr.
  std::unique_ptr<CExtendedReference> found(CExtendedReference::GetUnicReference("12:1,15:2,11:1"));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->GetName(), "QSET2");
}

// A first argument of 0 starts a walk and 1 continues it, with a separate position for each
// behaviour name. Starting "-Klemme" therefore does not disturb "-Vern". Reaching the end returns
// 0 with an empty text, and the next continuing call starts over at L1.
TEST_F(Connected, TerminalWalkKeepsItsPlacePerBehaviour) {
  CExtendedReference ref(GetConnection(), 10);
  ASSERT_EQ(ref.SetBehavs(), 1);
  CString t;
  EXPECT_EQ(ref.GetTerminal(0, "-Vern", t), 1);
  EXPECT_STREQ(t, "L1");
  EXPECT_EQ(ref.GetTerminal(0, "-Klemme", t), 1);  // another walk
  EXPECT_EQ(ref.GetTerminal(1, "-Vern", t), 1);
  EXPECT_STREQ(t, "L2");
  EXPECT_EQ(ref.GetTerminal(1, "-Vern", t), 0);
  EXPECT_STREQ(t, "");
  EXPECT_EQ(ref.GetTerminal(1, "-Vern", t), 1);
  EXPECT_STREQ(t, "L1");
}

TEST_F(Connected, ParentOfTheMainArticleNeedsNoDatabase) {
  CExtendedReference ref;
  // Parent id 0 stands for the main article and gives a fixed text; a real id such as 11 gives
  // that article's name.
  ref.SetParentId(0);
  CString name;
  EXPECT_EQ(ref.GetParentRef(name), 1);
  EXPECT_STREQ(name, "MAIN REFERENCE");
  ref.SetParentId(11);
  EXPECT_EQ(ref.GetParentRef(name), 1);
  EXPECT_STREQ(name, "QB216");
}

}  // namespace

namespace {

TEST(ExtendedReference, ShortListTextIsCutAtItsSeparators) {
  CExtendedReference ref;
  _UValue value{};
  value.PutText(kOtherOffsetShort, "4;6,8:10");
  ref.AddCaract("Widths", "", "", -1, CARACT_TEXT, CARACT_ONE, "%d", &value, 0);
  CArray<short, short> widths;
  widths.Add(1);
  // The values are appended, not assigned: the list goes in as 1 and comes out as 1, 4, 6, 8, 10.
  // The result is 0 even so, so it must not be read as a count.
  EXPECT_EQ(ref.GetLstShortCharact("Widths", widths), 0);
  ASSERT_EQ(widths.GetSize(), 5);
  EXPECT_EQ(widths[1], 4);
  EXPECT_EQ(widths[4], 10);
}

// The stored type decides how the bytes are read, whichever getter is called. The float 2.5 gives
// 2 as a short, 2.5 as a double, and "2.5" as text through its "%g" format.
TEST(ExtendedReference, CachedValueIsConvertedByItsStoredType) {
  CExtendedReference ref;
  _UValue value{};
  value.Put(0, 2.5f);
  ref.AddCaract("Width", "", "", 1, CARACT_FLOAT, CARACT_ONE, "%g", &value, 0);
  EXPECT_EQ(ref.GetShortCharact("Width"), 2);
  EXPECT_DOUBLE_EQ(ref.GetDoubleCharact("Width"), 2.5);
  EXPECT_STREQ(ref.GetStringCharact("Width"), "2.5");
}

}  // namespace
