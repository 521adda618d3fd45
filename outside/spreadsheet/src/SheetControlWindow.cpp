// The control's window: the sheet painted with its heading bands, the mouse
// selecting cells, the key-down event, the context menu and the clipboard.
#include "spreadsheet/SheetControl.h"

#include "SheetDrawing.h"
#include "controls/CommonDialogs.h"

#include <algorithm>
#include <cstring>

namespace spreadsheet {
namespace {

// Handles the window's messages, turning mouse and scroll input into changes of the selection, the
// active cell and the first visible row and column, then painting from that state. topRow_ and
// leftCol_ set the origin of the view. CellAt and Paint must walk the same layout, with the same
// bands, row height, skipped hidden columns and ShownWidth, or a click lands on another cell than
// the one seen. Changes end in Redraw, which updates the scroll bars and asks for a new WM_PAINT.
constexpr int kScreenDpi = 96;
constexpr int kRowBand = 32;  // pixels: the row numbers at the left
constexpr int kHeadBand = 18;  // pixels: the column headings on top
constexpr int kRowPixels = kRowHeight * kScreenDpi / 1440;
constexpr UINT kMenuCopy = 1;
constexpr UINT kMenuExport = 2;

// A text's need on the screen also leaves room for the grid line.
constexpr int kScreenSlack = 1440 / kScreenDpi;

// Rounds down: at 96 dots per inch a pixel is 15 twips, so 100 twips give 6 pixels.
int Pixels(int twips) { return twips * kScreenDpi / 1440; }

// Letters count from 1 without a zero digit, hence the col - 1. For 28, 27 % 26 gives B and 27 /
// 26 leaves 1, which gives A: "AB". 26 gives "Z", and 0 an empty text.
std::string ColumnLetters(long col) {
  std::string letters;
  for (; col > 0; col = (col - 1) / 26) letters.insert(letters.begin(), char('A' + (col - 1) % 26));
  return letters;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

LRESULT CSheetControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Without this answer a dialog would keep the arrow keys and characters for its own
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: FireKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: OnMouseDown(lParam, wParam); return 0;
    case WM_MOUSEMOVE:
      if (dragging_) OnMouseDrag(lParam);
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) ReleaseCapture();
      dragging_ = false;
      return 0;
    case WM_RBUTTONUP: ShowContextMenu(lParam); return 0;
    case WM_CREATE: ShowScrollBar(m_hWnd, SB_BOTH, TRUE); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, wParam); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, wParam); return 0;
    case WM_MOUSEWHEEL: {
      const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
      // A notch away from the user is positive and moves three rows up: from row 10 to 7, and from
      // row 2 to 1 through the clamp.
      topRow_ = std::clamp(topRow_ - 3L * notches, 1L, kMaxRows);
      Redraw();
      return 0;
    }
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return ActiveXControl::WindowProc(message, wParam, lParam);
  }
}

