// Driving modal windows headless: queued actions run at a window's idle,
// an unattended window ends as by Esc, and every one is recorded.
#include "controls/DialogDriver.h"

#include "DialogAnswers.h"
#include "DialogState.h"
#include "display/Display.h"
#include "display/Headless.h"
#include "win32/WinText.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace {

// An action stays queued until a window takes it: a caption part that no window contains leaves it
// waiting, while the entries behind it are still tried.
struct QueuedAction {
  std::string captionPart;  // empty: the next window, at its first idle
  tv::DialogAction action;
};

// Holds an index into Driver::shown, not a pointer, because that vector grows while windows are
// open and may move its elements.
struct OpenWindow {
  size_t record = 0;
  int unattendedTries = 0;
};

// One mutex guards all three containers. A window's entry in open goes when its modal loop ends,
// while its record in shown stays until ResetDialogDriver, so a reused HWND gets a new record.
struct Driver {
  std::mutex mutex;
  std::deque<QueuedAction> actions;
  std::vector<tv::ShownDialog> shown;
  std::map<HWND, OpenWindow> open;
};

Driver& State() {
  static auto* driver = new Driver;
  return *driver;
}

thread_local bool endingUnattended = false;


std::string CaptionOf(HWND window) {
  char text[512] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// The record of a window, made at its first idle; true when it is new.
bool OpenRecord(HWND window) {
  Driver& d = State();
  std::lock_guard lock(d.mutex);
  if (d.open.count(window)) return false;
  tv::ShownDialog record;
  record.caption = CaptionOf(window);
  if (auto state = tv::dlg::FindDialog(window)) record.templateId = state->templateId;
  d.shown.push_back(record);
  d.open[window].record = d.shown.size() - 1;
  return true;
}

std::optional<tv::DialogAction> TakeAction(HWND window, bool firstIdle) {
  const std::string caption = CaptionOf(window);
  Driver& d = State();
  std::lock_guard lock(d.mutex);
  for (auto it = d.actions.begin(); it != d.actions.end(); ++it) {
    // With an unnamed entry and then one for "Save" queued, a window "Save As" takes the unnamed
    // one at its first idle and the "Save" one at its next. A second unnamed entry would wait for
    // the next window, as firstIdle is true once per record.
    const bool matches = it->captionPart.empty() ? firstIdle : caption.find(it->captionPart) != std::string::npos;
    if (!matches) continue;
    tv::DialogAction action = std::move(it->action);
    d.actions.erase(it);
    d.shown[d.open[window].record].actionRan = true;
    return action;
  }
  return std::nullopt;
}

int NextUnattendedTry(HWND window) {
  Driver& d = State();
  std::lock_guard lock(d.mutex);
  OpenWindow& w = d.open[window];
  d.shown[w.record].unattended = true;
  return ++w.unattendedTries;
}

void Log(HWND window, const char* what) {
  std::fprintf(stderr, "Dialog [%s] %s\n", tv::AnsiToUtf8(CaptionOf(window)).c_str(), what);
}

// Ends the window as Esc would; a dialog that stays is ended by force once.
bool EndUnattended(HWND window) {
  const int tries = NextUnattendedTry(window);
  if (tries == 1) {
    Log(window, "unattended: ended as by Esc");
    endingUnattended = true;
    // Sent, not posted, so the flag covers the whole handling of the command and is cleared before
    // the loop goes on.
    SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
    endingUnattended = false;
    return true;
  }
  // Only a dialog of this manager can be forced, since EndDialog needs its state; for other
  // windows the second try returns false and the loop waits for a message.
  if (tries == 2 && tv::dlg::FindDialog(window)) {
    Log(window, "stayed open after Esc: ended with IDCANCEL");
    EndDialog(window, IDCANCEL);
    return true;
  }
  if (tries == 3) Log(window, "does not end: left to its own procedure");
  return false;
}

HWND FindDescendant(HWND parent, int id) {
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    // A control parent with the id is passed over but still searched, so a page's id does not hide
    // a control inside it.
    if (GetDlgCtrlID(w) == id && !(GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return w;
    if (HWND inner = FindDescendant(w, id)) return inner;
  }
  return nullptr;
}

}  // namespace

namespace tv::dlg {
bool EndingUnattended() { return endingUnattended; }
}  // namespace tv::dlg

namespace tv {

void QueueDialogAction(std::string captionPart, DialogAction action) {
  std::lock_guard lock(State().mutex);
  State().actions.push_back({std::move(captionPart), std::move(action)});
}

void QueueDialogAction(DialogAction action) { QueueDialogAction(std::string(), std::move(action)); }

std::vector<ShownDialog> ShownDialogs() {
  std::lock_guard lock(State().mutex);
  return State().shown;
}

void ResetDialogDriver() {
  {
    std::lock_guard lock(State().mutex);
    State().actions.clear();
    State().shown.clear();
    State().open.clear();
  }
  dlg::ResetAnswersFile();
}

bool ModalLoopIdle(HWND window) {
  dlg::LoadAnswersFile();
  // A hidden window gets no record, so its first idle still counts when it becomes visible.
  if (!IsWindow(window) || !IsWindowVisible(window)) return false;
  const bool firstIdle = OpenRecord(window);
  if (auto action = TakeAction(window, firstIdle)) {
    (*action)(window);
    return true;
  }
  if (tv::DisplayHasPerson()) return false;  // on a real display the person answers
  return EndUnattended(window);
}

void ModalLoopEnded(HWND window, INT_PTR result) {
  std::lock_guard lock(State().mutex);
  auto it = State().open.find(window);
  // A window that ended before its first visible idle has no record.
  if (it == State().open.end()) return;
  State().shown[it->second.record].result = result;
  State().open.erase(it);
}

HWND FindDialogControl(HWND dialog, int id) {
  // A direct child wins over a nested control with the same id.
  if (HWND direct = GetDlgItem(dialog, id)) return direct;
  return FindDescendant(dialog, id);
}

bool SetControlText(HWND dialog, int id, const std::string& text) {
  HWND ctl = FindDialogControl(dialog, id);
  return ctl && SetWindowText(ctl, text.c_str());
}

bool ClickControl(HWND dialog, int id, int button) {
  HWND ctl = FindDialogControl(dialog, id);
  RECT r{};
  if (!ctl || !GetWindowRect(ctl, &r)) return false;
  headless::ClickMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
  return true;
}

void PressDialogKey(UINT vk) {
  headless::PressKey(vk);
  headless::ReleaseKey(vk);
}

bool SaveDialogPng(HWND window, const std::string& path) { return headless::SaveWindowPng(window, path.c_str()); }

// The command goes to the window's procedure, which decides whether the window ends; nothing here
// calls EndDialog.
void EndDialogWith(HWND window, INT_PTR id) {
  SendMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(window, static_cast<int>(id))));
}

}  // namespace tv
