// The symbol-library access: opening, lending, the cache, the local
// library and the symbol block.
#include "ArbolinTestSupport.h"

#include "controls/CommonDialogDriver.h"
#include "framework/MemFile.h"
#include "vostic/Bib.h"
#include "vostic/Sym.h"
#include "win32/PathMap.h"

#include <ostrel/OsFunctions.h>

using namespace arbolintest;

// Follows the main library through its states: never opened, open, closed but kept, destroyed, and
// failed to open. The expected messages include their leading space.
TEST(BibInterface, OpenTwiceIsRefusedAndAMissingPathToo) {
  EXPECT_EQ(MessageOf([] { CBib_InterfaceVisu::Open_Bib(nullptr); }),
            " CBib_InterfaceVisu::Open_Bib : Incorrect Path ()");  // no installation value, the dialog cancelled
  OpenTestLibrary();
  ASSERT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  // The name is compared with the path just as it was given to Open_Bib.
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib()->GetBibName(), CString(TestLibraryPath().c_str()));
  EXPECT_EQ(MessageOf([] { CBib_InterfaceVisu::Open_Bib(nullptr); }),
            " CBib_InterfaceVisu::Open_Bib : Bib is already opened ");
  // Closed without destroying, the same object opens again without a path.
  CBib_InterfaceVisu::Close_Bib(false);
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib(), nullptr);
  // The null path works here because Close_Bib(false) kept the library object; at the start of the
  // case the same call was refused.
  CBib_InterfaceVisu::Open_Bib(nullptr);
  EXPECT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  CBib_InterfaceVisu::Close_Bib(true);
  // An array and not a literal pointer, since Open_Bib takes a writable char*.
  char wrong[] = "/nonexistent/folder/x.bdb";
  EXPECT_EQ(MessageOf([&] { CBib_InterfaceVisu::Open_Bib(wrong); }),
            " CBib_InterfaceVisu::Open_Bib - can not open Bib on Path (/nonexistent/folder/x.bdb)");
  // A failed opening must not leave a half-opened library behind as the current one.
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib(), nullptr);
}

// The queued answer stands for the user's choice in the file dialog, so it must be queued before
// Open_Bib asks. The stored path comes back in its Windows form, hence the conversion before
// comparing.
TEST(BibInterface, WithoutInstallationValueTheUserChoosesTheLibrary) {
  const std::string path = TestLibraryPath();
  ASSERT_TRUE(vostic::WriteTestLibrary(path, "VORTAQ", TestTypes(), {}, TestSymbols()));
  tv::QueueFileDialogAnswer(path);
  CBib_InterfaceVisu::Open_Bib(nullptr);
  ASSERT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  EXPECT_EQ(CBib_InterfaceVisu::MainLibraryPath(), CString(tv::WindowsPath(path).c_str()));
}

// The library is written with a password other than the default, so the first opening fails. Once
// the registry value holds the matching one, the same call with the same path succeeds, which
// shows that the value is read at each opening and not kept from the first.
TEST(BibInterface, TheInstallationPasswordOpensTheLibrary) {
  const std::string path = TestLibraryPath();
  ASSERT_TRUE(vostic::WriteTestLibrary(path, "QWERTY", TestTypes(), {}, TestSymbols()));
  std::vector<char> p(path.begin(), path.end());
  p.push_back('\0');
  EXPECT_EQ(CBib_InterfaceVisu::LibraryPassword(), "VORTAQ");
  EXPECT_FALSE(MessageOf([&] { CBib_InterfaceVisu::Open_Bib(p.data()); }).empty());
  const char value[] = "QWERTY";
  // sizeof counts the closing NUL, which a REG_SZ value includes: 7 bytes for the six letters.
  ASSERT_TRUE(OS_SetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", "BibPassword", REG_SZ,
                                  reinterpret_cast<const BYTE*>(value), sizeof value));
  CBib_InterfaceVisu::Open_Bib(p.data());
  EXPECT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
}

