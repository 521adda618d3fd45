#pragma once
// The Zelvor configurator's option map: a value for each configuration key
// (protection degrees, depth, variant, door kind, plinth kind), looked up
// by the whole key.
#include <afx.h>
#include <afxtempl.h>

#include <cstdint>

#include "ConfigDescriptor.h"

struct COptionMapZelvorItem {
  CConfigDescriptor key;
  std::int16_t nValue = 0;
};

class COptionMapZelvor {
 public:
  void AddItem(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth, long lVariant,
               long lDoorKind, long lPlinthKind, short nValue);
  // The value of the first item with that key; -1 when there is none.
  int FindValue(std::uint16_t nIPBase, std::uint16_t nIP1, std::uint16_t nIPMax, long lDepth, long lVariant,
                long lDoorKind, long lPlinthKind) const;
  INT_PTR GetSize() const { return m_items.GetSize(); }
  void RemoveAll() { m_items.RemoveAll(); }

 private:
  CArray<COptionMapZelvorItem, const COptionMapZelvorItem&> m_items;
};
