// Fonts, widths and cells of the sheet on any device.
#include "SheetDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace spreadsheet {
namespace {

// Space left at each side of a cell's text, in twips.
constexpr int kCellPadding = 45;

}  // namespace

// The height is negative to ask for character height without internal leading: 10 points at 96 dpi
// give -13. It is at least 1 in size, as 0 would mean a default height. A long face name is cut to
// 31 characters, and the zeroed structure keeps its end mark. The caller deletes the font.
HFONT CreateSheetFont(const SheetFont& font, int dpi, double scale) {
  LOGFONT lf{};
  lf.lfHeight = -std::max(1L, std::lround(font.size * dpi * scale / 72.0));
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfStrikeOut = font.strikeout;
  std::strncpy(lf.lfFaceName, font.name.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

int TextWidth(const std::string& text, const SheetFont& font, int dpi) {
  if (text.empty()) return 0;
  // At 1440 dots per inch a dot is a twip; other devices round up to a twip.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT hFont = CreateSheetFont(font, dpi);
  HGDIOBJ old = SelectObject(dc, hFont);
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(hFont);
  DeleteDC(dc);
  // Rounds up so that a text is not cut: 7 dots at 600 dpi are 16.8 twips and give 17.
  return static_cast<int>((static_cast<long>(size.cx) * 1440 + dpi - 1) / dpi);
}

// Adds the padding of both sides, 90 twips. 0 means there is nothing to fit, which both width
// loops rely on.
int NeededWidth(const std::string& text, const SheetFont& font, int dpi) {
  return text.empty() ? 0 : TextWidth(text, font, dpi) + 2 * kCellPadding;
}

// Starts from the set width and can only grow: a width of 1000 with a need of 1080 and a slack of
// 15 gives 1095. A null headingFont leaves the heading out.
int WholeTextWidth(const CSheetGrid& grid, long col, const SheetFont* headingFont, long row1, long row2, int dpi,
                   int slack) {
  int width = grid.Width(col);
  auto widen = [&](int needed) {
    if (needed) width = std::max(width, needed + slack);
  };
  if (headingFont) widen(NeededWidth(grid.Heading(col), *headingFont, dpi));
  for (long row = std::max(1L, row1); row <= std::min(row2, grid.LastRow()); ++row)
    widen(NeededWidth(grid.DisplayText(row, col), grid.Look(row, col).font, dpi));
  return width;
}

void FitColumns(CSheetGrid& grid, const SheetRange& range, bool widenOnly) {
  const long lastRow = grid.LastRow(), lastCol = grid.LastColumn();
  const long row1 = range.AllRows() ? 1 : range.row1, row2 = range.AllRows() ? lastRow : range.row2;
  const long col1 = range.AllColumns() ? 1 : range.col1, col2 = range.AllColumns() ? lastCol : range.col2;
  for (long col = col1; col <= col2; ++col) {
    int needed = 0;
    for (long row = row1; row <= std::min(row2, lastRow); ++row) {
      const std::string text = grid.DisplayText(row, col);
      needed = std::max(needed, NeededWidth(text, grid.Look(row, col).font));
    }
    // A column without text keeps its width instead of shrinking to nothing.
    if (needed == 0 || (widenOnly && needed <= grid.Width(col))) continue;
    grid.SetWidth(col, static_cast<short>(std::min(needed, 0x7FFF)));
  }
}

void DrawCellText(HDC dc, const RECT& box, const std::string& text, bool isNumber, const SheetLook& look, int dpi,
                  double scale) {
  if (text.empty()) return;
  HFONT font = CreateSheetFont(look.font, dpi, scale);
  HGDIOBJ old = SelectObject(dc, font);
  const int padding = std::max(1, static_cast<int>(std::lround(kCellPadding * dpi * scale / 1440.0)));
  RECT inner{box.left + padding, box.top, box.right - padding, box.bottom};
  UINT format = DT_SINGLELINE | DT_NOPREFIX;
  // Alignment 0 follows the content: numbers go right (3), other text left (1).
  const long horizontal = look.horizontal == 0 ? (isNumber ? 3 : 1) : look.horizontal;
  format |= horizontal == 3 ? DT_RIGHT : horizontal == 2 ? DT_CENTER : DT_LEFT;
  format |= look.vertical == 0 ? DT_TOP : look.vertical == 1 ? DT_VCENTER : DT_BOTTOM;
  SetTextColor(dc, static_cast<COLORREF>(look.font.colour));
  SetBkMode(dc, TRANSPARENT);
  // Saves the clip region, so that the cell's own clipping ends with RestoreDC and doesn't affect
  // the next cell.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &inner, format);
  RestoreDC(dc, saved);
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace spreadsheet