// While a library is lent, opening, closing and clearing the cache have no effect on it, yet
// symbols are read from it. The test owns `lent` on its stack, so it is unlocked before the
// function ends and the interface keeps no pointer to it.
TEST(BibInterface, LendingLeavesTheLentLibraryAlone) {
  const std::string path = TestLibraryPath();
  ASSERT_TRUE(vostic::WriteTestLibrary(path, "VORTAQ", TestTypes(), {}, TestSymbols()));
  CBib lent(path.c_str(), 1);
  ASSERT_TRUE(lent.Open("Admin", "VORTAQ", "Quenor", nullptr));
  CBib_InterfaceVisu::Lock_Bib(&lent);
  EXPECT_EQ(CBib_InterfaceVisu::LockedBib(), &lent);
  // A lent library is reported by LockedBib alone; OpenedBib stays null.
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib(), nullptr);
  CBib_InterfaceVisu::Open_Bib(nullptr);  // nothing while lent
  ASSERT_NE(CBib_InterfaceVisu::Get_Symbol("C100"), nullptr);
  CBib_InterfaceVisu::Delete_Local_Symbols_Lists();  // nothing while lent
  // The symbol read just before is still cached, so the clearing call was ignored.
  EXPECT_EQ(CBib_InterfaceVisu::CachedSymbolCount(), 1);
  CBib_InterfaceVisu::Close_Bib(true);  // nothing while lent
  EXPECT_TRUE(lent.IsOpen());
  // Lending is not counted: even the same library cannot be locked twice.
  EXPECT_EQ(MessageOf([&] { CBib_InterfaceVisu::Lock_Bib(&lent); }),
            " CBib_InterfaceVisu::Lock_Bib : Bib is already opened ");
  CBib_InterfaceVisu::Unlock_Bib();
  EXPECT_EQ(CBib_InterfaceVisu::LockedBib(), nullptr);
  // Unlocking drops the symbols read from the lent library, but leaves the library itself open for
  // its owner.
  EXPECT_EQ(CBib_InterfaceVisu::CachedSymbolCount(), 0);
  EXPECT_TRUE(lent.IsOpen());
}

TEST(BibInterface, ASymbolAskedTwiceIsReadOnce) {
  OpenTestLibrary();
  const CSym* first = CBib_InterfaceVisu::Get_Symbol("C100");
  ASSERT_NE(first, nullptr);
  // Equal pointers prove that the second request was answered from the cache and not by another
  // read.
  EXPECT_EQ(CBib_InterfaceVisu::Get_Symbol("C100"), first);
  EXPECT_EQ(CBib_InterfaceVisu::CachedSymbolCount(), 1);
  EXPECT_EQ(CBib_InterfaceVisu::Get_Symbol("c100"), nullptr);  // names are exact
  EXPECT_EQ(CBib_InterfaceVisu::Get_Symbol("NOSUCH"), nullptr);
  // The two failed requests added nothing; a missing name is not remembered.
  EXPECT_EQ(CBib_InterfaceVisu::CachedSymbolCount(), 1);
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(true);  // no file symbols: stays off
  EXPECT_FALSE(CBib_InterfaceVisu::Symbols_Loaded_From_File_In_Use());
  // Had the file symbols been switched on, this request would have found nothing, as none were
  // loaded.
  EXPECT_EQ(CBib_InterfaceVisu::Get_Symbol("C60") != nullptr, true);
  CBib_InterfaceVisu::Open_Local_Bib();  // no path, no library: nothing
  EXPECT_EQ(CBib_InterfaceVisu::LocalBib(), nullptr);
}

