// The bill of materials: its lines, the merging rule and the quantities, on
// the sample catalogue; the ".dat" record by version and the ".txt" text.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "PlannerTestSupport.h"
#include "SymbolTestSupport.h"
#include "app/DocVersion.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "select/Connection.h"
#include "select/FunctionalGroup.h"
#include "testsupport/TestEnv.h"

namespace plannertest::bomtest {

// The sample catalogue as the current (and default) connection.
class Bom : public ::testing::Test {
 protected:
  // Connect takes writable char pointers, which is why the path goes in through data() and the
  // version through a const_cast. A result of 0 means no connection; the fatal assertion then
  // keeps the test body from running without a catalogue.
  void SetUp() override {
    catalogue_ = CopyBuilt("catalogue.db", "catalogue");
    ASSERT_NE(Connect(nullptr, nullptr, catalogue_.data(), nullptr, const_cast<char*>("5.2.07")), 0);
  }
  // Drops the connection after each test, so a plain TEST case that runs later does not find the
  // sample catalogue still connected.
  void TearDown() override { ResetSelectConnections(); }

  // The text form as the file holds it.
  static std::string Text(const CTovrenNomenclatureDoc& bill) {
    // Each call writes to this same path and replaces the earlier content. PythonCsvReadsTheText
    // relies on it: it calls Text only for the file left behind, then opens that path itself.
    const std::string path = tvtest::Folder("txt") + "/bill.txt";
    {
      CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
      bill.WriteText(file);
      // The file must be closed before ReadText opens it, or buffered output might not be on disk
      // yet.
      file.Close();
    }
    return ReadText(path);
  }

  // Path of the copied database, held as a member so that the buffer given to Connect lives as
  // long as the test.
  std::string catalogue_;
};

// Leaves m_nPackages at the constructor's 0. A test of the package count either calls
// RecomputePackages or lets MergeItem work it out, as the last line in TextFormBytes shows: it
// prints 1 package for a count of 1.
CTovrenNomenclatureItem Line(const char* reference, int count, float perPackage = 1.0f) {
  CTovrenNomenclatureItem item;
  item.m_strProvider = "Quenor";
  item.m_strReference = reference;
  item.m_nCount = count;
  item.m_fPerPackage = perPackage;
  return item;
}

// A line's record as the ".dat" holds it; local reference and category
// only from version -2 on.
Bytes Record(const std::string& reference, int packages, int ean, int count, bool withLocal,
             const std::string& local = "", const std::string& category = "") {
  // The order of the appends is the format: provider, packages, unit, reference, EAN, label,
  // price, count, pieces per package, then local reference and category. The explicit std::string
  // and long conversions choose the encoding of each field, so changing an argument's type changes
  // the bytes.
  Bytes out;
  Append(out, std::string("Quenor"));
  Append(out, long(packages));
  Append(out, long(1));
  Append(out, reference);
  Append(out, long(ean));
  Append(out, std::string("Etikett"));
  AppendFloat(out, 2.5f);
  Append(out, long(count));
  AppendFloat(out, 1.0f);
  if (withLocal) {
    Append(out, local);
    Append(out, category);
  }
  return out;
}

// The line count is passed apart from the records so that a test can make it disagree with them,
// as DamagedDatIsRefusedAndKeepsTheLinesRead does.
Bytes Dat(long lines, const std::vector<Bytes>& records) {
  Bytes out;
  Append(out, lines);
  for (const Bytes& record : records) Append(out, record);
  return out;
}

// The EAN-13 check digit, written out here from its rule: weights 3, 1, 3...
// from the last digit.
int CheckDigit(const std::string& digits) {
  // For "70311491104" the weighted sum is 81, so the check digit is 10 - 1 = 9. The step 4 -
  // weight switches between 3 and 1, and the outer % 10 turns 10 into 0 when the sum is a multiple
  // of ten.
  int sum = 0, weight = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight) sum += (*it - '0') * weight;
  return (10 - sum % 10) % 10;
}

