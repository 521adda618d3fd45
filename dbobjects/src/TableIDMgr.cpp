/*
 * Keeps a count of ids and the highest one added; RemoveId lowers the count but not the highest
 * id.
 */
#include "sqelta/TableIDMgr.h"

void CTableIDMgr::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strTable << m_nHighestId << m_nCount;
  else
    ar >> m_strTable >> m_nHighestId >> m_nCount;
}

std::int32_t CTableIDMgr::AddId(std::int32_t nId) {
  ++m_nCount;
  if (nId > m_nHighestId) m_nHighestId = nId;
  return nId;
}

void CTableIDMgr::RemoveId(std::int32_t) { --m_nCount; }