// The host's sink sees the key first and may take it by setting it to 0.
void CSheetControl::FireKeyDown(UINT key) {
  SHORT code = static_cast<SHORT>(key);
  // The modifiers add up as bits: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift gives 3. A negative
  // GetKeyState means the key is down.
  SHORT shift = static_cast<SHORT>((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                                   (GetKeyState(VK_MENU) < 0 ? 4 : 0));
  VARIANTARG keyArg{}, shiftArg{};
  keyArg.vt = VT_I2 | VT_BYREF;
  keyArg.piVal = &code;
  shiftArg.vt = VT_I2;
  shiftArg.iVal = shift;
  FireEvent(kKeyDownEvent, {keyArg, shiftArg});
}

// The sheet's widths are kept as set; a person reading the sheet sees every
// heading and text whole, as the print shows them.
int CSheetControl::ShownWidth(long col) const {
  if (col < 1 || col > kMaxColumns) return 0;
  // Measuring a column goes through its texts, so the width is kept until Invoke empties the
  // cache. -1 marks a column not yet measured, and index 0 is unused. Code that changes a text,
  // font or width outside Invoke must clear the cache as well.
  if (shownWidths_.empty()) shownWidths_.assign(kMaxColumns + 1, -1);
  int& width = shownWidths_[col];
  if (width < 0) {
    const SheetFont band = grid_.Look(0, 0).font;  // the heading band's
    width = WholeTextWidth(grid_, col, &band, 1, grid_.LastRow(), kScreenDpi, kScreenSlack);
  }
  return width;
}

// Row 0 stands for the heading band and column 0 for the row numbers. The result is false in the
// corner where they meet, right of the last column and below the last row. A point at y 18 is the
// first pixel of topRow_.
bool CSheetControl::CellAt(POINT pt, long& row, long& col) const {
  row = pt.y < kHeadBand ? 0 : topRow_ + (pt.y - kHeadBand) / kRowPixels;
  col = -1;
  if (pt.x < kRowBand) {
    col = 0;
  } else {
    int x = kRowBand;
    for (long c = leftCol_; c <= kMaxColumns; ++c) {
      if (grid_.IsHidden(c)) continue;
      x += Pixels(ShownWidth(c));
      if (pt.x < x) {
        col = c;
        break;
      }
    }
  }
  return col >= 0 && row <= kMaxRows && !(row == 0 && col == 0);
}

void CSheetControl::OnMouseDown(LPARAM lParam, WPARAM keys) {
  SetFocus(m_hWnd);
  long row = 0, col = 0;
  if (!CellAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, row, col)) return;
  // A heading band selects the whole column or row.
  const SheetRange clicked{row == 0 ? -1 : row, col == 0 ? -1 : col, row == 0 ? -1 : row, col == 0 ? -1 : col};
  // Shift stretches the latest range between the active cell and the click: active row 5, column 4
  // and a click at row 2, column 6 give rows 2 to 5, columns 4 to 6. Shift on a heading falls
  // through to the cases below.
  if ((keys & MK_SHIFT) && !selection_.empty() && row > 0 && col > 0) {
    selection_.back() = SheetRange{std::min(activeRow_, row), std::min(activeCol_, col), std::max(activeRow_, row),
                                   std::max(activeCol_, col)};
  } else if ((keys & MK_CONTROL) && selectionMode_ == 1) {
    selection_.push_back(clicked);
  } else {
    selection_ = {clicked};
  }
  // A Shift-click leaves the active cell alone, so it stays the fixed corner for the next
  // Shift-click or drag.
  if (row > 0 && col > 0 && !(keys & MK_SHIFT)) activeRow_ = row, activeCol_ = col;
  dragging_ = row > 0 && col > 0;
  // With the mouse captured, the button's release reaches this window even outside its edges, and
  // dragging_ gets cleared.
  if (dragging_) SetCapture(m_hWnd);
  Redraw();
}

void CSheetControl::OnMouseDrag(LPARAM lParam) {
  long row = 0, col = 0;
  // Under capture the pointer can be left of or above the window, so the coordinates are signed.
  // Over a band or outside the cells the last range is kept.
  if (!CellAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, row, col) || row < 1 ||
      col < 1 || selection_.empty())
    return;
  const SheetRange spanned{std::min(activeRow_, row), std::min(activeCol_, col), std::max(activeRow_, row),
                           std::max(activeCol_, col)};
  // Many moves stay within one cell, and these need no repaint.
  if (selection_.back() == spanned) return;
  selection_.back() = spanned;
  Redraw();
}

void CSheetControl::ShowContextMenu(LPARAM lParam) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kMenuCopy, "&Kopier");
  AppendMenu(menu, MF_STRING, kMenuExport, "&Eksporter til regneark...");
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(m_hWnd, &pt);
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND; 0 means the menu was
  // dismissed, and neither action runs.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr));
  DestroyMenu(menu);
  if (chosen == kMenuCopy) CopySelection();
  if (chosen == kMenuExport) ExportThroughDialog();
}

