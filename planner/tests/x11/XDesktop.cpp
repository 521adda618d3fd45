// The test's own X desktop: server, window manager, what is shown, input.
#include "XDesktop.h"

#include "testsupport/TestEnv.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace x11planner {

namespace {

// Starts a program that goes with the test process; its pid.
pid_t Launch(const std::vector<std::string>& args, const std::string& display, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The setting survives the exec, so the child dies even when the test crashes and no
    // destructor runs. Linux ties it to the thread that forked, so launch from a thread that
    // outlives the child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      // When the descriptor to keep is number 2, redirecting stderr would cut off the pipe that
      // carries the display number.
      if (keepFd != 2) dup2(null, 2);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the test process. RunProgram
    // hands the 127 on as the exit status of a program that could not be executed.
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  // kill() with 0 or a negative pid addresses whole groups of processes, so a failed launch must
  // not get that far.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Allows 100 x 10 ms, about one second, for an orderly exit; SIGKILL cannot be caught, so the
  // blocking wait after it ends.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Reads byte by byte up to a newline, end of file or the deadline, and returns whatever has
// arrived by then, so a timeout can give a partial or empty line. The short poll keeps the
// deadline checked while nothing comes.
std::string ReadLine(int fd, int seconds) {
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fd, &c, 1) <= 0 || c == '\n') break;
    line.push_back(c);
  }
  return line;
}

// The process that holds the display number's lock file, or 0.
pid_t LockHolder(int number) {
  // A missing file leaves pid at 0, which matches no launched server.
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long pid = 0;
  lock >> pid;
  return static_cast<pid_t>(pid);
}

// Windows come and go while the test reads them: a request about one that
// is gone fails, and that is no error of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A server on the first free number of FIRST-LAST: Xvfb refuses a number
// whose lock another server holds.
pid_t StartInRange(const std::string& range, std::string* display) {
  // "90-99" gives 90 and 99, because atoi stops at the dash; "90" alone gives 90 for both and
  // tries a single number.
  const size_t dash = range.find('-');
  const int first = std::atoi(range.c_str());
  const int last = dash == std::string::npos ? first : std::atoi(range.c_str() + dash + 1);
  for (int n = first; n <= last; ++n) {
    const std::string name = ":" + std::to_string(n);
    const pid_t pid = Launch({"Xvfb", name, "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-noreset"}, "");
    // Up to 100 rounds of 50 ms, about five seconds, before moving on to the next number.
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // the number is taken
      // Ours once its lock names it: a server of another test may answer
      // on the number before ours gives up.
      if (LockHolder(n) == pid) {
        // The lock alone does not show that the server accepts clients, so a trial connection must
        // succeed too. With -noreset, closing that connection does not reset the server.
        if (Display* d = XOpenDisplay(name.c_str())) {
          XCloseDisplay(d);
          *display = name;
          return pid;
        }
      }
      usleep(50000);
    }
    Stop(pid);
  }
  return 0;
}

// Reads the first item of a property. An absent property still counts as Success but with no
// items, hence the check on count. Xlib delivers 32-bit items as C longs, which is why the cast is
// to unsigned long even where that is 64 bits wide.
unsigned long Cardinal(Display* dpy, Window w, const char* name, bool* found) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  *found = XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1, False, AnyPropertyType, &type, &format,
                              &count, &after, &data) == Success &&
           data && count == 1;
  const unsigned long value = *found ? *reinterpret_cast<unsigned long*>(data) : 0;
  if (data) XFree(data);
  return value;
}

std::string Text(Display* dpy, Window w, Atom property, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is in 32-bit units, so at most 16384 bytes of text are read. A property of another
  // type than the one asked for yields an empty string.
  if (XGetWindowProperty(dpy, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) != Success ||
      !data)
    return {};
  std::string text(reinterpret_cast<const char*>(data), format == 8 && actual == type ? count : 0);
  XFree(data);
  return text;
}

// Depth first: the windows below `parent` that carry a pid (the program's
// own windows; a manager's frames carry none).
void Collect(Display* dpy, Window parent, std::vector<Window>* out) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    bool hasPid = false;
    Cardinal(dpy, children[i], "_NET_WM_PID", &hasPid);
    // The search stops at a window with a pid, so its own subwindows are not listed separately.
    if (hasPid) out->push_back(children[i]);
    else Collect(dpy, children[i], out);
  }
  if (children) XFree(children);
}

}  // namespace

