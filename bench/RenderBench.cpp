// Rendering: a worksheet container holding objects of every type drawn
// into a 1920 x 1080 memory context through SK_RestoreScreen, against
// cairo drawing the same primitives (same colours, widths, dashes, fills)
// straight into an image surface of that size.
#include "BenchPair.h"
#include "MemoryContext.h"

#include "grafex/Grafex.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::bench {
namespace {

constexpr double kGoal = 1.3;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCell = 48;  // each object stands in a cell of this size
constexpr std::array<BYTE, 13> kTypes = {SK_LINE,   SK_POLYLINE, SK_ARC,     SK_TEXT,  SK_RECTANGLE,
                                         SK_ROUNDRECT, SK_CIRCLE, SK_ELLIPSE, SK_POLYGON, SK_CHORD,
                                         SK_PIE,    SK_SPLINE,   SK_BITMAP};

struct Colour {
  BYTE r, g, b;
};
constexpr std::array<Colour, 4> kColours = {{{200, 0, 0}, {0, 120, 0}, {0, 0, 160}, {40, 40, 40}}};
constexpr std::array<BYTE, 3> kPens = {PS_SOLID, PS_DASH, PS_DASHDOT};
constexpr std::array<BYTE, 3> kBrushes = {0, 1, 4};  // solid, none, forward diagonal

// One object as both sides draw it: its type, points (logical, y up, one
// unit a pixel) and attributes.
struct Item {
  BYTE type;
  std::vector<POINT> points;
  Colour pen, fill;
  BYTE penStyle, width, brush;
};

// The cell of object i, wrapping over the screen so that every object is
// visible and the work does not depend on a clip.
POINT CellOrigin(std::int64_t i) {
  const int columns = kWidth / kCell, rows = kHeight / kCell;
  const auto cell = static_cast<int>(i % (columns * rows));
  // A small shift per pass keeps later passes from landing exactly on earlier ones.
  const auto shift = static_cast<int>(i / (columns * rows) % 8);
  return {cell % columns * kCell + 4 + shift, cell / columns * kCell + 4 + shift};
}

std::vector<POINT> PointsOf(BYTE type, POINT o) {
  const LONG x = o.x, y = o.y, s = 36;
  switch (type) {
    case SK_LINE: return {{x, y}, {x + s, y + s}};
    case SK_POLYLINE: return {{x, y}, {x + 12, y + s}, {x + 24, y}, {x + s, y + s}};
    case SK_ARC:
    case SK_CHORD:
    case SK_PIE: return {{x + s, y + 18}, {x + 18, y + s}, {x, y + 18}};  // start, through, end
    case SK_TEXT: return {{x, y + 24}};
    case SK_ROUNDRECT: return {{x, y + s}, {x + s, y}, {10, 10}};
    case SK_POLYGON: return {{x, y}, {x + s, y}, {x + 18, y + s}};
    case SK_SPLINE: return {{x, y}, {x + 12, y + s}, {x + 24, y}, {x + s, y + s}};
    default: return {{x, y + s}, {x + s, y}};  // rectangle, circle, ellipse, bitmap corners
  }
}

std::vector<Item> MakeItems(std::int64_t n) {
  std::vector<Item> items;
  items.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    const BYTE type = kTypes[static_cast<std::size_t>(i) % kTypes.size()];
    const auto k = static_cast<std::size_t>(i / static_cast<std::int64_t>(kTypes.size()));
    items.push_back({type, PointsOf(type, CellOrigin(i)), kColours[k % kColours.size()],
                     kColours[(k + 1) % kColours.size()], kPens[k % kPens.size()], BYTE(1 + k % 3),
                     kBrushes[k % kBrushes.size()]});
  }
  return items;
}

constexpr const char* kText = "Q16A";

// A 24-bit bitmap file of 8 x 8 teal pixels, the picture of the bitmap objects.
std::string WritePicture() {
  const std::string path = (ScratchFolder() / "teal.bmp").string();
  constexpr int side = 8, row = side * 3;
  std::vector<std::uint8_t> bytes(54 + row * side, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
  };
  bytes[0] = 'B', bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, 54), put32(14, 40), put32(18, side), put32(22, side);
  bytes[26] = 1, bytes[28] = 24;
  for (std::size_t p = 54; p + 2 < bytes.size(); p += 3) bytes[p] = 128, bytes[p + 1] = 128;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("picture");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// ----------------------------------------------------------------- ours

