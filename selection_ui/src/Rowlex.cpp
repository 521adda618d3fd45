// The extended list control: rows and their attribute lists, attributes
// and their resolution, columns, sorting, and the list's own messages.
#include "select/Rowlex.h"
#include "select/EditEx.h"
#include "select/InPlaceEdit.h"
#include "select/StaticEx.h"

#include <algorithm>

// Extends the list control by hanging an attribute list on each row, through the item data that
// the control itself stores. The caller's own item data moves into slot 0 of that list, and the
// item data methods translate between the two. Colours and fonts are looked up from cell to row to
// column, so slot 0 serves both the first cell and the whole row. Column attributes run parallel
// to the control's columns and must be inserted and deleted with them. The message handlers keep
// this state in step with the window: they free the rows' attributes on destruction, remember the
// clicked column for editing in place, and record default colours.
IMPLEMENT_DYNAMIC(CRowlex, CListCtrl)

BEGIN_MESSAGE_MAP(CRowlex, CListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGING, OnItemChanging)
  ON_NOTIFY_REFLECT_EX(LVN_BEGINLABELEDITA, OnBeginLabelEdit)
  ON_NOTIFY_REFLECT_EX(LVN_ENDLABELEDITA, OnNothing)
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnNothing)
  ON_NOTIFY_REFLECT_EX(NM_RCLICK, OnRightClick)
  ON_NOTIFY_EX(HDN_ENDTRACKA, 0, OnHeaderEndTrack)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipText)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_MESSAGE(LVM_SETIMAGELIST, OnSetImageList)
  ON_MESSAGE(LVM_SETTEXTCOLOR, OnSetTextColor)
  ON_MESSAGE(LVM_SETBKCOLOR, OnSetBkColor)
  ON_MESSAGE(LVM_SETTEXTBKCOLOR, OnSetBkColor)
END_MESSAGE_MAP()

CRowlex::CRowlex() {
  // These two defaults are static and so shared by all lists; each construction sets them to the
  // system colours again.
  CAttribute::m_staticForeColor = ::GetSysColor(COLOR_WINDOWTEXT);
  CAttribute::m_staticBackColor = ::GetSysColor(COLOR_WINDOW);
}

CRowlex::~CRowlex() {
  delete m_pInPlaceEdit;
  delete m_pEntireItem;
  delete m_pTipWnd;
}

// ---- rows ------------------------------------------------------------------

int CRowlex::InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
  // The control's lParam is taken by the attribute list, so the caller's value is kept as the
  // parameter of slot 0. LVIF_PARAM is always added to the mask, because otherwise the pointer
  // would not be stored.
  auto* attributes = new CItemAttributes;
  attributes->MakeSlot(0)->SetParameter(data);
  const int index =
      CListCtrl::InsertItem(mask | LVIF_PARAM, item, text, state, stateMask, image, (LPARAM)attributes);
  // The row owns the attributes only once it exists; a refused insertion leaves them to be freed
  // here.
  if (index < 0) delete attributes;
  return index;
}

int CRowlex::InsertItem(const LVITEM* item) {
  if (!item) return -1;
  // A field whose mask bit is clear may be uninitialised in the caller's structure, so it is
  // replaced by a neutral value instead of being read.
  const UINT mask = item->mask;
  return InsertItem(mask, item->iItem, (mask & LVIF_TEXT) ? item->pszText : nullptr,
                    (mask & LVIF_STATE) ? item->state : 0, (mask & LVIF_STATE) ? item->stateMask : 0,
                    (mask & LVIF_IMAGE) ? item->iImage : -1, (mask & LVIF_PARAM) ? item->lParam : 0);
}

int CRowlex::InsertItem(int item, LPCSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, -1, 0); }

