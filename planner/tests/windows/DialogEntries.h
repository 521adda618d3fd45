#pragma once
// What a dialog's list or combo box holds, read as a test compares it.
#include <windows.h>

#include <string>
#include <vector>

namespace plannertest {

// The entries of a list box (LB_ messages) or a combo box (CB_ ones).
inline std::vector<std::string> BoxEntries(HWND dialog, int id, UINT countMessage, UINT textMessage) {
  std::vector<std::string> out;
  const int count = static_cast<int>(SendDlgItemMessage(dialog, id, countMessage, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendDlgItemMessage(dialog, id, textMessage, i, reinterpret_cast<LPARAM>(text));
    out.emplace_back(text);
  }
  return out;
}

inline std::vector<std::string> ListEntries(HWND dialog, int id) { return BoxEntries(dialog, id, LB_GETCOUNT, LB_GETTEXT); }
inline std::vector<std::string> ComboEntries(HWND dialog, int id) { return BoxEntries(dialog, id, CB_GETCOUNT, CB_GETLBTEXT); }

}  // namespace plannertest
