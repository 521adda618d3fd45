// The operations of the embedded-SQL client: each finds the area's context
// and connection, does its work and reports through sqlcode.
#include "Client.h"

#include "Connection.h"
#include "Errors.h"
#include "esql/esqlapi.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

// Keeps one context per SQLCA address, each owning its named connections and pointing at the
// current one. db_init makes the context and db_fini drops it; in between, db_connect adds
// connections, and the statement and cursor calls pass their work to the current one. These calls
// run inside Guard, which clears the area first and turns a thrown Failure into its code and
// message. Connecting may first run an engine start program for the database file. Descriptors are
// allocated and freed apart from all this, under a lock of their own.
extern char** environ;

namespace tv::esql {

namespace {

struct Context {
  std::map<std::string, std::unique_ptr<Connection>> connections;  // by upper-case name
  // Points into connections without owning; it must be cleared or moved before that entry is
  // erased.
  Connection* current = nullptr;
};

// Guards gContexts and gStarted. It is not held while a connection works, so a slow statement does
// not hold up look-ups for other areas.
std::mutex gMutex;
std::map<SQLCA*, std::unique_ptr<Context>> gContexts;
// Changed (under gMutex) whenever a context is made or dropped, so that a
// thread may keep the context it found last while nothing changed.
std::atomic<std::uint64_t> gGeneration{0};
// Translated database paths whose start program ended with exit code 0.
std::set<std::string> gStarted;

std::string Upper(std::string s) {
  AnsiMakeUpper(s);
  return s;
}

// The context a thread found last, with the generation it was found in;
// one block of thread storage, reached once a look-up.
struct LastContext {
  SQLCA* area = nullptr;
  Context* context = nullptr;
  // The counter begins at 0, so this all-ones start makes a thread's first look-up go to the map,
  // even for a null area.
  std::uint64_t generation = ~std::uint64_t{0};
};

Context& ContextOf(SQLCA* sqlca) {
  // This library is loaded with the program: its thread storage is in the
  // static block, read without a call.
  [[gnu::tls_model("initial-exec")]] thread_local LastContext last;
  LastContext& l = last;
  // The address alone is not enough, since db_fini or a second db_init on the same area destroys
  // the old context. Found at generation 3, a context is looked up again once either call has
  // moved the counter to 4.
  if (sqlca == l.area && gGeneration.load(std::memory_order_acquire) == l.generation) return *l.context;
  std::lock_guard lock(gMutex);
  auto it = gContexts.find(sqlca);
  if (it == gContexts.end()) Fail(SQLE_NOT_CONNECTED, "Not connected to a database");
  l.area = sqlca;
  l.context = it->second.get();
  // Relaxed is enough here: the counter changes only under gMutex, which is held.
  l.generation = gGeneration.load(std::memory_order_relaxed);
  return *it->second;
}

Connection& Current(SQLCA* sqlca) {
  Context& c = ContextOf(sqlca);
  // The state before the first connect, and after the current connection is closed, until
  // db_connect or db_set_connection picks another.
  if (!c.current) Fail(SQLE_NOT_CONNECTED, "Not connected to a database");
  return *c.current;
}

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// Runs one operation: clears the area, reports a Failure through it.
template <typename F>
void Guard(SQLCA* sqlca, F&& work) {
  // Without an area there is nowhere to report, so the work is not run at all.
  if (!sqlca) return;
  ClearResult(sqlca);
  try {
    work();
  } catch (const Failure& f) {
    SetResult(sqlca, f.code, f.message);
  } catch (const std::bad_alloc&) {
    SetResult(sqlca, SQLE_ERROR, "Out of memory");
  }
}

// Splits at ';' and then at the first '=', so a value may hold '=' but not ';'. Keys are trimmed
// and compared in upper case, values are kept as written, and a repeated key takes its last value.
ConnectParameters ParseConnectionString(const std::string& text) {
  ConnectParameters p;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, ';');) {
    const std::size_t eq = field.find('=');
    if (eq == std::string::npos) {
      // Blank fields are allowed, as between the semicolons of "UID=a;;DBF=b".
      if (field.find_first_not_of(" \t") == std::string::npos) continue;
      Fail(SQLE_CONNECTION_PARSE_ERROR, "Parse error: bad connection string");
    }
    std::string key = Upper(field.substr(0, eq));
    key.erase(0, key.find_first_not_of(" \t"));
    // For a blank key npos + 1 wraps to 0, which leaves it empty and matching no field.
    key.erase(key.find_last_not_of(" \t") + 1);
    const std::string value = field.substr(eq + 1);
    if (key == "UID" || key == "USERID") p.userId = value;
    else if (key == "PWD" || key == "PASSWORD") p.password = value;
    else if (key == "CON" || key == "CONNECTIONNAME") p.connectionName = value;
    else if (key == "ENG" || key == "ENGINENAME" || key == "SERVERNAME") p.engineName = value;
    else if (key == "DBF" || key == "DATABASEFILE") p.databaseFile = value;
    else if (key == "START") p.start = value;
    // AutoStop and the other fields have nothing to do here.
  }
  return p;
}

