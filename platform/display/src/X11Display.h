#pragma once
// The X11 back end. One display thread owns the Xlib connection: it reads
// and translates the server's events into the window manager's input, and
// makes the X windows follow the top-level windows. The window manager's
// threads never call Xlib; what they change reaches the display thread
// through a queue with a wake-up descriptor.
#include <windows.h>

#include "X11Clipboard.h"
#include "X11Keys.h"

#include <X11/Xlib.h>

#include <atomic>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace tv {

// What the display thread hears of each of its X windows.
inline constexpr long kX11EventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                      KeyPressMask | KeyReleaseMask | EnterWindowMask | LeaveWindowMask |
                                      FocusChangeMask | StructureNotifyMask;

class X11Display {
 public:
  // Null, with the reason in *error, when the display cannot be opened.
  static X11Display* Open(const char* name, std::string* error);
  // The back end in use, or null headless.
  static X11Display* Running();

  SIZE ScreenSize() const { return screenSize_; }

  // From any thread: what the display thread is to catch up with.
  void WindowsChanged();
  void Damaged(DWORD top, const RECT& part);
  void PointerChanged();
  void DrawingBegins(HDC hdc, DWORD top);
  void DrawingEnds(HDC hdc);
  void Warp(POINT screen);
  // The clipboard bridge (any thread may use its public part).
  X11Clipboard& Clipboard() { return *clipboard_; }
  // Stops the display thread at exit (waits a moment for it, no longer).
  void Stop();

 private:
  // An X window showing one top-level window.
  struct Shown {
    Window id = 0;
    cairo_surface_t* surface = nullptr;  // cairo's Xlib surface on `id`
    RECT rect{};                         // where the X window was put last
    std::string title;
    DWORD owner = 0;
    bool override = false;  // override-redirect: a pop-up without caption
    bool mapped = false;    // MapNotify seen
    bool wantMapped = false;
    bool managed = false;   // mapped while a window manager ran: it may sit in a frame
    unsigned long configureSerial = 0;  // of our last move or size of it
  };
  // A top-level window as the window manager has it now.
  struct Wanted {
    DWORD handle = 0;
    RECT rect{};
    std::string title;  // UTF-8
    std::string className;
    DWORD owner = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HICON icon = nullptr;
    bool visible = false;
    bool modal = false;  // its owner is disabled while it runs
  };
  struct Requests {
    bool windows = false;
    bool pointer = false;
    std::optional<POINT> warp;
    std::map<DWORD, std::vector<RECT>> damage;
    bool stop = false;
  };

  explicit X11Display(Display* dpy);
  void Run();
  void Wake();
  Requests TakeRequests();
  int PollTimeout() const;

  // Events (X11Display.cpp).
  void HandleEvent(XEvent& e);
  void HandleButton(const XButtonEvent& e, bool press);
  void HandleMotion(const XMotionEvent& e);
  void HandleKey(XKeyEvent& e);
  void HandleConfigure(const XConfigureEvent& e);
  void HandleFocusIn(const XFocusChangeEvent& e);
  void HandleFocusOut(const XFocusChangeEvent& e);
  DWORD TickOf(Time t);
  DWORD HandleOf(Window id) const;

  // Windows and presentation (X11Windows.cpp).
  std::vector<Wanted> ReadWindows() const;
  void SyncWindows();
  void CreateShown(const Wanted& w, Shown& s);
  void SetProperties(const Wanted& w, Shown& s, bool first);
  void SetIcon(const Wanted& w, Shown& s);
  void DestroyShown(Shown& s);
  // What we hold of an X window that is gone or about to go.
  void ReleaseShown(Shown& s);
  void HandleDestroyed(Window id);
  void SyncFocus();
  void SyncStacking(const std::vector<Wanted>& wanted);
  void SetWindowState(const Wanted& w, Shown& s);
  // A window manager runs on the screen (ICCCM's WM_Sn selection has an
  // owner, or the EWMH check window is there).
  bool WindowManagerRuns();
  void AskToActivate(const Shown& s, Window previous);
  void AddDamage(DWORD handle, const RECT& r);
  void Present();
  bool PresentWindow(DWORD handle, Shown& s, const std::vector<RECT>& rects, bool evenIfDrawing);
  // No window context is open on the top-level's image; *releases counts
  // the contexts released on it so far.
  bool QuietImage(DWORD top, std::uint64_t* releases);

  // The pointer (X11Pointer.cpp).
  void UpdatePointer();
  Cursor CursorFor(HCURSOR cursor);
  Cursor InvisibleCursor();
  void SyncGrab();

  Display* dpy_;
  int screen_;
  Window root_;
  Visual* visual_;
  SIZE screenSize_{};
  int wakeFd_ = -1;
  std::map<std::string, Atom> atoms_;
  Atom Intern(const char* name);

  std::mutex mutex_;
  Requests requests_;

  // The window contexts open on each top-level image (any thread).
  struct Drawing {
    std::map<HDC, DWORD> open;        // context -> top-level
    std::map<DWORD, int> count;       // top-level -> open contexts
    std::map<DWORD, std::uint64_t> releases;
  };
  std::mutex drawingMutex_;
  Drawing drawing_;
  // Since when a window's presentation has waited for its drawing.
  std::map<DWORD, std::chrono::steady_clock::time_point> waiting_;
  bool stopped_ = false;
  std::condition_variable stoppedSignal_;

  // The display thread's own state.
  std::map<DWORD, Shown> shown_;
  std::vector<Window> stacking_;  // as last restacked, topmost first
  bool wmRuns_ = false;            // as of the last SyncWindows
  Time lastEventTime_ = CurrentTime;  // of the last input event, for the window manager
  std::map<DWORD, std::vector<RECT>> damage_;
  std::chrono::steady_clock::time_point lastPresent_{};
  DWORD focused_ = 0;                // the window whose X window we focused last
  unsigned long focusSerial_ = 0;    // the request that did it
  bool timeKnown_ = false;
  DWORD timeOffset_ = 0;             // GetTickCount minus the server's time
  std::unique_ptr<X11Clipboard> clipboard_;
  X11Keys keys_;
  std::bitset<256> keysDown_;
  std::map<DWORD, Cursor> cursors_;  // by cursor handle
  Cursor invisible_ = 0;
  Cursor shownCursor_ = 0;
  bool grabbed_ = false;
  std::atomic<bool> loopGrab_{false};  // a menu or drop-list loop wants the pointer
  bool grabPending_ = false;  // a capture's grab that failed, to try again
};

}  // namespace tv
