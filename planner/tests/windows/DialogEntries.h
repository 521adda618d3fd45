#pragma once
// A dialog as a test reads and drives it: what its list or combo box
// holds, an item's text, and a modal run through queued steps.
#include <afxwin.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/DialogDriver.h"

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

inline int ListSelection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

inline std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Runs a dialog whose caption holds `caption`: each step is one idle of
// the dialog, in order; the dialog is cancelled after the last unless a
// step ended it. Gives DoModal's result.
inline INT_PTR RunDialog(CDialog& dialog, const std::string& caption, std::vector<std::function<void(HWND)>> steps) {
  tv::ResetDialogDriver();  // what an earlier dialog left queued
  for (auto& step : steps) tv::QueueDialogAction(caption, step);
  tv::QueueDialogAction(caption, [](HWND hwnd) { tv::EndDialogWith(hwnd, IDCANCEL); });
  return dialog.DoModal();
}

}  // namespace plannertest
