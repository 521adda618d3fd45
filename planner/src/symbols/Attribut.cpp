/*
 * Stores and loads a title-block field as one fixed sequence, in which both branches must keep the
 * same order and the same integer and byte widths, or every later value is misread.
 */
#include "Attribut.h"

#include <cstdint>

// Loading an object stored under another schema number raises an archive exception.
IMPLEMENT_SERIAL(CAttribut, CObject, 2)

void CAttribut::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_lNumber) << m_strName << static_cast<BYTE>(m_bEditable ? 1 : 0);
    ar << m_strDefault << m_strUser;
    ar << static_cast<std::int32_t>(m_rect.left) << static_cast<std::int32_t>(m_rect.top)
       << static_cast<std::int32_t>(m_rect.right) << static_cast<std::int32_t>(m_rect.bottom);
    return;
  }
  std::int32_t number = 0;
  BYTE editable = 0;
  ar >> number >> m_strName >> editable >> m_strDefault >> m_strUser;
  std::int32_t l = 0, t = 0, r = 0, b = 0;
  ar >> l >> t >> r >> b;
  m_lNumber = number;
  // Any non-zero byte is editable.
  m_bEditable = editable != 0;
  m_rect = CRect(l, t, r, b);
}
