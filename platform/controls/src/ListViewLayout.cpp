// The list view's geometry: where each item and its parts lie in the four
// views, hit tests, scrolling and the header's place.
#include "ListViewState.h"

#include <algorithm>

namespace tv::lv {

namespace {

constexpr int kLabelPad = 2;      // column 0 text starts this far into its label
constexpr int kSubItemPad = 6;    // sub-item texts start this far into their column
constexpr int kIconSpacing = 75;  // the classic large-icon cell width
constexpr int kDefaultListWidth = 100;

// A missing list or a failed query counts as 0 wide, so callers can add image widths without
// testing for a list.
int ImageWidth(HIMAGELIST list) {
  int cx = 0, cy = 0;
  return list && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}
int ImageHeight(HIMAGELIST list) {
  int cx = 0, cy = 0;
  return list && ImageList_GetIconSize(list, &cx, &cy) ? cy : 0;
}

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

}  // namespace

// Opens a measuring pass during which one dc and the measured sizes are shared. Only the outermost
// object sets anything up; one nested inside finds measureDc_ set and does nothing, so it can't
// end the pass early.
MeasureOnce::MeasureOnce(ListView& lv, HDC dc) : lv_(lv), outer_(!lv.measureDc_) {
  if (!outer_) return;
  if (!dc) dc = windowDc_ = GetDC(lv.hwnd_);
  lv.measureDc_ = dc;
}

// The cached sizes are dropped with the pass, since the font, images or items may change before
// the next one. Only a dc fetched by the constructor is released; one passed in stays the
// caller's.
MeasureOnce::~MeasureOnce() {
  if (!outer_) return;
  lv_.measureDc_ = nullptr;
  lv_.measuredTextHeight_ = lv_.measuredSmallCell_ = 0;
  if (windowDc_) ReleaseDC(lv_.hwnd_, windowDc_);
}

// The height is kept only while a pass is open. Outside one nothing would reset it, and a later
// font change would go unnoticed. A cached 0 means not measured.
int ListView::TextHeight() const {
  if (measuredTextHeight_ > 0) return measuredTextHeight_;
  const int height = tv::cc::ControlFontHeight(hwnd_, font_);
  if (measureDc_) measuredTextHeight_ = height;
  return height;
}

// Width in pixels of the text on one line, in the control's font. Outside a pass each call fetches
// and releases its own dc, so loops over many items should hold a MeasureOnce.
int ListView::TextWidth(const std::string& text) const {
  if (text.empty()) return 0;
  if (measureDc_) {
    // The pass's dc may hold another font (a custom-draw item's).
    HGDIOBJ old = SelectObject(measureDc_, tv::cc::ControlFont(font_));
    SIZE size{0, 0};
    GetTextExtentPoint32(measureDc_, text.c_str(), int(text.size()), &size);
    SelectObject(measureDc_, old);
    return size.cx;
  }
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, tv::cc::ControlFont(font_));
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return size.cx;
}

// The tallest of text, small image and state image, plus 1. With text 13 and small images 16 high
// a row is 17, or 18 with grid lines in report view. An owner-draw height replaces all this, but
// only in report view.
int ListView::RowHeight() const {
  if (View() == LVS_REPORT && ownerDrawHeight_ > 0) return ownerDrawHeight_;
  int h = std::max({TextHeight(), ImageHeight(images_[LVSIL_SMALL]), ImageHeight(images_[LVSIL_STATE])}) + 1;
  if (View() == LVS_REPORT && (exStyle_ & LVS_EX_GRIDLINES)) ++h;
  return h;
}

int ListView::HeaderHeight() const {
  if (View() != LVS_REPORT || !header_ || !IsWindowVisible(header_)) return 0;
  RECT rc;
  GetWindowRect(header_, &rc);
  return rc.bottom - rc.top;
}

// The cell always leaves room for two label lines, so wrapping doesn't disturb the grid. With 32
// by 32 icons and text 13 high it is 75 wide and 32 + 6 + 26 + 4 = 68 high.
SIZE ListView::IconCell() const {
  const int iconW = ImageWidth(images_[LVSIL_NORMAL]), iconH = ImageHeight(images_[LVSIL_NORMAL]);
  const int spacing = std::max(kIconSpacing, iconW + 8);
  return SIZE{spacing, std::max(iconH, 32) + 6 + 2 * TextHeight() + 4};
}

