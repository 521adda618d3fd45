#pragma once
// The print area's cells and the codes of print headers and footers.
#include "spreadsheet/SheetGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace spreadsheet {

// "A1:J12", "$A$1:$J$12" or "B3": the range, or none for other text.
std::optional<SheetRange> ReadCellReference(const std::string& text);

// One run of a header or footer section: its text and whether it is bold.
struct HeaderRun {
  std::string text;
  bool bold = false;
};

// The left, centre and right sections of a header or footer for one page:
// &L, &C and &R start a section (text before any of them is centred), &B
// turns bold on and off, &P is the page number, && an ampersand; another
// code is left out.
struct HeaderSections {
  std::vector<HeaderRun> left, centre, right;
};
HeaderSections ReadHeaderCodes(const std::string& codes, int page);

}  // namespace spreadsheet
