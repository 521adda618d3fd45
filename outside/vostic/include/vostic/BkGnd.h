#pragma once
// CBkGnd: a sheet background seen through its symbol. The page is given by
// the symbol's word attributes "PAGE_W" and "PAGE_H" (library units) and its
// format name by the text attribute "FORMAT".
#include "vostic/Sym.h"

class CBkGnd {
 public:
  explicit CBkGnd(const CSym* sym) : m_pSym(sym) {}

  // FALSE when the symbol is no background or has no page size.
  BOOL GetPageSize(long* width, long* height, int mode) const;
  // The format's name (at most 31 characters and a NUL, when a buffer is
  // given) and whether the page is portrait (higher than wide).
  BOOL GetFormatInfo(char* name, int* portrait) const;

 private:
  const CSym* m_pSym;
};
