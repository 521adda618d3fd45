// CCheckListBox: the check record behind each item, the check boxes drawn
// in the classic look, and the mouse and the space bar changing checks.
#include "framework/CheckListBox.h"

#include <algorithm>
#include <vector>

// The list's own data slot for an item holds a pointer to one of these, and the caller's value
// lives in dwUserData. OnItemAdded allocates the record; WindowProc frees it when the item is
// deleted, the list is reset or the window is destroyed.
struct CCheckListBox::CheckData {
  int nCheck = 0;
  BOOL bEnabled = TRUE;
  DWORD_PTR dwUserData = 0;
};

namespace {

constexpr int kBoxMargin = 1;  // left of the check box, and between it and the text

int CheckBoxSize() { return GetSystemMetrics(SM_CXMENUCHECK); }

void DrawCheckMark(HDC hDC, const RECT& box, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldPen = SelectObject(hDC, pen);
  // The classic mark: a short stroke down and a long one up, three pixels thick.
  const int x = box.left + 3, y = box.top + 5;
  // With the box at 0,0 the first pass runs from 3,5 down to 5,7 and up to 10,2; the next two
  // passes repeat it one pixel lower each.
  for (int k = 0; k < 3; ++k) {
    MoveToEx(hDC, x, y + k, nullptr);
    LineTo(hDC, x + 2, y + 2 + k);
    LineTo(hDC, x + 7, y - 3 + k);
  }
  SelectObject(hDC, oldPen);
  DeleteObject(pen);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

CCheckListBox::CCheckListBox() = default;
CCheckListBox::~CCheckListBox() = default;

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Without an owner-draw style the list would paint its items itself, and PreDrawItem, which
  // draws the boxes, would not be reached.
  if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) dwStyle |= LBS_OWNERDRAWFIXED;
  return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CCheckListBox::SetCheckStyle(UINT nStyle) {
  if (nStyle == BS_CHECKBOX || nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_3STATE)
    m_nStyle = nStyle;
}

CCheckListBox::CheckData* CCheckListBox::DataOf(int nIndex) {
  // This bypasses WindowProc on purpose: its LB_GETITEMDATA case returns the caller's value and
  // calls DataOf itself, so going through it would recurse. The result is also null for an item
  // whose slot is still 0.
  const LRESULT data = CWnd::DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
  if (data == LB_ERR) return nullptr;
  return reinterpret_cast<CheckData*>(data);
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  if (CheckData* data = DataOf(nIndex)) {
    // The value is stored as given, with 2 as the grayed third state. The parent isn't told;
    // CLBN_CHKCHANGE comes from ToggleCheck alone.
    data->nCheck = nCheck;
    InvalidateItem(nIndex);
  }
}

int CCheckListBox::GetCheck(int nIndex) {
  const CheckData* data = DataOf(nIndex);
  return data ? data->nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  if (CheckData* data = DataOf(nIndex)) {
    data->bEnabled = bEnabled;
    InvalidateItem(nIndex);
  }
}

BOOL CCheckListBox::IsEnabled(int nIndex) {
  const CheckData* data = DataOf(nIndex);
  return data ? data->bEnabled : FALSE;
}

int CCheckListBox::CalcMinimumItemHeight() {
  int textHeight = 0;
  if (m_hWnd) {
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = nullptr;
    if (HGDIOBJ font = (HGDIOBJ)Send(WM_GETFONT)) oldFont = ::SelectObject(hDC, font);
    else oldFont = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    ::GetTextMetrics(hDC, &tm);
    ::SelectObject(hDC, oldFont);
    ::ReleaseDC(m_hWnd, hDC);
    textHeight = tm.tmHeight;
  }
  // The box needs one pixel above and below: a 13-pixel box and 13-pixel text give 15, while
  // 20-pixel text gives 20. Before the window exists only the box counts.
  return std::max(textHeight, CheckBoxSize() + 2);
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox) {
  // Centers the box: a 20-pixel item and a 13-pixel box leave 3 pixels above. In an item lower
  // than the box the offset is clamped to 0, so the box starts at the item's top.
  const int top = rectItem.top + std::max(0, (rectItem.Height() - rectCheckBox.Height()) / 2);
  return CRect(rectItem.left + kBoxMargin, top, rectItem.left + kBoxMargin + rectCheckBox.Width(),
               top + rectCheckBox.Height());
}

void CCheckListBox::InvalidateItem(int nIndex) {
  RECT r{};
  // No background erase is asked for, since drawing the item fills its own background.
  if (GetItemRect(nIndex, &r) != LB_ERR) ::InvalidateRect(m_hWnd, &r, FALSE);
}

bool CCheckListBox::InCheckBox(CPoint point, int* pIndex) {
  BOOL bOutside = FALSE;
  const int nIndex = (int)ItemFromPoint(point, bOutside);
  // ItemFromPoint names the nearest item even for a point beyond the items, so bOutside has to be
  // tested as well as the index.
  if (bOutside || nIndex < 0 || nIndex >= GetCount()) return false;
  RECT item{};
  GetItemRect(nIndex, &item);
  const CRect box = OnGetCheckPosition(item, CRect(0, 0, CheckBoxSize(), CheckBoxSize()));
  *pIndex = nIndex;
  // The full height of the strip counts, margins included. With the item at 0 and a 13-pixel box,
  // the box spans 1 to 14 and x from 0 to 14 is a hit, the same strip PreDrawItem fills.
  return point.x >= item.left && point.x < box.right + kBoxMargin;
}

// The automatic styles change the check themselves; every style tells the parent.
void CCheckListBox::ToggleCheck(int nIndex) {
  CheckData* data = DataOf(nIndex);
  // A disabled item neither changes nor notifies the parent.
  if (!data || !data->bEnabled) return;
  // BS_CHECKBOX and BS_3STATE match neither branch, so there the parent must call SetCheck in
  // answer to the notification. BS_AUTO3STATE cycles 0, 1, 2, 0; BS_AUTOCHECKBOX turns any nonzero
  // state to 0.
  if (m_nStyle == BS_AUTOCHECKBOX) data->nCheck = data->nCheck ? 0 : 1;
  else if (m_nStyle == BS_AUTO3STATE) data->nCheck = (data->nCheck + 1) % 3;
  InvalidateItem(nIndex);
  // Sent after the record is updated, so a handler that calls GetCheck reads the new state.
  if (HWND hWndParent = ::GetParent(m_hWnd))
    ::SendMessage(hWndParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

// ---- drawing ----

void CCheckListBox::DrawCheckBox(HDC hDC, const CRect& rectItem, const CheckData& data) {
  const int size = CheckBoxSize();
  RECT box = OnGetCheckPosition(rectItem, CRect(0, 0, size, size));
  // Disabling the whole list grays each box without touching the records.
  const bool enabled = data.bEnabled && IsWindowEnabled();
  ::FillRect(hDC, &box, ::GetSysColorBrush(enabled && data.nCheck != 2 ? COLOR_WINDOW : COLOR_BTNFACE));
  RECT edge = box;
  ::DrawEdge(hDC, &edge, EDGE_SUNKEN, BF_RECT);
  if (data.nCheck) DrawCheckMark(hDC, box, ::GetSysColor(enabled && data.nCheck == 1 ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // The changes below go to a copy, so the structure the system passed in stays as it was.
  // DrawItem, which a derived class may override, gets the area right of the box and the caller's
  // own item data.
  DRAWITEMSTRUCT dis = *lpDIS;
  // An item id of -1 means an empty list that has the focus; there is no record to read.
  if ((int)dis.itemID < 0) {
    if (dis.itemState & ODS_FOCUS) ::DrawFocusRect(dis.hDC, &dis.rcItem);
    return;
  }
  const CheckData* data = reinterpret_cast<const CheckData*>(dis.itemData);
  // An item whose slot is still 0 is drawn as unchecked and enabled.
  CheckData empty;
  if (!data) data = &empty;
  const CRect item(dis.rcItem);
  const CRect box = OnGetCheckPosition(item, CRect(0, 0, CheckBoxSize(), CheckBoxSize()));
  // The strip with the box keeps the list's background whatever the state.
  RECT strip{item.left, item.top, box.right + kBoxMargin, item.bottom};
  ::FillRect(dis.hDC, &strip, ::GetSysColorBrush(COLOR_WINDOW));
  DrawCheckBox(dis.hDC, item, *data);
  dis.rcItem.left = strip.right;
  dis.itemData = data->dwUserData;
  if (!data->bEnabled) dis.itemState |= ODS_DISABLED;
  DrawItem(&dis);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Without LBS_HASSTRINGS the list keeps no text to draw, so the content is left to an override.
  if ((GetStyle() & LBS_HASSTRINGS) == 0) return;
  const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  const bool disabled = (lpDIS->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
  HDC hDC = lpDIS->hDC;
  if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    ::FillRect(hDC, &lpDIS->rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString text;
    GetText((int)lpDIS->itemID, text);
    const int mode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF color = ::GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF oldColor = ::SetTextColor(hDC, color);
    RECT r = lpDIS->rcItem;
    r.left += 1;
    ::DrawText(hDC, text, text.GetLength(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(hDC, oldColor);
    ::SetBkMode(hDC, mode);
  }
  if (lpDIS->itemState & ODS_FOCUS) ::DrawFocusRect(hDC, &lpDIS->rcItem);
}

// ---- the other callbacks ----

void CCheckListBox::PreMeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  MEASUREITEMSTRUCT mis = *lpMIS;
  if (const auto* data = reinterpret_cast<const CheckData*>(mis.itemData); data && (GetStyle() & LBS_OWNERDRAWVARIABLE) &&
                                                                           !(GetStyle() & LBS_HASSTRINGS))
    mis.itemData = data->dwUserData;
  MeasureItem(&mis);
  // The minimum is applied after MeasureItem, so an override that answers 10 where the box needs
  // 15 still yields 15.
  lpMIS->itemHeight = std::max<UINT>(mis.itemHeight, (UINT)CalcMinimumItemHeight());
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = (UINT)CalcMinimumItemHeight(); }

// The item being added (id -1) still carries the caller's data.
int CCheckListBox::PreCompareItem(LPCOMPAREITEMSTRUCT lpCIS) {
  COMPAREITEMSTRUCT cis = *lpCIS;
  // Items already in the list carry a record pointer, which is swapped for the caller's value in
  // the copy so that CompareItem sees the same kind of data on both sides.
  if ((int)cis.itemID1 >= 0 && cis.itemData1) cis.itemData1 = reinterpret_cast<CheckData*>(cis.itemData1)->dwUserData;
  if ((int)cis.itemID2 >= 0 && cis.itemData2) cis.itemData2 = reinterpret_cast<CheckData*>(cis.itemData2)->dwUserData;
  return CompareItem(&cis);
}

int CCheckListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

BOOL CCheckListBox::PreDeleteItem(LPDELETEITEMSTRUCT lpDIS) {
  DELETEITEMSTRUCT dis = *lpDIS;
  // This reads the record, so it must outlive the list's WM_DELETEITEM. That is why WindowProc
  // frees records only after the base call returns.
  if (const auto* data = reinterpret_cast<const CheckData*>(dis.itemData)) dis.itemData = data->dwUserData;
  DeleteItem(&dis);
  return TRUE;
}

void CCheckListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

// The parent reflects the owner-draw messages back to the list here. TRUE marks them handled; a
// comparison also needs its answer passed through pResult.
BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM: PreDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;
    case WM_MEASUREITEM: PreMeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;
    case WM_COMPAREITEM: {
      const int result = PreCompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      if (pResult) *pResult = result;
      return TRUE;
    }
    case WM_DELETEITEM: PreDeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); return TRUE;
  }
  return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- the window ----

// A fixed list measured its items before this object took it over.
void CCheckListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  if (::IsWindow(m_hWnd) && (GetStyle() & LBS_OWNERDRAWFIXED)) {
    const int height = CalcMinimumItemHeight();
    // In a fixed-height list index 0 sets the height of all items. A height already larger than
    // needed is kept.
    if (GetItemHeight(0) < height) SetItemHeight(0, (UINT)height);
  }
}

LRESULT CCheckListBox::OnItemAdded(LRESULT lResult, LPARAM lParam) {
  // A negative result is LB_ERR or LB_ERRSPACE: no item was added, so no record is made.
  if (lResult < 0) return lResult;
  auto* data = new CheckData;
  // With LBS_HASSTRINGS lParam points to the text and isn't item data, so dwUserData stays 0.
  if (!(GetStyle() & LBS_HASSTRINGS)) data->dwUserData = (DWORD_PTR)lParam;
  // The index comes from the list's result, as sorting may place the item anywhere. The call skips
  // WindowProc, whose LB_SETITEMDATA case would write to dwUserData of a record not yet attached.
  CWnd::DefWindowProc(LB_SETITEMDATA, (WPARAM)lResult, (LPARAM)data);
  return lResult;
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
      return OnItemAdded(CListBox::WindowProc(message, wParam, lParam), lParam);
    case LB_GETITEMDATA: {
      const CheckData* data = DataOf((int)wParam);
      return data ? (LRESULT)data->dwUserData : LB_ERR;
    }
    case LB_SETITEMDATA: {
      CheckData* data = DataOf((int)wParam);
      if (!data) return LB_ERR;
      // Only the caller's value is replaced, so the check and enabled state survive.
      data->dwUserData = (DWORD_PTR)lParam;
      return TRUE;
    }
    case LB_DELETESTRING: {
      // Fetched before the deletion, because afterwards the same index names the following item.
      CheckData* data = DataOf((int)wParam);
      const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
      // A failed deletion leaves the item in place, still using its record.
      if (lResult != LB_ERR) delete data;
      return lResult;
    }
    case LB_RESETCONTENT:
    case WM_DESTROY: {
      std::vector<CheckData*> records;
      // The pointers are collected first, since after the base call the items can no longer be
      // asked for them.
      for (int i = 0, n = GetCount(); i < n; ++i) records.push_back(DataOf(i));
      const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
      for (CheckData* data : records) delete data;
      return lResult;
    }
    case WM_SETFONT: {
      const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
      // Runs after the base call so that WM_GETFONT already returns the new font. Unlike
      // PreSubclassWindow, this can also lower the height.
      if (GetStyle() & LBS_OWNERDRAWFIXED) SetItemHeight(0, (UINT)CalcMinimumItemHeight());
      return lResult;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
      int nIndex = -1;
      // The base call notifies the parent, whose handler may destroy the window, hence the
      // IsWindow test. Double clicks come here too, so a quick second click toggles again.
      if (::IsWindow(m_hWnd) && InCheckBox(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), &nIndex))
        ToggleCheck(nIndex);
      return lResult;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        // With multiple selection the caret marks the item the keyboard acts on; otherwise it is
        // the selected one, and -1 for no selection toggles nothing.
        const int nIndex = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? GetCaretIndex() : GetCurSel();
        if (nIndex >= 0 && nIndex < GetCount()) ToggleCheck(nIndex);
        // Returning here keeps the list's own space bar handling from changing the selection.
        return 0;
      }
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