void SetColour(HMGU h, BYTE code, Colour c) {
  RGBTRIPLE t{c.b, c.g, c.r};
  SK_SetDefault(h, code, &t);
}

void SetByte(HMGU h, BYTE code, BYTE v) { SK_SetDefault(h, code, &v); }

// The container mapped onto the context one unit a pixel, y up, white view.
void MapOntoScreen(HMGU h) {
  tagORGEXT window{0, 0, kWidth, kHeight};
  tagORGEXT viewport{0, kHeight, kWidth, -kHeight};
  tagORGEXT full = window;
  SK_SetMap(h, 45, &full);
  SK_SetMap(h, 46, &window);
  SK_SetMap(h, 47, &viewport);
  RGBTRIPLE white{255, 255, 255};
  SK_SetView(h, 6, &white);
}

// Objects [from, to) of the items in one container.
HMGU MakeContainer(const std::vector<Item>& items, std::size_t from, std::size_t to, const std::string& picture) {
  HMGU h = SK_CreateBrisel(0);
  if (!h) throw std::runtime_error("SK_CreateBrisel");
  MapOntoScreen(h);
  std::string text = kText;
  for (std::size_t i = from; i < to; ++i) {
    const Item& item = items[i];
    SetColour(h, 15, item.pen);
    SetColour(h, 11, item.fill);
    SetColour(h, 12, item.pen);
    SetByte(h, 16, item.penStyle);
    SetByte(h, 20, item.width);
    SetByte(h, 17, item.brush);
    auto points = item.points;
    char* extra = item.type == SK_TEXT ? text.data() : item.type == SK_BITMAP ? const_cast<char*>(picture.c_str())
                                                                               : nullptr;
    if (SK_CreateObject(h, item.type, static_cast<WORD>(points.size()), points.data(), extra, 0, nullptr, 0) == 0) {
      SK_DestroyBrisel(h);
      throw std::runtime_error("the container is full after " + std::to_string(i) + " objects");
    }
  }
  return h;
}

// A container's object table is one block of 64000 bytes, 20 bytes an
// object: a worksheet of more objects is drawn from several containers.
constexpr std::size_t kPerContainer = 3200;

std::vector<HMGU> MakeContainers(const std::vector<Item>& items, const std::string& picture) {
  std::vector<HMGU> sheets;
  for (std::size_t from = 0; from < items.size(); from += kPerContainer)
    sheets.push_back(MakeContainer(items, from, std::min(items.size(), from + kPerContainer), picture));
  return sheets;
}

// ----------------------------------------------------------------- bare

double DeviceY(LONG y) { return kHeight - y; }

void SetSource(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void Stroke(cairo_t* cr, const Item& item) {
  SetSource(cr, item.pen);
  // Dashed lines are one pixel wide whatever their width, as the engine draws them.
  const bool dashed = item.penStyle != PS_SOLID;
  cairo_set_line_width(cr, dashed ? 1 : item.width);
  static const double dash[] = {18, 6}, dashDot[] = {24, 6, 6, 6};
  if (item.penStyle == PS_DASH) cairo_set_dash(cr, dash, 2, 0);
  else if (item.penStyle == PS_DASHDOT) cairo_set_dash(cr, dashDot, 4, 0);
  else cairo_set_dash(cr, nullptr, 0, 0);
  cairo_stroke(cr);
}

void FillAndStroke(cairo_t* cr, const Item& item) {
  if (item.brush != 1) {
    SetSource(cr, item.fill);
    cairo_fill_preserve(cr);
  }
  Stroke(cr, item);
}

// The circle through three points: start, a point on the way, end.
void ArcPath(cairo_t* cr, const std::vector<POINT>& p, BYTE type) {
  const double ax = p[0].x, ay = DeviceY(p[0].y), bx = p[1].x, by = DeviceY(p[1].y), cx = p[2].x,
               cy = DeviceY(p[2].y);
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
  const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
  const double r = std::hypot(ax - ux, ay - uy);
  if (type == SK_PIE) cairo_move_to(cr, ux, uy);
  cairo_arc(cr, ux, uy, r, std::atan2(ay - uy, ax - ux), std::atan2(cy - uy, cx - ux));
  if (type != SK_ARC) cairo_close_path(cr);
}

void PolyPath(cairo_t* cr, const std::vector<POINT>& p) {
  cairo_move_to(cr, p[0].x, DeviceY(p[0].y));
  for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, DeviceY(p[i].y));
}

