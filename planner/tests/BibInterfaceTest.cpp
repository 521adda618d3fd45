// The symbol library's access: opening, closing and the cache of symbols.
#include <gtest/gtest.h>

#include <string>

#include "SymbolTestSupport.h"
#include "app/XException.h"
#include "vostic/Bib.h"
#include "vostic/Sym.h"
#include "sqelta/DBFile.h"
#include "sqelta/StorageManager.h"

namespace plannertest::bibinterface {

using BibInterface = SampleSymbols;

// The XBibUse a call throws, or an empty one when it throws nothing.
template <class Call>
XBibUse Thrown(Call call) {
  // Only XBibUse is caught; another exception goes on to the test framework and fails the test
  // there.
  try {
    call();
  } catch (const XBibUse& e) {
    return e;
  }
  return XBibUse("", "", 0, "");
}

TEST_F(BibInterface, OpensOnceAndClosesForGood) {
  OpenSample();
  ASSERT_NE(CBibInterface::GetBib(), nullptr);
  EXPECT_EQ(CBibInterface::GetPath(), libraryPath_.c_str());
  // A second Open while the library is open is refused, even with the same path.
  const XBibUse twice = Thrown([&] { CBibInterface::Open(libraryPath_.c_str()); });
  EXPECT_STREQ(twice.GetMessage(), " CBibInterface::Open : Bib is already opened ");
  EXPECT_STREQ(twice.GetFile(), "BibInterface");
  EXPECT_EQ(twice.GetLine(), 35);
  EXPECT_STREQ(twice.GetClass(), "XBibUse");
  CBibInterface::Close(true);
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
  // A destroying close also ends the right to reopen without a path: Open() now fails as if the
  // library had never been opened.
  const XBibUse gone = Thrown([] { CBibInterface::Open(); });
  EXPECT_EQ(gone.GetLine(), 79);
  EXPECT_STREQ(gone.GetMessage(),
               " CBibInterface::Open : Bib has to be opened at least once with full path name before calling Open() ");
  // With the full path it starts again.
  OpenSample();
  EXPECT_NE(CBibInterface::GetSymbol("QDISJ1M"), nullptr);
}

TEST_F(BibInterface, NeverOpenedAnswersNoSymbolAndCannotReopen) {
  // Without a library a search answers null instead of throwing, whereas Open() without a path
  // does throw.
  EXPECT_EQ(CBibInterface::GetSymbol("QDISJ1M"), nullptr);
  EXPECT_EQ(Thrown([] { CBibInterface::Open(); }).GetLine(), 79);
  CBibInterface::Close(true);  // nothing to close
  CBibInterface::Close(false);
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
}

TEST_F(BibInterface, AWrongPasswordCannotBeOpenedAndNoLoginIsLogged) {
  // The value must be in the registry before OpenSample, since the open itself picks it up.
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibPassword", "WRONGPW");
  const XBibUse refused = Thrown([&] { OpenSample(); });
  EXPECT_STREQ(refused.GetMessage(), " CBibInterface::Open : Bib cannot be opened ");
  EXPECT_EQ(refused.GetLine(), 59);
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
  // A refused open does not count as a first one, so Open() still asks for the full path.
  EXPECT_EQ(Thrown([] { CBibInterface::Open(); }).GetLine(), 79);
  // A symbol sought without library is reported; the login never is.
  CLogFile::LogLine("after the refusal", static_cast<DWORD>(-1));
  const std::string log = Log();
  EXPECT_NE(log.find("after the refusal"), std::string::npos);
  for (const char* secret : {"WRONGPW", "VORTAQ", "Admin"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(BibInterface, TheInstallationPasswordOpensTheLibrary) {
  // The counterpart of the refusal above: the same registry value, now with the right password,
  // lets the open through.
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibPassword", kLibraryPassword);
  OpenSample();
  EXPECT_NE(CBibInterface::GetSymbol("PgTovTaH"), nullptr);
}

// The planner's open and its reopen after a save each open the file once,
// hold it for the planner's reads and fill the library's lists.
TEST_F(BibInterface, AnOpenReadsTheFileOnceAndHoldsItWithItsLists) {
  OpenSample();
  // The first round looks at the library as opened, the second after the close and reopen at the
  // end of the first. The number of file opens is 1 both times, so it does not add up over
  // reopens. The last reopen leaves the library usable for the search after the loop.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "open" : "reopen");
    CBib* bib = CBibInterface::GetBib();
    ASSERT_NE(bib, nullptr);
    const CStorageManager* storage = bib->GetFileSystem()->GetStorage();
    EXPECT_EQ(storage->GetFileOpens(), 1);
    EXPECT_EQ(storage->GetUseCount(), 1);
    EXPECT_GT(bib->GetListModel()->GetCount(), 0);
    EXPECT_GT(bib->GetListCnctType()->GetCount(), 0);
    CBibInterface::Close(false);
    CBibInterface::Open();
  }
  EXPECT_NE(CBibInterface::GetSymbol("PgTovTaH"), nullptr);
}

TEST_F(BibInterface, OneLookupForTheSameNameTwice) {
  OpenSample();
  CSym* first = CBibInterface::GetSymbol("QDISJ1M");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetName(), "QDISJ1M");
  // The same pointer comes back and the count stays at 1, so the second call was answered from the
  // cache.
  EXPECT_EQ(CBibInterface::GetSymbol("QDISJ1M"), first);
  EXPECT_EQ(CBibInterface::GetLookupCount(), 1);
  // Names are compared with their case.
  EXPECT_EQ(CBibInterface::GetSymbol("qdisj1m"), nullptr);
  // The other spelling misses the cache and costs a lookup of its own, even though it finds
  // nothing.
  EXPECT_EQ(CBibInterface::GetLookupCount(), 2);
}

TEST_F(BibInterface, AMissingNameIsLookedUpOnEveryCall) {
  OpenSample();
  // Failures are not cached, so the count rises with each call; a name that is added later can
  // still be found.
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(CBibInterface::GetSymbol("NOSUCH"), nullptr);
    EXPECT_EQ(CBibInterface::GetLookupCount(), call);
  }
}

TEST_F(BibInterface, ATemporaryCloseKeepsTheCache) {
  OpenSample();
  CSym* sym = CBibInterface::GetSymbol("QDIFF2M");
  CBib* bib = CBibInterface::GetBib();
  const unsigned long generation = CBibInterface::GetGeneration();
  // With false the library object, the cached symbols and the generation all survive, so pointers
  // fetched before stay the ones handed out.
  CBibInterface::Close(false);
  EXPECT_EQ(CBibInterface::GetBib(), bib);
  EXPECT_EQ(CBibInterface::GetSymbol("QDIFF2M"), sym);
  // Closed, the library is not asked for what the cache lacks.
  EXPECT_EQ(CBibInterface::GetSymbol("QDIFF4M"), nullptr);
  CBibInterface::Open();
  EXPECT_EQ(CBibInterface::GetSymbol("QDIFF2M"), sym);
  EXPECT_NE(CBibInterface::GetSymbol("QDIFF4M"), nullptr);
  // One lookup for QDIFF2M and one for QDIFF4M after the reopen. The request made while closed is
  // not counted, and its null answer is not remembered.
  EXPECT_EQ(CBibInterface::GetLookupCount(), 2);
  EXPECT_EQ(CBibInterface::GetGeneration(), generation);
}

TEST_F(BibInterface, ADestroyingCloseEmptiesTheCacheAndMovesTheGenerationOn) {
  OpenSample();
  ASSERT_NE(CBibInterface::GetSymbol("QDISJ1M"), nullptr);
  const unsigned long generation = CBibInterface::GetGeneration();
  CBibInterface::Close(true);
  // The generation moves by one on a destroying close, unlike on a temporary one, where it stays
  // put.
  EXPECT_EQ(CBibInterface::GetGeneration(), generation + 1);
  EXPECT_EQ(CBibInterface::GetSymbol("QDISJ1M"), nullptr);
  OpenSample();
  EXPECT_NE(CBibInterface::GetSymbol("QDISJ1M"), nullptr);
  // The count is not reset by the close: one lookup before it and one after the new open. The
  // request in between, without a library, adds nothing.
  EXPECT_EQ(CBibInterface::GetLookupCount(), 2);
}

TEST_F(BibInterface, AMissingFileCannotBeOpened) {
  const XBibUse refused = Thrown([] { CBibInterface::Open((tvtest::Folder("none") + "/none.bdb").c_str()); });
  EXPECT_EQ(refused.GetLine(), 59);
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
}

}  // namespace plannertest::bibinterface
