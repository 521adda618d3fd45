// The symbol-library access of the layout tree.
#include "arbolin/BibInterfaceVisu.h"

#include "arbolin/Exceptions.h"
#include "ArbolinResources.h"

#include "vostic/Bib.h"
#include "vostic/BibSerializer.h"
#include "vostic/DBSymbol.h"
#include "vostic/Sym.h"

#include <ostrel/OsFunctions.h>

#include "sqelta/DBFile.h"

#include <afxdlgs.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "win32/PathMap.h"

namespace {

constexpr char kInstallationKey[] = "Software\\Quenor\\TovrenPlan";
constexpr char kDefaultPassword[] = "VORTAQ";
constexpr char kUser[] = "Admin";
constexpr char kMainOwner[] = "Quenor";
constexpr char kLocalOwner[] = "Destination";

// Deletes the symbols along with their list entries. Pointers that Get_Symbol() gave out for this
// list are dangling afterwards.
void Purge(CSymList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// The main library has three states. When open, "created" and "opened" are the same object. When
// closed but kept, only "created" is set. When lent, "locked" is set and both point to the
// caller's object, which must not be deleted here.
struct LibraryState {
  CString mainPath;
  CBib* created = nullptr;  // owned, unless lent
  CBib* opened = nullptr;
  // While this is set, Open_Bib(), Close_Bib() and Delete_Local_Symbols_Lists() return without
  // doing anything, so the flag has to be cleared before they are needed.
  bool locked = false;
  CBib* local = nullptr;  // owned
  CString localPath;
  bool useFileSymbols = false;
  // Symbols found by Get_Symbol() or loaded by LoadFromLocalBib(). The list owns them.
  CSymList cache;
  // Symbols that came with a description's stream. The list owns them, and Get_Symbol() searches
  // it instead of the cache while useFileSymbols is set.
  CSymList fileSymbols;
  CString keyPath = kInstallationKey;
  CString givenPath;  // the program's own library path, before the registry's

  // The symbols' drawings are blocks of the platform's memory table. Making a
  // block first makes that table before this state, so that at exit it is
  // destroyed after the symbols below have freed their blocks into it.
  LibraryState() { GlobalFree(GlobalAlloc(GMEM_MOVEABLE, 1)); }
  // The symbols read are the library's for the process's life; they go with
  // it. The libraries themselves are closed by their users.
  ~LibraryState() {
    Purge(cache);
    Purge(fileSymbols);
  }
};

// The state is built on the first call, so it does not depend on the order in which the static
// objects of other files are initialized.
LibraryState& State() {
  static LibraryState state;
  return state;
}

// The search is linear and case matters. With equal names the one nearest the head wins.
CSym* FindIn(const CSymList& list, const char* name) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CSym* sym = list.GetNext(pos);
    if (std::strcmp(sym->GetName(), name) == 0) return sym;
  }
  return nullptr;
}

// An empty path counts as missing, and an error while looking gives false instead of an exception.
bool FileExists(const CString& path) {
  std::error_code error;
  return !path.IsEmpty() && std::filesystem::exists(tv::LinuxPath(path.GetString()), error);
}

int OpenLibrary(CBib* bib, const char* owner) {
  const std::string password = CBib_InterfaceVisu::LibraryPassword();
  return bib->Open(kUser, password.c_str(), owner, nullptr);
}

// The transaction begun here stays open after the return. Whoever closes the library has to end it
// first, as Close_Bib(), Close_Local_Bib() and SaveToLocalBib() do.
void LoadLists(CBib* bib) {
  bib->BeginTrans(nullptr);
  bib->GetListModel()->DBInit(-1);
  bib->GetListCnctType()->DBInit(-1);
}

