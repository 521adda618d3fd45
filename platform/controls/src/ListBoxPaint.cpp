// The list box's view: where items are, scrolling, and drawing in the
// classic look (sunken edge, COLOR_HIGHLIGHT selection, dotted focus).
#include "ListBoxState.h"

#include <algorithm>

#include "StdControlHelpers.h"
#include "controls/WinScrollBars.h"
#include "controls/WinStdControls.h"
#include "win32/NonClientScrollBars.h"

namespace tv::lists {

namespace {

constexpr int kTextMargin = 2;  // left of an item's text

int ClientHeight(const ListBox& lb) {
  RECT r{};
  GetClientRect(lb.hwnd, &r);
  return r.bottom;
}

int ClientWidth(const ListBox& lb) {
  RECT r{};
  GetClientRect(lb.hwnd, &r);
  return r.right;
}

int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }

bool CanDraw(const ListBox& lb) { return lb.redraw && IsWindowVisible(lb.hwnd); }

// The colours the owner (or the combo box) gives; the text colour it sets
// stays in hdc.
HBRUSH ListColors(const ListBox& lb, HDC hdc) {
  return tv::ctl::ParentColors(lb.hwnd, hdc, WM_CTLCOLORLISTBOX, lb.combo);
}

// Builds the ODS_ flags from the present state, so changes to selection, caret or focus must be
// stored before drawing.
UINT ItemState(const ListBox& lb, int index) {
  UINT state = 0;
  if (IsSelected(lb, index)) state |= ODS_SELECTED;
  if (lb.focused && lb.caret == index) state |= ODS_FOCUS;
  if (!IsWindowEnabled(lb.hwnd)) state |= ODS_DISABLED;
  return state;
}

// An index of -1 stands for the empty list: the owner gets itemID -1, the rectangle of the first
// row and no item data, and can draw the focus there.
void SendDrawItem(const ListBox& lb, HDC hdc, int index, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = OwnerCtlType(lb);
  dis.CtlID = OwnerCtlId(lb);
  dis.itemID = static_cast<UINT>(index);
  dis.itemAction = action;
  dis.itemState = index >= 0 ? ItemState(lb, index) : (lb.focused ? ODS_FOCUS : 0);
  dis.hwndItem = ItemWindow(lb);
  dis.hDC = hdc;
  dis.rcItem = ItemRect(lb, std::max(index, 0));
  if (index >= 0) dis.itemData = lb.items[static_cast<size_t>(index)].data;
  if (HWND owner = OwnerWindow(lb)) SendMessage(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawText(const ListBox& lb, HDC hdc, const Item& item, const RECT& r) {
  // Scrolling right moves the text left: at a horizontalPos of 16 the text starts at 0 + 2 - 16 =
  // -14, and the part before the edge is clipped.
  const int x = r.left + kTextMargin - lb.horizontalPos;
  if (Style(lb) & LBS_USETABSTOPS) {
    // TabbedTextOut takes no clipping rectangle, unlike ExtTextOut, so the row is set as a clip
    // region. RestoreDC brings the former clipping back; the DC works on a copy of the region, so
    // deleting it afterwards is fine.
    const HRGN clip = CreateRectRgnIndirect(&r);
    SaveDC(hdc);
    ExtSelectClipRgn(hdc, clip, RGN_AND);
    // The last argument measures the tab stops from the text's own start, so columns stay aligned
    // while scrolled sideways. With no stops set, GDI uses its default spacing.
    TabbedTextOut(hdc, x, r.top, item.text.c_str(), static_cast<int>(item.text.size()),
                  static_cast<int>(lb.tabStops.size()), lb.tabStops.empty() ? nullptr : lb.tabStops.data(), x);
    RestoreDC(hdc, -1);
    DeleteObject(clip);
    return;
  }
  ExtTextOut(hdc, x, r.top, ETO_CLIPPED, &r, item.text.c_str(), static_cast<UINT>(item.text.size()), nullptr);
}

void DrawPlainItem(const ListBox& lb, HDC hdc, int index, HBRUSH background, COLORREF text) {
  const RECT r = ItemRect(lb, index);
  const bool selected = IsSelected(lb, index);
  FillRect(hdc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
  const int mode = SetBkMode(hdc, TRANSPARENT);
  COLORREF color = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text;
  // A disabled window overrides even the highlight text colour; the highlight background stays.
  if (!IsWindowEnabled(lb.hwnd)) color = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF old = SetTextColor(hdc, color);
  DrawText(lb, hdc, lb.items[static_cast<size_t>(index)], r);
  // Colour and mode are put back because the same DC goes on to draw the next row.
  SetTextColor(hdc, old);
  SetBkMode(hdc, mode);
  // DrawFocusRect works by XOR, so it must come after the background fill; a second call on the
  // same pixels would erase it.
  if (lb.focused && lb.caret == index) DrawFocusRect(hdc, &r);
}

void DrawOne(const ListBox& lb, HDC hdc, int index, UINT action, HBRUSH background, COLORREF text) {
  if (IsOwnerDrawn(lb)) SendDrawItem(lb, hdc, index, action);
  else DrawPlainItem(lb, hdc, index, background, text);
}

// A partly visible row counts. A row ending at 0 or starting at the client height does not.
bool RowVisible(const ListBox& lb, int index) {
  const RECT r = ItemRect(lb, index);
  return r.bottom > 0 && r.top < ClientHeight(lb);
}

}  // namespace

// ---- geometry ----

int ItemHeightOf(const ListBox& lb, int index) {
  // An index outside the list gets the common height, so a rectangle can be computed even for an
  // empty list.
  if (IsVariable(lb) && index >= 0 && index < Count(lb)) return lb.items[static_cast<size_t>(index)].height;
  return lb.itemHeight;
}

// Client coordinates, counted from the top item. Rows above it get negative positions: with fixed
// height 16 and top 3, item 1 starts at -32. With variable heights the items in between are
// summed: top 2, items 2 and 3 of 20 and 30, so item 4 starts at 50.
RECT ItemRect(const ListBox& lb, int index) {
  int y = 0;
  if (IsVariable(lb)) {
    for (int i = lb.top; i < index; ++i) y += ItemHeightOf(lb, i);
    for (int i = index; i < lb.top; ++i) y -= ItemHeightOf(lb, i);
  } else {
    y = (index - lb.top) * lb.itemHeight;
  }
  // The wider of client and extent, so that the selection bar also covers text reached by
  // scrolling sideways.
  const int width = std::max(ClientWidth(lb), lb.horizontalExtent);
  return RECT{0, y, width, y + ItemHeightOf(lb, index)};
}

// Counts rows that fit completely, but reports at least 1 so that paging and scrolling can move:
// height 100 with 16-pixel rows gives 6. With variable heights the result depends on the present
// top item.
int VisibleRows(const ListBox& lb) {
  const int height = ClientHeight(lb);
  if (!IsVariable(lb)) return std::max(1, height / std::max(1, lb.itemHeight));
  int rows = 0;
  for (int i = lb.top, y = 0; i < Count(lb); ++i) {
    y += ItemHeightOf(lb, i);
    if (y > height) break;
    ++rows;
  }
  return std::max(1, rows);
}

// Gives -1 for an empty list, otherwise an item even when the point misses them. Only pt.y picks
// the row, so a point beside the client area returns that row with `outside` set; callers must
// check both results.
int ItemAtPoint(const ListBox& lb, POINT pt, bool* outside) {
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  *outside = !PtInRect(&client, pt);
  if (lb.items.empty()) {
    *outside = true;
    return -1;
  }
  for (int i = lb.top; i < Count(lb); ++i) {
    const RECT r = ItemRect(lb, i);
    if (r.top >= client.bottom) break;
    if (pt.y < r.bottom) {
      if (pt.y < r.top) break;
      return i;
    }
  }
  // Below the last item or above the first: the nearest one, "outside".
  *outside = true;
  // Above the client area it names the item just out of view: with top 4 it is item 3.
  if (pt.y < 0) return std::max(lb.top - 1, 0);
  int last = lb.top;
  // Below the last item, the last row that starts inside the client area is taken, even if it is
  // cut off.
  for (int i = lb.top; i < Count(lb) && ItemRect(lb, i).top < client.bottom; ++i) last = i;
  return last;
}

// The largest top item that still fills the window: 20 items and 6 visible rows give 14. Variable
// heights are added up from the end: if the last three are 40, 30 and 50 in a height of 100, 50 +
// 30 fits and 40 more does not, so the top is the item of height 30.
int MaxTop(const ListBox& lb) {
  const int n = Count(lb);
  if (n == 0) return 0;
  if (!IsVariable(lb)) return std::max(0, n - VisibleRows(lb));
  const int height = ClientHeight(lb);
  int used = 0, top = n;
  while (top > 0 && used + ItemHeightOf(lb, top - 1) <= height) used += ItemHeightOf(lb, --top);
  // If even the last item is taller than the window, the loop leaves `top` at n; this brings it
  // back to a real item.
  return std::min(top, n - 1);
}

// Accepts any value and clamps it. Bars and view are refreshed just when the top item really
// moves.
void SetTop(ListBox& lb, int top) {
  top = std::clamp(top, 0, MaxTop(lb));
  if (top == lb.top) return;
  lb.top = top;
  SyncScrollBars(lb);
  Invalidate(lb);
}

void EnsureVisible(ListBox& lb, int index) {
  if (index < 0 || index >= Count(lb)) return;
  if (index < lb.top) {
    SetTop(lb, index);
    return;
  }
  const int height = ClientHeight(lb);
  int top = lb.top;
  // Distance from the top of item `t` to the bottom of `index`. Raising the top one item at a time
  // finds the smallest scroll that fits: height 100, rows of 16 and index 8 seen from top 0 end at
  // top 3, where six rows take 96.
  auto bottomOf = [&](int t) {
    int y = 0;
    for (int i = t; i <= index; ++i) y += ItemHeightOf(lb, i);
    return y;
  };
  while (top < index && bottomOf(top) > height) ++top;
  // The loop above stops at `index` itself, so an item taller than the window is shown from its
  // upper edge.
  SetTop(lb, top);
}

// The window's bars follow the items; the scroll bar code shows and hides
// them (and so changes the client area).
void SyncScrollBars(ListBox& lb) {
  // Setting a bar can resize the client area and lead back here before SetScrollInfo returns; the
  // flag ends that recursion. While redraw is off the bars are left as they are.
  if (lb.syncingBars || !lb.redraw) return;
  lb.syncingBars = true;
  const UINT keep = (Style(lb) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  if (lb.wantsVScroll) {
    // The range is inclusive and the page is taken off its end: 20 items and 6 rows give 0 to 19,
    // and the last position 19 - 6 + 1 = 14 is the same as MaxTop for fixed heights.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, std::max(0, Count(lb) - 1),
                  static_cast<UINT>(VisibleRows(lb)), lb.top, 0};
    SetScrollInfo(lb.hwnd, SB_VERT, &si, TRUE);
  }
  if (lb.wantsHScroll) {
    // Read after the vertical bar is set, since showing or hiding that bar changes the width. The
    // position is clamped again because extent or width may have shrunk.
    const int width = ClientWidth(lb);
    lb.horizontalPos = std::clamp(lb.horizontalPos, 0, std::max(0, lb.horizontalExtent - width));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, std::max(0, lb.horizontalExtent - 1),
                  static_cast<UINT>(std::max(width, 1)), lb.horizontalPos, 0};
    SetScrollInfo(lb.hwnd, SB_HORZ, &si, TRUE);
  }
  lb.syncingBars = false;
}

// ---- painting ----

void Invalidate(ListBox& lb) {
  if (lb.redraw) InvalidateRect(lb.hwnd, nullptr, TRUE);
}

void InvalidateItem(ListBox& lb, int index) {
  if (!lb.redraw || index < 0 || index >= Count(lb)) return;
  const RECT r = ItemRect(lb, index);
  InvalidateRect(lb.hwnd, &r, TRUE);
}

void Paint(ListBox& lb) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(lb.hwnd, &ps);
  HGDIOBJ oldFont = tv::ctl::UseFont(hdc, lb.font);
  // Must precede GetTextColor, which picks up the text colour the owner set in this DC.
  HBRUSH background = ListColors(lb, hdc);
  const COLORREF text = GetTextColor(hdc);
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  FillRect(hdc, &client, background);
  for (int i = lb.top; i < Count(lb); ++i) {
    const RECT r = ItemRect(lb, i);
    if (r.top >= client.bottom) break;
    RECT overlap{};
    // Rows outside the update rectangle are skipped, which spares an owner-drawn list needless
    // WM_DRAWITEM messages.
    if (IntersectRect(&overlap, &r, &ps.rcPaint)) DrawOne(lb, hdc, i, ODA_DRAWENTIRE, background, text);
  }
  // An empty list shows where the focus is.
  if (lb.items.empty() && lb.focused) {
    if (IsOwnerDrawn(lb)) {
      SendDrawItem(lb, hdc, -1, ODA_FOCUS);
    } else {
      const RECT r{0, 0, client.right, lb.itemHeight};
      DrawFocusRect(hdc, &r);
    }
  }
  // The list's font must be out of the DC before the DC is given back.
  SelectObject(hdc, oldFont);
  EndPaint(lb.hwnd, &ps);
}

// Draws straight to the window without waiting for WM_PAINT, so the owner receives the exact
// reason in `action`, such as ODA_SELECT or ODA_FOCUS. Hidden windows, switched-off redraw and
// rows out of view draw nothing.
void DrawItemNow(ListBox& lb, int index, UINT action) {
  if (!CanDraw(lb) || index < 0 || index >= Count(lb) || !RowVisible(lb, index)) return;
  HDC hdc = GetDC(lb.hwnd);
  HGDIOBJ oldFont = tv::ctl::UseFont(hdc, lb.font);
  HBRUSH background = ListColors(lb, hdc);
  DrawOne(lb, hdc, index, action, background, GetTextColor(hdc));
  SelectObject(hdc, oldFont);
  ReleaseDC(lb.hwnd, hdc);
}

// The frame only: a sunken edge (or the plain border) and the scroll bars,
// never the whole window, so that a subclass drawing in the non-client
// area (a title strip) keeps its pixels.
void PaintNonClient(ListBox& lb) {
  HDC hdc = GetWindowDC(lb.hwnd);
  RECT window{};
  GetWindowRect(lb.hwnd, &window);
  // A window DC has its origin at the window's corner, so the screen rectangle is shifted to 0, 0.
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  const DWORD style = Style(lb);
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(lb.hwnd, GWL_EXSTYLE));
  if (style & WS_BORDER) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    // Moves in by the border's one pixel, so a sunken edge is drawn inside the border and not over
    // it.
    InflateRect(&r, -1, -1);
  }
  if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT);
  if (const auto& bars = tv::GetNonClientScrollBars(); bars.paint && (style & (WS_VSCROLL | WS_HSCROLL)))
    bars.paint(lb.hwnd, hdc);
  ReleaseDC(lb.hwnd, hdc);
}

}  // namespace tv::lists
