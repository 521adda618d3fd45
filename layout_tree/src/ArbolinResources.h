#pragma once
// The strings of resources/arbolin.rc (which names them by number).
#include <afx.h>

#define IDS_ARBOLIN_LIBRARY_FILTER 22201
#define IDS_ARBOLIN_SYMBOL_MISSING 22205

namespace arbolin {
// A string of this library's own table; empty when missing.
CString LoadOwnString(UINT id);
}  // namespace arbolin

#define IDS_ARBOLIN_CANNOT_DISPLAY 22202
#define IDS_ARBOLIN_CANNOT_PRINT 22203
#define IDS_ARBOLIN_CANNOT_EXPORT 22204
#define IDD_ARBOLIN_MODAL_INTERFACE 22205
