/*
 * Implements an owner-drawn list box whose items are pointers to CField rows, shown in columns
 * below a title strip. The strip is cut out of the non-client area and reported as client area, so
 * its mouse messages arrive with negative y values. The low words of m_columns hold the column
 * widths, on which drawing, hit testing, tips and in-place editors all rely. InitColumns must run
 * before titles and widths take effect. Clicks either sort, resize, edit or drag, and the parent
 * learns of them through WM_COMMAND after m_target has been filled for cell events.
 */
#include "DynaTabList.h"

#include "ComboInLine.h"
#include "EditInLine.h"
#include "ListSelection.h"

#include "framework/WaitCursor.h"
#include "win32/WinModule.h"

#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CDynaTabList, CListBox)

HCURSOR DynaTabListCursor(int id) {
  // Each cursor is loaded at first use and kept: 16203 goes to slot 0, 16206 to slot 3. A failed
  // load leaves the slot null and is tried again on the next call.
  static HCURSOR cursors[4] = {};
  if (id < 16203 || id > 16206) return nullptr;
  HCURSOR& cursor = cursors[id - 16203];
  if (!cursor) cursor = ::LoadCursor(tv::ThisModule(), MAKEINTRESOURCE(id));
  return cursor;
}

BEGIN_MESSAGE_MAP(CDynaTabList, CListBox)
  ON_WM_NCCALCSIZE()
  ON_WM_NCHITTEST()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_CHAR()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Sort-column texts of only digits, signs and points compare as numbers.
