// The owner-drawn list box.
#include "ostrel/OwnListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COwnListBox, CListBox)

BOOL COwnListBox::Init(CWnd* pParent, UINT nID) {
  // Attaching comes first, since the height calculation needs the window for its style and font.
  // The control already exists by then, so a fixed-height box has asked for its measurements
  // earlier and gets its height set explicitly below.
  if (!SubclassDlgItem(nID, pParent)) return FALSE;
  if (const int edit = Height(-1)) SetItemHeight(-1, edit);
  // Fixed items all share the height of item 0; variable ones are measured.
  if ((GetStyle() & LBS_OWNERDRAWFIXED) != 0) {
    if (const int item = Height(0)) SetItemHeight(0, item);
  }
  return TRUE;
}

// Returns the previous pair, height in cx and extra in cy, so that a caller can restore it.
// Existing items are not resized here.
SIZE COwnListBox::SetSizes(int nHeight, int nExtra) {
  const SIZE previous{m_nItemHeight, m_nExtraHeight};
  m_nItemHeight = nHeight;
  m_nExtraHeight = nExtra;
  return previous;
}

void COwnListBox::SetTabStops(int nCount, const int* lpPositions) {
  // A negative count becomes 0, which empties the list and makes Draw write text without tab
  // stops. The positions are copied, so the caller's array need not stay alive.
  m_nTabStops = std::max(nCount, 0);
  m_tabStops.assign(lpPositions, lpPositions + m_nTabStops);
}

// With strings, the font's height replaces the one given to SetSizes. The extra height is added
// for item -1 alone: a font height of 16 with an extra of 4 gives 20 there and 16 for an item.
int COwnListBox::Height(int nItem) {
  int height = m_nItemHeight;
  if (HasStrings()) {
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // The control's font is deselected before the device context goes away at the end of the
    // block.
    if (old) dc.SelectObject(old);
    height = std::max<int>(metrics.tmHeight, 0);
  }
  return nItem == -1 ? height + m_nExtraHeight : height;
}

void COwnListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  const bool fixed = (GetStyle() & LBS_OWNERDRAWFIXED) != 0;
  // Fixed items are all measured as item 0, whatever number the message carries.
  lpMeasureItemStruct->itemHeight = Height(fixed ? 0 : int(lpMeasureItemStruct->itemID));
}

int COwnListBox::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  // Without strings there is nothing to compare, so all items count as equal. With strings the
  // order ignores case.
  if (!HasStrings()) return 0;
  CString first, second;
  GetText(int(lpCompareItemStruct->itemID1), first);
  GetText(int(lpCompareItemStruct->itemID2), second);
  return first.CompareNoCase(second);
}

// Releases nothing; memory that an item's data refers to is not freed here.
void COwnListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

void COwnListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int item = int(lpDrawItemStruct->itemID);
  // The background goes first, because the text is then drawn transparently over it. Item -1,
  // which Windows sends for an empty list, draws neither.
  DrawSelect(dc, lpDrawItemStruct->itemState, &lpDrawItemStruct->rcItem, item);
  if (item != -1) Draw(dc, lpDrawItemStruct->itemState, &lpDrawItemStruct->rcItem, item);
}

void COwnListBox::DrawSelect(CDC* pDC, UINT nState, const RECT* lpRect, int nItem) {
  if (nItem == -1) return;
  const COLORREF colour = ::GetSysColor((nState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  // Pen and brush share the colour, so the rectangle shows no outline.
  CPen pen(PS_SOLID, 1, colour);
  CBrush brush(colour);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(lpRect);
  // The old objects go back in before the local pen and brush are destroyed, as a GDI object must
  // not be deleted while selected.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

CString COwnListBox::ItemText(int nItem) const {
  CString text;
  if (HasStrings())
    GetText(nItem, text);
  else
    text.Format("%lu", static_cast<unsigned long>(GetItemData(nItem)));
  return text;
}

void COwnListBox::Draw(CDC* pDC, UINT nState, const RECT* lpRect, int nItem) {
  if (nItem == -1) return;
  const CString text = ItemText(nItem);
  if (text.IsEmpty()) return;
  const COLORREF oldColour =
      pDC->SetTextColor(::GetSysColor((nState & ODS_SELECTED) ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const CSize extent = pDC->GetTextExtent(text);
  const CRect rect(lpRect);
  // Centres the line vertically: a text 16 high in a row of 20 starts 2 below the top.
  const int y = rect.top + (rect.Height() - extent.cy) / 2;
  // Tab stops are counted from the row's left edge. This branch does not clip to the row, while
  // the plain one below does.
  if (m_nTabStops > 0)
    pDC->TabbedTextOut(rect.left, y, text, text.GetLength(), m_nTabStops, const_cast<int*>(m_tabStops.data()),
                       rect.left);
  else
    pDC->ExtTextOut(rect.left, y, ETO_CLIPPED, rect, text, nullptr);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColour);
}