TEST(BomLine, PackagesFromCountAndWholePiecesPerPackage) {
  struct Case {
    int count;
    float perPackage;
    int packages;
  };
  // The size of a package is cut to whole pieces first, then the division is rounded up: 10 at 2.5
  // is 10 / 2 = 5 packages, not 4, and 10 at 4 is 3. The 1e30 row has a size far outside the range
  // of int and must still give one package.
  const Case cases[] = {
      {10, 4.0f, 3}, {10, 2.5f, 5}, {7, 1.0f, 7}, {0, 1.0f, 0}, {8, 4.0f, 2},
      // Below 1 a package holds one piece.
      {10, 0.5f, 10}, {3, 0.0f, 3}, {3, -1.0f, 3}, {5, 1e30f, 1},
  };
  for (const Case& c : cases) {
    CTovrenNomenclatureItem item = Line("X", c.count, c.perPackage);
    item.RecomputePackages();
    EXPECT_EQ(item.m_nPackages, c.packages) << c.count << " / " << c.perPackage;
  }
}

TEST(BomLine, NewLineIsEmpty) {
  const CTovrenNomenclatureItem item;
  EXPECT_EQ(item.m_nEAN, -1);
  EXPECT_EQ(item.m_nCount, 0);
  EXPECT_EQ(item.m_nPackages, 0);
  EXPECT_FLOAT_EQ(item.m_fPerPackage, 1.0f);
  EXPECT_FLOAT_EQ(item.m_fPrice, 0.0f);
  EXPECT_TRUE(item.m_strReference.IsEmpty());
}