// The main library's path: the one the program gave, else the
// installation's, else the user's choice.
bool FindMainLibraryPath(CString& path) {
  if (!State().givenPath.IsEmpty()) {
    path = State().givenPath;
    return true;
  }
  // The buffer has one byte more than the size passed on, so a value that fills all 260 bytes
  // still ends with a NUL. An empty value is treated like a missing one.
  char value[261] = {};
  DWORD type = 0, size = 260;
  if (OS_GetRegistryValue(HKEY_LOCAL_MACHINE, State().keyPath, "BibDBPath", &type, value, &size) && value[0]) {
    path = value;
    return true;
  }
  const CString filter = arbolin::LoadOwnString(IDS_ARBOLIN_LIBRARY_FILTER);
  CFileDialog dialog(TRUE, "*.bdb", nullptr, 0, filter);
  // Cancelling the dialog gives false, which Open_Bib() turns into an exception.
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  // Best effort: the path is remembered for the next start when the
  // installation key can be written.
  OS_SetRegistryValue(HKEY_LOCAL_MACHINE, State().keyPath, "BibDBPath", REG_SZ,
                      reinterpret_cast<const BYTE*>(path.GetString()), DWORD(path.GetLength() + 1));
  return true;
}

// The names of the symbols stored in an object-store library, in storage order.
std::vector<CString> StoredSymbolNames(CBib* bib) {
  // A single symbol serves as the reading frame: each stored object is read over it and just the
  // name is kept. A missing object store or a refused transaction gives an empty list.
  std::vector<CString> names;
  CDBFile* file = bib->GetFileSystem();
  if (!file) return names;
  auto prototype = std::make_unique<CSym>();
  prototype->SetDBUser(bib, 0);
  CFile* data = nullptr;
  CFile* ext = nullptr;
  if (!file->BeginTrans(prototype.get(), &data, &ext)) return names;
  const unsigned count = file->GetObjCount(prototype.get());
  // An empty stream that should hold objects is not read at all.
  if (data && !(data->GetLength() == 0 && count != 0)) {
    data->SeekToBegin();
    CArchive ar(data, CArchive::load, 4096);
    try {
      for (unsigned i = 0; i < count; ++i) {
        // The one symbol is reused, so it is emptied before the next object is read into it.
        prototype->Clean();
        prototype->Serialize(ar);
        names.emplace_back(prototype->GetName());
      }
      ar.Close();
    } catch (CException* e) {
      // A read fault ends the loop but is not passed on; the names gathered up to then are
      // returned. Abort() closes the archive without raising a second exception.
      e->Delete();
      ar.Abort();
    }
  }
  // Reached after a failed read as well. The archive has gone out of scope by now, so it no longer
  // uses the stream when the transaction ends.
  file->EndTrans(prototype.get(), 1);
  return names;
}

// The same for a library on SQL (never reached: local libraries are
// object stores).
std::vector<CString> SqlSymbolNames(CBib* bib) {
  std::vector<CString> names;
  auto record = std::make_unique<CDBSymbol>(bib, nullptr);
  record->DBInit(nullptr, 0);
  while (record->DBScroll(tagGET_MODE(0))) names.emplace_back(record->m_szName);
  record->DBFree();
  return names;
}

}  // namespace

void CBib_InterfaceVisu::Set_BibDBPath_Key_Path(const char* key) { State().keyPath = key ? key : ""; }

// Null or an empty path takes the program's choice back, and the next search goes to the registry
// and then to the dialog.
void CBib_InterfaceVisu::Set_Main_Bib_Path(const char* path) { State().givenPath = path ? path : ""; }

std::string CBib_InterfaceVisu::LibraryPassword() {
  char value[64] = {};
  DWORD type = 0, size = sizeof value - 1;
  if (OS_GetRegistryValue(HKEY_LOCAL_MACHINE, kInstallationKey, "BibPassword", &type, value, &size) && value[0])
    return value;
  return kDefaultPassword;
}

// Does nothing while a library is lent, and refuses a second opening. On success the library is
// left in a running transaction with its model and connection type lists loaded.
void CBib_InterfaceVisu::Open_Bib(char* path) {
  LibraryState& s = State();
  if (s.locked) return;
  if (s.opened) ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::Open_Bib : Bib is already opened ");
  if (path) {
    s.mainPath = path;
  } else if (!s.created && !FindMainLibraryPath(s.mainPath)) {
    // A library object kept by Close_Bib(false) is reopened on its own path.
    ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::Open_Bib : Incorrect Path (%s)", s.mainPath.GetString());
  }
  if (!s.created) {
    s.created = new (std::nothrow) CBib(s.mainPath, 1);
    if (!s.created)
      ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::Open_Bib - can not instanciate CBib on Path (%s)",
                    s.mainPath.GetString());
  }
  s.opened = s.created;
  if (!OpenLibrary(s.opened, kMainOwner)) {
    // Both pointers are cleared with the deletion, so a later call starts with a new library
    // object instead of a dangling one.
    delete s.created;
    s.created = s.opened = nullptr;
    ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::Open_Bib - can not open Bib on Path (%s)", s.mainPath.GetString());
  }
  LoadLists(s.opened);
}