bool IsNumberText(const CString& text) {
  // An empty text passes too, and atoi then makes it 0, so empty cells sort among the numbers.
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

int CompareTexts(CString a, CString b) {
  if (IsNumberText(a) && IsNumberText(b)) {
    const int x = std::atoi(a), y = std::atoi(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  a.MakeLower();
  b.MakeLower();
  const int n = std::min(a.GetLength(), b.GetLength());
  for (int i = 0; i < n; ++i) {
    // Compared as unsigned, so that characters above 127 sort after the ASCII ones instead of
    // before them.
    const auto x = (unsigned char)a[i], y = (unsigned char)b[i];
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the beginning of the other, the shorter comes first: "ab" before "abc".
  return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}

}  // namespace

CDynaTabList::CDynaTabList() {
  m_title.SetRow((DWORD)-1, 0, (LPCSTR*)nullptr);
  // One entry exists from the start because SetEqualColumnWidths reads m_columns[0] while there
  // are no columns, for instance on a size message before InitColumns.
  m_columns.Add(0);
  m_kinds.Add(0);
  m_markers.Create(16202, 16, 2, RGB(255, 255, 255));
}

CDynaTabList::~CDynaTabList() { delete m_pFont; }

// ---- set-up ----------------------------------------------------------------

void CDynaTabList::InitColumns(int count) {
  if (GetStyle() & LBS_SORT) m_nSortColumn = 0;
  delete m_pFont;
  m_pFont = new CFont;
  m_pFont->CreateFont(-6, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  // Must be set before SetTitles, which lays out as many columns as this says.
  m_nColumns = count;
  SetupTooltip();
  SetTitles(1, "");
  // The frame is computed again, so the title strip takes its place; the
  // window keeps its size.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CDynaTabList::SetupTooltip() {
  // A second InitColumns would otherwise create the tooltip on top of an existing window.
  if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
  m_tooltip.Create(this, TTS_ALWAYSTIP);
  m_tooltip.m_pList = this;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  // The tool is identified by the list's window handle, and the tooltip subclasses that window to
  // see its mouse messages without any relaying.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent() ? GetParent()->GetSafeHwnd() : m_hWnd;
  info.uId = (UINT_PTR)m_hWnd;
  info.lpszText = const_cast<LPSTR>(" ");
  m_tooltip.AddTool(&info);
  m_tooltip.SetDelayTime(15000);
}

void CDynaTabList::SetTitles(int count, LPCSTR title0, ...) {
  va_list args;
  va_start(args, title0);
  SetTitlesV(count, title0, args);
  va_end(args);
}

void CDynaTabList::SetTitlesV(int count, LPCSTR title0, va_list args) {
  std::vector<LPCSTR> texts;
  // The first title is a named parameter and the rest come from the argument list, so count must
  // not exceed the number of titles passed.
  for (int i = 0; i < count; ++i) texts.push_back(i == 0 ? title0 : va_arg(args, LPCSTR));
  m_title.SetRow((DWORD)-1, count, texts.data());
  if (m_nColumns == 0) return;
  for (int i = 0; i < m_nColumns; ++i) {
    // Resets width, flag and editor kind of every column, so individual widths and kinds have to
    // be set after the titles.
    m_columns.SetAtGrow(i, MAKELONG(0, 1));
    m_kinds.SetAtGrow(i, DTL_KIND_EDIT);
  }
  SetEqualColumnWidths();
}

void CDynaTabList::SetEqualColumnWidths() {
  CRect title;
  GetTitleRect(&title);
  const int width = std::max(0, title.Width());
  if (m_nColumns == 0) {
    m_columns[0] = MAKELONG(width, HIWORD(m_columns[0]));
  } else {
    const int each = width / m_nColumns;
    for (int i = 0; i < m_nColumns; ++i) {
      // The last column takes the pixels lost in the division: a width of 100 over three columns
      // gives 33, 33 and 34.
      const int w = each + (i == m_nColumns - 1 ? width % m_nColumns : 0);
      m_columns.SetAtGrow(i, MAKELONG(w, i < m_columns.GetSize() ? HIWORD(m_columns[i]) : 0));
    }
    FitLastColumn();
  }
  if (m_hWnd) Invalidate();
}

// A width given for the last column lasts only if the others leave no room, because FitLastColumn
// recomputes it.
void CDynaTabList::SetColumnWidth(int col, WORD width) {
  m_columns[col] = MAKELONG(width, HIWORD(m_columns[col]));
  FitLastColumn();
  Invalidate();
}

void CDynaTabList::FitLastColumn() {
  if (m_nColumns == 0) return;
  CRect title;
  GetTitleRect(&title);
  int rest = title.Width();
  for (int i = 0; i < m_nColumns - 1; ++i) rest -= LOWORD(m_columns[i]);
  // The last column gets what the others leave: in a width of 300, columns of 120 and 100 leave
  // 80. If nothing is left it keeps its old width, as a negative number would wrap in the 16-bit
  // word.
  if (rest >= 1) m_columns[m_nColumns - 1] = MAKELONG(rest, HIWORD(m_columns[m_nColumns - 1]));
}

BOOL CDynaTabList::SetAutoDelete(BOOL autoDelete) {
  const BOOL old = m_bAutoDelete;
  m_bAutoDelete = autoDelete;
  return old;
}

BOOL CDynaTabList::ShowGrid(BOOL grid) {
  const BOOL old = m_bGrid;
  m_bGrid = grid;
  Invalidate();
  return old;
}

// ---- rows ------------------------------------------------------------------

int CDynaTabList::AddRow(DWORD item, int count, LPCSTR col0, ...) {
  // The unique_ptr owns the row until the list has accepted it, so a failed AddString frees it.
  auto row = std::make_unique<CField>();
  va_list args;
  va_start(args, col0);
  row->SetRowV(item, count, col0, args);
  va_end(args);
  row->ApplyColumnFlags(m_columns);
  // The list stores the pointer itself as item data, not a string. In a sorted list CompareItem
  // runs during this call, so the row must be completely filled by now.
  const int index = AddString((LPCSTR)row.get());
  if (index >= 0) row.release();
  return index;
}

// The list takes the row over only on success; with a negative result it still belongs to the
// caller.
int CDynaTabList::AddField(CField* row) {
  row->ApplyColumnFlags(m_columns);
  return AddString((LPCSTR)row);
}

int CDynaTabList::InsertRow(int index, DWORD item, int count, LPCSTR col0, ...) {
  auto row = std::make_unique<CField>();
  va_list args;
  va_start(args, col0);
  row->SetRowV(item, count, col0, args);
  va_end(args);
  // InsertString puts the row at the given index even in a sorted list.
  const int at = InsertString(index, (LPCSTR)row.get());
  if (at >= 0) row.release();
  return at;
}

int CDynaTabList::GetField(int item, CField*& row) {
  // This also catches the -1 that stands for no selection. The caller's row pointer is left
  // untouched then.
  if (item < 0 || item >= GetCount()) return -1;
  row = static_cast<CField*>(GetItemDataPtr(item));
  return row ? item : -1;
}

int CDynaTabList::GetCellText(int item, int col, CString& text) {
  CField* row = nullptr;
  if (GetField(item, row) < 0) return -1;
  row->GetColumnText(col, text);
  return item;
}

int CDynaTabList::GetSelectedField(CField*& row) {
  int item = -1;
  if (IsMultiSelect()) {
    // In a multiple-selection list a row is returned only when exactly one is selected.
    if (GetSelCount() != 1 || GetSelItems(1, &item) != 1) return -1;
  } else {
    item = GetCurSel();
  }
  return GetField(item, row);
}

void CDynaTabList::SetCurrent(int item) {
  CField* row = nullptr;
  if (GetField(item, row) < 0) return;
  // A copy rather than a pointer, so the current row outlives the removal of its item.
  m_current = *row;
  m_bCurrentValid = TRUE;
}

int CDynaTabList::SelectRow(int item) {
  if (IsMultiSelect() || item < 0 || item >= GetCount()) return -1;
  SetCurSel(item);
  SetCurrent(item);
  return item;
}

int CDynaTabList::SetRowSelection(int item, BOOL select) {
  if (!IsMultiSelect() || item < 0 || item >= GetCount()) return -1;
  SetSel(item, select);
  int only = -1;
  // The current row follows the selection only while a single row is selected; with none or
  // several it stays at its last value.
  if (GetSelCount() == 1 && GetSelItems(1, &only) == 1) SetCurrent(only);
  return item;
}

void CDynaTabList::SetTarget(CField* row, int item, int col, const CString& oldText, const CString& newText) {
  m_target.m_pField = row;
  m_target.m_nItem = item;
  m_target.m_nColumn = col;
  m_target.m_strOldText = oldText;
  m_target.m_strNewText = newText;
}

void CDynaTabList::FillTarget(int item, int col) {
  CField* row = nullptr;
  // The result may be ignored: for an invalid item row stays null, and the target gets empty
  // texts.
  GetField(item, row);
  CString text;
  if (row) row->GetColumnText(col, text);
  SetTarget(row, item, col, text, text);
}

void CDynaTabList::Notify(WORD code) {
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), (LPARAM)m_hWnd);
}

// ---- owner drawing ---------------------------------------------------------

void CDynaTabList::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = m_nItemHeight; }

void CDynaTabList::DeleteItem(LPDELETEITEMSTRUCT dis) {
  // Runs for each item the list box drops, including during ResetContent, which is why Resort
  // switches m_bAutoDelete off.
  if (m_bAutoDelete) delete reinterpret_cast<CField*>(dis->itemData);
}

int CDynaTabList::CompareItem(LPCOMPAREITEMSTRUCT cis) {
  auto* a = reinterpret_cast<CField*>(cis->itemData1);
  auto* b = reinterpret_cast<CField*>(cis->itemData2);
  if (!a || !b) return 0;
  if (m_bSortByItem) {
    // The cast to LONG turns the item value (DWORD)-1 into -1, and such rows go to the end: 5
    // sorts before -1.
    const long x = (long)(LONG)a->GetItemData(), y = (long)(LONG)b->GetItemData();
    if (x == y) return 0;
    if (x == -1) return 1;
    if (y == -1) return -1;
    return x < y ? -1 : 1;
  }
  const int col = m_nSortColumn < 0 ? 0 : m_nSortColumn;
  CString ta, tb;
  a->GetColumnText(col, ta);
  b->GetColumnText(col, tb);
  return CompareTexts(ta, tb);
}

void CDynaTabList::DrawItem(LPDRAWITEMSTRUCT dis) {
  // An empty list can ask for drawing with item -1.
  if ((int)dis->itemID < 0) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CFont* old = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  // Pure focus changes draw nothing.
  if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) DrawRow(dc, (int)dis->itemID, (dis->itemState & ODS_SELECTED) != 0);
  if (old) dc->SelectObject(old);
}

