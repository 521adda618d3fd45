#pragma once
// The strings of resources/arbolin.rc (which names them by number).
#include <afx.h>

#define IDS_ARBOLIN_LIBRARY_FILTER 22201
#define IDS_ARBOLIN_SYMBOL_MISSING 22205

namespace arbolin {
// A string of this library's own table; empty when missing.
CString LoadOwnString(UINT id);
}  // namespace arbolin
