#pragma once
// The 32-bit numbers of the project file's records.
#include <afx.h>

#include <cstdint>

inline std::int32_t ReadInt32(CArchive& ar) {
  std::int32_t value = 0;
  ar >> value;
  return value;
}
