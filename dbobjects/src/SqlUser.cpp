// The database user in SQL mode; the object-store branch lies in
// SqlUserStore.cpp.
#include "sqelta/SqlUser.h"

#include "linquet/Linquet.h"

#include <cstring>
#include <string>

CSqlUser::CSqlUser() = default;
// A copy has the same connection handle and shares the store, which lives until its last holder
// lets go.
CSqlUser::CSqlUser(const CSqlUser& other) = default;
CSqlUser& CSqlUser::operator=(const CSqlUser& other) = default;

CSqlUser::~CSqlUser() { Purge(); }

long CSqlUser::Connect(TagINFOCONNECT* login, const char* settingsKey) {
  if (!login) return 0;
  // The length is bounded by the field's size, in case the path fills it without a terminating
  // zero.
  const std::string path(login->szDatabaseFile, strnlen(login->szDatabaseFile, sizeof login->szDatabaseFile));
  // The path can only switch store mode on; it then stays on for later calls until
  // UseFileMapping(0).
  if (IsObjectStorePath(path.c_str())) UseFileMapping(1);
  if (m_bFileMapping) return ConnectObjectStore(path.c_str());
  return SetLastCode(SQL_OpenDatabase(login, &m_nConnect, settingsKey)) == SQL_OK ? 1 : 0;
}

int CSqlUser::Disconnect() {
  if (m_bFileMapping) {
    // Without a connection the two modes answer differently: 0 here, 1 in SQL mode.
    if (!m_pStore) return 0;
    const int result = StoreDisconnect();
    Purge();
    return result;
  }
  if (m_nConnect == 0) return 1;
  return SetLastCode(SQL_CloseDatabase(m_nConnect)) == SQL_OK;
}

void CSqlUser::Purge() { m_pStore.reset(); }

void CSqlUser::UseFileMapping(int bOn) {
  const int mode = bOn ? 1 : 0;
  // Disconnect must run before the flag changes, since it uses the flag to pick which kind of
  // connection to end.
  if (mode != (m_bFileMapping ? 1 : 0)) Disconnect();
  m_bFileMapping = mode;
}

int CSqlUser::SetOption(short kind, const char* name, const char* value) {
  if (m_bFileMapping) return 0;
  return SetLastCode(SQL_SetOption(m_nConnect, kind, name, value)) == SQL_OK;
}

int CSqlUser::Commit(int commit) {
  if (m_bFileMapping) return m_pStore ? StoreCommit(commit) : 0;
  return SetLastCode(SQL_Commit(m_nConnect, commit)) == SQL_OK;
}

int CSqlUser::BeginTrans(const char* name) {
  if (m_bFileMapping) return m_pStore ? StoreBeginTrans(name) : 0;
  return SetLastCode(SQL_BeginTransaction(m_nConnect, name)) == SQL_OK;
}

int CSqlUser::EndTrans(const char* name, int commit) {
  if (m_bFileMapping) return m_pStore ? StoreEndTrans(name, commit) : 0;
  return SetLastCode(SQL_EndTransaction(m_nConnect, name, commit)) == SQL_OK;
}

int CSqlUser::FlushIndexes() { return m_pStore ? StoreFlushIndexes() : 0; }

void CSqlUser::ShowSqlError() {
  // In store mode there is no SQL code to show, so nothing happens.
  if (!m_bFileMapping) SQL_ShowError(m_nLastCode);
}

// Opens a second connection with the login of this one. The caller owns the result; it is null in
// store mode or on failure.
CSqlUser* CSqlUser::NewConnect() {
  if (m_bFileMapping) return nullptr;
  TagINFOCONNECT login{};
  // 1 with the login of an open connection, 0 for a slot not in use.
  if (SQL_GetConnectionInfo(m_nConnect, &login) != 1) return nullptr;
  auto user = std::make_unique<CSqlUser>();
  const long connected = user->Connect(&login, nullptr);
  // The login holds the password: it does not outlive this call.
  volatile char* secret = login.szPassword;
  // The volatile pointer keeps the compiler from dropping these writes to a local that is about to
  // die.
  for (std::size_t i = 0; i < sizeof login.szPassword; ++i) secret[i] = 0;
  return connected ? user.release() : nullptr;
}