int CRowlex::InsertItem(int item, LPCSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

CItemAttributes* CRowlex::GetItemAttributes(int item) const {
  return reinterpret_cast<CItemAttributes*>(CListCtrl::GetItemData(item));
}

// Overwrites the row's pointer without freeing an earlier list, so call it only for a row that has
// none, as SetItemData and SetSubItemAttribute do.
CItemAttributes* CRowlex::SetItemAttributes(int item) {
  auto* attributes = new CItemAttributes;
  if (!CListCtrl::SetItemData(item, (DWORD_PTR)attributes)) {
    delete attributes;
    return nullptr;
  }
  return attributes;
}

// Turns the control's raw lParam into the caller's value. A sort comparison needs this as well,
// since the control hands it the raw lParam of both rows. A row without attributes gives 0.
LPARAM CRowlex::GetLParam(LPARAM parameter) {
  auto* attributes = reinterpret_cast<CItemAttributes*>(parameter);
  if (!attributes || attributes->GetSize() == 0) return 0;
  CAttribute* first = attributes->GetAt(0);
  return first ? first->GetParameter() : 0;
}

DWORD CRowlex::GetItemData(int item) const {
  return static_cast<DWORD>(GetLParam((LPARAM)GetItemAttributes(item)));
}

BOOL CRowlex::SetItemData(int item, DWORD data) {
  CItemAttributes* attributes = GetItemAttributes(item);
  if (!attributes && !(attributes = SetItemAttributes(item))) return FALSE;
  attributes->MakeSlot(0)->SetParameter(data);
  return TRUE;
}

// Searches from the end, so among rows with equal data the one with the highest index is found.
// Rows without attributes count as 0.
int CRowlex::GetIndex(DWORD data) const {
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    if (GetItemData(i) == data) return i;
  }
  return -1;
}

CRect CRowlex::ToRightEdge(CRect rect) const {
  CRect client;
  GetClientRect(&client);
  // Only ever widens: with a client width of 500, a row ending at 300 is extended to 500 and one
  // ending at 600 stays.
  if (m_bRowsToTheEdge && rect.right < client.right) rect.right = client.right;
  return rect;
}

void CRowlex::InvalidateRowToEdge(int item) {
  CRect bounds;
  if (CListCtrl::GetItemRect(item, &bounds, LVIR_BOUNDS)) InvalidateRect(ToRightEdge(bounds), FALSE);
}

BOOL CRowlex::DeleteItem(int item) {
  delete GetItemAttributes(item);
  // Clears the freed pointer before the control deletes the row, so that a handler running during
  // the deletion finds no attributes instead of a dangling pointer.
  CListCtrl::SetItemData(item, 0);
  // The row's rectangle can be asked for only while the row exists, so this comes before the
  // deletion.
  InvalidateRowToEdge(item);
  return CListCtrl::DeleteItem(item);
}

BOOL CRowlex::DeleteAllItems() {
  for (int i = 0; i < GetItemCount(); ++i) {
    delete GetItemAttributes(i);
    CListCtrl::SetItemData(i, 0);
  }
  return CListCtrl::DeleteAllItems();
}

// ---- attributes ------------------------------------------------------------

CAttribute* CRowlex::GetSubItemAttribute(int item, int subItem) const {
  // The reading side creates nothing: a row without attributes gives null, and the lookup moves on
  // to the next source.
  CItemAttributes* attributes = GetItemAttributes(item);
  return attributes ? attributes->Slot(subItem) : nullptr;
}

// The writing side creates what is missing, first the row's list and then the slot, so the setters
// work on a row that had no attributes.
CAttribute* CRowlex::SetSubItemAttribute(int item, int subItem) {
  CItemAttributes* attributes = GetItemAttributes(item);
  if (!attributes && !(attributes = SetItemAttributes(item))) return nullptr;
  return attributes->MakeSlot(subItem);
}

BOOL CRowlex::SetItemForeColor(int item, int subItem, COLORREF colour) {
  CAttribute* a = SetSubItemAttribute(item, subItem);
  if (!a) return FALSE;
  a->SetForeColor(colour);
  return TRUE;
}

