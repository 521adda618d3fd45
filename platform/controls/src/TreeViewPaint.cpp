// The tree view's geometry and drawing: one row per shown item, indented by
// level, with dotted lines, +/- buttons, the state image, the image and the
// label; custom draw lets the parent change or replace each item's drawing.
#include "TreeViewState.h"

#include "CommonControlsSupport.h"

#include <algorithm>

namespace tv::cc {

namespace {

constexpr int kImageGap = 3;   // between the images and the label
constexpr int kLabelPad = 2;   // left and right of the text inside the label
// Odd on purpose: half is 4, so the box runs from centre - 4 to centre + 4 and the sign has a true
// middle pixel.
constexpr int kButtonSize = 9;

// A null list gives 0, so a control without images needs no special case in the sums below.
int ImageWidth(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return cx;
}

int ImageHeight(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return cy;
}

// The index sits in bits 12 to 15 of the state, so 0x2000 gives 2. Index 0 means the item has no
// state image; callers test for > 0 before they reserve space or draw.
int StateImageIndex(const TreeNode* node) { return static_cast<int>((node->state & TVIS_STATEIMAGEMASK) >> 12); }

// Draws every second pixel, chosen by the parity of x + y in client coordinates and not by
// distance from the start, so pieces drawn by separate rows join without a double dot or gap. The
// far end is left out: a vertical line at x = 9 from y = 0 to 4 sets y = 1 and 3. If the x values
// differ the line is taken as horizontal and y2 is ignored.
void DottedLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y < std::max(y1, y2); ++y)
      if (((x1 + y) & 1) == 0) SetPixelV(dc, x1, y, colour);
  } else {
    for (int x = std::min(x1, x2); x < std::max(x1, x2); ++x)
      if (((x + y1) & 1) == 0) SetPixelV(dc, x, y1, colour);
  }
}

// LineTo leaves out the end pixel, so callers pass one past the last pixel they want. The old pen
// goes back into the DC before the new one is deleted, because a selected pen must not be deleted.
void SolidLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

// A height set explicitly wins. Otherwise the row fits the tallest of the font plus 3 pixels and
// the two image lists, then is rounded up to even unless TVS_NONEVENHEIGHT is set: a 16 pixel font
// without images gives 19, then 20.
int TreeView::ItemHeight() const {
  if (itemHeight_ > 0) return itemHeight_;
  int height = std::max<int>({ControlFontHeight(hwnd_, font_) + 3, ImageHeight(normal_), ImageHeight(state_)});
  // Odd heights would break the dotted lines from row to row.
  if (!(Style() & TVS_NONEVENHEIGHT)) height += height & 1;
  return height;
}

// Rounds down, so a partly shown last row is not counted: 105 pixels with 20 pixel rows give 5.
// The result is 0 when the client area is lower than one row.
int TreeView::PageItems() const {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  return std::max(0, static_cast<int>(rc.bottom - rc.top) / std::max(1, ItemHeight()));
}

// The root column, which holds the lines and buttons of top-level items, exists only when
// TVS_LINESATROOT comes with lines or buttons. With it, an indent of 19 and a Depth of 1 give (1 +
// 1) * 19 = 38.
int TreeView::LevelX(const TreeNode* node) const {
  const bool rootColumn = (Style() & TVS_LINESATROOT) && (Style() & (TVS_HASLINES | TVS_HASBUTTONS));
  return (Depth(node) + (rootColumn ? 1 : 0)) * indent_;
}

// Must add up the same columns as HitTest and ItemPainter::Images, or the label would be drawn and
// hit in different places. The gap belongs to the normal image, so a state image alone adds none.
int TreeView::ImagesWidth(TreeNode* node) const {
  int width = 0;
  if (state_ && StateImageIndex(node) > 0) width += ImageWidth(state_);
  if (normal_) width += ImageWidth(normal_) + kImageGap;
  return width;
}

// In client coordinates, across the full width. Index 5 with top_ 3 and 20 pixel rows gives y 40
// to 60; a row scrolled off the top gets a negative y.
RECT TreeView::RowRect(TreeNode* node) {
  RECT client;
  GetClientRect(hwnd_, &client);
  const int h = ItemHeight();
  const int y = (VisibleIndex(node) - top_) * h;
  return RECT{0, y, client.right, y + h};
}

// For callers outside a paint: looks up the row and text itself and borrows the window's DC only
// to measure.
RECT TreeView::LabelRect(TreeNode* node) {
  const RECT row = RowRect(node);
  const std::string text = TextOf(node);
  HDC dc = GetDC(hwnd_);
  const RECT label = LabelRect(node, row, text, dc);
  ReleaseDC(hwnd_, dc);
  return label;
}