// Blocks until the program ends. Gives its exit status, or -1 if it could not be forked or was
// ended by a signal.
int RunProgram(const std::vector<std::string>& args, const std::string& display) {
  const pid_t pid = Launch(args, display);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CXDesktop::~CXDesktop() {
  // The connection goes first: Xlib ends the whole process when it finds its server gone. The
  // manager is a client as well, so it stops before the server.
  if (dpy_) XCloseDisplay(dpy_);
  Stop(manager_);
  Stop(server_);
}

bool CXDesktop::Start(std::string* error) {
  if (const char* range = std::getenv("TOVREN_TEST_DISPLAYS"); range && *range) {
    server_ = StartInRange(range, &display_);
    // The comma operator assigns the message first and then returns false.
    if (!server_) return *error = std::string("no free display in ") + range, false;
  } else {
    // Without a range, Xvfb picks a free number itself and writes it to the pipe. The child
    // inherits the descriptor under the same number, so that number can go on the command line.
    int fds[2];
    if (pipe(fds) != 0) return *error = "no pipe", false;
    const std::string fd = std::to_string(fds[1]);
    server_ = Launch({"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-noreset"}, "",
                     fds[1]);
    // With the test's copy of the write end open, a server that dies early would never produce end
    // of file, and ReadLine would wait its full 15 seconds.
    close(fds[1]);
    const std::string number = ReadLine(fds[0], 15);
    close(fds[0]);
    if (number.empty()) return *error = "Xvfb did not start", false;
    display_ = ":" + number;
  }
  // The layout is set before connecting, so the key lookups in Key work from it from the start.
  if (RunProgram({"setxkbmap", "no"}, display_) != 0) return *error = "setxkbmap failed", false;
  dpy_ = XOpenDisplay(display_.c_str());
  if (!dpy_) return *error = "cannot connect to " + display_, false;
  // The handler is process-wide and replaces the default one, which exits on an error. From here
  // on, a failed request shows only in return values.
  XSetErrorHandler(&IgnoreXErrors);
  return true;
}

bool CXDesktop::StartWindowManager(const std::vector<std::string>& command, std::string* error) {
  manager_ = Launch(command, display_);
  const Atom check = XInternAtom(dpy_, "_NET_SUPPORTING_WM_CHECK", False);
  // A manager following the EWMH convention sets this property on the root window once it runs. On
  // a timeout the process stays in manager_ for the destructor to stop.
  const bool up = WaitFor([&] {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success &&
                       data && count == 1;
    if (data) XFree(data);
    return found;
  });
  if (!up) *error = command.front() + " did not announce itself on " + display_;
  return up;
}

bool CXDesktop::WaitFor(const std::function<bool()>& done, int milliseconds) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds) * tvtest::TimeScale();
  for (;;) {
    // The condition is tested before the deadline, so it runs at least once, and once more after
    // the last sleep.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

// Climbs until the parent is the root: for a client inside frame F it returns F, for an unframed
// window the window itself. If a window vanishes on the way, the last one reached is returned.
Window CXDesktop::FrameOf(Window w) const {
  const Window rootWindow = DefaultRootWindow(dpy_);
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy_, w, &root, &parent, &children, &count)) return w;
    if (children) XFree(children);
    if (parent == rootWindow || parent == 0) return w;
    w = parent;
  }
}

std::string CXDesktop::NameOf(Window w) const {
  // The preferred name is UTF-8, the fallback Latin-1, so the encoding of the result depends on
  // which property the window has.
  std::string name = Text(dpy_, w, XInternAtom(dpy_, "_NET_WM_NAME", False), XInternAtom(dpy_, "UTF8_STRING", False));
  return name.empty() ? Text(dpy_, w, XA_WM_NAME, XA_STRING) : name;
}

bool CXDesktop::Geometry(Window w, int* x, int* y, int* width, int* height) const {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(dpy_, w, &a)) return false;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a frame, so the window's
  // origin is translated to root coordinates, the ones MoveTo takes.
  XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, x, y, &child);
  *width = a.width;
  *height = a.height;
  return true;
}

