// What the extended list shows of a cell beyond its column (the
// framework's tool tips, the hover tip, the entire-item window) and its
// context menu with the commands it offers.
#include "select/EditEx.h"
#include "select/InPlaceEdit.h"
#include "select/Rowlex.h"
#include "select/StaticEx.h"

namespace {

// Identifies the one timer that OnMouseMove starts and OnTimer answers.
constexpr UINT kHoverTimer = 1;
constexpr UINT kTipId = 1003;
constexpr UINT kEntireItemId = 1001;
// The text buffer inside the tool tip structure holds 80 characters, one of them the closing zero.
constexpr int kToolTipChars = 79;

// The cell the hover tip showed last, for every list of the process.
int g_tipItem = -1;
int g_tipSubItem = -1;
// Tells "no cell yet" apart from a remembered cell; the two indexes count only while this is true.
bool g_tipShown = false;

// Ties a bit of the list's menu flags to a command. The command id is also the id of the string
// shown in the menu.
struct MenuEntry {
  DWORD flag;
  UINT id;
};
const MenuEntry kViewEntries[] = {{ROWLEX_MENU_LARGEICONS, ID_ROWLEX_LARGEICONS},
                                  {ROWLEX_MENU_SMALLICONS, ID_ROWLEX_SMALLICONS},
                                  {ROWLEX_MENU_LIST, ID_ROWLEX_LIST},
                                  {ROWLEX_MENU_REPORT, ID_ROWLEX_REPORT}};

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

// The row under a point anywhere in its band, not only over its label.
int RowAt(const CListCtrl& list, CPoint point) {
  // The point is in client coordinates. The message returns the row index, or -1 when no row lies
  // there.
  LVHITTESTINFO hit{};
  hit.pt = point;
  return (int)::SendMessage(list.m_hWnd, LVM_SUBITEMHITTEST, 0, (LPARAM)&hit);
}

// Forgets the remembered cell, so that the next DisplayTooltip builds the tip again even for the
// same cell, for instance after its text has changed.
void CRowlex::ResetTooltipCell() {
  g_tipItem = g_tipSubItem = -1;
  g_tipShown = false;
}

// ---- the framework's tool tips ---------------------------------------------

INT_PTR CRowlex::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  // The framework asks this for the tool under the mouse; -1 means none, which here covers empty
  // cells too. The answer carries the point itself rather than a cell number: (10, 20) becomes
  // 0x0014000A, with y in the upper half.
  const int item = RowAt(*this, point);
  const int subItem = GetSubItem(point);
  if (item < 0 || subItem < 0 || GetItemText(item, subItem).IsEmpty()) return -1;
  if (info) {
    info->hwnd = m_hWnd;
    info->uId = (UINT_PTR)(((DWORD)point.y << 16) | (point.x & 0xFFFF));
    // The tool is a tiny square around the point, so that the next movement leaves it and leads to
    // a new question.
    info->rect = CRect(point.x - 1, point.y - 1, point.x + 1, point.y + 1);
    // The text is not given now but requested later through a notification; OnToolTipText recovers
    // the point from the id.
    info->lpszText = LPSTR_TEXTCALLBACK;
  }
  return (INT_PTR)(((DWORD)point.y << 16) | (point.x & 0xFFFF));
}

BOOL CRowlex::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* tip = reinterpret_cast<NMTTDISPINFOA*>(header);
  const DWORD code = (DWORD)header->idFrom;
  // Undoes the packing of OnToolHitTest. The casts to short keep the sign of a coordinate.
  CPoint point((short)LOWORD(code), (short)HIWORD(code));
  // The text starts out empty, so a point that has no cell by now shows no tip.
  tip->szText[0] = 0;
  tip->lpszText = tip->szText;
  const int item = RowAt(*this, point);
  const int subItem = GetSubItem(point);
  if (item >= 0 && subItem >= 0) {
    const CString text = GetItemText(item, subItem);
    // Copies at most 79 characters and always adds the zero; longer cell texts are cut.
    lstrcpynA(tip->szText, text, kToolTipChars + 1);
  }
  *result = 0;
  return TRUE;
}

// ---- the hover tip -----------------------------------------------------------

