// Device contexts: creation, saved states, device capabilities, object
// selection, the mapping modes and the attributes.
#include "DeviceContext.h"

#include "EmfRecorder.h"
#include "PendingFills.h"
#include "PrintJob.h"
#include "gdi/DeviceContextHooks.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace tv::gdi {

namespace {

// Backs each HDC with a DCObject whose drawing state sits in one copyable value, so saving and
// restoring a context is a copy. Calls look the handle up through FindDC, hand the change to the
// context's metafile recorder where one is attached, then alter the state; coordinates and
// clipping are later computed from that state. Screen contexts share one surface, and this mutex
// guards its pointer and size.
std::mutex screenMutex;
int screenWidth = 1280;
int screenHeight = 1024;
// Created on first use and dropped when the size changes, so it may be null between those moments.
cairo_surface_t* screen = nullptr;

// The default bitmap of every memory context: one black monochrome pixel.
std::shared_ptr<BitmapObject> DefaultBitmap() {
  // A static initialised once, so the contexts share one bitmap and one handle. The stock flag
  // keeps SelectBitmap from marking it as owned, which lets it sit in many contexts at the same
  // time. It needs a real handle because selecting another bitmap returns this one as the previous
  // object.
  static const auto bitmap = [] {
    auto b = NewBitmap(1, 1, true);
    b->stock = true;
    b->handle = Objects().Add(b);
    return b;
  }();
  return bitmap;
}

}  // namespace

// The surface is built lazily with the size in force at the first call after start or after
// SetScreenSize. The pointer comes back without an added reference, so a holder has to take its
// own, as CreateScreenDC does.
cairo_surface_t* ScreenSurface() {
  std::lock_guard lock(screenMutex);
  if (!screen) {
    screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, screenWidth, screenHeight);
  }
  return screen;
}

// Each call gives a new cairo context that the caller must destroy. The pixel beneath it is kept
// per thread, so threads do not draw or measure on the same surface.
cairo_t* ScratchContext() {
  thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  return cairo_create(surface);
}

// The object type follows from the kind: memory and metafile contexts have types of their own,
// while screen, window, printer and information contexts all report OBJ_DC.
DCObject::DCObject(DCKind k)
    : GdiObject(k == DCKind::Memory ? OBJ_MEMDC : k == DCKind::Metafile ? OBJ_ENHMETADC : OBJ_DC),
      kind(k) {}

// Bitmaps can outlive the context, so its mark is taken off the current bitmap and those in saved
// states. A mark left behind would point to freed memory and make SelectBitmap refuse the bitmap
// elsewhere. The comparison with this spares a mark that belongs to another context.
DCObject::~DCObject() {
  if (s.bitmap && s.bitmap->selectedInto == this) s.bitmap->selectedInto = nullptr;
  for (auto& state : saved)
    if (state.bitmap && state.bitmap->selectedInto == this) state.bitmap->selectedInto = nullptr;
  if (ownSurface) cairo_surface_destroy(ownSurface);
}

// The target is looked up afresh because it changes: a memory context draws on whichever bitmap is
// selected, and a printer has a surface only while a page is open. Callers must expect null. No
// reference is added.
cairo_surface_t* DCObject::Surface() const {
  if (kind == DCKind::Memory) return s.bitmap ? s.bitmap->surface : nullptr;
  if (kind == DCKind::Printer) return print && print->inPage ? print->pdf : nullptr;
  return ownSurface;
}

