#pragma once
// The 32-bit numbers and points of the project file's records, little
// endian; a short read ends the load with the archive's end-of-file error.
#include <afx.h>
#include <afxwin.h>

#include <cstdint>

inline std::int32_t ReadInt32(CArchive& ar) {
  std::int32_t value = 0;
  ar >> value;
  return value;
}

inline void WriteInt32(CArchive& ar, long value) { ar << static_cast<std::int32_t>(value); }

// x, then y.
inline CPoint ReadPoint32(CArchive& ar) {
  const std::int32_t x = ReadInt32(ar);
  const std::int32_t y = ReadInt32(ar);
  return CPoint(x, y);
}

inline void WritePoint32(CArchive& ar, POINT point) {
  WriteInt32(ar, point.x);
  WriteInt32(ar, point.y);
}
