#pragma once
// The printer settings a print dialog hands back in global memory: the
// DEVMODE (copied in and out whole, its size checked) and the DEVNAMES with
// its three names (written and read through their offsets, bounds checked).
// The readers are the framework's too: controls/CommonDialogs.h.
#include <windows.h>

#include "controls/CommonDialogs.h"

namespace tv::cdlg {

// Writes into the given block (grown when needed) or a new one; null when
// out of memory.
HGLOBAL WriteDevMode(HGLOBAL block, const DEVMODE& mode);
HGLOBAL WriteDevNames(HGLOBAL block, const PrinterNames& names);

PrinterNames DefaultPrinterNames();

}  // namespace tv::cdlg