// True when the target is an image in memory; a printer's PDF surface or a missing surface gives
// false.
bool DCObject::Raster() const {
  cairo_surface_t* surface = Surface();
  return surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

bool DCObject::Mono() const { return kind == DCKind::Memory && s.bitmap && s.bitmap->mono; }

// The width is counted from the context's origin to the right edge, not across the whole surface:
// an image 800 wide with origin.x 100 gives 700. Targets that are not images fall back to the
// device width. SurfaceHeight works the same way.
int DCObject::SurfaceWidth() const {
  if (kind == DCKind::Memory) return s.bitmap ? s.bitmap->width : 0;
  cairo_surface_t* surface = Surface();
  if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
    return cairo_image_surface_get_width(surface) - origin.x;
  return deviceWidth;
}

int DCObject::SurfaceHeight() const {
  if (kind == DCKind::Memory) return s.bitmap ? s.bitmap->height : 0;
  cairo_surface_t* surface = Surface();
  if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
    return cairo_image_surface_get_height(surface) - origin.y;
  return deviceHeight;
}

// Clipping is worked out in device coordinates relative to the origin, so the surface's own left
// edge lies at -origin.x. With an 800 pixel image and origin.x 100 the range is -100 to 700. A
// metafile has no surface to bound it and gets a very large square instead.
Region DCObject::EffectiveClip() const {
  const RECT whole = kind == DCKind::Metafile ? RECT{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28}
                                              : RECT{-origin.x, -origin.y, SurfaceWidth(), SurfaceHeight()};
  // A window's context seldom has a clip of its own, and its visible part
  // is mostly one rectangle: their common part then is one too.
  if (!s.clip && visible && visible->Count() == 1) {
    const RECT part = visible->Rect(0);
    RECT common{};
    IntersectRect(&common, &whole, &part);
    return Region(common);
  }
  // An absent visible region or clip sets no limit, which differs from an empty one, where nothing
  // would be drawn.
  Region region(whole);
  if (visible) region.Intersect(*visible);
  if (s.clip) region.Intersect(*s.clip);
  return region;
}

POINT DCObject::ToDevice(int x, int y) const {
  return POINT{Round(ToDeviceX(x)), Round(ToDeviceY(y))};
}

// Logical to device: subtract the window origin, scale by viewport over window extent, add the
// viewport origin. In MM_LOMETRIC at 96 dpi, x = 254 gives 254 * 96 / 254 = 96 pixels. The window
// extent is a divisor and must not be zero, which SetExtent ensures by refusing zero.
double DCObject::ToDeviceX(double x) const {
  return (x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
}
double DCObject::ToDeviceY(double y) const {
  return (y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
}

// The inverse of ToDevice, dividing by the viewport extent. The cast to double comes before the
// product, so large coordinates do not overflow int and the fraction lasts until the final
// rounding.
POINT DCObject::ToLogical(int x, int y) const {
  return POINT{Round(double(x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x),
               Round(double(y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y)};
}

// The corners are mapped one by one and not sorted. Where an axis is flipped, as y is in the
// metric modes, the result can have top greater than bottom.
RECT DCObject::ToDevice(const RECT& r) const {
  const POINT a = ToDevice(r.left, r.top), b = ToDevice(r.right, r.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

// Lengths ignore the origins and drop the sign, so a flipped axis still gives a positive pen width
// or text height.
int DCObject::DeviceLengthX(int logical) const { return Round(std::fabs(logical * ScaleX())); }
int DCObject::DeviceLengthY(int logical) const { return Round(std::fabs(logical * ScaleY())); }
int DCObject::LogicalLengthX(int device) const { return Round(std::fabs(device / ScaleX())); }
int DCObject::LogicalLengthY(int device) const { return Round(std::fabs(device / ScaleY())); }

// Common entry of the HDC functions: a bad handle gives null and sets ERROR_INVALID_HANDLE. The
// shared pointer keeps the context alive until the caller is done, even if the handle is deleted
// meanwhile.
std::shared_ptr<DCObject> FindDC(HDC hdc) {
  auto dc = Find<DCObject>(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

HDC RegisterDC(std::shared_ptr<DCObject> dc) { return Register<HDC>(dc); }

// Call this after setting kind, resolution and any known device size, and before registering the
// context. The casts are unchecked and rely on each stock index giving an object of the matching
// type.
void InitDefaults(DCObject& dc) {
  dc.s.pen = std::static_pointer_cast<PenObject>(Stock(BLACK_PEN));
  dc.s.brush = std::static_pointer_cast<BrushObject>(Stock(WHITE_BRUSH));
  dc.s.font = std::static_pointer_cast<FontObject>(Stock(SYSTEM_FONT));
  dc.s.palette = std::static_pointer_cast<PaletteObject>(Stock(DEFAULT_PALETTE));
  if (dc.kind == DCKind::Memory) dc.s.bitmap = DefaultBitmap();
  if (dc.kind == DCKind::Screen || dc.kind == DCKind::Window || dc.kind == DCKind::Memory ||
      dc.kind == DCKind::Info || dc.kind == DCKind::Metafile) {
    std::lock_guard lock(screenMutex);
    // Zero means that no size was given. CreateCompatibleDC fills it in beforehand, and that value
    // is kept. Printer contexts get no screen size here.
    if (dc.deviceWidth == 0) dc.deviceWidth = screenWidth, dc.deviceHeight = screenHeight;
  }
  // Pixels to millimetres through inches: 1280 pixels at 96 dpi are 1280 * 25.4 / 96, about 339
  // mm.
  dc.sizeMmX = Round(dc.deviceWidth * 25.4 / dc.dpiX);
  dc.sizeMmY = Round(dc.deviceHeight * 25.4 / dc.dpiY);
}

// Brackets direct access to a context's pixels: the constructor brings the surface up to date, the
// destructor publishes the result. The surface is fixed at construction, so the selected bitmap
// should not change while the object lives.
SurfaceUse::SurfaceUse(DCObject& dc, bool settle) : surface_(dc.Surface()) {
  if (dc.kind == DCKind::Memory && dc.s.bitmap && dc.s.bitmap->dibSection) {
    // The shared pointer keeps the bitmap alive until the destructor has copied the pixels back.
    // Pulling comes first so that changes made through the DIB memory are seen by the drawing.
    dib_ = dc.s.bitmap;
    dib_->PullFromDib();
  }
  if (surface_) cairo_surface_flush(surface_);
  screen_ = dc.kind == DCKind::Screen && surface_;
  window_ = dc.kind == DCKind::Window && surface_;
  if (window_ && settle) Settle(surface_, nullptr);
  if (screen_) BeginScreenUse(surface_);
}

SurfaceUse::~SurfaceUse() {
  // The flush must precede PushToDib, since cairo may still hold drawing that has not reached the
  // pixels.
  if (surface_) cairo_surface_flush(surface_);
  if (dib_) dib_->PushToDib();
  if (screen_) EndScreenUse(surface_);
  if (window_) NoteImageDrawn(surface_);
}

BOOL SetSurfaceDCVisible(HDC hdc, Region visible) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  dc->visible = std::move(visible);
  return TRUE;
}

}  // namespace tv::gdi

using namespace tv::gdi;

// ---------------------------------------------------------------- hooks

namespace tv {

// Takes its own reference to the surface, so the caller keeps and releases its own. The visible
// rectangle is relative to the origin, and null leaves the whole surface open. The context reports
// the screen's size as its device size, not the surface's.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT* visible) {
  if (!surface) return nullptr;
  auto dc = std::make_shared<DCObject>(DCKind::Window);
  dc->ownSurface = cairo_surface_reference(surface);
  dc->origin = origin;
  if (visible) dc->visible = Region(*visible);
  InitDefaults(*dc);
  return RegisterDC(dc);
}

// A null region lifts the limit. Otherwise the region is copied, so later changes to the handle's
// region do not reach the context. An unknown region leaves the old limit in place.
BOOL SetSurfaceDCVisibleRegion(HDC hdc, HRGN region) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (!region) {
    dc->visible.reset();
    return TRUE;
  }
  auto rgn = Find<RegionObject>(region);
  if (!rgn) return FALSE;
  dc->visible = rgn->region;
  return TRUE;
}

BOOL DestroySurfaceDC(HDC hdc) { return DeleteDC(hdc); }

// The surface is borrowed from the context and stays valid no longer than its owner holds it. It
// is null for a bad handle, and for a printer outside a page.
cairo_surface_t* GetDCSurface(HDC hdc, POINT* origin) {
  auto dc = FindDC(hdc);
  if (!dc) return nullptr;
  if (origin) *origin = dc->origin;
  if (dc->kind == DCKind::Window) Settle(dc->Surface(), nullptr);
  return dc->Surface();
}

void SetScreenSize(int width, int height) {
  std::lock_guard lock(screenMutex);
  if (width <= 0 || height <= 0) return;
  screenWidth = width;
  screenHeight = height;
  // Contexts made earlier hold their own reference and go on drawing on the old surface at the old
  // size. The next ScreenSurface call builds one with the new size.
  if (screen) cairo_surface_destroy(screen);
  screen = nullptr;
}

HDC CreateScreenDC() {
  auto dc = std::make_shared<DCObject>(DCKind::Screen);
  dc->ownSurface = cairo_surface_reference(ScreenSurface());
  InitDefaults(*dc);
  return RegisterDC(dc);
}

}  // namespace tv

// ---------------------------------------------------------------- contexts

HDC CreateCompatibleDC(HDC hdc) {
  // The result is a memory context whatever the kind of hdc, and it holds the one-pixel default
  // bitmap until another is selected. A null hdc means the screen; an invalid one fails.
  auto dc = std::make_shared<DCObject>(DCKind::Memory);
  if (hdc) {
    auto ref = FindDC(hdc);
    if (!ref) return nullptr;
    // Printer resolution is taken over so that lengths and fonts match the page. The size is set
    // before InitDefaults, which would otherwise put in the screen's.
    if (ref->kind == DCKind::Printer) dc->dpiX = ref->dpiX, dc->dpiY = ref->dpiY;
    dc->deviceWidth = ref->deviceWidth;
    dc->deviceHeight = ref->deviceHeight;
  }
  InitDefaults(*dc);
  return RegisterDC(dc);
}

BOOL DeleteDC(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  // An open document is aborted while the handle still works, because AbortDoc looks it up again.
  if (dc->kind == DCKind::Printer && dc->print && dc->print->inDocument) AbortDoc(hdc);
  // The bitmap is freed here and not left to the destructor, which may run later if someone still
  // holds the context. The caller can then select it elsewhere at once.
  if (dc->s.bitmap && dc->s.bitmap->selectedInto == dc.get()) dc->s.bitmap->selectedInto = nullptr;
  tv::gdi::Objects().Remove(dc->handle);
  return TRUE;
}

// Returns the new depth, counted from 1, which RestoreDC accepts as a level; 0 means failure. The
// copy shares the selected objects and so keeps them alive.
int SaveDC(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc) return 0;
  if (dc->recorder) dc->recorder->Fields(33 /* EMR_SAVEDC */, {});
  dc->saved.push_back(dc->s);
  return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  const int count = int(dc->saved.size());
  // A positive level is absolute, a negative one counts back from the newest: with three saved
  // states, -1 means 3 and -3 means 1. Level 0 falls outside the range and fails.
  const int target = level < 0 ? count + level + 1 : level;
  if (target < 1 || target > count) return FALSE;
  // The record uses the relative form: with three saved states, going back to level 2 is written
  // as 2 - 3 - 1 = -2.
  if (dc->recorder) dc->recorder->Fields(34 /* EMR_RESTOREDC */, {target - count - 1});
  // Copied out first, because the resize destroys the target state along with those above it.
  DCState state = dc->saved[target - 1];
  dc->saved.resize(target - 1);
  // The ownership mark must follow the bitmap that becomes current. When both states hold the same
  // bitmap the mark is already right.
  if (dc->s.bitmap != state.bitmap) {
    if (dc->s.bitmap && dc->s.bitmap->selectedInto == dc.get()) dc->s.bitmap->selectedInto = nullptr;
    if (state.bitmap && !state.bitmap->stock) state.bitmap->selectedInto = dc.get();
  }
  dc->s = std::move(state);
  return TRUE;
}

// A bad handle and an unknown index both give 0, so a caller cannot tell them from a capability
// that is really 0.
int GetDeviceCaps(HDC hdc, int index) {
  auto dc = FindDC(hdc);
  if (!dc) return 0;
  const bool printer = dc->kind == DCKind::Printer;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY:
      return printer ? DT_RASPRINTER : dc->kind == DCKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    case HORZSIZE: return dc->sizeMmX;
    case VERTSIZE: return dc->sizeMmY;
    case HORZRES: return dc->deviceWidth;
    case VERTRES: return dc->deviceHeight;
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case BITSPIXEL: return printer ? 24 : 32;
    case PLANES: return 1;
    // In these GDI capabilities -1 stands for a device with more colours than can usefully be
    // counted.
    case NUMBRUSHES: case NUMPENS: case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case ASPECTX: case ASPECTY: return 36;
    // The diagonal of the two aspects above: 36 times the square root of 2 is about 50.9.
    case ASPECTXY: return 51;
    case SIZEPALETTE: case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS:
      return TC_OP_CHARACTER | TC_CR_ANY | TC_SA_DOUBLE | TC_SA_INTEGER | TC_SA_CONTIN |
             TC_EA_DOUBLE | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_VA_ABLE;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      // Printers leave out RC_FLOODFILL, which needs to read back what was drawn, and
      // RC_GDI20_OUTPUT.
      return printer ? (RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
                        RC_STRETCHBLT | RC_STRETCHDIB)
                     : (RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                        RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB);
    // The physical page equals the printable area, which is why the offsets below are zero.
    case PHYSICALWIDTH: return printer ? dc->deviceWidth : 0;
    case PHYSICALHEIGHT: return printer ? dc->deviceHeight : 0;
    case PHYSICALOFFSETX: case PHYSICALOFFSETY: case SCALINGFACTORX: case SCALINGFACTORY: return 0;
    case VREFRESH: return printer ? 0 : 60;
    case DESKTOPHORZRES: return dc->deviceWidth;
    case DESKTOPVERTRES: return dc->deviceHeight;
    case BLTALIGNMENT: case SHADEBLENDCAPS: case COLORMGMTCAPS: return 0;
    default: return 0;
  }
}

// Both pen types read the same slot. The handle is lent, not given: the caller must not delete it
// on account of this call.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto dc = FindDC(hdc);
  if (!dc) return nullptr;
  GdiObject* object = nullptr;
  switch (type) {
    case OBJ_PEN: case OBJ_EXTPEN: object = dc->s.pen.get(); break;
    case OBJ_BRUSH: object = dc->s.brush.get(); break;
    case OBJ_FONT: object = dc->s.font.get(); break;
    case OBJ_BITMAP: object = dc->s.bitmap.get(); break;
    case OBJ_PAL: object = dc->s.palette.get(); break;
    default: return nullptr;
  }
  return object ? ToHandle<HGDIOBJ>(object->handle) : nullptr;
}

namespace {

// The old handle is read before the assignment, since that may drop the last reference to the old
// object.
template <typename T>
HGDIOBJ Swap(std::shared_ptr<T>& slot, std::shared_ptr<T> object) {
  HGDIOBJ previous = slot ? ToHandle<HGDIOBJ>(slot->handle) : nullptr;
  slot = std::move(object);
  return previous;
}

// A bitmap belongs to at most one memory context at a time, tracked by selectedInto. Other kinds
// of context refuse bitmaps, and stock bitmaps are never marked.
HGDIOBJ SelectBitmap(DCObject& dc, std::shared_ptr<BitmapObject> bitmap) {
  if (dc.kind != DCKind::Memory) return nullptr;
  if (bitmap->selectedInto && bitmap->selectedInto != &dc) return nullptr;
  // The old mark goes before the new one is set. In the other order, selecting the current bitmap
  // again would erase its own mark.
  if (dc.s.bitmap && dc.s.bitmap->selectedInto == &dc) dc.s.bitmap->selectedInto = nullptr;
  if (!bitmap->stock) bitmap->selectedInto = &dc;
  HGDIOBJ previous = Swap(dc.s.bitmap, std::move(bitmap));
  return previous;
}

}  // namespace

// The object's class decides which slot it goes to, and the previous handle comes back so that the
// caller can restore it. Null means failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  auto dc = FindDC(hdc);
  auto object = Find<GdiObject>(h);
  if (!dc || !object) return nullptr;
  if (auto region = std::dynamic_pointer_cast<RegionObject>(object)) {
    // A region becomes the clip, and the return value is SelectClipRgn's integer code cast to a
    // handle, not an object.
    return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(hdc, ToHandle<HRGN>(region->handle))));
  }
  // Bitmaps are kept out of the recording.
  if (dc->recorder && object->type != OBJ_BITMAP) dc->recorder->Select(object);
  if (auto pen = std::dynamic_pointer_cast<PenObject>(object)) return Swap(dc->s.pen, pen);
  if (auto brush = std::dynamic_pointer_cast<BrushObject>(object)) return Swap(dc->s.brush, brush);
  if (auto font = std::dynamic_pointer_cast<FontObject>(object)) return Swap(dc->s.font, font);
  if (auto bitmap = std::dynamic_pointer_cast<BitmapObject>(object)) return SelectBitmap(*dc, bitmap);
  if (auto palette = std::dynamic_pointer_cast<PaletteObject>(object)) return Swap(dc->s.palette, palette);
  return nullptr;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  auto dc = FindDC(hdc);
  auto object = Find<PaletteObject>(palette);
  if (!dc || !object) return nullptr;
  return static_cast<HPALETTE>(static_cast<void*>(Swap(dc->s.palette, object)));
}

