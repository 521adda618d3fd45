#pragma once
// Bounds for what the library's records read: a damaged record is refused
// as a damaged archive, never followed into a huge allocation.
#include <afx.h>

namespace vostic {

constexpr DWORD kMaxItems = 4096;          // connections, attributes, types, models, hooks
constexpr DWORD kMaxDrawingBytes = 1u << 24;

inline DWORD ReadCount(CArchive& ar, DWORD max = kMaxItems) {
  DWORD n = 0;
  ar >> n;
  if (n > max) AfxThrowArchiveException(CArchiveException::badIndex);
  return n;
}

}  // namespace vostic
