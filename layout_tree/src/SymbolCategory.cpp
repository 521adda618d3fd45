/*
 * Classifies a symbol category number: one function tests bits of its converted value against a
 * fixed mask, the other maps ranges to groups, falling back to 0.
 */
#include "arbolin/SymbolCategory.h"

#include <pavesa/Pavesa.h>

namespace arbolin {

bool Fixing_Point_Test(UINT category) { return (CATtoIDX(category) & 0x1F51E01) == 0; }

int GetCategoryGroup(UINT category) {
  if (category == 1) return 2;
  if ((category >= 2 && category <= 9) || (category >= 14 && category <= 26) || category == 29 || category == 30)
    return 1;
  if (category >= 10 && category <= 13) return 5;
  if (category == 27) return 4;
  if (category == 28 || category == 31) return 3;
  return 0;
}

}  // namespace arbolin
