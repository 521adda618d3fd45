/*
 * Keeps the logins of a database file in its tv_users table and creates, checks, shrinks and
 * erases such files. Passwords are upper-cased, converted to UTF-8 and stored only as salted crypt
 * hashes; CheckLogin hashes the given password with the stored salt and compares. The file
 * operations take a path and open a short-lived connection through Open, which registers the
 * NOCASE collation that the key of tv_users depends on. CheckLogin and StoreUser work on a
 * connection the caller owns. Failures come back as false, mostly with a text in error.
 */
#include "Logins.h"

#include "Functions.h"
#include "esql/DatabaseFile.h"
#include "win32/WinText.h"

#include <crypt.h>
#include <glib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#if __has_include("win32/WinRegistry.h")
#include "win32/WinRegistry.h"
// Without the registry header this stays undefined, and DefaultLogin returns just its built-in
// values.
#define TV_ESQL_HAVE_REGISTRY 1
#endif

namespace tv::esql {

namespace {

constexpr const char* kUsersTable =
    "CREATE TABLE tv_users (user_id VARCHAR(128) PRIMARY KEY COLLATE NOCASE,"
    " password_hash VARCHAR(255) NOT NULL)";

// Upper-casing makes passwords case-insensitive. It is done on the Windows-1252 bytes, before the
// conversion to UTF-8. Changing either step would make the stored hashes stop matching.
std::string Folded(const std::string& password) {
  std::string p = password;
  AnsiMakeUpper(p);
  return AnsiToUtf8(p);
}

// The setting is either a fresh salt or a complete stored hash, from which crypt reads the method
// and salt. A result starting with '*' is crypt's failure mark; out is then left unchanged.
bool Hash(const std::string& password, const char* setting, std::string& out) {
  crypt_data data;
  std::memset(&data, 0, sizeof data);
  const char* h = crypt_r(Folded(password).c_str(), setting, &data);
  if (!h || h[0] == '*') return false;
  out = h;
  return true;
}

bool NewHash(const std::string& password, std::string& out) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // "$6$" selects SHA-512 crypt. A count of 0 takes the default cost, and null random bytes let
  // the library draw the salt from the system.
  if (!crypt_gensalt_rn("$6$", 0, nullptr, 0, salt, sizeof salt)) return false;
  return Hash(password, salt, out);
}

// The catalogue's connection is made again and again in one process (every
// start of the planner's catalogue, the administration connection, the
// tools): the last login that matched its stored hash is kept as a digest of
// that stored hash and the password (no password is kept), so the slow hash
// runs once per process and login. Any other password, user or stored hash
// (a new salt, a changed password) gives another digest and is hashed.
class VerifiedLogins {
 public:
  bool Holds(const std::string& stored, const std::string& folded) {
    const std::string key = Key(stored, folded);
    std::lock_guard guard(lock_);
    // An empty last_ means nothing is kept yet. Key also returns an empty string when no digest
    // could be made, and this test keeps two empty keys from counting as a match.
    return !last_.empty() && key == last_;
  }
  void Keep(const std::string& stored, const std::string& folded) {
    std::string key = Key(stored, folded);
    std::lock_guard guard(lock_);
    // There is a single slot, so two logins used in turn displace each other and each is hashed
    // again.
    last_ = std::move(key);
  }

 private:
  static std::string Key(const std::string& stored, const std::string& folded) {
    std::string data = stored;
    // The zero byte separates the parts: without it "ab" with "c" and "a" with "bc" would give the
    // same digest.
    data.push_back('\0');
    data += folded;
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(data.data()),
                                                data.size());
    // The password's copy is cleared before it goes.
    volatile char* secret = data.data();
    for (std::size_t i = 0; i < data.size(); ++i) secret[i] = 0;
    std::string key = digest ? digest : "";
    g_free(digest);
    return key;
  }

  std::mutex lock_;
  std::string last_;
};

VerifiedLogins& Verified() {
  static VerifiedLogins logins;
  return logins;
}

struct Db {
  sqlite3* db = nullptr;
  // SQLite usually hands out a handle even when opening fails, and it must be closed too; closing
  // null does nothing.
  ~Db() { sqlite3_close_v2(db); }
};

bool Open(const std::string& path, int flags, Db& d, std::string& error) {
  if (sqlite3_open_v2(path.c_str(), &d.db, flags, nullptr) != SQLITE_OK) {
    error = d.db ? sqlite3_errmsg(d.db) : "cannot open " + path;
    return false;
  }
  RegisterFunctions(d.db);
  // Wait up to two seconds for another connection's lock before reporting busy.
  sqlite3_busy_timeout(d.db, 2000);
  return true;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : "error";
  // The message is allocated by SQLite and has to be released with its own function, after the
  // copy.
  sqlite3_free(message);
  return false;
}

}  // namespace

