// The selection functions that need no window: article look-ups, the admin
// connection, the additional groups, the help call, the price text, the
// document names and the load check of a program that links the library.
#include "CatalogueDb.h"

#include "select/FunctionalGroup.h"
#include "select/PropertyWnd.h"
#include "select/SelectApi.h"
#include "select/TechnicalDocumentView.h"

#include "framework/Exception.h"
#include "htmlhelp.h"
#include "testsupport/FrameworkThrow.h"
#include "win32/PathMap.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace selecttest;

// Machine-wide key from which the library takes AdminDBPath and MainPath in these tests.
constexpr const char* kProgramKey = "Software\\Quenor\\TovrenPlan";

using LookUpTest = SampleWithAdmin;

// The first argument picks the source: 0 looks in the catalogue, 1 in the admin database. A hit
// returns 2, a miss 0. Provider and reference must both match, so an existing reference under
// another provider is a miss.
TEST_F(LookUpTest, PrimaryInfosOfACatalogueArticleAndOfAnAdminArticlesSister) {
  short id = 0;
  CString label, reference;
  EXPECT_EQ(GetRefPrimaryInfos(0, "Quenor", "Q60C16-1", id, label, reference), 2);
  EXPECT_EQ(id, 2);
  EXPECT_STREQ(reference, "Q60C16-1");
  EXPECT_STREQ(label, "Automatsikring C16 1-polet 6 kA");
  id = 0;
  EXPECT_EQ(GetRefPrimaryInfos(1, "Elvik", "ELV-Q16", id, label, reference), 2);
  EXPECT_STREQ(reference, "Q60C16-1") << "the sister's reference";
  EXPECT_STREQ(label, "Automatsikring C16 fra Elvik") << "the admin database's label";
  EXPECT_EQ(GetRefPrimaryInfos(1, "Nordlys", "ELV-Q16", id, label, reference), 0) << "another provider";
  EXPECT_EQ(GetRefPrimaryInfos(0, "Ukjent", "Q60C16-1", id, label, reference), 0);
  // Names are bound as values, never spliced into the statement.
  EXPECT_EQ(GetRefPrimaryInfos(0, "x' OR '1'='1", "Q60C16-1", id, label, reference), 0);
}

TEST_F(LookUpTest, BehaviourLabelsAndAForcedAdminReconnection) {
  // The old text is preset to show that an empty behaviour code clears the label instead of
  // leaving it.
  CString label = "gammel";
  EXPECT_EQ(gGetBehavLabel("", label), 0);
  EXPECT_TRUE(label.IsEmpty());
  EXPECT_EQ(gGetBehavLabel("DISJ", label), 1);
  EXPECT_STREQ(label, "Automatsikring");
  EXPECT_EQ(gGetBehavLabel("INGEN", label), 0);
  // Open: 1 at once; forced, it connects again (and fails on a bad path).
  SetMachineValue(kProgramKey, "AdminDBPath", tvtest::Folder("nowhere") + "/missing.db");
  // The path already points to a missing file, yet the unforced call returns 1 because it keeps
  // the open connection and does not look at the path.
  EXPECT_EQ(OpenAdminDBConnection(0), 1);
  // The forced attempt drops the open connection before it fails. That is why the unforced call
  // after the path is restored has to connect anew rather than return at once.
  EXPECT_EQ(OpenAdminDBConnection(1), 0);
  SetMachineValue(kProgramKey, "AdminDBPath", adminPath_);
  EXPECT_EQ(OpenAdminDBConnection(0), 1) << "a failed attempt is tried again";
  EXPECT_EQ(OpenAdminDBConnection(1), 1);
  EXPECT_NE(GetAdminConnection(), nullptr);
}

