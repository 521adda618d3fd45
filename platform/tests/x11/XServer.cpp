// The test process's own X server and connection.
#include "XServer.h"

#include "display/Display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace x11test {

namespace {

// Starts a private Xvfb and lets tests observe and drive it. StartServer fills the process id and
// connection kept here, and the functions that talk to X use that connection, so it has to succeed
// before them. A test goes from an HWND to its X window by matching screen rectangle and pid, then
// reads properties, stacking or pixels through the X window. Input goes out as XTest requests on
// this connection, while PumpUntil runs this thread's messages so that the application can react.
int g_pid = 0;
Display* g_dpy = nullptr;

// Runs a program and waits for it; its exit code, or -1.
int RunAndWait(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent, and the caller sees 127 as a failure.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The server writes its display number to the descriptor when it is ready.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // The short poll lets the deadline be checked again while the server is silent. A server that
    // dies closes the pipe, so read gives 0 and the wait ends early with what has arrived.
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0 || c == '\n') break;
    number.push_back(c);
  }
  return number;
}

}  // namespace

bool StartServer(std::string* error) {
  if (g_dpy) return true;
  int fds[2];
  if (pipe(fds) != 0) return *error = "no pipe", false;
  const pid_t pid = fork();
  if (pid == 0) {
    // The server goes with the test process.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // -displayfd has the server pick a free display and report it on the inherited descriptor.
    // -noreset matters because setxkbmap is the first client and leaves before the test connects:
    // a reset at that point would drop the layout.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent's copy of the write end must go first, or the read would never see end of file when
  // the child dies.
  close(fds[1]);
  const std::string number = ReadDisplayNumber(fds[0]);
  close(fds[0]);
  // A failed fork is caught here too: with no writer left, the read above has ended at once with
  // an empty number.
  if (pid < 0 || number.empty()) return *error = "Xvfb did not start", false;
  g_pid = pid;
  const std::string display = ":" + number;
  // Set before any further child starts, since the window manager finds the display only through
  // the inherited environment. Number 1 becomes ":1".
  setenv("DISPLAY", display.c_str(), 1);
  setenv("TOVREN_DISPLAY", "x11", 1);
  if (RunAndWait({"setxkbmap", "-display", display, "no"}) != 0) return *error = "setxkbmap failed", false;
  g_dpy = XOpenDisplay(display.c_str());
  if (!g_dpy) return *error = "cannot connect to " + display, false;
  // Comes last because the readiness checks go through g_dpy.
  if (const char* wm = std::getenv("TOVREN_X11_TEST_WM"); wm && *wm) return StartWindowManager(wm, error);
  return true;
}

bool StartWindowManager(const std::string& program, std::string* error) {
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1), dup2(null, 2);
    execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return *error = "cannot start " + program, false;
  // Ready once it holds the screen's WM_S0 selection (ICCCM), has said
  // which EWMH hints it supports, and manages a window mapped now (gives
  // it WM_STATE).
  // A map request it gets while it is still starting may go unheard: the
  // probe is mapped again every half second.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  Window probe = 0;
  auto mapped = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < until) {
    // Ends the wait as soon as the program exits, including the 127 of a failed exec, instead of
    // using up the 20 seconds.
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    if (!probe && WindowManagerRuns())
      probe = XCreateSimpleWindow(g_dpy, DefaultRootWindow(g_dpy), 0, 0, 10, 10, 0, 0, 0);
    // Unmapped first because mapping a window that is already mapped does nothing, so the manager
    // would get no new request.
    if (probe && (mapped + std::chrono::milliseconds(500) < std::chrono::steady_clock::now())) {
      XUnmapWindow(g_dpy, probe);
      XMapWindow(g_dpy, probe);
      XFlush(g_dpy);
      mapped = std::chrono::steady_clock::now();
    }
    if (probe && !Property(probe, "WM_STATE", "WM_STATE").empty()) {
      XDestroyWindow(g_dpy, probe);
      XSync(g_dpy, False);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return *error = "the window manager " + program + " did not start (is it installed? scripts/setup installs it)",
         false;
}

bool WindowManagerRuns() {
  if (XGetSelectionOwner(g_dpy, XInternAtom(g_dpy, "WM_S0", False)) == 0) return false;
  return !Property(DefaultRootWindow(g_dpy), "_NET_SUPPORTED", "ATOM").empty();
}

int ServerPid() { return g_pid; }
Display* Connection() { return g_dpy; }

// The condition is tested after the queue is emptied and before the time limit, so it is tried at
// least once, even with 0 milliseconds.
bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    // Waits 5 ms at most, as a condition on the X server's state can come true without any message
    // reaching this thread.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

namespace {

bool HasPid(Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Xlib hands over format 32 items as longs, whatever the size of long, hence the cast.
  bool ok = XGetWindowProperty(g_dpy, w, XInternAtom(g_dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data && count == 1 && *reinterpret_cast<long*>(data) == getpid();
  if (data) XFree(data);
  return ok;
}

// Our X windows carry the window's position: the one at the window's place
// on the screen with its size and our pid is its. Under a window manager
// it is a child of the manager's frame, hence the search of the tree.
Window FindUnder(Window parentWindow, const RECT& r, int depth) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(g_dpy, parentWindow, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(g_dpy, children[i], &a) || a.map_state != IsViewable) continue;
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which under a frame is not the place
    // on the screen, so the origin is translated to the root.
    XTranslateCoordinates(g_dpy, children[i], DefaultRootWindow(g_dpy), 0, 0, &x, &y, &child);
    // A RECT of 100,50,740,530 matches a 640x480 window at 100,50. The pid is asked for last, as
    // it costs another round trip.
    if (x == r.left && y == r.top && a.width == r.right - r.left && a.height == r.bottom - r.top && HasPid(children[i]))
      found = children[i];
    else if (depth > 0)
      found = FindUnder(children[i], r, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

// Reads the rectangle anew on each call, so XWindowOf follows a window that moves while it pumps.
// Depth 3 reaches four levels below the root.
Window Find(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return FindUnder(DefaultRootWindow(g_dpy), r, 3);
}

}  // namespace

Window XWindowOf(HWND hwnd, int milliseconds) {
  Window w = 0;
  PumpUntil([&] { return (w = Find(hwnd)) != 0; }, milliseconds);
  return w;
}

// Climbs until the parent is the root. The root itself has parent 0 and is returned as it is; a
// failed query gives 0.
Window TopOf(Window w) {
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(g_dpy, w, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return w;
    w = parent;
  }
}

// Compares places in the root's child list, so 5 against 2 is true. Two windows under the same
// top, or one not found, give false.
bool StackedAbove(Window upper, Window lower) {
  upper = TopOf(upper);
  lower = TopOf(lower);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(g_dpy, DefaultRootWindow(g_dpy), &root, &parent, &children, &count);
  int at = -1, lowerAt = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == upper) at = static_cast<int>(i);
    if (children[i] == lower) lowerAt = static_cast<int>(i);
  }
  if (children) XFree(children);
  return at >= 0 && lowerAt >= 0 && at > lowerAt;  // bottom to top
}

Window FocusedWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(g_dpy, &focus, &revert);
  return focus;
}

bool Viewable(Window w) {
  XWindowAttributes a{};
  return w && XGetWindowAttributes(g_dpy, w, &a) && a.map_state == IsViewable;
}

std::string Name(Window w) { return Property(w, "_NET_WM_NAME", "UTF8_STRING"); }

void Click(int x, int y, unsigned button) {
  MovePointer(x, y);
  Button(button, true);
  Button(button, false);
}

// Sends the bare key without level keys, unlike TypeKeysym. A press needs its own release, or the
// key stays down in the server for later tests.
void PressKeysym(unsigned long keysym, bool press) {
  XTestFakeKeyEvent(g_dpy, XKeysymToKeycode(g_dpy, keysym), press, CurrentTime);
  XFlush(g_dpy);
}

// Returns the raw bytes, at most 4096 for formats 8 and 16; empty when the property is absent, has
// another type or holds nothing.
std::string Property(Window w, const char* name, const char* type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom want = XInternAtom(g_dpy, type, False);
  if (XGetWindowProperty(g_dpy, w, XInternAtom(g_dpy, name, False), 0, 1024, False, want, &actual, &format, &count,
                         &after, &data) != Success || !data)
    return {};
  // Format 32 items take sizeof(long) each in memory: three atoms are 24 bytes where long has 8.
  const size_t bytes = format == 8 ? count : format == 16 ? count * 2 : count * sizeof(long);
  std::string out(reinterpret_cast<const char*>(data), bytes);
  XFree(data);
  return out;
}

bool ShowsBackingImage(HWND hwnd, Window w) {
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(hwnd, &part);
  if (!image) return false;
  const int cx = part.right - part.left, cy = part.bottom - part.top;
  XImage* shown = XGetImage(g_dpy, w, 0, 0, static_cast<unsigned>(cx), static_cast<unsigned>(cy), AllPlanes, ZPixmap);
  if (!shown) return false;
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  bool same = true;
  for (int y = 0; y < cy && same; ++y) {
    // The stride counts bytes, so the row is found before the cast. Pixel 0,0 of the X window is
    // at part.left, part.top in the image: with 4 and 2, column 4 of row 2.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y + part.top) * static_cast<size_t>(stride));
    // Only the low 24 bits count, so 0xFF102030 equals 0x00102030.
    for (int x = 0; x < cx && same; ++x)
      same = (XGetPixel(shown, x, y) & 0xFFFFFF) == (row[x + part.left] & 0xFFFFFF);
  }
  XDestroyImage(shown);
  return same;
}

void MovePointer(int x, int y) {
  XTestFakeMotionEvent(g_dpy, DefaultScreen(g_dpy), x, y, CurrentTime);
  // Without the flush the request could stay in Xlib's buffer while the test pumps messages and
  // waits for its effect.
  XFlush(g_dpy);
}

void Button(unsigned button, bool press) {
  XTestFakeButtonEvent(g_dpy, button, press, CurrentTime);
  XFlush(g_dpy);
}

void TypeKeysym(unsigned long keysym) {
  const KeyCode code = XKeysymToKeycode(g_dpy, keysym);
  // A keysym that no key of the layout gives is dropped silently.
  if (!code) return;
  // The level of the key that gives it: 0 plain, 1 Shift, 2 AltGr, 3 both.
  int level = 0;
  // The lowest matching level wins, so no needless modifier is pressed.
  for (int l = 0; l < 4; ++l)
    if (XkbKeycodeToKeysym(g_dpy, code, 0, l) == keysym) {
      level = l;
      break;
    }
  const KeyCode shift = XKeysymToKeycode(g_dpy, XK_Shift_L);
  const KeyCode altGr = XKeysymToKeycode(g_dpy, XK_ISO_Level3_Shift);
  // The level keys go down before the key and up after it, in reverse order. Level 3 has both bits
  // set: Shift, AltGr, key, then AltGr and Shift released.
  if (level & 1) XTestFakeKeyEvent(g_dpy, shift, True, CurrentTime);
  if (level & 2) XTestFakeKeyEvent(g_dpy, altGr, True, CurrentTime);
  XTestFakeKeyEvent(g_dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(g_dpy, code, False, CurrentTime);
  if (level & 2) XTestFakeKeyEvent(g_dpy, altGr, False, CurrentTime);
  if (level & 1) XTestFakeKeyEvent(g_dpy, shift, False, CurrentTime);
  XFlush(g_dpy);
}

}  // namespace x11test