// A true-colour surface needs no palette.
UINT RealizePalette(HDC hdc) { return FindDC(hdc) ? 0 : GDI_ERROR; }

// On a monochrome bitmap the colour passes through ToMono and comes back as the colour that would
// be drawn; elsewhere only PlainColor applies.
COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  auto dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF plain = PlainColor(color);
  return dc->Mono() ? ToColor(ToMono(ToPixel(plain))) : plain;
}

// ---------------------------------------------------------------- mapping

namespace {

// Logical units per inch of the fixed mapping modes.
int UnitsPerInch(int mode) {
  // An inch is 25.4 mm, so 254 tenths or 2540 hundredths; a twip is a twentieth of a point, so 20
  // * 72 = 1440. The default 0 must not reach SetFixedExtents, where it would become a zero
  // divisor.
  switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
  }
}

// One inch of logical units is set against one inch of pixels. The negative y extent makes y grow
// upwards, as these modes require.
void SetFixedExtents(DCObject& dc, int mode) {
  const int units = UnitsPerInch(mode);
  dc.s.windowExt = SIZE{units, units};
  dc.s.viewportExt = SIZE{dc.dpiX, -dc.dpiY};
}

// In MM_ISOTROPIC a logical unit has the same physical size on both axes:
// the viewport extent on the axis with the larger unit shrinks.
void AdjustIsotropic(DCObject& dc) {
  DCState& s = dc.s;
  if (!s.windowExt.cx || !s.windowExt.cy || !s.viewportExt.cx || !s.viewportExt.cy) return;
  // Compares the physical size of a unit on each axis. At 96 dpi, window 100 x 200 and viewport 96
  // x -96 give 0.01 and 0.005 inch, so the x extent shrinks to 96 * 0.005 / 0.01 = 48 and both
  // axes scale by 0.48.
  const double xdim = std::fabs(double(s.viewportExt.cx) / s.windowExt.cx) / dc.dpiX;
  const double ydim = std::fabs(double(s.viewportExt.cy) / s.windowExt.cy) / dc.dpiY;
  if (xdim > ydim) {
    const int v = Round(std::fabs(s.viewportExt.cx) * ydim / xdim);
    // The sign is kept so the axis direction survives, and the minimum of 1 prevents a zero
    // divisor in ToLogical.
    s.viewportExt.cx = (s.viewportExt.cx < 0 ? -1 : 1) * std::max(1, v);
  } else if (ydim > xdim) {
    const int v = Round(std::fabs(s.viewportExt.cy) * xdim / ydim);
    s.viewportExt.cy = (s.viewportExt.cy < 0 ? -1 : 1) * std::max(1, v);
  }
}

