/*
 * Provides the Win32 module and resource calls on top of the Linux dynamic loader. A
 * ModuleRegistration enters a resource table for the loaded object that contains it, and its
 * destructor takes the table out again. ModuleList holds the modules and searches their tables;
 * FindResource turns an entry into a handle value, which LoadResource, LockResource and
 * SizeofResource look up again. LoadString goes without such a handle and decodes the string block
 * itself. The module list and both handle maps are shared state under one mutex.
 */
#include "win32/WinModule.h"

#include "win32/ByteIO.h"
#include "win32/HandleTable.h"
#include "win32/PathMap.h"
#include "win32/WinError.h"
#include "win32/WinText.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tv {
namespace {

struct Module {
  DWORD handle = 0;
  std::string name;  // the deliverable's name as registered
  std::string path;  // Linux path (UTF-8) of the shared object or program
  const ResourceTable* table = nullptr;
  size_t loadIndex = 0;  // place in the dynamic loader's list: load order
};

// A resource handed out by FindResource: the same resource always gets the
// same handle, and the handle dies with its module.
struct FoundResource {
  DWORD module = 0;
  // Both pointers lead into the registered table's memory and are not owned here.
  const ResourceEntry* entry = nullptr;
  const unsigned char* data = nullptr;
};

// A type or name asked for: an ordinal, or an upper-cased string.
struct ResourceKey {
  WORD id = 0;
  std::string name;
  // An entry without a name string is known by its number. Ordinals and strings never match each
  // other, and strings are compared exactly, so an entry's name has to be stored in upper case to
  // be found.
  bool Matches(WORD entryId, const char* entryName) const {
    if (entryName == nullptr) return name.empty() && entryId == id;
    return !name.empty() && name == entryName;
  }
};

std::string ReadLink(const char* link) {
  char buffer[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length. A failure
  // gives an empty string.
  const ssize_t n = readlink(link, buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string RealPath(const char* path) {
  if (path == nullptr || *path == 0) return {};
  char buffer[PATH_MAX];
  // A path that cannot be resolved is kept as given, so the module still has a name to be looked
  // up by.
  return realpath(path, buffer) ? std::string(buffer) : std::string(path);
}

std::string BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "C:\x\PELMIC.DLL", "pelmic.dll", "libpelmic.so" and "pelmic" all give
// "pelmic".
std::string NormalModuleName(std::string_view given) {
  std::string name = BaseName(given);
  AnsiMakeLower(name);
  if (EndsWith(name, ".dll") || EndsWith(name, ".exe")) {
    name.resize(name.size() - 4);
  } else if (EndsWith(name, ".so")) {
    name.resize(name.size() - 3);
    // The prefix goes only together with ".so": "libpelmic.dll" becomes "libpelmic".
    if (name.starts_with("lib")) name.erase(0, 3);
  }
  return name;
}

// Register relies on this not returning: after its checks it uses the name and the link map
// without testing them again.
[[noreturn]] void FailRegistration(const std::string& why) {
  std::fprintf(stderr, "tovren: cannot register module resources: %s\n", why.c_str());
  std::abort();
}

class ModuleList {
 public:
  // The program is entered here, so modules_ is never empty and its front is the program, with a
  // handle even if no resource table is ever registered for it.
  ModuleList() {
    Module program;
    program.handle = NewHandleValue();
    program.path = ReadLink("/proc/self/exe");
    program.name = NormalModuleName(program.path);
    modules_.push_back(std::move(program));
  }

  // The anchor is an address inside the object that owns the table; the dynamic loader tells which
  // object that is. Only a pointer to the table is kept, so the table must live until Unregister.
  DWORD Register(const ResourceTable& table, const void* anchor) {
    const std::string name = table.module ? table.module : "";
    if (name.empty()) FailRegistration("a resource table without a module name");
    Dl_info info{};
    link_map* map = nullptr;
    if (!dladdr1(anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
      FailRegistration("module " + name + " is not in any loaded object");
    std::lock_guard lock(mutex_);
    // The program already has its entry and its handle, so only the name and the table are filled
    // in.
    if (map == ProgramLinkMap()) return RegisterProgram(name, table);
    if (Lookup(name) != nullptr) FailRegistration("two modules named " + name);
    Module module;
    module.handle = NewHandleValue();
    module.name = name;
    module.path = RealPath(info.dli_fname);
    module.table = &table;
    module.loadIndex = LoadIndex(map);
    // Copied out because the module is moved into the list below.
    const DWORD handle = module.handle;
    // Finds the first library loaded later than this one. With libraries at 3 and 7, a new one at
    // 5 goes in before 7. The search starts after the program, which keeps the front place.
    auto after = std::find_if(modules_.begin() + 1, modules_.end(),
                              [&](const Module& m) { return m.loadIndex > module.loadIndex; });
    modules_.insert(after, std::move(module));
    return handle;
  }

  void Unregister(DWORD handle) {
    std::lock_guard lock(mutex_);
    // Done for the program too: its entry stays in the list, but handles to its resources must not
    // outlive the table.
    DropResourceHandles(handle);
    if (handle == modules_.front().handle) {
      modules_.front().table = nullptr;
      return;
    }
    std::erase_if(modules_, [&](const Module& m) { return m.handle == handle; });
  }

  DWORD ProgramHandle() const { return modules_.front().handle; }

  std::vector<HINSTANCE> Handles() const {
    std::lock_guard lock(mutex_);
    std::vector<HINSTANCE> handles;
    for (const Module& m : modules_) handles.push_back(DwordToHandle<HINSTANCE>(m.handle));
    return handles;
  }

  // Returns a copy, since a pointer into modules_ could dangle once the lock is released and
  // another module is inserted or erased.
  std::optional<Module> Find(HMODULE handle) const {
    std::lock_guard lock(mutex_);
    const Module* m = FindLocked(handle);
    return m ? std::optional<Module>(*m) : std::nullopt;
  }

  DWORD HandleByName(std::string_view given) const {
    std::lock_guard lock(mutex_);
    const Module* m = Lookup(NormalModuleName(given));
    return m ? m->handle : 0;
  }

  // The resource of the module, with its error code when there is none.
  const ResourceEntry* FindEntry(HMODULE handle, const ResourceKey& type, const ResourceKey& name,
                                 DWORD& error) const {
    std::lock_guard lock(mutex_);
    const Module* m = FindLocked(handle);
    // The error follows how far the search gets: no table, then no entry of the type, then no such
    // name within the type. The scan does not stop at the first entry of another type, so entries
    // of one type need not be adjacent.
    error = ERROR_RESOURCE_DATA_NOT_FOUND;
    if (m == nullptr || m->table == nullptr || m->table->count == 0) return nullptr;
    error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    for (size_t i = 0; i < m->table->count; ++i) {
      const ResourceEntry& e = m->table->entries[i];
      if (!type.Matches(e.typeId, e.typeName)) continue;
      error = ERROR_RESOURCE_NAME_NOT_FOUND;
      if (name.Matches(e.nameId, e.name)) return &e;
    }
    return nullptr;
  }

  const unsigned char* DataOf(HMODULE handle, const ResourceEntry& entry) const {
    std::lock_guard lock(mutex_);
    const Module* m = FindLocked(handle);
    return m && m->table ? m->table->data + entry.offset : nullptr;
  }

  DWORD ResourceHandle(HMODULE module, const ResourceEntry* entry) {
    // Must come before the lock: DataOf takes the same mutex, which is not recursive.
    const unsigned char* data = DataOf(module, *entry);
    std::lock_guard lock(mutex_);
    // The entry's address is the key, which is what makes repeated lookups return the same handle.
    auto known = handleOfEntry_.find(entry);
    if (known != handleOfEntry_.end()) return known->second;
    const DWORD value = NewHandleValue();
    handleOfEntry_.emplace(entry, value);
    resources_.emplace(value, FoundResource{HandleToDword(module), entry, data});
    return value;
  }

  std::optional<FoundResource> Resource(DWORD value) const {
    std::lock_guard lock(mutex_);
    auto it = resources_.find(value);
    return it == resources_.end() ? std::nullopt : std::optional<FoundResource>(it->second);
  }

 private:
  static link_map* ProgramLinkMap() {
    // Looked up once, on first use. A null name makes dlopen return the main program itself.
    static link_map* program = [] {
      link_map* map = nullptr;
      void* self = dlopen(nullptr, RTLD_NOW);
      if (self) dlinfo(self, RTLD_DI_LINKMAP, &map);
      return map;
    }();
    return program;
  }

  // Libraries are initialised dependencies first, which is not the order
  // they were loaded in; the loader's list of objects is.
  static size_t LoadIndex(link_map* map) {
    // The program heads the loader's list and has index 0, so libraries count from 1. A map that
    // is not in the list gives the list's length, which sorts it last.
    size_t index = 0;
    for (link_map* m = ProgramLinkMap(); m != nullptr && m != map; m = m->l_next) ++index;
    return index;
  }

  DWORD RegisterProgram(const std::string& name, const ResourceTable& table) {
    Module& program = modules_.front();
    if (program.table != nullptr) FailRegistration("a second resource table in the program (" + name + ")");
    program.name = name;
    program.table = &table;
    return program.handle;
  }

  // By a normalised name: the deliverable's name or its file's name.
  const Module* Lookup(const std::string& normal) const {
    for (const Module& m : modules_) {
      if (NormalModuleName(m.name) == normal || NormalModuleName(m.path) == normal) return &m;
    }
    return nullptr;
  }

  const Module* FindLocked(HMODULE handle) const {
    // A null handle means the program, as in Win32. The caller holds the mutex.
    const DWORD value = handle ? HandleToDword(handle) : modules_.front().handle;
    for (const Module& m : modules_) {
      if (m.handle == value) return &m;
    }
    return nullptr;
  }

  // Clears both maps together. An entry left in handleOfEntry_ would give out a dead handle if a
  // later table were loaded at the same address. The caller holds the mutex.
  void DropResourceHandles(DWORD module) {
    std::erase_if(resources_, [&](const auto& item) {
      if (item.second.module != module) return false;
      handleOfEntry_.erase(item.second.entry);
      return true;
    });
  }

  // Lookup, FindLocked, RegisterProgram and DropResourceHandles expect this to be held and do not
  // take it themselves.
  mutable std::mutex mutex_;
  std::vector<Module> modules_;  // the program first, then in load order
  std::unordered_map<DWORD, FoundResource> resources_;
  std::unordered_map<const ResourceEntry*, DWORD> handleOfEntry_;
};

// Never destroyed: deliverables unregister from their own static destructors,
// which may run after this file's.
ModuleList& Modules() {
  static ModuleList* list = new ModuleList;
  return *list;
}

ResourceKey KeyOf(LPCSTR nameOrId) {
  ResourceKey key;
  // An ordinal travels in the pointer value itself, so this test has to come before anything reads
  // through the pointer.
  if (IS_INTRESOURCE(nameOrId)) {
    key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(nameOrId));
  } else if (nameOrId[0] == '#') {
    // "#101" means ordinal 101, in decimal.
    key.id = static_cast<WORD>(std::strtoul(nameOrId + 1, nullptr, 10));
  } else {
    key.name = nameOrId;
    AnsiMakeUpper(key.name);
  }
  return key;
}

const ResourceEntry* FindEntry(HMODULE module, LPCSTR name, LPCSTR type) {
  // A null pointer would otherwise pass for ordinal 0 in KeyOf.
  if (name == nullptr || type == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD error = 0;
  const ResourceEntry* entry = Modules().FindEntry(module, KeyOf(type), KeyOf(name), error);
  if (entry == nullptr) SetLastError(error);
  return entry;
}

// String uID of a string-table block: 16 strings, each a count of UTF-16
// units and the units, absent strings with count 0.
std::optional<std::u16string> StringOfBlock(const unsigned char* data, size_t size, UINT uID) {
  ByteReader reader(data, size);
  // The low four bits are the place within the block. For uID 37 that is 5, so five strings are
  // skipped, each by its own count times two bytes.
  for (UINT i = 0; i < (uID & 15); ++i) reader.Skip(size_t{reader.U16()} * 2);
  const WORD units = reader.U16();
  std::u16string text;
  for (WORD i = 0; i < units; ++i) text.push_back(static_cast<char16_t>(reader.U16()));
  // An absent string and a block that ends too early both count as not found.
  if (!reader.ok() || units == 0) return std::nullopt;
  return text;
}

}  // namespace

// Passes its own address as the anchor, so the object has to be static data of the module whose
// table it registers; an address on the heap or stack belongs to no loaded object.
ModuleRegistration::ModuleRegistration(const ResourceTable& table)
    : handle_(DwordToHandle<HINSTANCE>(Modules().Register(table, this))) {}

ModuleRegistration::~ModuleRegistration() { Modules().Unregister(HandleToDword(handle_)); }

HINSTANCE ProgramModule() { return DwordToHandle<HINSTANCE>(Modules().ProgramHandle()); }

std::vector<HINSTANCE> LoadedModules() { return Modules().Handles(); }

std::string ModuleName(HINSTANCE module) {
  auto m = Modules().Find(module);
  return m ? m->name : std::string();
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string ansi;
  ansi.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A surrogate pair becomes one character and so one byte: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. An unpaired surrogate is passed on as it is. What the code page lacks
    // becomes '?'.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    char byte = '?';
    if (!UnicodeToAnsi(c, byte)) byte = '?';
    ansi.push_back(byte);
  }
  return ansi;
}

}  // namespace tv

HMODULE GetModuleHandle(LPCSTR lpModuleName) {
  if (lpModuleName == nullptr) return tv::ProgramModule();
  const DWORD handle = tv::Modules().HandleByName(lpModuleName);
  if (handle == 0) SetLastError(ERROR_MOD_NOT_FOUND);
  return DwordToHandle<HMODULE>(handle);
}

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  auto module = tv::Modules().Find(hModule);
  if (!module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (lpFilename == nullptr || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string path = tv::WindowsPath(module->path);
  // The terminator needs a byte too. A path of 10 characters with nSize 10 is cut to 9 and returns
  // 10 with the error set; with nSize 11 it fits and also returns 10, so only the last error tells
  // the two apart.
  if (path.size() >= nSize) {
    std::memcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  std::memcpy(lpFilename, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  const tv::ResourceEntry* entry = tv::FindEntry(hModule, lpName, lpType);
  if (entry == nullptr) return nullptr;
  // The resource must be filed under the program's real handle, or unregistering the program would
  // not find and drop it.
  if (hModule == nullptr) hModule = tv::ProgramModule();
  return DwordToHandle<HRSRC>(tv::Modules().ResourceHandle(hModule, entry));
}

// The language is ignored. Type and name come in the opposite order to FindResource.
HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD /*wLanguage*/) {
  return FindResource(hModule, lpName, lpType);
}

HGLOBAL LoadResource(HMODULE /*hModule*/, HRSRC hResInfo) {
  if (!tv::Modules().Resource(HandleToDword(hResInfo))) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // Nothing is loaded: the same value serves as HRSRC and as HGLOBAL, once it is known to belong
  // to a live resource.
  return DwordToHandle<HGLOBAL>(HandleToDword(hResInfo));
}

LPVOID LockResource(HGLOBAL hResData) {
  auto found = tv::Modules().Resource(HandleToDword(hResData));
  // Points straight into the module's table, so the caller must neither write to it nor free it,
  // and it is good only while the module stays loaded.
  return found ? const_cast<unsigned char*>(found->data) : nullptr;
}

DWORD SizeofResource(HMODULE /*hModule*/, HRSRC hResInfo) {
  auto found = tv::Modules().Resource(HandleToDword(hResInfo));
  if (!found) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(found->entry->size);
}

// There is nothing to free, and zero is how this call reports success.
BOOL FreeResource(HGLOBAL /*hResData*/) { return FALSE; }

int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (lpBuffer == nullptr || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // From here on, a failure leaves the caller an empty string.
  lpBuffer[0] = 0;
  // Blocks hold 16 strings and are numbered from 1: string 37 is in block (37 >> 4) + 1 = 3.
  const tv::ResourceEntry* block = tv::FindEntry(hInstance, MAKEINTRESOURCE((uID >> 4) + 1), RT_STRING);
  // FindEntry has already set the last error.
  if (block == nullptr) return 0;
  const unsigned char* data = tv::Modules().DataOf(hInstance, *block);
  auto text = data ? tv::StringOfBlock(data, block->size, uID) : std::nullopt;
  if (!text) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const std::string ansi = tv::Utf16ToAnsi(*text);
  // Leaves room for the terminator: "Hello" into a buffer of 4 gives "Hel" and returns 3. Cutting
  // the text short is not reported as an error.
  const size_t n = std::min(ansi.size(), static_cast<size_t>(cchBufferMax - 1));
  std::memcpy(lpBuffer, ansi.data(), n);
  lpBuffer[n] = 0;
  return static_cast<int>(n);
}
