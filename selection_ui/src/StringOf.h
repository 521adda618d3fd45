#pragma once
// A string of the module's table, empty when it has none.
#include <afx.h>

inline CString StringOf(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}