bool ExtentsFixed(const DCObject& dc) {
  return dc.s.mapMode != MM_ISOTROPIC && dc.s.mapMode != MM_ANISOTROPIC;
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
  auto dc = FindDC(hdc);
  if (!dc) return 0;
  // The mode constants are consecutive, so a range check covers them all.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int previous = dc->s.mapMode;
  if (dc->recorder) dc->recorder->Fields(17 /* EMR_SETMAPMODE */, {mode});
  // Setting the isotropic or anisotropic mode again must not discard extents the caller has
  // chosen. Entering the anisotropic mode from another one also keeps the current extents.
  if (mode == previous && !ExtentsFixed(*dc)) return previous;
  dc->s.mapMode = mode;
  if (mode == MM_TEXT) {
    dc->s.windowExt = SIZE{1, 1};
    dc->s.viewportExt = SIZE{1, 1};
  } else if (mode == MM_ISOTROPIC) {
    // Entering the isotropic mode starts from the metric extents.
    SetFixedExtents(*dc, MM_LOMETRIC);
    AdjustIsotropic(*dc);
  } else if (mode != MM_ANISOTROPIC) {
    SetFixedExtents(*dc, mode);
  }
  return previous;
}

int GetMapMode(HDC hdc) {
  auto dc = FindDC(hdc);
  return dc ? dc->s.mapMode : 0;
}