// One width for all cells, taken from the widest stored text and kept between 40 and 400. With a
// text of 100, small images of 16 and no state images it is 100 + 16 + 4 + 14 = 134. It walks
// every item, so the cache matters to callers that ask for it once per item.
int ListView::SmallCellWidth() const {
  if (measuredSmallCell_ > 0) return measuredSmallCell_;
  int widest = 0;
  for (const Item& item : items_) widest = std::max(widest, TextWidth(item.text));
  const int width =
      std::clamp(widest + ImageWidth(images_[LVSIL_SMALL]) + ImageWidth(images_[LVSIL_STATE]) + 2 * kLabelPad + 14, 40, 400);
  if (measureDc_) measuredSmallCell_ = width;
  return width;
}

// A width that was set wins over a measured one; an empty list has nothing to measure and gets the
// default.
int ListView::ListColumnWidth() const {
  if (listColumnWidth_ > 0) return listColumnWidth_;
  if (items_.empty()) return kDefaultListWidth;
  return SmallCellWidth();
}

// Counts whole rows only: a client height of 200 with rows of 17 gives 11. The result is at least
// 1 because callers divide by it.
int ListView::RowsPerColumn() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return std::max(1, int(client.bottom) / std::max(1, RowHeight()));
}

int ListView::ColumnsPerRow() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  const int cell = View() == LVS_ICON ? IconCell().cx : SmallCellWidth();
  return std::max(1, int(client.right) / std::max(1, cell));
}

// Unlike RowsPerColumn this may return 0, when the header fills the window, so callers that need a
// page size raise it to 1. A height of 200 with a header of 20 and rows of 17 gives 10.
int ListView::VisibleRows() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return std::max(0, (int(client.bottom) - HeaderHeight()) / std::max(1, RowHeight()));
}

// A negative width counts as 0, as in ColumnSpan, so the sum matches where the last column ends.
int ListView::TotalColumnsWidth() const {
  int total = 0;
  for (const Column& c : columns_) total += std::max(0, c.width);
  return total;
}

// Gives only left and right; top and bottom are 0. Columns are walked in display order, not by
// index: with widths 100, 50 and 80, order 2, 0, 1 and scrollX_ 10, column 0 spans 70 to 170. An
// unknown column gives an empty span behind the last one.
RECT ListView::ColumnSpan(int column) const {
  int x = -scrollX_;
  for (int i : ColumnOrder()) {
    const int w = std::max(0, columns_[size_t(i)].width);
    if (i == column) return Rect(x, 0, x + w, 0);
    x += w;
  }
  return Rect(x, 0, x, 0);
}

