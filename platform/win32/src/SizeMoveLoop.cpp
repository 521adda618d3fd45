// Moving and sizing a window by hand. The window follows the mouse (or the
// arrow keys, 8 pixels a press) at once; its owner may change every step
// through WM_MOVING or WM_SIZING, and WM_GETMINMAXINFO bounds its size. A
// child window (an MDI child) stays within its parent's client area. The
// loop holds the capture and ends by the button's release, Enter or a
// click (keeping the place), Esc (putting the window back), the capture
// taken away or the window destroyed.
#include "SizeMoveLoop.h"

#include "WindowState.h"

#include <algorithm>

namespace {

using tv::wm::Find;

constexpr int kKeyStep = 8;

bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
bool IsKeyboard(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }
bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool HasLeft(int edge) { return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT; }
bool HasRight(int edge) { return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT; }
bool HasTop(int edge) { return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT; }
bool HasBottom(int edge) { return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT; }

// The edge an arrow key chooses when sizing by the keyboard: the first
// arrow picks a side, a crosswise arrow after it makes it a corner.
int EdgeAfterArrow(int edge, UINT vk) {
  const bool across = vk == VK_LEFT || vk == VK_RIGHT;
  if (edge == 0) return vk == VK_LEFT ? WMSZ_LEFT : vk == VK_RIGHT ? WMSZ_RIGHT : vk == VK_UP ? WMSZ_TOP : WMSZ_BOTTOM;
  if (across && (edge == WMSZ_TOP || edge == WMSZ_BOTTOM))
    return edge + (vk == VK_LEFT ? 1 : 2);  // WMSZ_TOP + 1 is WMSZ_TOPLEFT, WMSZ_BOTTOM + 1 WMSZ_BOTTOMLEFT
  if (!across && (edge == WMSZ_LEFT || edge == WMSZ_RIGHT))
    return (vk == VK_UP ? WMSZ_TOP : WMSZ_BOTTOM) + edge;
  return edge;
}

class SizeMoveLoop {
 public:
  SizeMoveLoop(HWND hwnd, WPARAM command, LPARAM lp);
  void Run();

 private:
  void Step(POINT pt);
  RECT Sized(POINT pt) const;
  void Place(RECT screen);
  void OnKey(UINT vk);
  void OnMouse(const MSG& msg);
  void Finish();

