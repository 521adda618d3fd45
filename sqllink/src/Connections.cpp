// The connection table, the engine start settings, opening and closing,
// options, and the common frame and error exit of every call.
#include "Internal.h"

#include "win32/WinModule.h"
#include "win32/WinProfile.h"
#include "win32/WinRegistry.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace linquet {

namespace {

struct Slot {
  char szName[20] = {};
  TagINFOCONNECT login = {};
  CRITICAL_SECTION lock = {};
  bool lockCreated = false;
  // The area's connection was made current by a call. Each slot has an
  // area of its own, and only the slot's open and close change which
  // connection is current there, so later calls need not set it again.
  bool current = false;
};

// Slots and areas are held by pointer, so that growing the table never
// moves the slot or the area of a connection in use. Element 0 of the areas
// is unused: the area of connection n is element n.
struct Table {
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<std::unique_ptr<SQLCA>> areas;
  int open = 0;
  Table() { Resize(9); }
  void Resize(std::size_t slotCount) {
    while (areas.size() < slotCount + 1) areas.push_back(std::make_unique<SQLCA>());
  }
};

Table& Connections() {
  static Table table;
  return table;
}

Slot* SlotOf(Table& t, int n) {
  if (n < 1 || n > static_cast<int>(t.slots.size())) return nullptr;
  return t.slots[n - 1].get();
}
Slot* SlotOf(int n) { return SlotOf(Connections(), n); }

bool InUse(const Slot* s) { return s && s->szName[0] != 0; }

SQLCA* AreaOf(Table& t, int n) {
  return n >= 1 && n < static_cast<int>(t.areas.size()) ? t.areas[n].get() : nullptr;
}
SQLCA* AreaOf(int n) { return AreaOf(Connections(), n); }

void FreeSlot(int n) {
  Slot* s = SlotOf(n);
  s->szName[0] = 0;
  s->login.lInfo = 0;
  s->login.szDatabaseFile[0] = 0;
  s->current = false;
  if (s->lockCreated) DeleteCriticalSection(&s->lock);
  s->lockCreated = false;
  --Connections().open;
  db_fini(AreaOf(n));
}

// A text field of the login that must end within its field and hold none of
// the characters that would change the connection string.
bool SafeField(const char* field, std::size_t size) {
  const std::size_t n = strnlen(field, size);
  if (n >= size) return false;
  return std::strpbrk(std::string(field, n).c_str(), ";={}") == nullptr;
}

struct StartSettings {
  std::string engine = "DBSTART";
  std::string options = "-c 1024K";
};

std::string& SettingsFolderOverride() {
  static std::string folder;
  return folder;
}

void ReadRegistrySettings(const char* subKey, StartSettings& s) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  auto read = [&](const char* name, std::string& out, DWORD room) {
    std::vector<char> buf(room + 1, 0);
    DWORD size = room, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ))
      out = buf.data();
  };
  read("LQ_Engine", s.engine, 30);
  read("LQ_Options", s.options, 80);
  RegCloseKey(key);
}

// False when the ini file forbids opening ("NOENGINE") or cannot be found.
bool ReadIniSettings(StartSettings& s) {
  const std::string folder = SettingsFolder();
  if (folder.empty()) return false;
  const std::string ini = folder + "LINQUET.INI";
  char engine[80] = {}, options[80] = {};
  GetPrivateProfileString("LINQUET", "ENGINE", "DBSTART", engine, sizeof engine, ini.c_str());
  GetPrivateProfileString("LINQUET", "OPTIONS", "-c 1024K", options, sizeof options, ini.c_str());
  s.engine = engine;
  s.options = options;
  return s.engine != "NOENGINE";
}

}  // namespace

std::string SettingsFolder() {
  std::string folder = SettingsFolderOverride();
  if (folder.empty()) {
    char path[MAX_PATH] = {};
    GetModuleFileName(GetModuleHandle("linquet"), path, MAX_PATH);
    folder = path;
    const std::size_t slash = folder.rfind('\\');
    if (slash == std::string::npos) return {};
    folder.resize(slash);
  }
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

void SetSettingsFolder(const char* folder) { SettingsFolderOverride() = folder ? folder : ""; }

// From the registry key the caller names, or from LINQUET.INI beside the
// library; never a mix of the two.
bool StartValue(const char* subKey, std::string& start) {
  StartSettings s;
  if (subKey) ReadRegistrySettings(subKey, s);
  else if (!ReadIniSettings(s)) return false;
  start = s.engine + " " + s.options + " ";
  return true;
}

SQLCA* ConnectionArea(int n) { return InUse(SlotOf(n)) ? AreaOf(n) : nullptr; }

bool StoreLogin(int n, const char* userId, const char* password) {
  Slot* s = SlotOf(n);
  if (!InUse(s)) return false;
  std::snprintf(s->login.szPassword, sizeof s->login.szPassword, "%s", password);
  std::snprintf(s->login.szUserId, sizeof s->login.szUserId, "%s", userId);
  return true;
}

namespace {

int RefuseOpen(const TagINFOCONNECT* login, int* out, int id) {
  if (login && login->nErrorMode == 0) ShowMessage(id, 0, nullptr);
  if (out) *out = 0;
  return ERR_START;
}

}  // namespace

int ErrorExit(int n, int id, int databaseCode) {
  if (databaseCode == kLockedCode) id = ERR_LOCKED;
  Slot* s = SlotOf(n);
  const int mode = s ? s->login.nErrorMode : 0;
  if (mode == 0) {
    SQLCA* ca = InUse(s) ? AreaOf(n) : nullptr;
    std::string message;
    if (ca && databaseCode != 0) message.assign(ca->sqlerrmc, strnlen(ca->sqlerrmc, sizeof ca->sqlerrmc));
    ShowMessage(id, databaseCode, message.c_str());
    return id;
  }
  return mode == 2 ? 1 : id;
}

Call::Call(int n, int currentId, bool plainCurrent) : n_(n) {
  Table& t = Connections();
  Slot* s = SlotOf(t, n);
  if (!InUse(s)) {
    result_ = ErrorExit(n, ERR_UNKNOWN_CONNECTION, 0);
    return;
  }
  // The slot stays in place while the call holds its lock (growing the
  // table never moves it), so its lock is kept for the leave.
  lock_ = &s->lock;
  EnterCriticalSection(lock_);
  locked_ = true;
  ca_ = AreaOf(t, n);
  if (!s->current) {
    db_set_connection(ca_, s->szName);
    if (ca_->sqlcode != 0) {
      result_ = plainCurrent ? FailPlain(currentId) : Fail(currentId);
      return;
    }
    s->current = true;
  }
  ok_ = true;
}

Call::~Call() {
  if (locked_) LeaveCriticalSection(lock_);
}

const TagINFOCONNECT& Call::login() const { return SlotOf(n_)->login; }

int Call::Done(int result) {
  if (locked_) LeaveCriticalSection(lock_);
  locked_ = false;
  return result;
}

int Call::Fail(int id) {
  const int code = ca_ ? ca_->sqlcode : 0;
  Done();
  result_ = ErrorExit(n_, id, code);
  return result_;
}

int Call::FailPlain(int id) {
  Done();
  result_ = ErrorExit(n_, id, 0);
  return result_;
}

bool IsIdentifier(const char* name, std::size_t maxLength, bool allowDots) {
  if (!name || !*name) return false;
  const std::size_t n = strnlen(name, maxLength + 1);
  if (n > maxLength) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    (allowDots && c == '.' && i > 0 && i + 1 < n);
    if (!ok) return false;
  }
  return true;
}

}  // namespace linquet

