// Where the toolbar's items go: rows of buttons and separators from the
// left, a row ended by an item with TBSTATE_WRAP (every item under CCS_VERT,
// or the client's right edge under TBSTYLE_WRAPABLE). A separator that ends
// a row adds a gap below it: two thirds of its width, all of it when flat,
// as the framework's toolbars count it.
#include "ToolBarState.h"

#include <algorithm>

namespace tv::tb {

int ItemWidth(const Button& b, const LayoutInput& in) {
  if (b.style & TBSTYLE_SEP) return b.image > 0 ? b.image : kDefaultSeparator;
  if (b.cx) return b.cx;
  const bool arrow = (b.style & TBSTYLE_DROPDOWN) && in.drawArrows && !(b.style & BTNS_WHOLEDROPDOWN);
  return in.button.cx + (arrow ? kDropArrowWidth : 0);
}

int WrapGap(const Button& b, const LayoutInput& in) {
  const int width = ItemWidth(b, in);
  return in.flat ? width : width * 2 / 3;
}

LayoutResult Layout(const LayoutInput& in) {
  LayoutResult out;
  const std::vector<Button>& buttons = *in.buttons;
  out.rects.resize(buttons.size(), RECT{0, 0, 0, 0});
  const int rowHeight = in.button.cy;
  int x = in.indent, y = in.top;
  bool rowUsed = false;
  std::vector<size_t> rowSeparators;  // wrapping separators, widened to the extent at the end
  auto endRow = [&](int gap) {
    y += rowHeight + gap;
    x = in.indent;
    rowUsed = false;
  };
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Button& b = buttons[i];
    if (b.state & TBSTATE_HIDDEN) continue;
    const bool sep = (b.style & TBSTYLE_SEP) != 0;
    const int w = ItemWidth(b, in);
    const bool wraps = in.vertical || (b.state & TBSTATE_WRAP);
    if (sep && wraps) {
      // A gap between rows (in a vertical bar, between two buttons).
      const int gap = WrapGap(b, in);
      const int top = rowUsed ? y + rowHeight : y;
      out.rects[i] = RECT{0, top, 0, top + gap};
      rowSeparators.push_back(i);
      if (rowUsed) endRow(gap);
      else y += gap;
      continue;
    }
    if (in.wrapWidth > 0 && rowUsed && x + w > in.wrapWidth) endRow(0);
    if (!rowUsed) ++out.rows;
    out.rects[i] = RECT{x, y, x + w, y + rowHeight};
    rowUsed = true;
    x += w;
    out.extent.cx = std::max<int>(out.extent.cx, x);
    out.extent.cy = std::max<int>(out.extent.cy, y + rowHeight);
    if (wraps) endRow(0);
  }
  for (size_t i : rowSeparators) {
    out.rects[i].right = std::max<int>(out.extent.cx, in.indent + in.button.cx);
    out.extent.cy = std::max<int>(out.extent.cy, out.rects[i].bottom);
  }
  return out;
}

LayoutInput ToolBar::Input(int wrapWidth) const {
  LayoutInput in;
  in.buttons = &buttons_;
  in.button = buttonSize_;
  in.indent = indent_;
  in.top = Top();
  in.flat = Flat();
  in.vertical = (Style() & CCS_VERT) != 0;
  in.drawArrows = (exStyle_ & TBSTYLE_EX_DRAWDDARROWS) != 0;
  in.wrapWidth = wrapWidth;
  return in;
}

// The divider lies in the non-client area, so the buttons start at the top.
int ToolBar::Top() const { return 0; }

void ToolBar::Relayout() {
  int wrapWidth = 0;
  if ((Style() & TBSTYLE_WRAPABLE) && !(Style() & CCS_VERT)) {
    RECT client;
    GetClientRect(hwnd_, &client);
    wrapWidth = client.right;
  }
  const LayoutResult result = Layout(Input(wrapWidth));
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i].rect = result.rects[i];
  rows_ = std::max(result.rows, 1);
  extent_ = result.extent;
  SyncTools();
}

LRESULT ToolBar::GetItemRect(int index, RECT* out) const {
  if (!Valid(index) || !out) return FALSE;
  *out = buttons_[index].rect;
  return (buttons_[index].state & TBSTATE_HIDDEN) ? FALSE : TRUE;
}

// A button's index; a negative answer is no button: a separator's index
// negated, or -1.
LRESULT ToolBar::HitTest(const POINT* pt) const {
  if (!pt) return -1;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const Button& b = buttons_[i];
    if ((b.state & TBSTATE_HIDDEN) || !PtInRect(&b.rect, *pt)) continue;
    if (b.style & TBSTYLE_SEP) return i == 0 ? -1 : -static_cast<LRESULT>(i);
    return static_cast<LRESULT>(i);
  }
  return -1;
}

