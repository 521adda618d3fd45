/*
 * Gives the bar tests a parent window that records what its controls send, and helpers that drive
 * the mouse and read the screen. ParentProc turns incoming messages into entries in the single
 * TheParent() object, where tests read them or install callbacks that answer them. The input
 * helpers pump messages after each step, so the results are recorded by the time they return.
 * BarTest clears that object and makes a new window before each test, then takes both down again.
 */
#include "BarsTestSupport.h"

namespace bartest {

namespace {

// Copies what tests need, because the notification structure is valid only while the message is
// handled. The code decides which larger structure hdr really points to.
Note NoteOf(NMHDR* hdr) {
  Note note;
  note.code = hdr->code;
  note.idFrom = hdr->idFrom;
  note.from = hdr->hwndFrom;
  char cls[64] = {};
  GetClassName(hdr->hwndFrom, cls, sizeof(cls));
  // Toolbar codes are read only for a toolbar, since other controls may use the same numbers with
  // other structures.
  const bool toolbar = std::string(cls) == TOOLBARCLASSNAME;
  if (hdr->code == NM_CLICK || hdr->code == NM_RCLICK || hdr->code == NM_DBLCLK) {
    note.item = static_cast<int>(reinterpret_cast<NMMOUSE*>(hdr)->dwItemSpec);
  } else if (toolbar && hdr->code == TBN_HOTITEMCHANGE) {
    auto* hot = reinterpret_cast<NMTBHOTITEM*>(hdr);
    note.item = hot->idNew;
    note.oldItem = hot->idOld;
    note.flags = hot->dwFlags;
  } else if (toolbar && hdr->code >= TBN_LAST && hdr->code <= TBN_FIRST) {
    note.item = reinterpret_cast<NMTOOLBAR*>(hdr)->iItem;
  }
  return note;
}

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Parent& p = TheParent();
  switch (m) {
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(l);
      p.notes.push_back(NoteOf(hdr));
      // Recorded before the callback runs, so the callback already finds the note in the list.
      // Without a callback the answer is 0.
      return p.answer ? p.answer(hdr) : 0;
    }
    case WM_COMMAND: {
      // Keeps h as the receiver, because several windows of this class can share this procedure.
      const Command c{LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l), h};
      p.commands.push_back(c);
      if (p.onCommand) p.onCommand(c);
      return 0;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
      p.draws.push_back(*dis);
      // A solid blue that a test can recognise by its pixels.
      HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
  }
  return DefWindowProc(h, m, w, l);
}

}  // namespace

std::vector<UINT> Parent::Codes() const {
  std::vector<UINT> out;
  for (const Note& n : notes) out.push_back(n.code);
  return out;
}

int Parent::Count(UINT code) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const Note& note : notes) n += note.code == code;
  return n;
}

Parent& TheParent() {
  static Parent parent;
  return parent;
}

HWND CreateParent(int width, int height) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &ParentProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  wc.lpszClassName = "BarsTestParent";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);
  RECT rc{0, 0, width, height};
  // Grows the rectangle by any frame, so that the client area and not the window has the requested
  // size.
  AdjustWindowRect(&rc, WS_POPUP | WS_VISIBLE, FALSE);
  HWND h = CreateWindowEx(0, "BarsTestParent", "Parent", WS_POPUP | WS_VISIBLE, 100, 100, rc.right - rc.left,
                          rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
  TheParent().hwnd = h;
  SetActiveWindow(h);
  Pump();
  return h;
}

// Takes client coordinates of hwnd; the simulated mouse works in screen coordinates.
void MoveTo(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  tv::headless::MoveMouse(pt.x, pt.y);
  Pump();
}

// Moves there first and leaves the button down until Release, so a test can look at the pressed
// state or drag in between.
void Press(HWND hwnd, int x, int y) {
  MoveTo(hwnd, x, y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
}

void Release() {
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
}

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

void SavePng(HWND hwnd, const std::string& name) {
  UpdateWindow(hwnd);
  Pump();
  ctltest::SavePng(hwnd, name);
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
  // Finishes any pending paint first, so the pixel shows the current state.
  UpdateWindow(hwnd);
  Pump();
  HDC dc = GetDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

void BarTest::SetUp() {
  // Must come before CreateParent, which stores the new window's handle in this object.
  TheParent() = Parent{};
  CreateParent();
}

void BarTest::TearDown() {
  // The window goes before the reset, so that anything it records while being destroyed is cleared
  // too and does not reach the next test.
  if (TheParent().hwnd) DestroyWindow(TheParent().hwnd);
  TheParent() = Parent{};
  tv::ResetWindowManager();
}

}  // namespace bartest
