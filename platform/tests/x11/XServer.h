#pragma once
// An X server of the test process's own (Xvfb on a free display, no TCP,
// 1280x1024x24, the Norwegian layout), and the test's own connection to it
// for XTest input and for reading what the back end shows. The server ends
// with the process: the back end's connection must outlive every test.
#include <windows.h>

#include <X11/Xlib.h>

#include <functional>
#include <string>

namespace x11test {

// Starts the server once per process and points DISPLAY and TOVREN_DISPLAY
// at it; false (with the reason in *error) when it cannot be started. With
// TOVREN_X11_TEST_WM naming a window manager (openbox), the server runs it
// too, and the tests are the same under it.
bool StartServer(std::string* error);
bool StartWindowManager(const std::string& program, std::string* error);
bool WindowManagerRuns();
int ServerPid();
Display* Connection();  // the test's own connection

// Pumps this thread's messages until `done` or the time limit.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);

// The back end's X window of a top-level window, once it is viewable.
Window XWindowOf(HWND hwnd, int milliseconds = 5000);
std::string Property(Window w, const char* name, const char* type);
std::string Name(Window w);  // _NET_WM_NAME
// The child of the root that holds the window (a window manager's frame).
Window TopOf(Window w);
// Whether the server stacks `upper` (or its frame) above `lower`.
bool StackedAbove(Window upper, Window lower);
Window FocusedWindow();
bool Viewable(Window w);
// True once the X window shows exactly the window's backing image.
bool ShowsBackingImage(HWND hwnd, Window w);
// XTest input: the pointer to a screen point, a button, a keysym typed
// with whatever level keys it needs on the layout.
void MovePointer(int x, int y);
void Button(unsigned button, bool press);
void TypeKeysym(unsigned long keysym);
void Click(int x, int y, unsigned button = 1);
void PressKeysym(unsigned long keysym, bool press);

}  // namespace x11test