// The list is shared by the whole process, so the test empties it at both ends.
// FreeAdditionalFGMemory cuts the list down to its first group, here from three to one, while
// FreeMemory removes that one too. Groups are created with new and deleted by these two functions,
// not by the test.
TEST(SelectGroups, TheAdditionalGroupList) {
  FreeMemory();  // empty: nothing happens
  EXPECT_EQ(GetFunctGrpCount(), 0);
  AdditionalFunctGrps().Add(new CFunctGrp);
  FreeAdditionalFGMemory();  // one group: left alone
  EXPECT_EQ(GetFunctGrpCount(), 1);
  AdditionalFunctGrps().Add(new CFunctGrp);
  AdditionalFunctGrps().Add(new CFunctGrp);
  CFunctGrp* first = GetFunctGrpAt(0);
  FreeAdditionalFGMemory();
  EXPECT_EQ(GetFunctGrpCount(), 1);
  EXPECT_EQ(GetFunctGrpAt(0), first);
  // Index 1 equals the count, the first value out of range; it raises an exception rather than
  // returning null.
  EXPECT_TRUE(tvtest::ThrowsFrameworkException<CInvalidArgException>([] { GetFunctGrpAt(1); }));
  FreeMemory();
  EXPECT_EQ(GetFunctGrpCount(), 0);
}

TEST(SelectHelp, TheHelpFileIsTheInstallationsWhenTheProgramFolderHasNone) {
  EXPECT_EQ(ShowSelectHelp(3, 15), 0) << "no program file, no MainPath";
  SetMachineValue(kProgramKey, "MainPath", "/opt/tovren");
  // Clears the recorded help calls so that the two below are the only ones counted.
  tv::help::ResetCalls();
  EXPECT_EQ(ShowSelectHelp(3, 15), 1);
  EXPECT_EQ(ShowSelectHelp(1, 15), 1);
  const auto calls = tv::help::Calls();
  ASSERT_EQ(calls.size(), 2u);
  // The name is MainPath followed by \apps\select.CHM, and the first argument of ShowSelectHelp is
  // passed on as the help context number.
  EXPECT_EQ(calls[0].file, "/opt/tovren\\apps\\select.CHM");
  EXPECT_EQ(calls[0].command, UINT(HH_HELP_CONTEXT));
  EXPECT_EQ(calls[0].data, DWORD_PTR(3));
  EXPECT_EQ(calls[1].data, DWORD_PTR(1));
  ResetSelectModule();
}

TEST(SelectPrice, TheDecimalPointBecomesTheUsersSeparator) {
  struct Case {
    const char* locale;
    const char* price;
    const char* shown;
  };
  // A zero is put in front only when the point is the very first character: ".5" gives "0,5", but
  // "-.5" gives "-,5". An empty price still gets the blank and the currency.
  const std::vector<Case> cases = {
      {"nb_NO.UTF-8", ".5", "0,5 Kroner"},   {"nb_NO.UTF-8", "12.5", "12,5 Kroner"},
      {"nb_NO.UTF-8", "-0.5", "-0,5 Kroner"}, {"nb_NO.UTF-8", "-.5", "-,5 Kroner"},
      {"en_US.UTF-8", ".5", "0.5 Kroner"},   {"C", "98.50", "98.50 Kroner"},
      {"de_DE", "", " Kroner"},
  };
  for (const auto& c : cases) {
    // FormatPrice has to ask for the separator on every call; one remembered from the first case
    // would be wrong for the later locales.
    setenv("LC_ALL", c.locale, 1);
    EXPECT_STREQ(CPropertyWnd::FormatPrice(c.price), c.shown) << c.locale << " " << c.price;
  }
}