BOOL CRowlex::SetItemBackColor(int item, int subItem, COLORREF colour) {
  CAttribute* a = SetSubItemAttribute(item, subItem);
  if (!a) return FALSE;
  a->SetBackColor(colour);
  return TRUE;
}

BOOL CRowlex::SetItemFont(int item, int subItem, CFont* font) {
  CAttribute* a = SetSubItemAttribute(item, subItem);
  if (!a) return FALSE;
  a->SetFont(font);
  return TRUE;
}

BOOL CRowlex::SetColumnFont(int column, CFont* font) {
  // Uses Slot and not MakeSlot, as InsertColumn has already made a slot for each column.
  CAttribute* a = m_columnAttributes.Slot(column);
  if (!a) return FALSE;
  a->SetFont(font);
  return TRUE;
}

CFont* CRowlex::GetSubItemFont(int item, int subItem) const {
  // The cell comes first, then the row through its slot 0, then the column. A null result means
  // that no attribute sets a font, and the caller picks the fallback.
  for (const CAttribute* a : {GetSubItemAttribute(item, subItem), GetSubItemAttribute(item, 0),
                              m_columnAttributes.Slot(subItem)}) {
    if (a && a->IsFont()) return a->GetFont();
  }
  return nullptr;
}

namespace {

COLORREF* ColourOf(const CAttribute* a, bool fore) {
  if (!a) return nullptr;
  return fore ? a->GetForeColor() : a->GetBackColor();
}

// Each channel wraps by itself at 256, without carrying into its neighbour: 200 and 100 give 44.
COLORREF AddChannels(COLORREF l, COLORREF c) {
  return RGB((GetRValue(l) + GetRValue(c)) % 256, (GetGValue(l) + GetGValue(c)) % 256,
             (GetBValue(l) + GetBValue(c)) % 256);
}

}  // namespace

// The colour of a cell: its own, its row's, its column's, then (unless
// plain) the interlacing, else the class-wide default. found tells whether
// an attribute gave it (the cell is then not transparent).
COLORREF CRowlex::ResolveColour(int item, int subItem, BOOL plain, bool fore, bool* found) const {
  *found = true;
  for (const CAttribute* a : {GetSubItemAttribute(item, subItem), GetSubItemAttribute(item, 0),
                              m_columnAttributes.Slot(subItem)}) {
    if (COLORREF* c = ColourOf(a, fore)) return *c;
  }
  const COLORREF fallback = fore ? CAttribute::m_staticForeColor : CAttribute::m_staticBackColor;
  *found = false;
  // A plain lookup stops here, before the interlacing, and reports the default as not found.
  if (plain) return fallback;
  const INT_PTR lines = m_interlacedLines.GetSize(), columns = m_interlacedColumns.GetSize();
  // The patterns repeat: with two line attributes, rows 0, 2 and 4 take the first and rows 1 and 3
  // the second. The size test also keeps an empty pattern from dividing by zero.
  const COLORREF* line = lines ? ColourOf(m_interlacedLines.GetAt(item % lines), fore) : nullptr;
  const COLORREF* column = columns ? ColourOf(m_interlacedColumns.GetAt(subItem % columns), fore) : nullptr;
  // When both patterns are in use their colours are added, and a side without a colour counts as
  // black, which leaves the other unchanged.
  if (lines && columns) {
    *found = line || column;
    return AddChannels(line ? *line : 0, column ? *column : 0);
  }
  if (line || column) {
    *found = true;
    return line ? *line : *column;
  }
  return fallback;
}

COLORREF CRowlex::GetSubItemForeColor(int item, int subItem, BOOL plain) const {
  bool found;
  return ResolveColour(item, subItem, plain, true, &found);
}

COLORREF CRowlex::GetSubItemBackColor(int item, int subItem, BOOL plain) const {
  bool found;
  return ResolveColour(item, subItem, plain, false, &found);
}