void CRowlex::EnableDisplayTooltip(BOOL enable, WORD options) {
  // The options are bits: 0x1 takes the cell's background colour, 0x2 its text colour and 0x4 its
  // font. For a bit not set, DisplayTooltip uses pale yellow, black or the list's font.
  m_bDisplayTooltip = enable;
  m_wTipOptions = options;
}

void CRowlex::OnMouseMove(UINT flags, CPoint point) {
  // Each movement starts the wait again, so the tip appears only after the mouse has rested for a
  // second. While a tip is visible a tenth of a second is enough, which lets it follow quickly
  // from cell to cell.
  if (m_nHoverTimer != -1) KillTimer(m_nHoverTimer);
  const bool visible = m_pTipWnd && m_pTipWnd->m_hWnd && m_pTipWnd->IsWindowVisible();
  m_nHoverTimer = (int)SetTimer(kHoverTimer, visible ? 100 : 1000, nullptr);
  CListCtrl::OnMouseMove(flags, point);
}

int CRowlex::CellAtCursor(int& subItem) {
  // Takes the cursor's place at this moment, not that of the last mouse message, because the mouse
  // may have left the list since then without a further message.
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  subItem = GetSubItem(cursor);
  return RowAt(*this, cursor);
}

void CRowlex::OnTimer(UINT_PTR id) {
  // The timer is not stopped here and keeps firing while the mouse rests. That is how a tip is
  // hidden once the cursor has left the cells; for an unchanged cell DisplayTooltip returns at
  // once.
  if (id == kHoverTimer && m_bDisplayTooltip) {
    int subItem = -1;
    const int item = CellAtCursor(subItem);
    if (item < 0 || subItem < 0) {
      HideTooltip();
    } else {
      DisplayTooltip(item, subItem);
    }
  }
  // The list view control has timers of its own, so the message is always passed on.
  CListCtrl::OnTimer(id);
}

BOOL CRowlex::DisplayTooltip(int item, int subItem) {
  if (g_tipShown && item == g_tipItem && subItem == g_tipSubItem) return TRUE;
  g_tipItem = item, g_tipSubItem = subItem, g_tipShown = true;
  if (item == -1 || subItem == -1) return FALSE;
  if (!m_pTipWnd) m_pTipWnd = new CStaticEx;
  if (!m_pTipWnd->m_hWnd) {
    // The main window is preferred as parent because a child is clipped to its parent: inside the
    // list, a tip could not reach beyond the list's edge.
    CWnd* main = AfxGetMainWnd() ? AfxGetMainWnd() : GetParent();
    m_pTipWnd->Create("", WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), main, kTipId);
  }
  m_pTipWnd->SetForeColor((m_wTipOptions & 0x2) ? GetSubItemForeColor(item, subItem, FALSE) : RGB(0, 0, 0));
  m_pTipWnd->SetBackColor((m_wTipOptions & 0x1) ? GetSubItemBackColor(item, subItem, FALSE) : RGB(255, 255, 200));
  CFont* font = (m_wTipOptions & 0x4) ? CellFontOrList(item, subItem) : GetFont();
  m_pTipWnd->SetFont(font, FALSE);
  const CString text = GetItemText(item, subItem);
  CSize size(0, 0);
  if (!text.IsEmpty()) {
    CClientDC dc(m_pTipWnd);
    CFont* old = dc.SelectObject(font);
    // Measured in the font the tip will use, with 6 pixels added for the border and some air. An
    // empty text keeps the size at zero, so nothing is seen of the tip.
    size = dc.GetTextExtent(text) + CSize(6, 6);
    dc.SelectObject(old);
  }
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CWnd* owner = m_pTipWnd->GetParent();
  if (owner) owner->ScreenToClient(&cursor);
  // Moves the tip below the pointer so that the pointer does not cover it. With a cursor of 32 by
  // 32 at (100, 100) the corner lies at (116, 132).
  cursor += CSize(::GetSystemMetrics(SM_CXCURSOR) / 2, ::GetSystemMetrics(SM_CYCURSOR));
  ::SetWindowPos(m_pTipWnd->m_hWnd, HWND_TOP, cursor.x, cursor.y, size.cx, size.cy, SWP_NOACTIVATE);
  m_pTipWnd->SetWindowText(text);
  // Shown without activation, so the keyboard focus stays where it is.
  if (!m_pTipWnd->IsWindowVisible()) m_pTipWnd->ShowWindow(SW_SHOWNA);
  m_pTipWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | ((m_wTipOptions & 0x1) ? RDW_ERASE : 0));
  return TRUE;
}

