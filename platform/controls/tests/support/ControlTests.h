#pragma once
// What the standard controls' tests share: a parent window that records
// the notifications its controls send, pumping, clicks and keys, and PNG
// snapshots.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "display/Headless.h"
#include "testsupport/TestEnv.h"

namespace ctltest {

struct Note {
  UINT msg;
  int id;    // WM_COMMAND: the control id; WM_DRAWITEM: CtlType
  int code;  // WM_COMMAND: the notification; scroll messages: the SB_ code
  int pos;   // scroll messages: the position; WM_DRAWITEM: itemAction
  bool operator==(const Note&) const = default;
};

inline std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}
inline std::vector<DRAWITEMSTRUCT>& Draws() {
  static std::vector<DRAWITEMSTRUCT> draws;
  return draws;
}
// The WM_CTLCOLORxxx messages the parent got, in order.
inline std::vector<UINT>& ColorAsks() {
  static std::vector<UINT> asks;
  return asks;
}

inline LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND: Notes().push_back({m, LOWORD(w), HIWORD(w), 0}); return 0;
    case WM_SIZE: Notes().push_back({m, 0, LOWORD(l), HIWORD(l)}); break;
    case WM_HSCROLL: case WM_VSCROLL:
      Notes().push_back({m, l ? GetDlgCtrlID(reinterpret_cast<HWND>(l)) : 0, LOWORD(w), static_cast<short>(HIWORD(w))});
      return 0;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(l);
      Draws().push_back(*d);
      FillRect(d->hDC, &d->rcItem, GetSysColorBrush(d->itemState & ODS_SELECTED ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      return TRUE;
    }
    case WM_CTLCOLORBTN: case WM_CTLCOLORSTATIC: case WM_CTLCOLOREDIT: case WM_CTLCOLORSCROLLBAR:
      ColorAsks().push_back(m);
      break;
  }
  return DefWindowProc(h, m, w, l);
}

// A square icon of one colour (an empty mask: drawn opaque).
inline HICON MakeIcon(int size, COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBITMAP colourBits = CreateCompatibleBitmap(screen, size, size);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, colourBits);
  RECT r{0, 0, size, size};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(mem, &r, brush);
  DeleteObject(brush);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colourBits};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colourBits);
  return icon;
}

// Handles what is queued; with a dialog, keys and characters go through its
// IsDialogMessage first. Bounded, so a message that posts itself again
// cannot hang a test.
inline void Pump(HWND dialog = nullptr) {
  MSG m;
  for (int i = 0; i < 2000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (dialog && IsDialogMessage(dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// Pumps (timers included) until done() or ms have passed; done()'s answer.
inline bool PumpUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Pump();
  return done();
}

inline void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

// A point of hwnd's client area on the screen.
inline POINT ScreenOf(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

// Clicks at a point of the window's client area.
inline void Click(HWND hwnd, int x, int y, int button = VK_LBUTTON) {
  const POINT p = ScreenOf(hwnd, x, y);
  tv::headless::ClickMouse(p.x, p.y, button);
  Pump();
}

inline void Key(UINT vk) {
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
  Pump();
}

inline void KeyWith(UINT modifierVk, UINT vk) {
  tv::headless::PressKey(modifierVk);
  Key(vk);
  tv::headless::ReleaseKey(modifierVk);
  Pump();
}

inline void Type(const std::string& text) {
  tv::headless::TypeKeys(text);
  Pump();
}

// Saves the window as <test folder>/png/<name> (".png" added when the name
// has none), for a person to look at; a window that cannot be saved fails
// the test.
inline bool SavePng(HWND hwnd, const std::string& name) {
  const bool hasExtension = name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  const std::string path = tvtest::Folder("png") + "/" + name + (hasExtension ? "" : ".png");
  const bool saved = tv::headless::SaveWindowPng(hwnd, path.c_str());
  EXPECT_TRUE(saved) << path;
  return saved;
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ControlTestParent";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClass(&wc);
    parent = CreateWindowEx(0, "ControlTestParent", "Kontroller", WS_POPUP | WS_VISIBLE, 100, 100, 420, 320,
                            nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
    font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    Pump();
    Clear();
  }
  void TearDown() override {
    DestroyWindow(parent);
    DeleteObject(font);
    tv::ResetWindowManager();
  }
  static void Clear() {
    Notes().clear();
    Draws().clear();
    ColorAsks().clear();
  }
  HWND Make(const char* cls, const char* text, DWORD style, int id, RECT r) {
    HWND h = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!h) return h;
    SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Siblings in creation order, as a dialog's controls are.
    SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return h;
  }
  // The centre of a child in screen coordinates.
  static POINT Centre(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void ClickAt(POINT p) {
    tv::headless::ClickMouse(p.x, p.y);
    Pump();
  }
  static void Snapshot(HWND h, const std::string& name) { SavePng(h, name); }
  static std::vector<Note> CommandsOf(int id) {
    std::vector<Note> out;
    for (const Note& n : Notes())
      if (n.msg == WM_COMMAND && n.id == id) out.push_back(n);
    return out;
  }
  static std::vector<int> CodesOf(int id) {
    std::vector<int> out;
    for (const Note& n : CommandsOf(id)) out.push_back(n.code);
    return out;
  }

  HWND parent = nullptr;
  HFONT font = nullptr;
};

}  // namespace ctltest
