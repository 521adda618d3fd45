// One drag step in the drawing view: the selection's tracker erases its
// ghost at the old place and draws it at the new one (SK_DrawPackedGhostEx
// with the arguments CSelectRectTracker gives it, twice, on a context in
// R2_NOTXORPEN) over a worksheet of n objects already on the view; against
// cairo stroking the same outlines twice, one pixel wide and without
// antialiasing, into an image surface of the same size (cairo has no
// raster operations: its blend modes take another, far slower path, so the
// bare side draws plainly). The selection dragged is a tenth of the
// worksheet.
#include "BenchPair.h"
#include "MemoryContext.h"

#include "grafex/Grafex.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace tv::bench {
namespace {

constexpr double kGoal = 2.0;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCell = 48;
constexpr std::size_t kPerContainer = 2500;  // a container's object table holds 3200
constexpr std::array<BYTE, 5> kTypes = {SK_LINE, SK_RECTANGLE, SK_POLYLINE, SK_ELLIPSE, SK_POLYGON};

struct Item {
  BYTE type;
  std::vector<POINT> points;
};

// Object i in its cell of the view, logical units one a pixel, y up.
Item MakeItem(std::int64_t i) {
  const int columns = kWidth / kCell, rows = kHeight / kCell;
  const auto cell = static_cast<int>(i % (columns * rows));
  const auto shift = static_cast<int>(i / (columns * rows) % 8);
  const LONG x = cell % columns * kCell + 4 + shift, y = cell / columns * kCell + 4 + shift, s = 36;
  const BYTE type = kTypes[static_cast<std::size_t>(i) % kTypes.size()];
  switch (type) {
    case SK_LINE: return {type, {{x, y}, {x + s, y + s}}};
    case SK_POLYLINE: return {type, {{x, y}, {x + 12, y + s}, {x + 24, y}, {x + s, y + s}}};
    case SK_POLYGON: return {type, {{x, y}, {x + s, y}, {x + 18, y + s}}};
    default: return {type, {{x, y + s}, {x + s, y}}};  // rectangle, ellipse
  }
}

HMGU MakeContainer(const std::vector<Item>& items, std::size_t from, std::size_t to) {
  HMGU h = SK_CreateBrisel(0);
  if (!h) throw std::runtime_error("SK_CreateBrisel");
  tagORGEXT window{0, 0, kWidth, kHeight}, viewport{0, kHeight, kWidth, -kHeight}, full = window;
  SK_SetMap(h, 45, &full);
  SK_SetMap(h, 46, &window);
  SK_SetMap(h, 47, &viewport);
  RGBTRIPLE white{255, 255, 255}, pen{160, 0, 0};
  SK_SetView(h, 6, &white);
  SK_SetDefault(h, 15, &pen);
  for (std::size_t i = from; i < to; ++i) {
    auto points = items[i].points;
    if (SK_CreateObject(h, items[i].type, static_cast<WORD>(points.size()), points.data(), nullptr, 0, nullptr, 0) == 0) {
      SK_DestroyBrisel(h);
      throw std::runtime_error("the container is full");
    }
  }
  return h;
}

// ----------------------------------------------------------------- bare

void OutlinePath(cairo_t* cr, const Item& item, double dx, double dy) {
  const auto& p = item.points;
  auto X = [&](const POINT& q) { return q.x + dx + 0.5; };
  auto Y = [&](const POINT& q) { return kHeight - q.y - dy + 0.5; };
  switch (item.type) {
    case SK_LINE:
    case SK_POLYLINE:
    case SK_POLYGON:
      cairo_move_to(cr, X(p[0]), Y(p[0]));
      for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, X(p[i]), Y(p[i]));
      if (item.type == SK_POLYGON) cairo_close_path(cr);
      break;
    case SK_RECTANGLE: cairo_rectangle(cr, X(p[0]), Y(p[0]), p[1].x - p[0].x, p[0].y - p[1].y); break;
    default: {
      const double w = p[1].x - p[0].x, h = p[0].y - p[1].y;
      cairo_save(cr);
      cairo_translate(cr, X(p[0]) + w / 2, Y(p[0]) + h / 2);
      cairo_scale(cr, w / 2, h / 2);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
    }
  }
  cairo_stroke(cr);
}

// The outlines drawn onto the picture at an offset.
void GhostBare(cairo_surface_t* target, const std::vector<Item>& selection, double dx, double dy) {
  cairo_t* cr = cairo_create(target);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 160 / 255.0, 0, 0);
  cairo_set_line_width(cr, 1);
  for (const Item& item : selection) OutlinePath(cr, item, dx, dy);
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

// ----------------------------------------------------------------- pair

void DragStep(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<Item> items;
  for (std::size_t i = 0; i < n; ++i) items.push_back(MakeItem(static_cast<std::int64_t>(i)));
  const std::vector<Item> selection(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n / 10));
  std::vector<HMGU> sheets;
  HMGU selected = nullptr;
  try {
    for (std::size_t from = 0; from < n; from += kPerContainer)
      sheets.push_back(MakeContainer(items, from, std::min(n, from + kPerContainer)));
    selected = MakeContainer(selection, 0, selection.size());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    for (auto _ : state) {}
    return;
  }
  HPACKED packed = SK_CreatePacked(selected, '!');
  // The view shows the worksheet; the tracker draws on it in R2_NOTXORPEN.
  MemoryContext view(kWidth, kHeight);
  for (HMGU h : sheets) SK_RestoreScreen(h, view.dc(), nullptr);
  SetROP2(view.dc(), R2_NOTXORPEN);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  const RECT bounds = [&] {
    RECT r{};
    SK_GetPackedSize(packed, &r, 0xFFFFFFFF);
    return r;
  }();
  const SIZE home{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  {
    PairTimer timer(state, kGoal);
    int drawn = 1;
    LONG step = 0;
    for (auto _ : state) {
      // The pointer moves by (3, -2) pixels a step, there and back.
      const LONG from = step % 64, to = from + 1;
      ++step;
      const SIZE before{home.cx + 3 * from, home.cy - 2 * from}, after{home.cx + 3 * to, home.cy - 2 * to};
      timer.Ours([&] {
        drawn &= SK_DrawPackedGhostEx(selected, packed, view.dc(), '*', 0, 0xFFFF, 0.0, before, nullptr);
        drawn &= SK_DrawPackedGhostEx(selected, packed, view.dc(), '*', 0, 0xFFFF, 0.0, after, nullptr);
      });
      timer.Bare([&] {
        GhostBare(target, selection, 3.0 * from, -2.0 * from);
        GhostBare(target, selection, 3.0 * to, -2.0 * to);
      });
    }
    if (drawn != 1) state.SkipWithError("SK_DrawPackedGhostEx failed");
  }
  cairo_surface_destroy(target);
  SK_DestroyPacked(packed);
  SK_DestroyBrisel(selected);
  for (HMGU h : sheets) SK_DestroyBrisel(h);
  state.counters["dragged"] = static_cast<double>(selection.size());
}

BENCHMARK(DragStep)->Name("drawing view: drag step")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
