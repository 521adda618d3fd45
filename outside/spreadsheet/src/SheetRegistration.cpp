// The control joins the host's controls when the library loads.
#include "spreadsheet/SheetControl.h"

namespace spreadsheet {

BOOL RegisterSheetControl() {
  return tv::RegisterActiveXControl(kSheetClassId, [] { return new CSheetControl; });
}

namespace {

const BOOL g_registered = RegisterSheetControl();

}  // namespace
}  // namespace spreadsheet
