/*
 * Supplies the group's user texts and the ways to show them, with MessageMode deciding between a
 * message box and a silent course.
 */
#include "FunctionalGroupPrivate.h"

#include "Settings.h"
#include "win32/WinModule.h"

namespace selectlib {

CString GroupText(unsigned id) {
  // LoadString cuts a longer text to 511 characters and the terminator.
  char text[512] = {};
  if (LoadString(tv::ThisModule(), id, text, sizeof text) > 0) return text;
  return CString();
}

CString FormatGroupText(unsigned id, const CString& p1, const CString& p2) {
  // One pass, so that a %2 inside the first argument stays as it is.
  const CString format = GroupText(id);
  CString out;
  for (int i = 0; i < format.GetLength(); ++i) {
    if (format[i] == '%' && i + 1 < format.GetLength() && (format[i + 1] == '1' || format[i + 1] == '2')) {
      out += format[i + 1] == '1' ? p1 : p2;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

int AskUser(const CString& text, UINT type, int silentAnswer) {
  // The silent answer should be one the caller can compare with a button id, as AddMainReference
  // does with IDCANCEL.
  if (MessageMode() == 0) return silentAnswer;
  return MessageBox(nullptr, text, "", type);
}

void WarnUser(const CString& text, UINT type) {
  if (MessageMode() == 0) {
    LogLine(text, 1);
    return;
  }
  MessageBox(nullptr, text, "", type);
}

}  // namespace selectlib