// Transparent means that no attribute or pattern supplied a background; DrawItem then paints none
// for the cell.
BOOL CRowlex::IsSubItemTransparent(int item, int subItem, BOOL plain) const {
  bool found;
  ResolveColour(item, subItem, plain, false, &found);
  return !found;
}

CFont* CRowlex::CellFontOrList(int item, int subItem) {
  CFont* font = GetSubItemFont(item, subItem);
  return font ? font : GetFont();
}

// ---- columns ---------------------------------------------------------------

int CRowlex::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  // Keeps the slot within the array: with three columns, an index of 9 becomes 3 and a negative
  // one becomes 0.
  const INT_PTR slot = std::clamp<INT_PTR>(column, 0, m_columnAttributes.GetSize());
  m_columnAttributes.InsertAt(slot, new CAttribute);
  const int index = CListCtrl::InsertColumn(column, heading, format, width, subItem);
  if (index < 0) {
    // Takes back the slot made above when the control refuses the column, so that slots and
    // columns keep matching indexes.
    m_columnAttributes.DeleteSlot(slot);
    return -1;
  }
  ++m_nColumnCount;
  return index;
}

int CRowlex::InsertColumn(int column, const LVCOLUMN* description) {
  if (!description) return -1;
  const UINT mask = description->mask;
  return InsertColumn(column, (mask & LVCF_TEXT) ? description->pszText : nullptr,
                      (mask & LVCF_FMT) ? description->fmt : 0, (mask & LVCF_WIDTH) ? description->cx : -1,
                      (mask & LVCF_SUBITEM) ? description->iSubItem : -1);
}

BOOL CRowlex::DeleteColumn(int column) {
  if (column < 0 || column >= m_columnAttributes.GetSize()) AfxThrowInvalidArgException();
  // The control goes first; if it refuses, slot and count remain as they were and still match.
  if (!CListCtrl::DeleteColumn(column)) return FALSE;
  m_columnAttributes.DeleteSlot(column);
  --m_nColumnCount;
  return TRUE;
}

BOOL CRowlex::DeleteAllColumns() {
  // Runs from the last column down, so that deleting one does not shift the indexes still to come.
  // The first refusal stops it, with the earlier deletions kept.
  for (int c = m_nColumnCount - 1; c >= 0; --c) {
    if (!DeleteColumn(c)) return FALSE;
  }
  return TRUE;
}

int CRowlex::GetColumnWidth(int column, BOOL percent) const {
  const int width = CListCtrl::GetColumnWidth(column);
  if (!percent) return width;
  int sum = 0;
  for (int c = 0; c < m_nColumnCount; ++c) sum += CListCtrl::GetColumnWidth(c);
  // Whole-number division rounds down: widths of 100, 50 and 150 give 33, 16 and 50, which add up
  // to 99. A total width of zero gives 0 and avoids the division.
  return sum == 0 ? 0 : width * 100 / sum;
}

int CRowlex::GetAlignment(int column) const {
  LVCOLUMN description{};
  description.mask = LVCF_FMT;
  if (!GetColumn(column, &description)) return -1;
  // The format also carries flags other than the alignment, so they are masked off to let callers
  // compare with the LVCFMT constants. A column that cannot be read gives -1.
  return description.fmt & LVCFMT_JUSTIFYMASK;
}

CString CRowlex::GetHtmlAlignment(int column) const {
  switch (GetAlignment(column)) {
    case LVCFMT_LEFT: return "Left";
    case LVCFMT_RIGHT: return "Right";
    case LVCFMT_CENTER: return "Center";
  }
  return "";
}

CString CRowlex::GetColumnText(int column) const {
  char heading[256] = {};
  LVCOLUMN description{};
  description.mask = LVCF_TEXT;
  description.pszText = heading;
  description.cchTextMax = sizeof heading;
  GetColumn(column, &description);
  return heading;
}

