// CDC and the window contexts.
#include "framework/DC.h"

#include "gdi/DeviceContextHooks.h"

#include <cstdint>

#include "WrapperMap.h"

// Wraps a GDI device context as a pair of handles: drawing goes to m_hDC, while most queries read
// m_hAttribDC. Attach makes them the same; they can be split later, and then attribute setters
// apply to both so that measuring and drawing agree. A map links handles to wrappers, with
// attached ones made by Attach and temporary ones by FromHandle. CDC deletes the context it still
// holds when it dies, so the window contexts at the end, which get theirs through replaceable
// hooks, must detach and release it first.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

namespace {

tv::WrapperMap<HDC, CDC>& Wrappers() {
  // Never freed, so that a CDC destroyed during static destruction can still detach itself.
  static auto* map = new tv::WrapperMap<HDC, CDC>();
  return *map;
}

tv::WindowDCHooks& Hooks() {
  static tv::WindowDCHooks hooks;
  return hooks;
}

}  // namespace

namespace tv {
// Install hooks before window contexts are open: a destructor uses the hooks in place at that
// moment, not those that supplied its context.
void SetWindowDCHooks(const WindowDCHooks& hooks) { Hooks() = hooks; }
const WindowDCHooks& GetWindowDCHooks() { return Hooks(); }
}  // namespace tv

CDC::~CDC() {
  // A wrapper whose handle was detached or cleared has nothing to delete here.
  if (m_hDC) DeleteDC();
}

HDC CDC::GetSafeHdc() const {
  std::uintptr_t self;
  // The empty asm returns the pointer as a number whose origin the compiler cannot see. Without it
  // the compiler may assume that this is not null and drop the test below.
  asm("" : "=r"(self) : "0"(this));
  return self ? m_hDC : nullptr;
}

BOOL CDC::Attach(HDC hDC) {
  // Refusing null lets the creation members return Attach's result directly: a failed GDI call
  // becomes FALSE. Attach expects an empty wrapper, as it does not delete a handle already held.
  if (!hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  m_bPrinting = ::GetDeviceCaps(hDC, TECHNOLOGY) == DT_RASPRINTER;
  Wrappers().Attach(hDC, this);
  return TRUE;
}

// Hands the context to the caller, who must now delete or release it. The map entry goes too, so
// the handle no longer leads to this object.
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) Wrappers().Detach(h, this);
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

// These four change one half of the pair and neither delete a handle nor update the wrapper map.
// Whoever supplied a handle that is replaced or dropped here still has to dispose of it.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }

CDC* PASCAL CDC::FromHandle(HDC hDC) {
  return Wrappers().Find(hDC, [&] {
    CDC* dc = new CDC;
    // The fields are filled in directly; Attach would enter this temporary wrapper in the map as
    // an attached one.
    dc->m_hDC = dc->m_hAttribDC = hDC;
    dc->m_bPrinting = ::GetDeviceCaps(hDC, TECHNOLOGY) == DT_RASPRINTER;
    return dc;
  });
}

// Temporary wrappers never own their contexts.
void PASCAL CDC::DeleteTempMap() {
  // The handles are cleared because ~CDC would otherwise delete contexts that belong to others.
  // Pointers obtained from FromHandle must not be kept beyond this call.
  Wrappers().DeleteTemporary([](CDC& dc) { dc.m_hDC = dc.m_hAttribDC = nullptr; });
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return Attach(::CreateDC(driver, device, output, static_cast<const DEVMODE*>(init)));
}
BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return Attach(::CreateIC(driver, device, output, static_cast<const DEVMODE*>(init)));
}
// With a null pDC, GDI makes a memory context compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach runs first, as the argument, so the map has let go of the handle before GDI can reuse
  // its value.
  return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
  // If the pair is split, both are saved and the level of the output context is the one returned.
  int level = 0;
  if (m_hAttribDC && m_hAttribDC != m_hDC) level = ::SaveDC(m_hAttribDC);
  if (m_hDC) level = ::SaveDC(m_hDC);
  return level;
}
// The same level goes to both contexts, so they must have been saved in step. A negative n counts
// back from the latest save: -1 undoes the last one.
BOOL CDC::RestoreDC(int n) {
  BOOL ok = TRUE;
  if (m_hAttribDC && m_hAttribDC != m_hDC) ok = ::RestoreDC(m_hAttribDC, n);
  // The call stands before "&& ok" so that the output context is restored even when the attribute
  // context failed.
  if (m_hDC) ok = ::RestoreDC(m_hDC, n) && ok;
  return ok;
}
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// ---------------------------------------------------------------- objects