RECT TreeView::LabelRect(TreeNode* node, const RECT& row, const std::string& text, HDC dc) {
  // The label is as wide as the text in the control's font, whatever font
  // a custom-drawing parent selected into dc.
  HGDIOBJ old = SelectObject(dc, ControlFont(font_));
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  // With no images, LevelX 38 and a text 50 wide the label runs from 38 to 38 + 50 + 4 = 92,
  // padding on both sides included.
  const int x = LevelX(node) + ImagesWidth(node);
  return RECT{x, row.top, x + size.cx + 2 * kLabelPad, row.bottom};
}

// Finds the row from y, then walks the columns from left to right in the order they are drawn:
// indent, state image, image, label. Outside the client area or below the last item it returns
// null, and flags says why; a point left or right of the label still returns the row's item.
TreeNode* TreeView::HitTest(POINT pt, UINT* flags) {
  RECT client;
  GetClientRect(hwnd_, &client);
  // Flags combine, so a point past a corner reports both sides, such as TVHT_ABOVE with
  // TVHT_TOLEFT.
  UINT outside = 0;
  if (pt.y < client.top) outside |= TVHT_ABOVE;
  if (pt.y >= client.bottom) outside |= TVHT_BELOW;
  if (pt.x < client.left) outside |= TVHT_TOLEFT;
  if (pt.x >= client.right) outside |= TVHT_TORIGHT;
  if (outside) {
    *flags = outside;
    return nullptr;
  }
  // Fetched before top_ is read, since Visible() may move top_ into range.
  const auto& list = Visible();
  // With top_ 3 and 20 pixel rows, y = 45 gives 3 + 2 = 5.
  const int index = top_ + pt.y / std::max(1, ItemHeight());
  if (index >= static_cast<int>(list.size())) {
    *flags = TVHT_NOWHERE;
    return nullptr;
  }
  TreeNode* node = list[index];
  const int level = LevelX(node);
  // Same condition as in ItemPainter::Button: top-level items have a button only with
  // TVS_LINESATROOT.
  const bool buttonColumn = (Style() & TVS_HASBUTTONS) && (node->parent != &root_ || (Style() & TVS_LINESATROOT));
  int x = level;
  // The whole indent column next to the item counts as the button, over the full row height, and
  // not just the 9 pixel box. Columns further left, and items without children, report the indent.
  if (pt.x < level) {
    *flags = (buttonColumn && pt.x >= level - indent_ && HasChildren(node)) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    return node;
  }
  if (state_ && StateImageIndex(node) > 0) {
    x += ImageWidth(state_);
    if (pt.x < x) return *flags = TVHT_ONITEMSTATEICON, node;
  }
  if (normal_) {
    x += ImageWidth(normal_) + kImageGap;
    if (pt.x < x) return *flags = TVHT_ONITEMICON, node;
  }
  const RECT label = LabelRect(node);
  *flags = pt.x < label.right ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
  return node;
}

