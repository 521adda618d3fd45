/*
 * Keeps solid fills as disjoint regions attached to a cairo image and writes their pixels late,
 * when someone asks for them. DeferFill adds a region, Overwritten drops the part about to be
 * painted over, and Settle writes what is left, wholly or within an area. One mutex guards the
 * lists of all images, and the public functions take it before they look a list up. Anyone reading
 * the pixels must settle first, or they get the old values.
 */
#include "PendingFills.h"

#include "gdi/DeviceContextHooks.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace tv::gdi {

namespace {

// The image's pending fills, disjoint: a newer fill takes its area from
// the older ones. Kept on the image itself, so that they go with it.
struct PendingFill {
  Region area;
  std::uint32_t pixel;
};
using PendingFillList = std::vector<PendingFill>;

const cairo_user_data_key_t kPendingFillsKey{};

// Allocated once and not freed, so it still exists for calls made while static objects are being
// destroyed.
std::mutex& PendingFillsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

PendingFillList* PendingFillsOf(cairo_surface_t* image, bool make) {
  auto* fills = static_cast<PendingFillList*>(cairo_surface_get_user_data(image, &kPendingFillsKey));
  if (fills || !make) return fills;
  fills = new PendingFillList;
  // Cairo runs the callback when the surface goes. If attaching fails, the list is still ours and
  // is deleted here by hand.
  if (cairo_surface_set_user_data(image, &kPendingFillsKey, fills, [](void* p) { delete static_cast<PendingFillList*>(p); }) !=
      CAIRO_STATUS_SUCCESS) {
    delete fills;
    return nullptr;
  }
  return fills;
}

void RemoveFromFills(PendingFillList& fills, const Region& area) {
  // A rectangle that misses a fill's area (a control's edge where its own
  // background was written already) needs no subtraction, which would make
  // the fill's rectangles anew.
  const bool oneRect = area.Count() == 1;
  const RECT r = oneRect ? area.Rect(0) : RECT{};
  const cairo_rectangle_int_t box{r.left, r.top, r.right - r.left, r.bottom - r.top};
  for (PendingFill& f : fills) {
    // The box is filled in only for a single rectangle, so oneRect has to be tested first.
    if (oneRect && cairo_region_contains_rectangle(f.area.get(), &box) == CAIRO_REGION_OVERLAP_OUT) continue;
    f.area.Subtract(area);
  }
  std::erase_if(fills, [](const PendingFill& f) { return f.area.Empty(); });
}

void WriteFill(cairo_surface_t* image, const Region& area, std::uint32_t pixel) {
  auto* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  if (!data) return;
  for (const RECT& r : area.Rects()) {
    // Regions may reach past the image: a rectangle from -5 to 20 on a 16-pixel-wide image is
    // written from 0 to 16.
    const int left = std::max<int>(r.left, 0), right = std::min<int>(r.right, width);
    const int top = std::max<int>(r.top, 0), bottom = std::min<int>(r.bottom, height);
    for (int y = top; left < right && y < bottom; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
      std::fill(row + left, row + right, pixel);
    }
  }
}

}  // namespace

void DeferFill(cairo_surface_t* image, const Region& area, std::uint32_t pixel) {
  if (!image || area.Empty()) return;
  std::lock_guard lock(PendingFillsMutex());
  PendingFillList* fills = PendingFillsOf(image, true);
  // With no list to hold the fill it is written at once, so the pixels come out the same.
  if (!fills) {
    cairo_surface_flush(image);
    WriteFill(image, area, pixel);
    cairo_surface_mark_dirty(image);
    return;
  }
  // Older fills give up this area first. That keeps the list disjoint, and Settle can write it in
  // any order.
  RemoveFromFills(*fills, area);
  fills->push_back(PendingFill{area, pixel});
}

void Overwritten(cairo_surface_t* image, const Region& area) {
  if (!image) return;
  std::lock_guard lock(PendingFillsMutex());
  if (PendingFillList* fills = PendingFillsOf(image, false)) RemoveFromFills(*fills, area);
}

void Settle(cairo_surface_t* image, const Region* area) {
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return;
  std::lock_guard lock(PendingFillsMutex());
  PendingFillList* fills = PendingFillsOf(image, false);
  if (!fills || fills->empty()) return;
  // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards.
  cairo_surface_flush(image);
  if (!area) {
    for (const PendingFill& f : *fills) WriteFill(image, f.area, f.pixel);
    fills->clear();
  } else {
    for (PendingFill& f : *fills) {
      Region part = f.area;
      part.Intersect(*area);
      if (part.Empty()) continue;
      WriteFill(image, part, f.pixel);
      // Only the written part leaves: a fill over columns 0 to 100 settled for 0 to 30 keeps 30 to
      // 100 pending.
      f.area.Subtract(part);
    }
    std::erase_if(*fills, [](const PendingFill& f) { return f.area.Empty(); });
  }
  cairo_surface_mark_dirty(image);
}

bool HasPendingFills(cairo_surface_t* image) {
  if (!image) return false;
  std::lock_guard lock(PendingFillsMutex());
  const PendingFillList* fills = PendingFillsOf(image, false);
  // A settled list stays attached to the image, so an empty one counts as none.
  return fills && !fills->empty();
}

RECT PendingFillsBox(cairo_surface_t* image) {
  RECT box{0, 0, 0, 0};
  if (!image) return box;
  std::lock_guard lock(PendingFillsMutex());
  if (const PendingFillList* fills = PendingFillsOf(image, false))
    for (const PendingFill& f : *fills) {
      const RECT r = f.area.Box();
      UnionRect(&box, &box, &r);
    }
  return box;
}

}  // namespace tv::gdi

namespace tv {

void SetImageWhite(cairo_surface_t* image, const RECT* kept) {
  if (!image) return;
  const RECT whole{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  gdi::Region area(whole);
  if (kept) area.Subtract(gdi::Region(*kept));
  {
    // The lock must end with this block, since DeferFill takes the same non-recursive mutex.
    std::lock_guard lock(gdi::PendingFillsMutex());
    if (gdi::PendingFillList* fills = gdi::PendingFillsOf(image, false)) fills->clear();
  }
  gdi::DeferFill(image, area, 0xFFFFFFFF);
}

void SettleImage(cairo_surface_t* image) { gdi::Settle(image, nullptr); }

}  // namespace tv