BOOL CRowlex::GetSubItemRect(int item, int subItem, CRect& rect) const {
  // The control's bounds for the first column span the entire row, so its label rectangle is used;
  // that leaves out the icon.
  if (subItem == 0) return CListCtrl::GetItemRect(item, &rect, LVIR_LABEL);
  if (!CListCtrl::GetItemRect(item, &rect, LVIR_BOUNDS)) return FALSE;
  // Starts at the row's left edge, which goes negative when the list is scrolled sideways. With a
  // left edge of -20 and widths 100, 50 and 80, column 2 runs from 130 to 210.
  for (int c = 0; c < subItem; ++c) rect.left += CListCtrl::GetColumnWidth(c);
  rect.right = rect.left + CListCtrl::GetColumnWidth(subItem);
  return TRUE;
}

int CRowlex::GetSubItem(CPoint& point) const {
  int right = 0;
  CRect bounds;
  int origin = 0;
  // The first row's left edge carries the sideways scroll; an empty list counts as unscrolled.
  if (GetItemCount() > 0 && CListCtrl::GetItemRect(0, &bounds, LVIR_BOUNDS)) origin = bounds.left;
  for (int c = 0; c < m_nColumnCount; ++c) {
    right += CListCtrl::GetColumnWidth(c);
    // With an origin of -20 and widths 100 and 50, x = 90 becomes 110 and falls in column 1. A
    // point exactly on a boundary belongs to the column on its left, and one past the last column
    // gives -1.
    if (point.x - origin <= right) return c;
  }
  return -1;
}

// ---- look, selection and view ------------------------------------------------

BOOL CRowlex::SetFullRowSel(BOOL fullRow) {
  ::LockWindowUpdate(m_hWnd);
  m_bFullRowSel = fullRow;
  const DWORD style = GetStyle();
  const DWORD wanted = fullRow ? (style | LVS_OWNERDRAWFIXED) : (style & ~DWORD(LVS_OWNERDRAWFIXED));
  // The style is touched only when the bit really differs, so the result tells whether anything
  // changed.
  const BOOL changed = wanted != style && ModifyStyle(fullRow ? 0 : LVS_OWNERDRAWFIXED,
                                                      fullRow ? LVS_OWNERDRAWFIXED : 0);
  if (changed && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT) Invalidate();
  ::LockWindowUpdate(nullptr);
  return changed;
}

CImageList* CRowlex::CreateDragImage(int item, LPPOINT point) {
  const BOOL ownerDrawn = (GetStyle() & LVS_OWNERDRAWFIXED) != 0;
  // With owner drawing switched off, the control renders the row for the image itself instead of
  // calling on DrawItem. The style is put back below even if no image was made. The caller must
  // delete the image, as CRowDrag does.
  if (ownerDrawn) ModifyStyle(LVS_OWNERDRAWFIXED, 0);
  CImageList* image = CListCtrl::CreateDragImage(item, point);
  if (ownerDrawn) ModifyStyle(0, LVS_OWNERDRAWFIXED);
  return image;
}

CImageList* CRowlex::GetImageList(int kind) {
  if (kind == LVSIL_NORMAL) return &m_imageListNormal;
  if (kind == LVSIL_SMALL) return &m_imageListSmall;
  return nullptr;
}

int CRowlex::GetSortDirection(int column) const {
  return column >= 0 && column < kSortedColumns ? m_aSortDirections[column] : 0;
}

void CRowlex::Sort(short column, BOOL toggle) {
  // Column -1 repeats the last sort, for instance after rows were added.
  if (column == -1) column = m_nLastSortedColumn;
  // Directions are kept for the first 50 columns; the others sort with 0.
  const bool kept = column >= 0 && column < kSortedColumns;
  // Only a repeated sort of the same column flips its direction; coming from another column, the
  // direction it had before is used again.
  if (kept && column == m_nLastSortedColumn && toggle) m_aSortDirections[column] ^= 1;
  const int direction = kept ? m_aSortDirections[column] : 0;
  if (m_pfnCompare) {
    // Direction and column travel in one number: direction 1 and column 3 give 0x00010003. The
    // comparison receives attribute lists as its row values and needs GetLParam to reach the
    // caller's data.
    SortItems(m_pfnCompare, (DWORD_PTR)(((DWORD)direction << 16) | (WORD)column));
  }
  if (column != -1) m_nLastSortedColumn = column;
}