void CSheetControl::ExportThroughDialog() {
  char path[MAX_PATH] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_hWnd;
  // The list of filters ends with two zeros: the one written here and the literal's own.
  ofn.lpstrFilter = "Regneark (*.xlsx)\0*.xlsx\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrDefExt = "xlsx";
  ofn.lpstrTitle = "Eksporter til regneark";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileName(&ofn)) return;
  if (!ExportXlsx(path)) {
    const std::string text = std::string("Kunne ikke skrive ") + path;
    MessageBox(m_hWnd, text.c_str(), "Eksporter til regneark", MB_OK | MB_ICONEXCLAMATION);
  }
}

// Rows scroll one at a time, columns one visible column at a time; the
// ranges reach a little past the cells in use.
void CSheetControl::OnScroll(int bar, WPARAM wParam) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_ALL brings nTrackPos, the full 32-bit position; the message itself carries just 16 bits of
  // it.
  info.fMask = SIF_ALL;
  GetScrollInfo(m_hWnd, bar, &info);
  long& first = bar == SB_VERT ? topRow_ : leftCol_;
  const long limit = bar == SB_VERT ? kMaxRows : kMaxColumns;
  const long page = std::max(1L, static_cast<long>(info.nPage));
  switch (LOWORD(wParam)) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: first = info.nTrackPos; break;
    case SB_TOP: first = 1; break;
    case SB_BOTTOM: first = info.nMax; break;
    default: return;
  }
  first = std::clamp(first, 1L, limit);
  // Stepping left onto a hidden column would show no change, so the step goes on: from 5 with
  // column 4 hidden it ends at 3.
  if (bar == SB_HORZ)
    while (first > 1 && grid_.IsHidden(first) && LOWORD(wParam) == SB_LINEUP) --first;
  Redraw();
}

void CSheetControl::UpdateScrollBars() {
  if (!m_hWnd) return;
  RECT client;
  GetClientRect(m_hWnd, &client);
  SCROLLINFO rows{};
  rows.cbSize = sizeof rows;
  rows.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  rows.nMin = 1;
  rows.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.bottom - kHeadBand) / kRowPixels));
  // Windows lets the thumb reach nMax - nPage + 1. With last row 20, top row 1 and a page of 10,
  // nMax is 30 and the last position 21, one row past the cells in use. Counting topRow_ in keeps
  // the position valid when the view is already further down.
  rows.nMax = static_cast<int>(std::max(grid_.LastRow() + 1, topRow_) + static_cast<long>(rows.nPage) - 1);
  rows.nPos = static_cast<int>(topRow_);
  SetScrollInfo(m_hWnd, SB_VERT, &rows, TRUE);
  SCROLLINFO cols = rows;
  cols.nMin = 1;
  cols.nPage = 1;
  cols.nMax = static_cast<int>(std::max({grid_.LastColumn(), leftCol_, 1L}));
  cols.nPos = static_cast<int>(leftCol_);
  SetScrollInfo(m_hWnd, SB_HORZ, &cols, TRUE);
}

// Cells are parted by tabs and rows end in CR LF, the form spreadsheets paste. Hidden columns
// leave no empty field: with column 2 hidden, columns 1 to 3 give two texts and one tab.
std::string CSheetControl::SelectionText() const {
  std::string text;
  const long lastRow = grid_.LastRow(), lastCol = grid_.LastColumn();
  for (const SheetRange& range : selection_) {
    // Whole rows or columns stop at the cells in use.
    const long row1 = range.AllRows() ? 1 : range.row1, row2 = range.AllRows() ? lastRow : range.row2;
    const long col1 = range.AllColumns() ? 1 : range.col1, col2 = range.AllColumns() ? lastCol : range.col2;
    for (long row = row1; row <= row2; ++row) {
      bool first = true;
      for (long col = col1; col <= col2; ++col) {
        if (grid_.IsHidden(col)) continue;
        if (!first) text += '\t';
        first = false;
        text += grid_.DisplayText(row, col);
      }
      text += "\r\n";
    }
  }
  return text;
}