HGDIOBJ CDC::SelectObject(HGDIOBJ h) {
  HGDIOBJ old = nullptr;
  // When the handles are equal the object is selected once. A second selection into the same
  // context would return the new object as the old one.
  if (m_hDC && m_hDC != m_hAttribDC) old = ::SelectObject(m_hDC, h);
  if (m_hAttribDC) old = ::SelectObject(m_hAttribDC, h);
  return old;
}
// The handle of a wrapper that may be null (a window without a font of its
// own gives none), without a member call through a null pointer.
static HGDIOBJ HandleOf(const CGdiObject* p) { return p ? p->GetSafeHandle() : nullptr; }
// A null wrapper is passed on as a null handle. The returned wrapper stands for the previous
// object and may be a temporary one, so it should be selected back soon rather than stored.
CPen* CDC::SelectObject(CPen* p) { return CPen::FromHandle(static_cast<HPEN>(SelectObject(HandleOf(p)))); }
CBrush* CDC::SelectObject(CBrush* p) { return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(HandleOf(p)))); }
CFont* CDC::SelectObject(CFont* p) { return CFont::FromHandle(static_cast<HFONT>(SelectObject(HandleOf(p)))); }
CBitmap* CDC::SelectObject(CBitmap* p) {
  // Bitmaps go to the output context alone, since GDI allows a bitmap to be selected into only one
  // context at a time.
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(p))));
}
// A region becomes the clip region, so the result is the region's type and not a previous object.
int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }
// Unlike the typed overloads, this one needs a non-null p.
CGdiObject* CDC::SelectObject(CGdiObject* p) { return CGdiObject::FromHandle(SelectObject(p->GetSafeHandle())); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex))); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hAttribDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hAttribDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hAttribDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const {
  // Read from the output context, where SelectObject put the bitmap.
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPalette* CDC::SelectPalette(CPalette* p, BOOL force) {
  return CPalette::FromHandle(::SelectPalette(m_hDC, p ? HPALETTE(*p) : nullptr, force));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
COLORREF CDC::GetNearestColor(COLORREF c) const { return ::GetNearestColor(m_hAttribDC, c); }

// ---------------------------------------------------------------- attributes

namespace {
template <typename T, typename F>
T SetOnBoth(HDC out, HDC attrib, F f) {
  // Sets an attribute on both contexts and returns the previous value from the attribute context,
  // or from the output context if there is no other. Equal handles get one call, because a second
  // would report the value just set as the old one. With neither handle the result is zero.
  T old{};
  if (out && out != attrib) old = f(out);
  if (attrib) old = f(attrib);
  return old;
}
}  // namespace

COLORREF CDC::SetBkColor(COLORREF c) { return SetOnBoth<COLORREF>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetBkColor(h, c); }); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int m) { return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetBkMode(h, m); }); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
COLORREF CDC::SetTextColor(COLORREF c) { return SetOnBoth<COLORREF>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextColor(h, c); }); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
UINT CDC::SetTextAlign(UINT f) { return SetOnBoth<UINT>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextAlign(h, f); }); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::SetROP2(int m) { return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetROP2(h, m); }); }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetPolyFillMode(int m) { return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetPolyFillMode(h, m); }); }
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
int CDC::SetStretchBltMode(int m) { return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetStretchBltMode(h, m); }); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
int CDC::SetArcDirection(int d) { return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetArcDirection(h, d); }); }
int CDC::GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
int CDC::SetTextCharacterExtra(int n) {
  return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextCharacterExtra(h, n); });
}
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT old{};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
CPoint CDC::GetBrushOrg() const {
  POINT p{};
  ::GetBrushOrgEx(m_hDC, &p);
  return CPoint(p);
}
CPoint CDC::GetCurrentPosition() const {
  POINT p{};
  ::GetCurrentPositionEx(m_hAttribDC, &p);
  return CPoint(p);
}

