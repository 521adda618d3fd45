#pragma once
// The communication area of the embedded-SQL client: every operation but the
// two descriptor functions takes one and reports through it. 136 bytes, in
// the field order callers know.
#include <cstdint>

struct SQLCA {
  char sqlcaid[8];          // "SQLCA   "
  std::int32_t sqlcabc;     // size of the area in bytes (136)
  std::int32_t sqlcode;     // 0 success, 100 no (more) rows, < 0 an error
  std::int16_t sqlerrml;    // length of sqlerrmc
  char sqlerrmc[70];        // message text of the last error, not terminated when full
  char sqlerrp[8];
  std::int32_t sqlerrd[6];  // [2]: number of rows of a cursor just opened (see CUR_OPEN_COUNT)
  char sqlwarn[8];          // [0] 'W' when any warning, [1] 'W' when a value was cut
  char sqlstate[6];
};

static_assert(sizeof(SQLCA) == 136, "the communication area keeps its 136 bytes");

#define SQLCODE_OK 0
#define SQLCODE_NOTFOUND 100