using namespace linquet;

int SQL_OpenDatabase(TagINFOCONNECT* login, int* out, const char* subKey) {
  std::string start;
  if (!StartValue(subKey, start)) return ERR_NO_SETTINGS;
  if (!login || !SafeField(login->szEngineName, 20) || !SafeField(login->szUserId, 20) ||
      !SafeField(login->szPassword, 20) || !SafeField(login->szDatabaseFile, 256))
    return RefuseOpen(login, out, ERR_START);
  if (start.size() >= 80 || std::strpbrk(start.c_str(), ";={}")) return RefuseOpen(login, out, ERR_START);

  Table& t = Connections();
  if (t.open == 0) {
    for (auto& s : t.slots)
      if (s->lockCreated) DeleteCriticalSection(&s->lock);
    t.slots.clear();
    for (int i = 0; i < 4; ++i) t.slots.push_back(std::make_unique<Slot>());
  }
  while (static_cast<int>(t.slots.size()) < t.open + 1) t.slots.push_back(std::make_unique<Slot>());
  t.Resize(t.slots.size());
  int n = 0;
  for (std::size_t i = 0; i < t.slots.size() && !n; ++i)
    if (!InUse(t.slots[i].get())) n = static_cast<int>(i) + 1;
  SQLCA* ca = AreaOf(n);
  if (!db_init(ca)) return RefuseOpen(login, out, ERR_START);

  Slot* s = SlotOf(n);
  std::snprintf(s->szName, sizeof s->szName, "CNX%d", n);
  s->login = *login;
  InitializeCriticalSection(&s->lock);
  s->lockCreated = true;
  ++t.open;
  *out = n;

  const std::string connect = std::string("UID=") + login->szUserId + ";PWD=" + login->szPassword +
                              ";CON=" + s->szName + ";ENG=" + login->szEngineName +
                              ";DBF=" + login->szDatabaseFile + ";Start=" + start + ";AutoStop=yes";
  db_connect(ca, connect.c_str());
  if (ca->sqlcode == 0) return 0;
  const int code = ca->sqlcode;
  FreeSlot(n);
  *out = 0;
  // Shown whatever the login's mode: the slot is gone, so the exit reads
  // the mode a fresh table holds.
  ShowMessage(ERR_START, code, nullptr);
  return ERR_START;
}

int SQL_CloseDatabase(int n) {
  Call call(n, ERR_DISCONNECT);
  if (!call.ok()) return call.result();
  db_disconnect(call.ca(), SlotOf(n)->szName);
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_DISCONNECT);
  call.Done();
  FreeSlot(n);
  return 0;
}

int SQL_GetConnectionInfo(int n, TagINFOCONNECT* out) {
  Slot* s = SlotOf(n);
  if (!InUse(s) || !out) return 0;
  *out = s->login;
  return 1;
}

int SQL_SetOption(int n, short kind, const char* option, const char* value) {
  Call call(n, ERR_OPTION, true);
  if (!call.ok()) return call.result();
  if (kind != 2 && kind != 4) return call.Done(0);
  char name[28] = {}, text[30] = {};
  std::strncpy(name, option ? option : "", sizeof name - 1);
  std::strncpy(text, value ? value : "", sizeof text - 1);
  SQLDA* d = alloc_sqlda(1);
  if (!d) return call.FailPlain(ERR_OPTION);
  d->sqld = 1;
  d->sqlvar[0].sqltype = DT_STRING;
  d->sqlvar[0].sqllen = 30;
  d->sqlvar[0].sqldata = text;
  db_set_option(call.ca(), 0, kind == 2 ? "PUBLIC" : call.login().szUserId, name, d);
  free_sqlda(d);
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_OPTION);
  return call.Done(0);
}