// ---------------------------------------------------------------- mapping

int CDC::SetMapMode(int m) { return SetOnBoth<int>(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetMapMode(h, m); }); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

// Generates a setter that applies the call through Both and returns the previous origin. For the
// Offset members x and y are distances rather than positions.
#define TV_POINT_SETTER(Name, Api)                                             \
  CPoint CDC::Name(int x, int y) {                                            \
    POINT old{};                                                              \
    Both([&](HDC h) { ::Api(h, x, y, &old); });                              \
    return CPoint(old);                                                       \
  }
// The same pattern for extents, with the previous extent as the result.
#define TV_SIZE_SETTER(Name, Api)                                              \
  CSize CDC::Name(int x, int y) {                                             \
    SIZE old{};                                                               \
    Both([&](HDC h) { ::Api(h, x, y, &old); });                              \
    return CSize(old.cx, old.cy);                                             \
  }
// GDI heeds the extents only in the MM_ISOTROPIC and MM_ANISOTROPIC modes, so SetMapMode has to
// come first. In MM_ISOTROPIC the window extent must be set before the viewport extent.
TV_POINT_SETTER(SetViewportOrg, SetViewportOrgEx)
TV_POINT_SETTER(OffsetViewportOrg, OffsetViewportOrgEx)
TV_POINT_SETTER(SetWindowOrg, SetWindowOrgEx)
TV_POINT_SETTER(OffsetWindowOrg, OffsetWindowOrgEx)
TV_SIZE_SETTER(SetViewportExt, SetViewportExtEx)
TV_SIZE_SETTER(SetWindowExt, SetWindowExtEx)
#undef TV_POINT_SETTER
#undef TV_SIZE_SETTER

CSize CDC::ScaleViewportExt(int xn, int xd, int yn, int yd) {
  SIZE old{};
  // The extent is multiplied by xn / xd and yn / yd: 100 with 3 and 2 becomes 150. The unscaled
  // extent is returned.
  Both([&](HDC h) { ::ScaleViewportExtEx(h, xn, xd, yn, yd, &old); });
  return CSize(old.cx, old.cy);
}
CSize CDC::ScaleWindowExt(int xn, int xd, int yn, int yd) {
  SIZE old{};
  Both([&](HDC h) { ::ScaleWindowExtEx(h, xn, xd, yn, yd, &old); });
  return CSize(old.cx, old.cy);
}
CPoint CDC::GetViewportOrg() const {
  POINT p{};
  ::GetViewportOrgEx(m_hAttribDC, &p);
  return CPoint(p);
}
CPoint CDC::GetWindowOrg() const {
  POINT p{};
  ::GetWindowOrgEx(m_hAttribDC, &p);
  return CPoint(p);
}
CSize CDC::GetViewportExt() const {
  SIZE s{};
  ::GetViewportExtEx(m_hAttribDC, &s);
  return CSize(s.cx, s.cy);
}
CSize CDC::GetWindowExt() const {
  SIZE s{};
  ::GetWindowExtEx(m_hAttribDC, &s);
  return CSize(s.cx, s.cy);
}
void CDC::DPtoLP(LPPOINT p, int n) const { ::DPtoLP(m_hAttribDC, p, n); }
// A RECT is laid out as two POINTs, left-top and right-bottom, so it converts as an array of two.
void CDC::DPtoLP(LPRECT r) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(r), 2); }
void CDC::LPtoDP(LPPOINT p, int n) const { ::LPtoDP(m_hAttribDC, p, n); }
void CDC::LPtoDP(LPRECT r) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(r), 2); }
// Sizes convert as the difference of two converted points.
void CDC::DPtoLP(LPSIZE s) const {
  // Subtracting the converted zero point removes the origins. In MM_TEXT with viewport origin (10,
  // 10), size (50, 20) gives the points (-10, -10) and (40, 10), and their difference is (50, 20)
  // again.
  POINT p[2] = {{0, 0}, {s->cx, s->cy}};
  ::DPtoLP(m_hAttribDC, p, 2);
  s->cx = p[1].x - p[0].x, s->cy = p[1].y - p[0].y;
}
void CDC::LPtoDP(LPSIZE s) const {
  POINT p[2] = {{0, 0}, {s->cx, s->cy}};
  ::LPtoDP(m_hAttribDC, p, 2);
  // No sign is removed: in a mapping mode whose y axis points up, a positive cy comes out
  // negative.
  s->cx = p[1].x - p[0].x, s->cy = p[1].y - p[0].y;
}