namespace {

template <typename Out, typename Value>
void Give(Out* out, const Value& value) {
  if (out) *out = value;
}

// Serves the window, viewport and brush origins through a member pointer. The old value is stored
// before the change, and old may be null.
BOOL SetOrigin(HDC hdc, POINT DCState::*which, DWORD record, int x, int y, LPPOINT old) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  Give(old, dc->s.*which);
  if (dc->recorder) dc->recorder->Fields(record, {x, y});
  dc->s.*which = POINT{x, y};
  return TRUE;
}

// The old extent is reported even when the call then changes nothing. In the fixed modes the
// request is ignored, yet counts as success and is not recorded; a zero extent is refused because
// the conversions divide by it.
BOOL SetExtent(HDC hdc, SIZE DCState::*which, DWORD record, int x, int y, LPSIZE old) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  Give(old, dc->s.*which);
  if (ExtentsFixed(*dc)) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  if (dc->recorder) dc->recorder->Fields(record, {x, y});
  dc->s.*which = SIZE{x, y};
  // The adjustment shrinks the viewport and never the window, so in this mode set the window
  // extent first and then the viewport extent.
  if (dc->s.mapMode == MM_ISOTROPIC) AdjustIsotropic(*dc);
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetOrigin(hdc, &DCState::windowOrg, 10 /* EMR_SETWINDOWORGEX */, x, y, old);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetOrigin(hdc, &DCState::viewportOrg, 12 /* EMR_SETVIEWPORTORGEX */, x, y, old);
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DCState::windowExt, 9 /* EMR_SETWINDOWEXTEX */, x, y, old);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DCState::viewportExt, 11 /* EMR_SETVIEWPORTEXTEX */, x, y, old);
}