std::string ProgramFolder() {
  Dl_info info{};
  // Asks the loader which file holds a function of this library; that file's folder is the answer.
  if (dladdr(reinterpret_cast<void*>(&ResetStartedDatabases), &info) && info.dli_fname)
    return std::filesystem::path(info.dli_fname).parent_path().string();
  return {};
}

// The engine start program: a path, or a name looked for beside this
// library and then on PATH, as written or in lower case.
std::string FindProgram(const std::string& name) {
  // A name with a separator is not searched for or checked here; a wrong path shows when the spawn
  // fails.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return LinuxPath(name);
  std::string lower = Utf8ToAnsi(name);
  AnsiMakeLower(lower);
  lower = AnsiToUtf8(lower);
  std::vector<std::string> folders{ProgramFolder()};
  if (const char* path = std::getenv("PATH")) {
    std::istringstream in(path);
    for (std::string f; std::getline(in, f, ':');) folders.push_back(f);
  }
  for (const std::string& folder : folders) {
    // Skips an unknown library folder and empty PATH entries.
    if (folder.empty()) continue;
    // Both spellings are tried in one folder before the next, so a lower-case match beside the
    // library wins over an exact one on PATH.
    for (const std::string& n : {name, lower}) {
      const std::string candidate = folder + "/" + n;
      // Directories can pass the X_OK test too, hence the second check.
      if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
    }
  }
  return {};
}

// Runs the engine start for a database file once per process: the program
// with its options and the file as its arguments, never through a shell.
void StartDatabase(const std::string& start, const std::string& file) {
  std::istringstream in(start);
  std::vector<std::string> args;
  // Splits at white space only; quotes have no special meaning.
  for (std::string a; in >> a;) args.push_back(AnsiToUtf8(a));
  // With no start command, nothing is run and the connect goes on.
  if (args.empty()) return;
  {
    std::lock_guard lock(gMutex);
    if (gStarted.count(file)) return;
  }
  const std::string program = FindProgram(args[0]);
  if (program.empty()) Fail(SQLE_ENGINE_NOT_RUNNING, "Database server not found");
  args[0] = program;
  args.push_back(file);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow or change after this.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    Fail(SQLE_ENGINE_NOT_RUNNING, "Database server not found");
  int status = 0;
  // Waits for the start program itself to exit, retrying when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(SQLE_UNABLE_TO_START_DATABASE, "Unable to start specified database");
  std::lock_guard lock(gMutex);
  // Recorded only after success, so a failed start is tried again at the next connect.
  gStarted.insert(file);
}

std::string OptionValue(const SQLDA* value) {
  if (!value || value->sqld < 1 || !value->sqlvar[0].sqldata) return {};
  const SQLVAR& v = value->sqlvar[0];
  const char* data = static_cast<const char*>(v.sqldata);
  // A positive sqllen bounds the read, so text need not be terminated: "Off" with sqllen 3 and
  // "Off" plus a terminator with sqllen 10 both give "Off". The variable's type is not looked at.
  const std::size_t room = v.sqllen > 0 ? static_cast<std::size_t>(v.sqllen) : std::strlen(data);
  return std::string(data, strnlen(data, room));
}

}  // namespace

void ResetStartedDatabases() {
  std::lock_guard lock(gMutex);
  gStarted.clear();
}

std::string OptionOf(SQLCA* sqlca, const std::string& user, const std::string& option) {
  try {
    // Runs outside Guard, so the area's result stays untouched; no connection and an unset option
    // both give "".
    return Current(sqlca).Option(user, option);
  } catch (const Failure&) {
    return {};
  }
}

}  // namespace tv::esql

using namespace tv::esql;

unsigned short db_init(SQLCA* sqlca) {
  if (!sqlca) return 0;
  std::memset(sqlca, 0, sizeof *sqlca);
  std::memcpy(sqlca->sqlcaid, "SQLCA   ", 8);
  sqlca->sqlcabc = sizeof(SQLCA);
  ClearResult(sqlca);
  std::lock_guard lock(gMutex);
  // A repeated call on the same area replaces its context, which closes the connections the old
  // one held.
  gContexts[sqlca] = std::make_unique<Context>();
  gGeneration.fetch_add(1, std::memory_order_release);
  return 1;
}