// The first line of a reference decides everything but the count. The second "A" brings 7 pieces,
// another label and 1 per package, yet only its count is taken: 3 + 7 = 10, at 4 per package 3
// packages.
TEST(BomMerge, SameReferenceAddsItsCountAndRecomputesPackages) {
  CTovrenNomenclatureDoc bill;
  EXPECT_FALSE(bill.IsModified());
  EXPECT_TRUE(bill.HasNoItem());
  bill.MergeItem(Line("A", 3, 4.0f));
  CTovrenNomenclatureItem again = Line("A", 7, 1.0f);
  again.m_strLabel = "other";
  bill.MergeItem(again);
  bill.MergeItem(Line("B", 1));
  ASSERT_EQ(bill.Items().GetCount(), 2);
  const CTovrenNomenclatureItem* a = bill.FindItem("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_nCount, 10);
  EXPECT_EQ(a->m_nPackages, 3);  // still 4 per package
  EXPECT_TRUE(a->m_strLabel.IsEmpty());
  EXPECT_STREQ(bill.Items().GetHead().m_strReference, "A");
  EXPECT_TRUE(bill.IsModified());
  EXPECT_EQ(bill.FindItem("a"), nullptr);  // exact comparison
}

// Twice 0x7FFFFFF0 does not fit an int, and signed overflow is undefined in C++, so the merged
// count has to stop at the largest or smallest int instead of wrapping round.
TEST(BomMerge, CountsOfADamagedFileAddUpWithoutOverflowing) {
  CTovrenNomenclatureDoc bill;
  bill.MergeItem(Line("A", 0x7FFFFFF0));
  bill.MergeItem(Line("A", 0x7FFFFFF0));
  bill.MergeItem(Line("B", -0x7FFFFFF0));
  bill.MergeItem(Line("B", -0x7FFFFFF0));
  EXPECT_EQ(bill.FindItem("A")->m_nCount, 0x7FFFFFFF);
  EXPECT_EQ(bill.FindItem("B")->m_nCount, INT_MIN);
}

TEST(BomMerge, UnderscoreNamesNeverEnterNorMarkTheBill) {
  CTovrenNomenclatureDoc bill;
  bill.MergeItem(Line("_QMONT", 4));
  EXPECT_TRUE(bill.HasNoItem());
  EXPECT_FALSE(bill.IsModified());
}

TEST(BomMerge, RemoveCopyAndClear) {
  CTovrenNomenclatureDoc bill;
  for (const char* name : {"A", "B", "C"}) bill.MergeItem(Line(name, 1));
  // Merging has marked the bill as modified; the flag is cleared so that the checks below see the
  // effect of RemoveItem alone. Removing an unknown name must leave it clear.
  bill.SetModified(FALSE);
  bill.RemoveItem("Z");
  EXPECT_FALSE(bill.IsModified());
  bill.RemoveItem("B");
  EXPECT_TRUE(bill.IsModified());
  CTovrenNomenclatureList copy;
  // The list starts with a line of its own to show that CopyItemsTo replaces the content and does
  // not append to it.
  copy.AddTail(Line("old", 1));
  bill.CopyItemsTo(copy);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_STREQ(copy.GetHead().m_strReference, "A");
  EXPECT_STREQ(copy.GetTail().m_strReference, "C");
  // RemoveAllItems marks the bill as modified but leaves the filled flag as it was, so both are
  // set to known values first.
  bill.SetFilled(TRUE);
  bill.SetModified(FALSE);
  bill.RemoveAllItems();
  EXPECT_TRUE(bill.HasNoItem());
  EXPECT_TRUE(bill.IsModified());
  EXPECT_TRUE(bill.IsFilled());
  EXPECT_EQ(copy.GetCount(), 2);
}

// A line's unit is its article's: devices, kits, enclosures and busbars
// count in pieces ("Stykk", 0), ducts and wire by the metre ("Måler", 1).
TEST_F(Bom, EachLineCarriesTheUnitItsArticleCountsIn) {
  const struct {
    const char* reference;
    int unit;
  } cases[] = {{"Q60C16-1", 0},    {"Q60C32-3", 0},    {"QR40-2-30", 0}, {"QK25-40", 0},   {"QK40-40", 0},
               {"QT4", 0},         {"QB40-3", 0},      {"QM80-3F", 0},   {"ZN-BRYTER2F", 0}, {"QSK-1000", 0},
               {"TS-600-8", 0},    {"ZN-SETT1", 0},    {"QD40-60", 1},   {"BOM-PAKKE25", 1}};
  CTovrenNomenclatureDoc bill;
  for (const auto& c : cases) bill.AddArticle("Quenor", c.reference, 1);
  for (const auto& c : cases) {
    const CTovrenNomenclatureItem* line = bill.FindItem(c.reference);
    ASSERT_NE(line, nullptr) << c.reference;
    EXPECT_EQ(line->m_nUnit, c.unit) << c.reference;
  }
}

TEST_F(Bom, ArticleLineFromTheCatalogue) {
  CTovrenNomenclatureDoc bill;
  bill.AddArticle("Quenor", "BOM-PAKKE4", 10);
  bill.AddArticle("Quenor", "BOM-PAKKE25", 10);
  const CTovrenNomenclatureItem* four = bill.FindItem("BOM-PAKKE4");
  ASSERT_NE(four, nullptr);
  EXPECT_STREQ(four->m_strProvider, "Quenor");
  EXPECT_EQ(four->m_nCount, 10);
  EXPECT_EQ(four->m_nPackages, 3);
  EXPECT_EQ(four->m_nUnit, 0);
  // m_nEAN holds only the article's own number; m_strEAN13 is the full code, here "70311" followed
  // by 491104 and the check digit.
  EXPECT_EQ(four->m_nEAN, 491104);
  EXPECT_STREQ(four->m_strLocalReference, "EL 1491104");
  EXPECT_STREQ(four->m_strLabel, "Kabelbinder 200 mm, pose med 4");
  EXPECT_FLOAT_EQ(four->m_fPrice, 12.35f);
  EXPECT_FLOAT_EQ(four->m_fPerPackage, 4.0f);
  EXPECT_FALSE(four->m_strCategory.IsEmpty());
  const std::string digits = "70311491104";
  EXPECT_EQ(std::string(four->m_strEAN13), digits + std::to_string(CheckDigit(digits)));
  const CTovrenNomenclatureItem* roll = bill.FindItem("BOM-PAKKE25");
  ASSERT_NE(roll, nullptr);
  // Ten pieces in five packages means two whole pieces per package, the same rounding as in the
  // BomLine table.
  EXPECT_EQ(roll->m_nPackages, 5);
  EXPECT_EQ(roll->m_nUnit, 1);
}

// Covers both an article the catalogue holds without an EAN and a reference it does not know. The
// count asked for, 10 or 4, is dropped and replaced by 1.
TEST_F(Bom, ArticleWithoutEanIsADeletedArticleOfOnePiece) {
  CTovrenNomenclatureDoc bill;
  bill.AddArticle("Quenor", "BOM-UTGATT", 10);
  bill.AddArticle("Quenor", "NOT-THERE", 4);
  for (const char* name : {"BOM-UTGATT", "NOT-THERE"}) {
    const CTovrenNomenclatureItem* line = bill.FindItem(name);
    ASSERT_NE(line, nullptr) << name;
    EXPECT_STREQ(line->m_strLabel, "Slettet artikkel");
    EXPECT_EQ(line->m_nCount, 1);
    EXPECT_EQ(line->m_nPackages, 1);
    EXPECT_EQ(line->m_nEAN, -1);
    EXPECT_TRUE(line->m_strEAN13.IsEmpty());
  }
}

TEST_F(Bom, FictitiousGroupsAndInternalArticlesAreLeftOut) {
  CTovrenNomenclatureDoc bill;
  // This reference has no leading underscore, so it is left out by a different rule from the one
  // that stops "_QMONT".
  bill.AddArticle("Quenor", "BOM-GRUPPE", 2);
  bill.AddArticle("Quenor", "_QMONT", 2);
  EXPECT_TRUE(bill.HasNoItem());
  EXPECT_FALSE(bill.IsModified());
}

TEST_F(Bom, FunctionalGroupAddsMainReferenceAndAccessories) {
  CTovrenNomenclatureDoc bill;
  bill.AddFunctGrp(nullptr);
  EXPECT_TRUE(bill.HasNoItem());
  // Each count in the reference text is multiplied by the count of the group: with 3 groups,
  // QSP-16:1 gives 3, QH11:2 gives 6 and QSA230:1 gives 3.
  CFunctGrp group("Quenor", "Quenor", "SPOLE:1", "QSP-16:1(QH11:2,QSA230:1)", TRUE, -1);
  group.SetCount(3);
  bill.AddFunctGrp(&group);
  ASSERT_EQ(bill.Items().GetCount(), 3);
  EXPECT_STREQ(bill.Items().GetHead().m_strReference, "QSP-16");
  EXPECT_EQ(bill.FindItem("QSP-16")->m_nCount, 3);
  ASSERT_NE(bill.FindItem("QH11"), nullptr);
  EXPECT_EQ(bill.FindItem("QH11")->m_nCount, 6);
  EXPECT_EQ(bill.FindItem("QSA230")->m_nCount, 3);
  // Changing a line from the group: its count from the main reference, the
  // accessories merged once more.
  CTovrenNomenclatureItem line = Line("QSP-16", 1);
  bill.SetModified(FALSE);
  bill.SetItemFromFunctGrp(&group, line);
  EXPECT_EQ(line.m_nCount, 3);
  EXPECT_EQ(bill.FindItem("QH11")->m_nCount, 12);
  EXPECT_TRUE(bill.IsModified());
  bill.SetModified(FALSE);
  bill.SetItemFromFunctGrp(nullptr, line);
  EXPECT_FALSE(bill.IsModified());
}

TEST_F(Bom, DatRoundTripKeepsEveryField) {
  CTovrenNomenclatureDoc bill;
  bill.AddArticle("Quenor", "BOM-PAKKE4", 10);
  bill.AddArticle("Quenor", "BOM-UTGATT", 1);
  bill.AddArticle("Quenor", "BOM-TOM", 2);
  const Bytes bytes = Stored(bill);
  CTovrenNomenclatureDoc back;
  // Load returns -1 when the whole record was read; DamagedDatIsRefusedAndKeepsTheLinesRead
  // expects some other value for each failure.
  EXPECT_EQ(Load(back, bytes), -1);
  EXPECT_TRUE(back.IsFilled());
  ASSERT_EQ(back.Items().GetCount(), 3);
  const CTovrenNomenclatureItem* a = bill.FindItem("BOM-PAKKE4");
  const CTovrenNomenclatureItem* b = back.FindItem("BOM-PAKKE4");
  EXPECT_STREQ(b->m_strLocalReference, a->m_strLocalReference);
  EXPECT_STREQ(b->m_strCategory, a->m_strCategory);
  // The EAN-13 text is not among the stored fields, so its equality shows that loading works it
  // out again from the catalogue.
  EXPECT_STREQ(b->m_strEAN13, a->m_strEAN13);
  EXPECT_EQ(b->m_nPackages, 3);
  EXPECT_EQ(Stored(back), bytes);
  EXPECT_EQ(Text(back), Text(bill));
}

TEST_F(Bom, DatRecordBytesAreTheElevenFields) {
  CTovrenNomenclatureDoc bill;
  CTovrenNomenclatureItem item = Line("R1", 4);
  item.m_nPackages = 4;
  // Record always writes 1 as the unit, so the item needs the same value for the bytes to match.
  item.m_nUnit = 1;
  item.m_nEAN = 77;
  item.m_strLabel = "Etikett";
  item.m_fPrice = 2.5f;
  item.m_strLocalReference = "EL 1";
  item.m_strCategory = "VERN";
  bill.MergeItem(item);
  EXPECT_EQ(Stored(bill), Dat(1, {Record("R1", 4, 77, 4, true, "EL 1", "VERN")}));
}

TEST_F(Bom, DatReadMergesRepeatedNamesAndDropsUnderscores) {
  CTovrenNomenclatureDoc bill;
  // The two R1 records become one line of 2 + 3 = 5 pieces, so a bill may hold fewer lines than
  // the file's count says.
  const Bytes dat =
      Dat(3, {Record("R1", 1, 5, 2, true), Record("_INT", 1, 5, 9, true), Record("R1", 1, 5, 3, true)});
  EXPECT_EQ(Load(bill, dat), -1);
  ASSERT_EQ(bill.Items().GetCount(), 1);
  EXPECT_EQ(bill.FindItem("R1")->m_nCount, 5);
  EXPECT_TRUE(bill.IsFilled());
  EXPECT_TRUE(bill.FindItem("R1")->m_strEAN13.IsEmpty());  // not in the catalogue
}

// The filled flag tells that a load went through, not that there are lines; a failed load leaves
// it unset.
TEST_F(Bom, DatWithNoLineSetsTheFilledFlag) {
  CTovrenNomenclatureDoc bill;
  EXPECT_EQ(Load(bill, Dat(0, {})), -1);
  EXPECT_TRUE(bill.HasNoItem());
  EXPECT_TRUE(bill.IsFilled());
}

TEST_F(Bom, DatOfVersionMinusOneHasNoLocalReference) {
  struct Case {
    int version;
    bool withLocal;
    DWORD colReferenceLocale;  // 0xFFFFFFFF: no value
    const char* local;
    int ean;
  };
  // Records of version -1 lack the local reference. With ColReferenceLocale at 2 the EAN then
  // moves into it as text and m_nEAN becomes 0; with 0 or no value it stays empty. From -2 on the
  // record's own "L" is used whatever the setting, and version 0 reads the short record without
  // moving the EAN.
  const Case cases[] = {
      {-1, false, 0xFFFFFFFF, "", 491104},
      {-1, false, 0, "", 491104},
      {-1, false, 2, "491104", 0},
      {-2, true, 2, "L", 491104},
      {-6, true, 2, "L", 491104},
      {0, false, 2, "", 491104},
  };
  for (const Case& c : cases) {
    // The value stays set for the following rows, so the row without a value has to come first.
    if (c.colReferenceLocale != 0xFFFFFFFF)
      SetDWord(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "ColReferenceLocale", c.colReferenceLocale);
    CTovrenNomenclatureDoc bill;
    {
      // The version applies only to the load; the block ends it before the checks.
      CScopedDocVersion version(c.version);
      EXPECT_EQ(Load(bill, Dat(1, {Record("BOM-PAKKE4", 1, 491104, 1, c.withLocal, "L", "C")})), -1);
    }
    ASSERT_EQ(bill.Items().GetCount(), 1) << c.version;
    const CTovrenNomenclatureItem& line = bill.Items().GetHead();
    EXPECT_STREQ(line.m_strLocalReference, c.local) << c.version << " " << c.colReferenceLocale;
    EXPECT_EQ(line.m_nEAN, c.ean) << c.version;
    // Holds even in the row where m_nEAN is 0, so the EAN-13 text does not depend on that field's
    // final value.
    EXPECT_EQ(line.m_strEAN13.IsEmpty(), false) << c.version;
  }
}

TEST_F(Bom, DamagedDatIsRefusedAndKeepsTheLinesRead) {
  Bytes cut = Dat(2, {Record("R1", 1, 5, 2, true), Record("R2", 1, 5, 2, true)});
  // Three bytes fewer cuts into the end of the second record, while the first is still complete
  // and stays in the bill.
  cut.resize(cut.size() - 3);
  struct Case {
    const char* what;
    Bytes bytes;
    INT_PTR linesLeft;
  };
  // The count takes four bytes, low byte first, so {1, 0} is too short to be one. In the last row
  // a count of 1 is followed by seven 0xFF bytes, the MFC string prefix that widens from one byte
  // to two and then four, announcing about 4 GB where a single character follows.
  const Case cases[] = {
      {"cut in the second record", cut, 1},
      {"count beyond the file", Dat(0x7FFFFFFF, {Record("R1", 1, 5, 2, true)}), 1},
      {"negative count", Dat(-1, {}), 0},
      {"no count", Bytes{1, 0}, 0},
      {"a provider of 4 GB", Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'Q'}, 0},
  };
  for (const Case& c : cases) {
    CTovrenNomenclatureDoc bill;
    EXPECT_NE(Load(bill, c.bytes), -1) << c.what;
    EXPECT_EQ(bill.Items().GetCount(), c.linesLeft) << c.what;
    EXPECT_FALSE(bill.IsFilled()) << c.what;
  }
}

