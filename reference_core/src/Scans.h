#pragma once
// Scans that read every row of one or two 16-bit columns; a database
// error is shown through the scan and gives FALSE.
#include "framework/Array.h"
#include "framework/String.h"
#include "framework/WordArray.h"
#include "sqelta/Scan.h"

namespace kelvane {

// Rows of one short column, appended; the statement's one marker (when
// `id` is given) bound to it.
inline BOOL ReadShorts(CSqlUser* connection, const char* cursor, const CString& statement, const int* id,
                       CArray<short, short>& values) {
  if (!connection) return FALSE;
  CScan scan(connection, cursor);
  if (!(id ? scan.Init(statement, *id) : scan.Init(statement))) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    short value = -1;
    const long rc = scan.Get(GET_NEXT, &value);
    if (rc == 100) return scan.Free();
    if (rc != 1) {
      scan.ShowError();
      scan.Free();
      return FALSE;
    }
    values.Add(value);
  }
}

// Rows of two short columns (an id and a quantity), appended.
inline BOOL ReadShortPairs(CSqlUser* connection, const char* cursor, const char* statement, int id, CWordArray& ids,
                           CWordArray& quantities) {
  if (!connection) return FALSE;
  CScan scan(connection, cursor);
  if (!scan.Init(statement, id)) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    short first = -1, second = 0;
    const long rc = scan.Get(GET_NEXT, &first, &second);
    if (rc == 100) return scan.Free();
    if (rc != 1) {
      scan.ShowError();
      scan.Free();
      return FALSE;
    }
    ids.Add(static_cast<WORD>(first)), quantities.Add(static_cast<WORD>(second));
  }
}

}  // namespace kelvane
