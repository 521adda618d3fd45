#pragma once
// What the style and font bars do alike with their combo boxes: the
// number typed into a field, the field kept to digits while the user
// types, and a combo box or picker made at a bar item.
#include <afxwin.h>

namespace plandor {

// The number at the start of a text ("12 pt" gives 12, "" gives 0).
int LeadingNumber(const CString& text);
// Removes every character that is not a digit from the combo box's edit
// field (read as at most 8 characters); rewrites it only when one went.
void KeepDigits(CComboBox& combo);
// The text of the combo box's selected item; false when none is selected.
bool SelectedItemText(CComboBox& combo, CString& text);
// The number at the start of the combo box's field.
int FieldNumber(CComboBox& combo);
// Selects the first item beginning with `text` (case-insensitive), or
// puts the text into the edit field when none does.
void SelectPrefixOrShow(CComboBox& combo, const CString& text);
// Creates a combo box of a bar at its item, with the bar's font.
template <class Combo>
Combo* MakeCombo(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, CFont* pFont) {
  auto* combo = new Combo;
  if (!combo->Create(dwStyle, rect, pParent, nID)) {
    delete combo;
    return nullptr;
  }
  if (pFont) combo->SetFont(pFont);
  return combo;
}
// Creates a picker the bar made for a custom-control item (an empty class
// name gives the picker's own); one that cannot be created is freed (null).
template <class Picker>
Picker* CreatePicker(Picker* picker, const CString& strClass, const CString& strText, DWORD dwStyle,
                     const RECT& rect, CWnd* pParent, UINT nID) {
  const char* cls = strClass.IsEmpty() ? nullptr : strClass.GetString();
  if (picker->Create(cls, strText, dwStyle, rect, pParent, nID)) return picker;
  delete picker;
  return nullptr;
}

}  // namespace plandor