// Stops where the last page is full: 30 items with 10 to a page allow 0 to 20. When everything
// fits the only position is 0. An unchanged position returns early and causes no repaint.
void TreeView::ScrollTo(int top) {
  const int count = static_cast<int>(Visible().size());
  top = std::clamp(top, 0, std::max(0, count - PageItems()));
  if (top == top_) return;
  top_ = top;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Reads visible_ as it stands and does not call Visible(), so the list should be up to date before
// the call.
void TreeView::UpdateScrollBar() {
  if (Style() & TVS_NOSCROLL) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // nMax is the last index, not the count: 30 items give 29. An empty list gives 0 and not -1.
  si.nMax = std::max(0, static_cast<int>(visible_.size()) - 1);
  si.nPage = static_cast<UINT>(PageItems());
  si.nPos = top_;
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

namespace {

// Draws the rows of one Paint call. Built with tree, dc and width; the other members are read from
// tree once, so all rows of the pass keep the same top and height even if the parent scrolls the
// control from a custom draw notification. tree must stay the first member, because the later
// initialisers use it.
struct ItemPainter {
  TreeView& tree;
  HDC dc;
  int width;  // of the client area
  int top = tree.top_;
  COLORREF lineColour = GetSysColor(COLOR_3DSHADOW);
  int height = tree.ItemHeight();

  // Middle of the indent column left of the item: with indent 19 and LevelX 19 this is 19 - 9 =
  // 10. Lines and Button share it, so the box sits on the line.
  int ButtonCentre(TreeNode* node) const { return tree.LevelX(node) - tree.indent_ / 2; }

  // Needs a node with a parent; never pass the root.
  bool HasNextSibling(TreeNode* node) const { return node->parent->children.back() != node; }

  // Draws only this row's share of the lines: a stub to the item, the vertical piece in its own
  // column, and one full-height piece for each ancestor that has a later sibling. Put together,
  // the rows form unbroken lines.
  void Lines(TreeNode* node, const RECT& row) {
    const bool atRoot = (tree.Style() & TVS_LINESATROOT) != 0;
    const int mid = row.top + height / 2;
    if (node->parent == &tree.root_ && !atRoot) return;
    const int cx = ButtonCentre(node);
    DottedLine(dc, cx, mid, tree.LevelX(node), mid, lineColour);
    const bool firstAtRoot = node->parent == &tree.root_ && tree.root_.children.front() == node;
    // The first top-level item has nothing above it, so its line starts at the middle; a last
    // child has nothing below, so its line ends there.
    DottedLine(dc, cx, firstAtRoot ? mid : row.top, cx, HasNextSibling(node) ? row.bottom : mid, lineColour);
    for (TreeNode* a = node->parent; a && a != &tree.root_; a = a->parent) {
      if (a->parent == &tree.root_ && !atRoot) break;
      if (HasNextSibling(a)) DottedLine(dc, ButtonCentre(a), row.top, ButtonCentre(a), row.bottom, lineColour);
    }
  }

  // Must run after Lines, since the filled box covers the dotted lines that cross it.
  void Button(TreeNode* node, const RECT& row) {
    if (node->parent == &tree.root_ && !(tree.Style() & TVS_LINESATROOT)) return;
    if (!tree.HasChildren(node)) return;
    const int cx = ButtonCentre(node), cy = row.top + height / 2;
    RECT box{cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1};
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_3DSHADOW));
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    // Five pixels, cx - 2 to cx + 2, as the end is left out. The horizontal stroke alone is the
    // minus; a collapsed item gets the vertical one too, which makes a plus.
    SolidLine(dc, cx - 2, cy, cx + 3, cy, sign);
    if (!(node->state & TVIS_EXPANDED)) SolidLine(dc, cx, cy - 2, cx, cy + 3, sign);
  }

  // Custom draw of one item: the parent's answer and the colours it chose.
  LRESULT CustomItem(DWORD stage, TreeNode* node, const RECT& row, NMTVCUSTOMDRAW& cd) {
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = row;
    cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(TreeView::ItemHandle(node));
    cd.nmcd.lItemlParam = node->param;
    cd.iLevel = tree.Depth(node);
    return tree.Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  }

  // index: the node's place in the visible list, which gives its row.
  void Item(TreeNode* node, int index, bool notifyItems, COLORREF text, COLORREF back) {
    const int y = (index - top) * height;
    const RECT row{0, y, width, y + height};
    const bool focused = GetFocus() == tree.hwnd_;
    // Whether the row looks selected. The caret item loses its highlight without focus unless
    // TVS_SHOWSELALWAYS is set; a drop target is highlighted in either case.
    const bool selected = (node == tree.caret_ && (focused || (tree.Style() & TVS_SHOWSELALWAYS))) ||
                          (node->state & TVIS_DROPHILITED);
    NMTVCUSTOMDRAW cd{};
    // Tells the parent about the caret item even when the highlight is hidden, so this can differ
    // from selected.
    cd.nmcd.uItemState = (node == tree.caret_ ? CDIS_SELECTED : 0) | (node == tree.caret_ && focused ? CDIS_FOCUS : 0);
    COLORREF labelText = text, labelBack = back;
    if (selected) {
      const bool strong = focused || (node->state & TVIS_DROPHILITED);
      labelText = strong ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text;
      labelBack = strong ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_3DFACE);
    }
    cd.clrText = labelText;
    cd.clrTextBk = labelBack;
    LRESULT answer = CDRF_DODEFAULT;
    // Saved before the parent is asked, so a font or colour it selects applies to this item only.
    // The restore below also runs when the parent drew the item itself.
    const int saved = SaveDC(dc);
    if (notifyItems) answer = CustomItem(CDDS_ITEMPREPAINT, node, row, cd);
    if (!(answer & CDRF_SKIPDEFAULT)) {
      if (tree.Style() & TVS_HASLINES) Lines(node, row);
      if (tree.Style() & TVS_HASBUTTONS) Button(node, row);
      Images(node, row, node == tree.caret_);
      // The label background is filled only if the row looks selected or the parent changed the
      // colour; otherwise Paint has already laid down the same one.
      Label(node, row, cd.clrText, cd.clrTextBk, selected || cd.clrTextBk != back, node == tree.caret_ && focused);
    }
    RestoreDC(dc, saved);
    if (notifyItems && (answer & CDRF_NOTIFYPOSTPAINT)) CustomItem(CDDS_ITEMPOSTPAINT, node, row, cd);
  }

  void Images(TreeNode* node, const RECT& row, bool selected) {
    int x = tree.LevelX(node);
    if (tree.state_ && StateImageIndex(node) > 0) {
      ImageList_Draw(tree.state_, StateImageIndex(node), dc, x, row.top + (height - ImageHeight(tree.state_)) / 2,
                     ILD_TRANSPARENT);
      x += ImageWidth(tree.state_);
    }
    if (tree.normal_) {
      // A negative index draws nothing, but ImagesWidth still reserves the column, so the label
      // does not move.
      const int image = tree.ImageOf(node, selected);
      if (image >= 0)
        ImageList_Draw(tree.normal_, image, dc, x, row.top + (height - ImageHeight(tree.normal_)) / 2,
                       ILD_TRANSPARENT | (node->state & TVIS_OVERLAYMASK));
    }
  }

  // The rectangle is measured in the control's font while the text is drawn in the font now in dc,
  // so a wider font chosen by the parent is clipped at the label's edge.
  void Label(TreeNode* node, const RECT& row, COLORREF text, COLORREF back, bool fill, bool focus) {
    const std::string s = tree.TextOf(node);
    const RECT label = tree.LabelRect(node, row, s, dc);
    if (fill) {
      HBRUSH brush = CreateSolidBrush(back);
      FillRect(dc, &label, brush);
      DeleteObject(brush);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    RECT inner = label;
    inner.left += kLabelPad;
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (focus) DrawFocusRect(dc, &label);
  }
};

}  // namespace

