/*
 * Reads rows through a named cursor: Init starts it, repeated calls of Get fetch from it and Free
 * ends it, all on the same m_cursor. The connection handle is taken from the user at construction.
 * Result codes go to the user through Keep and KeepFetch.
 */
#include "sqelta/Scan.h"

#include "linquet/Linquet.h"
#include "win32/WinMessageBox.h"

#include <cstdio>

namespace {

int g_nScanName = 0;

// Gives each unnamed scan its own cursor name: "1", "2" and so on up to "99999999", then "0".
CString NextScanName() {
  if (++g_nScanName > 99999999) g_nScanName = 0;
  char name[24];
  std::snprintf(name, sizeof name, "%d", g_nScanName);
  return CString(name);
}

}  // namespace

void CScan::ResetNameCounter() { g_nScanName = 0; }

CScan::CScan() = default;

CScan::CScan(CSqlUser* user) : CScan(user, NextScanName()) {}

CScan::CScan(CSqlUser* user, const char* name) : CScan(user, CString(name ? name : "")) {}

CScan::CScan(CSqlUser* user, CString name)
    : m_nConnect(user ? user->GetConnect() : 0), m_strName(std::move(name)), m_pUser(user) {}

CScan::CScan(const CScan& other) = default;
CScan& CScan::operator=(const CScan& other) = default;

int CScan::Keep(int code) { return m_pUser->SetLastCode(code) == SQL_OK; }

long CScan::KeepFetch(int code) {
  // A fetch loop has to compare with 1, since the end of the rows gives 100.
  switch (m_pUser->SetLastCode(code)) {
    case SQL_OK: return 1;
    case SQL_NOMOREROWS: return 100;
    default: return 0;
  }
}

int CScan::Init(const char* text, ...) {
  va_list args;
  va_start(args, text);
  const int code = SQL_ScanInitIndirect(m_nConnect, &m_cursor, m_strName, text, &args);
  va_end(args);
  return Keep(code);
}

long CScan::Get(tagGET_MODE mode, ...) {
  va_list args;
  va_start(args, mode);
  const int code = SQL_ScanCursorIndirect(m_nConnect, &m_cursor, static_cast<short>(mode), &args);
  va_end(args);
  return KeepFetch(code);
}

// A plain scan changes no rows: it beeps, returns 0 and leaves the last code alone.
int CScan::Modify(short, const char*, ...) {
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

int CScan::Free() { return Keep(SQL_ScanFree(m_nConnect, &m_cursor)); }

void CScan::ShowError() { m_pUser->ShowSqlError(); }
