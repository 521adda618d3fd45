// Characteristics of an extended reference: the card read at once or by
// names, the typed getters with their cache and codes, and the models.
#include "GroupDb.h"
#include "kelvane/CharacteristicModel.h"

#include <cstring>

namespace {

using kelvanetest::GroupDatabases;

// The cast through int makes the code negative whatever the width of long; converted straight to a
// 64-bit long it would be a large positive number and match no 32-bit result code.
constexpr long kNoValueRow = static_cast<long>(static_cast<int>(0xE0000001));
constexpr long kFailure = static_cast<long>(static_cast<int>(0x8000FFFF));

class Characteristics : public GroupDatabases {
 protected:
  // Answers just whether the characteristic can be had by name; the values GetCharact fills in are
  // dropped.
  bool Has(CExtendedReference& reference, const char* name) {
    CString label, unit, format;
    short typeCode = 0, special = 0;
    long type = 0;
    _UValue value{};
    return reference.GetCharact(name, label, unit, typeCode, type, special, format, value);
  }
};

TEST(CharacteristicLayout, ValueBlockKeepsItsOffsets) {
  _UValue v{};
  // The views of the block share their bytes. Three shorts take bytes 0 to 5, so nValue3 sits at
  // offset 4 and the list text begins at 6, where the plain text view must find it too.
  v.n3.nValue3 = 7;
  std::strcpy(v.n3.szOther, "1;2");
  EXPECT_EQ(reinterpret_cast<char*>(&v.n3.nValue3) - reinterpret_cast<char*>(&v), 4);
  EXPECT_STREQ(v.szValue + 6, "1;2");
}

// One Load brings in the whole card and sets the bit for the characteristics. The special type
// tells which part of the value block counts: KTempOmr uses two longs, KModuler the list text and
// In a single short.
TEST_F(Characteristics, WholeCardIsLoadedInCardOrderWithEveryShape) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(reference.Load());
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_CHARACTS);
  CString label, unit, format;
  short typeCode = 0, special = 0;
  long type = 0;
  _UValue value{};
  ASSERT_TRUE(reference.GetCharact("KTempOmr", label, unit, typeCode, type, special, format, value));
  EXPECT_EQ(type, 1);
  EXPECT_EQ(special, 2048);
  EXPECT_EQ(value.l3.lValue1, 10);
  EXPECT_EQ(value.l3.lValue2, 20);
  ASSERT_TRUE(reference.GetCharact("KModuler", label, unit, typeCode, type, special, format, value));
  EXPECT_STREQ(value.n3.szOther, "1;2;5");
  ASSERT_TRUE(reference.GetCharact("In", label, unit, typeCode, type, special, format, value));
  EXPECT_EQ(value.nValue, 25);
  // The label is held in a single-byte code page, where 0xF8 is the letter ø.
  EXPECT_EQ(label, CString("Merkestr\xf8m"));
  // Card order: In first, KTom (no value row) has no record.
  POSITION pos = reference.GetCaractStartPosition();
  int records = 0;
  while (pos) {
    CString name;
    _SCaract* record = nullptr;
    // The call moves pos on to the next record and leaves it null after the last one, which ends
    // the loop.
    reference.GetNextCaract(pos, name, record);
    ASSERT_NE(record, nullptr);
    if (name == "In") {
      EXPECT_EQ(record->nIndex, 0);
    }
    ++records;
  }
  // Models without a value row are not counted: KTom is on the card but gets no record.
  EXPECT_EQ(records, 4);
  EXPECT_FALSE(Has(reference, "KTom"));
}

TEST_F(Characteristics, TwoAndThreeValueModelsOfTheContactors) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(8));
  // An empty filter text selects the whole card, unlike the empty name array in the next test,
  // which selects nothing.
  ASSERT_TRUE(reference.SetCharacts(CString()));
  CString label, unit, format;
  short typeCode = 0, special = 0;
  long type = 0;
  _UValue value{};
  ASSERT_TRUE(reference.GetCharact("Temp", label, unit, typeCode, type, special, format, value));
  // Special type 512 fills the first two numbers of the block, here -25 and 55; 1024, further
  // down, fills all three.
  EXPECT_EQ(special, 512);
  EXPECT_EQ(value.l3.lValue1, -25);
  EXPECT_EQ(value.l3.lValue2, 55);
  ASSERT_TRUE(reference.GetCharact("Polavstand", label, unit, typeCode, type, special, format, value));
  EXPECT_EQ(special, 1024);
  EXPECT_EQ(value.n3.nValue3, 18);
}

