// The symbol library stand-in: libraries, symbols, connections, copies and
// the serializer's record.
#include "vostic/Bib.h"
#include "vostic/BibSerializer.h"
#include "vostic/BkGnd.h"
#include "vostic/Sym.h"
#include "vostic/TestLibrary.h"

#include "framework/MemFile.h"
#include "grafex/SkPacked.h"
#include "sqelta/DBFile.h"
#include "sqelta/StorageManager.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {

// Tests symbol libraries end to end: small library files are written, opened through CBib, and
// their symbols, lists, copies and serialized records checked. WriteLibrary builds the same
// two-symbol file from Types and Symbols, so most expected numbers trace back to those two
// helpers. A reading test opens the library, may begin a transaction and read the type and model
// lists, then constructs a CSym by name and calls DBGet before looking inside it. The serializer
// tests exchange symbols through static calls on CBibSerializer_Interface, so the list must be set
// before an archive is written and fetched after one is read.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string LibraryPath(const char* name = "lib.bdb") { return tvtest::Folder("bib") + "/" + name; }

// ZRAIL alone carries support flags and an accepted hook, so tests can see whether these survive
// reading and copying. No symbol uses ZONEDIT, which lets the copy test show that unused types
// stay behind.
std::vector<CCnctType> Types() {
  CCnctType zone("ZRAIL", 0x20020000, 0xFF, 0x80000);
  zone.AddAcceptedHook("HOOK");
  return {zone, CCnctType("HOOK", 0x11000000), CCnctType("ZONEDIT", 0)};
}

vostic::TestAtt Word(const char* model, long value) {
  vostic::TestAtt a;
  a.model = model, a.word = true, a.value = value;
  return a;
}

vostic::TestAtt Text(const char* model, const char* text, POINT pos = {}) {
  vostic::TestAtt a;
  a.model = model, a.text = text, a.pos = pos;
  return a;
}

// Rectangles are given as left, top, right, bottom with y growing upward, so top is the larger
// number: RAIL reaches from y 100 down to -100.
std::vector<vostic::TestSymbol> Symbols() {
  vostic::TestSymbol rail;
  rail.name = "RAIL", rail.category = 15, rail.drawing = {0, 100, 1000, -100};
  // The filter test depends on this layout: a thin ZRAIL strip from y 10 to -10, a HOOK over the
  // full height, and a second ZRAIL from y 90 to 80 over the left half. The order matters too,
  // since several tests take the first connection and expect ZRAIL.
  rail.cncts = {{"ZRAIL", {0, 10, 1000, -10}, {}}, {"HOOK", {0, 100, 1000, -100}, {}}, {"ZRAIL", {0, 90, 500, 80}, {}}};
  rail.atts = {Text("FUNCNAME", "F", {1, 2}), Word("RotPMP", 1)};
  vostic::TestSymbol sheet;
  sheet.name = "SHEET", sheet.type = 0x02, sheet.category = 32, sheet.drawing = {0, 2970, 4200, 0};
  sheet.atts = {Word("PAGE_W", 4200), Word("PAGE_H", 2970), Text("FORMAT", "A3")};
  return {rail, sheet};
}

// ASSERT_TRUE returns from this helper only: a failed write is recorded as a failure, but the
// calling test goes on to its next statement.
void WriteLibrary(const std::string& path) {
  ASSERT_TRUE(vostic::WriteTestLibrary(path, "VORTAQ", Types(), {CModel("FUNCNAME", "Funksjon", 0x02)}, Symbols()));
}

}  // namespace

