// CComboBox: creation, texts, and the owner-draw callbacks reached through
// reflection.
#include "framework/ComboBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

CComboBox::CComboBox() = default;
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const int nLen = GetLBTextLen(nIndex);
  // A bad index yields an empty string instead of leaving the old text in rString.
  if (nLen == CB_ERR) {
    rString.Empty();
    return;
  }
  // An owner-drawn box without CBS_HASSTRINGS copies out the item's pointer-sized data instead of
  // text, so room for that is added. On a 64-bit build a length of 5 gives 5 + 8 + 1 = 14 bytes.
  std::string text((size_t)nLen + sizeof(ULONG_PTR) + 1, '\0');
  GetLBText(nIndex, text.data());
  // Copying stops at the first null, which drops the padding.
  rString = text.c_str();
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Without an override all items compare as equal.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: {
      const int result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      // Of the four messages, only the comparison hands a result back.
      if (pResult) *pResult = result;
      break;
    }
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  return TRUE;
}