void CRowlex::RepaintSelectedItems() {
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0) InvalidateRowToEdge(focused);
  // Without LVS_SHOWSELALWAYS the highlight depends on the focus, so all selected rows must be
  // redrawn when it changes. With the style they look the same either way, and only the focused
  // row's rectangle changes.
  if (!(GetStyle() & LVS_SHOWSELALWAYS)) {
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) InvalidateRowToEdge(i);
  }
  UpdateWindow();
}

// ---- messages ----------------------------------------------------------------

void CRowlex::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  EnableToolTips(TRUE);
}

int CRowlex::OnCreate(LPCREATESTRUCT create) {
  if (CListCtrl::OnCreate(create) == -1) return -1;
  return 0;
}

void CRowlex::OnDestroy() {
  // Must run while the window still has its rows, as their item data holds the only pointers to
  // the attribute lists.
  DeleteAllItems();
  CListCtrl::OnDestroy();
}

void CRowlex::OnLButtonDown(UINT flags, CPoint point) {
  CPoint cursor;
  if (::GetCursorPos(&cursor)) {
    ScreenToClient(&cursor);
    // Recorded before the base class handles the click, for OnBeginLabelEdit, whose notification
    // does not name a column.
    m_nClickedColumn = GetSubItem(cursor);
  } else {
    m_nClickedColumn = -1;
  }
  CListCtrl::OnLButtonDown(flags, point);
}

void CRowlex::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_RETURN) {
    if (m_pInPlaceEdit && m_nClickedColumn > 0) m_pInPlaceEdit->ShowWindow(SW_HIDE);
    // Return never reaches the control; it only hides the editor, and that only when a column
    // after the first was clicked.
    return;
  }
  CListCtrl::OnKeyDown(key, repeat, flags);
}

BOOL CRowlex::OnColumnClick(NMHDR* header, LRESULT* result) {
  if (m_pfnCompare) Sort((short)reinterpret_cast<NMLISTVIEW*>(header)->iSubItem, TRUE);
  *result = 0;
  // FALSE lets the notification go on to the parent, which can then react to the click too.
  return FALSE;
}

BOOL CRowlex::OnItemChanging(NMHDR* header, LRESULT* result) {
  const int item = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
  // Redraws the row around a state change; the zero result below allows the change.
  if (item >= 0) RedrawItems(item, item);
  *result = 0;
  return FALSE;
}

BOOL CRowlex::OnNothing(NMHDR*, LRESULT* result) {
  *result = 0;
  return FALSE;
}

BOOL CRowlex::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  // Without a known column, the control's own label editing is allowed to go ahead.
  if (m_nClickedColumn < 0) {
    *result = 0;
    return FALSE;
  }
  const int item = reinterpret_cast<NMLVDISPINFO*>(header)->item.iItem;
  CRect cell;
  GetSubItemRect(item, m_nClickedColumn, cell);
  if (!m_pInPlaceEdit) m_pInPlaceEdit = new CInPlaceEdit;
  // The editor window is created once and afterwards only moved. It starts without WS_VISIBLE, so
  // it appears when font, colours and place are set.
  if (m_pInPlaceEdit->m_hWnd) {
    m_pInPlaceEdit->MoveWindow(&cell);
  } else {
    m_pInPlaceEdit->Create(WS_CHILD | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, cell, this, CInPlaceEdit::kId);
  }
  m_pInPlaceEdit->SetFont(CellFontOrList(item, m_nClickedColumn));
  m_pInPlaceEdit->m_crForeColor = GetSubItemForeColor(item, m_nClickedColumn, FALSE);
  m_pInPlaceEdit->m_crBackColor = GetSubItemBackColor(item, m_nClickedColumn, FALSE);
  m_pInPlaceEdit->ShowWindow(SW_SHOW);
  m_pInPlaceEdit->SetItem(item, m_nClickedColumn);
  m_pInPlaceEdit->SetFocus();
  m_pInPlaceEdit->SetWindowText(GetItemText(item, m_nClickedColumn));
  m_pInPlaceEdit->SetSel(0, -1);
  m_pInPlaceEdit->SendMessage(EM_SCROLLCARET);
  *result = 1;
  // The result of 1 cancels the control's own label editor, which this one replaces, and TRUE
  // keeps the notification from the parent.
  return TRUE;
}