TEST(Vostic, OpenRefusesAWrongPasswordOrUser) {
  const std::string path = LibraryPath();
  WriteLibrary(path);
  struct Case {
    const char* user;
    const char* password;
    int opens;
  } cases[] = {{"Admin", "VORTAQ", 1}, {"Admin", "VORTAX", 0}, {"Admin", "", 0},
               {"Guest", "VORTAQ", 0}, {"Admin", "VORTAQ", 1}, {"Admin", "VORTAQ", 1},
               {"Admin", "VORTAX", 0}, {"Guest", "VORTAQ", 0}};  // a kept login admits no other
  for (const Case& c : cases) {
    // Each case gets its own CBib, so whatever a refused or accepted login leaves in the object
    // cannot influence the next case.
    CBib bib(path.c_str(), 1);
    EXPECT_EQ(bib.Open(c.user, c.password, "Quenor", nullptr) != 0, c.opens == 1) << c.user << "/" << c.password;
    // The name must be available after a refused open as well, and Close is called in both
    // outcomes.
    EXPECT_EQ(bib.GetBibName(), CString(path.c_str()));
    bib.Close(0);
  }
  // The file holds no password in clear.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("VORTAQ"), std::string::npos);
}

TEST(Vostic, SymbolsAreReadByNameWithTheirListsAndDrawing) {
  const std::string path = LibraryPath();
  WriteLibrary(path);
  CBib bib(path.c_str(), 1);
  ASSERT_TRUE(bib.Open("Admin", "VORTAQ", "Quenor", nullptr));
  // Both lists are read before the symbol, whose connection type and attribute model are compared
  // below with the values given in Types and WriteLibrary.
  ASSERT_TRUE(bib.GetListCnctType()->DBInit(-1));
  ASSERT_TRUE(bib.GetListModel()->DBInit(-1));
  EXPECT_EQ(bib.GetListCnctType()->GetCount(), 3);
  CSym missing(&bib, "NOSUCH");
  // An unknown name is an ordinary result of 0, not an exception.
  EXPECT_EQ(missing.DBGet(1), 0);
  CSym rail(&bib, "RAIL");
  rail.UseBibLists();
  ASSERT_EQ(rail.DBGet(1), 1);
  ASSERT_TRUE(rail.LoadInMemory());
  EXPECT_EQ(rail.GetCategoryCode(), 15u);
  RECT r{};
  ASSERT_NE(rail.GetGraphic()->GetSymPacked(), nullptr);
  SK_GetPackedSize(rail.GetGraphic()->GetSymPacked(), &r, 0xFFFFFFFF);
  EXPECT_TRUE(r == (RECT{0, 100, 1000, -100}));
  CCnct* c = nullptr;
  POSITION pos = rail.GetListCnct()->GetHead();
  ASSERT_TRUE(rail.GetListCnct()->GetNextCnct(pos, &c));
  EXPECT_EQ(c->GetType()->GetBehavior(), 0x20020000u);
  EXPECT_EQ(c->GetType()->GetSupportFlags(), 0x80000u);
  CAtt* att = nullptr;
  ASSERT_TRUE(rail.GetListAtt()->GetAtt("FUNCNAME", &att));
  EXPECT_EQ(att->GetModel()->GetBehavior(), 0x02u);
  ASSERT_TRUE(rail.GetListAtt()->GetAtt("RotPMP", &att));
  // The buffer starts full of nines so that untouched bytes would show. The number 1 takes four
  // bytes with the low byte first, and byte 4, past the value, is expected to be cleared too.
  BYTE value[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(att->GetValue(value, 8), 4);
  EXPECT_EQ(value[0], 1);
  EXPECT_EQ(value[4], 0);
  CSym sheet(&bib, "SHEET");
  ASSERT_EQ(sheet.DBGet(1), 1);
  long w = 0, h = 0;
  ASSERT_TRUE(CBkGnd(&sheet).GetPageSize(&w, &h, 1));
  EXPECT_EQ(w, 4200);
  EXPECT_EQ(h, 2970);
  char name[32] = {};
  // Starts at 1 so that the expected 0 must have been written by GetFormatInfo: the sheet is 4200
  // wide and 2970 high, hence not portrait.
  int portrait = 1;
  ASSERT_TRUE(CBkGnd(&sheet).GetFormatInfo(name, &portrait));
  EXPECT_STREQ(name, "A3");
  EXPECT_EQ(portrait, 0);
  // RAIL has no PAGE_W or PAGE_H attribute, so asking for its page size must fail rather than fall
  // back on its drawing.
  EXPECT_FALSE(CBkGnd(&rail).GetPageSize(&w, &h, 1));
}

TEST(Vostic, ConnectionFiltersPassOverOtherTypesAndPlaces) {
  const std::string path = LibraryPath();
  WriteLibrary(path);
  CBib bib(path.c_str(), 1);
  ASSERT_TRUE(bib.Open("Admin", "VORTAQ", "Quenor", nullptr));
  CSym rail(&bib, "RAIL");
  ASSERT_EQ(rail.DBGet(1), 1);
  // Counts the connections that pass both filters; a null filter lets everything through.
  // GetNextCnct moves the position itself and returns zero when no further match exists, which is
  // why the loop has no step of its own.
  auto count = [&](const char* type, const RECT* place) {
    int n = 0;
    CCnct* c = nullptr;
    for (POSITION pos = rail.GetListCnct()->GetHead(); rail.GetListCnct()->GetNextCnct(pos, &c, type, place);) ++n;
    return n;
  };
  // A band from y 100 to 85. The upper ZRAIL spans 90 to 80 and so only partly overlaps it, which
  // is enough to count; the lower one, 10 to -10, stays outside. That gives two matches in all and
  // one of type ZRAIL.
  const RECT top{0, 100, 1000, 85};
  EXPECT_EQ(count(nullptr, nullptr), 3);
  EXPECT_EQ(count("ZRAIL", nullptr), 2);
  EXPECT_EQ(count("HOOK", nullptr), 1);
  EXPECT_EQ(count("NONE", nullptr), 0);
  EXPECT_EQ(count(nullptr, &top), 2);  // the hook and the upper zone reach it
  EXPECT_EQ(count("ZRAIL", &top), 1);
  RECT turned{};
  CCnct* c = nullptr;
  POSITION pos = rail.GetListCnct()->GetHead();
  rail.GetListCnct()->GetNextCnct(pos, &c);
  // A quarter turn counter-clockwise about the origin takes (x, y) to (-y, x). The strip's corners
  // (0, 10) and (1000, -10) become (-10, 0) and (10, 1000), so the result is again ordered with
  // left below right and top above bottom.
  c->GetRect(&turned, 90, nullptr);
  EXPECT_TRUE(turned == (RECT{-10, 1000, 10, 0}));
}

TEST(Vostic, CopySymMapsTypesAndModelsByNameIntoTheTarget) {
  const std::string source = LibraryPath("a.bdb"), target = LibraryPath("b.bdb");
  WriteLibrary(source);
  CBib from(source.c_str(), 1);
  ASSERT_TRUE(from.Open("Admin", "VORTAQ", "Quenor", nullptr));
  from.GetListCnctType()->DBInit(-1);
  from.GetListModel()->DBInit(-1);
  CSym rail(&from, "RAIL");
  rail.UseBibLists();
  ASSERT_EQ(rail.DBGet(1), 1);
  ASSERT_TRUE(rail.LoadInMemory());
  {
    // WriteLibrary is not called for the target: CreateInternalStruct prepares it, and the
    // transaction begins only after that. The enclosing block ends the target's life before it is
    // opened again.
    CBib to(target.c_str(), 1);
    to.UseFileMapping(1);
    ASSERT_TRUE(to.Open("Admin", "VORTAQ", "Destination", nullptr));
    ASSERT_TRUE(to.CreateInternalStruct());
    to.BeginTrans(nullptr);
    CSym copy(&to, "RAIL");
    // The symbol is not in the target yet, so DBGet finds nothing and CopySym has to fill the
    // object.
    EXPECT_EQ(copy.DBGet(1), 0);
    ASSERT_TRUE(copy.CopySym(&rail, to.GetListModel(), to.GetListCnctType()));
    ASSERT_TRUE(copy.Store());
    // The target's type list was never loaded or filled by the test, so both entries come from the
    // copy: ZRAIL and HOOK are the types RAIL's connections use.
    EXPECT_EQ(to.GetListCnctType()->GetCount(), 2);  // ZRAIL and HOOK, not ZONEDIT
    EXPECT_NE(to.GetListModel()->Find("FUNCNAME"), nullptr);
    // The model list is saved explicitly inside the transaction, before Commit.
    ASSERT_TRUE(to.GetListModel()->DBSave());
    to.Commit(1);
    to.EndTrans(nullptr, 0);
    to.Close(0);
  }
  // A new CBib on the same path shows what reached the file, not what the first object still held
  // in memory.
  CBib again(target.c_str(), 1);
  ASSERT_TRUE(again.Open("Admin", "VORTAQ", "Destination", nullptr));
  again.GetListCnctType()->DBInit(-1);
  CSym read(&again, "RAIL");
  read.UseBibLists();
  ASSERT_EQ(read.DBGet(1), 1);
  ASSERT_TRUE(read.LoadInMemory());
  CCnct* c = nullptr;
  POSITION pos = read.GetListCnct()->GetHead();
  ASSERT_TRUE(read.GetListCnct()->GetNextCnct(pos, &c));
  EXPECT_STREQ(c->GetType()->GetType(), "ZRAIL");
  // ZRAIL's one accepted hook must travel with the type, not just its name.
  ASSERT_EQ(c->GetType()->GetAcceptedHooks().size(), 1u);
  EXPECT_NE(read.GetGraphic()->GetSymPacked(), nullptr);
}

TEST(Vostic, SerializerRecordCarriesWholeSymbols) {
  const std::string path = LibraryPath();
  WriteLibrary(path);
  CMemFile file;
  {
    CBib bib(path.c_str(), 1);
    ASSERT_TRUE(bib.Open("Admin", "VORTAQ", "Quenor", nullptr));
    bib.GetListCnctType()->DBInit(-1);
    bib.GetListModel()->DBInit(-1);
    CSymList list;
    // Created on the heap because the list holds plain pointers; the test deletes the symbol
    // itself, while the library it was built on still exists.
    auto* rail = new CSym(&bib, "RAIL");
    rail->UseBibLists();
    ASSERT_EQ(rail->DBGet(1), 1);
    rail->LoadInMemory();
    list.AddTail(rail);
    // The serializer object is a shared static one, so the library and the symbols to store are
    // handed over through the interface before WriteObject.
    CBibSerializer_Interface::Set_Bib(&bib);
    CBibSerializer_Interface::Set_Symbols_List(&list);
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&CBibSerializer::theBibSerializer);
    ar.Close();
    delete list.RemoveHead();
    // Clears the shared state, so the symbols fetched in the second half can only come from the
    // bytes read.
    CBibSerializer_Interface::Reset();
  }
  // Read back with no library at all.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CObject* record = ar.ReadObject(RUNTIME_CLASS(CBibSerializer));
  ar.Close();
  // The record object can go at once: the symbols it read are fetched from the interface
  // afterwards, and whoever fetches them deletes them.
  delete record;
  CSymList read;
  CBibSerializer_Interface::Get_Symbols_List(&read);
  ASSERT_EQ(read.GetCount(), 1);
  CSym* rail = read.GetHead();
  EXPECT_STREQ(rail->GetName(), "RAIL");
  CCnct* c = nullptr;
  POSITION pos = rail->GetListCnct()->GetHead();
  ASSERT_TRUE(rail->GetListCnct()->GetNextCnct(pos, &c));
  EXPECT_EQ(c->GetType()->GetBehavior(), 0x20020000u);
  EXPECT_NE(rail->GetGraphic()->GetSymPacked(), nullptr);
  delete read.RemoveHead();
}

