#pragma once
// The modal loop that dialogs, property sheets, common dialogs and message
// box windows share, and their headless driving.
//
// Driving: when a modal window goes idle (initialised, shown and painted,
// its queue empty), the first queued action whose caption part its caption
// holds runs with its window; an action queued without a caption part is
// taken by the next modal window at its first idle only. A visible modal
// window idle with no action for it, and nobody to answer (headless), ends
// as by Esc: it gets WM_COMMAND IDCANCEL (a common dialog then returns
// FALSE, a box its default button), a line on standard error tells so, and
// ShownDialogs() records it. A modal window that is never shown is not
// driven: it runs until its own procedure ends it. Nothing waits for a
// person.
//
// The answers file: a program whose environment names a file in
// TOVREN_ANSWERS reads it once, at the first box or modal idle. One answer
// a line, consumed in order (blank lines and lines starting with '#' are
// skipped):
//   box:TEXT PART=ANSWER         a message box whose text holds TEXT PART;
//                                ANSWER is OK, CANCEL, ABORT, RETRY, IGNORE,
//                                YES, NO, CLOSE, HELP, TRYAGAIN, CONTINUE or
//                                a number
//   TEXT PART=ANSWER             the same (a line without a known prefix)
//   dialog:CAPTION PART:set ID=TEXT   sets the text of control ID
//   dialog:CAPTION PART:check ID      checks button ID (BM_SETCHECK)
//   dialog:CAPTION PART:uncheck ID
//   dialog:CAPTION PART:press ID      clicks control ID with the mouse
//   dialog:CAPTION PART:key NAME      presses a key: ENTER, ESC, TAB, SPACE,
//                                     or a letter or digit
//   dialog:CAPTION PART:end ID        WM_COMMAND ID (EndDialogWith)
//   dialog:CAPTION PART:png PATH      saves the window as PNG
//   dialog:CAPTION PART:menu ID CHOICE  right-clicks control ID with the
//                                     pop-up menu's item CHOICE queued
//                                     (tv::QueuePopupMenuChoice), for a
//                                     control's own context menu
// Each dialog line is one action for the next idle of a modal window whose
// caption holds CAPTION PART (an empty part: any); texts are UTF-8 in the
// file. A dialog opened by an action (a menu item's save dialog) takes the
// lines for its own caption while the window that opened it waits for its
// next ones. "${NAME}" in a line is the value of the environment variable
// NAME (so a file can name paths the run chooses); a line naming a variable
// that is not set is skipped, with a line on standard error.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tv {

using DialogAction = std::function<void(HWND)>;

void QueueDialogAction(std::string captionPart, DialogAction action);
void QueueDialogAction(DialogAction action);

struct ShownDialog {
  std::string caption;       // Windows-1252, as shown
  int templateId = 0;        // the numbered template it came from, else 0
  bool unattended = false;   // ended by the driver as by Esc
  bool actionRan = false;    // at least one queued action ran with it
  INT_PTR result = 0;        // what its modal loop gave back
};
// The modal windows that went idle visible, in the order they first did (a
// window still running has result 0).
std::vector<ShownDialog> ShownDialogs();
// Forgets queued actions, records and the answers file's state (between
// test cases); the answers file is read again at the next use.
void ResetDialogDriver();

// --- Helpers for actions -------------------------------------------------------
// The control ID of the window or of its descendants (nested pages too).
HWND FindDialogControl(HWND dialog, int id);
bool SetControlText(HWND dialog, int id, const std::string& text);
// A real click (headless mouse; VK_LBUTTON, VK_RBUTTON or VK_MBUTTON) at the
// centre of control ID; the click is handled when the loop pumps again.
bool ClickControl(HWND dialog, int id, int button = VK_LBUTTON);
// A key pressed and released (headless keyboard) into the focused window.
void PressDialogKey(UINT vk);
bool SaveDialogPng(HWND window, const std::string& path);
// Ends a modal window as its button ID would: WM_COMMAND ID (IDOK, IDCANCEL
// or another id its procedure ends with).
void EndDialogWith(HWND window, INT_PTR id);

// --- The modal loop ----------------------------------------------------------------
// The thread's own pump: pumps one message the thread's way (the framework's
// PumpMessage with its pre-translation) and gives FALSE on WM_QUIT. Without
// one the loop pumps itself (GetMessage, IsDialogMessage, Translate,
// Dispatch). Per thread; gives the previous hook.
std::function<BOOL()> SetModalPumpHook(std::function<BOOL()> hook);

struct ModalLoop {
  HWND window = nullptr;             // the modal window
  HWND owner = nullptr;              // gets WM_ENTERIDLE when the queue is empty
  UINT filter = MSGF_DIALOGBOX;      // WM_ENTERIDLE's wParam
  std::function<bool()> running;     // checked after every message
  std::function<void()> idle;        // called when the queue is empty (may be empty)
  bool dialogMessages = true;        // IsDialogMessage when pumping itself
  bool showWhenIdle = true;          // shows a hidden window at the first idle
};
// Runs until `running` says no or WM_QUIT comes (reposted for the outer
// loop; gives false then).
bool RunModalLoop(const ModalLoop& loop);

// The driver's point in a loop of one's own: call each time the loop finds
// the queue empty, after WM_ENTERIDLE. May run an action or end the window;
// true when it did either (pump again before waiting).
bool ModalLoopIdle(HWND window);
// Records how the modal window ended (its loop's result).
void ModalLoopEnded(HWND window, INT_PTR result);

// --- Message box windows ---------------------------------------------------------
// Installs (true) or removes the presenter that shows message boxes as
// "#32770" windows (done where the display is interactive; tests turn it on).
void ShowMessageBoxWindows(bool show);
// Whether a person sees this run's boxes: the X11 back end, and no answers
// file (TOVREN_ANSWERS) that makes the run unattended. A program calls
// ShowMessageBoxWindows(MessageBoxWindowsWanted()) at its start.
bool MessageBoxWindowsWanted();

}  // namespace tv