BOOL CSheetControl::CopySelection() {
  const std::string text = SelectionText();
  if (!OpenClipboard(m_hWnd)) return FALSE;
  EmptyClipboard();
  // One byte more than the text, for the zero that ends CF_TEXT.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  BOOL done = FALSE;
  if (memory) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    done = SetClipboardData(CF_TEXT, memory) != nullptr;
    // After a successful SetClipboardData the system owns the memory, so it is freed here only on
    // failure.
    if (!done) GlobalFree(memory);
  }
  CloseClipboard();
  return done;
}

void CSheetControl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client;
  GetClientRect(m_hWnd, &client);
  Fill(dc, client, static_cast<COLORREF>(colour_));
  const COLORREF band = RGB(224, 224, 224), grid = RGB(192, 192, 192), chosen = RGB(204, 220, 244);
  Fill(dc, RECT{0, 0, client.right, kHeadBand}, band);
  Fill(dc, RECT{0, 0, kRowBand, client.bottom}, band);
  HPEN gridPen = CreatePen(PS_SOLID, 1, grid);
  HGDIOBJ oldPen = SelectObject(dc, gridPen);
  SheetLook bandLook = grid_.Look(0, 0);
  // Centred both ways and black, whatever look the grid gives for row 0, column 0.
  bandLook.horizontal = 2, bandLook.vertical = 1, bandLook.font.colour = 0;

  // The extra row covers one that is cut off by the lower edge.
  const long rowsShown = (client.bottom - kHeadBand) / kRowPixels + 1;
  for (long i = 0; i < rowsShown && topRow_ + i <= kMaxRows; ++i) {
    const long row = topRow_ + i;
    const int y = kHeadBand + static_cast<int>(i) * kRowPixels;
    DrawCellText(dc, RECT{0, y, kRowBand, y + kRowPixels}, std::to_string(row), false, bandLook, kScreenDpi);
    Line(dc, 0, y + kRowPixels - 1, client.right, y + kRowPixels - 1);
  }
  int x = kRowBand;
  for (long col = leftCol_; col <= kMaxColumns && x < client.right; ++col) {
    if (grid_.IsHidden(col)) continue;
    const int right = x + Pixels(ShownWidth(col));
    const std::string heading = grid_.Heading(col);
    DrawCellText(dc, RECT{x, 0, right, kHeadBand}, heading.empty() ? ColumnLetters(col) : heading, false, bandLook,
                 kScreenDpi);
    for (long i = 0; i < rowsShown && topRow_ + i <= kMaxRows; ++i) {
      const long row = topRow_ + i;
      const int y = kHeadBand + static_cast<int>(i) * kRowPixels;
      // One pixel is left free at the right and the bottom, so the selection colour doesn't cover
      // the grid lines.
      const RECT box{x, y, right - 1, y + kRowPixels - 1};
      const bool selected = std::any_of(selection_.begin(), selection_.end(),
                                        [&](const SheetRange& r) { return r.Contains(row, col); });
      if (selected) Fill(dc, box, chosen);
      const SheetCell& cell = grid_.Cell(row, col);
      DrawCellText(dc, box, grid_.DisplayText(row, col), cell.kind == SheetCell::Kind::Number, grid_.Look(row, col),
                   kScreenDpi);
      if (row == activeRow_ && col == activeCol_) {
        // The empty brush keeps Rectangle from painting over the text just drawn. The grid pen is
        // selected again before the active pen is deleted, since GDI can't delete an object in
        // use.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        HPEN activePen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
        SelectObject(dc, activePen);
        Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1);
        SelectObject(dc, gridPen);
        DeleteObject(activePen);
        SelectObject(dc, oldBrush);
      }
    }
    Line(dc, right - 1, 0, right - 1, client.bottom);
    x = right;
  }
  Line(dc, 0, kHeadBand - 1, client.right, kHeadBand - 1);
  Line(dc, kRowBand - 1, 0, kRowBand - 1, client.bottom);
  SelectObject(dc, oldPen);
  DeleteObject(gridPen);
  EndPaint(m_hWnd, &ps);
}

}  // namespace spreadsheet
