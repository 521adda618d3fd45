#pragma once
// The Zelvor configurator's option map: a value for each configuration key
// (protection degrees, depth, variant, door kind, plinth kind), looked up
// by the whole key.
#include <afx.h>
#include <afxtempl.h>

#include <cstdint>

struct COptionMapZelvorItem {
  std::uint16_t nIPBase = 0xFFFF;
  std::uint16_t nIP1 = 0xFFFF;
  std::uint16_t nIPMax = 0xFFFF;
  std::int32_t lDepth = -1;
  std::int32_t lVariant = -1;
  std::int32_t lDoorKind = -1;
  std::int32_t lPlinthKind = -1;
  std::int16_t nValue = 0;

  bool HasKey(std::uint16_t ipBase, std::uint16_t ip1, std::uint16_t ipMax, long depth, long variant, long doorKind,
              long plinthKind) const;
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
