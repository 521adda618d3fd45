/*
 * Keeps a small pool of open catalogue connections, one of them current, and a separate admin
 * connection. Connect looks in the pool for the version and path, otherwise opens a connection,
 * checks its version and adds it. Initialize then makes the entry current: it copies the user into
 * the shared state and rebuilds gpdbAccess and the reference models on it. Disconnect takes all of
 * this down again, and SelectProcessAttach reads the profile pages and sets the log file. The
 * state lives in one object that is created on first use and never destroyed.
 */
#include "select/Connection.h"

#include "Settings.h"
#include "select/DbAccess.h"
#include "select/ExtendedReference.h"
#include "select/FrameSheet.h"
#include "sqelta/Query.h"

#include <cstring>
#include <memory>
#include <vector>

CdbAccess* gpdbAccess = nullptr;

namespace {

using namespace selectlib;

constexpr std::size_t kPoolSize = 10;
// The login record's path field holds 256 bytes; the catalogue path may
// fill 171 characters of it, the admin path 254.
constexpr int kCatalogPathMax = 171;
constexpr int kAdminPathMax = 254;
constexpr int kLoginFieldMax = 19;

// Version and path together are the key of a pool entry. The connection sits behind a pointer so
// that its address stays the same, which Initialize relies on to recognise it.
struct SConnexion {
  CString version;
  CString path;
  std::unique_ptr<CSqlUser> connection;
};

struct ConnectionState {
  std::vector<std::unique_ptr<SConnexion>> pool;  // oldest first
  // Null or a pointer to an entry of pool, so it must be cleared or moved whenever that entry is
  // erased. currentUser is a copy of the connection, not the pooled object itself.
  SConnexion* current = nullptr;
  CSqlUser currentUser;
  CSqlUser admin;
  bool adminOpen = false;  // the user keeps its number after Disconnect
  DWORD profilePages = 0;
};

ConnectionState& State() {
  static ConnectionState* state = new ConnectionState;  // lives as long as the process
  return *state;
}

CString ProgramValue(const char* name) {
  CString value;
  ReadMachineString(kProgramKey, name, value);
  return value;
}

// A setting of the library with its shipped default.
CString SettingOr(const char* name, const char* fallback) {
  CString value;
  if (ReadMachineString(kProgramKey, name, value) != 0 || value.IsEmpty()) value = fallback;
  return value;
}

// Refuses a text that is too long instead of cutting it. The terminating zero comes on top of max,
// so the field needs max + 1 bytes.
bool CopyField(char* field, const CString& text, int max) {
  if (text.GetLength() > max) return false;
  std::memcpy(field, text.GetString(), text.GetLength());
  field[text.GetLength()] = 0;
  return true;
}

// Login record of the library's connections; the user id and password are
// settings ("CatalogUser", "CatalogPassword"), the engine "CatalogEngine".
bool FillLogin(TagINFOCONNECT& login, const char* userId, const char* password, const char* engine,
               const CString& path, int pathMax) {
  // Resets the whole record, so callers must set nErrorMode after this call, not before.
  login = TagINFOCONNECT{};
  const CString user = userId ? CString(userId) : SettingOr("CatalogUser", "zozazi");
  const CString secret = password ? CString(password) : SettingOr("CatalogPassword", "zozazi");
  const CString server = engine ? CString(engine) : SettingOr("CatalogEngine", "quenor9");
  return CopyField(login.szUserId, user, kLoginFieldMax) && CopyField(login.szPassword, secret, kLoginFieldMax) &&
         CopyField(login.szEngineName, server, kLoginFieldMax) && CopyField(login.szDatabaseFile, path, pathMax);
}

SConnexion* FindEntry(const CString& version, const CString& path) {
  for (auto& entry : State().pool) {
    if (entry->version.Compare(version) == 0 && entry->path.Compare(path) == 0) return entry.get();
  }
  return nullptr;
}

bool VersionMatches(CSqlUser& user, const CString& required) {
  char version[64] = {};
  CQuery query(&user);
  // Anything but exactly one successful fetch counts as a mismatch. Only the first ten characters
  // of the stored version are compared, so a longer required version cannot match.
  if (query.SelectOne("SELECT szVersionAvecRevision FROM zozazi.Info", version) != 1) return false;
  const CString found(version, static_cast<int>(strnlen(version, 10)));
  return !found.IsEmpty() && found.Compare(required) == 0;
}

// Makes room for one more entry: the oldest entry that is not the current
// one is closed and dropped (the current one only when it is alone).
bool MakeRoom() {
  auto& pool = State().pool;
  if (pool.size() < kPoolSize) return true;
  // With entries A, B, C, oldest first, and A current, B is chosen. If its disconnect fails the
  // pool is left as it was.
  auto victim = pool.begin();
  while (victim != pool.end() && victim->get() == State().current) ++victim;
  if (victim == pool.end()) victim = pool.begin();
  if (!(*victim)->connection->Disconnect()) return false;
  if (victim->get() == State().current) State().current = nullptr;
  pool.erase(victim);
  return true;
}

}  // namespace