TEST(Vostic, DamagedSerializerRecordsAreRefused) {
  // Shorter rows are filled with zeros and all twelve bytes are written. In the second row the
  // four bytes after the leading 1 read, low byte first, as 65535, with only four bytes left
  // behind them.
  const BYTE bodies[][12] = {
      {2, 0, 0, 0},                        // another version
      {1, 0, 0, 0, 0xFF, 0xFF, 0, 0},      // a huge count
      {1, 0, 0, 0, 1, 0, 0, 0, 200},       // a symbol cut short
  };
  for (const auto& body : bodies) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      // Writes the class header that ReadObject looks for, so the refusal comes from the body and
      // not from a missing class.
      ar.WriteClass(RUNTIME_CLASS(CBibSerializer));
      ar.Write(body, sizeof body);
      ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    bool refused = false;
    try {
      delete ar.ReadObject(RUNTIME_CLASS(CBibSerializer));
    } catch (CException* e) {
      e->Delete();
      refused = true;
    }
    // Abort ends the archive without throwing, which matters after a failed read.
    ar.Abort();
    EXPECT_TRUE(refused);
    // A refused record must not leave symbols waiting in the interface either.
    CSymList none;
    CBibSerializer_Interface::Get_Symbols_List(&none);
    EXPECT_TRUE(none.IsEmpty());
  }
}

