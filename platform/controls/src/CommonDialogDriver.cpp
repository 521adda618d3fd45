// The common dialogs' answers for headless driving (CommonDialogDriver.h).
#include "controls/CommonDialogDriver.h"

#include "controls/CommonDialogIds.h"
#include "controls/CommonDialogs.h"
#include "controls/DialogDriver.h"
#include "controls/ShellBrowse.h"

namespace tv {

namespace {

// Selects the combo box item of that text (when there is one) and shows the
// text in the box.
void ChooseInCombo(HWND dialog, int id, const std::string& text) {
  HWND combo = FindDialogControl(dialog, id);
  if (!combo) return;
  // Starting at -1 searches the whole list from its first item; the match is on the full text,
  // ignoring case.
  const LRESULT index = SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (index >= 0) SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
  SetWindowText(combo, text.c_str());
  // CB_SETCURSEL and SetWindowText raise no CBN_SELCHANGE themselves, so the dialog is told by
  // hand, also when no item matched and only the text was set.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ChooseComboData(HWND dialog, int id, LPARAM data) {
  HWND combo = FindDialogControl(dialog, id);
  // A missing combo box counts as empty, which skips the loop and sends the dialog nothing.
  const int count = combo ? int(SendMessage(combo, CB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i)
    if (SendMessage(combo, CB_GETITEMDATA, WPARAM(i), 0) == data) {
      SendMessage(combo, CB_SETCURSEL, WPARAM(i), 0);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
}

void Check(HWND dialog, int id, int value) {
  // Three-way value: negative leaves the box as the dialog set it, 0 clears it, anything above
  // checks it.
  if (value >= 0) CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

void QueueFileDialogAnswer(const std::string& path, const std::string& captionPart) {
  // The path is captured by value because the action runs later, when the caller's string may be
  // gone.
  QueueDialogAction(captionPart, [path](HWND dialog) {
    SetControlText(dialog, edt1, path);
    ClickControl(dialog, IDOK);
  });
}

void QueueFolderAnswer(const std::string& path, const std::string& captionPart) {
  QueueDialogAction(captionPart, [path](HWND dialog) {
    // TRUE says that lParam is a path string; with FALSE it would be read as an item ID list.
    SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
    ClickControl(dialog, IDOK);
  });
}

void QueueColorAnswer(COLORREF colour, const std::string& captionPart) {
  QueueDialogAction(captionPart, [colour](HWND dialog) {
    // The number behind SETRGBSTRING is handed out at run time, so it is looked up on the first
    // use and kept.
    static const UINT setRgb = RegisterWindowMessage(SETRGBSTRING);
    SendMessage(dialog, setRgb, 0, LPARAM(colour));
    ClickControl(dialog, IDOK);
  });
}

void QueueFontAnswer(const FontAnswer& answer, const std::string& captionPart) {
  QueueDialogAction(captionPart, [answer](HWND dialog) {
    // Fields left empty, or a size not above 0, keep the dialog's own choice. A size goes in as
    // text, so 12 looks for the item "12".
    if (!answer.face.empty()) ChooseInCombo(dialog, cmb1, answer.face);
    if (!answer.style.empty()) ChooseInCombo(dialog, cmb2, answer.style);
    if (answer.points > 0) ChooseInCombo(dialog, cmb3, std::to_string(answer.points));
    Check(dialog, chx1, answer.strikeOut);
    Check(dialog, chx2, answer.underline);
    // The colour is found by item data rather than by text; CLR_INVALID stands for no choice.
    if (answer.colour != CLR_INVALID) ChooseComboData(dialog, cmb4, LPARAM(answer.colour));
    ClickControl(dialog, IDOK);
  });
}

void QueuePrintAnswer(const PrintAnswer& answer, const std::string& captionPart) {
  QueueDialogAction(captionPart, [answer](HWND dialog) {
    if (answer.copies > 0) SetControlText(dialog, edt3, std::to_string(answer.copies));
    // One page number above 0 is enough to choose the page range, and it wins over the selection
    // flag: pages 2 to 5 with selection set still check rad3.
    if (answer.fromPage > 0 || answer.toPage > 0) {
      // Clears the buttons from rad1 to rad3 and checks the last one named, so the three ids must
      // be consecutive.
      CheckRadioButton(dialog, rad1, rad3, rad3);
      SetControlText(dialog, edt1, std::to_string(answer.fromPage));
      SetControlText(dialog, edt2, std::to_string(answer.toPage));
    } else if (answer.selection) {
      CheckRadioButton(dialog, rad1, rad3, rad2);
    }
    ClickControl(dialog, IDOK);
  });
}

}  // namespace tv