// The four getters treat a null output pointer as failure, unlike the setters, where the old value
// is optional.
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.windowOrg;
  return TRUE;
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.windowExt;
  return TRUE;
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.viewportOrg;
  return TRUE;
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.viewportExt;
  return TRUE;
}

// Goes through the setter, so a recording receives the resulting absolute origin and not the
// offset.
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  const POINT o = dc->s.windowOrg;
  return SetWindowOrgEx(hdc, o.x + dx, o.y + dy, old);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  const POINT o = dc->s.viewportOrg;
  return SetViewportOrgEx(hdc, o.x + dx, o.y + dy, old);
}

namespace {
BOOL ScaleExtent(HDC hdc, bool window, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  const SIZE e = window ? dc->s.windowExt : dc->s.viewportExt;
  Give(old, e);
  if (ExtentsFixed(*dc)) return TRUE;
  if (!xDenom || !yDenom) return FALSE;
  // MulDiv uses a 64-bit product and rounds: 96 * 3 / 2 gives 144. A result rounded to 0, such as
  // 1 * 1 / 3, is then refused by the setter.
  const int x = MulDiv(e.cx, xNum, xDenom), y = MulDiv(e.cy, yNum, yDenom);
  return window ? SetWindowExtEx(hdc, x, y, nullptr) : SetViewportExtEx(hdc, x, y, nullptr);
}
}  // namespace