namespace {

// What tells a file written again from the same one: its inode (a commit
// renames a new file over the old) and its time stamp.
struct FileIdentity {
  ino_t inode = 0;
  // Nanoseconds since the epoch.
  std::int64_t modified = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; if stat fails, the
// zeroed structure gives an identity of zeros.
FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted to make two listings
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// Opens the library as the planner and the layout engine do: opened, a
// transaction begun and held, the lists read.
bool OpenForReading(CBib& bib) {
  return bib.Open("Admin", "VORTAQ", "Quenor", nullptr) && bib.BeginTrans(nullptr) &&
         bib.GetListCnctType()->DBInit(-1) && bib.GetListModel()->DBInit(-1);
}

// Undoes OpenForReading in reverse: the held transaction ends first, then the library closes.
void CloseAfterReading(CBib& bib) {
  bib.EndTrans(nullptr, 0);
  bib.Close(0);
}

// Expects a library whose lists are already read, as OpenForReading leaves it, since the symbol is
// told to use them.
bool Reads(CBib& bib, const char* name) {
  CSym sym(&bib, name);
  sym.UseBibLists();
  return sym.DBGet(1) == 1 && sym.LoadInMemory();
}

}  // namespace

// A library only read is opened read-only and shared: two readers hold it
// at once (a planner and the viewer), a library without write permission
// opens, and nothing is written: the file keeps its inode and time stamp
// and no temporary file is left beside it.
TEST(Vostic, ALibraryOnlyReadIsSharedAndNeverWritten) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "mode 0444" : "mode 0644");
    const std::string path = LibraryPath(readOnly ? "ro.bdb" : "rw.bdb");
    WriteLibrary(path);
    if (readOnly) std::filesystem::permissions(path, std::filesystem::perms(0444));
    const std::vector<std::string> before = FolderNames(tvtest::Folder("bib"));
    const FileIdentity identity = IdentityOf(path);
    CBib planner(path.c_str(), 1), viewer(path.c_str(), 1);
    ASSERT_TRUE(OpenForReading(planner));
    // The first reader still holds its transaction here, so this open is the real test of sharing.
    ASSERT_TRUE(OpenForReading(viewer)) << "a second reader was refused while the first held the library";
    EXPECT_TRUE(Reads(planner, "RAIL"));
    EXPECT_TRUE(Reads(viewer, "SHEET"));
    CloseAfterReading(viewer);
    CloseAfterReading(planner);
    // Compared only after both readers have closed, so a write put off until closing would be
    // noticed as well.
    EXPECT_EQ(IdentityOf(path), identity) << "the library was written by its readers";
    EXPECT_EQ(FolderNames(tvtest::Folder("bib")), before);
  }
}

