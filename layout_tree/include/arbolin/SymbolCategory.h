#pragma once
// Category helpers of the layout tree's payloads, zones and layout.
#include <windows.h>

namespace arbolin {

// Symbols of these categories turn about their fixing point: the category's
// index bits have none of the mask 0x1F51E01.
bool Fixing_Point_Test(UINT category);
// 2 cabinets, 1 most devices, 5 plates, 4 covers, 3 busbars and terminals, else 0.
int GetCategoryGroup(UINT category);

}  // namespace arbolin
