#pragma once
// CQuery: one-shot statements and one-row reads on a database user.
// Statement texts carry the SQL link's typed markers; their values follow
// the text in marker order, and after them one output pointer per selected
// column ("#LI" and "#SI" take an int, "#FL" and "#DB" a double).
#include "sqelta/SqlUser.h"

class CQuery {
 public:
  explicit CQuery(CSqlUser* user);

  // 1 when the statement ran, else 0.
  int Query(const char* text, ...);
  // 1 a row was read, 100 no row (the outputs are untouched), 0 an error.
  long SelectOne(const char* text, ...);
  // 1 with a new identifier (one above the highest) in *out, else 0.
  int NewId(const char* column, const char* table, long* out);
  // 1 with a free identifier of [low, high] in *out; 0 when none is free.
  int NewRangeId(const char* column, const char* table, long* out, long* low, long* high);
  void ShowError();

 private:
  CSqlUser* m_pUser;
  int m_nConnect;
};
