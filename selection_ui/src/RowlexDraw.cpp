// Drawing the rows of the extended list, cell by cell.
#include "select/Rowlex.h"

#include <cstring>

namespace {

// Shared by every list, as the drawing runs on the one interface thread.
char g_rowText[260];
// Holds the latest shortened text. MakeShortString returns a pointer into it, so each result must
// be drawn before the next call.
char g_shortText[260];

const char kEllipsis[] = "...";

bool IsComboBox(CWnd* wnd) {
  char name[32] = {};
  ::GetClassName(wnd->m_hWnd, name, sizeof name);
  return ::lstrcmpi(name, "ComboBox") == 0;
}

UINT AlignmentFlags(int format) {
  switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
  }
  return DT_LEFT;
}

// DT_NOCLIP lets text run past its rectangle, which is why each cell's text is shortened first.
// DT_NOPREFIX shows an ampersand as it is.
constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;

}  // namespace

LPCSTR CRowlex::MakeShortString(CDC* dc, LPCSTR text, int width, int offset) {
  const int length = static_cast<int>(std::strlen(text));
  // Text that fits is returned as the same pointer, by which DrawItem tells whole text from
  // shortened text.
  if (length == 0 || dc->GetTextExtent(text, length).cx + offset <= width) return text;
  // Leaves room for the ellipsis and its terminator: 260 - 4 keeps at most 256 characters.
  const int kept = std::min<int>(length, sizeof g_shortText - sizeof kEllipsis);
  std::memcpy(g_shortText, text, kept);
  g_shortText[kept] = 0;
  const int ellipsis = dc->GetTextExtent(kEllipsis, 3).cx;
  // A column too narrow even for the ellipsis shows nothing.
  if (ellipsis > width) {
    g_shortText[0] = 0;
    return g_shortText;
  }
  // Drops characters from the end until the rest fits, but keeps at least one. With width 60,
  // offset 4, an ellipsis of 9 and characters of 7, six remain: 42 fits in 47, 49 does not.
  int n = kept;
  while (n > 1 && dc->GetTextExtent(g_shortText, n).cx + ellipsis + offset > width) --n;
  std::strcpy(g_shortText + n, kEllipsis);
  return g_shortText;
}

