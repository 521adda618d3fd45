// The menu bar of a top-level window: its items side by side from the left,
// the items from the first right-justified one on packed against the bar's
// right end (a maximised MDI child's buttons), painted and clicked.
#include <windows.h>

#include "MenuState.h"
#include "WindowState.h"

#include <optional>
#include <vector>

namespace {

// The menu bar's pseudo bitmaps as numbers, to compare and to switch on.
const ULONG_PTR kBitmapSystem = reinterpret_cast<ULONG_PTR>(HBMMENU_SYSTEM);
const ULONG_PTR kBitmapRestore = reinterpret_cast<ULONG_PTR>(HBMMENU_MBAR_RESTORE);
const ULONG_PTR kBitmapMinimize = reinterpret_cast<ULONG_PTR>(HBMMENU_MBAR_MINIMIZE);
const ULONG_PTR kBitmapClose = reinterpret_cast<ULONG_PTR>(HBMMENU_MBAR_CLOSE);

constexpr int kTextPadding = 6;

struct BarItem {
  tv::menu::Item item;
  RECT place{};  // in the coordinates of the strip's context
};

bool IsPseudoBitmap(const tv::menu::Item& item) {
  const auto value = reinterpret_cast<ULONG_PTR>(item.bitmap);
  return (item.type & MF_BITMAP) && value >= kBitmapSystem && value <= kBitmapClose;
}

int ItemWidth(HDC hdc, const tv::menu::Item& item, int height) {
  if (item.type & MF_BITMAP) return IsPseudoBitmap(item) ? height : 0;
  if (item.type & (MF_SEPARATOR | MF_OWNERDRAW)) return 0;
  RECT size{0, 0, 0, 0};
  DrawText(hdc, item.text.c_str(), -1, &size, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  return size.right + 2 * kTextPadding;
}

std::vector<BarItem> LayOut(HDC hdc, HMENU menu, const RECT& strip) {
  std::vector<tv::menu::Item> items;
  {
    auto lock = tv::menu::Lock();
    if (auto m = tv::menu::Find(menu)) items = m->items;
  }
  const int height = strip.bottom - strip.top;
  size_t firstRight = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].type & MF_RIGHTJUSTIFY) {
      firstRight = i;
      break;
    }
  }
  std::vector<BarItem> laid(items.size());
  int x = strip.left;
  for (size_t i = 0; i < firstRight; ++i) {
    const int width = ItemWidth(hdc, items[i], height);
    laid[i] = BarItem{items[i], RECT{x, strip.top, x + width, strip.bottom}};
    x += width;
  }
  x = strip.right;
  for (size_t i = items.size(); i-- > firstRight;) {
    const int width = ItemWidth(hdc, items[i], height);
    laid[i] = BarItem{items[i], RECT{x - width, strip.top, x, strip.bottom}};
    x -= width;
  }
  return laid;
}

// The window whose icon the system item shows: the frame's active MDI child.
HWND ActiveMdiChild(HWND frame) {
  HWND client = FindWindowEx(frame, nullptr, "MDICLIENT", nullptr);
  return client ? reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

HICON SmallIconOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto icon = reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICON));
  return icon;
}

void Fill(HDC hdc, int left, int top, int width, int height, HBRUSH brush) {
  const RECT r{left, top, left + width, top + height};
  FillRect(hdc, &r, brush);
}

// The glyphs of the caption buttons, in the button text colour, centred in
// the button's face.
void DrawMinimizeGlyph(HDC hdc, const RECT& face, HBRUSH ink) {
  const int cx = (face.left + face.right) / 2, bottom = face.bottom - 3;
  Fill(hdc, cx - 3, bottom - 2, 6, 2, ink);
}

void DrawRestoreGlyph(HDC hdc, const RECT& face, HBRUSH ink) {
  const int left = (face.left + face.right) / 2 - 4, top = (face.top + face.bottom) / 2 - 4;
  auto frame = [&](int x, int y) {
    Fill(hdc, x, y, 6, 2, ink);      // the title bar
    Fill(hdc, x, y, 1, 6, ink);
    Fill(hdc, x + 5, y, 1, 6, ink);
    Fill(hdc, x, y + 5, 6, 1, ink);
  };
  frame(left + 2, top);
  const RECT front{left, top + 3, left + 6, top + 9};
  FillRect(hdc, &front, GetSysColorBrush(COLOR_BTNFACE));  // the front window hides the back one
  frame(left, top + 3);
}

void DrawCloseGlyph(HDC hdc, const RECT& face, HBRUSH ink) {
  const int left = (face.left + face.right) / 2 - 4, top = (face.top + face.bottom) / 2 - 3;
  for (int i = 0; i < 7; ++i) {
    Fill(hdc, left + i, top + i, 2, 1, ink);
    Fill(hdc, left + 6 - i, top + i, 2, 1, ink);
  }
}