unsigned short db_fini(SQLCA* sqlca) {
  // Declared outside the locked block so that the connections close, with their rollback and file
  // work, after gMutex is released.
  std::unique_ptr<Context> context;
  {
    std::lock_guard lock(gMutex);
    auto it = gContexts.find(sqlca);
    if (it == gContexts.end()) return 0;
    context = std::move(it->second);
    gContexts.erase(it);
    gGeneration.fetch_add(1, std::memory_order_release);
  }
  return 1;
}

void db_connect(SQLCA* sqlca, const char* connectionString) {
  Guard(sqlca, [&] {
    Context& c = ContextOf(sqlca);
    ConnectParameters p = ParseConnectionString(Text(connectionString));
    if (p.databaseFile.empty()) Fail(SQLE_ENGINE_NOT_RUNNING, "Database server not found");
    // Translated before anything else, because the file check, the start program and the
    // connection all use this path.
    p.databaseFile = tv::LinuxPath(p.databaseFile);
    std::error_code ec;
    // The error_code form does not throw on a file system error, which Guard would not catch.
    if (!std::filesystem::is_regular_file(p.databaseFile, ec))
      Fail(SQLE_DATABASE_NOT_FOUND, "Specified database not found");
    StartDatabase(p.start, p.databaseFile);
    const std::string key = Upper(p.connectionName);
    // Unnamed connections share the key "", so a context holds one of them at a time.
    if (c.connections.count(key)) Fail(SQLE_ERROR, "Connection name " + p.connectionName + " in use");
    auto connection = std::make_unique<Connection>(p);
    // Set only once the constructor has succeeded; a failed connect leaves the previous connection
    // current. The move below does not change the object's address.
    c.current = connection.get();
    c.connections[key] = std::move(connection);
  });
}

void db_set_connection(SQLCA* sqlca, const char* connectionName) {
  Guard(sqlca, [&] {
    Context& c = ContextOf(sqlca);
    // Most calls name the connection already current.
    if (c.current && connectionName && SameName(c.current->name(), connectionName)) return;
    // A null name becomes "" and finds the unnamed connection.
    auto it = c.connections.find(Upper(Text(connectionName)));
    if (it == c.connections.end()) Fail(SQLE_CONNECTION_NOT_FOUND, "Connection not found");
    c.current = it->second.get();
  });
}

void db_disconnect(SQLCA* sqlca, const char* connectionName) {
  Guard(sqlca, [&] {
    Context& c = ContextOf(sqlca);
    const std::string name = Text(connectionName);
    // Null, "" and "CURRENT" mean the current connection. When there is none, no entry matches the
    // null pointer and the call fails below.
    auto it = name.empty() || Upper(name) == "CURRENT"
                  ? std::find_if(c.connections.begin(), c.connections.end(),
                                 [&](auto& e) { return e.second.get() == c.current; })
                  : c.connections.find(Upper(name));
    if (it == c.connections.end()) Fail(SQLE_NOT_CONNECTED, "Not connected to a database");
    // Cleared before the erase, which destroys the connection and rolls back its open transaction.
    // No other connection takes its place as current.
    if (c.current == it->second.get()) c.current = nullptr;
    c.connections.erase(it);
  });
}

void db_execute_immediate(SQLCA* sqlca, const char* text, int) {
  Guard(sqlca, [&] { Current(sqlca).ExecuteImmediate(sqlca, Text(text)); });
}

void db_prepare(SQLCA* sqlca, const char*, const char* statementName, a_sql_statement_number* handle,
                const char* text, SQLDA*, SQLDA*, int, int) {
  Guard(sqlca, [&] {
    const a_sql_statement_number h = Current(sqlca).Prepare(Text(statementName), Text(text));
    // Reached only when the prepare succeeded; on failure the caller's handle keeps its old value.
    if (handle) *handle = h;
  });
}

void db_describe(SQLCA* sqlca, const char*, const char* statementName, a_sql_statement_number* handle,
                 SQLDA* descriptor, int kind) {
  Guard(sqlca, [&] { Current(sqlca).Describe(Text(statementName), handle, descriptor, kind); });
}

