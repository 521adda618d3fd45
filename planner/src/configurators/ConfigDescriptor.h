#pragma once
// The configurations an envelope dialog offers and the configurators keep
// as their current choice. A Zelvor-family configuration is its protection
// codes, depth, insulation class, door kind and plinth kind; a Tessik IP4
// one is its part with protection degree, and its door kind. A new one is
// unset: every field -1.
#include <afx.h>
#include <afxtempl.h>

#include <cstdint>

struct CConfigDescriptor {
  std::uint16_t nIPBase = 0xFFFF;
  std::uint16_t nIP1 = 0xFFFF;
  std::uint16_t nIPMax = 0xFFFF;
  std::int32_t lDepth = -1;
  std::int32_t lVariant = -1;     // 0 class I, 1 class II
  std::int32_t lDoorKind = -1;    // 0 none, 1 full door, 2 transparent door
  std::int32_t lPlinthKind = -1;  // 0 none, 1 100 mm, 2 150 mm, 3 200 mm

  bool IsUnset() const { return *this == CConfigDescriptor{}; }
  bool operator==(const CConfigDescriptor&) const = default;
};

class CConfigDescriptorList : public CList<CConfigDescriptor, const CConfigDescriptor&> {
 public:
  CConfigDescriptorList() : CList(10) {}
};

struct CConfigDescriptorTessikIP4 {
  // Bit 0 the part (0 upper part, 1 plinth part), bit 1 the protection
  // degree (0 IP40, 1 IP43).
  std::int32_t lPartAndProtection = -1;
  std::int32_t lDoorKind = -1;

  bool operator==(const CConfigDescriptorTessikIP4&) const = default;
};

class CConfigDescriptorTessikIP4List
    : public CList<CConfigDescriptorTessikIP4, const CConfigDescriptorTessikIP4&> {
 public:
  CConfigDescriptorTessikIP4List() : CList(10) {}
};