// With destroy false the library object survives its closing, and the next Open_Bib() reopens it.
// With destroy true the object and the symbols in both lists are deleted.
void CBib_InterfaceVisu::Close_Bib(bool destroy) {
  LibraryState& s = State();
  if (s.locked) return;
  if (s.opened) {
    s.opened->EndTrans(nullptr, 0);
    s.opened->Close(0);
    s.opened = nullptr;
  }
  if (destroy && s.created) {
    // The symbols were constructed on a library, so they go before the library does. The call also
    // closes the local library.
    Delete_Local_Symbols_Lists();
    delete s.created;
    s.created = nullptr;
  }
}

// From here on the caller's library serves as the main one, already open and still owned by the
// caller.
void CBib_InterfaceVisu::Lock_Bib(CBib* bib) {
  LibraryState& s = State();
  if (s.opened) ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::Lock_Bib : Bib is already opened ");
  // A kept library object of our own is not lent over.
  delete s.created;
  s.locked = true;
  s.opened = s.created = bib;
}

// The lent library is only forgotten, neither closed nor deleted, as it belongs to the caller.
void CBib_InterfaceVisu::Unlock_Bib(bool keep_symbols) {
  LibraryState& s = State();
  if (!s.opened || !s.locked) return;
  // The flag is cleared first, because Delete_Local_Symbols_Lists() below returns at once while it
  // is set.
  s.locked = false;
  s.opened = s.created = nullptr;
  if (!keep_symbols) Delete_Local_Symbols_Lists();
}

// At most one of these two gives a library: the first a lent one, the second one that was opened
// here.
CBib* CBib_InterfaceVisu::LockedBib() { return State().locked ? State().opened : nullptr; }
CBib* CBib_InterfaceVisu::OpenedBib() { return State().locked ? nullptr : State().opened; }

void CBib_InterfaceVisu::Open_Local_Bib() {
  LibraryState& s = State();
  // Asked before the library object is made or opened, so the answer describes the path as it was.
  // It decides below whether the internal structure has to be created.
  const bool existed = FileExists(s.localPath);
  if (!s.local) {
    // Without a path there is nothing to open. This is no error, so callers have to check the
    // local library for null, as LoadFromLocalBib() does.
    if (s.localPath.IsEmpty()) return;
    s.local = new (std::nothrow) CBib(s.localPath, 1);
    if (!s.local) ARBOLIN_THROW(X_Memory_Use, " CBib_InterfaceVisu::Open_Local_Bib ");
    s.local->UseFileMapping(1);
  }
  if (!OpenLibrary(s.local, kLocalOwner)) {
    delete s.local;
    s.local = nullptr;
    ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::Open_Local_Bib : Bib cannot be opened ");
  }
  if (!existed && !s.local->CreateInternalStruct()) {
    // The library is already open at this point, so it is closed before it is deleted.
    s.local->Close(0);
    delete s.local;
    s.local = nullptr;
    ARBOLIN_THROW(X_Bib_Use, " CBibInterface::SaveTo : internal struct cannot be created ");
  }
  LoadLists(s.local);
}

// With destroy false the object is kept closed, and Open_Local_Bib() opens that same object again,
// whatever the path has become since.
void CBib_InterfaceVisu::Close_Local_Bib(bool destroy) {
  LibraryState& s = State();
  if (!s.local) return;
  s.local->EndTrans(nullptr, 0);
  s.local->Close(0);
  if (destroy) {
    delete s.local;
    s.local = nullptr;
  }
}

CBib* CBib_InterfaceVisu::LocalBib() { return State().local; }
// The reference is to the stored path itself, so assigning to it changes the path for the next
// local library object, not for one that exists already.
CString& CBib_InterfaceVisu::LocalBibPath() { return State().localPath; }