void CRowlex::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (m_bPrinting) {
    DrawPrintedRow(draw);
    return;
  }
  CDC* dc = CDC::FromHandle(draw->hDC);
  const int item = static_cast<int>(draw->itemID);
  // Serves as the font of cells without one of their own, and is selected again at the end so that
  // the context does not keep a list font.
  CFont* baseFont = dc->GetCurrentFont();

  // 1. The row's text, image and state.
  LVITEM row{};
  row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
  row.iItem = item;
  row.pszText = g_rowText;
  row.cchTextMax = sizeof g_rowText;
  row.stateMask = 0xFFFF;
  g_rowText[0] = 0;
  GetItem(&row);

  // 2. Highlighted: selected and shown so, or drop-highlighted.
  const bool focus = ::GetFocus() == m_hWnd;
  const bool highlighted = ((row.state & LVIS_SELECTED) && (focus || (GetStyle() & LVS_SHOWSELALWAYS))) ||
                           (row.state & LVIS_DROPHILITED);

  // 3. The row reaches the client area's right edge.
  CRect bounds;
  CListCtrl::GetItemRect(item, &bounds, LVIR_BOUNDS);
  const CRect rowRect = ToRightEdge(bounds);

  // 4. Background.
  COLORREF oldText = 0, oldBack = 0;
  if (highlighted) {
    oldText = dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    oldBack = dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&rowRect, ::GetSysColor(COLOR_HIGHLIGHT));
  } else {
    // Only reads the colours here, so that step 9 can restore them whichever branch ran.
    oldText = dc->GetTextColor();
    oldBack = dc->GetBkColor();
    // The first cell's colour, which is also the row's, fills the full width; later cells with a
    // colour paint over it.
    if (!IsSubItemTransparent(item, 0, FALSE)) {
      CBrush brush(GetSubItemBackColor(item, 0, FALSE));
      dc->FillRect(&rowRect, &brush);
    }
  }

  // 5. The icon from the control's own small image list.
  CRect icon;
  CListCtrl::GetItemRect(item, &icon, LVIR_ICON);
  if (m_imageListSmall.m_hImageList && row.iImage >= 0 && bounds.Width() >= 2) {
    UINT style = ILD_TRANSPARENT | (row.state & LVIS_OVERLAYMASK);
    COLORREF blend = CLR_NONE;
    if (highlighted) {
      style |= ILD_BLEND50;
      blend = ::GetSysColor(COLOR_HIGHLIGHT);
    } else if (row.state & LVIS_CUT) {
      style |= ILD_BLEND50;
      blend = GetSubItemBackColor(item, 0, FALSE);
    }
    ::ImageList_DrawEx(m_imageListSmall.m_hImageList, row.iImage, dc->m_hDC, icon.left, icon.top, 16, 16,
                       CLR_NONE, blend, style);
  }

  // 6. The first column.
  CRect label;
  CListCtrl::GetItemRect(item, &label, LVIR_LABEL);
  label.right -= m_nStateImageWidth;
  if (CFont* font = GetSubItemFont(item, 0)) dc->SelectObject(font);
  if (!highlighted) dc->SetTextColor(GetSubItemForeColor(item, 0, FALSE));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  {
    // The offset of 4 matches the margins of 2 on either side of the text rectangle below.
    LPCSTR shown = MakeShortString(dc, g_rowText, label.Width(), 4);
    CRect textRect(label.left + 2, label.top, label.right - 2, label.bottom);
    dc->DrawText(shown, -1, &textRect, kCellText | DT_LEFT);
  }

  // 7. Every further column, to the right of the one before.
  int right = bounds.left + CListCtrl::GetColumnWidth(0);
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  // Ends when GetColumn fails past the last column, so no column count is needed.
  for (int c = 1; GetColumn(c, &column); ++c) {
    CRect cell(right, bounds.top, right + column.cx, bounds.bottom);
    // Advances before any continue below, or the cells after a child window would start too far
    // left.
    right += column.cx;
    CAttribute* own = GetSubItemAttribute(item, c);
    CFont* cellFont = GetSubItemFont(item, c);
    if (own && own->GetWnd() && own->GetWnd()->m_hWnd) {
      CWnd* child = own->GetWnd();
      // A combo box appears only on a highlighted row; elsewhere it is hidden and the cell is
      // drawn as text. Other child windows stay visible and take the place of the text.
      if (IsComboBox(child) && !highlighted) {
        child->ShowWindow(SW_HIDE);
      } else {
        CRect place;
        GetSubItemRect(item, c, place);
        child->MoveWindow(&place);
        child->ShowWindow(SW_SHOW);
        child->SetFont(cellFont ? cellFont : baseFont);
        continue;
      }
    }
    // Selected anew for each cell, so that one cell's font does not carry over to the next.
    dc->SelectObject(cellFont ? cellFont : baseFont);
    if (!highlighted) {
      dc->SetTextColor(GetSubItemForeColor(item, c, FALSE));
      if (!IsSubItemTransparent(item, c, FALSE)) {
        CBrush brush(GetSubItemBackColor(item, c, FALSE));
        dc->FillRect(&cell, &brush);
      }
    }
    // A cell whose text cannot be read keeps what the buffer held.
    GetItemText(item, c, g_rowText, sizeof g_rowText);
    const int width = cell.Width();
    LPCSTR shown = MakeShortString(dc, g_rowText, width, 12);
    // Shortened text is aligned left whatever the column's format, so its beginning stays at the
    // cell's edge.
    const UINT align = shown == g_rowText ? AlignmentFlags(column.fmt) : DT_LEFT;
    CRect textRect(cell.left + 6, cell.top, cell.right - 6, cell.bottom);
    dc->DrawText(shown, -1, &textRect, kCellText | align);
  }
  dc->SetBkMode(oldMode);

  // 8. The focus rectangle.
  if ((row.state & LVIS_FOCUSED) && focus) dc->DrawFocusRect(&rowRect);

  // 9. Back to what the context had.
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  dc->SelectObject(baseFont);
}