// The local library is filled from the cached symbols: the first save holds C100, the second adds
// HAX. Closing the main library then empties the cache, so what is found afterwards must come from
// the local file.
TEST(BibInterface, SaveToLocalBibWritesNewSymbolsOnlyAndLoadsBack) {
  OpenTestLibrary();
  ASSERT_NE(CBib_InterfaceVisu::Get_Symbol("C100"), nullptr);
  const CString local = (tvtest::Folder("local") + "/tree.bdb").c_str();
  CBib_InterfaceVisu::SaveToLocalBib(local);
  ASSERT_NE(CBib_InterfaceVisu::Get_Symbol("HAX"), nullptr);
  CBib_InterfaceVisu::SaveToLocalBib(local);  // adds HAX, keeps C100
  EXPECT_EQ(CBib_InterfaceVisu::LocalBibPath(), local);
  CBib_InterfaceVisu::Close_Bib(true);
  EXPECT_EQ(CBib_InterfaceVisu::CachedSymbolCount(), 0);
  // The local library alone serves the symbols.
  CBib_InterfaceVisu::LoadFromLocalBib(local);
  // Two symbols, C100 and HAX. A C100 written twice would show here or in the save before.
  EXPECT_EQ(CBib_InterfaceVisu::CachedSymbolCount(), 2);
  const CSym* rail = CBib_InterfaceVisu::Get_Symbol("HAX");
  ASSERT_NE(rail, nullptr);
  // The first connector of HAX is its AX zone. Its behavior word shows that connector types were
  // saved with the symbol and not just their names.
  CCnct* zone = nullptr;
  POSITION pos = rail->GetListCnct()->GetHead();
  ASSERT_TRUE(rail->GetListCnct()->GetNextCnct(pos, &zone));
  EXPECT_EQ(zone->GetType()->GetBehavior(), 0x20020000u);
  EXPECT_EQ(CBib_InterfaceVisu::Get_Symbol("C60"), nullptr);  // neither cached nor in a library
  CBib_InterfaceVisu::ResetLocalBib();
  EXPECT_TRUE(CBib_InterfaceVisu::LocalBibPath().IsEmpty());
}

// Both directions are refused without a library, then the block is written and read back, and at
// last a block in the older form is read.
TEST(BibInterface, TheSymbolBlockRoundTripsAndReadsTheOlderForm) {
  EXPECT_EQ(MessageOf([] {
              CMemFile file;
              CArchive ar(&file, CArchive::store);
              CBib_InterfaceVisu::Serialize(ar);
            }),
            "CBib_InterfaceVisu::Serialize : No bib is opened");
  EXPECT_EQ(MessageOf([] {
              // The word is all that the stream holds, so the refusal has to come before anything
              // more is read.
              BYTE word[4] = {0xFF, 0xFF, 0xFF, 0xFF};
              CMemFile file(word, 4);
              CArchive ar(&file, CArchive::load);
              CBib_InterfaceVisu::Serialize(ar);
            }),
            "CBib_InterfaceVisu::Serialize : No bib is opened");
  OpenTestLibrary();
  CBib_InterfaceVisu::Get_Symbol("C100");
  CBib_InterfaceVisu::Get_Symbol("HAX");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CBib_InterfaceVisu::Serialize(ar);
    // Closing flushes the archive's buffer into the memory file; before that the file may lack the
    // last bytes.
    ar.Close();
  }
  // Writing left the position at the end, so reading would find nothing without the rewind.
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    CBib_InterfaceVisu::Serialize(ar);
  }
  EXPECT_EQ(CBib_InterfaceVisu::FileSymbolCount(), 2);
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(true);
  EXPECT_TRUE(CBib_InterfaceVisu::Symbols_Loaded_From_File_In_Use());
  EXPECT_NE(CBib_InterfaceVisu::Get_Symbol("HAX"), nullptr);
  // C60 is in the open main library, but that is not asked while the file's symbols are in use.
  EXPECT_EQ(CBib_InterfaceVisu::Get_Symbol("C60"), nullptr);  // only the file's symbols
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(false);
  // The older form: a count, then symbol records; one the library lacks is dropped.
  CMemFile old;
  {
    CArchive ar(&old, CArchive::store);
    // The count says 2 and both records must be consumed, although GONE has no counterpart in the
    // library; the result is 1 file symbol.
    ar << DWORD(2);
    // Symbols made without a library carry little more than their names, which is enough for the
    // lookup.
    CSym kept(nullptr, "C60"), dropped(nullptr, "GONE");
    kept.Serialize(ar);
    kept.SerializeExt(ar);
    dropped.Serialize(ar);
    dropped.SerializeExt(ar);
    ar.Close();
  }
  old.SeekToBegin();
  CArchive ar(&old, CArchive::load);
  CBib_InterfaceVisu::Serialize(ar);
  EXPECT_EQ(CBib_InterfaceVisu::FileSymbolCount(), 1);
}