TEST(SelectDocuments, StoredNamesAndPages) {
  struct Case {
    const char* stored;
    bool paged;
    const char* page;
    const char* file;
  };
  // The page runs from "&Page=" to the last ampersand, and whatever stands before the marker is
  // dropped: "x&Page=7&&b.pdf" gives page "7&" and file "b.pdf".
  const std::vector<Case> cases = {
      {"&Page=12&q60_katalog.pdf", true, "12", "q60_katalog.pdf"},
      {"q60.pdf", false, "", "q60.pdf"},
      {"x&Page=7&&b.pdf", true, "7&", "b.pdf"},  // not digits: refused when opened
      {"&Page=1\"2&a.pdf", true, "1\"2", "a.pdf"},
  };
  for (const auto& c : cases) {
    CString page, file = c.stored;
    EXPECT_EQ(SplitPagedName(c.stored, page, file), c.paged) << c.stored;
    // For a name without a page only the return value is checked, not what the two outputs hold.
    if (c.paged) {
      EXPECT_STREQ(page, c.page);
      EXPECT_STREQ(file, c.file);
    }
  }
  const std::string folder = tvtest::Folder("docs");
  CTechnicalDocumentView::_SetTechnicalDocumentPath(folder.c_str());
  // A name needs no extension, may contain blanks and may end in .exe.
  for (const char* good : {"a.pdf", "q60_b_datablad", "oppsett.exe", "navn med blank.pdf"})
    EXPECT_TRUE(IsSafeDocumentName(good)) << good;
  // Refused are the empty name, a single dot, two dots in a row even inside a name, both kinds of
  // slash, and a drive colon.
  for (const char* bad : {"", ".", "..", "..\\x", "../x", "a/b", "a\\b", "C:x.pdf", "x..pdf", "/etc/passwd"})
    EXPECT_FALSE(IsSafeDocumentName(bad)) << bad;
}

using CatalogueWriteTest = SampleConnected;

TEST_F(CatalogueWriteTest, ModifierRefLocaleChangesTheArticlesLocalReference) {
  // The quote in the value shows that it reaches the row unchanged and does not end the SQL text
  // early.
  EXPECT_TRUE(CUpdateCatalogue::ModifierRefLocale(2, "EL 99'01"));
  char local[31] = {};
  CQuery q(GetConnection());
  ASSERT_EQ(q.SelectOne("SELECT szLocalRef FROM Ref WHERE nIdRef = #SI", 2, local), 1);
  EXPECT_STREQ(local, "EL 99'01");
  // Row 1 is the control: the update must be limited to the given article id.
  ASSERT_EQ(q.SelectOne("SELECT szLocalRef FROM Ref WHERE nIdRef = #SI", 1, local), 1);
  EXPECT_STREQ(local, "EL 1301010") << "other rows keep theirs";
}

// The probe program with the test's registry; its exit code and output.
int RunProbe(std::string& output) {
  const std::string probe = tvtest::BinaryDir() + "/bin/select_probe";
  const std::string out = tvtest::Folder("probe") + "/out.txt";
  // Both output streams go into one file, since the test looks for the load message and the
  // probe's own text together. The single quotes keep paths with blanks whole.
  const std::string command = "'" + probe + "' >'" + out + "' 2>&1";
  // system() waits for the probe to end, so the file is complete when it is read.
  const int status = std::system(command.c_str());
  FILE* f = std::fopen(out.c_str(), "r");
  output.clear();
  if (f) {
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) output.append(buffer, n);
    std::fclose(f);
  }
  // A probe ended by a signal has no exit code and gives -1, which still counts as not 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The check runs while the library loads, so it needs a process of its own. The three stages are
// no value, a value without a page bit, and a value with the five lowest bits set; only the last
// lets the program reach its "started" line.
TEST(SelectLoadCheck, AProgramLinkingTheLibraryNeedsThePageProfile) {
  std::string output;
  EXPECT_NE(RunProbe(output), 0);
  EXPECT_NE(output.find("dwProfilePages"), std::string::npos) << output;
  EXPECT_EQ(output.find("started"), std::string::npos);
  SetMachineDWord("Software\\Quenor\\TovrenPlan\\Select", "dwProfilePages", 0x10000);  // no page bit
  EXPECT_NE(RunProbe(output), 0);
  SetMachineDWord("Software\\Quenor\\TovrenPlan\\Select", "dwProfilePages", 0x1F);
  EXPECT_EQ(RunProbe(output), 0) << output;
  EXPECT_NE(output.find("started"), std::string::npos) << output;
}

}  // namespace
