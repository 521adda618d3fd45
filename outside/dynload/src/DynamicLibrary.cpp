/*
 * Opens shared objects under names derived from Windows library names and looks functions up in
 * them, with test overrides taking precedence. OpenLibrary hands out a pointer to its own table
 * entry instead of the dlopen handle, so FindProcedure knows the shared object name and can
 * consult the overrides before dlsym. One mutex guards the table and the overrides. Entries are
 * not erased, so a library pointer stays valid until the process ends.
 */
#include "dynload/DynamicLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace tvdl {
namespace {

struct OpenedLibrary {
  std::string soName;
  void* handle = nullptr;  // null for a library that only has overrides
};

struct State {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<OpenedLibrary>> opened;  // by shared object name
  // Keyed by shared object name, then procedure name.
  std::map<std::pair<std::string, std::string>, void*> overrides;
};

State& TheState() {
  static State* state = new State;  // lives to the end: libraries stay loaded
  return *state;
}

std::string FolderOfThisCode() {
  Dl_info info{};
  // Asks the loader which file contains OpenLibrary. On failure the folder is empty and only the
  // loader's own search is used.
  if (!dladdr(reinterpret_cast<void*>(&OpenLibrary), &info) || !info.dli_fname) return {};
  const std::string file = info.dli_fname;
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

void* OpenSharedObject(const std::string& soName) {
  const std::string folder = FolderOfThisCode();
  if (!folder.empty())
    if (void* handle = dlopen((folder + "/" + soName).c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  return dlopen(soName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// The caller must hold the state's lock.
bool HasOverrides(const State& state, const std::string& soName) {
  return std::any_of(state.overrides.begin(), state.overrides.end(),
                     [&](const auto& entry) { return entry.first.first == soName; });
}

}  // namespace

std::string SharedObjectName(const std::string& windowsName) {
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
  // kept.
  std::string name = windowsName.substr(windowsName.find_last_of("\\/") + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.resize(name.size() - 4);
  return "lib" + name + ".so";
}

Library OpenLibrary(const char* windowsName) {
  if (!windowsName || !*windowsName) return nullptr;
  const std::string soName = SharedObjectName(windowsName);
  State& state = TheState();
  std::lock_guard guard(state.lock);
  auto found = state.opened.find(soName);
  // An entry without a handle does not end the call here, so the file is tried again each time.
  if (found != state.opened.end() && found->second->handle) return found->second.get();
  void* handle = OpenSharedObject(soName);
  if (!handle && !HasOverrides(state, soName)) return nullptr;
  // Reuses an existing entry, so pointers handed out earlier see the new handle.
  auto& slot = state.opened[soName];
  if (!slot) slot = std::make_unique<OpenedLibrary>();
  slot->soName = soName;
  slot->handle = handle;
  return slot.get();
}

void* FindProcedure(Library library, const char* procName) {
  if (!library || !procName) return nullptr;
  const auto* opened = static_cast<const OpenedLibrary*>(library);
  State& state = TheState();
  {
    std::lock_guard guard(state.lock);
    auto found = state.overrides.find({opened->soName, procName});
    if (found != state.overrides.end()) return found->second;
  }
  return opened->handle ? dlsym(opened->handle, procName) : nullptr;
}

void SetProcedureOverride(const char* windowsName, const char* procName, void* procedure) {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  // Neither name may be null, since both become std::string.
  const std::pair<std::string, std::string> key{SharedObjectName(windowsName), procName};
  if (procedure)
    state.overrides[key] = procedure;
  else
    state.overrides.erase(key);
}

void ResetProcedureOverrides() {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  // The opened entries remain, so libraries already handed out can still be passed to
  // FindProcedure.
  state.overrides.clear();
}

}  // namespace tvdl