// ---------------------------------------------------------------- clipping

int CDC::GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }
// A null region removes the clipping. GDI works on a copy, so the caller keeps its region and may
// delete it.
int CDC::SelectClipRgn(CRgn* r) { return ::SelectClipRgn(m_hDC, r ? HRGN(*r) : nullptr); }
// A null region is accepted by GDI only with RGN_COPY, where it resets the clipping.
int CDC::SelectClipRgn(CRgn* r, int mode) { return ::ExtSelectClipRgn(m_hDC, r ? HRGN(*r) : nullptr, mode); }
int CDC::ExcludeClipRect(int a, int b, int c, int d) { return ::ExcludeClipRect(m_hDC, a, b, c, d); }
int CDC::ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::IntersectClipRect(int a, int b, int c, int d) { return ::IntersectClipRect(m_hDC, a, b, c, d); }
int CDC::IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }

// ---------------------------------------------------------------- output

CPoint CDC::MoveTo(int x, int y) {
  POINT old{};
  // Both positions move, because LineTo draws from the output context's position while
  // GetCurrentPosition reads the attribute context's.
  Both([&](HDC h) { ::MoveToEx(h, x, y, &old); });
  return CPoint(old);
}
BOOL CDC::LineTo(int x, int y) {
  // The line is drawn on the output context alone, so the attribute context's position is moved to
  // the end point to keep GetCurrentPosition right.
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}
BOOL CDC::Arc(int a, int b, int c, int d, int e, int f, int g, int h) { return ::Arc(m_hDC, a, b, c, d, e, f, g, h); }
BOOL CDC::Arc(LPCRECT r, POINT s, POINT e) { return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::ArcTo(int a, int b, int c, int d, int e, int f, int g, int h) { return ::ArcTo(m_hDC, a, b, c, d, e, f, g, h); }
BOOL CDC::Polyline(const POINT* p, int n) { return ::Polyline(m_hDC, p, n); }
BOOL CDC::PolylineTo(const POINT* p, int n) { return ::PolylineTo(m_hDC, p, DWORD(n)); }
BOOL CDC::PolyBezier(const POINT* p, int n) { return ::PolyBezier(m_hDC, p, DWORD(n)); }
BOOL CDC::PolyBezierTo(const POINT* p, int n) { return ::PolyBezierTo(m_hDC, p, DWORD(n)); }
BOOL CDC::Chord(int a, int b, int c, int d, int e, int f, int g, int h) { return ::Chord(m_hDC, a, b, c, d, e, f, g, h); }
BOOL CDC::Chord(LPCRECT r, POINT s, POINT e) { return ::Chord(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::Pie(int a, int b, int c, int d, int e, int f, int g, int h) { return ::Pie(m_hDC, a, b, c, d, e, f, g, h); }
BOOL CDC::Pie(LPCRECT r, POINT s, POINT e) { return ::Pie(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::Ellipse(int a, int b, int c, int d) { return ::Ellipse(m_hDC, a, b, c, d); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::Polygon(const POINT* p, int n) { return ::Polygon(m_hDC, p, n); }
// c holds the number of points of each polygon and n the number of polygons; the points follow one
// another in p.
BOOL CDC::PolyPolygon(const POINT* p, const INT* c, int n) { return ::PolyPolygon(m_hDC, p, c, n); }
BOOL CDC::Rectangle(int a, int b, int c, int d) { return ::Rectangle(m_hDC, a, b, c, d); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int a, int b, int c, int d, int e, int f) { return ::RoundRect(m_hDC, a, b, c, d, e, f); }
BOOL CDC::RoundRect(LPCRECT r, POINT p) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, p.x, p.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
BOOL CDC::SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
void CDC::FillRect(LPCRECT r, CBrush* b) { ::FillRect(m_hDC, r, b ? HBRUSH(*b) : nullptr); }
void CDC::FrameRect(LPCRECT r, CBrush* b) { ::FrameRect(m_hDC, r, b ? HBRUSH(*b) : nullptr); }
void CDC::InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
void CDC::DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
void CDC::FillSolidRect(LPCRECT r, COLORREF c) {
  // An opaque text call without text fills the rectangle with the background colour, which saves
  // creating a brush. The former colour is put back afterwards.
  const COLORREF old = ::SetBkColor(m_hDC, c);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, c);
}
void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  // The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
  // colour of the right and bottom lines.
  FillSolidRect(x, y, cx - 1, 1, tl);
  FillSolidRect(x, y, 1, cy - 1, tl);
  // The width of -1 reaches back into the box: with x 10 and cx 20 the edges are 30 and 29, which
  // bound the last column, 29. The bottom line does the same with its height.
  FillSolidRect(x + cx, y, -1, cy, br);
  FillSolidRect(x, y + cy, cx, -1, br);
}
BOOL CDC::DrawEdge(LPRECT r, UINT e, UINT f) { return ::DrawEdge(m_hDC, r, e, f); }
// The test comes first because *r and *b need real objects; a null one gives FALSE and draws
// nothing.
BOOL CDC::FillRgn(CRgn* r, CBrush* b) { return r && b && ::FillRgn(m_hDC, *r, *b); }
BOOL CDC::FrameRgn(CRgn* r, CBrush* b, int w, int h) { return r && b && ::FrameRgn(m_hDC, *r, *b, w, h); }
BOOL CDC::InvertRgn(CRgn* r) { return r && ::InvertRgn(m_hDC, *r); }
BOOL CDC::PaintRgn(CRgn* r) { return r && ::PaintRgn(m_hDC, *r); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
  // A null source suits raster operations that use no source, such as BLACKNESS or PATCOPY.
  return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
}

// ---------------------------------------------------------------- text

BOOL CDC::TextOut(int x, int y, LPCSTR s, int n) { return ::TextOut(m_hDC, x, y, s, n); }
BOOL CDC::TextOut(int x, int y, const CString& s) { return TextOut(x, y, s, s.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT o, LPCRECT r, LPCSTR s, UINT n, LPINT dx) {
  return ::ExtTextOut(m_hDC, x, y, o, r, s, n, dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT o, LPCRECT r, const CString& s, LPINT dx) {
  return ExtTextOut(x, y, o, r, s, UINT(s.GetLength()), dx);
}
CSize CDC::TabbedTextOut(int x, int y, LPCSTR s, int n, int tabs, LPINT stops, int origin) {
  const LONG r = ::TabbedTextOut(m_hDC, x, y, s, n, tabs, stops, origin);
  // GDI packs the size into one value, width in the low word and height in the high word:
  // 0x00100050 is 80 wide and 16 high.
  return CSize(LOWORD(r), HIWORD(r));
}
int CDC::DrawText(LPCSTR s, int n, LPRECT r, UINT f) { return ::DrawText(m_hDC, s, n, r, f); }
int CDC::DrawText(const CString& s, LPRECT r, UINT f) { return DrawText(s, s.GetLength(), r, f); }
CSize CDC::GetTextExtent(LPCSTR s, int n) const {
  SIZE size{};
  ::GetTextExtentPoint32(m_hAttribDC, s, n, &size);
  return CSize(size.cx, size.cy);
}
CSize CDC::GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
CSize CDC::GetOutputTextExtent(LPCSTR s, int n) const {
  SIZE size{};
  ::GetTextExtentPoint32(m_hDC, s, n, &size);
  return CSize(size.cx, size.cy);
}
CSize CDC::GetOutputTextExtent(const CString& s) const { return GetOutputTextExtent(s, s.GetLength()); }
CSize CDC::GetTabbedTextExtent(LPCSTR s, int n, int tabs, LPINT stops) const {
  const DWORD r = ::GetTabbedTextExtent(m_hAttribDC, s, n, tabs, stops);
  return CSize(LOWORD(r), HIWORD(r));
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hAttribDC, tm); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }
BOOL CDC::GetCharWidth(UINT a, UINT b, LPINT w) const { return ::GetCharWidth(m_hAttribDC, a, b, w); }
int CDC::GetTextFace(int n, LPSTR face) const { return ::GetTextFace(m_hAttribDC, n, face); }
int CDC::GetTextFace(CString& s) const {
  // LF_FACESIZE counts the terminating null, so a longer face name arrives cut off.
  char face[LF_FACESIZE] = {};
  const int n = ::GetTextFace(m_hAttribDC, LF_FACESIZE, face);
  s = face;
  return n;
}

BOOL CDC::PlayMetaFile(HENHMETAFILE h, LPCRECT r) { return ::PlayEnhMetaFile(m_hDC, h, r); }
int CDC::StartDoc(LPDOCINFO info) { return ::StartDoc(m_hDC, info); }
int CDC::StartDoc(LPCSTR name) {
  // The first field is the structure's size, which GDI expects; the null output name leaves the
  // destination to the device.
  DOCINFO info{sizeof(DOCINFO), name, nullptr, nullptr, 0};
  return ::StartDoc(m_hDC, &info);
}
// Pages go between StartDoc and EndDoc, each as a StartPage and EndPage pair. AbortDoc ends the
// job instead of EndDoc.
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
int CDC::Escape(int e, int n, LPCSTR in, LPVOID out) { return ::Escape(m_hDC, e, n, in, out); }

// ---------------------------------------------------------------- window contexts

namespace {

// Without the hook there is no way from a CWnd to its handle here, so the contexts below get a
// null window.
HWND WindowOf(CWnd* pWnd) { return Hooks().windowOf ? Hooks().windowOf(pWnd) : nullptr; }

HDC WindowContext(HWND hWnd, BOOL whole) {
  // getDC and releaseDC belong together: a context from the hook has to go back through the hook,
  // while the fallback screen context is deleted with ::DeleteDC.
  if (Hooks().getDC) return Hooks().getDC(hWnd, whole);
  return tv::CreateScreenDC();
}

void ReleaseWindowContext(HWND hWnd, HDC hdc) {
  if (Hooks().releaseDC) Hooks().releaseDC(hWnd, hdc);
  else ::DeleteDC(hdc);
}

}  // namespace

// FALSE asks for the client area, TRUE in CWindowDC for the whole window. If no context is
// obtained, Attach leaves the wrapper empty and the destructor has nothing to release.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(WindowOf(pWnd)) { Attach(WindowContext(m_hWnd, FALSE)); }
CClientDC::~CClientDC() {
  // Detaching first leaves the base destructor without a handle; otherwise ~CDC would delete a
  // context that has to be released.
  if (HDC h = Detach()) ReleaseWindowContext(m_hWnd, h);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(WindowOf(pWnd)) { Attach(WindowContext(m_hWnd, TRUE)); }
CWindowDC::~CWindowDC() {
  if (HDC h = Detach()) ReleaseWindowContext(m_hWnd, h);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(WindowOf(pWnd)) {
  HDC h = Hooks().beginPaint ? Hooks().beginPaint(m_hWnd, &m_ps) : WindowContext(m_hWnd, FALSE);
  m_ps.hdc = h;
  // Without a beginPaint hook there is no update region to report, so the whole clip box is marked
  // for painting and the background for erasing.
  if (!Hooks().beginPaint && h) {
    m_ps.fErase = TRUE;
    ::GetClipBox(h, &m_ps.rcPaint);
  }
  Attach(h);
}
CPaintDC::~CPaintDC() {
  // Detach clears the wrapper's handles but not m_ps, so endPaint still finds the context in
  // m_ps.hdc. beginPaint and endPaint must be installed as a pair, since the hook present here
  // decides how the context is given back.
  HDC h = Detach();
  if (!h) return;
  if (Hooks().endPaint) Hooks().endPaint(m_hWnd, &m_ps);
  else ReleaseWindowContext(m_hWnd, h);
}