// Clears the background, offers the parent the whole drawing, then draws the shown rows. If the
// parent skips the default here, no items are drawn and no postpaint follows.
void TreeView::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  const COLORREF back = back_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : back_;
  const COLORREF text = fore_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : fore_;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  const LRESULT answer = Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  if (answer & CDRF_SKIPDEFAULT) return;
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(font_));
  const auto& list = Visible();  // may move top_ into range: before the painter takes it
  ItemPainter painter{*this, dc, static_cast<int>(client.right)};
  // One row more than the whole ones, for the row cut off at the bottom: 105 pixels of 20 pixel
  // rows need 6.
  const int last = std::min(static_cast<int>(list.size()), top_ + PageItems() + 1);
  // The list is the control's own: a parent that changes the tree while it
  // is drawn may shorten it.
  for (int i = painter.top; i < last && i < static_cast<int>(list.size()); ++i)
    painter.Item(list[i], i, (answer & CDRF_NOTIFYITEMDRAW) != 0, text, back);
  SelectObject(dc, oldFont);
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
    Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
  }
}

// Paints image and label into a bitmap on the window colour, then masks that colour out so that
// only the item itself shows while dragging. Returns null for a null node or when the list can't
// be created; the caller owns the list and must destroy it.
HIMAGELIST TreeView::CreateDragImage(TreeNode* node) {
  if (!node) return nullptr;
  const std::string text = TextOf(node);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ oldFont = SelectObject(mem, ControlFont(font_));
  SIZE size{};
  GetTextExtentPoint32(mem, text.c_str(), static_cast<int>(text.size()), &size);
  const int imageCx = normal_ ? ImageWidth(normal_) + kImageGap : 0;
  const int cx = imageCx + size.cx + 2 * kLabelPad;
  const int cy = ItemHeight();
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
  // bitmap without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
  RECT all{0, 0, cx, cy};
  FillRect(mem, &all, GetSysColorBrush(COLOR_WINDOW));
  if (normal_) {
    const int image = ImageOf(node, false);
    if (image >= 0) ImageList_Draw(normal_, image, mem, 0, (cy - ImageHeight(normal_)) / 2, ILD_TRANSPARENT);
  }
  SetBkMode(mem, TRANSPARENT);
  SetTextColor(mem, GetSysColor(COLOR_WINDOWTEXT));
  RECT label{imageCx + kLabelPad, 0, cx, cy};
  DrawText(mem, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The bitmap must leave the memory DC before ImageList_AddMasked can use it, and the font before
  // the DC is deleted.
  SelectObject(mem, oldBitmap);
  SelectObject(mem, oldFont);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, 1, 1);
  if (list) ImageList_AddMasked(list, bitmap, GetSysColor(COLOR_WINDOW));
  DeleteObject(bitmap);
  return list;
}

}  // namespace tv::cc
