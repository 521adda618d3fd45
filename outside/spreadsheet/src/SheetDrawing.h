#pragma once
// What the screen and the printer share: fonts of the sheet, text widths in
// twips, the fitting of columns to their texts, and one cell drawn.
#include <windows.h>

#include "spreadsheet/SheetGrid.h"

#include <string>

namespace spreadsheet {

// A font of the sheet for a device of `dpi` dots per inch, scaled.
HFONT CreateSheetFont(const SheetFont& font, int dpi, double scale = 1.0);
// The width of a text in the font, in twips, as a device of `dpi` dots per
// inch draws it (its fonts come out in whole dots).
int TextWidth(const std::string& text, const SheetFont& font, int dpi = 1440);
// The width a cell needs to show the whole text, padding included, in twips.
int NeededWidth(const std::string& text, const SheetFont& font, int dpi = 1440);
// How wide a column is shown, on the screen or on paper, in twips: the
// sheet's width, or wider where its heading (drawn in `headingFont`; none
// when null) or a text of rows row1..row2 needs more, so that every text
// shows whole. Measured for a device of `dpi`; `slack` twips are added to a
// text's need. The sheet's own width stays as it is.
int WholeTextWidth(const CSheetGrid& grid, long col, const SheetFont* headingFont, long row1, long row2, int dpi,
                   int slack = 0);
// The columns of the range set to the width their widest text in the range
// needs; widenOnly keeps a column that is wide enough as it is.
void FitColumns(CSheetGrid& grid, const SheetRange& range, bool widenOnly);
// One cell's text inside its rectangle, as its look says, clipped to it.
// The device's font is the caller's again afterwards.
void DrawCellText(HDC dc, const RECT& box, const std::string& text, bool isNumber, const SheetLook& look, int dpi,
                  double scale = 1.0);

}  // namespace spreadsheet
