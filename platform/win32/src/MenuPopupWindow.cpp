// The window of a pop-up menu (the menu class "#32768"): where it goes on
// the screen, where its items are and how they look.
#include <windows.h>

#include "MenuState.h"

#include <algorithm>

namespace {

// Lays out the items of a pop-up, places a window for them and paints it, all from the caller's
// PopupView. OpenPopupWindow fills the view's places and window, then keeps the view's address in
// the window's extra bytes, where MenuWindowProc finds it for each WM_PAINT. The view must
// therefore stay at one address until ClosePopupWindow has run. Painting and hit testing read the
// same places, so what is drawn is what the mouse hits.
constexpr char kMenuClass[] = "#32768";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr int kMargin = 2;          // above the first item and below the last
constexpr int kArrowColumn = 16;    // right of the texts: the sub-menu arrow
constexpr int kAcceleratorGap = 16; // between an item's text and its key
constexpr int kSubMenuOverlap = 3;  // a sub-menu covers this much of its parent

int CheckColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }
int ItemHeight(const tv::menu::Item& item) {
  return (item.type & MF_SEPARATOR) ? GetSystemMetrics(SM_CYMENU) / 2 : GetSystemMetrics(SM_CYMENU);
}

// An item's text is its label, then after a tab the key that gives it.
std::pair<std::string, std::string> Split(const std::string& text) {
  // Only the first tab divides: "&Lukk\tAlt+F4" gives "&Lukk" and "Alt+F4". Without a tab the key
  // is empty.
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

int TextWidth(HDC dc, const std::string& text, UINT format) {
  if (text.empty()) return 0;
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

// The places of the items, top to bottom, and the client size they need.
SIZE LayOut(tv::menu::PopupView& view) {
  // No window exists yet, so a memory DC does the measuring. Its font has to be the one Paint
  // selects, or the texts would not fit the width found here.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int labels = 0, keys = 0;
  for (const tv::menu::Item& item : view.items) {
    if (item.type & MF_SEPARATOR) continue;
    const auto [label, key] = Split(item.text);
    labels = std::max(labels, TextWidth(dc, label, 0));
    keys = std::max(keys, TextWidth(dc, key, DT_NOPREFIX));
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  // With a check column of 19, labels of 60 and keys of 40 this is 19 + 60 + 16 + 40 + 16 = 151;
  // without keys it is 95.
  const int width = CheckColumn() + labels + (keys ? kAcceleratorGap + keys : 0) + kArrowColumn;
  view.places.clear();
  int y = kMargin;
  for (const tv::menu::Item& item : view.items) {
    const int h = ItemHeight(item);
    // Separators get a place too, which keeps places and items in step by index. With an item
    // height of 20 the first item spans 2 to 22 and a separator after it 22 to 32.
    view.places.push_back(RECT{0, y, width, y + h});
    y += h;
  }
  return SIZE{width, y + kMargin};
}

// The origin can be negative, when a monitor lies left of or above the primary one.
RECT VirtualScreen() {
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// One axis: `pos` moved to `other` when it runs over the far edge, then kept
// within [lo, hi) as far as the size allows.
int KeepOn(int pos, int size, int lo, int hi, int other) {
  if (pos + size > hi) pos = other;
  // The lower bound is applied last, so a menu larger than the screen keeps its top or left edge
  // visible.
  return std::max(lo, std::min(pos, hi - size));
}

POINT Position(SIZE size, POINT pt, UINT flags, const RECT* beside) {
  const RECT screen = VirtualScreen();
  if (beside) {
    // Beside a parent spanning 500 to 700, a sub-menu 150 wide starts at 697. On a screen ending
    // at 800 it would reach 847, so it goes left, to 500 - 150 + 3 = 353.
    const int x = beside->right - kSubMenuOverlap;
    return POINT{KeepOn(x, size.cx, screen.left, screen.right, beside->left - size.cx + kSubMenuOverlap),
                 KeepOn(beside->top - kMargin, size.cy, screen.top, screen.bottom, screen.bottom - size.cy)};
  }
  int x = pt.x, y = pt.y;
  if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  else if (flags & TPM_RIGHTALIGN) x -= size.cx;
  if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  else if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  // The fallback puts the menu's far edge at pt itself, whatever the alignment was.
  return POINT{KeepOn(x, size.cx, screen.left, screen.right, pt.x - size.cx),
               KeepOn(y, size.cy, screen.top, screen.bottom, pt.y - size.cy)};
}

// ---------------------------------------------------------------- painting

void PaintSeparator(HDC dc, const RECT& r) {
  const int mid = (r.top + r.bottom) / 2;
  RECT dark{r.left + 1, mid - 1, r.right - 1, mid};
  RECT light{r.left + 1, mid, r.right - 1, mid + 1};
  FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

// A pen and a brush of one colour, selected while it lives.
class Ink {
 public:
  Ink(HDC dc, COLORREF colour)
      : dc_(dc), pen_(CreatePen(PS_SOLID, 1, colour)), brush_(CreateSolidBrush(colour)),
        oldPen_(SelectObject(dc, pen_)), oldBrush_(SelectObject(dc, brush_)) {}
  ~Ink() {
    // The old objects go back first, because a pen or brush must not be deleted while a DC has it
    // selected.
    SelectObject(dc_, oldBrush_);
    SelectObject(dc_, oldPen_);
    DeleteObject(brush_);
    DeleteObject(pen_);
  }
  Ink(const Ink&) = delete;
  Ink& operator=(const Ink&) = delete;

 private:
  // Members are initialised in this order: pen_ and brush_ must stay ahead of oldPen_ and
  // oldBrush_, whose initialisers select them.
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_;
  HGDIOBJ oldBrush_;
};

void PaintCheck(HDC dc, const RECT& r, bool radio, COLORREF colour) {
  const int x = r.left + 4, mid = (r.top + r.bottom) / 2;
  const Ink ink(dc, colour);
  if (radio) {
    Ellipse(dc, x + 2, mid - 3, x + 8, mid + 3);
  } else {
    // Three strokes, each one pixel lower, make the tick thick enough to see.
    for (int d = -1; d <= 1; ++d) {
      MoveToEx(dc, x + 1, mid + d, nullptr);
      LineTo(dc, x + 3, mid + 2 + d);
      LineTo(dc, x + 8, mid - 3 + d);
    }
  }
}

void PaintArrow(HDC dc, const RECT& r, COLORREF colour) {
  const int x = r.right - kArrowColumn + 6, mid = (r.top + r.bottom) / 2;
  const POINT tip[] = {{x, mid - 4}, {x, mid + 4}, {x + 4, mid}};
  const Ink ink(dc, colour);
  Polygon(dc, tip, 3);
}

void PaintItem(HDC dc, const tv::menu::Item& item, const RECT& r, bool hot) {
  if (item.type & MF_SEPARATOR) return PaintSeparator(dc, r);
  const bool greyed = item.state & (MF_GRAYED | MF_DISABLED);
  if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  // Grey wins over hot: an unavailable item under the highlight keeps its grey text.
  const COLORREF colour = GetSysColor(greyed ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  if (item.state & MF_CHECKED) PaintCheck(dc, r, item.type & MFT_RADIOCHECK, colour);
  SetTextColor(dc, colour);
  const auto [label, key] = Split(item.text);
  // Label and key share this rectangle, one drawn from the left and the other from the right; the
  // width from LayOut keeps them apart.
  RECT text{r.left + CheckColumn(), r.top, r.right - kArrowColumn, r.bottom};
  DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (!key.empty())
    DrawText(dc, key.c_str(), static_cast<int>(key.size()), &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item.subMenu) PaintArrow(dc, r, colour);
}

void Paint(HWND hwnd, const tv::menu::PopupView& view) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < view.items.size() && i < view.places.size(); ++i)
    PaintItem(dc, view.items[i], view.places[i], static_cast<int>(i) == view.hot);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// The view lives in the window's extra bytes while the loop shows it.
LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      // The pointer is null until OpenPopupWindow stores it and again once ClosePopupWindow clears
      // it; the default procedure then handles the paint.
      if (auto* view = reinterpret_cast<const tv::menu::PopupView*>(GetWindowLongPtr(hwnd, 0))) {
        Paint(hwnd, *view);
        return 0;
      }
      break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterMenuClass() {
  WNDCLASS wc{};
  // The class is registered once; later calls find it and stop here.
  if (GetClassInfo(nullptr, kMenuClass, &wc)) return;
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = MenuWindowProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_MENU + 1));
  wc.lpszClassName = kMenuClass;
  RegisterClass(&wc);
}

}  // namespace

namespace tv::menu {

bool OpenPopupWindow(PopupView& view, HWND owner, POINT pt, UINT flags, const RECT* beside) {
  RegisterMenuClass();
  const SIZE client = LayOut(view);
  RECT frame{0, 0, client.cx, client.cy};
  // The border is added around the client size, so Position works with the outer size of the
  // window.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  const POINT at = Position(size, pt, flags, beside);
  view.window = CreateWindowEx(kExStyle, kMenuClass, "", kStyle, at.x, at.y, size.cx, size.cy, owner, nullptr,
                               nullptr, nullptr);
  if (!view.window) return false;
  // Stored before the window is shown, so that the first paint already finds the view.
  SetWindowLongPtr(view.window, 0, reinterpret_cast<LONG_PTR>(&view));
  ShowWindow(view.window, SW_SHOWNA);
  return true;
}

void ClosePopupWindow(PopupView& view) {
  if (!view.window) return;
  // Cleared before the window is destroyed, so no message sent meanwhile can reach the view.
  SetWindowLongPtr(view.window, 0, 0);
  DestroyWindow(view.window);
  view.window = nullptr;
}

void RedrawPopupWindow(const PopupView& view) {
  // The background must be erased as well: Paint fills only the hot item, and the previous
  // highlight would otherwise remain.
  if (view.window) InvalidateRect(view.window, nullptr, TRUE);
}

// Separators and greyed items are reported like the others, so callers must check availability
// themselves. The margins give -1.
int PopupItemAt(const PopupView& view, POINT screen) {
  if (!view.window) return -1;
  ScreenToClient(view.window, &screen);
  for (size_t i = 0; i < view.places.size(); ++i)
    if (PtInRect(&view.places[i], screen)) return static_cast<int>(i);
  return -1;
}

// Counts the border and margins too, so it can be true where PopupItemAt gives -1.
bool PopupContains(const PopupView& view, POINT screen) {
  RECT r{};
  return view.window && GetWindowRect(view.window, &r) && PtInRect(&r, screen);
}

}  // namespace tv::menu
