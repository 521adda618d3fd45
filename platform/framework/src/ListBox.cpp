// CListBox: creation, the members that need more than one message, and the
// owner-draw callbacks reached through reflection.
#include "framework/ListBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  const int nLen = GetTextLen(nIndex);
  if (nLen == LB_ERR) {
    rString.Empty();
    return;
  }
  // Room for a list without strings too, whose "text" is the item data.
  std::string text((size_t)nLen + sizeof(ULONG_PTR) + 1, '\0');
  GetText(nIndex, text.data());
  rString = text.c_str();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  const DWORD dw = (DWORD)Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  bOutside = HIWORD(dw) != 0;
  return LOWORD(dw);
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  if (bSelect) return (int)Send(LB_SELITEMRANGEEX, (WPARAM)nFirstItem, (LPARAM)nLastItem);
  return (int)Send(LB_SELITEMRANGEEX, (WPARAM)nLastItem, (LPARAM)nFirstItem);
}

// An owner-drawn list's class draws and measures its items; the bare class
// leaves them as the owner found them.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: {
      const int result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      if (pResult) *pResult = result;
      break;
    }
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    case WM_VKEYTOITEM: {
      const int result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
      if (pResult) *pResult = result;
      break;
    }
    case WM_CHARTOITEM: {
      const int result = CharToItem(LOWORD(wParam), HIWORD(wParam));
      if (pResult) *pResult = result;
      break;
    }
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  return TRUE;
}
