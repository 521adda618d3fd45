/*
 * Reads page data from the attributes of a background symbol: its size from two number attributes,
 * and from these and a text attribute its format name and orientation.
 */
#include "vostic/BkGnd.h"

#include <cstdio>

namespace {
bool WordAttribute(const CSym* sym, const char* model, long* value) {
  CAtt* att = nullptr;
  if (!sym->GetListAtt()->GetAtt(model, &att) || !att->IsWord()) return false;
  BYTE bytes[8] = {};
  // GetValue writes a word low byte first; the bytes are joined in that order and taken as signed
  // 32 bits.
  att->GetValue(bytes, sizeof bytes);
  *value = long(std::int32_t(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | DWORD(bytes[3]) << 24));
  return true;
}
}  // namespace

BOOL CBkGnd::GetPageSize(long* width, long* height, int) const {
  long w = 0, h = 0;
  if (!m_pSym || !(m_pSym->GetType() & SYM_TYPE_BACKGROUND) || !WordAttribute(m_pSym, "PAGE_W", &w) ||
      !WordAttribute(m_pSym, "PAGE_H", &h))
    return FALSE;
  if (width) *width = w;
  if (height) *height = h;
  return TRUE;
}

BOOL CBkGnd::GetFormatInfo(char* name, int* portrait) const {
  long w = 0, h = 0;
  if (!GetPageSize(&w, &h, 1)) return FALSE;
  // The name buffer must hold 32 bytes; without a FORMAT attribute it receives an empty string.
  if (name) {
    CAtt* att = nullptr;
    CString format;
    if (m_pSym->GetListAtt()->GetAtt("FORMAT", &att)) att->GetFormattedValue(format);
    std::snprintf(name, 32, "%s", format.GetString());
  }
  // A square page counts as not portrait.
  if (portrait) *portrait = h > w ? 1 : 0;
  return TRUE;
}
