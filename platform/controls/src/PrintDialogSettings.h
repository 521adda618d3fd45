#pragma once
// The printer settings a print dialog hands back in global memory: the
// DEVMODE (copied in and out whole, its size checked) and the DEVNAMES with
// its three names (written and read through their offsets, bounds checked).
#include <windows.h>

#include <optional>
#include <string>

namespace tv::cdlg {

struct PrinterNames {
  std::string driver = "winspool";
  std::string device;
  std::string port = "PDF:";
};

// The DEVMODE of a block; nothing for a block too small for its own size.
std::optional<DEVMODE> ReadDevMode(HGLOBAL block);
std::optional<PrinterNames> ReadDevNames(HGLOBAL block);
// Writes into the given block (grown when needed) or a new one; null when
// out of memory.
HGLOBAL WriteDevMode(HGLOBAL block, const DEVMODE& mode);
HGLOBAL WriteDevNames(HGLOBAL block, const PrinterNames& names);

PrinterNames DefaultPrinterNames();

}  // namespace tv::cdlg