void CRowlex::OnSetFocus(CWnd* oldWnd) {
  CListCtrl::OnSetFocus(oldWnd);
  // Focus coming back from a child, such as the editor, never counted as lost, so no repaint is
  // needed.
  if ((!oldWnd || !IsChild(oldWnd)) && m_bFullRowSel && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT) {
    RepaintSelectedItems();
  }
}

void CRowlex::OnKillFocus(CWnd* newWnd) {
  CListCtrl::OnKillFocus(newWnd);
  // Focus moving to the editor is not a loss; going on would hide the editor just as it receives
  // the focus.
  if (newWnd && IsChild(newWnd)) return;
  if (m_pInPlaceEdit && m_pInPlaceEdit->m_hWnd) m_pInPlaceEdit->ShowWindow(SW_HIDE);
  HideEntireItem();
  if (m_bFullRowSel && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT) RepaintSelectedItems();
}

void CRowlex::OnPaint() {
  if (m_bFullRowSel && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT && GetItemCount() > 0) {
    CRect first, client;
    GetClientRect(&client);
    if (CListCtrl::GetItemRect(0, &first, LVIR_BOUNDS) && first.right < client.right) {
      CRect update;
      ::GetUpdateRect(m_hWnd, &update, FALSE);
      // Covers the area right of the columns and anything already due for painting. With columns
      // ending at 300 and a client width of 500, an update from 350 gives a strip from 299, and
      // one from 100 a strip from 100. This must precede Default, which does the painting and
      // validates the region.
      CRect strip(std::min<LONG>(first.right - 1, update.left), client.top, client.right, client.bottom);
      InvalidateRect(&strip, TRUE);
    }
  }
  Default();
}

BOOL CRowlex::OnEraseBkgnd(CDC* dc) {
  // Reports the background as erased, so the base class does not fill it when a background image
  // is set.
  if (!m_csBackGroundImage.IsEmpty()) return TRUE;
  return CListCtrl::OnEraseBkgnd(dc);
}

HBRUSH CRowlex::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  if (wnd && m_pInPlaceEdit && wnd->m_hWnd == m_pInPlaceEdit->m_hWnd) return m_pInPlaceEdit->AnswerColours(dc);
  if (wnd && m_pEntireItem && wnd->m_hWnd == m_pEntireItem->m_hWnd) return m_pEntireItem->AnswerColours(dc);
  return CListCtrl::OnCtlColor(dc, wnd, kind);
}

LRESULT CRowlex::OnSetImageList(WPARAM wParam, LPARAM lParam) {
  if (wParam == LVSIL_STATE) {
    int cx = 0, cy = 0;
    // DrawItem takes this width off the first column's label; it returns to 0 when the state
    // images are removed.
    m_nStateImageWidth = lParam && ::ImageList_GetIconSize((HIMAGELIST)lParam, &cx, &cy) ? cx : 0;
  }
  return Default();
}

LRESULT CRowlex::OnSetTextColor(WPARAM, LPARAM lParam) {
  CAttribute::m_staticForeColor = (COLORREF)lParam;
  return Default();
}

LRESULT CRowlex::OnSetBkColor(WPARAM, LPARAM lParam) {
  CAttribute::m_staticBackColor = (COLORREF)lParam;
  return Default();
}
