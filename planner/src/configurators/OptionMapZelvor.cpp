#include "OptionMapZelvor.h"

bool COptionMapZelvorItem::HasKey(std::uint16_t ipBase, std::uint16_t ip1, std::uint16_t ipMax, long depth,
                                  long variant, long doorKind, long plinthKind) const {
  return nIPBase == ipBase && nIP1 == ip1 && nIPMax == ipMax && lDepth == depth && lVariant == variant &&
         lDoorKind == doorKind && lPlinthKind == plinthKind;
}

void COptionMapZelvor::AddItem(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth,
                               long lVariant, long lDoorKind, long lPlinthKind, short nValue) {
  COptionMapZelvorItem item;
  item.nIPBase = nIPBase, item.nIP1 = nIP1, item.nIPMax = nIPMax;
  item.lDepth = static_cast<std::int32_t>(lDepth), item.lVariant = static_cast<std::int32_t>(lVariant);
  item.lDoorKind = static_cast<std::int32_t>(lDoorKind), item.lPlinthKind = static_cast<std::int32_t>(lPlinthKind);
  item.nValue = nValue;
  m_items.Add(item);
}

int COptionMapZelvor::FindValue(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth,
                                long lVariant, long lDoorKind, long lPlinthKind) const {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
    if (m_items[i].HasKey(nIPBase, nIP1, nIPMax, lDepth, lVariant, lDoorKind, lPlinthKind)) return m_items[i].nValue;
  return -1;
}