// A change takes the library for its writer alone: refused while a reader
// holds it, and on a library without write permission; with the reader
// gone the same change is stored and the library written.
TEST(Vostic, AChangeOfALibraryWaitsForItsReadersAndItsPermission) {
  const std::string path = LibraryPath();
  WriteLibrary(path);
  // Tries to add a symbol and tells whether it was stored. A refusal may come at opening, at
  // beginning the transaction, at storing or at committing; each gives false, so the test does not
  // depend on which step refuses.
  const auto storeNew = [&](const char* name) {
    CBib author(path.c_str(), 1);
    if (!author.Open("Admin", "VORTAQ", "Quenor", nullptr) || !author.BeginTrans(nullptr)) return false;
    CSym sym(&author, name);
    sym.SetType(0x04);
    sym.BindToBib();
    // Commit runs only when Store succeeded, and EndTrans is then told the same outcome.
    const bool stored = sym.Store() && author.Commit(1);
    author.EndTrans(nullptr, stored ? 1 : 0);
    author.Close(0);
    return stored;
  };
  {
    CBib planner(path.c_str(), 1);
    ASSERT_TRUE(OpenForReading(planner));
    EXPECT_FALSE(storeNew("NEW")) << "a symbol was stored under a reader";
    EXPECT_TRUE(Reads(planner, "RAIL"));
    CloseAfterReading(planner);
  }
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  EXPECT_FALSE(storeNew("NEW")) << "a library without write permission was written";
  std::filesystem::permissions(path, std::filesystem::perms(0644));
  // Taken after the refused attempts and the permission changes, so a difference below can only
  // come from the successful store.
  const FileIdentity identity = IdentityOf(path);
  EXPECT_TRUE(storeNew("NEW"));
  EXPECT_NE(IdentityOf(path), identity);
  CBib reader(path.c_str(), 1);
  ASSERT_TRUE(OpenForReading(reader));
  EXPECT_TRUE(Reads(reader, "RAIL"));
  CSym stored(&reader, "NEW");
  EXPECT_EQ(stored.DBGet(1), 1);
  CloseAfterReading(reader);
}