// Computes an item's rectangles in client coordinates, with scrolling already taken off, so items
// out of view get negative or too large values. Hit tests, item rectangles and scrolling all rest
// on these. A bad index gives the default parts.
ItemParts ListView::Parts(int index) {
  ItemParts parts;
  if (index < 0 || index >= Count()) return parts;
  const Item& item = items_[size_t(index)];
  const int stateW = ImageWidth(images_[LVSIL_STATE]), stateH = ImageHeight(images_[LVSIL_STATE]);
  const int rowH = RowHeight();
  // The report view's label takes its column whatever its text.
  auto labelWidth = [&] { return TextWidth(TextOf(index, 0)) + 2 * kLabelPad; };
  switch (View()) {
    case LVS_REPORT: {
      // top_ is the first visible row here. With a header of 20, rows of 17 and top_ 5, item 7
      // starts at 20 + 2 * 17 = 54.
      const int y = HeaderHeight() + (index - top_) * rowH;
      const RECT span = ColumnSpan(0);
      // Column 0 may have been moved away from the left edge. The bounds therefore start at the
      // first displayed column, while the images and label below follow column 0.
      const int left = columns_.empty() ? -scrollX_ : ColumnSpan(ColumnOrder().front()).left;
      parts.bounds = Rect(left, y, left + TotalColumnsWidth(), y + rowH);
      int x = span.left + item.indent * ImageWidth(images_[LVSIL_SMALL]);
      if (images_[LVSIL_STATE]) {
        parts.state = Rect(x, y, x + stateW, y + rowH);
        x += stateW;
      } else {
        parts.state = Rect(x, y, x, y + rowH);
      }
      const int iconW = images_[LVSIL_SMALL] ? ImageWidth(images_[LVSIL_SMALL]) : 0;
      parts.icon = Rect(x, y, x + iconW, y + rowH);
      x += iconW;
      // The max keeps the label from turning inside out when the column is narrower than the
      // indent and images.
      parts.label = Rect(x, y, std::max(x, int(span.right)), y + rowH);
      break;
    }
    case LVS_LIST:
    case LVS_SMALLICON: {
      int x, y;
      if (View() == LVS_LIST) {
        const int rows = RowsPerColumn();
        // In this view top_ counts columns, not rows. With 11 rows and top_ 1, item 25 lies in
        // column 2, one column width from the left, and in row 3.
        x = (index / rows - top_) * ListColumnWidth();
        y = (index % rows) * rowH;
      } else {
        const SIZE cell{SmallCellWidth(), rowH};
        const int perRow = ColumnsPerRow();
        // An item with a position of its own keeps it; the rest fall into the grid by index, row
        // by row. Both are view coordinates, so the scroll offset is taken off afterwards.
        const POINT at = item.placed ? item.position : POINT{(index % perRow) * cell.cx, (index / perRow) * cell.cy};
        x = at.x - scrollX_;
        y = at.y - scrollY_;
      }
      const int iconW = ImageWidth(images_[LVSIL_SMALL]);
      int cx = x;
      parts.state = Rect(cx, y, cx + (images_[LVSIL_STATE] ? stateW : 0), y + rowH);
      cx = parts.state.right;
      parts.icon = Rect(cx, y, cx + iconW, y + rowH);
      cx = parts.icon.right;
      int right = cx + labelWidth();
      // A long label is cut 2 pixels before the column's end so that it doesn't touch the next
      // column.
      if (View() == LVS_LIST) right = std::min(right, x + ListColumnWidth() - 2);
      parts.label = Rect(cx, y, std::max(cx, right), y + rowH);
      parts.bounds = Rect(parts.state.left, y, parts.label.right, y + rowH);
      break;
    }
    default: {  // LVS_ICON
      const SIZE cell = IconCell();
      const int perRow = ColumnsPerRow();
      const POINT at = item.placed ? item.position : POINT{(index % perRow) * cell.cx, (index / perRow) * cell.cy};
      const int x = at.x - scrollX_, y = at.y - scrollY_;
      // Icons count as at least 32 by 32, so the label keeps its place even without an image list.
      const int iconW = std::max(ImageWidth(images_[LVSIL_NORMAL]), 32), iconH = std::max(ImageHeight(images_[LVSIL_NORMAL]), 32);
      const int iconLeft = x + (cell.cx - iconW) / 2;
      parts.icon = Rect(iconLeft, y + 2, iconLeft + iconW, y + 2 + iconH);
      // The state image stands left of the icon with their bottoms level. Without one the
      // rectangle is empty at the icon's left edge, which lets the bounds below use state.left as
      // the icon's left side too.
      parts.state = images_[LVSIL_STATE] ? Rect(iconLeft - stateW, parts.icon.bottom - stateH, iconLeft, parts.icon.bottom)
                                         : Rect(iconLeft, parts.icon.bottom, iconLeft, parts.icon.bottom);
      const int textH = TextHeight();
      const int labelW = labelWidth();
      const int width = std::min(labelW + 2, int(cell.cx) - 2);
      // In a cell 75 wide a label of 104 needs 106, more than the 73 allowed, so it is cut to 73
      // and gets two lines unless LVS_NOLABELWRAP is set.
      const int lines = (labelW + 2 > cell.cx - 2 && !(Style() & LVS_NOLABELWRAP)) ? 2 : 1;
      const int labelLeft = x + (cell.cx - width) / 2;
      parts.label = Rect(labelLeft, parts.icon.bottom + 2, labelLeft + width, parts.icon.bottom + 2 + lines * textH + 2);
      parts.bounds = Rect(std::min(parts.label.left, parts.state.left), y, std::max(parts.label.right, parts.icon.right),
                          parts.label.bottom);
      break;
    }
  }
  return parts;
}