TEST_F(Characteristics, EmptyNameArrayLoadsNothingAndLeavesTheBitClear) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  CStringArray none;
  // Loading nothing still counts as success, but the loaded bit stays clear, so the
  // characteristics do not pass for read.
  EXPECT_TRUE(reference.SetCharacts(none));
  EXPECT_FALSE(reference.GetLoadedParts() & LOADED_CHARACTS);
}

TEST_F(Characteristics, NamedLoadMarksTheCharacteristicsLoaded) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  CStringArray names;
  names.Add("In"), names.Add("KTempOmr");
  EXPECT_TRUE(reference.SetCharacts(names));
  // The bit is set after a load of two names as well, so it does not mean that the whole card is
  // present.
  EXPECT_TRUE(reference.GetLoadedParts() & LOADED_CHARACTS);
  EXPECT_TRUE(Has(reference, "In"));
  EXPECT_TRUE(Has(reference, "KTempOmr"));
  // Loaded already: a third name is not looked for.
  EXPECT_FALSE(Has(reference, "KLengde"));
}

TEST_F(Characteristics, FilterTextIsReadAsQuotedNamesOnly) {
  // A doubled quote inside a quoted name stands for one quote, so the first text asks for the name
  // K'x. The other two contain an OR condition; taken as SQL it would match more models and
  // KLengde would turn up, whereas read as names they find nothing and the call still succeeds.
  const char* filters[] = {"'K''x'", "In') OR ('1'='1", "'In'' OR ''1''=''1'"};
  for (const char* filter : filters) {
    CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
    EXPECT_TRUE(reference.SetCharacts(CString(filter))) << filter;
    EXPECT_FALSE(Has(reference, "KLengde")) << filter;
    EXPECT_TRUE(Shown().empty()) << filter;
  }
  CExtendedReference bare(catalogue_.get(), static_cast<short>(50));
  // Names without quotes are accepted too, separated by commas, and select just the models they
  // name.
  EXPECT_TRUE(bare.SetCharacts(CString("In, KLengde")));
  EXPECT_TRUE(Has(bare, "KLengde"));
  EXPECT_FALSE(Has(bare, "KTempOmr"));
}

TEST_F(Characteristics, ArticleWithoutModelsHasNoneAndStillLoads) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(54));
  EXPECT_TRUE(reference.Load());
  // With no records the start position is null, so a loop over them ends before its first step.
  EXPECT_EQ(reference.GetCaractStartPosition(), nullptr);
}

TEST_F(Characteristics, ModelWithoutValueRowGivesItsCodeAndCachesNothing) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  // The short form returns -1 for a missing value, which a stored -1 would look like too; the form
  // with an output argument returns the code apart from the value.
  EXPECT_EQ(reference.GetShortCharact("KTom"), -1);
  short value = 0;
  EXPECT_EQ(reference.GetShortCharact("KTom", value), kNoValueRow);
  // The row is added after the failed call. The same object finds it on the next call, so the
  // failure was not remembered.
  OnCatalogue("INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (50, 23, 7)");
  EXPECT_EQ(reference.GetShortCharact("KTom", value), 0);
  EXPECT_EQ(value, 7);
}

TEST_F(Characteristics, SecondGetterCallIsAnsweredFromTheCache) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(6));
  EXPECT_EQ(reference.GetIntCharact("IDn"), 30);
  // With the row gone, the 30 below can come from nowhere but the cache. A fresh object finds no
  // row, which shows that the cached value belongs to the object that read it.
  OnCatalogue("DELETE FROM DatLong_1 WHERE nIdRef = 6");
  int value = 0;
  EXPECT_EQ(reference.GetIntCharact("IDn", value), 0);
  EXPECT_EQ(value, 30);
  CExtendedReference fresh(catalogue_.get(), static_cast<short>(6));
  EXPECT_EQ(fresh.GetIntCharact("IDn", value), kNoValueRow);
}

