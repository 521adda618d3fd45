// Drawing the list view in the classic look: items and sub-items, the
// selection and focus, grid lines, check boxes, custom draw, owner draw
// and the drag image.
#include "ListViewState.h"

#include <algorithm>

namespace tv::lv {

namespace {

// Paints the whole list view from Paint, which clears the background, asks the layout code for the
// range of items a clip may touch and hands each one to OwnerDrawItem or PaintItem. PaintItem
// draws report rows itself through PaintSubItem and passes the other views to PaintIconItem. One
// NMLVCUSTOMDRAW travels through the pass, so the colours a custom draw handler writes into it
// steer what is drawn next, and the notification results decide which later stages are sent. Text
// is drawn transparently, so backgrounds have to be filled before labels. CreateDragImage reuses
// the same geometry and text drawing on a memory bitmap.
constexpr int kLabelPad = 2;
constexpr int kSubItemPad = 6;

void Fill(HDC dc, const RECT& r, COLORREF c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The box is 13 pixels square, inset by 2 from the corner of r, so r should be at least 15 by 15.
// CheckBoxImages passes 16 by 16 cells.
void DrawCheckBox(HDC dc, const RECT& r, bool checked) {
  RECT box{r.left + 2, r.top + 2, r.left + 15, r.top + 15};
  Fill(dc, box, GetSysColor(COLOR_WINDOW));
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
  if (!checked) return;
  // The classic check mark: a 7-pixel tick, three pixels thick.
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  // LineTo leaves out its end point, so each stroke covers x offsets 3 to 9. Three strokes, each
  // one pixel lower, give the thickness.
  for (int d = 0; d < 3; ++d) {
    MoveToEx(dc, box.left + 3, box.top + 5 + d, nullptr);
    LineTo(dc, box.left + 5, box.top + 7 + d);
    LineTo(dc, box.left + 10, box.top + 2 + d);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

// Builds the list on the first call and returns the cached one afterwards. Image 0 is the empty
// box and image 1 the ticked one, which matches state image numbers 1 and 2, since those count
// from 1.
HIMAGELIST ListView::CheckBoxImages() {
  if (checkImages_) return checkImages_;
  checkImages_ = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, strip);
  // Pixels of this colour become transparent in ImageList_AddMasked, so the boxes must not use it
  // themselves.
  const COLORREF key = RGB(255, 0, 255);
  Fill(mem, RECT{0, 0, 32, 16}, key);
  DrawCheckBox(mem, RECT{0, 0, 16, 16}, false);
  DrawCheckBox(mem, RECT{16, 0, 32, 16}, true);
  // The strip must be out of the memory DC before ImageList_AddMasked reads it, because a bitmap
  // can be selected into only one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
  ImageList_AddMasked(checkImages_, strip, key);
  DeleteObject(strip);
  return checkImages_;
}

// Without the focus the selection shows only under LVS_SHOWSELALWAYS. PaintItem then uses the grey
// face colour instead of the highlight colour.
bool ListView::SelectionShown() const { return hasFocus_ || (Style() & LVS_SHOWSELALWAYS); }

void ListView::InvalidateItem(int index) {
  if (index < 0 || index >= Count()) return;
  RECT r = Parts(index).bounds;
  // In report view the whole client width is invalidated, not just the columns, which also covers
  // the strip to the right of the last column.
  if (View() == LVS_REPORT) {
    RECT client;
    GetClientRect(hwnd_, &client);
    r.left = 0;
    r.right = client.right;
  }
  InflateRect(&r, 1, 1);
  // No erase is requested, since Paint fills the clip with the background colour itself.
  InvalidateRect(hwnd_, &r, FALSE);
}

// Fills the shared structure anew for each stage but leaves its colours to the caller. The stages
// for the whole control pass item -1, which goes out as item 0 with a zero lParam. The return
// value carries the CDRF_ flags that the painting methods test.
LRESULT ListView::CustomDraw(DWORD stage, HDC dc, const RECT& rc, int item, int subItem, UINT state,
                             NMLVCUSTOMDRAW* cd) {
  cd->nmcd.dwDrawStage = stage;
  cd->nmcd.hdc = dc;
  cd->nmcd.rc = rc;
  cd->nmcd.dwItemSpec = DWORD_PTR(std::max(item, 0));
  cd->nmcd.uItemState = state;
  cd->nmcd.lItemlParam = item >= 0 && item < Count() ? items_[size_t(item)].lParam : 0;
  cd->iSubItem = subItem;
  return tv::cc::Notify(hwnd_, NM_CUSTOMDRAW, &cd->nmcd.hdr);
}

void ListView::Paint(HDC dc, const RECT& clip) {
  RECT client;
  GetClientRect(hwnd_, &client);
  HGDIOBJ oldFont = SelectObject(dc, tv::cc::ControlFont(font_));
  NMLVCUSTOMDRAW cd{};
  cd.clrText = text_;
  cd.clrTextBk = textBk_;
  const LRESULT pre = CustomDraw(CDDS_PREPAINT, dc, client, -1, 0, 0, &cd);
  // CDRF_SKIPDEFAULT drops background, items and grid lines alike, but a requested post-paint
  // notification is still sent.
  if (!(pre & CDRF_SKIPDEFAULT)) {
    RECT area = clip;
    // The fill starts below the header, so a clip from 0 with a header 20 pixels high is filled
    // from 20 down.
    if (View() == LVS_REPORT) area.top = std::max(int(area.top), HeaderHeight());
    Fill(dc, area, bk_);
    const bool ownerDraw = View() == LVS_REPORT && (Style() & LVS_OWNERDRAWFIXED);
    // Has to come before PaintRange and Parts, so that their measuring shares this dc and its
    // selected font for the whole pass.
    MeasureOnce measures(*this, dc);
    const auto [first, last] = PaintRange(clip);
    for (int i = first; i < last; ++i) {
      const ItemParts parts = Parts(i);
      const RECT& b = parts.bounds;
      RECT visible;
      RECT row = b;
      // The row reaches at least to the client's right edge, so a clip that lies beyond the last
      // column still repaints the row.
      if (View() == LVS_REPORT) row.left = 0, row.right = std::max(int(client.right), int(b.right));
      if (!IntersectRect(&visible, &row, &clip)) continue;
      if (View() == LVS_REPORT && b.bottom <= HeaderHeight()) continue;
      // Owner-drawn rows go entirely to the parent and get no item or sub-item custom draw stages.
      if (ownerDraw) {
        OwnerDrawItem(dc, i, b);
        continue;
      }
      PaintItem(dc, i, parts, pre, cd);
    }
    if (View() == LVS_REPORT && (exStyle_ & LVS_EX_GRIDLINES)) PaintGridLines(dc);
  }
  if (pre & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_POSTPAINT, dc, client, -1, 0, 0, &cd);
  SelectObject(dc, oldFont);
}

// Sends the parent one WM_DRAWITEM for the whole row. ODS_SELECTED follows the item's state even
// when the control has no focus, while ODS_FOCUS also needs the focus.
void ListView::OwnerDrawItem(HDC dc, int index, const RECT& bounds) {
  const Item& item = items_[size_t(index)];
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTVIEW;
  dis.CtlID = UINT(GetDlgCtrlID(hwnd_));
  dis.itemID = UINT(index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ((item.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                  ((item.state & LVIS_FOCUSED) && hasFocus_ ? ODS_FOCUS : 0) |
                  (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd_;
  dis.hDC = dc;
  dis.rcItem = bounds;
  dis.itemData = ULONG_PTR(item.lParam);
  SendMessage(GetParent(hwnd_), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void ListView::PaintItem(HDC dc, int index, const ItemParts& parts, DWORD pre, NMLVCUSTOMDRAW& cd) {
  const Item& item = items_[size_t(index)];
  const bool selected = (item.state & LVIS_SELECTED) && SelectionShown();
  const bool focused = (item.state & LVIS_FOCUSED) && hasFocus_;
  UINT cdState = (item.state & LVIS_SELECTED ? CDIS_SELECTED : 0) | (focused ? CDIS_FOCUS : 0);
  // cd is shared by all items of the pass, so the colours are reset here. Otherwise one item's
  // custom colours would carry over to the next.
  cd.clrText = text_;
  cd.clrTextBk = textBk_ == CLR_NONE ? bk_ : textBk_;
  LRESULT itemResult = CDRF_DODEFAULT;
  if (pre & CDRF_NOTIFYITEMDRAW) {
    itemResult = CustomDraw(CDDS_ITEMPREPAINT, dc, parts.bounds, index, 0, cdState, &cd);
    // A skipped item gets no post-paint notification either.
    if (itemResult & CDRF_SKIPDEFAULT) return;
  }
  if (itemResult & CDRF_NEWFONT) SelectObject(dc, GetCurrentObject(dc, OBJ_FONT));
  COLORREF text = cd.clrText, back = cd.clrTextBk;
  // With the focus, the system highlight colours replace any custom draw colours. Without it, the
  // item's own text colour stays on the grey face colour.
  if (selected) {
    text = hasFocus_ ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text;
    back = hasFocus_ ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
  }
  if (View() != LVS_REPORT) {
    PaintIconItem(dc, index, parts, text, back, selected, focused);
  } else {
    const bool fullRow = exStyle_ & LVS_EX_FULLROWSELECT;
    // Column 0: state image, small icon with its overlay, label.
    const UINT stateImage = (item.state & LVIS_STATEIMAGEMASK) >> 12;
    // State images count from 1 and 0 means none. State bits 0x2000 give 2, which draws list image
    // 1. The offset centres a 16-pixel image, so a row of 20 starts it 2 pixels down.
    if (images_[LVSIL_STATE] && stateImage)
      ImageList_Draw(images_[LVSIL_STATE], int(stateImage) - 1, dc, parts.state.left,
                     parts.state.top + (parts.state.bottom - parts.state.top - 16) / 2, ILD_TRANSPARENT);
    if (images_[LVSIL_SMALL]) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images_[LVSIL_SMALL], &cx, &cy);
      const int image = ImageOf(index);
      // A negative image index means no icon. The overlay bits of the item state sit where
      // ImageList_Draw expects its overlay bits, so they are passed on unshifted.
      if (image >= 0)
        ImageList_Draw(images_[LVSIL_SMALL], image, dc, parts.icon.left,
                       parts.icon.top + (parts.icon.bottom - parts.icon.top - cy) / 2,
                       (item.state & LVIS_OVERLAYMASK) | (selected && hasFocus_ ? ILD_BLEND50 : ILD_TRANSPARENT));
    }
    const std::string label = TextOf(index, 0);
    RECT highlight = parts.label;
    // Without full row select the highlight hugs the text: a label 40 pixels wide gets 46, cut at
    // the column's label edge. With it, the highlight runs from the label to the end of the row
    // and leaves the icon uncovered.
    if (!fullRow) highlight.right = std::min(int(parts.label.right), int(parts.label.left) + TextWidth(label) + 2 * kLabelPad + 2);
    else highlight = RECT{parts.label.left, parts.bounds.top, parts.bounds.right, parts.bounds.bottom};
    // Taken before the loop, because the sub-item notifications below overwrite cd.clrTextBk.
    const COLORREF plainBack = cd.clrTextBk;
    if (selected) Fill(dc, highlight, back);
    else if (plainBack != bk_) Fill(dc, parts.label, plainBack);
    for (size_t c = 0; c < columns_.size(); ++c) {
      RECT cell = ColumnSpan(int(c));
      cell.top = parts.bounds.top;
      cell.bottom = parts.bounds.bottom;
      // Column 0 starts at the label, past the state image and the icon already drawn.
      if (c == 0) cell.left = parts.label.left;
      const bool cellSelected = selected && (c == 0 || fullRow);
      COLORREF cellText = cellSelected ? text : cd.clrText, cellBack = cellSelected ? back : plainBack;
      if (itemResult & CDRF_NOTIFYSUBITEMDRAW) {
        cd.clrText = cellText;
        cd.clrTextBk = cellBack;
        const LRESULT sub = CustomDraw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, dc, cell, index, int(c), cdState, &cd);
        if (sub & CDRF_SKIPDEFAULT) continue;
        cellText = cd.clrText;
        cellBack = cd.clrTextBk;
        // A colour equal to bk_ needs no fill, since Paint has already cleared the area with it.
        if (!cellSelected && cellBack != bk_ && cellBack != CLR_NONE && c > 0) Fill(dc, cell, cellBack);
      } else if (c > 0 && !cellSelected && plainBack != bk_) {
        Fill(dc, cell, plainBack);
      }
      PaintSubItem(dc, index, int(c), cell, cellText, cellBack, cellSelected);
    }
    // With no columns the loop above draws nothing, so the label is drawn here from its own
    // rectangle.
    if (columns_.empty()) PaintSubItem(dc, index, 0, parts.label, text, back, selected);
    if (focused) {
      RECT focusRect = fullRow ? RECT{parts.label.left, parts.bounds.top, parts.bounds.right, parts.bounds.bottom} : highlight;
      // DrawFocusRect inverts pixels, so it comes after the fills and text, and a second call on
      // the same rectangle would remove it.
      DrawFocusRect(dc, &focusRect);
    }
  }
  if (itemResult & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_ITEMPOSTPAINT, dc, parts.bounds, index, 0, cdState, &cd);
}

// Column 0 is always left-aligned, whatever its format says. The padding comes off both sides, so
// a sub-item cell of 12 pixels or less has no room left and draws nothing.
void ListView::PaintSubItem(HDC dc, int index, int column, const RECT& cell, COLORREF text, COLORREF back, bool) {
  const std::string s = TextOf(index, column);
  if (s.empty()) return;
  RECT r = cell;
  r.left += column == 0 ? kLabelPad : kSubItemPad;
  r.right -= column == 0 ? kLabelPad : kSubItemPad;
  if (r.right <= r.left) return;
  UINT align = DT_LEFT;
  if (column > 0 && column < int(columns_.size())) {
    const int fmt = columns_[size_t(column)].fmt & LVCFMT_JUSTIFYMASK;
    if (fmt == LVCFMT_RIGHT) align = DT_RIGHT;
    if (fmt == LVCFMT_CENTER) align = DT_CENTER;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  DrawText(dc, s.c_str(), int(s.size()), &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Serves the icon, small icon and list views. Only the large icon view wraps its label, and the
// selection fills the whole label rectangle, unlike the text-wide highlight of a report row.
void ListView::PaintIconItem(HDC dc, int index, const ItemParts& parts, COLORREF text, COLORREF back, bool selected,
                             bool focused) {
  const Item& item = items_[size_t(index)];
  const bool large = View() == LVS_ICON;
  HIMAGELIST list = images_[large ? LVSIL_NORMAL : LVSIL_SMALL];
  const UINT stateImage = (item.state & LVIS_STATEIMAGEMASK) >> 12;
  if (images_[LVSIL_STATE] && stateImage)
    ImageList_Draw(images_[LVSIL_STATE], int(stateImage) - 1, dc, parts.state.left, parts.state.top, ILD_TRANSPARENT);
  const int image = ImageOf(index);
  if (list && image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    // Centres the icon in its rectangle: 32 pixels in a width of 76 start 22 pixels in.
    const int x = parts.icon.left + (parts.icon.right - parts.icon.left - cx) / 2;
    const int y = parts.icon.top + (parts.icon.bottom - parts.icon.top - cy) / 2;
    ImageList_Draw(list, image, dc, x, y,
                   (item.state & LVIS_OVERLAYMASK) | (selected && hasFocus_ ? ILD_BLEND50 : ILD_TRANSPARENT));
  }
  const std::string label = TextOf(index, 0);
  if (selected) Fill(dc, parts.label, back);
  RECT r = parts.label;
  r.left += kLabelPad;
  r.right -= kLabelPad;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  const UINT format = large ? (DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX | DT_EDITCONTROL)
                            : (DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  DrawText(dc, label.c_str(), int(label.size()), &r, format);
  if (focused) DrawFocusRect(dc, &parts.label);
}

void ListView::PaintGridLines(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, pen);
  const int top = HeaderHeight();
  // Each vertical line takes the last pixel column of its span and runs to the bottom of the
  // client area, past the last item.
  for (int i : ColumnOrder()) {
    const RECT span = ColumnSpan(i);
    MoveToEx(dc, span.right - 1, top, nullptr);
    LineTo(dc, span.right - 1, client.bottom);
  }
  // The minimum of 1 keeps the loop below from running forever on a zero row height. With a header
  // of 20 and rows of 17, the lines fall at 36, 53 and so on.
  const int rowH = std::max(1, RowHeight());
  for (int y = top + rowH - 1; y < client.bottom; y += rowH) {
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, client.right, y);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Returns a new one-image list that the control keeps no reference to, so the caller has to
// destroy it. upLeft may be null; otherwise it gets the client position of the image's corner. A
// bad index or a failed list gives nullptr.
HIMAGELIST ListView::CreateDragImage(int index, POINT* upLeft) {
  if (index < 0 || index >= Count()) return nullptr;
  const ItemParts parts = Parts(index);
  // The icon and the label, as the item shows them unselected.
  RECT area = parts.icon;
  UnionRect(&area, &parts.icon, &parts.label);
  if (View() != LVS_REPORT) area.right = std::min(area.right, LONG(parts.label.left + TextWidth(TextOf(index, 0)) + 4));
  // ImageList_Create and the bitmap need a real size, so empty rectangles still give 1 by 1.
  const int w = std::max(1, int(area.right - area.left)), h = std::max(1, int(area.bottom - area.top));
  HIMAGELIST list = ImageList_Create(w, h, ILC_COLOR32 | ILC_MASK, 1, 1);
  if (!list) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
  // Shifts the origin so that the client coordinates from Parts land inside the small bitmap:
  // area.left, area.top becomes 0, 0.
  SetViewportOrgEx(mem, -area.left, -area.top, nullptr);
  Fill(mem, area, bk_);
  HGDIOBJ oldFont = SelectObject(mem, tv::cc::ControlFont(font_));
  HIMAGELIST icons = images_[View() == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
  const int image = ImageOf(index);
  if (icons && image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(icons, &cx, &cy);
    ImageList_Draw(icons, image, mem, parts.icon.left + (parts.icon.right - parts.icon.left - cx) / 2,
                   parts.icon.top + (parts.icon.bottom - parts.icon.top - cy) / 2, ILD_TRANSPARENT);
  }
  PaintSubItem(mem, index, 0, parts.label, text_, bk_, false);
  SelectObject(mem, oldFont);
  SetViewportOrgEx(mem, 0, 0, nullptr);
  // The bitmap must leave the DC before ImageList_Add reads it.
  SelectObject(mem, oldBitmap);
  DeleteDC(mem);
  ImageList_Add(list, bitmap, nullptr);
  DeleteObject(bitmap);
  if (upLeft) *upLeft = POINT{area.left, area.top};
  return list;
}

}  // namespace tv::lv