void db_declare(SQLCA* sqlca, const char* cursorName, const char*, const char* statementName,
                a_sql_statement_number* handle, int) {
  Guard(sqlca, [&] { Current(sqlca).Declare(Text(cursorName), Text(statementName), handle); });
}

void db_open(SQLCA* sqlca, const char* cursorName, const char*, const char*, a_sql_statement_number*,
             SQLDA* inputs, int, int, int flags) {
  Guard(sqlca, [&] {
    // Either flag makes the cursor read its rows at open and put their count in sqlerrd[2].
    // Otherwise rows are read as fetched, and sqlerrd[2] is 0 for an empty result or -1 for a
    // count not known.
    Current(sqlca).Open(sqlca, Text(cursorName), inputs, (flags & CUR_OPEN_ONE_ROW) != 0,
                        (flags & CUR_OPEN_COUNT) != 0);
  });
}

void db_fetch(SQLCA* sqlca, const char* cursorName, int orientation, std::int32_t offset, SQLDA* outputs, int,
              int flags) {
  Guard(sqlca, [&] {
    // A fetch is made once a row: the name is looked at where it lies.
    Current(sqlca).Fetch(sqlca, cursorName, orientation, offset, outputs, (flags & CUR_FORUPDATE) != 0);
  });
}

void db_close(SQLCA* sqlca, const char* cursorName) {
  Guard(sqlca, [&] { Current(sqlca).Close(Text(cursorName)); });
}

void db_drop(SQLCA* sqlca, const char*, const char* statementName, a_sql_statement_number* handle) {
  Guard(sqlca, [&] { Current(sqlca).Drop(Text(statementName), handle); });
}

void db_execute(SQLCA* sqlca, const char*, const char* statementName, a_sql_statement_number* handle,
                SQLDA* inputs, SQLDA*) {
  // A nonzero handle that matches a statement wins over the name.
  Guard(sqlca, [&] { Current(sqlca).Execute(Text(statementName), handle, inputs); });
}

void db_put(SQLCA* sqlca, const char* cursorName, SQLDA* values, int) {
  Guard(sqlca, [&] { Current(sqlca).Put(Text(cursorName), values); });
}

void db_delete(SQLCA* sqlca, const char* cursorName, const char*, const char*) {
  Guard(sqlca, [&] { Current(sqlca).DeleteCurrent(Text(cursorName)); });
}

void db_commit(SQLCA* sqlca, int) {
  Guard(sqlca, [&] { Current(sqlca).Commit(); });
}

void db_rollback(SQLCA* sqlca, int) {
  Guard(sqlca, [&] { Current(sqlca).Rollback(); });
}

void db_set_option(SQLCA* sqlca, int, const char* user, const char* option, SQLDA* value) {
  Guard(sqlca, [&] {
    if (!option || !*option) Fail(SQLE_SYNTAX_ERROR, "Syntax error near 'OPTION'");
    Current(sqlca).SetOption(Text(user), Text(option), OptionValue(value));
  });
}

namespace {

// Descriptors handed out and not yet freed. Cursor records are plain
// structures that callers copy, so one descriptor can reach free_sqlda
// twice; only the first call frees it.
std::mutex& DescriptorLock() {
  static std::mutex lock;
  return lock;
}
std::set<SQLDA*>& LiveDescriptors() {
  static std::set<SQLDA*> live;
  return live;
}

}  // namespace

SQLDA* alloc_sqlda(unsigned count) {
  // The upper limit is what the 16-bit sqln can hold.
  if (count == 0 || count > 32767) return nullptr;
  // SQLDA already includes the first variable: 3 variables take sizeof(SQLDA) plus 2 *
  // sizeof(SQLVAR).
  const std::size_t size = sizeof(SQLDA) + (count - 1) * sizeof(SQLVAR);
  auto* d = static_cast<SQLDA*>(std::calloc(1, size));
  if (!d) return nullptr;
  std::memcpy(d->sqldaid, "SQLDA   ", 8);
  d->sqldabc = static_cast<std::int32_t>(size);
  d->sqln = static_cast<std::int16_t>(count);
  std::lock_guard guard(DescriptorLock());
  LiveDescriptors().insert(d);
  return d;
}

void free_sqlda(SQLDA* descriptor) {
  if (!descriptor) return;
  {
    std::lock_guard guard(DescriptorLock());
    // Compares addresses only, so a pointer already freed, or not from alloc_sqlda, is ignored
    // without being read.
    if (LiveDescriptors().erase(descriptor) == 0) return;
  }
  // Freed after its entry is gone; otherwise a new descriptor at the same address could lose its
  // entry to this call.
  std::free(descriptor);
}