// The symbols are freed first and the local library is closed after them, because
// LoadFromLocalBib() constructs its symbols on that library.
void CBib_InterfaceVisu::Delete_Local_Symbols_Lists() {
  LibraryState& s = State();
  if (s.locked) return;
  Purge(s.cache);
  Purge(s.fileSymbols);
  Close_Local_Bib(true);
}

void CBib_InterfaceVisu::ResetLocalBib() {
  Delete_Local_Symbols_Lists();
  State().localPath.Empty();
}

void CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(bool use) {
  // With no symbols read from a file the request is turned down, and lookups stay with the cache
  // and the library.
  State().useFileSymbols = use && !State().fileSymbols.IsEmpty();
}

bool CBib_InterfaceVisu::Symbols_Loaded_From_File_In_Use() { return State().useFileSymbols; }

// The symbol returned stays owned by its list and is valid until that list is purged. While the
// file's symbols are in use nothing else is searched, so a name missing there gives null even if
// the library holds it.
const CSym* CBib_InterfaceVisu::Get_Symbol(const char* name) {
  LibraryState& s = State();
  if (!name) return nullptr;
  if (s.useFileSymbols) return FindIn(s.fileSymbols, name);
  if (CSym* cached = FindIn(s.cache, name)) return cached;
  if (!s.opened) return nullptr;
  auto sym = std::unique_ptr<CSym>(new (std::nothrow) CSym(s.opened, name));
  if (!sym) ARBOLIN_THROW(X_Memory_Use, " CBib_InterfaceVisu::Get_Symbol(sym=%s) - NULL pointer", name);
  sym->UseBibLists();
  // A failed lookup is not remembered, so the next call for the same name asks the library again.
  if (sym->DBGet(1) != 1 || !sym->LoadInMemory()) return nullptr;
  // The list takes the pointer before the smart pointer lets go, so the symbol is still freed if
  // adding it throws.
  s.cache.AddTail(sym.get());
  return sym.release();
}

// Copies the cached symbols into the library at the path, through a library object of its own. The
// symbols read from a file are not copied. The path becomes the local library's path even when the
// copy fails later.
void CBib_InterfaceVisu::SaveToLocalBib(const CString& path) {
  LibraryState& s = State();
  s.localPath = path;
  const bool existed = FileExists(path);
  auto target = std::unique_ptr<CBib>(new (std::nothrow) CBib(path, 1));
  if (!target) ARBOLIN_THROW(X_Memory_Use, " CBibInterface::SaveTo ");
  target->UseFileMapping(1);
  if (!OpenLibrary(target.get(), kLocalOwner)) ARBOLIN_THROW(X_Bib_Use, " CBibInterface::SaveTo : Bib cannot be opened ");
  if (!existed && !target->CreateInternalStruct()) {
    target->Close(0);
    ARBOLIN_THROW(X_Bib_Use, " CBibInterface::SaveTo : internal struct cannot be created ");
  }
  LoadLists(target.get());
  for (POSITION pos = s.cache.GetHeadPosition(); pos;) {
    const CSym* source = s.cache.GetNext(pos);
    auto copy = std::make_unique<CSym>(target.get(), source->GetName());
    // A name the target already holds is skipped, so saving again adds new symbols but does not
    // refresh old ones.
    if (copy->DBGet(1)) continue;  // held already
    if (!copy->CopySym(source, target->GetListModel(), target->GetListCnctType()) || !copy->Store()) {
      // The copy was constructed on the target, so it is deleted before the target is closed.
      copy.reset();
      target->EndTrans(nullptr, 0);
      target->Close(0);
      ARBOLIN_THROW(X_Bib_Use, " CBibInterface::SaveTo : Sym cannot be saved");
    }
  }
  // CopySym() was handed these two lists, so they are saved along with the symbols, before the
  // commit.
  target->GetListModel()->DBSave();
  target->GetListCnctType()->DBSave();
  target->Commit(1);
  target->EndTrans(nullptr, 0);
  target->Close(0);
}

