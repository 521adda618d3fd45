/*
 * Runs single statements on the connection whose handle is read from the user at construction, so
 * the user must be connected before. Each call leaves its result code in the user, where ShowError
 * finds it.
 */
#include "sqelta/Query.h"

#include "linquet/Linquet.h"

CQuery::CQuery(CSqlUser* user) : m_pUser(user), m_nConnect(user ? user->GetConnect() : 0) {}

int CQuery::Query(const char* text, ...) {
  va_list args;
  va_start(args, text);
  const int code = SQL_ExecuteIndirect(m_nConnect, text, &args);
  va_end(args);
  return m_pUser->SetLastCode(code) == SQL_OK;
}

long CQuery::SelectOne(const char* text, ...) {
  va_list args;
  va_start(args, text);
  const int code = SQL_SelectOneIndirect(m_nConnect, text, &args);
  va_end(args);
  // 1 means a row, 100 no more rows and 0 an error; a plain nonzero test would take 100 for a row.
  switch (m_pUser->SetLastCode(code)) {
    case SQL_OK: return 1;
    case SQL_NOMOREROWS: return 100;
    default: return 0;
  }
}

int CQuery::NewId(const char* column, const char* table, long* out) {
  return m_pUser->SetLastCode(SQL_NewId(m_nConnect, column, table, out)) == SQL_OK;
}

int CQuery::NewRangeId(const char* column, const char* table, long* out, long* low, long* high) {
  return m_pUser->SetLastCode(SQL_NewRangeId(m_nConnect, column, table, out, low, high)) == SQL_OK;
}

void CQuery::ShowError() { m_pUser->ShowSqlError(); }