  const HWND hwnd_;
  const bool moving_;
  const bool byMouse_;
  int edge_;       // WMSZ_..., 0 while sizing by the keyboard before an arrow chose one
  RECT start_{};   // screen coordinates
  RECT confine_{}; // where the pointer may take the window (screen coordinates)
  POINT anchor_{};
  POINT pt_{};
  MINMAXINFO limits_{};
  bool ended_ = false;
};

SizeMoveLoop::SizeMoveLoop(HWND hwnd, WPARAM command, LPARAM lp)
    : hwnd_(hwnd),
      moving_((command & 0xFFF0) == SC_MOVE),
      byMouse_((command & 0x000F) != 0),
      edge_(moving_ ? 0 : static_cast<int>(command & 0x000F)) {
  GetWindowRect(hwnd_, &start_);
  confine_ = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const HWND parent = GetParent(hwnd_);
  if (parent && (GetWindowLongPtr(hwnd_, GWL_STYLE) & WS_CHILD)) {
    GetClientRect(parent, &confine_);
    MapWindowPoints(parent, nullptr, reinterpret_cast<LPPOINT>(&confine_), 2);
  }
  if (byMouse_) {
    anchor_ = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  } else {
    // The keyboard starts from the middle of the caption (moving) or of the
    // window (sizing), where the pointer is put.
    anchor_ = POINT{(start_.left + start_.right) / 2, (start_.top + start_.bottom) / 2};
    if (moving_) anchor_.y = start_.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    SetCursorPos(anchor_.x, anchor_.y);
  }
  pt_ = anchor_;
  limits_.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  limits_.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits_.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
}

RECT SizeMoveLoop::Sized(POINT pt) const {
  const int dx = pt.x - anchor_.x, dy = pt.y - anchor_.y;
  RECT r = start_;
  if (moving_) {
    OffsetRect(&r, dx, dy);
    return r;
  }
  if (HasLeft(edge_)) r.left += dx;
  if (HasRight(edge_)) r.right += dx;
  if (HasTop(edge_)) r.top += dy;
  if (HasBottom(edge_)) r.bottom += dy;
  // The limits keep the edge that is not dragged where it was.
  const LONG cx = std::clamp<LONG>(r.right - r.left, limits_.ptMinTrackSize.x, std::max(limits_.ptMinTrackSize.x, limits_.ptMaxTrackSize.x));
  const LONG cy = std::clamp<LONG>(r.bottom - r.top, limits_.ptMinTrackSize.y, std::max(limits_.ptMinTrackSize.y, limits_.ptMaxTrackSize.y));
  if (HasLeft(edge_)) r.left = r.right - cx;
  else r.right = r.left + cx;
  if (HasTop(edge_)) r.top = r.bottom - cy;
  else r.bottom = r.top + cy;
  return r;
}

void SizeMoveLoop::Place(RECT screen) {
  RECT r = screen;
  const HWND parent = GetParent(hwnd_);
  if (parent && (GetWindowLongPtr(hwnd_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  RECT now{};
  GetWindowRect(hwnd_, &now);
  if (EqualRect(&now, &screen)) return;
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeMoveLoop::Step(POINT pt) {
  pt.x = std::clamp(pt.x, confine_.left, std::max(confine_.left, confine_.right - 1));
  pt.y = std::clamp(pt.y, confine_.top, std::max(confine_.top, confine_.bottom - 1));
  pt_ = pt;
  if (!moving_ && edge_ == 0) {
    anchor_ = pt;  // nothing is dragged until an arrow chooses the edge
    return;
  }
  RECT r = Sized(pt);
  SendMessage(hwnd_, moving_ ? WM_MOVING : WM_SIZING, moving_ ? 0 : static_cast<WPARAM>(edge_), reinterpret_cast<LPARAM>(&r));
  if (IsWindow(hwnd_)) Place(r);
}

void SizeMoveLoop::OnKey(UINT vk) {
  switch (vk) {
    case VK_RETURN: ended_ = true; return;
    case VK_ESCAPE:
      Place(start_);
      ended_ = true;
      return;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: break;
    default: return;
  }
  if (!moving_) {
    const int edge = EdgeAfterArrow(edge_, vk);
    if (edge != edge_) {
      // A new edge keeps what the old one did: the size so far is the new start.
      GetWindowRect(hwnd_, &start_);
      anchor_ = pt_;
      edge_ = edge;
      if (edge_ == WMSZ_LEFT || edge_ == WMSZ_RIGHT || edge_ == WMSZ_TOP || edge_ == WMSZ_BOTTOM) return;
    }
  }
  POINT pt = pt_;
  pt.x += vk == VK_LEFT ? -kKeyStep : vk == VK_RIGHT ? kKeyStep : 0;
  pt.y += vk == VK_UP ? -kKeyStep : vk == VK_DOWN ? kKeyStep : 0;
  Step(pt);
  SetCursorPos(pt_.x, pt_.y);
}

void SizeMoveLoop::OnMouse(const MSG& msg) {
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) return Step(msg.pt);
  if (byMouse_ && msg.message == WM_LBUTTONUP) {
    Step(msg.pt);
    ended_ = true;
  } else if (!byMouse_ && IsButtonDown(msg.message)) {
    ended_ = true;  // a click accepts what the keys did
  }
}

void SizeMoveLoop::Run() {
  // A press that has already ended (the command sent without the button
  // held) has nothing to drag.
  if (byMouse_ && GetKeyState(VK_LBUTTON) >= 0) return;
  SendMessage(hwnd_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits_));
  if (!IsWindow(hwnd_)) return;
  SetCapture(hwnd_);
  SendMessage(hwnd_, WM_ENTERSIZEMOVE, 0, 0);
  while (!ended_ && IsWindow(hwnd_) && GetCapture() == hwnd_) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (IsMouse(msg.message)) OnMouse(msg);
    else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) OnKey(static_cast<UINT>(msg.wParam));
    else if (!IsKeyboard(msg.message)) DispatchMessage(&msg);
  }
  Finish();
}

void SizeMoveLoop::Finish() {
  if (!IsWindow(hwnd_)) return;
  if (GetCapture() == hwnd_) ReleaseCapture();
  SendMessage(hwnd_, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace

namespace tv::wm {

void RunSizeMoveLoop(HWND hwnd, WPARAM command, LPARAM lp) {
  const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
  // A maximised window stays where it is; a minimised one moves but keeps its size.
  if (style & WS_MAXIMIZE) return;
  const bool moving = (command & 0xFFF0) == SC_MOVE;
  if (!moving && ((style & WS_MINIMIZE) || !(style & WS_THICKFRAME))) return;
  SizeMoveLoop loop(hwnd, command, lp);
  loop.Run();
}

}  // namespace tv::wm
