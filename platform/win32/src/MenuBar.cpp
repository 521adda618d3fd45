// The menu bar of a top-level window: its items side by side from the left,
// the items from the first right-justified one on packed against the bar's
// right end (a maximised MDI child's buttons), painted and clicked.
#include <windows.h>

#include "CaptionButtons.h"
#include "MenuState.h"
#include "WindowState.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tv::wm {
void PaintWindowIcon(HDC hdc, HWND hwnd, int x, int y);
}

namespace {

// The menu bar's pseudo bitmaps as numbers, to compare and to switch on.
const ULONG_PTR kBitmapSystem = reinterpret_cast<ULONG_PTR>(HBMMENU_SYSTEM);
const ULONG_PTR kBitmapRestore = reinterpret_cast<ULONG_PTR>(HBMMENU_MBAR_RESTORE);
const ULONG_PTR kBitmapMinimize = reinterpret_cast<ULONG_PTR>(HBMMENU_MBAR_MINIMIZE);
const ULONG_PTR kBitmapClose = reinterpret_cast<ULONG_PTR>(HBMMENU_MBAR_CLOSE);

constexpr int kTextPadding = 6;

// The bar item each window's menu loop is on, drawn highlighted.
struct HotItems {
  std::mutex mutex;
  std::map<HWND, int> byWindow;
};
HotItems& Hot() {
  static auto* hot = new HotItems;
  return *hot;
}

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

void DrawItem(HDC hdc, HWND frame, const BarItem& bar, bool hot) {
  const tv::menu::Item& item = bar.item;
  const bool grayed = item.state & (MF_GRAYED | MF_DISABLED);
  if (hot && !(item.type & MF_SEPARATOR)) FillRect(hdc, &bar.place, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (!IsPseudoBitmap(item)) {
    if (item.type & (MF_BITMAP | MF_SEPARATOR | MF_OWNERDRAW)) return;
    SetTextColor(hdc, GetSysColor(grayed ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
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
  tv::wm::PaintWindowIcon(hdc, tv::menu::ActiveMdiChildOf(frame), x, y);
}

// The bar's items on the screen, with the window's own origin.
std::vector<BarItem> LaidOnScreen(HWND hwnd, const RECT& strip) {
  HMENU menu = GetMenu(hwnd);
  if (!menu || !IsMenu(menu)) return {};
  HDC hdc = GetWindowDC(hwnd);
  std::vector<BarItem> laid = LayOut(hdc, menu, strip);
  ReleaseDC(hwnd, hdc);
  RECT window{};
  GetWindowRect(hwnd, &window);
  for (BarItem& bar : laid) OffsetRect(&bar.place, window.left, window.top);
  return laid;
}

tv::menu::BarEntry SystemEntry(HWND hwnd, HMENU system) {
  tv::menu::BarEntry e;
  e.popup = system;
  e.system = true;
  e.target = hwnd;
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT icon{};
  if (auto w = tv::wm::Find(hwnd)) icon = tv::wm::CaptionIconRect(*w);
  if (IsRectEmpty(&icon)) icon = RECT{0, 0, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
  OffsetRect(&icon, window.left, window.top);
  e.screen = icon;
  return e;
}

}  // namespace

namespace tv::wm {

// strip: the bar's rectangle in the window's non-client coordinates.
void PaintMenuBar(HDC hdc, HWND hwnd, HMENU menu, const RECT& strip) {
  FillRect(hdc, &strip, GetSysColorBrush(COLOR_MENU));
  SetBkMode(hdc, TRANSPARENT);
  const int hot = tv::menu::MenuBarHot(hwnd);
  const std::vector<BarItem> laid = LayOut(hdc, menu, strip);
  for (size_t i = 0; i < laid.size(); ++i) DrawItem(hdc, hwnd, laid[i], static_cast<int>(i) == hot);
}

// A window's small icon, or the stand-in of a window without one.
void PaintWindowIcon(HDC hdc, HWND hwnd, int x, int y) {
  const int size = GetSystemMetrics(SM_CXSMICON);
  HICON icon = SmallIconOf(hwnd);
  if (!icon || !DrawIconEx(hdc, x, y, icon, size, size, 0, nullptr, DI_NORMAL)) DrawWindowGlyph(hdc, x, y, size);
}

}  // namespace tv::wm

namespace tv::menu {

HWND ActiveMdiChildOf(HWND frame) {
  HWND client = FindWindowEx(frame, nullptr, "MDICLIENT", nullptr);
  return client ? reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

std::vector<BarEntry> MenuBarRow(HWND hwnd) {
  std::vector<BarEntry> row;
  auto w = tv::wm::Find(hwnd);
  if (!w) return row;
  if (HMENU system = (w->style & WS_SYSMENU) ? GetSystemMenu(hwnd, FALSE) : nullptr) row.push_back(SystemEntry(hwnd, system));
  if (w->style & WS_CHILD) return row;
  const RECT strip = tv::wm::MenuStrip(*w, tv::wm::FrameInsets(w->style, w->exStyle, true));
  const std::vector<BarItem> laid = LaidOnScreen(hwnd, strip);
  for (size_t i = 0; i < laid.size(); ++i) {
    const Item& item = laid[i].item;
    if ((item.type & MF_SEPARATOR) || IsRectEmpty(&laid[i].place)) continue;
    BarEntry e;
    e.popup = item.subMenu ? H(item.subMenu) : nullptr;
    e.id = item.subMenu ? 0 : item.id;
    e.enabled = !(item.state & (MF_GRAYED | MF_DISABLED));
    e.system = e.popup && tv::menu::IsSystemMenu(e.popup);
    // The maximised child's system menu is the child's: its commands go there.
    HWND child = e.system ? tv::menu::ActiveMdiChildOf(hwnd) : nullptr;
    e.target = child ? child : hwnd;
    e.mnemonic = (item.type & MF_BITMAP) ? 0 : MnemonicOf(item.text);
    e.position = static_cast<int>(i);
    e.screen = laid[i].place;
    row.push_back(e);
  }
  return row;
}

void SetMenuBarHot(HWND hwnd, int position) {
  {
    std::lock_guard lock(Hot().mutex);
    if (position < 0) Hot().byWindow.erase(hwnd);
    else Hot().byWindow[hwnd] = position;
  }
  // The bar alone is drawn again at once: the loop may wait for input
  // before the frame's own repaint would come round.
  auto w = tv::wm::Find(hwnd);
  HMENU menu = GetMenu(hwnd);
  if (!w || !menu) return;
  const RECT strip = tv::wm::MenuStrip(*w, tv::wm::FrameInsets(w->style, w->exStyle, true));
  HDC hdc = GetWindowDC(hwnd);
  tv::wm::PaintMenuBar(hdc, hwnd, menu, strip);
  ReleaseDC(hwnd, hdc);
}

int MenuBarHot(HWND hwnd) {
  std::lock_guard lock(Hot().mutex);
  auto it = Hot().byWindow.find(hwnd);
  return it == Hot().byWindow.end() ? -1 : it->second;
}

}  // namespace tv::menu