// The local library stays open after a successful load. An empty path loads nothing.
void CBib_InterfaceVisu::LoadFromLocalBib(const CString& path) {
  LibraryState& s = State();
  s.localPath = path;
  Open_Local_Bib();
  if (!s.local) return;
  std::vector<CString> names = s.local->IsFileMapping() ? StoredSymbolNames(s.local) : SqlSymbolNames(s.local);
  for (const CString& name : names) {
    // A symbol already in the cache keeps its place; the local library's version of it is ignored.
    if (FindIn(s.cache, name)) continue;
    auto sym = std::unique_ptr<CSym>(new (std::nothrow) CSym(s.local, name));
    if (!sym) ARBOLIN_THROW(X_Memory_Use, "CBib_InterfaceVisu::LoadFromLocalBib");
    sym->UseBibLists();
    // One unreadable symbol fails the whole load, but those added before it remain in the cache.
    if (!sym->DBGet(1) || !sym->LoadInMemory())
      ARBOLIN_THROW(X_Bib_Use, " CBib_InterfaceVisu::LoadFromLocalBib : CSym cannot be loaded from bib ");
    s.cache.AddTail(sym.release());
  }
}

void CBib_InterfaceVisu::Serialize(CArchive& ar) {
  LibraryState& s = State();
  // The library is needed in both directions, so a description can be neither written nor read
  // before a main library is open.
  if (!s.opened) ARBOLIN_THROW(X_Function_Use, "CBib_InterfaceVisu::Serialize : No bib is opened");
  if (ar.IsStoring()) {
    // This marker announces a serializer object. The reader takes any other value as a number of
    // symbols that follow one by one.
    ar << DWORD(0xFFFFFFFF);
    CBibSerializer_Interface::Set_Bib(s.opened);
    // The list written is the one Get_Symbol() is searching at the moment.
    CBibSerializer_Interface::Set_Symbols_List(s.useFileSymbols ? &s.fileSymbols : &s.cache);
    ar.WriteObject(&CBibSerializer::theBibSerializer);
    // The serializer was only lent the list, so its pointer is taken away again once the object is
    // written.
    CBibSerializer_Interface::Set_Symbols_List(nullptr);
    return;
  }
  DWORD word = 0;
  ar >> word;
  if (word == 0xFFFFFFFF) {
    CBibSerializer_Interface::Set_Bib(s.opened);
    CObject* record = ar.ReadObject(RUNTIME_CLASS(CBibSerializer));
    // The record read is the serializer itself or a new one; a new one is ours.
    if (record != &CBibSerializer::theBibSerializer) delete record;
    Purge(s.fileSymbols);
    CBibSerializer_Interface::Get_Symbols_List(&s.fileSymbols);
    return;
  }
  // The word is a count here: 3 means three symbol records, each with its extension right behind
  // it.
  Purge(s.fileSymbols);
  for (DWORD i = 0; i < word; ++i) {
    auto sym = std::unique_ptr<CSym>(new (std::nothrow) CSym(s.opened, ""));
    if (!sym) ARBOLIN_THROW(X_Memory_Use, "CBib_InterfaceVisu::Serialize - NULL pointer");
    sym->Serialize(ar);
    sym->SerializeExt(ar);
    sym->UseBibLists();
    // A symbol the library does not hold, or cannot load, is dropped without an error, so the list
    // may end up shorter than the count.
    if (sym->DBGet(1) == 1 && sym->LoadInMemory()) s.fileSymbols.AddTail(sym.release());
  }
}

void CBib_InterfaceVisu::ResetState() {
  LibraryState& s = State();
  // A lent library is let go first: the two calls below do nothing while the flag is set, and with
  // the pointers cleared they cannot delete the caller's object.
  if (s.locked) {
    s.locked = false;
    s.opened = s.created = nullptr;
  }
  Close_Bib(true);
  // Close_Bib() clears the lists only when it has a library object to delete, so they are cleared
  // here for the other case.
  Delete_Local_Symbols_Lists();
  s.localPath.Empty();
  s.mainPath.Empty();
  s.useFileSymbols = false;
  s.keyPath = kInstallationKey;
  s.givenPath.Empty();
  CBibSerializer_Interface::Reset();
}

int CBib_InterfaceVisu::CachedSymbolCount() { return int(State().cache.GetCount()); }
int CBib_InterfaceVisu::FileSymbolCount() { return int(State().fileSymbols.GetCount()); }
const CString& CBib_InterfaceVisu::MainLibraryPath() { return State().mainPath; }