CCriticalSection& GetSelectLock() {
  static CCriticalSection* lock = new CCriticalSection;  // never deleted, as the module lock
  return *lock;
}

// The address stays the same for the whole process, but the object behind it is overwritten at
// each change of connection.
CSqlUser* GetConnection() { return &State().currentUser; }

int GetConnect() { return State().currentUser.GetConnect(); }

int GetPooledConnectionCount() { return static_cast<int>(State().pool.size()); }

DWORD GetProfilePages() { return State().profilePages; }

// Copies the user and finds its pool entry by address; a user from outside the pool leaves no
// current entry. With an open connection the models are destroyed before gpdbAccess is replaced
// and built again only once the new one exists.
void Initialize(CSqlUser* user) {
  ConnectionState& s = State();
  s.currentUser = *user;
  s.current = nullptr;
  for (auto& entry : s.pool) {
    if (entry->connection.get() == user) s.current = entry.get();
  }
  if (s.currentUser.GetConnect() == 0) return;
  delete gpdbAccess;
  gpdbAccess = nullptr;
  CExtendedReference::DestructModels();
  gpdbAccess = new CdbAccess(s.currentUser);
  CExtendedReference::ConstructModels();
}

// Empty path or version arguments are replaced by the program settings. Returns 0 on failure, 1
// when the pool had the connection, otherwise the value of the successful open.
long Connect(char* userId, char* password, char* path, char* engine, char* version) {
  ConnectionState& s = State();
  const CString dbPath = (path && *path) ? CString(path) : ProgramValue("CatalogDBPath");
  const CString required = (version && *version) ? CString(version) : ProgramValue("Version");
  TagINFOCONNECT login;
  if (!FillLogin(login, userId, password, engine, dbPath, kCatalogPathMax)) return 0;
  if (MessageMode() != 0) {
    login.nErrorMode = 0;
  } else {
    login.nErrorMode = 1;
    LogLine("Mode sans affichage des erreurs Linquet", 1);
  }

  // Without a required version the pool is not searched and a new connection is opened.
  if (!required.IsEmpty()) {
    CString v = required, p = login.szDatabaseFile;
    if (CSqlUser* pooled = GetConnexion(v, p)) {
      Initialize(pooled);
      return 1;
    }
  }
  // Room is made before the open, so if the pool was full and the open or the version check then
  // fails, an older connection has already been closed.
  if (!MakeRoom()) return 0;

  auto user = std::make_unique<CSqlUser>();
  const long opened = user->Connect(&login, kLinquetKey);
  if (!opened) return 0;
  if (!required.IsEmpty() && !VersionMatches(*user, required)) {
    user->Disconnect();
    return 0;
  }
  auto entry = std::make_unique<SConnexion>();
  entry->version = required;
  entry->path = login.szDatabaseFile;
  entry->connection = std::move(user);
  // Taken before the entry is moved into the pool; the object itself does not move, so the pointer
  // stays good for Initialize.
  CSqlUser* added = entry->connection.get();
  s.pool.push_back(std::move(entry));
  Initialize(added);
  return opened;
}