void CDynaTabList::DrawRow(CDC* dc, int item, BOOL selected) {
  CField* row = nullptr;
  if (GetField(item, row) < 0) return;
  CRect rect;
  GetItemRect(item, &rect);
  CPen grid(PS_SOLID, 1, RGB(192, 192, 192));
  CPen* oldPen = dc->SelectObject(&grid);
  dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  for (int i = 0; i < m_nColumns; ++i) {
    const int left = ColumnLeft(i), right = left + LOWORD(m_columns[i]);
    // The first column's text starts 16 pixels in, the others' 6. IsShortened measures with the
    // same margins, so both must change together.
    CRect text(left + (i == 0 ? 16 : 6), rect.top, right, rect.bottom);
    if (m_bGrid) {
      dc->MoveTo(left, rect.top);
      dc->LineTo(right, rect.top);
      dc->LineTo(right, rect.bottom);
      // The left side is not drawn, since the right edge of the previous column already forms it.
      dc->LineTo(left, rect.bottom);
    }
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    row->Draw(this, dc, i, &text);
  }
  // The pen is deselected before it is destroyed at the end of this method.
  dc->SelectObject(oldPen);
}

// The caller owns the returned font. Null means that there is no base font or that creation
// failed, and callers then go on with the normal font.
CFont* CDynaTabList::MakeBoldFont() {
  LOGFONT lf{};
  if (!m_pFont || !m_pFont->GetLogFont(&lf)) return nullptr;
  lf.lfWeight = FW_BOLD;
  auto bold = std::make_unique<CFont>();
  return bold->CreateFontIndirect(&lf) ? bold.release() : nullptr;
}

