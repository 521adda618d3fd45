// The check-mark list.
#include "ostrel/ChkListbox.h"

#include "ostrel/OsFunctions.h"

#include "OstrelIds.h"

// Draws list rows with a tick bitmap before the text and flips the tick on a mouse press. A row
// made by AddItem owns a CToolbarInfo, kept as its item data and freed in DeleteItem. SplitRow
// sets the shared m_rcCheck and m_rcText for one row at a time, so it must run before they are
// read. A press goes through the base selection first, then toggles the row, tells the parent and
// repaints the mark.
IMPLEMENT_DYNAMIC(CChkListbox, COwnListBox)

BEGIN_MESSAGE_MAP(CChkListbox, COwnListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CChkListbox::CChkListbox(int bToggleSelectedOnly) : m_bToggleSelectedOnly(bToggleSelectedOnly) {
  m_bmpTicked.LoadBitmap(IDB_OSTREL_TICKED);
  m_bmpUnticked.LoadBitmap(IDB_OSTREL_UNTICKED);
  BITMAP size{};
  if (m_bmpTicked.GetSafeHandle() && m_bmpTicked.GetBitmap(&size)) {
    m_cxBitmap = size.bmWidth;
    m_cyBitmap = size.bmHeight;
  }
}

// The rows' records go with the rows (DeleteItem); the window is gone by now.
CChkListbox::~CChkListbox() = default;

int CChkListbox::AddItem(CString* pText, int bTicked, DWORD dwValue) {
  const int index = AddString(pText ? static_cast<const char*>(*pText) : "");
  if (index < 0) return 0;
  SetItemDataPtr(index, new CToolbarInfo(bTicked, dwValue));
  return 1;
}

CToolbarInfo* CChkListbox::GetItemInfo(int nIndex) const {
  void* data = GetItemDataPtr(nIndex);
  // GetItemDataPtr reports a bad index as LB_ERR cast to a pointer, which a plain null test would
  // miss.
  if (data == reinterpret_cast<void*>(LB_ERR)) return nullptr;
  return static_cast<CToolbarInfo*>(data);
}

void CChkListbox::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  delete reinterpret_cast<CToolbarInfo*>(lpDeleteItemStruct->itemData);
  lpDeleteItemStruct->itemData = 0;
}

void CChkListbox::SplitRow(const CRect& rcItem) {
  m_rcCheck = rcItem;
  m_rcCheck.right = m_rcCheck.left + m_cxBitmap + 2;
  // The mark is centred in height: a 20 pixel row and a 12 pixel bitmap take 4 off top and bottom.
  m_rcCheck.DeflateRect(2, (rcItem.Height() - m_cyBitmap) / 2);
  m_rcText = rcItem;
  // The right edge of the check part has just moved in by 2, so the text starts m_cxBitmap + 4
  // from the row's left.
  m_rcText.left = m_rcCheck.right + 4;
}

void CChkListbox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int item = int(lpDrawItemStruct->itemID);
  // The part left of the text keeps the window colour, selected or not.
  CBrush window(::GetSysColor(COLOR_WINDOW));
  dc->FillRect(&lpDrawItemStruct->rcItem, &window);
  SplitRow(CRect(lpDrawItemStruct->rcItem));
  DrawSelect(dc, lpDrawItemStruct->itemState, m_rcText, item);
  if (item != -1) Draw(dc, lpDrawItemStruct->itemState, &lpDrawItemStruct->rcItem, item);
}

void CChkListbox::Draw(CDC* pDC, UINT nState, const RECT* lpRect, int nItem) {
  if (nItem == -1) return;
  SplitRow(CRect(lpRect));
  const CToolbarInfo* info = GetItemInfo(nItem);
  CBitmap& mark = (info && info->m_bChecked) ? m_bmpTicked : m_bmpUnticked;
  if (mark.GetSafeHandle()) OS_DrawBitmapRect(pDC->GetSafeHdc(), static_cast<HBITMAP>(mark.GetSafeHandle()), m_rcCheck);
  COwnListBox::Draw(pDC, nState, m_rcText, nItem);
}

void CChkListbox::DrawSelect(CDC* pDC, UINT nState, const RECT* lpRect, int nItem) {
  COwnListBox::DrawSelect(pDC, nState, lpRect, nItem);
  if (nItem != -1 && (nState & ODS_SELECTED)) pDC->DrawFocusRect(lpRect);
}

// A quick second press on a row is a press like any other: it toggles.
void CChkListbox::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CChkListbox::OnLButtonDown(UINT nFlags, CPoint point) {
  // The base handler below moves the selection, so the old one must be read first.
  const int selectedBefore = GetCurSel();
  COwnListBox::OnLButtonDown(nFlags, point);
  const int count = GetCount();
  int hit = -1;
  for (int i = GetTopIndex(); i < count; ++i) {
    CRect rect;
    if (GetItemRect(i, rect) == LB_ERR) break;
    if (rect.PtInRect(point)) {
      hit = i;
      break;
    }
  }
  if (hit < 0) return;
  // "Only the selected row" means the row selected before this click, so
  // that the click that selects a row does not also toggle it.
  if (m_bToggleSelectedOnly && hit != selectedBefore) return;
  CToolbarInfo* info = GetItemInfo(hit);
  if (!info) return;
  info->m_bChecked = !info->m_bChecked;
  m_nLastChecked = hit;
  // Sent after the flip, so a parent that reads the row while handling the message gets the new
  // state.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CHKLN_TOGGLED), reinterpret_cast<LPARAM>(m_hWnd));
  CRect rect;
  GetItemRect(hit, rect);
  SplitRow(rect);
  // Only the strip left of the text has changed; it needs no erasing because DrawItem fills the
  // row itself.
  rect.right = m_rcText.left;
  InvalidateRect(rect, FALSE);
}