// On entry rc->left holds the LVIR code that picks the part; on success the whole rectangle is
// overwritten. With an unknown code rc stays untouched.
BOOL ListView::ItemRect(int index, RECT* rc) {
  if (!rc || index < 0 || index >= Count()) return FALSE;
  const ItemParts parts = Parts(index);
  switch (rc->left) {
    case LVIR_BOUNDS: *rc = parts.bounds; return TRUE;
    case LVIR_ICON: *rc = parts.icon; return TRUE;
    case LVIR_LABEL: *rc = parts.label; return TRUE;
    case LVIR_SELECTBOUNDS: {
      RECT r = parts.icon;
      // UnionRect ignores an empty rectangle, so a missing icon doesn't stretch the result.
      UnionRect(&r, &parts.icon, &parts.label);
      if (images_[LVSIL_STATE]) UnionRect(&r, &r, &parts.state);
      if (View() == LVS_REPORT && (exStyle_ & LVS_EX_FULLROWSELECT)) r = parts.bounds;
      *rc = r;
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL ListView::SubItemRect(int index, RECT* rc) {
  if (!rc || View() != LVS_REPORT || index < 0 || index >= Count()) return FALSE;
  // The caller passes the sub-item in top and the code in left. Both are read before anything is
  // written to rc.
  const int subItem = rc->top, code = rc->left;
  // Without any columns sub-item 0 is still valid, since the item itself exists.
  if (subItem < 0 || subItem >= std::max(1, int(columns_.size()))) return FALSE;
  const ItemParts parts = Parts(index);
  if (subItem == 0) {
    // Sub-item 0 with LVIR_BOUNDS is the whole row, as in the original.
    rc->left = code;
    return ItemRect(index, rc);
  }
  const RECT span = ColumnSpan(subItem);
  RECT cell{span.left, parts.bounds.top, span.right, parts.bounds.bottom};
  switch (code) {
    case LVIR_BOUNDS:
    case LVIR_SELECTBOUNDS: *rc = cell; return TRUE;
    case LVIR_ICON: {
      // Without LVS_EX_SUBITEMIMAGES the icon part is an empty strip at the column's left edge,
      // and the call still succeeds.
      const int w = (exStyle_ & LVS_EX_SUBITEMIMAGES) ? ImageWidth(images_[LVSIL_SMALL]) : 0;
      *rc = RECT{cell.left, cell.top, cell.left + w, cell.bottom};
      return TRUE;
    }
    case LVIR_LABEL: *rc = cell; return TRUE;
    default: return FALSE;
  }
}

// Fills info and returns the item, or -1. A point outside the client area gets the flags for its
// sides, which may be two at a corner, and no item is tried. With subItem set, report view accepts
// a hit anywhere along the row and also finds the column.
int ListView::HitTest(LVHITTESTINFO* info, bool subItem) {
  if (!info) return -1;
  info->flags = 0;
  info->iItem = -1;
  info->iSubItem = 0;
  RECT client;
  GetClientRect(hwnd_, &client);
  const POINT p = info->pt;
  if (p.y < 0) info->flags |= LVHT_ABOVE;
  if (p.y >= client.bottom) info->flags |= LVHT_BELOW;
  if (p.x < 0) info->flags |= LVHT_TOLEFT;
  if (p.x >= client.right) info->flags |= LVHT_TORIGHT;
  if (info->flags) return -1;
  // The order decides what a point shared by several parts counts as: state image, then icon, then
  // label. The rest of a report row counts as label, and only with subItem or full-row select.
  auto classify = [&](int index) -> bool {
    const ItemParts parts = Parts(index);
    UINT flags = 0;
    if (images_[LVSIL_STATE] && PtInRect(&parts.state, p)) flags = LVHT_ONITEMSTATEICON;
    else if (PtInRect(&parts.icon, p)) flags = LVHT_ONITEMICON;
    else if (PtInRect(&parts.label, p)) flags = LVHT_ONITEMLABEL;
    else if (View() == LVS_REPORT && PtInRect(&parts.bounds, p) && (subItem || (exStyle_ & LVS_EX_FULLROWSELECT)))
      flags = LVHT_ONITEMLABEL;
    if (!flags) return false;
    info->flags = flags;
    info->iItem = index;
    return true;
  };
  if (View() == LVS_REPORT) {
    const int rowH = std::max(1, RowHeight());
    const int y = p.y - HeaderHeight();
    if (y >= 0) {
      // Rows are equally high, so one division finds the only candidate. With a header of 20, rows
      // of 17 and top_ 5, y 60 gives 5 + 40 / 17 = 7.
      const int index = top_ + y / rowH;
      if (index < Count()) classify(index);
    }
    if (subItem && info->iItem >= 0) {
      for (int c = 0; c < int(columns_.size()); ++c) {
        const RECT span = ColumnSpan(c);
        if (p.x >= span.left && p.x < span.right) info->iSubItem = c;
      }
    }
  } else {
    // Items with positions of their own may overlap; going backwards lets the highest index win.
    for (int i = Count() - 1; i >= 0; --i)
      if (classify(i)) break;
  }
  if (info->iItem < 0) info->flags = LVHT_NOWHERE;
  return info->iItem;
}

// Places the header, brings the scroll position back into range and then sets the scroll bars.
// Callers may change top_ or, in report view, scrollX_ without checking and rely on this. The icon
// views aren't clamped here, so their scroll code does it itself.
void ListView::UpdateLayout() {
  static thread_local bool busy = false;
  // Moving the header or showing a scroll bar can send messages that ask for a layout again while
  // this one runs; such a call returns at once.
  if (busy) return;
  busy = true;
  RECT client;
  GetClientRect(hwnd_, &client);
  if (header_) {
    if (View() == LVS_REPORT && !(Style() & LVS_NOCOLUMNHEADER)) {
      RECT rc = client;
      WINDOWPOS pos{};
      HDLAYOUT layout{&rc, &pos};
      // The header answers with the height it wants in pos.cy; its width and position are set
      // below instead.
      SendMessage(header_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
      // The header is shifted left by scrollX_, so it must be that much wider to reach the right
      // edge. With a client width of 300, scrollX_ 50 and columns of 320 it is 350 wide and ends
      // at 300.
      const int width = std::max(int(client.right) + scrollX_, TotalColumnsWidth());
      SetWindowPos(header_, nullptr, -scrollX_, 0, width, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  const int rowsShown = VisibleRows();
  if (View() == LVS_REPORT) {
    // The last page stays full: 20 items with 10 rows shown let top_ reach 10.
    top_ = std::clamp(top_, 0, std::max(0, Count() - std::max(1, rowsShown)));
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, TotalColumnsWidth() - int(client.right)));
  } else if (View() == LVS_LIST) {
    // Rounds up so that a partly filled column counts: 25 items in columns of 11 make (25 + 10) /
    // 11 = 3.
    const int columns = (Count() + RowsPerColumn() - 1) / RowsPerColumn();
    const int shown = std::max(1, int(client.right) / std::max(1, ListColumnWidth()));
    top_ = std::clamp(top_, 0, std::max(0, columns - shown));
  }
  UpdateScrollBars();
  busy = false;
}

RECT ListView::ViewRect() {
  // Parts needs the shared cell width for every item. Without a pass each call could measure all
  // texts again, and the work would grow with the square of the item count.
  MeasureOnce measures(*this, nullptr);
  RECT all{0, 0, 0, 0};
  for (int i = 0; i < Count(); ++i) {
    const RECT b = Parts(i).bounds;
    UnionRect(&all, &all, &b);
  }
  // Parts works in client coordinates, so the scroll offset is added back to give a rectangle that
  // doesn't depend on the scroll position.
  OffsetRect(&all, scrollX_, scrollY_);
  return all;
}

// Returns the items that may touch the clip as a half-open range, first included and last not,
// clamped to the list. With a header of 20, rows of 17, top_ 5 and a clip from 54 to 88 it is 7 to
// 9, so items 7 and 8.
std::pair<int, int> ListView::PaintRange(const RECT& clip) {
  const int count = Count();
  auto inRange = [count](int i) { return std::clamp(i, 0, count); };
  if (View() == LVS_REPORT) {
    const int rowH = std::max(1, RowHeight());
    const int header = HeaderHeight();
    const int first = top_ + std::max(0, int(clip.top) - header) / rowH;
    const int last = top_ + (std::max(0, int(clip.bottom) - header) + rowH - 1) / rowH;
    return {inRange(first), inRange(last)};
  }
  if (View() == LVS_LIST) {
    const int rows = RowsPerColumn();
    const int columnW = std::max(1, ListColumnWidth());
    // An item whose images are wider than its column reaches into the next.
    const int reach = std::max(columnW, ImageWidth(images_[LVSIL_STATE]) + ImageWidth(images_[LVSIL_SMALL]));
    // Integer division rounds towards zero, which for a negative difference would start too late;
    // the extra column to the left makes up for it. Too small a result is clamped to 0 by inRange.
    const int firstColumn = top_ + (int(clip.left) - reach) / columnW - 1;
    const int lastColumn = top_ + (std::max(0, int(clip.right)) + columnW - 1) / columnW;
    return {inRange(firstColumn * rows), inRange(lastColumn * rows)};
  }
  // Items can have positions of their own here, so their index says nothing about where they lie.
  return {0, count};
}

// The unit follows the view: rows and pixels in report view, columns in list view, pixels both
// ways otherwise. OnScroll must read the positions in the same units.
void ListView::UpdateScrollBars() {
  if (Style() & LVS_NOSCROLL) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  SCROLLINFO v{sizeof v, SIF_ALL, 0, 0, 0, 0, 0}, h{sizeof h, SIF_ALL, 0, 0, 0, 0, 0};
  switch (View()) {
    case LVS_REPORT:
      v.nMax = std::max(0, Count() - 1);
      v.nPage = UINT(std::max(1, VisibleRows()));
      v.nPos = top_;
      h.nMax = std::max(0, TotalColumnsWidth() - 1);
      h.nPage = UINT(std::max(1, int(client.right)));
      h.nPos = scrollX_;
      break;
    case LVS_LIST: {
      const int columns = (Count() + RowsPerColumn() - 1) / RowsPerColumn();
      h.nMax = std::max(0, columns - 1);
      h.nPage = UINT(std::max(1, int(client.right) / std::max(1, ListColumnWidth())));
      h.nPos = top_;
      // With nMax still 0 this page covers the range, so the test below hides the vertical bar.
      v.nPage = 1;
      break;
    }
    default: {
      const RECT view = ViewRect();
      v.nMax = std::max(0, int(view.bottom) - 1);
      v.nPage = UINT(std::max(1, int(client.bottom)));
      v.nPos = scrollY_;
      h.nMax = std::max(0, int(view.right) - 1);
      h.nPage = UINT(std::max(1, int(client.right)));
      h.nPos = scrollX_;
      break;
    }
  }
  // A bar whose page covers the whole range is hidden, as the original
  // list view keeps it.
  if (v.nMax < int(v.nPage)) v.nMax = 0, v.nPage = 0;
  // nMax is the last position, not a count. Content 300 wide in a client of 300 has nMax 299 and
  // gets no bar; at 301 it gets one.
  if (h.nMax < int(h.nPage)) h.nMax = 0, h.nPage = 0;
  SetScrollInfo(hwnd_, SB_VERT, &v, TRUE);
  SetScrollInfo(hwnd_, SB_HORZ, &h, TRUE);
}

// Takes distances in pixels for every view. An open edit is ended first, because its window sits
// where the label was before the scroll.
BOOL ListView::Scroll(int dx, int dy) {
  if (edit_) EndEdit(true);
  switch (View()) {
    case LVS_REPORT: {
      const int rowH = std::max(1, RowHeight());
      int rows = dy / rowH;
      // A distance smaller than a row still moves one row in its direction. With rows of 17, 40
      // pixels move 2 rows and -5 move -1.
      if (!rows && dy) rows = dy > 0 ? 1 : -1;
      top_ += rows;
      scrollX_ += dx;
      break;
    }
    case LVS_LIST: {
      const int w = std::max(1, ListColumnWidth());
      int columns = dx / w;
      if (!columns && dx) columns = dx > 0 ? 1 : -1;
      top_ += columns;
      break;
    }
    default: {
      RECT client;
      GetClientRect(hwnd_, &client);
      const RECT view = ViewRect();
      // The icon views are clamped here because UpdateLayout leaves them alone. A view 500 wide in
      // a client of 300 scrolls from 0 to 200.
      scrollX_ = std::clamp(scrollX_ + dx, 0, std::max(0, int(view.right - client.right)));
      scrollY_ = std::clamp(scrollY_ + dy, 0, std::max(0, int(view.bottom - client.bottom)));
      break;
    }
  }
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Turns a scroll bar message into a new position in the bar's units and hands the difference to
// Scroll. Positions past either end need no check here, since they are clamped further on.
void ListView::OnScroll(int bar, WPARAM wp) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd_, bar, &si);
  const bool vertical = bar == SB_VERT;
  const int line = View() == LVS_REPORT && vertical ? 1 : View() == LVS_LIST && !vertical ? 1 : vertical ? RowHeight() : 16;
  int pos = si.nPos;
  switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= std::max(1, int(si.nPage)); break;
    case SB_PAGEDOWN: pos += std::max(1, int(si.nPage)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = short(HIWORD(wp)); break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  const int delta = pos - si.nPos;
  if (!delta) return;
  // Scroll wants pixels, so rows are multiplied by the row height and its division gives the same
  // number of rows back. The list view does likewise with its column width.
  if (View() == LVS_REPORT && vertical) Scroll(0, delta * RowHeight());
  else if (View() == LVS_LIST && !vertical) Scroll(delta * ListColumnWidth(), 0);
  else Scroll(vertical ? 0 : delta, vertical ? delta : 0);
}

// Scrolls no further than needed, so the item ends up at the nearer edge. partial matters only in
// the icon views; report and list view go by whole rows and columns.
BOOL ListView::EnsureVisible(int index, BOOL partial) {
  if (index < 0 || index >= Count()) return FALSE;
  RECT client;
  GetClientRect(hwnd_, &client);
  if (View() == LVS_REPORT) {
    const int rows = std::max(1, VisibleRows());
    // With 10 rows and top_ 5, item 20 gives top_ 11 and becomes the last full row.
    if (index < top_) top_ = index;
    else if (index >= top_ + rows) top_ = index - rows + 1;
    else return TRUE;
  } else if (View() == LVS_LIST) {
    const int column = index / RowsPerColumn();
    const int shown = std::max(1, int(client.right) / std::max(1, ListColumnWidth()));
    if (column < top_) top_ = column;
    else if (column >= top_ + shown) top_ = column - shown + 1;
    else return TRUE;
  } else {
    const RECT b = Parts(index).bounds;
    const bool inside = partial ? (b.bottom > 0 && b.top < client.bottom) : (b.top >= 0 && b.bottom <= client.bottom);
    if (inside) return TRUE;
    // The bounds are client coordinates, so the overhang is the distance to scroll: a bottom of
    // 320 in a client of 300 adds 20. Only the vertical position changes.
    if (b.top < 0) scrollY_ += b.top;
    else scrollY_ += b.bottom - client.bottom;
    scrollY_ = std::max(0, scrollY_);
  }
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Clearing placed sends every item back to its grid cell by index; positions set for single items
// no longer count.
void ListView::ArrangeIcons() {
  for (Item& item : items_) item.placed = false;
  scrollX_ = scrollY_ = 0;
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The width that shows every text of the column in full. Column 0 also makes room for the images:
// a widest text of 100 with small images of 16 gives 124, while another column gets 112.
int ListView::AutoWidth(int column, bool useHeader) {
  int widest = 0;
  for (int i = 0; i < Count(); ++i) widest = std::max(widest, TextWidth(TextOf(i, column)));
  int width = column == 0 ? widest + 2 * kLabelPad + ImageWidth(images_[LVSIL_SMALL]) + ImageWidth(images_[LVSIL_STATE]) + 4
                          : widest + 2 * kSubItemPad;
  if (useHeader) {
    width = std::max(width, TextWidth(columns_[size_t(column)].text) + 2 * kSubItemPad + 4);
    // The last column of the order takes the rest of the client width.
    const auto order = ColumnOrder();
    if (!order.empty() && order.back() == column) {
      RECT client;
      GetClientRect(hwnd_, &client);
      // The column's present width is taken out of the sum first. With a client of 300 and widths
      // 100, 80 and 50, the last column gets at least 300 - 180 = 120.
      const int others = TotalColumnsWidth() - std::max(0, columns_[size_t(column)].width);
      width = std::max(width, int(client.right) - others);
    }
  }
  return width;
}

}  // namespace tv::lv
