/*
 * Extends the scan with changes at the cursor. Get fetches rows for update, while Modify and
 * Insert name the cursor through m_cursor.szName, so Init has to come first.
 */
#include "sqelta/ScanUpdate.h"

#include "linquet/Linquet.h"

CScanUpdate::CScanUpdate(CSqlUser* user, CString name) : CScan(user, std::move(name)) {}

long CScanUpdate::Get(tagGET_MODE mode, ...) {
  va_list args;
  va_start(args, mode);
  const int code = SQL_ScanCursorForUpdateIndirect(m_nConnect, &m_cursor, static_cast<short>(mode), &args);
  va_end(args);
  return KeepFetch(code);
}

// Kind 1 updates with text as the statement's format. Kind 2 deletes; a null text selects
// SQL_ScanDelete, any other SQL_ScanDeleteOne.
int CScanUpdate::Modify(short kind, const char* text, ...) {
  if (kind == 1) {
    va_list args;
    va_start(args, text);
    m_pUser->SetLastCode(SQL_ScanUpdateIndirect(m_nConnect, m_cursor.szName, text, &args));
    va_end(args);
  } else if (kind == 2) {
    m_pUser->SetLastCode(text ? SQL_ScanDeleteOne(m_nConnect, m_cursor.szName, text)
                              : SQL_ScanDelete(m_nConnect, m_cursor.szName));
  }
  return m_pUser->GetLastCode() == SQL_OK;
}

int CScanUpdate::Insert(const char* text, ...) {
  va_list args;
  va_start(args, text);
  const int code = SQL_ScanInsertIndirect(m_nConnect, m_cursor.szName, text, &args);
  va_end(args);
  return Keep(code);
}
