#pragma once
// The device context: its surface, its state (mapping, selected objects,
// colours and modes, clipping) and the states saved by SaveDC.
#include "GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tv::gdi {

class EmfRecorder;
struct PrintJob;

struct DCState {
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
  POINT viewportOrg{0, 0};
  SIZE viewportExt{1, 1};
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<BitmapObject> bitmap;
  std::shared_ptr<PaletteObject> palette;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  int graphicsMode = GM_COMPATIBLE;
  int charExtra = 0;
  POINT brushOrg{0, 0};
  POINT current{0, 0};
  std::optional<Region> clip;  // device coordinates; none = whole surface
};

enum class DCKind { Memory, Screen, Window, Printer, Metafile, Info };

struct DCObject : GdiObject {
  explicit DCObject(DCKind k);
  ~DCObject() override;

  DCKind kind;
  cairo_surface_t* ownSurface = nullptr;  // screen, window and printer contexts
  POINT origin{0, 0};                     // device (0, 0) on the surface
  double surfaceScale = 1.0;              // surface units per device pixel (PDF: points)
  std::optional<Region> visible;          // the window's visible part, device coordinates
  int dpiX = 96;
  int dpiY = 96;
  int deviceWidth = 0;  // HORZRES / VERTRES
  int deviceHeight = 0;
  int sizeMmX = 0;  // HORZSIZE / VERTSIZE
  int sizeMmY = 0;
  DCState s;
  std::vector<DCState> saved;
  std::unique_ptr<EmfRecorder> recorder;
  std::unique_ptr<PrintJob> print;

  // The surface drawn on (the selected bitmap of a memory context); null for
  // metafile contexts and a printer between pages.
  cairo_surface_t* Surface() const;
  bool Raster() const;  // an image surface whose pixels can be combined
  bool Mono() const;
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  // Everything drawing may touch, in device coordinates.
  Region EffectiveClip() const;

  // Mapping between logical and device coordinates.
  double ScaleX() const { return double(s.viewportExt.cx) / s.windowExt.cx; }
  double ScaleY() const { return double(s.viewportExt.cy) / s.windowExt.cy; }
  POINT ToDevice(int x, int y) const;
  POINT ToDevice(POINT p) const { return ToDevice(p.x, p.y); }
  POINT ToLogical(int x, int y) const;
  double ToDeviceX(double x) const;
  double ToDeviceY(double y) const;
  RECT ToDevice(const RECT& r) const;
  // Lengths, as the original converts pen widths and font heights.
  int DeviceLengthX(int logical) const;
  int DeviceLengthY(int logical) const;
  int LogicalLengthX(int device) const;
  int LogicalLengthY(int device) const;
};

std::shared_ptr<DCObject> FindDC(HDC hdc);
// SetSurfaceDCVisibleRegion for a region the window manager reckoned
// itself (no handle made for it).
BOOL SetSurfaceDCVisible(HDC hdc, Region visible);
// Combines a region handle's region with a rectangle in place (RGN_AND,
// RGN_OR, RGN_DIFF), as CombineRgn with a rectangle region would; its
// complexity, or ERROR for a handle that names no region.
int CombineRgnRect(HRGN h, const RECT& r, int mode);
HDC RegisterDC(std::shared_ptr<DCObject> dc);
void InitDefaults(DCObject& dc);

// The screen: an image of the desktop's size that screen contexts draw on.
cairo_surface_t* ScreenSurface();
// Around each use of a screen context: the composite made from what the
// screen shows, and the changed pixels put back (ScreenSurface.cpp).
void BeginScreenUse(cairo_surface_t* composite);
void EndScreenUse(cairo_surface_t* composite);
// After each use of a window's context: its backing image may have changed,
// so the screen shows it afresh.
void NoteImageDrawn(cairo_surface_t* image);

// A measuring surface for contexts without pixels of their own.
cairo_t* ScratchContext();

// Rounds to the nearest integer, halves upward, as the coordinate
// conversion of the original does.
inline int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// A sum or difference worked out in 64 bits, held to the range of int: the
// coordinates, extents and advances of a played metafile are anything.
inline int HeldToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// The far edge of an origin and extent, and the extent between two edges,
// held to int likewise: a caller's or a damaged file's huge extent must not
// wrap round to the other side.
inline int FarEdge(int origin, int extent) { return HeldToInt(std::int64_t{origin} + extent); }
inline int Extent(int from, int to) { return HeldToInt(std::int64_t{to} - from); }

// Around each output call: makes a DIB section's bits current in the
// surface and writes the drawn pixels back afterwards.
// A window's backing image is settled first (PendingFills.h): the caller
// may read any of it. A painter settles only what its clip lets it touch.
class SurfaceUse {
 public:
  explicit SurfaceUse(DCObject& dc, bool settle = true);
  ~SurfaceUse();
  SurfaceUse(const SurfaceUse&) = delete;
  SurfaceUse& operator=(const SurfaceUse&) = delete;

 private:
  std::shared_ptr<BitmapObject> dib_;
  cairo_surface_t* surface_;
  bool screen_ = false;
  bool window_ = false;
};

}  // namespace tv::gdi
