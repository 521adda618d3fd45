// The host dialog's event sink map.
#include "SheetTestSupport.h"

namespace sheettest {

BEGIN_EVENTSINK_MAP(CSheetHost, CDialog)
  ON_EVENT(CSheetHost, kSheetId, -602 /* KeyDown */, OnKeyDownSheet, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

}  // namespace sheettest
