/*
 * Stands in for the Win32 message box calls and keeps a record of them. MessageBox takes its
 * answer from the queued ones first, then from the installed presenter, and last from the box's
 * default button; it then logs the box to stderr and records it. The queues, the records and the
 * presenter share one state object and one mutex, which is free while the presenter runs.
 */
#include "win32/WinMessageBox.h"

#include "win32/WinText.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

namespace {

struct QueuedAnswer {
  std::string textPart;  // empty: in order
  int answer;
};

struct MessageBoxState {
  std::mutex mutex;
  std::deque<QueuedAnswer> byText;
  std::deque<int> inOrder;
  std::vector<tv::ShownMessageBox> shown;
  std::vector<UINT> beeps;
  tv::MessageBoxPresenter presenter;
};

// Never destroyed: static destructors may still report something.
MessageBoxState& State() {
  static MessageBoxState* state = new MessageBoxState;
  return *state;
}

// A text match beats the ordered queue, and among several matches the one queued first wins. The
// entry is removed, so an answer queued once serves one box.
std::optional<int> TakeQueuedAnswer(const std::string& text) {
  MessageBoxState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto it = s.byText.begin(); it != s.byText.end(); ++it) {
    if (text.find(it->textPart) != std::string::npos) {
      const int answer = it->answer;
      s.byText.erase(it);
      return answer;
    }
  }
  if (s.inOrder.empty()) return std::nullopt;
  const int answer = s.inOrder.front();
  s.inOrder.pop_front();
  return answer;
}

// One line, whatever the text holds.
std::string OneLine(const std::string& ansi) {
  std::string line;
  for (char c : tv::AnsiToUtf8(ansi)) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

}  // namespace

namespace tv {

void QueueMessageBoxAnswer(const std::string& textPart, int answer) {
  std::lock_guard lock(State().mutex);
  State().byText.push_back({textPart, answer});
}

void QueueMessageBoxAnswer(int answer) {
  std::lock_guard lock(State().mutex);
  State().inOrder.push_back(answer);
}

std::vector<ShownMessageBox> ShownMessageBoxes() {
  std::lock_guard lock(State().mutex);
  return State().shown;
}

std::vector<UINT> MessageBeeps() {
  std::lock_guard lock(State().mutex);
  return State().beeps;
}

// The presenter stays installed; only the queued answers and the records go.
void ResetMessageBoxes() {
  MessageBoxState& s = State();
  std::lock_guard lock(s.mutex);
  s.byText.clear();
  s.inOrder.clear();
  s.shown.clear();
  s.beeps.clear();
}

std::vector<int> MessageBoxButtons(UINT type) {
  std::vector<int> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: buttons = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: buttons = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: buttons = {IDOK}; break;
  }
  // Added last, so the default-button index of the ordinary buttons does not shift.
  if (type & MB_HELP) buttons.push_back(IDHELP);
  return buttons;
}

int MessageBoxDefaultAnswer(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  // The default-button flags go up in steps of 0x100, so the shift gives an index. MB_YESNO with
  // MB_DEFBUTTON2 (0x100) gives 1, which is IDNO; with MB_DEFBUTTON4 (0x300) it gives 3, past the
  // two buttons, and the first one, IDYES, is taken.
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  std::lock_guard lock(State().mutex);
  // After the swap the parameter holds the previous presenter, which the caller gets back and can
  // reinstall later.
  std::swap(State().presenter, presenter);
  return presenter;
}

}  // namespace tv

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  tv::ShownMessageBox box;
  box.owner = hWnd;
  box.text = lpText ? lpText : "";
  box.caption = lpCaption ? lpCaption : "Error";
  box.type = uType;

  std::optional<int> answer = TakeQueuedAnswer(box.text);
  if (!answer) {
    tv::MessageBoxPresenter presenter;
    {
      std::lock_guard lock(State().mutex);
      presenter = State().presenter;
    }
    // Called without the lock: a real box runs a message loop, and the
    // system may show another box from inside it.
    if (presenter) answer = presenter(hWnd, box.text, box.caption, uType);
  }
  box.answer = answer ? *answer : tv::MessageBoxDefaultAnswer(uType);

  std::fprintf(stderr, "MessageBox [%s] %s -> %d\n", OneLine(box.caption).c_str(), OneLine(box.text).c_str(),
               box.answer);
  const int result = box.answer;
  // Recorded only once the answer is known, so a box shown from inside the presenter comes before
  // the outer box in the list.
  std::lock_guard lock(State().mutex);
  State().shown.push_back(std::move(box));
  return result;
}

BOOL MessageBeep(UINT uType) {
  std::lock_guard lock(State().mutex);
  State().beeps.push_back(uType);
  return TRUE;
}
