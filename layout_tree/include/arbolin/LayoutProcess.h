#pragma once
// CArbolinLayoutProcess: one layout run over a tree. Each child symbol is
// fixed in a compatible female zone of its father by its own rules; the
// root's children are joined at the sheet origin or to a neighbour; the
// sheet may then be exchanged for one that fits. The constructor does the
// work; the zone lists live as long as the process.
#include "arbolin/FemaleZonesList.h"

#include <afx.h>
#include <afxcoll.h>

#include <cstdint>
#include <unordered_map>

class CArbolinDescription;
class CArbolinSymbol;
class CArbolinVignette;
struct C_Node;

class CArbolinLayoutProcess : public CPtrArray {
 public:
  CArbolinLayoutProcess(CArbolinDescription& tree, bool backgroundImposed, unsigned moduleWidth,
                        unsigned doorGridWidth, unsigned doorGridHeight);
  ~CArbolinLayoutProcess() override;

  const RECT& Extent() const { return extent; }
  CArbolinFemaleZonesList* Get_List_For_Node(std::uint32_t nodeIdentifier) const;

  struct Result {
    int status, dx, dy;
  };

 private:
  void Free_Lists();
  int layout_symbol_for_a_node(C_Node* node);
  Result layout_symbol_on_background(CArbolinVignette* p, CArbolinSymbol* fp, CArbolinVignette* s,
                                     CArbolinFemaleZonesList* list, int* zone);
  Result layout_symbol_on_ponctual_zone(CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list, int k);
  Result layout_symbol_on_axial_zone(CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list, int k);
  Result layout_symbol_on_segmented_axial_zone(CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list,
                                               int k);
  Result layout_symbol_on_rectangular_zone(CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list,
                                           int k);
  Result Positioned(CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list, int k, const RECT& r,
                    int x, int y);
  void Exchange_Background();

  CArbolinDescription& tree;
  RECT extent;
  unsigned module_width, door_grid_width, door_grid_height;
  // The zone lists by node, so that a child finds its father's list at once
  // however many lists the run holds (the first list of a node counts).
  std::unordered_map<std::uint32_t, CArbolinFemaleZonesList*> lists_by_node;
};
