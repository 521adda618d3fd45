/*
 * A symbol query that has no rows: initialising reports zero, scrolling returns 0.
 */
#include "vostic/DBSymbol.h"

CDBSymbol::CDBSymbol(CSqlUser*, const char*) {}

int CDBSymbol::DBInit(long* rowCount, int) {
  if (rowCount) *rowCount = 0;
  return 1;
}

int CDBSymbol::DBScroll(tagGET_MODE) { return 0; }

int CDBSymbol::DBFree() { return 1; }
