#pragma once
// A packed drawing moved so that the centre of its bounding rectangle lies
// at (0, 0), as the clipboard and the paste tool carry drawings.
#include "grafex/Grafex.h"
#include "numbra/Numbra.h"

namespace plandor {

inline void CentrePackedAtOrigin(HPACKED packed) {
  RECT bounds{};
  SK_GetPackedSize(packed, &bounds, 0xFFFFFFFF);
  POINT centre{};
  ZN_CenterRect(&bounds, &centre);
  SK_ModifyPacked(packed, '5', 0.0, POINT{0, 0}, POINT{-centre.x, -centre.y});
}

}  // namespace plandor
