// Window helpers: the floating-window move and the debug view, a small
// topmost window that shows bitmaps at a zoom factor.
#include "MemoryDC.h"
#include "ostrel/OsFunctions.h"

#include <cstdio>

namespace {

// Registering, creating and unregistering must all use this same name.
constexpr char kDebugViewClass[] = "DbgView";

// Process-wide, as the view is one window for the whole process.
struct DebugView {
  // While set, it takes precedence over the view window in OS_DbgShowBmp.
  HDC outsideDC = nullptr;  // null: the view window
  HWND window = nullptr;
  // Counts nested opens: the window goes with the close that brings this to 0.
  int openCount = 0;
  // A copy of the last bitmap shown: the shown one usually stays selected in
  // its context, where no repaint could select it again.
  HBITMAP lastBitmap = nullptr;
  // Raised by the left mouse button and lowered by the right one, which stops at 1. Closing the
  // view does not reset it, so the next window starts at the same factor.
  WORD zoom = 1;
};

DebugView& View() {
  static DebugView view;
  return view;
}

// Crosses out the client area from corner to corner, the sign that there is no bitmap to paint.
void PaintDiagonals(HDC dc, const RECT& client) {
  MoveToEx(dc, client.left, client.top, nullptr);
  LineTo(dc, client.right, client.bottom);
  MoveToEx(dc, client.right, client.top, nullptr);
  LineTo(dc, client.left, client.bottom);
}

// Clearing the handle after deletion keeps a second call from deleting the same bitmap again.
void ForgetBitmap(DebugView& view) {
  if (view.lastBitmap) DeleteObject(view.lastBitmap);
  view.lastBitmap = nullptr;
}

// Copies the pixels out of the source context, which must have the shown bitmap selected. If the
// copy cannot be created, lastBitmap stays null and the next repaint draws the diagonals.
void RememberBitmap(DebugView& view, HDC source, SIZE size) {
  ForgetBitmap(view);
  view.lastBitmap = CreateCompatibleBitmap(source, size.cx, size.cy);
  if (!view.lastBitmap) return;
  ostrel::MemoryDC copy(source, view.lastBitmap);
  BitBlt(copy, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
}

void PaintView(HWND hwnd) {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  const DebugView& view = View();
  const SIZE size = ostrel::BitmapSize(view.lastBitmap);
  if (size.cx > 0 && size.cy > 0) {
    ostrel::MemoryDC source(dc, view.lastBitmap);
    // The stored copy is unscaled and the zoom is applied at each paint, so a 40 by 30 bitmap at
    // zoom 3 fills 120 by 90 pixels.
    StretchBlt(dc, 0, 0, size.cx * view.zoom, size.cy * view.zoom, source, 0, 0, size.cx, size.cy, SRCCOPY);
  } else {
    PaintDiagonals(dc, client);
  }
  EndPaint(hwnd, &paint);
}

LRESULT CALLBACK DebugViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DebugView& view = View();
  switch (message) {
    case WM_PAINT: PaintView(hwnd); return 0;
    case WM_LBUTTONDOWN:
      // Just the factor changes here and the repaint applies it. The window keeps its size until
      // the next OS_DbgShowBmp.
      ++view.zoom;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_RBUTTONDOWN:
      if (view.zoom > 1) --view.zoom;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_DESTROY:
      // Runs for a window closed by the user as well as for OS_DbgCloseView, so that no stale
      // handle or bitmap copy stays behind.
      if (view.window == hwnd) {
        view.window = nullptr;
        ForgetBitmap(view);
      }
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Sets the window size so that the client area, not the whole window, gets the given width and
// height.
void ResizeClient(HWND hwnd, int width, int height) {
  RECT frame{0, 0, width, height};
  // Grows the rectangle outwards, so left and top can become negative: with borders of 4, a width
  // of 100 becomes -4 to 104, and right - left gives 108.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)));
  SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int OS_ModalExec() { return 1; }

// The point is in the window's own client coordinates, x in the low word and y in the high one. It
// becomes the new top left corner; the unnamed parameter is ignored.
int OS_DoFloat(HWND hWnd, DWORD dwPoint, int, BOOL bErase) {
  if (!IsWindow(hWnd)) return 0;
  // Signed words: a point left of or above the client area is negative.
  POINT point{static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint))};
  ClientToScreen(hWnd, &point);
  // A child window's position is measured in its parent's client area; without a parent the point
  // stays in screen coordinates.
  if (HWND parent = GetParent(hWnd)) ScreenToClient(parent, &point);
  SetWindowPos(hWnd, HWND_TOP, point.x, point.y, 0, 0, SWP_NOSIZE);
  InvalidateRect(hWnd, nullptr, bErase);
  UpdateWindow(hWnd);
  return 1;
}

int OS_DbgOpenView() {
  DebugView& view = View();
  // Counted before the window is checked, so each further open of an existing view needs its own
  // close.
  ++view.openCount;
  if (view.window) return 1;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DebugViewProc;
  windowClass.hInstance = tv::ThisModule();
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOWFRAME + 1));
  windowClass.lpszClassName = kDebugViewClass;
  // The result is not checked: after the user has closed the window the class is still registered,
  // and creating the window works with that registration.
  RegisterClass(&windowClass);
  view.window = CreateWindowEx(WS_EX_TOPMOST, kDebugViewClass, "?", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE,
                               0, 0, 20, 20, nullptr, nullptr, tv::ThisModule(), nullptr);
  return view.window ? 1 : 0;
}

int OS_DbgCloseView() {
  DebugView& view = View();
  if (!view.window) {
    view.openCount = 0;
    return 1;
  }
  if (--view.openCount <= 0) {
    view.openCount = 0;
    // Sends WM_DESTROY before returning, and the handler there releases the bitmap copy. The class
    // can be unregistered only once its window is gone.
    DestroyWindow(view.window);
    view.window = nullptr;
    UnregisterClass(kDebugViewClass, tv::ThisModule());
  }
  return 1;
}

// Returns the context just passed in, not the previous one. Null sends the output back to the view
// window.
HDC OS_DbgSetDC(HDC hdc) {
  View().outsideDC = hdc;
  return hdc;
}

// The pixels come from hdc, which must have the bitmap selected; hBitmap supplies the size and the
// title. With a null hBitmap, the one currently selected in hdc is used.
int OS_DbgShowBmp(HBITMAP hBitmap, HDC hdc) {
  DebugView& view = View();
  if (!hBitmap) hBitmap = static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP));
  const SIZE size = ostrel::BitmapSize(hBitmap);
  const int width = size.cx * view.zoom;
  const int height = size.cy * view.zoom;
  if (view.outsideDC) return StretchBlt(view.outsideDC, 0, 0, width, height, hdc, 0, 0, size.cx, size.cy, SRCCOPY);
  if (!view.window) return 0;
  ResizeClient(view.window, width, height);
  char title[16];
  // Shows the low 16 bits of the handle: 0x1234ABCD becomes "[abcd]".
  std::snprintf(title, sizeof title, "[%x]", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hBitmap) & 0xFFFF));
  SetWindowText(view.window, title);
  // The copy is made before the direct drawing below, so later repaints of the window can show the
  // same picture.
  RememberBitmap(view, hdc, size);
  HDC target = GetDC(view.window);
  const BOOL copied = StretchBlt(target, 0, 0, width, height, hdc, 0, 0, size.cx, size.cy, SRCCOPY);
  ReleaseDC(view.window, target);
  return copied;
}
