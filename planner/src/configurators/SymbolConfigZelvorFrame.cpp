// The Zelvor configurator's frame: the uprights on the boundaries between
// spans, the crossbars that carry the interrupted ones, and the devices
// and busbar supports hung on them.
#include <afxwin.h>

#include "SymbolConfigZelvor.h"
#include "layout/MountingInfo.h"

void CSymbolConfigZelvor::MountFrame(const CSisterRefInConfList&, CMountingInfo*) {}
