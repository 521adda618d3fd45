#pragma once
// Descriptors of the embedded-SQL client: the variables of a statement's
// inputs or of a cursor's output columns. Allocated with alloc_sqlda and
// freed with free_sqlda (esqlapi.h).
#include <cstdint>

#define SQL_MAX_NAME_LEN 30

struct sqlname {
  std::int16_t length;           // characters used in data
  char data[SQL_MAX_NAME_LEN];   // column or host-variable name, not terminated
};

struct SQLVAR {
  std::int16_t sqltype;   // type code of sqldef.h; odd: the value may be null
  std::int16_t sqllen;    // length of the data, as the type reads it
  void* sqldata;          // the caller's variable
  std::int16_t* sqlind;   // indicator: -1 null, 0 a value, > 0 the length before a cut
  struct sqlname sqlname;
};

struct SQLDA {
  char sqldaid[8];        // "SQLDA   "
  std::int32_t sqldabc;   // size of the descriptor in bytes
  std::int16_t sqln;      // variables there is room for
  std::int16_t sqld;      // variables in use
  SQLVAR sqlvar[1];       // sqln of them
};