std::vector<SXWindow> CXDesktop::Shown(pid_t pid) const {
  XSync(dpy_, False);
  std::vector<Window> all;
  Collect(dpy_, DefaultRootWindow(dpy_), &all);
  std::vector<SXWindow> shown;
  for (Window w : all) {
    bool found = false;
    const pid_t owner = static_cast<pid_t>(Cardinal(dpy_, w, "_NET_WM_PID", &found));
    if (!found || (pid != kAnyProcess && owner != pid)) continue;
    XWindowAttributes a{};
    // IsViewable also requires every ancestor to be mapped, so a client in a hidden frame is left
    // out.
    if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) continue;
    SXWindow s;
    s.client = w;
    s.frame = FrameOf(w);
    s.name = NameOf(w);
    s.overrideRedirect = a.override_redirect;
    Geometry(w, &s.x, &s.y, &s.width, &s.height);
    shown.push_back(s);
  }
  // In the root's stacking order, bottom first.
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<SXWindow> ordered;
  // Frames are compared, not clients, because a framed client is not a child of the root.
  if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &up, &children, &count)) {
    for (unsigned i = 0; i < count; ++i)
      for (const SXWindow& s : shown)
        if (s.frame == children[i]) ordered.push_back(s);
    if (children) XFree(children);
  }
  return ordered;
}

// Matches any part of the name and returns the lowest match in the stacking order; an empty name
// matches the first window shown.
Window CXDesktop::Find(pid_t pid, const std::string& name) const {
  for (const SXWindow& s : Shown(pid))
    if (s.name.find(name) != std::string::npos) return s.client;
  return 0;
}

Window CXDesktop::Focus() const {
  // The server may answer with None or PointerRoot, which are not real windows.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy_, &focus, &revert);
  return focus;
}

// Shown lists bottom first, so the last window that is not a pop-up wins. Only windows of the
// given process compete, unless pid is kAnyProcess.
bool CXDesktop::OnTop(pid_t pid, Window w) const {
  Window top = 0;
  for (const SXWindow& s : Shown(pid))
    if (!s.overrideRedirect) top = s.client;
  return top && top == w;
}

std::string CXDesktop::Describe(pid_t pid) const {
  std::ostringstream out;
  const Window focus = Focus();
  out << "shown, bottom to top (focus 0x" << std::hex << focus << std::dec << " \"" << NameOf(focus) << "\"):\n";
  for (const SXWindow& s : Shown(pid))
    out << "  0x" << std::hex << s.client << std::dec << " \"" << s.name << "\" " << s.width << "x" << s.height << "+"
        << s.x << "+" << s.y << (s.overrideRedirect ? " pop-up" : "") << (s.client == focus ? " [focus]" : "")
        << "\n";
  return out.str();
}

// ---- Input ----

void CXDesktop::MoveTo(int x, int y) const {
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
  XFlush(dpy_);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// The button stays down until Release, so a MoveTo in between makes a drag.
void CXDesktop::Press(unsigned button) const {
  XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
  XFlush(dpy_);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

void CXDesktop::Release(unsigned button) const {
  XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
  XFlush(dpy_);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

void CXDesktop::Click(int x, int y, unsigned button) const {
  MoveTo(x, y);
  Press(button);
  Release(button);
}

void CXDesktop::Key(unsigned long keysym, const std::vector<unsigned long>& modifiers) const {
  const KeyCode code = XKeysymToKeycode(dpy_, keysym);
  if (!code) return;
  int level = 0;
  // The level says which modifiers the character needs: "A" sits on level 1 of its key, so bit 0
  // adds Shift; level 2 adds the third-level shift, and level 3 both.
  for (int l = 0; l < 4; ++l)
    if (XkbKeycodeToKeysym(dpy_, code, 0, l) == keysym) {
      level = l;
      break;
    }
  std::vector<KeyCode> held;
  for (unsigned long m : modifiers) held.push_back(XKeysymToKeycode(dpy_, m));
  if (level & 1) held.push_back(XKeysymToKeycode(dpy_, XK_Shift_L));
  if (level & 2) held.push_back(XKeysymToKeycode(dpy_, XK_ISO_Level3_Shift));
  for (KeyCode k : held) XTestFakeKeyEvent(dpy_, k, True, CurrentTime);
  XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
  // Modifiers are released in reverse order, as a hand would do it.
  for (auto k = held.rbegin(); k != held.rend(); ++k) XTestFakeKeyEvent(dpy_, *k, False, CurrentTime);
  XFlush(dpy_);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

void CXDesktop::Type(const std::string& latin1) const {
  // Printable Latin-1 characters have keysyms equal to their codes. The unsigned char matters: as
  // a signed value, 0xE9 would turn negative and match no key. Characters without a key on the
  // layout are skipped by Key.
  for (unsigned char c : latin1) Key(c == ' ' ? XK_space : static_cast<unsigned long>(c));
}

}  // namespace x11planner