// Fills empty arguments in place, so the caller sees the version and path that were searched. A
// hit that is not current becomes current; a miss returns null and opens nothing.
CSqlUser* GetConnexion(CString& version, CString& path) {
  if (version.IsEmpty()) version = ProgramValue("Version");
  if (path.IsEmpty()) path = ProgramValue("CatalogDBPath");
  SConnexion* entry = FindEntry(version, path);
  if (!entry) return nullptr;
  if (entry != State().current) Initialize(entry->connection.get());
  return entry->connection.get();
}

bool SetConnexion(CString& version, CString& path) {
  if (GetConnexion(version, path)) return true;
  // GetConnexion has already filled in empty arguments, so Connect gets the same version and path
  // that the pool was searched for.
  return Connect(nullptr, nullptr, const_cast<char*>(path.GetString()), nullptr,
                 const_cast<char*>(version.GetString())) != 0;
}

CSqlUser* GetConnexionCourante(CString& version, CString& path) {
  SConnexion* entry = State().current;
  if (!entry) {
    version.Empty();
    path.Empty();
    return nullptr;
  }
  version = entry->version;
  path = entry->path;
  return entry->connection.get();
}

int OpenAdminDBConnection(int force) {
  // The admin connection reports its real state: an unopened or closed one
  // is opened again on demand; force closes an open one and reconnects.
  ConnectionState& s = State();
  if (s.adminOpen && !force) return 1;
  if (s.adminOpen) {
    s.admin.Disconnect();
    s.adminOpen = false;
  }
  CString path;
  // An open connection has already been closed at this point when force is set, so a missing path
  // setting leaves the admin side closed.
  if (ReadMachineString(kProgramKey, "AdminDBPath", path) != 0 || path.IsEmpty()) return 0;
  TagINFOCONNECT login;
  if (!FillLogin(login, nullptr, nullptr, nullptr, path, kAdminPathMax)) return 0;
  login.nErrorMode = 0;
  s.adminOpen = s.admin.Connect(&login, kLinquetKey) != 0;
  return s.adminOpen ? 1 : 0;
}

CSqlUser* GetAdminConnection() {
  if (!State().adminOpen && !OpenAdminDBConnection(0)) return nullptr;
  return &State().admin;
}

// Removes the sheet, gpdbAccess and the models first, before the connections are closed. If the
// admin connection refuses to close, it returns 0 with the pool still filled.
int Disconnect() {
  ConnectionState& s = State();
  DeleteFrameSheet();  // the selection sheet goes with the catalogue connections
  delete gpdbAccess;
  gpdbAccess = nullptr;
  CExtendedReference::DestructModels();
  if (s.adminOpen) {
    if (!s.admin.Disconnect()) return 0;
    s.adminOpen = false;
  }
  for (auto& entry : s.pool) entry->connection->Disconnect();
  s.pool.clear();
  s.current = nullptr;
  // The current connection's copy goes too: it would go on naming the
  // handle just closed.
  s.currentUser = CSqlUser();
  return 1;
}

void ResetSelectConnections() {
  Disconnect();
  State().profilePages = 0;
}

BOOL SelectProcessAttach() {
  DWORD pages = 0;
  // Only the low 16 bits count; if they are all zero there is nothing to use and the attach
  // reports FALSE without setting the log file.
  if (ReadMachineDWord(kSelectKey, "dwProfilePages", pages) != 0 || (pages & 0xFFFF) == 0) {
    State().profilePages = 0;
    return FALSE;
  }
  const DWORD low = pages & 0xFFFF;
  // Isolates the lowest set bit, which then goes into the high word: pages 0x0006 give lowest
  // 0x0002 and a stored value of 0x00020006.
  const DWORD lowest = low & (~low + 1);
  State().profilePages = low | (lowest << 16);
  SetLogFile(ProgramValue("MainPath") + "\\Log\\select.log");
  return TRUE;
}