void DrawBare(cairo_t* cr, const Item& item, cairo_surface_t* picture) {
  const auto& p = item.points;
  switch (item.type) {
    case SK_LINE:
    case SK_POLYLINE: PolyPath(cr, p), Stroke(cr, item); break;
    case SK_ARC: ArcPath(cr, p, item.type), Stroke(cr, item); break;
    case SK_CHORD:
    case SK_PIE: ArcPath(cr, p, item.type), FillAndStroke(cr, item); break;
    case SK_POLYGON: PolyPath(cr, p), cairo_close_path(cr), FillAndStroke(cr, item); break;
    case SK_SPLINE:
      cairo_move_to(cr, p[0].x, DeviceY(p[0].y));
      cairo_curve_to(cr, p[1].x, DeviceY(p[1].y), p[2].x, DeviceY(p[2].y), p[3].x, DeviceY(p[3].y));
      Stroke(cr, item);
      break;
    case SK_TEXT:
      SetSource(cr, item.pen);
      cairo_move_to(cr, p[0].x, DeviceY(p[0].y) + 12);
      cairo_show_text(cr, kText);
      break;
    case SK_BITMAP: {
      const double x = p[0].x, y = DeviceY(p[0].y), w = p[1].x - p[0].x, h = p[0].y - p[1].y;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, w / 8, h / 8);
      cairo_set_source_surface(cr, picture, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      break;
    }
    default: {
      const double x = p[0].x, y = DeviceY(p[0].y), w = p[1].x - p[0].x, h = p[0].y - p[1].y;
      if (item.type == SK_RECTANGLE) {
        cairo_rectangle(cr, x, y, w, h);
      } else if (item.type == SK_ROUNDRECT) {
        const double r = p[2].x / 2.0;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
        cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
        cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
        cairo_close_path(cr);
      } else {  // circle, ellipse
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
      }
      FillAndStroke(cr, item);
    }
  }
}

void RenderBare(cairo_surface_t* target, const std::vector<Item>& items, cairo_surface_t* picture) {
  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  for (const Item& item : items) DrawBare(cr, item, picture);
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

// ----------------------------------------------------------------- pair

void RenderWorksheet(benchmark::State& state) {
  const auto items = MakeItems(state.range(0));
  const std::string picture = WritePicture();
  std::vector<HMGU> sheets;
  try {
    sheets = MakeContainers(items, picture);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    for (auto _ : state) {}
    return;
  }
  MemoryContext context(kWidth, kHeight);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  // The same 8 x 8 teal picture as a surface: cairo reads no bitmap files.
  cairo_surface_t* teal = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  cairo_t* paint = cairo_create(teal);
  cairo_set_source_rgb(paint, 0, 128 / 255.0, 128 / 255.0);
  cairo_paint(paint);
  cairo_destroy(paint);
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    int drawn = 1;
    timer.Ours([&] {
      for (HMGU h : sheets) drawn &= SK_RestoreScreen(h, context.dc(), nullptr);
    });
    timer.Bare([&] { RenderBare(target, items, teal); });
    if (drawn != 1) state.SkipWithError("SK_RestoreScreen failed");
  }
  cairo_surface_destroy(teal);
  cairo_surface_destroy(target);
  for (HMGU h : sheets) SK_DestroyBrisel(h);
  state.counters["containers"] = static_cast<double>(sheets.size());
}

BENCHMARK(RenderWorksheet)->Name("rendering: worksheet")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