// Expects a window DC as OnPaint supplies it: y counts from the window's top edge, not from the
// client area below the strip.
void CDynaTabList::DrawTitleRow(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  CRect rect = client;
  rect.OffsetRect(1, 1);
  rect.bottom = rect.top + m_nTitleHeight + 1;
  CFont* oldFont = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  int x = 0;
  for (int i = 0; i < m_nColumns; ++i) {
    // Only the first column adds one pixel, and the running x carries it on: widths of 50 and 60
    // end at 51 and 111.
    const int next = i == 0 ? LOWORD(m_columns[0]) + 1 : x + LOWORD(m_columns[i]);
    CRect cell(x, rect.top, next + 1, rect.bottom);
    cell.OffsetRect(1, 0);
    const BOOL pressed = i == m_nSortColumn;
    CBrush fill(::GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    CBrush* oldBrush = dc->SelectObject(&fill);
    dc->Rectangle(&cell);
    dc->SelectObject(oldBrush);
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    // The sort column looks pressed with a shadow along its left and top edges. Other captions are
    // white there and get the shadow at the bottom and right.
    CPen* oldPen = dc->SelectObject(pressed ? &shadow : &white);
    dc->MoveTo(cell.left + 1, cell.bottom - 2);
    dc->LineTo(cell.left + 1, cell.top + 1);
    dc->LineTo(pressed ? cell.right - 1 : cell.right - 2, cell.top + 1);
    if (!pressed) {
      dc->SelectObject(&shadow);
      dc->MoveTo(cell.left + 1, cell.bottom - 2);
      dc->LineTo(cell.right - 2, cell.bottom - 2);
      dc->LineTo(cell.right - 2, cell.top);
    }
    dc->SelectObject(oldPen);
    std::unique_ptr<CFont> bold(pressed ? MakeBoldFont() : nullptr);
    if (bold) dc->SelectObject(bold.get());
    const COLORREF oldColor =
        dc->SetTextColor(::GetSysColor(pressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    CRect caption = cell;
    caption.top += 2;
    m_title.Draw(this, dc, i, &caption);
    dc->SetTextColor(oldColor);
    // Takes the bold font out of the DC before its unique_ptr deletes it at the end of this pass.
    if (m_pFont) dc->SelectObject(m_pFont);
    x = next;
  }
  if (oldFont) dc->SelectObject(oldFont);
}

// ---- geometry --------------------------------------------------------------

void CDynaTabList::GetTitleRect(RECT* rect) {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  *rect = CRect(client.left, -m_nTitleHeight, client.right, 0);
}

BOOL CDynaTabList::PtInTitle(POINT* point) {
  CRect title;
  GetTitleRect(&title);
  return title.PtInRect(*point);
}

int CDynaTabList::ColumnLeft(int col) {
  CRect title;
  GetTitleRect(&title);
  int x = title.left;
  for (int i = 0; i < col && i < m_columns.GetSize(); ++i) x += LOWORD(m_columns[i]);
  return x;
}

int CDynaTabList::ColumnAt(POINT point) {
  CRect area;
  GetClientRect(&area);
  // The strip is included, so one method serves titles and cells alike.
  area.top = -m_nTitleHeight;
  if (!area.PtInRect(point)) return -1;
  int x = ColumnLeft(0);
  for (int i = 0; i < m_nColumns; ++i) {
    const int w = LOWORD(m_columns[i]);
    // A point exactly on a boundary belongs to the column on its right.
    if (point.x >= x && point.x < x + w) return i;
    x += w;
  }
  return -1;
}

int CDynaTabList::TitleColumnAt(POINT point) { return PtInTitle(&point) ? ColumnAt(point) : -1; }

int CDynaTabList::ItemAt(POINT point) {
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return -1;
  BOOL outside = FALSE;
  const int item = (int)ItemFromPoint(CPoint(point), outside);
  // ItemFromPoint names the nearest item even for a point below the last row, so the outside flag
  // decides; the count covers an empty list.
  return outside || item >= GetCount() ? -1 : item;
}

void CDynaTabList::GetCellRect(int item, int col, RECT* rect) {
  CRect r;
  GetItemRect(item, &r);
  r.left = ColumnLeft(col);
  r.right = r.left + LOWORD(m_columns[col]);
  *rect = r;
}

// An item of -1 asks about the title caption. The text handed back is the full one, ready for the
// tip, because FitText works on a copy.
BOOL CDynaTabList::IsShortened(int item, int col, CString& text) {
  if (col < 0 || col >= m_nColumns) return FALSE;
  CField* row = &m_title;
  if (item >= 0 && GetField(item, row) < 0) return FALSE;
  if (!row->GetColumnText(col, text)) return FALSE;
  CClientDC dc(this);
  const bool sorted = col == m_nSortColumn;
  std::unique_ptr<CFont> bold(sorted ? MakeBoldFont() : nullptr);
  CFont* font = bold ? bold.get() : m_pFont;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int left = ColumnLeft(col);
  CRect area(left + (col == 0 ? 16 : 6), 0, left + LOWORD(m_columns[col]), m_nItemHeight);
  CString measured = text;
  const BOOL shortened = CField::FitText(&dc, measured, area, 0);
  // The bold font must leave the DC before it is destroyed, and it is destroyed before the DC.
  if (old) dc.SelectObject(old);
  return shortened;
}

// ---- non-client area and painting ------------------------------------------

void CDynaTabList::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  // Lowering the top edge before the base class computes the frame reserves the strip above the
  // client area.
  params->rgrc[0].top += m_nTitleHeight;
  CListBox::OnNcCalcSize(calcValidRects, params);
}

LRESULT CDynaTabList::OnNcHitTest(CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  // Without this the strip would count as non-client, and the client mouse handlers would get no
  // clicks or moves there.
  if (PtInTitle(&client)) return HTCLIENT;
  return CListBox::OnNcHitTest(point);
}

void CDynaTabList::OnPaint() {
  // The strip lies outside the client area, so it needs the window DC. No BeginPaint is called,
  // which leaves the update region intact for the list box's own painting in Default.
  CDC* dc = GetWindowDC();
  if (dc) {
    DrawTitleRow(dc);
    ReleaseDC(dc);
  }
  Default();
}

void CDynaTabList::OnSize(UINT type, int cx, int cy) {
  CListBox::OnSize(type, cx, cy);
  // Any size change spreads the columns evenly again, replacing widths that were set or dragged.
  SetEqualColumnWidths();
}

// ---- cursor ----------------------------------------------------------------

BOOL CDynaTabList::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  // While a column is being dragged the divider cursor stays, even when the pointer is off the
  // divider.
  if (m_bResizing && m_bOnDivider) {
    ::SetCursor(DynaTabListCursor(16206));
    return TRUE;
  }
  if (PtInTitle(&point)) {
    m_bOnDivider = FALSE;
    // A divider is hit at its own pixel and one to either side. The last column's right edge is
    // left out, as there is no neighbour to trade width with.
    for (int i = 0; i + 1 < m_nColumns; ++i)
      if (std::abs(point.x - (ColumnLeft(i) + LOWORD(m_columns[i]))) < 2) m_bOnDivider = TRUE;
    ::SetCursor(DynaTabListCursor(m_bOnDivider ? 16206 : 16204));
    return TRUE;
  }
  // Cleared before the parent is asked. Notify returns only after the parent has handled the
  // message, so the test below sees a flag set during that call.
  m_bDragArmed = FALSE;
  const int item = ItemAt(point);
  if (item >= 0 && CListSelection(this).Contains(item)) {
    FillTarget(item, ColumnAt(point));
    Notify(DTL_OVERSELECTION);
  }
  if (m_bDragArmed) {
    ::SetCursor(DynaTabListCursor(16203));
    m_bOnDivider = FALSE;
    return TRUE;
  }
  return CListBox::OnSetCursor(wnd, hitTest, message);
}

// ---- mouse -----------------------------------------------------------------

void CDynaTabList::OnLButtonDown(UINT, CPoint point) {
  // Tips stay off until OnLButtonUp turns them on again.
  if (m_tooltip.GetSafeHwnd()) m_tooltip.Activate(FALSE);
  const bool multi = IsMultiSelect();
  const bool inTitle = PtInTitle(&point);
  std::unique_ptr<CListSelection> before;
  int selectedBefore = -1;
  if (multi) {
    // Taken before Default can change the selection, since what happens next depends on what was
    // selected before the click.
    before = std::make_unique<CListSelection>(this);
    if (before->GetCount() == 1) selectedBefore = before->GetAt(0);
  } else {
    selectedBefore = GetCurSel();
  }
  const int item = ItemAt(point);
  CField* found = nullptr;
  if (multi) {
    if (inTitle) {
      if (CListSelection now(this); now.GetCount() == 1) SetCurrent(now.GetAt(0));
    } else if (before->Contains(item)) {
      const int col = ColumnAt(point);
      CField* row = nullptr;
      // A press on a selected row does not reach Default, so a multiple selection survives for
      // dragging. Only a cell with a nonzero attribute leads to editing.
      if (col >= 0 && GetField(item, row) >= 0 && col < row->GetAttrCount() && row->GetColumnAttr(col) != 0) {
        SetCurrent(item);
        found = row;
      }
    } else {
      Default();
    }
  } else if (!inTitle) {
    // A press on the row that is already selected is not passed on; it goes straight to the
    // editing test below.
    if (item != selectedBefore) Default();
    const int sel = GetCurSel();
    if (sel >= 0) {
      SetCurrent(sel);
      GetField(sel, found);
    }
  }
  if (inTitle) {
    if (m_bOnDivider) {
      StartResize(point);
    } else {
      ClickTitle(point, before.get());
    }
  } else if (found) {
    EndEdit();
    // In a single-selection list the first click selects the row and only a further click on it
    // opens the editor.
    if (m_bCurrentValid && item >= 0 && (multi || item == selectedBefore)) BeginEdit(item, found, ColumnAt(point));
  } else if (m_bDragArmed) {
    RunDrag(point);
  } else {
    EndEdit();
  }
  // The armed state is good for one press only.
  m_bDragArmed = FALSE;
}

void CDynaTabList::ClickTitle(CPoint point, const CListSelection*) {
  if (!(GetStyle() & LBS_SORT)) return;
  const int col = TitleColumnAt(point);
  // m_dwSortable has one bit per column, so column 3 needs the value 8; columns from 32 on cannot
  // be sorted by clicking.
  if (col >= 0 && col < 32 && (m_dwSortable & (1u << col))) {
    // A click on the column already sorted by does nothing, except for column 0, where it switches
    // between sorting by text and by item value.
    if (!(col != 0 && col == m_nSortColumn)) {
      if (col == 0 && m_nSortColumn == 0) {
        m_bSortByItem = !m_bSortByItem;
      } else {
        m_bSortByItem = FALSE;
      }
      // Set before Resort, because CompareItem reads it while the rows are added again.
      m_nSortColumn = col;
      CWaitCursor wait;
      Resort();
    }
  }
  Notify(DTL_SORTED);
  Invalidate();
}

void CDynaTabList::StartResize(CPoint point) {
  m_bResizing = TRUE;
  m_ptResize = point;
  // Two pixels to the left, so that a press on any pixel of the divider finds the column before
  // it: with a divider at 100, presses at 99 to 101 look up 97 to 99.
  m_nResizedColumn = TitleColumnAt(CPoint(point.x - 2, point.y));
  CRect title;
  GetTitleRect(&title);
  const int middle = title.top + title.Height() / 2;
  // The pointer is confined to a line one pixel high that leaves every column its minimum. With a
  // title 300 wide, three columns, a minimum of 20 and column 0 dragged, it may move from 20 to
  // 260.
  CRect line(title.left + (m_nResizedColumn + 1) * m_nMinColumnWidth, middle,
             title.right - (m_nColumns - m_nResizedColumn - 1) * m_nMinColumnWidth, middle + 1);
  ClientToScreen(&line);
  ::ClipCursor(&line);
}

void CDynaTabList::OnLButtonUp(UINT, CPoint point) {
  if (m_tooltip.GetSafeHwnd()) m_tooltip.Activate(TRUE);
  if (m_bResizing) {
    m_bResizing = FALSE;
    ::ClipCursor(nullptr);
    ResizeColumns(point);
    Invalidate();
    // Drawing the line a second time at the same place removes it.
    if (m_bResizeLineShown) DrawResizeLine(m_ptResizeLine);
    m_bResizeLineShown = FALSE;
    return;
  }
  Default();
  // Default has finished the selection by now, so the current row can be brought in line with it.
  if (!IsMultiSelect() && GetCurSel() >= 0) SelectRow(GetCurSel());
}

void CDynaTabList::ResizeColumns(CPoint point) {
  const int c = m_nResizedColumn;
  if (c < 0 || c >= m_nColumns) return;
  int d = std::abs(point.x - m_ptResize.x);
  const auto width = [&](int i) { return (int)LOWORD(m_columns[i]); };
  const auto setWidth = [&](int i, int w) { m_columns[i] = MAKELONG(w, HIWORD(m_columns[i])); };
  // Takes as much of d as the column can give. False means it is down to the minimum and the
  // remaining d falls to the next column.
  const auto shrink = [&](int i) {
    if (width(i) - d >= m_nMinColumnWidth) {
      setWidth(i, width(i) - d);
      d = 0;
      return true;
    }
    d -= std::max(0, width(i) - m_nMinColumnWidth);
    setWidth(i, m_nMinColumnWidth);
    return false;
  };
  if (point.x < m_ptResize.x) {
    if (c + 1 < m_nColumns) setWidth(c + 1, width(c + 1) + d);
    // The loop's work is done in its condition. With widths 100, 50 and 80, a minimum of 20 and
    // column 1 dragged 60 to the left, column 2 grows to 140, column 1 drops to 20 and column 0
    // gives the other 30, ending at 70.
    for (int i = c; i >= 0 && !shrink(i); --i) {
    }
  } else if (point.x > m_ptResize.x) {
    setWidth(c, width(c) + d);
    for (int i = c + 1; i < m_nColumns && !shrink(i); ++i) {
    }
  }
  FitLastColumn();
  m_ptResize = point;
}

void CDynaTabList::DrawResizeLine(CPoint point) {
  CClientDC dc(this);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  // In this mode a second drawing restores the pixels, so the line needs no repaint to disappear.
  const int oldMode = dc.SetROP2(R2_NOTXORPEN);
  CRect client;
  GetClientRect(&client);
  dc.MoveTo(point.x, client.top);
  dc.LineTo(point.x, client.bottom);
  dc.SetROP2(oldMode);
  dc.SelectObject(old);
}

void CDynaTabList::OnMouseMove(UINT flags, CPoint point) {
  CListBox::OnMouseMove(flags, point);
  if (m_bResizing) {
    // Skipped while x is unchanged, since drawing at the same place again would wipe the line out.
    if (!m_bResizeLineShown || point.x != m_ptResizeLine.x) {
      DrawResizeLine(point);
      if (m_bResizeLineShown) DrawResizeLine(m_ptResizeLine);
      m_bResizeLineShown = TRUE;
      m_ptResizeLine = point;
    }
  }
  UpdateTip(point);
}

void CDynaTabList::UpdateTip(CPoint point) {
  if (!m_tooltip.GetSafeHwnd()) return;
  m_tooltip.UpdateTipText("", this);
  CString text;
  if (PtInTitle(&point)) {
    if (m_bResizing) return;
    const int col = TitleColumnAt(point);
    if (col != m_nTipColumn) {
      if (IsShortened(-1, col, text)) {
        m_tooltip.UpdateTipText(text, this);
        CPoint corner(ColumnLeft(col), -m_nTitleHeight);
        ClientToScreen(&corner);
        m_tooltip.PlaceAt(corner);
      }
    }
    // No row counts as the last tip's, so moving from a title down into the same column is seen as
    // a new cell.
    m_nTipItem = -1;
    m_nTipColumn = col;
    return;
  }
  const int item = ItemAt(point), col = ColumnAt(point);
  if (item < 0 || col < 0) return;
  if (item != m_nTipItem || col != m_nTipColumn) {
    if (IsShortened(item, col, text)) {
      m_tooltip.UpdateTipText(text, this);
      CRect cell;
      GetCellRect(item, col, &cell);
      // In column 0 the tip is moved in by the same 16 pixels as the cell's text.
      CPoint corner(cell.left + (col == 0 ? 16 : 0), cell.top);
      ClientToScreen(&corner);
      m_tooltip.PlaceAt(corner);
    }
    m_nTipItem = item;
    m_nTipColumn = col;
  }
}

void CDynaTabList::OnLButtonDblClk(UINT, CPoint point) {
  if (PtInTitle(&point)) {
    // Valid only while the parent handles the notification; afterwards it is -1 again.
    m_nClickedTitle = TitleColumnAt(point);
    Notify(DTL_TITLEDBLCLK);
    m_nClickedTitle = -1;
    return;
  }
  const int item = ItemAt(point);
  if (item < 0) return;
  // The parent reads the cell from m_target, so it must be filled before the notification.
  FillTarget(item, ColumnAt(point));
  Notify(DTL_CELLDBLCLK);
}

void CDynaTabList::OnRButtonDown(UINT, CPoint point) {
  const int item = ItemAt(point);
  if (item < 0) return;
  FillTarget(item, ColumnAt(point));
  Notify(DTL_RIGHTCLICK);
}

// ---- keys ------------------------------------------------------------------

void CDynaTabList::OnChar(UINT ch, UINT, UINT) {
  // These keys are dropped, while other control characters and the space go on to the list box.
  if (ch == VK_BACK || ch == VK_TAB || ch == '\n' || ch == VK_RETURN || ch == VK_ESCAPE) return;
  if (ch <= ' ') {
    Default();
    return;
  }
  SearchFirstLetter(char(ch));
}

void CDynaTabList::SearchFirstLetter(char ch) {
  const int count = GetCount();
  if (count == 0) return;
  CString key(ch);
  key.MakeUpper();
  const int selected = IsMultiSelect() ? CListSelection(this).GetLast() : GetCurSel();
  // The search starts behind the selected row, wraps around and stops on reaching it again: with
  // five rows and row 3 selected it looks at 4, 0, 1 and 2. Typing the same letter again thus
  // steps through the matches.
  const int start = selected < 0 ? 0 : selected + 1;
  for (int n = 0; n < count; ++n) {
    const int item = (start + n) % count;
    if (selected >= 0 && item == selected) break;
    CString text;
    // Without a sort column the text stays empty and no row matches.
    if (m_nSortColumn >= 0) GetCellText(item, m_nSortColumn, text);
    if (text.IsEmpty()) continue;
    CString first = text.Left(1);
    first.MakeUpper();
    if (first == key) {
      SelectRow(item);
      return;
    }
  }
}

// ---- sorting ---------------------------------------------------------------

void CDynaTabList::Resort() {
  SendMessage(WM_SETREDRAW, FALSE);
  std::vector<CField*> rows;
  for (int i = 0; i < GetCount(); ++i) {
    CField* row = nullptr;
    if (GetField(i, row) < 0) continue;
    // The selection is parked in the rows themselves, because the item indexes change with the new
    // order.
    row->SetSelected(GetSel(i) > 0);
    rows.push_back(row);
  }
  // ResetContent would otherwise delete the very rows that are about to be added again.
  const BOOL autoDelete = SetAutoDelete(FALSE);
  ResetContent();
  SetAutoDelete(autoDelete);
  for (CField* row : rows) {
    CWordArray attrs;
    // AddField applies the column flags to the row, so the attributes of its cells are saved first
    // and put back afterwards.
    for (int c = 0; c < row->GetAttrCount(); ++c) attrs.Add(row->GetColumnAttr(c));
    const int index = AddField(row);
    for (int c = 0; c < attrs.GetSize(); ++c) row->SetColumnAttr(c, attrs[c]);
    if (index >= 0) SetItemHeight(index, row->GetHeight());
  }
  for (int i = 0; i < GetCount(); ++i) {
    CField* row = nullptr;
    if (GetField(i, row) < 0) continue;
    const BOOL mark = row->IsSelected();
    // The mark only carried the selection across the reordering and is cleared once read.
    row->SetSelected(FALSE);
    if (IsMultiSelect()) {
      SetRowSelection(i, mark);
    } else if (mark) {
      SelectRow(i);
      // A single selection needs no further search, but the marks of the remaining rows still have
      // to be cleared before leaving.
      for (int j = i + 1; j < GetCount(); ++j)
        if (GetField(j, row) >= 0) row->SetSelected(FALSE);
      break;
    }
  }
  SendMessage(WM_SETREDRAW, TRUE);
  Invalidate();
}

// ---- editors ---------------------------------------------------------------

void CDynaTabList::BeginEdit(int item, CField* row, int col) {
  // A cell whose attribute is 0 cannot be edited. The tests also cover a click outside the columns
  // and a row with fewer cells than the list has columns.
  if (col < 0 || !row || col >= row->GetAttrCount() || row->GetColumnAttr(col) == 0) return;
  CRect cell;
  GetCellRect(item, col, &cell);
  const BYTE kind = m_kinds.GetAt(col);
  if (kind == DTL_KIND_COMBO || kind == DTL_KIND_DROPLIST) {
    // The pointer is not kept here; EndEdit deletes whatever editor m_pCombo or m_pEdit refers to.
    new CComboInLine(this, row, item, col, cell, kind == DTL_KIND_COMBO);
  } else {
    new CEditInLine(this, row, item, col, cell);
  }
}

// Does nothing when no editor is open, so OnLButtonDown may call it on any press outside the
// title.
void CDynaTabList::EndEdit() {
  if (m_pEdit) {
    delete m_pEdit;
  } else if (m_pCombo) {
    delete m_pCombo;
  }
}
