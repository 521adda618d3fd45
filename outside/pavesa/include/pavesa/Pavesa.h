#pragma once
// The maker's zone and category library: symbol categories and their index
// bits, fixing points, zone types with their compatibility and support
// families, and the drawing level of a symbol's layer.
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

#include <windows.h>

// The category of a library symbol; 0 for none.
UINT GetCategory(const CSym* sym);
// The index bit of a category: 1 << (category - 1) for 1 to 32, else 0.
DWORD CATtoIDX(UINT category);
// Where a symbol is fixed: its origin. FALSE (and (0, 0)) without symbol.
BOOL GetPositiveFixationPoint(const CSym* sym, POINT* point);

// The support family of a zone type: its family id (the low word of the
// type's support word: hooks of different ids never share a support) and
// its flags (the whole word; 0x80000: the zone belongs to the board).
struct SFamSup {
  DWORD dwFamily;
  DWORD dwFlags;
};

// The zone type of one connection (a zone or a hook).
class CTypeZone {
 public:
  explicit CTypeZone(const CCnct* cnct);
  explicit CTypeZone(const CCnct& cnct) : CTypeZone(&cnct) {}

  // 1 exactly when this zone's type accepts the other's hook type, else 0
  // (also when either has no connection).
  int IsCompatible(const CTypeZone* hook) const;
  int IsCompatible(const CTypeZone& hook) const { return IsCompatible(&hook); }
  // The index-th support family (only 0 exists); null without one.
  const SFamSup* GetFamSup(int index) const;

 private:
  const CCnctType* m_pType;
  SFamSup m_famSup{};
};

// The drawing level of one pass (layer value) of a symbol: passes are
// drawn by increasing level, so cabinets and plates lie behind the devices
// and doors in front; 0 for a pass without objects, and for a category the
// view does not show. The views are the planner's hit levels: 4 (without
// covers) leaves out the covers (categories 17 and 27), 5 (busbars) shows
// only the enclosure (1) and the busbar system (16 bars, 18 assemblies, 19
// supports); every other view shows everything.
constexpr int PAVESA_VIEW_WITHOUT_COVERS = 4;
constexpr int PAVESA_VIEW_BUSBARS = 5;
int PavesaGetLevelLayer(int view, int layer, UINT category, UINT fatherCategory, int mode, BOOL hasObjects);
