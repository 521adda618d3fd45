#pragma once
// What the screen and the printer share: fonts of the sheet, text widths in
// twips, the fitting of columns to their texts, and one cell drawn.
#include <windows.h>

#include "spreadsheet/SheetGrid.h"

#include <string>

namespace spreadsheet {

// A font of the sheet for a device of `dpi` dots per inch, scaled.
HFONT CreateSheetFont(const SheetFont& font, int dpi, double scale = 1.0);
// The width of a text in the font, in twips.
int TextWidth(const std::string& text, const SheetFont& font);
// The width a cell needs to show the whole text, padding included, in twips.
int NeededWidth(const std::string& text, const SheetFont& font);
// The columns of the range set to the width their widest text in the range
// needs; widenOnly keeps a column that is wide enough as it is.
void FitColumns(CSheetGrid& grid, const SheetRange& range, bool widenOnly);
// One cell's text inside its rectangle, as its look says, clipped to it.
// The device's font is the caller's again afterwards.
void DrawCellText(HDC dc, const RECT& box, const std::string& text, bool isNumber, const SheetLook& look, int dpi,
                  double scale = 1.0);

}  // namespace spreadsheet
