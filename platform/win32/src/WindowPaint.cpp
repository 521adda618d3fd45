// Painting: update regions, backing images of top-level windows, window
// contexts clipped to the visible part, and the default window procedure.
#include <windows.h>

#include <cairo.h>

#include "CaptionButtons.h"
#include "DeviceContext.h"
#include "SizeMoveLoop.h"
#include "WindowState.h"
#include "display/Display.h"
#include "framework/DC.h"
#include "gdi/DeviceContextHooks.h"
#include "win32/NonClientScrollBars.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

using tv::wm::H;
using tv::wm::V;

namespace tv::wm {
LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
std::vector<DWORD> ChildrenOf(HWND hwnd);
void PaintMenuBar(HDC hdc, HWND hwnd, HMENU menu, const RECT& strip);
void PaintWindowIcon(HDC hdc, HWND hwnd, int x, int y);
void MenuKeys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void MenuCharacter(HWND hwnd, WPARAM ch);
void MenuCommand(HWND hwnd, WPARAM wp, LPARAM lp);

RECT MenuStrip(const Window& w, const RECT& in) {
  return RECT{in.left, in.top - GetSystemMetrics(SM_CYMENU), w.window.right - w.window.left - in.right, in.top};
}
}  // namespace tv::wm

namespace {

using namespace tv::wm;

std::mutex& DCMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<HDC, DWORD>& WindowDCs() {
  static std::unordered_map<HDC, DWORD> dcs;
  return dcs;
}

RECT ClientRectIn(const Window& w, POINT topOrigin) {
  const POINT c = ClientOrigin(w);
  return RECT{c.x - topOrigin.x, c.y - topOrigin.y, c.x - topOrigin.x + (w.client.right - w.client.left),
              c.y - topOrigin.y + (w.client.bottom - w.client.top)};
}
RECT WindowRectIn(const Window& w, POINT topOrigin) {
  const POINT o = WindowOrigin(w);
  return RECT{o.x - topOrigin.x, o.y - topOrigin.y, o.x - topOrigin.x + (w.window.right - w.window.left),
              o.y - topOrigin.y + (w.window.bottom - w.window.top)};
}

// The visible part of the window (client or whole), in coordinates of its
// top-level window's image: clipped by every ancestor's client area, minus
// clipped children and siblings above it.
// `bound` is a rectangle the region lies within: the region is cut only by
// what reaches into it (most siblings and children lie beside the part),
// and only a clip that does not hold it whole is applied.
// (A rectangle region takes its sides in any order.)
RECT SidesInOrder(const RECT& r) {
  return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

// The window manager reckons these regions as values: no region handle is
// made and dropped for each part of each context.
using tv::gdi::Region;

void CutRegion(Region& rgn, const RECT& bound, const RECT& given, int mode) {
  const RECT r = SidesInOrder(given);
  RECT common{};
  if (mode == RGN_AND) {
    if (IntersectRect(&common, &bound, &r) && EqualRect(&common, &bound)) return;
    rgn.Intersect(Region(r));
  } else {
    if (!IntersectRect(&common, &bound, &r)) return;
    rgn.Subtract(Region(r));
  }
}

Region VisibleRegion(const std::shared_ptr<Window>& w, bool whole, POINT topOrigin) {
  const RECT own = whole ? WindowRectIn(*w, topOrigin) : ClientRectIn(*w, topOrigin);
  RECT bound = SidesInOrder(own);
  Region rgn(bound);
  auto lock = Lock();
  for (auto cur = w; cur->parent && cur->parent != DesktopHandle();) {
    auto parent = Find(cur->parent);
    if (!parent) break;
    const RECT pc = SidesInOrder(ClientRectIn(*parent, topOrigin));
    CutRegion(rgn, bound, pc, RGN_AND);
    IntersectRect(&bound, &bound, &pc);
    if (cur->style & WS_CLIPSIBLINGS) {
      for (DWORD s : parent->children) {
        if (s == cur->handle) break;
        auto sw = Find(s);
        if (!sw || !(sw->style & WS_VISIBLE)) continue;
        CutRegion(rgn, bound, WindowRectIn(*sw, topOrigin), RGN_DIFF);
      }
    }
    cur = parent;
  }
  if (w->style & WS_CLIPCHILDREN) {
    for (DWORD k : w->children) {
      auto kw = Find(k);
      if (!kw || !(kw->style & WS_VISIBLE)) continue;
      CutRegion(rgn, bound, WindowRectIn(*kw, topOrigin), RGN_DIFF);
    }
  }
  return rgn;
}

// extraClip: in the window's client (or window) coordinates; null: none.
HDC ContextWithin(HWND hwnd, bool whole, const Region* extraClip) {
  auto w = Find(hwnd);
  if (!w || IsDesktop(hwnd)) return tv::CreateScreenDC();
  auto top = TopLevelOf(w);
  if (!top || !top->image) return tv::CreateScreenDC();
  const POINT topOrigin = WindowOrigin(*top);
  const RECT area = whole ? WindowRectIn(*w, topOrigin) : ClientRectIn(*w, topOrigin);
  const POINT origin{area.left, area.top};
  HDC hdc = tv::CreateSurfaceDC(top->image, origin, nullptr);
  Region vis = VisibleRegion(w, whole, topOrigin);
  if (!IsVisibleChain(*w)) vis = Region();
  if (extraClip) {
    Region c = *extraClip;
    c.Offset(origin.x, origin.y);
    vis.Intersect(c);
  }
  vis.Offset(-origin.x, -origin.y);
  tv::gdi::SetSurfaceDCVisible(hdc, std::move(vis));
  {
    std::lock_guard lock(DCMutex());
    WindowDCs()[hdc] = V(hwnd);
  }
  // The image is not shown while the context draws on it.
  tv::DisplayDrawingBegins(hdc, H(top->handle));
  return hdc;
}

// The same for a clip given as a handle: one that names no region clips
// everything away, as combining with it leaves the empty region it starts as.
HDC ContextFor(HWND hwnd, bool whole, HRGN extraClip) {
  if (!extraClip) return ContextWithin(hwnd, whole, nullptr);
  auto given = tv::gdi::Find<tv::gdi::RegionObject>(extraClip);
  const Region clip = given ? given->region : Region();
  return ContextWithin(hwnd, whole, &clip);
}

void AddUpdate(Window& w, HRGN rgn, bool erase) {
  auto lock = Lock();
  if (!w.update) w.update = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(w.update, w.update, rgn, RGN_OR);
  RECT box{};
  if (GetRgnBox(w.update, &box) == NULLREGION) {
    DeleteObject(w.update);
    w.update = nullptr;
    return;
  }
  if (erase) w.erase = true;
}

void SubtractUpdate(Window& w, HRGN rgn) {
  auto lock = Lock();
  if (!w.update) return;
  if (rgn) CombineRgn(w.update, w.update, rgn, RGN_DIFF);
  RECT box{};
  if (!rgn || GetRgnBox(w.update, &box) == NULLREGION) {
    DeleteObject(w.update);
    w.update = nullptr;
    w.erase = false;
  }
}

// The same as AddUpdate and SubtractUpdate for a rectangle (empty or
// not), with no region made but the update region itself.
void AddUpdateRect(Window& w, const RECT& r, bool erase) {
  auto lock = Lock();
  if (IsRectEmpty(&r)) {
    if (w.update && erase) w.erase = true;
    return;
  }
  if (!w.update) w.update = CreateRectRgnIndirect(&r);
  else tv::gdi::CombineRgnRect(w.update, r, RGN_OR);
  if (erase) w.erase = true;
}

void SubtractUpdateRect(Window& w, const RECT& r) {
  auto lock = Lock();
  if (!w.update) return;
  if (!IsRectEmpty(&r)) tv::gdi::CombineRgnRect(w.update, r, RGN_DIFF);
  RECT box{};
  if (GetRgnBox(w.update, &box) == NULLREGION) {
    DeleteObject(w.update);
    w.update = nullptr;
    w.erase = false;
  }
}

// Calls visit(child, its window) for each child of `w` that shares its
// invalid area (children: 1 all, 0 the default: unless `w` clips them,
// -1 none).
template <typename Visit>
void ForSharingChildren(HWND hwnd, const Window& w, int children, Visit&& visit) {
  if (!(children > 0 || (children == 0 && !(w.style & WS_CLIPCHILDREN)))) return;
  for (DWORD k : ChildrenOf(hwnd))
    if (auto kw = Find(k)) visit(H(k), *kw);
}

// Invalidate for a rectangle `r` in the window's client coordinates (its
// sides in any order, as a rectangle region takes them): the area and each
// child's part of it stay rectangles, so the region handles a region
// would make at every window of the tree are not made.
// False when hwnd names no window. The waiting threads are woken once, by
// InvalidateRectArea, when the whole tree is done.
bool InvalidateRectTree(HWND hwnd, const RECT& r, bool erase, bool validate, int children) {
  auto w = Find(hwnd);
  if (!w) return false;
  RECT client{}, area{};
  GetClientRect(hwnd, &client);
  const RECT ordered = SidesInOrder(r);
  IntersectRect(&area, &client, &ordered);
  if (validate) SubtractUpdateRect(*w, area);
  else if (w->style & WS_VISIBLE) AddUpdateRect(*w, area, erase);
  ForSharingChildren(hwnd, *w, children, [&](HWND k, const Window& kw) {
    RECT kr = area;
    OffsetRect(&kr, -kw.client.left, -kw.client.top);
    InvalidateRectTree(k, kr, erase, validate, children);
  });
  return true;
}

void InvalidateRectArea(HWND hwnd, const RECT& r, bool erase, bool validate, int children) {
  if (InvalidateRectTree(hwnd, r, erase, validate, children) && !validate) Wake();
}

// rgn in the window's client coordinates; null: the whole client area.
void Invalidate(HWND hwnd, HRGN rgn, bool erase, bool validate, int children) {
  if (!rgn) {
    RECT client{};
    GetClientRect(hwnd, &client);
    InvalidateRectArea(hwnd, client, erase, validate, children);
    return;
  }
  auto w = Find(hwnd);
  if (!w) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  HRGN area = CreateRectRgnIndirect(&client);
  CombineRgn(area, area, rgn, RGN_AND);
  if (validate) SubtractUpdate(*w, area);
  else if (w->style & WS_VISIBLE) AddUpdate(*w, area, erase);
  ForSharingChildren(hwnd, *w, children, [&](HWND k, const Window& kw) {
    HRGN kr = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(kr, area, nullptr, RGN_COPY);
    OffsetRgn(kr, -kw.client.left, -kw.client.top);
    Invalidate(k, kr, erase, validate, children);
    DeleteObject(kr);
  });
  DeleteObject(area);
  if (!validate) Wake();
}

// The rectangle given, or the whole client area.
RECT AreaOfRect(HWND hwnd, const RECT* r) {
  RECT c{};
  GetClientRect(hwnd, &c);
  return r ? *r : c;
}

HBRUSH ClassBrush(const Window& w) {
  HBRUSH b = w.cls ? w.cls->background : nullptr;
  const auto value = reinterpret_cast<ULONG_PTR>(b);
  if (value && value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
  return b;
}

// A child window (an MDI child) is never the active window: its caption
// follows what the last WM_NCACTIVATE from its MDI client told it.
bool CaptionActive(HWND hwnd, const Window& w) {
  if (!(w.style & WS_CHILD)) return GetActiveWindow() == hwnd;
  auto lock = Lock();
  return w.ncActive;
}

// The menu bar: the strip just above the client area, in the window's
// non-client coordinates.

void PaintScrollBars(HWND hwnd, const Window& w) {
  const auto& bars = tv::GetNonClientScrollBars();
  if (!bars.paint || !(w.style & (WS_HSCROLL | WS_VSCROLL))) return;
  HDC hdc = ContextFor(hwnd, true, nullptr);
  bars.paint(hwnd, hdc);
  ReleaseDC(hwnd, hdc);
}

void PaintNonClient(HWND hwnd) {
  auto w = Find(hwnd);
  if (!w) return;
  const RECT in = FrameInsets(w->style, w->exStyle, !(w->style & WS_CHILD) && w->id);
  if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) {
    PaintScrollBars(hwnd, *w);
    return;
  }
  HDC hdc = ContextFor(hwnd, true, nullptr);
  RECT r{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
  // The frame only: a repaint of the frame alone (a changed menu bar or
  // caption) must not wipe the client area and the children painted there.
  const RECT client = ClientRectIn(*w, WindowOrigin(*w));
  ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    RECT cap{in.left - (in.left > 0), in.left - (in.left > 0), r.right - in.right + (in.right > 0),
             in.left + GetSystemMetrics(SM_CYCAPTION) - 1};
    const bool active = CaptionActive(hwnd, *w);
    FillRect(hdc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    cap.left += 4;
    if (const RECT icon = CaptionIconRect(*w); !IsRectEmpty(&icon)) {
      PaintWindowIcon(hdc, hwnd, icon.left, icon.top);
      cap.left = icon.right + 3;
    }
    if (const auto buttons = CaptionButtonsOf(*w); !buttons.empty()) cap.right = buttons.back().rect.left - 2;
    DrawText(hdc, w->text.c_str(), -1, &cap, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    PaintCaptionButtons(hdc, hwnd, *w);
  }
  const HMENU menu = !(w->style & WS_CHILD) ? reinterpret_cast<HMENU>(w->id) : nullptr;
  if (menu && IsMenu(menu)) {
    PaintMenuBar(hdc, hwnd, menu, MenuStrip(*w, in));
  }
  ReleaseDC(hwnd, hdc);
  PaintScrollBars(hwnd, *w);
}

}  // namespace

namespace tv::wm {

bool NeedsPaint(const Window& w) {
  auto lock = Lock();
  // A window of no area (a frame's empty dock bar) has no frame to show:
  // its frame is painted once it has one.
  const bool frame = w.ncPaint && w.window.right > w.window.left && w.window.bottom > w.window.top;
  return (w.update || w.internalPaint || frame) && IsVisibleChain(w) && !w.destroying;
}

void ClearUpdate(Window& w) {
  auto lock = Lock();
  if (w.update) DeleteObject(w.update);
  w.update = nullptr;
  w.erase = w.ncPaint = w.internalPaint = false;
}

void InvalidateWhole(HWND hwnd, bool erase, bool children) {
  if (auto w = Find(hwnd)) {
    auto lock = Lock();
    w->ncPaint = true;
  }
  Invalidate(hwnd, nullptr, erase, false, children ? 1 : 0);
}

namespace {

// Images of top-level windows that went away, kept for the next window of
// the same size: a maximised window's image is megabytes of new pages,
// which cost far more to fault in than to paint. Only images no one else
// holds are kept, and only a few (a main window before and after it is
// maximised, and a dialog).
constexpr std::size_t kSpareImages = 3;

std::mutex& SpareMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<cairo_surface_t*>& SpareImages() {
  static auto* images = new std::vector<cairo_surface_t*>;
  return *images;
}

cairo_surface_t* NewImage(int cx, int cy) {
  {
    std::lock_guard lock(SpareMutex());
    auto& spare = SpareImages();
    for (auto it = spare.begin(); it != spare.end(); ++it) {
      if (cairo_image_surface_get_width(*it) != cx || cairo_image_surface_get_height(*it) != cy) continue;
      cairo_surface_t* image = *it;
      spare.erase(it);
      return image;
    }
  }
  return cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
}

void GiveBack(cairo_surface_t* image) {
  if (cairo_surface_get_reference_count(image) != 1 || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  std::lock_guard lock(SpareMutex());
  auto& spare = SpareImages();
  spare.push_back(image);
  if (spare.size() > kSpareImages) {
    cairo_surface_destroy(spare.front());
    spare.erase(spare.begin());
  }
}

}  // namespace

void ResizeImage(Window& top) {
  const int cx = std::max(1, static_cast<int>(top.window.right - top.window.left));
  const int cy = std::max(1, static_cast<int>(top.window.bottom - top.window.top));
  if (top.image && cairo_image_surface_get_width(top.image) == cx && cairo_image_surface_get_height(top.image) == cy)
    return;
  // A new window starts white; a resized one keeps what it showed. Only
  // what the old image does not cover is made white, and an old image
  // nothing has drawn on is all white, so none of it is copied (a window
  // made and then maximised before its first paint). The white itself is
  // left pending: the first paint overwrites most of it.
  cairo_surface_t* image = NewImage(cx, cy);
  const bool keep = top.image && (top.imageMayHoldDrawing || tv::ImageDrawCount(top.image) != top.imageWhiteDraws);
  if (keep) {
    const RECT kept{0, 0, std::min(cx, cairo_image_surface_get_width(top.image)),
                    std::min(cy, cairo_image_surface_get_height(top.image))};
    tv::SetImageWhite(image, &kept);
    tv::SettleImage(top.image);
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, top.image, 0, 0);
    cairo_rectangle(cr, 0, 0, kept.right, kept.bottom);
    cairo_fill(cr);
    cairo_destroy(cr);
  } else {
    tv::SetImageWhite(image, nullptr);
  }
  top.imageMayHoldDrawing = keep;
  top.imageWhiteDraws = tv::ImageDrawCount(image);
  FreeImage(top);
  top.image = image;
}

void FreeImage(Window& w) {
  if (w.image) GiveBack(w.image);
  w.image = nullptr;
}

void InstallDCHooks() {
  static std::once_flag once;
  std::call_once(once, [] {
    tv::WindowDCHooks hooks = tv::GetWindowDCHooks();
    hooks.getDC = [](HWND hwnd, BOOL whole) { return whole ? GetWindowDC(hwnd) : GetDC(hwnd); };
    hooks.releaseDC = [](HWND hwnd, HDC hdc) { return ReleaseDC(hwnd, hdc); };
    hooks.beginPaint = [](HWND hwnd, PAINTSTRUCT* ps) { return BeginPaint(hwnd, ps); };
    hooks.endPaint = [](HWND hwnd, const PAINTSTRUCT* ps) { return EndPaint(hwnd, ps); };
    tv::SetWindowDCHooks(hooks);
  });
}

}  // namespace tv::wm

namespace tv {
namespace {

// The top-level window whose image `hwnd` is painted into, with the
// window's part of it; null when there is none.
std::shared_ptr<wm::Window> ImageHolder(HWND hwnd, RECT* part) {
  auto w = wm::Find(hwnd);
  if (!w) return nullptr;
  auto top = wm::TopLevelOf(w);
  if (!top || !top->image) return nullptr;
  if (part) *part = WindowRectIn(*w, wm::WindowOrigin(*top));
  return top;
}

}  // namespace

// The image a window is painted into and the window's part of it.
cairo_surface_t* WindowBackingImage(HWND hwnd, RECT* part) {
  auto top = ImageHolder(hwnd, part);
  if (!top) return nullptr;
  top->imageMayHoldDrawing = true;  // the caller may draw on it
  tv::SettleImage(top->image);      // and read it
  return top->image;
}

bool WindowImagePart(HWND hwnd, RECT* part) { return ImageHolder(hwnd, part) != nullptr; }
}  // namespace tv

HDC GetDC(HWND hwnd) { return ContextFor(hwnd, false, nullptr); }
HDC GetWindowDC(HWND hwnd) { return ContextFor(hwnd, true, nullptr); }
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  return ContextFor(hwnd, flags & DCX_WINDOW, (flags & DCX_INTERSECTRGN) ? clip : nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
  DWORD window = 0;
  {
    std::lock_guard lock(DCMutex());
    auto it = WindowDCs().find(hdc);
    if (it == WindowDCs().end()) return DeleteDC(hdc) ? 1 : 0;  // a screen context
    window = it->second;
    WindowDCs().erase(it);
  }
  tv::DestroySurfaceDC(hdc);
  // What was drawn reaches the screen once the context is done with.
  tv::DisplayDrawingEnds(hdc);
  tv::DisplayDamaged(H(window));
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  std::lock_guard lock(DCMutex());
  auto it = WindowDCs().find(hdc);
  return it == WindowDCs().end() ? nullptr : H(it->second);
}

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
  if (!hwnd) {
    for (DWORD k : ChildrenOf(nullptr)) InvalidateWhole(H(k), erase, true);
    return TRUE;
  }
  if (!FindOrFail(hwnd)) return FALSE;
  InvalidateRectArea(hwnd, AreaOfRect(hwnd, r), erase, false, 0);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (!FindOrFail(hwnd)) return FALSE;
  Invalidate(hwnd, rgn, erase, false, 0);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* r) {
  if (!FindOrFail(hwnd)) return FALSE;
  InvalidateRectArea(hwnd, AreaOfRect(hwnd, r), false, true, 0);
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  if (!FindOrFail(hwnd)) return FALSE;
  Invalidate(hwnd, rgn, false, true, 0);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT r, BOOL) {
  auto w = Find(hwnd);
  if (!w) return FALSE;
  auto lock = Lock();
  RECT box{};
  if (w->update) GetRgnBox(w->update, &box);
  if (r) *r = box;
  return w->update != nullptr;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
  auto w = Find(hwnd);
  if (!w || !rgn) return ERROR;
  auto lock = Lock();
  if (!w->update) {
    SetRectRgn(rgn, 0, 0, 0, 0);
    return NULLREGION;
  }
  return CombineRgn(rgn, w->update, nullptr, RGN_COPY);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  auto w = FindOrFail(hwnd);
  if (!w || !ps) return nullptr;
  HideCaret(hwnd);
  bool nc, erase;
  Region update;
  {
    auto lock = Lock();
    nc = w->ncPaint;
    erase = w->erase;
    if (auto held = w->update ? tv::gdi::Find<tv::gdi::RegionObject>(w->update) : nullptr) update = held->region;
    w->ncPaint = false;
    w->internalPaint = false;
    w->painting = true;
  }
  if (nc) SendMessage(hwnd, WM_NCPAINT, 1, 0);
  SubtractUpdate(*w, nullptr);
  *ps = PAINTSTRUCT{};
  ps->hdc = ContextWithin(hwnd, false, &update);
  ps->rcPaint = update.Box();
  ps->fErase = TRUE;
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (auto w = Find(hwnd)) {
    auto lock = Lock();
    w->painting = false;
  }
  if (ps && ps->hdc) ReleaseDC(hwnd, ps->hdc);
  ShowCaret(hwnd);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN rgn, UINT flags) {
  if (!hwnd) hwnd = GetDesktopWindow();
  if (!Find(hwnd)) return FALSE;
  const int children = (flags & RDW_ALLCHILDREN) ? 1 : (flags & RDW_NOCHILDREN) ? -1 : 0;
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
    if (flags & RDW_FRAME && (flags & RDW_INVALIDATE)) {
      auto w = Find(hwnd);
      auto lock = Lock();
      w->ncPaint = true;
    }
    const bool erase = flags & RDW_ERASE, validate = flags & RDW_VALIDATE;
    if (IsDesktop(hwnd)) {
      // The desktop keeps no update region.
    } else if (rgn) {
      Invalidate(hwnd, rgn, erase, validate, children);
    } else {
      InvalidateRectArea(hwnd, AreaOfRect(hwnd, r), erase, validate, children);
    }
  }
  if (flags & RDW_INTERNALPAINT) {
    auto w = Find(hwnd);
    auto lock = Lock();
    w->internalPaint = true;
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    std::vector<DWORD> order{V(hwnd)};
    for (size_t i = 0; i < order.size(); ++i) {
      if (flags & RDW_ALLCHILDREN || i == 0 || children == 0)
        for (DWORD k : ChildrenOf(H(order[i]))) order.push_back(k);
    }
    for (DWORD h : order) {
      auto w = Find(h);
      if (w && !IsDesktop(H(h)) && NeedsPaint(*w)) {
        SendMessage(H(h), WM_PAINT, 0, 0);
        if (auto after = Find(h); after && NeedsPaint(*after) && !after->painting) ValidateRect(H(h), nullptr);
      }
    }
  }
  return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRgn, LPRECT updateRect,
                   UINT flags) {
  auto w = FindOrFail(hwnd);
  if (!w) return ERROR;
  RECT area{};
  GetClientRect(hwnd, &area);
  if (scroll) IntersectRect(&area, &area, scroll);
  if (clip) IntersectRect(&area, &area, clip);
  HDC hdc = GetDC(hwnd);
  // Copy the pixels through a temporary image, then invalidate what was uncovered.
  HDC mem = CreateCompatibleDC(hdc);
  const int cx = area.right - area.left, cy = area.bottom - area.top;
  HBITMAP bm = CreateCompatibleBitmap(hdc, std::max(cx, 1), std::max(cy, 1));
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(mem, 0, 0, cx, cy, hdc, area.left, area.top, SRCCOPY);
  BitBlt(hdc, area.left + dx, area.top + dy, cx, cy, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(hwnd, hdc);
  HRGN exposed = CreateRectRgnIndirect(&area);
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  HRGN kept = CreateRectRgnIndirect(&moved);
  CombineRgn(exposed, exposed, kept, RGN_DIFF);
  DeleteObject(kept);
  if (updateRgn) CombineRgn(updateRgn, exposed, nullptr, RGN_COPY);
  if (updateRect) GetRgnBox(exposed, updateRect);
  if (flags & SW_INVALIDATE) Invalidate(hwnd, exposed, flags & SW_ERASE, false, 0);
  if (flags & SW_SCROLLCHILDREN) {
    for (DWORD k : ChildrenOf(hwnd)) {
      RECT r{};
      GetWindowRect(H(k), &r);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&r), 2);
      SetWindowPos(H(k), nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  RECT box{};
  const int kind = GetRgnBox(exposed, &box);
  DeleteObject(exposed);
  return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}

// ------------------------------------------------------ default procedure

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
      auto w = Find(hwnd);
      if (!w || !lp) return 0;
      RECT* r = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
      const RECT in = FrameInsets(w->style, w->exStyle, !(w->style & WS_CHILD) && w->id);
      r->left += in.left;
      r->top += in.top;
      r->right -= in.right;
      r->bottom -= in.bottom;
      if (w->style & WS_VSCROLL) r->right -= GetSystemMetrics(SM_CXVSCROLL);
      if (w->style & WS_HSCROLL) r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
      r->right = std::max(r->right, r->left);
      r->bottom = std::max(r->bottom, r->top);
      return 0;
    }
    case WM_NCHITTEST: {
      auto w = Find(hwnd);
      if (!w) return HTNOWHERE;
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT wr{}, cr{};
      GetWindowRect(hwnd, &wr);
      if (!PtInRect(&wr, p)) return HTNOWHERE;
      GetClientRect(hwnd, &cr);
      MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&cr), 2);
      if (PtInRect(&cr, p)) return HTCLIENT;
      const RECT in = FrameInsets(w->style & ~WS_CAPTION, w->exStyle, false);
      if (w->style & WS_THICKFRAME) {
        const bool l = p.x < wr.left + in.left, r = p.x >= wr.right - in.right;
        const bool t = p.y < wr.top + in.top, b = p.y >= wr.bottom - in.bottom;
        if (t) return l ? HTTOPLEFT : r ? HTTOPRIGHT : HTTOP;
        if (b) return l ? HTBOTTOMLEFT : r ? HTBOTTOMRIGHT : HTBOTTOM;
        if (l) return HTLEFT;
        if (r) return HTRIGHT;
      }
      if ((w->style & WS_CAPTION) == WS_CAPTION && p.y < wr.top + in.top + GetSystemMetrics(SM_CYCAPTION)) {
        const POINT inWindow{p.x - wr.left, p.y - wr.top};
        if (const RECT icon = CaptionIconRect(*w); PtInRect(&icon, inWindow)) return HTSYSMENU;
        const LRESULT button = CaptionButtonAt(*w, inWindow);
        return button != HTNOWHERE ? button : HTCAPTION;
      }
      if ((w->style & WS_VSCROLL) && p.x >= cr.right) return HTVSCROLL;
      if ((w->style & WS_HSCROLL) && p.y >= cr.bottom) return HTHSCROLL;
      if (!(w->style & WS_CHILD) && w->id && p.y < cr.top) return HTMENU;
      return HTBORDER;
    }
    case WM_NCPAINT: PaintNonClient(hwnd); return 0;
    case WM_NCLBUTTONDOWN:
      if ((wp == HTHSCROLL || wp == HTVSCROLL) && tv::GetNonClientScrollBars().track)
        tv::GetNonClientScrollBars().track(hwnd, static_cast<int>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      if (wp == HTMENU || wp == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + wp, lp);
      if (wp == HTCLOSE || wp == HTMAXBUTTON || wp == HTMINBUTTON) TrackCaptionButton(hwnd, static_cast<LRESULT>(wp));
      // Dragging the caption or the frame is the system's move or size command.
      if (wp == HTCAPTION) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lp);
      if (wp >= HTLEFT && wp <= HTBOTTOMRIGHT) SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (wp - HTLEFT + 1), lp);
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A double click on the caption's icon closes the window.
      if (wp == HTSYSMENU) return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lp), 0;
      if (wp != HTCAPTION) return DefWindowProc(hwnd, WM_NCLBUTTONDOWN, wp, lp);
      if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX)
        SendMessage(hwnd, WM_SYSCOMMAND, (IsZoomed(hwnd) || IsIconic(hwnd)) ? SC_RESTORE : SC_MAXIMIZE, lp);
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ClientToScreen(hwnd, &p);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lp);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      // The menu key on release and Shift+F10 on press ask for the context
      // menu of the focus, with no point (-1, -1).
      const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
      const bool apps = up && wp == VK_APPS;
      const bool shiftF10 = !up && wp == VK_F10 && GetKeyState(VK_SHIFT) < 0;
      if (apps || shiftF10) SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
      else MenuKeys(hwnd, msg, wp, lp);
      return 0;
    }
    case WM_SYSCHAR: MenuCharacter(hwnd, wp); return 0;
    case WM_CONTEXTMENU:
      if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) {
        if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_CONTEXTMENU, wp, lp);
      }
      return 0;
    case WM_NCACTIVATE: {
      if (auto w = Find(hwnd)) {
        auto lock = Lock();
        w->ncActive = wp != 0;
        if ((w->style & WS_CAPTION) == WS_CAPTION) w->ncPaint = true;
      }
      Wake();
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto w = Find(hwnd);
      HBRUSH brush = w ? ClassBrush(*w) : nullptr;
      if (!brush) return 0;
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, brush);
      return 1;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      const LRESULT r = DefaultText(hwnd, msg, wp, lp);
      if (msg == WM_SETTEXT) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
      return r;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGED: {
      auto pos = reinterpret_cast<const WINDOWPOS*>(lp);
      auto w = Find(hwnd);
      if (!pos || !w) return 0;
      // WM_MOVE before WM_SIZE, as on the original (creation sends them the
      // other way round).
      if (!(pos->flags & SWP_NOMOVE)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
      if (!(pos->flags & SWP_NOSIZE) || !(pos->flags & SWP_NOCLIENTSIZE)) {
        RECT c{};
        GetClientRect(hwnd, &c);
        const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
        HWND focus = GetFocus();
        if (focus != hwnd && !IsChild(hwnd, focus)) {
          HWND kept = tv::wm::FocusToRestore(hwnd);
          SetFocus(kept ? kept : hwnd);
        }
      }
      return 0;
    case WM_MOUSEACTIVATE: {
      HWND parent = GetParent(hwnd);
      if (parent && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) {
        const LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wp, lp);
        if (r) return r;
      }
      return MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
      auto w = Find(hwnd);
      if (!w) return FALSE;
      if (w->style & WS_CHILD) {
        if (SendMessage(H(w->parent), WM_SETCURSOR, wp, lp)) return TRUE;
      }
      if (LOWORD(lp) == HTCLIENT) {
        if (w->cls && w->cls->cursor) SetCursor(w->cls->cursor);
        return FALSE;
      }
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return FALSE;
    }
    case WM_MOUSEWHEEL:
      if (auto w = Find(hwnd); w && (w->style & WS_CHILD)) return SendMessage(H(w->parent), msg, wp, lp);
      return 0;
    case WM_SHOWWINDOW:
    case WM_GETMINMAXINFO:
    case WM_CREATE:
    case WM_DESTROY:
      return 0;
    case WM_NCDESTROY:
      return 0;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE:
        case SC_SIZE: RunSizeMoveLoop(hwnd, wp, lp); return 0;
        case SC_MOUSEMENU:
        case SC_KEYMENU: MenuCommand(hwnd, wp, lp); return 0;
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_GETICON: {
      auto w = Find(hwnd);
      return w && w->cls ? reinterpret_cast<LRESULT>(wp == ICON_SMALL ? w->cls->iconSmall : w->cls->icon) : 0;
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
  }
  // Every other message, registered ones included, is answered with 0.
  return 0;
}