namespace {

std::vector<std::string> ListNames(CBib& bib) {
  std::vector<std::string> names;
  for (const auto& model : bib.GetListModel()->Items()) names.push_back(std::string("model ") + model->GetName());
  for (const auto& type : bib.GetListCnctType()->Items()) names.push_back(std::string("type ") + type->GetType());
  return names;
}

}  // namespace

// The planner's open in one step leaves the library as the four steps do
// (open, a transaction held, both lists read), with the file opened once;
// a refused login holds nothing.
TEST(Vostic, OpenInTransactionIsTheFourStepsWithTheFileOpenedOnce) {
  const std::string path = LibraryPath();
  WriteLibrary(path);
  CBib steps(path.c_str(), 1);
  ASSERT_TRUE(OpenForReading(steps));
  const std::vector<std::string> lists = ListNames(steps);
  // One model and the three types of Types.
  ASSERT_EQ(lists.size(), 4u);
  CloseAfterReading(steps);

  CBib once(path.c_str(), 1);
  ASSERT_TRUE(once.OpenInTransaction("Admin", "VORTAQ", "Quenor", nullptr));
  EXPECT_EQ(ListNames(once), lists);
  const CStorageManager* storage = once.GetFileSystem()->GetStorage();
  EXPECT_EQ(storage->GetFileOpens(), 1);
  // One use is the transaction still held after the call returns.
  EXPECT_EQ(storage->GetUseCount(), 1) << "the transaction is not held";
  EXPECT_TRUE(Reads(once, "RAIL"));
  // Reading a symbol must work on the file already open instead of opening it again.
  EXPECT_EQ(storage->GetFileOpens(), 1);
  CloseAfterReading(once);

  for (const char* password : {"VORTAX", ""}) {
    CBib refused(path.c_str(), 1);
    EXPECT_FALSE(refused.OpenInTransaction("Admin", password, "Quenor", nullptr));
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_EQ(refused.GetFileSystem(), nullptr);
    EXPECT_TRUE(ListNames(refused).empty());
  }
}