BOOL ScaleWindowExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  return ScaleExtent(hdc, true, xNum, xDenom, yNum, yDenom, old);
}
BOOL ScaleViewportExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  return ScaleExtent(hdc, false, xNum, xDenom, yNum, yDenom, old);
}

// Converts in place. A count of zero or less succeeds without touching the pointer.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  auto dc = FindDC(hdc);
  if (!dc || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = dc->ToDevice(points[i]);
  return TRUE;
}

// Rounding makes the round trip inexact: in MM_LOMETRIC at 96 dpi, logical 1 maps to device 0.38,
// rounds to 0 and comes back as 0.
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  auto dc = FindDC(hdc);
  if (!dc || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = dc->ToLogical(points[i].x, points[i].y);
  return TRUE;
}

int SetGraphicsMode(HDC hdc, int mode) {
  auto dc = FindDC(hdc);
  if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
  return std::exchange(dc->s.graphicsMode, mode);
}
int GetGraphicsMode(HDC hdc) {
  auto dc = FindDC(hdc);
  return dc ? dc->s.graphicsMode : 0;
}

// ---------------------------------------------------------------- attributes

namespace {
// Stores one attribute and returns the old one. The failure value is chosen per attribute so that
// it differs from a legal value, and a record number of 0 means that nothing is recorded.
template <typename T>
T SetAttribute(HDC hdc, T DCState::*field, T value, T failure, DWORD record) {
  auto dc = FindDC(hdc);
  if (!dc) return failure;
  if (dc->recorder && record) dc->recorder->Fields(record, {std::int32_t(value)});
  return std::exchange(dc->s.*field, value);
}
template <typename T>
T GetAttribute(HDC hdc, T DCState::*field, T failure) {
  auto dc = FindDC(hdc);
  return dc ? dc->s.*field : failure;
}
}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c) {
  return SetAttribute<COLORREF>(hdc, &DCState::textColor, c, CLR_INVALID, 24 /* EMR_SETTEXTCOLOR */);
}
COLORREF GetTextColor(HDC hdc) { return GetAttribute<COLORREF>(hdc, &DCState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF c) {
  return SetAttribute<COLORREF>(hdc, &DCState::bkColor, c, CLR_INVALID, 25 /* EMR_SETBKCOLOR */);
}
COLORREF GetBkColor(HDC hdc) { return GetAttribute<COLORREF>(hdc, &DCState::bkColor, CLR_INVALID); }
// The mode is checked before SetAttribute runs, so a bad value reaches neither the state nor the
// recording. The other setters with a fixed set of values do the same.
int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetAttribute<int>(hdc, &DCState::bkMode, mode, 0, 18 /* EMR_SETBKMODE */);
}
int GetBkMode(HDC hdc) { return GetAttribute<int>(hdc, &DCState::bkMode, 0); }
// Zero is a valid alignment (TA_LEFT with TA_TOP), hence GDI_ERROR as the failure value.
UINT SetTextAlign(HDC hdc, UINT align) {
  return SetAttribute<UINT>(hdc, &DCState::textAlign, align, GDI_ERROR, 22 /* EMR_SETTEXTALIGN */);
}
UINT GetTextAlign(HDC hdc) { return GetAttribute<UINT>(hdc, &DCState::textAlign, GDI_ERROR); }
int SetROP2(HDC hdc, int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return SetAttribute<int>(hdc, &DCState::rop2, rop2, 0, 20 /* EMR_SETROP2 */);
}
int GetROP2(HDC hdc) { return GetAttribute<int>(hdc, &DCState::rop2, 0); }
int SetPolyFillMode(HDC hdc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return SetAttribute<int>(hdc, &DCState::polyFillMode, mode, 0, 19 /* EMR_SETPOLYFILLMODE */);
}
int GetPolyFillMode(HDC hdc) { return GetAttribute<int>(hdc, &DCState::polyFillMode, 0); }
int SetStretchBltMode(HDC hdc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return SetAttribute<int>(hdc, &DCState::stretchMode, mode, 0, 21 /* EMR_SETSTRETCHBLTMODE */);
}
int GetStretchBltMode(HDC hdc) { return GetAttribute<int>(hdc, &DCState::stretchMode, 0); }
int SetArcDirection(HDC hdc, int direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  return SetAttribute<int>(hdc, &DCState::arcDirection, direction, 0, 57 /* EMR_SETARCDIRECTION */);
}
int GetArcDirection(HDC hdc) { return GetAttribute<int>(hdc, &DCState::arcDirection, 0); }
// Extra spacing may be zero or negative, so the failure value is the lowest int. The change is not
// recorded.
int SetTextCharacterExtra(HDC hdc, int extra) {
  return SetAttribute<int>(hdc, &DCState::charExtra, extra, INT32_MIN, 0);
}
int GetTextCharacterExtra(HDC hdc) { return GetAttribute<int>(hdc, &DCState::charExtra, INT32_MIN); }
COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
  return SetAttribute<COLORREF>(hdc, &DCState::dcBrushColor, c, CLR_INVALID, 0);
}
COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
  return SetAttribute<COLORREF>(hdc, &DCState::dcPenColor, c, CLR_INVALID, 0);
}

// Shares SetOrigin with the mapping origins, but brushOrg takes no part in the coordinate
// conversions above.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetOrigin(hdc, &DCState::brushOrg, 13 /* EMR_SETBRUSHORGEX */, x, y, old);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.brushOrg;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.current;
  return TRUE;
}
