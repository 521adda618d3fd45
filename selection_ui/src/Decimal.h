#pragma once
// A whole number as the pages, dialogs and lists show it: plain decimal,
// no grouping. Every number shown fits 32 bits (the catalogue's widest
// column is INTEGER).
#include <afx.h>

namespace selectui {

inline CString Decimal(long value) {
  CString text;
  text.Format("%d", static_cast<int>(value));
  return text;
}

}  // namespace selectui