// The row is read on each call, even for a login already verified, so a removed user or a changed
// hash takes effect at once. An unknown user, a missing tv_users table and a wrong password all
// give a plain false. The user id matches regardless of case through the column's collation.
bool CheckLogin(sqlite3* db, const std::string& userId, const std::string& password) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT password_hash FROM tv_users WHERE user_id = ?1", -1, &stmt, nullptr) !=
      SQLITE_OK)
    return false;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> own(stmt, sqlite3_finalize);
  const std::string user = AnsiToUtf8(userId);
  sqlite3_bind_text(stmt, 1, user.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) != SQLITE_ROW) return false;
  const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  if (!stored) return false;
  // Copied because the pointer from SQLite is valid only until the statement is stepped or
  // finalized.
  const std::string storedHash = stored, folded = Folded(password);
  if (Verified().Holds(storedHash, folded)) return true;
  std::string computed;
  if (!Hash(password, stored, computed) || computed != storedHash) return false;
  Verified().Keep(storedHash, folded);
  return true;
}

// Adds a user or changes a password. The key ignores case, so storing "ANNA" when "anna" exists
// replaces that row, including the spelling of the id.
bool StoreUser(sqlite3* db, const std::string& userId, const std::string& password, std::string& error) {
  if (userId.empty()) {
    error = "empty user id";
    return false;
  }
  std::string hash;
  if (!NewHash(password, hash)) {
    error = "cannot hash the password";
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO tv_users (user_id, password_hash) VALUES (?1, ?2)", -1,
                         &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> own(stmt, sqlite3_finalize);
  const std::string user = AnsiToUtf8(userId);
  sqlite3_bind_text(stmt, 1, user.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, hash.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

bool CreateDatabaseFile(const std::string& path, std::string_view userId, std::string_view password,
                        int pageSize, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    error = "database file already exists: " + path;
    return false;
  }
  Db d;
  if (!Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, d, error)) return false;
  // The page size has to be set before the switch to WAL, after which SQLite no longer changes it.
  // With 0 or less SQLite's default stays.
  if (pageSize > 0) {
    const std::string pragma = "PRAGMA page_size = " + std::to_string(pageSize);
    if (!Exec(d.db, pragma.c_str(), error)) return false;
  }
  // WAL: readers on other connections never block a writer's commit.
  if (!Exec(d.db, "PRAGMA journal_mode = WAL", error) || !Exec(d.db, "BEGIN", error) ||
      !Exec(d.db, kUsersTable, error) ||
      !StoreUser(d.db, std::string(userId), std::string(password), error) || !Exec(d.db, "COMMIT", error)) {
    // The connection is closed before the file is removed, and the handle is cleared so that Db's
    // destructor does not close it a second time.
    sqlite3_close_v2(d.db);
    d.db = nullptr;
    std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

bool SetUser(const std::string& path, std::string_view userId, std::string_view password, std::string& error) {
  Db d;
  // Without the create flag a missing file is an error and no empty database appears in its place.
  if (!Open(path, SQLITE_OPEN_READWRITE, d, error)) return false;
  return StoreUser(d.db, std::string(userId), std::string(password), error);
}

bool CheckDatabaseFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "database file not found: " + path;
    return false;
  }
  Db d;
  if (!Open(path, SQLITE_OPEN_READWRITE, d, error)) return false;
  // SQLite reads the file only when a statement needs it, so opening succeeds even on a file of
  // another kind. This query is what shows both that it is a database and that it has tv_users.
  if (!Exec(d.db, "SELECT count(*) FROM tv_users", error)) {
    error = "not a database file of ours: " + path + " (" + error + ")";
    return false;
  }
  return true;
}

bool EraseDatabaseFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = "database file not found: " + path;
    return false;
  }
  // A leftover -wal or -journal could be applied to a new database of the same name. These files
  // are often absent, so the outcome is ignored.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
  if (!std::filesystem::remove(path, ec)) {
    error = "cannot erase " + path + ": " + ec.message();
    return false;
  }
  return true;
}

bool ShrinkDatabaseFile(const std::string& path, std::string& error) {
  // The check gives a clearer message than VACUUM would, and its own connection is closed again
  // before the next one opens. VACUUM rewrites the whole file and rebuilds its indexes, which
  // needs the collation that Open registers.
  if (!CheckDatabaseFile(path, error)) return false;
  Db d;
  return Open(path, SQLITE_OPEN_READWRITE, d, error) && Exec(d.db, "VACUUM", error);
}

void DefaultLogin(std::string& userId, std::string& password) {
  userId = "zozazi";
  password = "zozazi";
#ifdef TV_ESQL_HAVE_REGISTRY
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  auto read = [&](const char* name, std::string& out) {
    char buf[256] = {};
    // One byte less than the buffer is offered, so the zeroed last byte always ends the string. A
    // value that is too long, empty or not REG_SZ leaves the default in place, separately for the
    // user and the password.
    DWORD size = sizeof buf - 1, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
        type == REG_SZ && buf[0])
      out = buf;
  };
  read("CatalogUser", userId);
  read("CatalogPassword", password);
  RegCloseKey(key);
#endif
}

}  // namespace tv::esql