void CRowlex::HideTooltip() {
  if (m_pTipWnd && m_pTipWnd->m_hWnd && m_pTipWnd->IsWindowVisible()) m_pTipWnd->ShowWindow(SW_HIDE);
}

// ---- the entire-item window ----------------------------------------------------

BOOL CRowlex::DisplayEntireItem(int item, int subItem) {
  // Lays a read-only edit window over a cell and shows its whole text, wrapped. The window is
  // created on first use and serves all later cells; FALSE means the cell has no place on the
  // screen or could not be measured.
  CRect cell;
  if (item == -1 || subItem == -1 || !GetSubItemRect(item, subItem, cell)) return FALSE;
  if (!m_pEntireItem) m_pEntireItem = new CEditEx;
  if (!m_pEntireItem->m_hWnd) {
    m_pEntireItem->Create(WS_CHILD | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, cell, this, kEntireItemId);
    m_pEntireItem->SetReadOnly(TRUE);
  }
  m_pEntireItem->m_crForeColor = GetSubItemForeColor(item, subItem, FALSE);
  m_pEntireItem->m_crBackColor = GetSubItemBackColor(item, subItem, FALSE);
  CFont* font = CellFontOrList(item, subItem);
  m_pEntireItem->SetFont(font, FALSE);
  const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
  CRect place = cell;
  // The width of a scroll bar is set aside before the text is wrapped, so that one can be added
  // later without a new measurement.
  place.right -= scrollBar;
  const CString text = GetItemText(item, subItem);
  {
    CClientDC dc(this);
    if (!dc.m_hDC) return FALSE;
    CFont* old = dc.SelectObject(font);
    CRect measured(0, 0, place.Width(), 0);
    dc.DrawText(text.IsEmpty() ? CString(" ") : text, &measured, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    dc.SelectObject(old);
    // DT_CALCRECT may widen the rectangle for a word longer than the line, so the measured width
    // counts, not the cell's.
    place.right = place.left + measured.Width() + 6;
    place.bottom = place.top + measured.Height() + 6;
  }
  CRect client;
  GetClientRect(&client);
  // A window that would pass the lower edge of the list is cut there and gets a scroll bar. With
  // 98 measured and a bar of 17 the width grows from 104 to 121, so the wrapped lines keep their
  // room.
  const bool clipped = place.bottom > client.bottom;
  if (clipped) {
    place.bottom = client.bottom;
    place.right += scrollBar;
  }
  ::ShowScrollBar(m_pEntireItem->m_hWnd, SB_VERT, clipped);
  if (clipped) {
    m_pEntireItem->ModifyStyle(0, WS_VSCROLL);
  } else {
    m_pEntireItem->ModifyStyle(WS_VSCROLL, 0);
  }
  m_pEntireItem->MoveWindow(&place);
  m_pEntireItem->SetMargins(0, 0);
  m_pEntireItem->SetWindowText(text);
  m_pEntireItem->ShowWindow(SW_SHOW);
  return TRUE;
}

void CRowlex::HideEntireItem() {
  if (m_pEntireItem && m_pEntireItem->m_hWnd && m_pEntireItem->IsWindowVisible()) {
    m_pEntireItem->ShowWindow(SW_HIDE);
  }
}

void CRowlex::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  // The window lies at a fixed place over its cell; once the rows scroll it would cover a
  // different one.
  HideEntireItem();
  CListCtrl::OnVScroll(code, position, bar);
}

BOOL CRowlex::OnHeaderEndTrack(UINT, NMHDR*, LRESULT* result) {
  // A changed column width moves and resizes the cells, so the window no longer fits its own.
  HideEntireItem();
  *result = 0;
  return FALSE;
}

// ---- the context menu ------------------------------------------------------------

BOOL CRowlex::OnRightClick(NMHDR*, LRESULT* result) {
  ShowContextMenu();
  *result = 0;
  return FALSE;
}