void DrawCaptionButton(HDC hdc, const RECT& place, ULONG_PTR kind, bool grayed) {
  RECT face{place.left + 1, place.top + 2, place.right - 1, place.bottom - 2};
  if (kind == kBitmapClose) face.left += 2;  // the close button stands apart, as on a caption
  DrawEdge(hdc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  HBRUSH ink = GetSysColorBrush(grayed ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  if (kind == kBitmapMinimize) DrawMinimizeGlyph(hdc, face, ink);
  else if (kind == kBitmapRestore) DrawRestoreGlyph(hdc, face, ink);
  else DrawCloseGlyph(hdc, face, ink);
}

// The stand-in for a window without an icon of its own: a small window with
// a title bar, as the standard application icon shows one.
void DrawWindowGlyph(HDC hdc, int x, int y, int size) {
  const RECT outer{x + 1, y + 2, x + size - 1, y + size - 2};
  FillRect(hdc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
  const RECT title{outer.left + 1, outer.top + 1, outer.right - 1, outer.top + 4};
  FillRect(hdc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
  const RECT inside{outer.left + 1, title.bottom, outer.right - 1, outer.bottom - 1};
  FillRect(hdc, &inside, GetSysColorBrush(COLOR_WINDOW));
}

void DrawItem(HDC hdc, HWND frame, const BarItem& bar) {
  const tv::menu::Item& item = bar.item;
  const bool grayed = item.state & (MF_GRAYED | MF_DISABLED);
  if (!IsPseudoBitmap(item)) {
    if (item.type & (MF_BITMAP | MF_SEPARATOR | MF_OWNERDRAW)) return;
    SetTextColor(hdc, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    RECT text{bar.place.left + kTextPadding, bar.place.top, bar.place.right, bar.place.bottom};
    DrawText(hdc, item.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const auto kind = reinterpret_cast<ULONG_PTR>(item.bitmap);
  if (kind != kBitmapSystem) {
    DrawCaptionButton(hdc, bar.place, kind, grayed);
    return;
  }
  const int size = GetSystemMetrics(SM_CXSMICON);
  const int x = bar.place.left + (bar.place.right - bar.place.left - size) / 2;
  const int y = bar.place.top + (bar.place.bottom - bar.place.top - size) / 2;
  HICON icon = SmallIconOf(ActiveMdiChild(frame));
  if (!icon || !DrawIconEx(hdc, x, y, icon, size, size, 0, nullptr, DI_NORMAL)) DrawWindowGlyph(hdc, x, y, size);
}

std::optional<BarItem> ItemAt(HWND hwnd, HMENU menu, const RECT& strip, POINT inWindow) {
  HDC hdc = GetWindowDC(hwnd);
  const std::vector<BarItem> laid = LayOut(hdc, menu, strip);
  ReleaseDC(hwnd, hdc);
  for (const BarItem& bar : laid) {
    if (PtInRect(&bar.place, inWindow)) return bar;
  }
  return std::nullopt;
}

}  // namespace

namespace tv::wm {

// strip: the bar's rectangle in the window's non-client coordinates.
void PaintMenuBar(HDC hdc, HWND hwnd, HMENU menu, const RECT& strip) {
  FillRect(hdc, &strip, GetSysColorBrush(COLOR_MENU));
  SetBkMode(hdc, TRANSPARENT);
  for (const BarItem& bar : LayOut(hdc, menu, strip)) DrawItem(hdc, hwnd, bar);
}

// A click on the bar at a screen point. The system item drops its pop-up
// under itself; a command item, as the caption buttons of a maximised MDI
// child are (their ids are the system commands), sends its command to the
// window, whose frame procedure passes the system commands on to the child.
void ClickMenuBar(HWND hwnd, HMENU menu, const RECT& strip, POINT screen) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  const POINT at{screen.x - window.left, screen.y - window.top};
  const std::optional<BarItem> bar = ItemAt(hwnd, menu, strip, at);
  if (!bar || (bar->item.state & (MF_GRAYED | MF_DISABLED)) || (bar->item.type & MF_SEPARATOR)) return;
  if (!bar->item.subMenu) {
    if (bar->item.id) PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(bar->item.id, 0), 0);
    return;
  }
  if (!IsPseudoBitmap(bar->item)) return;  // the bar's pop-ups of text items are not tracked by a click
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(tv::menu::H(bar->item.subMenu),
                                                       TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                                       window.left + bar->place.left,
                                                       window.top + bar->place.bottom, 0, hwnd, nullptr));
  if (chosen) PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

}  // namespace tv::wm
