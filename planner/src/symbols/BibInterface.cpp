// The symbol library's access: one library object per process and the
// cache of its symbols.
#include "BibInterface.h"

#include <afxtempl.h>

#include <new>

#include "app/TovrenInstallation.h"
#include "app/XException.h"
#include "pelmic/Registry.h"
#include "vostic/Bib.h"
#include "vostic/Sym.h"

namespace {

constexpr const char* kSource = "BibInterface";
constexpr const char* kStamp = __TIMESTAMP__;

// The library's login: the maker's fixed user and owner, and the
// installation's password setting (the maker's default when missing).
constexpr const char* kUser = "Admin";
constexpr const char* kOwner = "Quenor";
constexpr const char* kPasswordValue = "BibPassword";
constexpr const char* kDefaultPassword = "VORTAQ";

struct SLibrary {
  CBib* pBib = nullptr;
  CString strPath;
  CTypedPtrList<CPtrList, CSym*> cache;
  unsigned long nGeneration = 0;
  long nLookups = 0;
};

SLibrary& Library() {
  static SLibrary library;
  return library;
}

CString LibraryPassword() {
  CRegistry machine(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "");
  CString password;
  machine.GetString(kPasswordValue, password);
  return password.IsEmpty() ? CString(kDefaultPassword) : password;
}

// Opens the library object, holds it for the planner's reads and fills its
// lists; false when the library refuses the login or cannot be read.
bool OpenLibrary(CBib* pBib) {
  const CString password = LibraryPassword();
  return pBib->OpenInTransaction(kUser, password, kOwner, nullptr) != 0;
}

void DropLibrary() {
  delete Library().pBib;
  Library().pBib = nullptr;
}

// Ends the library's transaction and closes it, when it is open.
void EndAndClose() {
  CBib* pBib = Library().pBib;
  if (!pBib || !pBib->IsOpen()) return;
  pBib->EndTrans(nullptr, 0);
  pBib->Close(0);
}

// Deletes the library object and every cached symbol; the pointers handed
// out are gone, so the generation moves on.
void Forget() {
  DropLibrary();
  auto& cache = Library().cache;
  while (!cache.IsEmpty()) delete cache.RemoveHead();
  ++Library().nGeneration;
}

}  // namespace

void CBibInterface::Open(const CString& path) {
  SLibrary& lib = Library();
  if (lib.pBib) throw XBibUse(" CBibInterface::Open : Bib is already opened ", kSource, 35, kStamp);
  lib.strPath = path;
  try {
    lib.pBib = new CBib(path, 1);
  } catch (const std::bad_alloc&) {
    throw XMemory(" CBibInterface::Open ", kSource, 51, kStamp);
  }
  // The planner only reads libraries: a missing file is no library (the
  // library would start a new, empty one there).
  if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES || !OpenLibrary(lib.pBib)) {
    DropLibrary();
    throw XBibUse(" CBibInterface::Open : Bib cannot be opened ", kSource, 59, kStamp);
  }
}

void CBibInterface::Open() {
  SLibrary& lib = Library();
  if (!lib.pBib)
    throw XBibUse(
        " CBibInterface::Open : Bib has to be opened at least once with full path name before calling Open() ",
        kSource, 79, kStamp);
  if (!OpenLibrary(lib.pBib)) {
    DropLibrary();
    throw XBibUse(" CBibInterface::Open : Bib cannot be re-opened ", kSource, 86, kStamp);
  }
}

void CBibInterface::Close(bool destroy) {
  if (!Library().pBib) return;
  EndAndClose();
  if (destroy) Forget();
}

CSym* CBibInterface::GetSymbol(const CString& name) {
  SLibrary& lib = Library();
  for (POSITION pos = lib.cache.GetHeadPosition(); pos;) {
    CSym* pSym = lib.cache.GetNext(pos);
    if (name == pSym->GetName()) return pSym;
  }
  if (!lib.pBib || !lib.pBib->IsOpen()) return nullptr;
  CSym* pSym = nullptr;
  try {
    pSym = new CSym(lib.pBib, name);
  } catch (const std::bad_alloc&) {
    throw XMemory("CBibInterface::GetSymbol", kSource, 158, kStamp);
  }
  pSym->UseBibLists();
  ++lib.nLookups;
  if (pSym->DBGet(1) != 1) {
    delete pSym;
    return nullptr;
  }
  pSym->LoadInMemory();
  lib.cache.AddTail(pSym);
  return pSym;
}

CBib* CBibInterface::GetBib() { return Library().pBib; }

CString CBibInterface::GetPath() { return Library().strPath; }

unsigned long CBibInterface::GetGeneration() { return Library().nGeneration; }

long CBibInterface::GetLookupCount() { return Library().nLookups; }

void CBibInterface::Reset() {
  EndAndClose();
  Forget();
  Library().strPath.Empty();
  Library().nLookups = 0;
}