TEST_F(Bom, TextFormBytes) {
  CTovrenNomenclatureDoc bill;
  bill.AddArticle("Quenor", "BOM-PAKKE4", 10);
  bill.AddArticle("Quenor", "BOM-TOM", 2);
  bill.AddArticle("Quenor", "BOM-UTGATT", 5);
  // Tabs and line ends separate fields and rows, so inside a text each such character becomes one
  // space: "a\tb\r\nc" is written as "a b  c", with two spaces for the "\r\n". An empty text is
  // written as "-", as in the BOM-TOM row.
  CTovrenNomenclatureItem odd = Line("R\tX", 1);
  odd.m_strLabel = "a\tb\r\nc";
  odd.m_strLocalReference = "L\n";
  odd.m_fPrice = 1234.5f;
  bill.MergeItem(odd);
  EXPECT_EQ(Text(bill),
            "Version5.0\r\n"
            "3\t0\tBOM-PAKKE4\t491104\tEL 1491104\tKabelbinder 200 mm, pose med 4\tQuenor\t12.35\r\n"
            "2\t0\tBOM-TOM\t491107\t-\t-\tQuenor\t1.00\r\n"
            "1\t0\tBOM-UTGATT\t-1\tEL 1491106\tSlettet artikkel\tQuenor\t3.00\r\n"
            "1\t0\tR X\t-1\tL \ta b  c\tQuenor\t1234.50\r\n");
}

