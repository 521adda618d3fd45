#pragma once
// Modules and their resources.
//
// Every deliverable (each shared library and the program) is a module with a
// handle, a name and a resource table. The table is made at build time by the
// resource compiler (tvrc) from the deliverable's resource script and linked
// into the deliverable; a static initialiser of the generated file registers
// it when the deliverable is loaded, and unregisters it when it is unloaded.
// A deliverable without a script gets an empty table the same way, so every
// deliverable has a module handle.
//
// Resource names and types are ordinals (MAKEINTRESOURCE) or strings; strings
// are compared without regard to case and "#123" names ordinal 123. String
// tables, dialog and menu templates hold UTF-16 text as on the original
// platform; LoadString hands the text out in the program's code page.
#include "win32/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// The program's module for NULL. A name may be given as the deliverable's
// name, with ".dll" or ".exe", or as its Linux file name ("libpelmic.so"),
// with or without a folder, in any case.
HMODULE GetModuleHandle(LPCSTR lpModuleName);
#define GetModuleHandleA GetModuleHandle
// The module's file: the program for NULL, else the shared object that holds
// the deliverable. The path is the real Linux path with "\" separators (the
// system takes its folder with ReverseFind('\\')); there is no ".exe" or
// ".dll". A path longer than the buffer is cut to nSize - 1 characters,
// terminated, and nSize is returned with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
#define GetModuleFileNameA GetModuleFileName

// NULL for hModule means the program's module. The language is ignored.
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
#define FindResourceA FindResource
#define FindResourceExA FindResourceEx
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
// The resource's bytes (read-only); NULL for an unknown handle.
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Resources live as long as their module; this does nothing and gives FALSE.
BOOL FreeResource(HGLOBAL hResData);
// Copies string uID of the module's string table (blocks of 16 strings) in
// the program's code page, cut to cchBufferMax - 1 characters and terminated;
// returns the number of characters copied, 0 when there is no such string.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
#define LoadStringA LoadString

namespace tv {

// One resource of a generated table. A type or name is an ordinal when its
// string is null, else the upper-cased string (Windows-1252).
struct ResourceEntry {
  WORD typeId;
  const char* typeName;
  WORD nameId;
  const char* name;
  std::size_t offset;  // into ResourceTable::data
  std::size_t size;
};

// The resources of one deliverable, as the resource compiler writes them.
struct ResourceTable {
  const char* module;  // the deliverable's name, e.g. "pelmic"
  const ResourceEntry* entries;
  std::size_t count;
  const unsigned char* data;
};

// Registers a table while the object lives. The generated file of each
// deliverable holds one as a static object; its address also tells which
// shared object (or the program) the deliverable is. A table registered from
// the program's own image becomes the program's module.
class ModuleRegistration {
 public:
  explicit ModuleRegistration(const ResourceTable& table);
  ~ModuleRegistration();
  ModuleRegistration(const ModuleRegistration&) = delete;
  ModuleRegistration& operator=(const ModuleRegistration&) = delete;
  HINSTANCE Handle() const { return handle_; }

 private:
  HINSTANCE handle_;
};

// The module of the deliverable that calls it. Defined, hidden, in each
// deliverable's generated resource file, so every shared object gets its own.
__attribute__((visibility("hidden"))) HINSTANCE ThisModule();

// The program's module.
HINSTANCE ProgramModule();
// Every registered module: the program first, then the deliverables in the
// order they were loaded.
std::vector<HINSTANCE> LoadedModules();
// The deliverable's name ("pelmic"), empty for an unknown handle.
std::string ModuleName(HINSTANCE module);

// Resource texts are UTF-16 (little-endian units); this gives them in the
// program's code page, '?' for a character it lacks.
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace tv
