/*
 * Computes where tabs sit and draws the classic shapes. Make breaks the measured widths into rows,
 * orders the rows and records a rectangle for each tab together with the height of the whole tab
 * area. Adjust and DrawFrame rely on that height, so they need a layout made for the current
 * client size and style. DrawTab needs no layout and works from a rectangle alone.
 */
#include "TabControlLayout.h"

#include <commctrl.h>

#include <algorithm>

namespace tv::cc {

namespace {

constexpr int kMargin = 2;      // left and top of the first row of tabs
constexpr int kButtonGap = 3;   // between buttons of TCS_BUTTONS
// Space between the control's edge and the display area, wide enough to clear the frame.
constexpr int kDisplayInset = 4;

// Splits the tabs into rows that fit the width (one row unless multiline).
std::vector<std::vector<int>> SplitRows(const std::vector<int>& widths, int available, bool multiline,
                                        int gap) {
  std::vector<std::vector<int>> rows(1);
  int x = 0;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    // A tab wider than the whole row still gets placed, because an empty row is never broken. With
    // 130 pixels, no gap and three tabs of 60, the first two take 120 and the third, which would
    // reach 180, starts a new row.
    if (multiline && !rows.back().empty() && x + widths[i] > available) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(i);
    x += widths[i] + gap;
  }
  return rows;
}

void Line(HDC dc, int x1, int y1, int x2, int y2, int colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
  HGDIOBJ old = SelectObject(dc, pen);
  // LineTo leaves out its end point, so callers pass a position one past the last pixel wanted.
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

TabLayout TabLayout::Make(const std::vector<int>& widths, int height, const RECT& client, DWORD style,
                          int selected) {
  TabLayout layout;
  const bool buttons = (style & TCS_BUTTONS) != 0;
  const int gap = buttons ? kButtonGap : 0;
  const int left = buttons ? 0 : kMargin;
  const int top = buttons ? 0 : kMargin;
  const int available = std::max<int>(1, client.right - client.left - 2 * left);
  auto rows = SplitRows(widths, available, (style & TCS_MULTILINE) != 0, gap);
  // SplitRows returns one empty row for no tabs; clearing it makes the row count 0.
  if (widths.empty()) rows.clear();
  // The row of the selected tab moves next to the display area (the bottom
  // row), the rows below it go on top, as the original turns its rows.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (std::find(rows[r].begin(), rows[r].end(), selected) != rows[r].end() && !buttons) {
      // With the selected tab in the first of three rows, the order 0, 1, 2 becomes 1, 2, 0. Rows
      // of buttons stay put.
      std::rotate(rows.begin(), rows.begin() + static_cast<long>(r + 1), rows.end());
      break;
    }
  }
  // Rectangles are stored by tab index, not by row position, so the turning of rows does not
  // change which entry belongs to which tab.
  layout.items.assign(widths.size(), RECT{});
  const bool justify = rows.size() > 1 && !(style & TCS_RAGGEDRIGHT);
  for (size_t r = 0; r < rows.size(); ++r) {
    int total = 0;
    for (int i : rows[r]) total += widths[i] + gap;
    // Rounding is taken from running totals so that no pixel is lost: 10 spare pixels over 3 tabs
    // are shared as 3, 3 and 4.
    const int extra = justify ? std::max(0, available - total) : 0;
    int x = left;
    const int y = top + static_cast<int>(r) * (height + gap);
    for (size_t k = 0; k < rows[r].size(); ++k) {
      const int i = rows[r][k];
      // The spare width is shared out so that the row ends at the edge.
      const int share = extra * static_cast<int>(k + 1) / static_cast<int>(rows[r].size()) -
                        extra * static_cast<int>(k) / static_cast<int>(rows[r].size());
      layout.items[i] = RECT{x, y, x + widths[i] + share, y + height};
      x += widths[i] + share + gap;
    }
  }
  layout.rows = static_cast<int>(rows.size());
  layout.tabsHeight = buttons ? layout.rows * (height + gap) : top + layout.rows * height;
  return layout;
}

void TabLayout::Adjust(bool larger, RECT* rc, DWORD style) const {
  const bool buttons = (style & TCS_BUTTONS) != 0;
  const int side = buttons ? 0 : kDisplayInset;
  const int top = buttons ? tabsHeight : tabsHeight + kDisplayInset - 1;
  // One sign turns the same offsets round. For tabs with a tabsHeight of 21, {0, 0, 200, 100}
  // shrinks to {4, 24, 196, 96}, and the larger direction gives back the first rectangle.
  const int sign = larger ? -1 : 1;
  rc->left += sign * side;
  rc->right -= sign * side;
  rc->bottom -= sign * side;
  rc->top += sign * top;
}

void TabLayout::DrawFrame(HDC dc, const RECT& client) const {
  RECT frame = client;
  frame.top = tabsHeight;
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
}

void TabLayout::DrawTab(HDC dc, const RECT& rc) {
  // No line is drawn along the bottom, which leaves the tab open towards the display area.
  RECT face{rc.left + 1, rc.top + 1, rc.right - 2, rc.bottom};
  FillRect(dc, &face, GetSysColorBrush(COLOR_3DFACE));
  Line(dc, rc.left, rc.bottom - 1, rc.left, rc.top + 1, COLOR_3DHILIGHT);
  Line(dc, rc.left + 1, rc.top + 1, rc.left + 2, rc.top, COLOR_3DHILIGHT);
  Line(dc, rc.left + 2, rc.top, rc.right - 2, rc.top, COLOR_3DHILIGHT);
  Line(dc, rc.right - 2, rc.top + 1, rc.right - 2, rc.bottom, COLOR_3DSHADOW);
  Line(dc, rc.right - 1, rc.top + 2, rc.right - 1, rc.bottom, COLOR_3DDKSHADOW);
  Line(dc, rc.right - 2, rc.top + 1, rc.right - 1, rc.top + 2, COLOR_3DDKSHADOW);
}

}  // namespace tv::cc