namespace {

// Rows that greedy filling to `width` makes of the visible items.
int RowsAt(const std::vector<int>& widths, int width) {
  int rows = 1, x = 0;
  for (int w : widths) {
    if (x > 0 && x + w > width) {
      ++rows;
      x = 0;
    }
    x += w;
  }
  return rows;
}

}  // namespace

// Finds the narrowest width at which the items make at most `rows` rows
// (one more row when that cannot be met exactly and `larger` asks for it),
// marks the last item of each row with TBSTATE_WRAP and gives the bounds.
LRESULT ToolBar::SetRows(int rows, bool larger, RECT* out) {
  rows = std::max(rows, 1);
  const LayoutInput in = Input(0);
  std::vector<int> widths;
  std::vector<size_t> visible;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].state & TBSTATE_HIDDEN) continue;
    widths.push_back(ItemWidth(buttons_[i], in));
    visible.push_back(i);
  }
  for (Button& b : buttons_) b.state &= ~TBSTATE_WRAP;
  if (!widths.empty()) {
    const int widest = *std::max_element(widths.begin(), widths.end());
    int total = 0;
    for (int w : widths) total += w;
    int width = widest;
    while (width < total && RowsAt(widths, width) > rows) ++width;
    if (larger && RowsAt(widths, width) < rows && width > widest) --width;
    int x = 0;
    for (size_t k = 0; k < widths.size(); ++k) {
      if (x > 0 && x + widths[k] > width) {
        buttons_[visible[k - 1]].state |= TBSTATE_WRAP;
        x = 0;
      }
      x += widths[k];
    }
  }
  Relayout();
  if (!(Style() & CCS_NORESIZE)) {
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    const int ncx = (window.right - window.left) - client.right, ncy = (window.bottom - window.top) - client.bottom;
    sizing_ = true;
    SetWindowPos(hwnd_, nullptr, 0, 0, extent_.cx + ncx, extent_.cy + ncy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    sizing_ = false;
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  if (out) *out = RECT{0, 0, extent_.cx, extent_.cy};
  return 0;
}

LRESULT ToolBar::GetMaxSize(SIZE* out) const {
  if (!out) return FALSE;
  *out = extent_;
  return TRUE;
}

// Fits the toolbar to its parent: the parent's width (height when
// vertical) and the rows' height, along the edge that the CCS_ styles name.
void ToolBar::AutoSize() {
  const DWORD style = Style();
  HWND parent = GetParent(hwnd_);
  if ((style & CCS_NORESIZE) || !parent) {
    Relayout();
    return;
  }
  RECT area, window, client;
  GetClientRect(parent, &area);
  GetWindowRect(hwnd_, &window);
  GetClientRect(hwnd_, &client);
  POINT at{window.left, window.top};
  ScreenToClient(parent, &at);
  const int ncx = (window.right - window.left) - client.right, ncy = (window.bottom - window.top) - client.bottom;
  const bool vertical = (style & CCS_VERT) != 0;
  // Wrapping rows depend on the width the bar gets.
  const int wrap = (style & TBSTYLE_WRAPABLE) && !vertical ? area.right - ncx : 0;
  const LayoutResult result = Layout(Input(wrap));
  int cx = vertical ? std::max<int>(result.extent.cx, buttonSize_.cx) + ncx : area.right;
  int cy = vertical ? area.bottom : std::max<int>(result.extent.cy, buttonSize_.cy) + ncy;
  int x = at.x, y = at.y;
  if (!(style & CCS_NOPARENTALIGN)) {
    const DWORD edge = style & (CCS_TOP | CCS_NOMOVEY);
    if (vertical) {
      y = 0;
      if (edge == CCS_BOTTOM) x = area.right - cx;
      else if (edge != CCS_NOMOVEY) x = 0;
    } else {
      x = 0;
      if (edge == CCS_BOTTOM) y = area.bottom - cy;
      else if (edge != CCS_NOMOVEY) y = 0;
    }
  }
  sizing_ = true;
  SetWindowPos(hwnd_, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  sizing_ = false;
  Relayout();
}

RECT ToolBar::ArrowRect(int index) const {
  if (!Valid(index)) return RECT{};
  const Button& b = buttons_[index];
  if (!(b.style & TBSTYLE_DROPDOWN) || !(exStyle_ & TBSTYLE_EX_DRAWDDARROWS) || (b.style & BTNS_WHOLEDROPDOWN))
    return RECT{};
  return RECT{b.rect.right - kDropArrowWidth, b.rect.top, b.rect.right, b.rect.bottom};
}

}  // namespace tv::tb
