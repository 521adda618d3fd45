#pragma once
// CDBSymbol: the record of a library's symbol table on SQL. Our libraries
// are object stores only, so a scan of it answers no rows.
#include "sqelta/DBObject.h"

class CDBSymbol : public CDBObject {
 public:
  CDBSymbol(CSqlUser* user, const char* where);
  int DBInit(long* rowCount, int forUpdate) override;
  int DBScroll(tagGET_MODE mode) override;
  int DBFree() override;

  char m_szName[32] = {};
};
