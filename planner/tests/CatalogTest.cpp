// The catalogue tables file: its three sections, the TABLETTE markers, the
// errors with the texts and lines the user sees.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/TovrenCatalog.h"
#include "app/XException.h"
#include "testsupport/TestEnv.h"

namespace {

// The tests write a catalogue text to a file, load it into a CTovrenCatalog and compare its
// answers, or the exception it throws, with what is expected. The two look-up tests share this
// sample, whose rows include missing, extra and non-numeric fields, while the error and length
// tests build their own texts. Names copies a CStringArray into a vector so that a whole list is
// compared at once, order included.
const char* kSample =
    "[FAMILY]\n"
    "F1=1;Zelvor N;1\n"
    "F2=2;Tessik IP4;0\n"
    "F3=3;Tessik IP5\n"
    "F5=5;Zelvor S;1\n"
    "[VIGNETTE CONFIGURATEUR]\n"
    "V1=1;ZELVOR-1;Zelvor N 1 rad;1\n"
    "V2=1;ZELVOR-2;Zelvor N 2 rader;2\n"
    "V3=2;TESSIK4-1;Tessik IP4;7;extra\n"
    "[TABLETTE]\n"
    "T1=7;Moduler;2\n"
    "T2=7;Moduler;3\n"
    "T3=7;Moduler\n"
    "T4=1;Vern;1\n"
    "T5=1001;Samleskinner\n"
    "T6=1;Klemmer;13\n"
    "T7=notanumber;Styring\n";

// The temporary stream closes at the end of its statement, so the file is complete before its path
// is returned. Binary mode writes each newline as the single byte given, on every platform. A file
// already at that path is overwritten.
std::string WriteIni(const std::string& text, const std::string& name = "catalog.ini") {
  const std::string path = tvtest::Folder("data") + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> Names(const CStringArray& names) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(static_cast<const char*>(names[i]));
  return out;
}

using Strings = std::vector<std::string>;

TEST(CatalogTest, LooksUpTheThreeTables) {
  CTovrenCatalog catalog;
  catalog.Load(WriteIni(kSample).c_str());
  CStringArray names;
  catalog.GetFamilyNames(names, 0);
  EXPECT_EQ(Names(names), (Strings{"Zelvor N", "Tessik IP4", "Tessik IP5", "Zelvor S"}));
  names.RemoveAll();
  catalog.GetFamiliesForSystemChange(names);
  // F2 has 0 as its third field and F3 has none, so neither is offered; F1 and F5 have 1.
  EXPECT_EQ(Names(names), (Strings{"Zelvor N", "Zelvor S"}));
  EXPECT_EQ(catalog.GetFamilyId("Zelvor S"), 5);
  // Names match by case, and one that is not found gives 0.
  EXPECT_EQ(catalog.GetFamilyId("zelvor s"), 0);
  names.RemoveAll();
  catalog.GetVignetteNames(names, 1);
  EXPECT_EQ(Names(names), (Strings{"ZELVOR-1", "ZELVOR-2"}));
  names.RemoveAll();
  catalog.GetMatrixNames(names, 2);
  EXPECT_EQ(Names(names), (Strings{"Tessik IP4"}));
  EXPECT_EQ(catalog.GetVignetteNumber("ZELVOR-2"), 2);
  EXPECT_EQ(catalog.GetVignetteNumber("TESSIK4-1"), 7);  // the last field "7;extra" reads as its leading number
  EXPECT_EQ(catalog.GetVignetteNumber("none"), 0);
}

TEST(CatalogTest, TabletMarkersTable) {
  CTovrenCatalog catalog;
  catalog.Load(WriteIni(kSample).c_str());
  struct Case {
    int key;
    Strings names;
  } cases[] = {
      {7, {"Moduler", "Moduler"}},  // marker 3 and no marker; marker 2 skipped
      {1, {"Vern"}},                // marker 13 skipped
      {1001, {"Samleskinner"}},
      {0, {"Moduler", "Moduler", "Vern", "Samleskinner", "Styring"}},  // key 0: all, in file order
  };
  for (const Case& c : cases) {
    CStringArray names;
    catalog.GetTabletNames(names, c.key);
    EXPECT_EQ(Names(names), c.names) << c.key;
  }
  // T7 is the last row. Its text key reads as 0, so Styring is listed only when key 0 asks for
  // all.
  EXPECT_EQ(catalog.Tablets().back().m_nKey, 0);  // "notanumber"
}

TEST(CatalogTest, ErrorsCarryTheirTextAndLine) {
  // One line of 20477 characters and its separator: the section's text is
  // exactly 20478 characters long.
  const std::string tooBig = "[FAMILY]\nF=1;" + std::string(20477 - 4, 'a') + "\n";
  struct Case {
    std::string text;
    const char* message;
    // The line the exception reports, not a line of the text. It is 56, 91 or 128 according to
    // which of the three sections is the first without entries; a bare [FAMILY] header gives 56
    // just as an absent one does.
    int line;
  } cases[] = {
      {"", "CTovrenCatalog::CTovrenCatalog: File read error.", 56},
      {"[FAMILY]\n[VIGNETTE CONFIGURATEUR]\nV=1;a;b;1\n[TABLETTE]\nT=1;x\n",
       "CTovrenCatalog::CTovrenCatalog: File read error.", 56},
      {"[FAMILY]\nF=1;a;1\n[TABLETTE]\nT=1;x\n", "CTovrenCatalog::CTovrenCatalog: File read error.", 91},
      {"[FAMILY]\nF=1;a;1\n[VIGNETTE CONFIGURATEUR]\nV=1;a;b;1\n",
       "CTovrenCatalog::CTovrenCatalog: File read error.", 128},
      {tooBig, "CTovrenCatalog::CTovrenCatalog: Section too big.", 58},
  };
  for (const Case& c : cases) {
    CTovrenCatalog catalog;
    try {
      catalog.Load(WriteIni(c.text).c_str());
      ADD_FAILURE() << "no exception for line " << c.line;
    } catch (const XException& e) {
      EXPECT_STREQ(e.GetClass(), "XFile");
      EXPECT_STREQ(e.GetMessage(), c.message);
      EXPECT_STREQ(e.GetFile(), ".\\TovrenCatalog");
      EXPECT_EQ(e.GetLine(), c.line);
    }
  }
  CTovrenCatalog missing;
  EXPECT_THROW(missing.Load((tvtest::Folder("data") + "/none.ini").c_str()), XFile);
}

TEST(CatalogTest, SectionJustBelowTheLimitIsRead) {
  // 20477 characters with the separator: the buffer held it whole.
  const std::string line = "F=1;" + std::string(20476 - 4, 'a');
  CTovrenCatalog catalog;
  catalog.Load(WriteIni("[FAMILY]\n" + line + "\n[VIGNETTE CONFIGURATEUR]\nV=1;a;b;1\n[TABLETTE]\nT=1;x\n").c_str());
  ASSERT_EQ(catalog.Families().size(), 1u);
  // The cut counts the 4 characters of "F=1;" too, so 1019 of the 20472 letters remain as the
  // name.
  EXPECT_EQ(catalog.Families()[0].m_strFirst.GetLength(), 1023 - 4);  // a line is cut at 1023 characters
}

}  // namespace
