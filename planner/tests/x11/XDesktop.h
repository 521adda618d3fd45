#pragma once
// A desktop of the test's own for the real planner: an Xvfb (1280x1024, the
// Norwegian layout), optionally a window manager on it, and the test's own
// connection, through which it types and clicks (XTest) and reads what a
// person would see: which windows are shown with which names, which one is
// on top, which one has the keyboard, and the pictures (tvshot).
//
// The display number comes from the server itself (-displayfd), so tests
// of several build trees never meet; TOVREN_TEST_DISPLAYS=FIRST-LAST keeps
// the server within a range of numbers instead (a shared machine whose
// users each have theirs).
#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace x11planner {

struct SXWindow {
  Window client = 0;  // the program's own window
  Window frame = 0;   // what stands for it among the root's children (the manager's frame, or itself)
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // the client's place on the screen
  bool overrideRedirect = false;
};

class CXDesktop {
 public:
  CXDesktop() = default;
  ~CXDesktop();
  CXDesktop(const CXDesktop&) = delete;
  CXDesktop& operator=(const CXDesktop&) = delete;

  // The server and the connection; false with the reason in *error.
  bool Start(std::string* error);
  // A window manager on the display (its program and arguments); false when
  // it does not announce itself (_NET_SUPPORTING_WM_CHECK) in time.
  bool StartWindowManager(const std::vector<std::string>& command, std::string* error);
  const std::string& DisplayName() const { return display_; }
  Display* Connection() const { return dpy_; }

  // ---- What is shown ----
  // Stands for every process that names itself on its windows (the
  // planner and the programs it starts, such as the viewer).
  static constexpr pid_t kAnyProcess = -1;
  // The viewable windows of process `pid`, bottom to top in the root's
  // stacking order.
  std::vector<SXWindow> Shown(pid_t pid) const;
  // The shown window of `pid` whose name contains `name` (0 when none).
  Window Find(pid_t pid, const std::string& name) const;
  // Waits until `done`, or until `milliseconds` times the test's time
  // scale (tvtest::TimeScale: longer for a sanitised planner) passed.
  static bool WaitFor(const std::function<bool()>& done, int milliseconds = 15000);
  std::string NameOf(Window w) const;
  // The window that has the keyboard (XGetInputFocus), and its name.
  Window Focus() const;
  // True when `w` is the topmost of the process's shown windows that are
  // not pop-ups (menus and tips are override-redirect).
  bool OnTop(pid_t pid, Window w) const;
  // One line a shown window: stacking order, name, place, focus.
  std::string Describe(pid_t pid) const;
  bool Geometry(Window w, int* x, int* y, int* width, int* height) const;

  // ---- Input as a person gives it ----
  void MoveTo(int x, int y) const;
  void Click(int x, int y, unsigned button = 1) const;
  void Press(unsigned button) const;
  void Release(unsigned button) const;
  // One key by its keysym, with whatever Shift/AltGr its level needs on
  // the layout, and `modifiers` (keysyms such as XK_Alt_L) held round it.
  void Key(unsigned long keysym, const std::vector<unsigned long>& modifiers = {}) const;
  void Type(const std::string& latin1) const;

 private:
  Window FrameOf(Window w) const;

  pid_t server_ = 0, manager_ = 0;
  std::string display_;
  Display* dpy_ = nullptr;
};

// Runs a program with the desktop's DISPLAY and waits for it; its exit code.
int RunProgram(const std::vector<std::string>& args, const std::string& display);

}  // namespace x11planner
