// The caption buttons in the classic look: raised squares with black
// glyphs, pushed in while pressed. A press captures the mouse; leaving the
// button lets it up again, and only a release over it sends its command.
#include "CaptionButtons.h"

#include "gdi/GdiSupport.h"

#include <array>
#include <mutex>
#include <span>

namespace {

using namespace tv::wm;

struct Pressed {
  std::mutex mutex;
  DWORD window = 0;
  LRESULT hit = HTNOWHERE;
};

Pressed& PressedButton() {
  static Pressed p;
  return p;
}

void SetPressed(HWND hwnd, LRESULT hit) {
  std::lock_guard lock(PressedButton().mutex);
  PressedButton().window = V(hwnd);
  PressedButton().hit = hit;
}

bool IsPressed(HWND hwnd, LRESULT hit) {
  std::lock_guard lock(PressedButton().mutex);
  return PressedButton().window == V(hwnd) && PressedButton().hit == hit;
}

// The caption bar in window coordinates, as the non-client painting draws it.
RECT CaptionBar(const Window& w) {
  const RECT in = FrameInsets(w.style & ~WS_CAPTION, w.exStyle, false);
  const int width = w.window.right - w.window.left;
  const LONG top = in.top - (in.top > 0);
  return RECT{in.left - (in.left > 0), top, width - in.right + (in.right > 0), top + GetSystemMetrics(SM_CYCAPTION)};
}

WPARAM CommandOf(const Window& w, LRESULT hit) {
  switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMAXBUTTON: return (w.style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    case HTMINBUTTON: return (w.style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
  }
  return 0;
}

// A button of the pair that the style does not ask for is shown greyed.
bool IsEnabled(const Window& w, LRESULT hit) {
  if (hit == HTMAXBUTTON) return w.style & WS_MAXIMIZEBOX;
  if (hit == HTMINBUTTON) return w.style & WS_MINIMIZEBOX;
  return true;
}

// A glyph's fills, made in their order through one painter: a glyph is
// up to 14 rectangles of a pixel or two.
class GlyphFills {
 public:
  void Pixels(int x, int y, int cx, int cy, HBRUSH brush) {
    rects_[count_++] = tv::BrushRect{RECT{x, y, x + cx, y + cy}, brush};
  }
  // FrameRect's four sides, in its order.
  void Frame(int x, int y, int cx, int cy, HBRUSH brush) {
    Pixels(x, y, cx, 1, brush);
    Pixels(x, y + cy - 1, cx, 1, brush);
    Pixels(x, y + 1, 1, cy - 2, brush);
    Pixels(x + cx - 1, y + 1, 1, cy - 2, brush);
  }
  // An outlined box with the thick top line of the classic window glyphs.
  void WindowGlyph(int x, int y, int cx, int cy, HBRUSH brush) {
    Frame(x, y, cx, cy, brush);
    Pixels(x, y + 1, cx, 1, brush);
  }
  void Draw(HDC hdc) const { tv::FillRects(hdc, std::span(rects_.data(), count_)); }

 private:
  std::array<tv::BrushRect, 14> rects_{};
  std::size_t count_ = 0;
};

void DrawGlyph(HDC hdc, const Window& w, LRESULT hit, int x, int y, HBRUSH brush) {
  GlyphFills g;
  switch (hit) {
    case HTCLOSE:
      for (int i = 0; i < 7; ++i) {
        g.Pixels(x + 4 + i, y + 3 + i, 2, 1, brush);
        g.Pixels(x + 10 - i, y + 3 + i, 2, 1, brush);
      }
      return g.Draw(hdc);
    case HTMINBUTTON:
      if (w.style & WS_MINIMIZE) break;
      g.Pixels(x + 4, y + 9, 6, 2, brush);
      return g.Draw(hdc);
    case HTMAXBUTTON:
      if (w.style & WS_MAXIMIZE) break;
      g.WindowGlyph(x + 3, y + 2, 9, 9, brush);
      return g.Draw(hdc);
  }
  // The restore glyph: two windows, the front one covering the back one.
  g.WindowGlyph(x + 5, y + 2, 6, 6, brush);
  g.Pixels(x + 3, y + 5, 6, 6, GetSysColorBrush(COLOR_BTNFACE));
  g.WindowGlyph(x + 2, y + 5, 6, 6, brush);
  g.Draw(hdc);
}

void PaintButton(HDC hdc, const Window& w, const tv::wm::CaptionButton& b, bool pushed) {
  RECT r = b.rect;
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  const int shift = pushed ? 1 : 0;
  if (IsEnabled(w, b.hit)) {
    DrawGlyph(hdc, w, b.hit, r.left + shift, r.top + shift, GetSysColorBrush(COLOR_BTNTEXT));
  } else {
    DrawGlyph(hdc, w, b.hit, r.left + 1, r.top + 1, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    DrawGlyph(hdc, w, b.hit, r.left, r.top, GetSysColorBrush(COLOR_GRAYTEXT));
  }
}

void RedrawButtons(HWND hwnd) {
  auto w = Find(hwnd);
  if (!w) return;
  HDC hdc = GetWindowDC(hwnd);
  PaintCaptionButtons(hdc, hwnd, *w);
  ReleaseDC(hwnd, hdc);
}

bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
bool IsKeyboard(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

bool Over(HWND hwnd, LRESULT hit, POINT screen) {
  auto w = Find(hwnd);
  if (!w) return false;
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return CaptionButtonAt(*w, POINT{screen.x - wr.left, screen.y - wr.top}) == hit;
}

}  // namespace

namespace tv::wm {

std::vector<CaptionButton> CaptionButtonsOf(const Window& w) {
  std::vector<CaptionButton> out;
  if ((w.style & WS_CAPTION) != WS_CAPTION || !(w.style & WS_SYSMENU)) return out;
  const RECT bar = CaptionBar(w);
  const int cx = GetSystemMetrics(SM_CXSIZE) - 2, cy = GetSystemMetrics(SM_CYSIZE) - 4;
  const int top = bar.top + (bar.bottom - bar.top - cy) / 2;
  int right = bar.right - 2;
  auto add = [&](LRESULT hit) {
    out.push_back(CaptionButton{hit, RECT{right - cx, top, right, top + cy}});
    right -= cx;
  };
  add(HTCLOSE);
  // Tool windows have the close button only; the pair stands apart from it.
  if ((w.exStyle & WS_EX_TOOLWINDOW) || !(w.style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) return out;
  right -= 2;
  add(HTMAXBUTTON);
  add(HTMINBUTTON);
  return out;
}

RECT CaptionIconRect(const Window& w) {
  if ((w.style & WS_CAPTION) != WS_CAPTION || !(w.style & WS_SYSMENU)) return RECT{};
  if (w.exStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME)) return RECT{};
  const RECT bar = CaptionBar(w);
  const int size = GetSystemMetrics(SM_CXSMICON);
  const int top = bar.top + (bar.bottom - bar.top - size) / 2;
  return RECT{bar.left + 2, top, bar.left + 2 + size, top + size};
}

LRESULT CaptionButtonAt(const Window& w, POINT pt) {
  for (const CaptionButton& b : CaptionButtonsOf(w))
    if (PtInRect(&b.rect, pt)) return b.hit;
  return HTNOWHERE;
}

void PaintCaptionButtons(HDC hdc, HWND hwnd, const Window& w) {
  for (const CaptionButton& b : CaptionButtonsOf(w)) PaintButton(hdc, w, b, IsPressed(hwnd, b.hit));
}

void TrackCaptionButton(HWND hwnd, LRESULT hit) {
  auto w = Find(hwnd);
  // A press that has already ended (a message sent without a button held)
  // has nothing to track.
  if (!w || !IsEnabled(*w, hit) || GetKeyState(VK_LBUTTON) >= 0) return;
  SetCapture(hwnd);
  SetPressed(hwnd, hit);
  RedrawButtons(hwnd);
  bool inside = true, released = false;
  POINT at{};
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (IsMouse(msg.message)) {
      at = msg.pt;
      if (const bool now = Over(hwnd, hit, msg.pt); now != inside) {
        inside = now;
        SetPressed(hwnd, inside ? hit : HTNOWHERE);
        RedrawButtons(hwnd);
      }
      if (msg.message == WM_LBUTTONUP) {
        released = true;
        break;
      }
      continue;
    }
    if (IsKeyboard(msg.message)) continue;  // the keyboard waits for the button
    DispatchMessage(&msg);
  }
  SetPressed(nullptr, HTNOWHERE);
  if (!IsWindow(hwnd)) return;
  if (GetCapture() == hwnd) ReleaseCapture();
  RedrawButtons(hwnd);
  if (released && inside) {
    if (auto now = Find(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, CommandOf(*now, hit), MAKELPARAM(at.x, at.y));
  }
}

}  // namespace tv::wm