// Builds the menu from the list's flags, lets the parent change it, and shows it at the cursor.
// The chosen command arrives in OnCommand, because this window is the menu's owner.
void CRowlex::ShowContextMenu() {
  CMenu menu, view;
  menu.CreatePopupMenu();
  view.CreatePopupMenu();
  const DWORD flags = m_dwFlags & 0xFF;
  for (const MenuEntry& e : kViewEntries) {
    if (flags & e.flag) view.AppendMenu(MF_STRING, e.id, Text(e.id));
  }
  CWnd* parent = GetParent();
  // The parent may add or remove entries of the view part before it is known whether that part is
  // needed. The pointer refers to a local object and is good only during the call.
  if (parent) parent->SendMessage(WM_ROWLEX_MENU, (WPARAM)&view, ID_ROWLEX_VIEW);
  if (view.GetMenuItemCount() > 0) {
    // Detach hands the submenu over to the main menu, which destroys it along with itself;
    // otherwise the destructor of view would destroy it as well.
    menu.AppendMenu(MF_POPUP, (UINT_PTR)view.Detach(), Text(ID_ROWLEX_VIEW));
  }
  if (menu.GetMenuItemCount() > 0) menu.AppendMenu(MF_SEPARATOR);
  // Cut and copy need selected rows and are greyed without them; paste and select all are offered
  // regardless.
  const UINT selection = GetSelectedCount() > 0 ? 0 : MF_GRAYED;
  if (flags & ROWLEX_MENU_CUT) menu.AppendMenu(MF_STRING | selection, ID_ROWLEX_CUT, Text(ID_ROWLEX_CUT));
  if (flags & ROWLEX_MENU_COPY) menu.AppendMenu(MF_STRING | selection, ID_ROWLEX_COPY, Text(ID_ROWLEX_COPY));
  if (flags & ROWLEX_MENU_PASTE) menu.AppendMenu(MF_STRING, ID_ROWLEX_PASTE, Text(ID_ROWLEX_PASTE));
  if (flags & ROWLEX_MENU_SELECTALL) menu.AppendMenu(MF_STRING, ID_ROWLEX_SELECTALL, Text(ID_ROWLEX_SELECTALL));
  // A second call with 0 instead of the view id gives the parent the finished main menu. If it is
  // empty after that, no menu appears.
  if (parent) parent->SendMessage(WM_ROWLEX_MENU, (WPARAM)&menu, 0);
  if (menu.GetMenuItemCount() == 0) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

BOOL CRowlex::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  static const std::pair<UINT, DWORD> kViews[] = {{ID_ROWLEX_LARGEICONS, LVS_ICON},
                                                  {ID_ROWLEX_SMALLICONS, LVS_SMALLICON},
                                                  {ID_ROWLEX_LIST, LVS_LIST},
                                                  {ID_ROWLEX_REPORT, LVS_REPORT}};
  switch (id) {
    case ID_ROWLEX_COPY: Copy(FALSE); break;
    case ID_ROWLEX_CUT:
      // Rows go only when they are safely on the clipboard.
      if (Copy(FALSE)) {
        ::LockWindowUpdate(m_hWnd);
        // The search starts from the top each time because a deletion moves the later rows up.
        // With rows 2 and 3 selected, deleting 2 turns row 3 into row 2, and a search after 2
        // would miss it.
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(-1, LVNI_SELECTED)) DeleteItem(i);
        ::LockWindowUpdate(nullptr);
      }
      break;
    case ID_ROWLEX_PASTE: Paste(); break;
    case ID_ROWLEX_SELECTALL:
      ::LockWindowUpdate(m_hWnd);
      for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
      ::LockWindowUpdate(nullptr);
      break;
    default: {
      bool handled = false;
      for (const auto& [command, style] : kViews) {
        if (id != command) continue;
        handled = true;
        // The view types are values in a masked field, not single bits, and LVS_ICON is 0; so the
        // whole field is compared and replaced. Nothing is changed if the view is already the
        // chosen one.
        if ((GetStyle() & LVS_TYPEMASK) != style) ModifyStyle(LVS_TYPEMASK, style);
      }
      if (!handled && GetParent()) {
        // The parent gets the command once: the list view's own handling
        // would send it on a second time.
        GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
        CListCtrl::OnCommand(wParam, lParam);
        return TRUE;
      }
    }
  }
  return CListCtrl::OnCommand(wParam, lParam);
}
