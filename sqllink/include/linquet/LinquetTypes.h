#pragma once
// The records that callers of the SQL link fill and hand over.
#include "esql/sqlda.h"

#include <cstdint>

// The login of a connection, as handed to SQL_OpenDatabase.
struct TagINFOCONNECT {
  std::int32_t lInfo;            // kept for the caller, handed back by SQL_GetConnectionInfo
  char szEngineName[20];         // at most 19 characters
  char szUserId[20];
  char szPassword[20];
  char szDatabaseFile[256];      // at most 255 characters
  std::int32_t nErrorMode;       // 0 message box; 2 no box and 1 returned; else no box
};

// Field types of bound values.
enum tagFIELDTYPE : std::int32_t {
  FT_LONG = 1,
  FT_SHORT = 2,
  FT_STRING = 3,
  FT_FLOAT = 4,
  FT_TIMESTAMP = 5,
  FT_TIME = 6,
  FT_DATE = 7,
  FT_DECIMAL = 8,
  FT_DOUBLE = 9,
  FT_VARCHAR = 10,   // 16-bit length, then the characters
  FT_BINARY = 11,    // 16-bit length, then the bytes
  FT_CHAR4 = 12,     // four fixed characters
};

// One bound value; an array ends with a record whose pValue is null.
struct TagFIELDEXP {
  char szName[20];
  tagFIELDTYPE nType;
  void* pValue;
  std::int32_t nSize;  // the size of the variable at pValue, in bytes
};

// A time stamp as the database client reads and writes it (16 bytes).
// Month 0 is January.
struct tagdatetime {
  std::uint16_t year;
  std::uint8_t month;
  std::uint8_t day_of_week;
  std::uint16_t day_of_year;
  std::uint8_t day;
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
  std::uint8_t unused[2];
  std::uint32_t microsecond;
};
static_assert(sizeof(tagdatetime) == 16, "a time stamp is 16 bytes");

// A cursor that a caller walks. Functions that take a cursor name accept
// the record itself in its place.
struct TagSCANCURSOR {
  char szName[20];
  SQLDA* pInput;   // null when the statement had no markers
  SQLDA* pOutput;
};

// A cursor bound to a field array.
struct TagDBCURSOR {
  char szName[20];
  SQLDA* pOutput;
  std::int32_t bForUpdate;
};
