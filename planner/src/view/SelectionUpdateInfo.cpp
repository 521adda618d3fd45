/*
 * Supplies the MFC runtime class information that lets a hint be recognised with IsKindOf.
 */
#include "SelectionUpdateInfo.h"

IMPLEMENT_DYNAMIC(CSelectionUpdateInfo, CObject)