TEST_F(Bom, TextPriceIsInTheCNotationWhateverTheLocale) {
  CTovrenNomenclatureDoc bill;
  CTovrenNomenclatureItem item = Line("P", 1);
  // 0.125 is exact in binary and lies halfway between 0.12 and 0.13; the expected text takes the
  // even digit, 0.12.
  item.m_fPrice = 0.125f;
  bill.MergeItem(item);
  // A locale with a decimal comma, when the machine has one.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // The second locale is tried only if the first is missing. With neither, the test still runs, in
  // the locale already set.
  const bool comma = std::setlocale(LC_NUMERIC, "nb_NO.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const std::string text = Text(bill);
  // Restored before the check, so that later tests in the same process get the earlier locale
  // back. The name was copied into a string because a later setlocale call may overwrite the one
  // returned.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_NE(text.find("\t0.12\r\n"), std::string::npos) << text << (comma ? " (decimal comma locale)" : "");
}

TEST_F(Bom, PythonCsvReadsTheText) {
  CTovrenNomenclatureDoc bill;
  bill.AddArticle("Quenor", "BOM-PAKKE4", 10);
  bill.AddArticle("Quenor", "BOM-PAKKE25", 3);
  bill.AddArticle("Quenor", "BOM-TOM", 1);
  Text(bill);
  // A second reader, independent of the program, checks that each row splits into eight fields and
  // that the numbers parse. The empty newline argument leaves line ends to the csv module, and
  // QUOTE_NONE makes it treat quotation marks as ordinary text.
  const std::string out = tvtest::RunPython(
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
      "    rows = list(csv.reader(f, delimiter='\\t', quoting=csv.QUOTE_NONE))\n"
      "assert rows[0] == ['Version5.0'], rows[0]\n"
      "for row in rows[1:]:\n"
      "    assert len(row) == 8, row\n"
      "    packages, unit, price = int(row[0]), int(row[1]), float(row[7])\n"
      "    print(row[2], packages, unit, row[3], row[4], '%.2f' % price)\n",
      tvtest::Folder("txt") + "/bill.txt");
  EXPECT_EQ(out,
            "BOM-PAKKE4 3 0 491104 EL 1491104 12.35\n"
            "BOM-PAKKE25 2 1 491105 EL 1491105 7.50\n"
            "BOM-TOM 1 0 491107 - 1.00\n");
}

}  // namespace plannertest::bomtest
