#pragma once
// The stored rectangle of a packed drawing (all layers) and its centre, and
// the drawing moved so that this centre lies at (0, 0), as the clipboard and
// the paste tool carry drawings.
#include "grafex/Grafex.h"
#include "numbra/Numbra.h"

namespace plandor {

inline RECT StoredRect(HPACKED packed) {
  RECT bounds{};
  SK_GetPackedSize(packed, &bounds, 0xFFFFFFFF);
  return bounds;
}

inline POINT StoredCentre(HPACKED packed) {
  const RECT bounds = StoredRect(packed);
  POINT centre{};
  ZN_CenterRect(&bounds, &centre);
  return centre;
}

inline void CentrePackedAtOrigin(HPACKED packed) {
  const POINT centre = StoredCentre(packed);
  SK_ModifyPacked(packed, '5', 0.0, POINT{0, 0}, POINT{-centre.x, -centre.y});
}

}  // namespace plandor
