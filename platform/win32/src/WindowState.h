#pragma once
// The window manager's own state: windows, classes and thread queues.
// One recursive lock guards the window tree; a window procedure is never
// called with it held (procedures send messages, create and destroy windows).
#include <windows.h>

#include "win32/LightMutex.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace tv::wm {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;  // an ordinal or a pointer into menuNameText
  std::string menuNameText;
  std::vector<BYTE> extra;
};

struct Window {
  DWORD handle = 0;
  std::shared_ptr<WindowClass> cls;
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;  // the menu handle for top-level windows
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::string text;
  RECT window{};  // in the parent's client coordinates (screen for top-level)
  RECT client{};  // in the parent's client coordinates as well
  DWORD parent = 0;
  DWORD owner = 0;
  std::vector<DWORD> children;  // Z order, topmost first
  std::vector<BYTE> extra;
  std::vector<std::pair<std::string, HANDLE>> props;
  HRGN update = nullptr;  // client coordinates; null: nothing to paint
  bool erase = false;
  bool ncPaint = false;
  bool ncActive = false;  // the caption the last WM_NCACTIVATE showed
  bool internalPaint = false;
  bool painting = false;
  bool destroying = false;
  bool created = false;
  RECT normal{};  // the restored rectangle of a minimised or maximised window
  cairo_surface_t* image = nullptr;  // top-level windows only
  // Whether the image may hold more than the white it was made with: drawn
  // on since (its draw count moved on from imageWhiteDraws), handed to a
  // caller or to the screen, or holding what an older image showed.
  unsigned long long imageWhiteDraws = 0;
  bool imageMayHoldDrawing = false;
};

// The lock of the window tree (taken thousands of times a start, by the
// display's thread too).
using TreeLock = std::unique_lock<tv::LightRecursiveMutex>;
TreeLock Lock();
// Null for a handle that names no window of this process.
std::shared_ptr<Window> Find(HWND hwnd);
std::shared_ptr<Window> Find(DWORD handle);
inline HWND H(DWORD handle) { return DwordToHandle<HWND>(handle); }
inline DWORD V(HWND hwnd) { return HandleToDword(hwnd); }
DWORD DesktopHandle();
bool IsDesktop(HWND hwnd);
// The window or null with ERROR_INVALID_WINDOW_HANDLE set.
std::shared_ptr<Window> FindOrFail(HWND hwnd);
// The same two for a caller that holds the tree's lock and reads the
// window only while it does: no reference is taken (the getters called
// most).
Window* FindLocked(HWND hwnd);
Window* FindLockedOrFail(HWND hwnd);
// The top-level ancestor (the window itself for a top-level window).
std::shared_ptr<Window> TopLevelOf(std::shared_ptr<Window> w);
// Screen position of the window's client origin and window origin.
POINT ClientOrigin(const Window& w);
POINT WindowOrigin(const Window& w);
bool IsVisibleChain(const Window& w);
std::vector<DWORD> WindowsOfThread(DWORD thread);
// Those of them that need painting (one look at the tree: the message
// loop asks at each message it fetches).
std::vector<DWORD> WindowsToPaint(DWORD thread);
void ResetWindows();
void ReorderWindow(Window& w, HWND after);
std::vector<DWORD> ChildrenOf(HWND hwnd);  // null: the top-level windows

// This process's slot in the runtime folder; window handles carry it in
// their high half.
WORD ProcessSlot();
bool IsLocalHandle(HWND hwnd);
void ResetSlot();

// Calls the window procedure (with the call hooks) on the calling thread.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The same for a window the caller holds (it lives while the call runs).
LRESULT CallProcOf(const Window& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Message queues.
struct SentCall {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  LRESULT result = 0;
  std::atomic<bool> done{false};
  bool notify = false;  // SendNotifyMessage: nobody waits
};

struct RawInput {
  DWORD target = 0;  // the window under the point or holding capture/focus
  UINT msg = 0;      // WM_MOUSEMOVE... or WM_KEYDOWN/WM_KEYUP
  POINT pt{};
  WPARAM wp = 0;
  LPARAM lp = 0;
  DWORD time = 0;
};

struct Timer {
  DWORD hwnd = 0;
  UINT_PTR id = 0;
  UINT interval = 0;
  ULONGLONG due = 0;
  TIMERPROC proc = nullptr;
};

struct Hook {
  DWORD handle = 0;
  int kind = 0;
  HOOKPROC proc = nullptr;
};

struct ThreadQueue {
  DWORD thread = 0;
  std::mutex mutex;
  std::deque<MSG> posted;
  std::deque<RawInput> input;
  std::deque<std::shared_ptr<SentCall>> sent;
  std::vector<Timer> timers;
  std::vector<Hook> hooks;  // newest first
  bool quit = false;
  int quitCode = 0;
  MSG last{};  // the message last retrieved (GetMessagePos, GetMessageTime)
  std::shared_ptr<SentCall> incoming;  // the send being handled now
};

std::shared_ptr<ThreadQueue> QueueOf(DWORD thread, bool create);
std::shared_ptr<ThreadQueue> MyQueue();
void ResetQueues();
// Wakes the threads waiting for messages.
void Wake();

// Painting.
bool NeedsPaint(const Window& w);
void ClearUpdate(Window& w);
void InvalidateWhole(HWND hwnd, bool erase, bool children);
void ResizeImage(Window& top);
void FreeImage(Window& w);
void InstallDCHooks();

// Input state, cleared with the windows.
// keepActivation: a hidden window that stays the active one while nothing
// else can take it (the owner of a closing modal dialog is still disabled).
void ForgetWindowInput(HWND hwnd, bool keepActivation = false);
void ResetInput();
void ActivateTopLevel(HWND hwnd, bool byMouse);
// The window an activation of `top` goes to: `top` itself, or, while a
// modal window has it disabled, the enabled window it owns that runs instead.
HWND RunningInstead(HWND top);
// The active window is going: the activation goes to its owner, or, for a
// window without one, to the topmost window that can take it; false when
// its owner cannot take it now (still disabled), and it stays active.
bool HandBackActivation(HWND hidden);
// The focus that a top-level window had when it lost activation, if that
// window can still have it.
HWND FocusToRestore(HWND top);
// Keeps the focus in a top-level window for its next activation (before a
// modal window disables it, which takes the focus away).
void RememberFocus(HWND top);

// Remote processes.
bool RemotePost(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT RemoteSend(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool* ok);
void StartRemoteListener();
void PublishTopLevelWindows();
std::string RuntimeFolder();

// Hooks of the calling thread.
LRESULT CallHooks(int kind, int code, WPARAM wp, LPARAM lp, bool* called);

// Non-client metrics.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);
// The menu bar's strip in window coordinates, below the caption (in: the frame's insets).
RECT MenuStrip(const Window& w, const RECT& in);

}  // namespace tv::wm
