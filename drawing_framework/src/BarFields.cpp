// Shared field handling of the style and font bars.
#include "BarFields.h"

#include <cctype>
#include <cstdlib>

namespace plandor {

int LeadingNumber(const CString& text) { return std::atoi(text.GetString()); }

void KeepDigits(CComboBox& combo) {
  char buffer[9] = {};
  combo.GetWindowText(buffer, sizeof buffer);
  CString kept;
  bool removed = false;
  for (const char* p = buffer; *p; ++p) {
    // The cast keeps a character above 127 from reaching isdigit as a negative value, which is
    // undefined. "1a2" leaves "12".
    if (std::isdigit(static_cast<unsigned char>(*p))) kept += *p;
    else removed = true;
  }
  // Text of digits alone is left untouched, so the caret stays where the user is typing.
  if (!removed) return;
  combo.SetWindowText(kept);
  combo.SetEditSel(kept.GetLength(), kept.GetLength());
}

bool SelectedItemText(CComboBox& combo, CString& text) {
  const int index = combo.GetCurSel();
  if (index < 0) return false;
  combo.GetLBText(index, text);
  return true;
}

int FieldNumber(CComboBox& combo) {
  CString text;
  combo.GetWindowText(text);
  return LeadingNumber(text);
}

void SelectPrefixOrShow(CComboBox& combo, const CString& text) {
  const int index = combo.FindString(-1, text);
  if (index != CB_ERR) {
    combo.SetCurSel(index);
    return;
  }
  // Clearing the selection empties the edit field, so the text has to be set after it.
  combo.SetCurSel(-1);
  combo.SetWindowText(text);
}

}  // namespace plandor
