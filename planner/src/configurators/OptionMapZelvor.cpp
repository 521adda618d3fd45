/*
 * Stores values under seven-field keys and finds them again by a linear search. Adding and looking
 * up both build the key through KeyOf, so their arguments are converted alike. Every field must
 * match exactly; -1 in a field is an ordinary value here, not a wildcard.
 */
#include "OptionMapZelvor.h"

namespace {

CConfigDescriptor KeyOf(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth, long lVariant,
                        long lDoorKind, long lPlinthKind) {
  return CConfigDescriptor{nIPBase,
                           nIP1,
                           nIPMax,
                           static_cast<std::int32_t>(lDepth),
                           static_cast<std::int32_t>(lVariant),
                           static_cast<std::int32_t>(lDoorKind),
                           static_cast<std::int32_t>(lPlinthKind)};
}

}  // namespace

void COptionMapZelvor::AddItem(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth,
                               long lVariant, long lDoorKind, long lPlinthKind, short nValue) {
  // Duplicates are not checked: a second item with an equal key is stored, but FindValue keeps
  // returning the earlier one.
  m_items.Add(COptionMapZelvorItem{KeyOf(nIPBase, nIP1, nIPMax, lDepth, lVariant, lDoorKind, lPlinthKind), nValue});
}

int COptionMapZelvor::FindValue(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth,
                                long lVariant, long lDoorKind, long lPlinthKind) const {
  const CConfigDescriptor key = KeyOf(nIPBase, nIP1, nIPMax, lDepth, lVariant, lDoorKind, lPlinthKind);
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
    if (m_items[i].key == key) return m_items[i].nValue;
  return -1;
}
