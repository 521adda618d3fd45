#pragma once
// Type codes of the embedded-SQL client and the layouts of the values that
// are not plain C types. An odd code is the same type with null allowed.
#include <cstdint>

#define DT_NULLS_ALLOWED 0x0001
#define DT_TYPES 0xFFFE

#define DT_DATE 384          // date as a string "YYYY-MM-DD"
#define DT_TIME 388          // time as a string "HH:MM:SS[.ffffff]"
#define DT_TIMESTAMP_STRUCT 390
#define DT_TIMESTAMP 392     // time stamp as a string
#define DT_VARCHAR 448       // 16-bit length, then the characters
#define DT_FIXCHAR 452       // exactly sqllen characters, blank padded
#define DT_LONGVARCHAR 456   // LONGVARCHAR below
#define DT_STRING 460        // zero-terminated; sqllen counts the terminator
#define DT_DOUBLE 480
#define DT_FLOAT 482
#define DT_DECIMAL 484       // packed decimal; sqllen: precision | scale << 8
#define DT_INT 496
#define DT_SMALLINT 500
#define DT_BINARY 524        // 16-bit length, then the bytes
#define DT_LONGBINARY 528    // LONGVARCHAR layout with bytes
#define DT_VARIABLE 600

// Precision and scale of a packed decimal, and the bytes it takes.
#define DECIMALPREC(len) ((len) & 0xff)
#define DECIMALSCALE(len) (((len) >> 8) & 0xff)
#define DECIMALSTORAGE(len) (DECIMALPREC(len) / 2 + 1)

// A time stamp as a structure (16 bytes). Month 0 is January.
struct SQLDATETIME {
  std::uint16_t year;
  std::uint8_t month;
  std::uint8_t day_of_week;   // 0 Sunday
  std::uint16_t day_of_year;  // 0 is the first of January
  std::uint8_t day;
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
  std::uint8_t unused[2];
  std::uint32_t microsecond;
};
static_assert(sizeof(SQLDATETIME) == 16, "a time stamp structure is 16 bytes");

// Long character and binary values: the caller sets array_len (the room in
// array); a fetch sets stored_len and untrunc_len (the whole value's length).
struct LONGVARCHAR {
  std::uint32_t array_len;
  std::uint32_t stored_len;
  std::uint32_t untrunc_len;
  char array[1];
};
#define LONGVARCHARSIZE(n) (sizeof(LONGVARCHAR) - 1 + (n))