TEST_F(Characteristics, TypedGettersReadEachColumn) {
  CExtendedReference breaker(catalogue_.get(), static_cast<short>(1));
  EXPECT_EQ(breaker.GetShortCharact("In"), 10);
  EXPECT_FLOAT_EQ(breaker.GetFloatCharact("Icu"), 6.0f);
  EXPECT_DOUBLE_EQ(breaker.GetDoubleCharact("Effekttap"), 1.85);
  EXPECT_EQ(breaker.GetStringCharact("Kurve"), CString("C"));
  CExtendedReference duct(catalogue_.get(), static_cast<short>(17));
  short low = 0, high = 0;
  // A range gives its two ends through separate arguments, while the return value carries the
  // code, 0 for success.
  EXPECT_EQ(duct.GetPlageShortCharact("Lengde", low, high), 0);
  EXPECT_EQ(low, 100);
  EXPECT_EQ(high, 2000);
  // Unknown models fail; the one-argument forms give their defaults.
  EXPECT_EQ(breaker.GetIntCharact("Nope"), -1);
  EXPECT_FLOAT_EQ(breaker.GetFloatCharact("Nope"), -1.0f);
  EXPECT_EQ(breaker.GetStringCharact("Nope"), CString());
  int value = 0;
  // An unknown model is reported as a failure, not as a model without a value row.
  EXPECT_EQ(breaker.GetIntCharact("Nope", value), kFailure);
}

TEST_F(Characteristics, ListTextIsCutAtSemicolons) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(51));
  CArray<short, short> list;
  // The entry put in beforehand must survive: the getter appends 1, 2 and 40 behind the 9 and does
  // not clear the list, so a caller who wants just the new values must empty it first.
  list.Add(9);
  EXPECT_EQ(reference.GetLstShortCharact("KModuler", list), 0);
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list[0], 9);
  EXPECT_EQ(list[1], 1);
  EXPECT_EQ(list[2], 2);
  EXPECT_EQ(list[3], 40);
}

TEST_F(Characteristics, ValueTableThatIsNoIdentifierFailsTheCall) {
  // The table name holds a space and is therefore no single identifier, so the getter must fail
  // instead of querying DatShort_1.
  OnCatalogue("INSERT INTO Model VALUES (90, 'KBad', 'Bad', '', 1, 128, 256, '%d', 'DatShort_1 x')");
  // With the model on the card, one bad table name makes loading the whole card fail too, not just
  // the call that asks for KBad.
  OnCatalogue("INSERT INTO CardOrder VALUES (20, 90, 9)");
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  short value = 0;
  EXPECT_EQ(reference.GetShortCharact("KBad", value), kFailure);
  CExtendedReference card(catalogue_.get(), static_cast<short>(50));
  EXPECT_FALSE(card.SetCharacts(CString()));
}

TEST_F(Characteristics, ModelsAreReadOncePerProcess) {
  // The models sit in a static map shared by all references, so they must be built before the
  // lookup.
  ASSERT_TRUE(CExtendedReference::ConstructModels(catalogue_.get()));
  void* model = nullptr;
  ASSERT_TRUE(CExtendedReference::m_mapStaticModels.Lookup("KLengde", model));
  // The map stores untyped pointers, so each use casts back to the model class. The pointer is
  // used before DestructModels empties the map, not after.
  EXPECT_EQ(static_cast<CCharacteristicModel*>(model)->GetModelSpecialType(), 4096);
  EXPECT_EQ(static_cast<CCharacteristicModel*>(model)->GetModelTable(), CString("DatShort_1"));
  CExtendedReference::DestructModels();
  EXPECT_TRUE(CExtendedReference::m_mapStaticModels.IsEmpty());
}

TEST_F(Characteristics, CopyKeepsTheRecords) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(reference.SetCharacts(CString()));
  // The copy is asked for a record without a load of its own, so the records must have come over
  // from the source.
  CExtendedReference copy(reference);
  EXPECT_TRUE(Has(copy, "KTempOmr"));
}

}  // namespace
