// Fills of a window's backing image kept pending: whatever reads the image
// sees the very bytes that writing each fill at once gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

#include "PendingFills.h"
#include "gdi/DeviceContextHooks.h"
#include "gdi/WinGdi.h"
#include "testsupport/TestEnv.h"

namespace {

constexpr int kWidth = 420, kHeight = 300;  // past the size from which fills wait

std::vector<std::uint32_t> Bytes(cairo_surface_t* image) {
  cairo_surface_flush(image);
  std::vector<std::uint32_t> out;
  const auto* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * stride);
    out.insert(out.end(), row, row + kWidth);
  }
  return out;
}

void Fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// A picture on a memory bitmap, copied onto the window.
void CopyPicture(HDC dc, int x, int y) {
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bm = CreateCompatibleBitmap(dc, 90, 70);
  HGDIOBJ old = SelectObject(mem, bm);
  Fill(mem, RECT{0, 0, 90, 70}, RGB(10, 200, 30));
  Ellipse(mem, 5, 5, 80, 60);
  BitBlt(dc, x, y, 90, 70, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

// Two contexts on one image, as a frame and a child window painting in
// it: the child's at (30, 40), limited to its 300 x 200 part.
struct Contexts {
  HDC frame, child;
};
using Step = std::function<void(const Contexts&)>;

struct Case {
  std::string name;
  std::vector<Step> steps;
  bool waits;  // fills are left pending at the end
};

std::vector<Case> Cases() {
  const Step background = [](const Contexts& c) { Fill(c.frame, RECT{0, 0, kWidth, kHeight}, RGB(212, 208, 200)); };
  const Step childBackground = [](const Contexts& c) { Fill(c.child, RECT{0, 0, 300, 200}, RGB(0, 0, 128)); };
  const Step picture = [](const Contexts& c) { CopyPicture(c.child, 250, 150); };
  const Step smallFill = [](const Contexts& c) { Fill(c.frame, RECT{5, 5, 60, 25}, RGB(255, 0, 0)); };
  const Step text = [](const Contexts& c) {
    SetBkMode(c.child, TRANSPARENT);
    RECT r{0, 160, 300, 200};
    DrawText(c.child, "Klemme  Moduler", -1, &r, DT_LEFT | DT_SINGLELINE);
  };
  const Step invert = [](const Contexts& c) { PatBlt(c.frame, 100, 0, 200, kHeight, DSTINVERT); };
  const Step ellipse = [](const Contexts& c) { Ellipse(c.frame, 10, 200, 400, 290); };
  const Step clipped = [](const Contexts& c) {
    HRGN a = CreateEllipticRgn(0, 0, 300, 250);
    SelectClipRgn(c.frame, a);
    ExcludeClipRect(c.frame, 50, 50, 120, 90);
    Fill(c.frame, RECT{0, 0, kWidth, kHeight}, RGB(0, 128, 0));
    SelectClipRgn(c.frame, nullptr);
    DeleteObject(a);
  };
  const Step scroll = [](const Contexts& c) { BitBlt(c.frame, 0, 20, kWidth, kHeight - 20, c.frame, 0, 0, SRCCOPY); };
  const Step black = [](const Contexts& c) { PatBlt(c.frame, 0, 0, kWidth, kHeight, BLACKNESS); };
  const Step pixel = [](const Contexts& c) { SetPixel(c.child, 7, 7, GetPixel(c.child, 290, 190) ^ 0x00FFFFFF); };
  // A picture's brush over the child (a tiled background) and a hatch
  // whose gaps show what lies under it.
  const Step tiled = [](const Contexts& c) {
    HBITMAP bm = CreateCompatibleBitmap(c.frame, 29, 19);
    HDC mem = CreateCompatibleDC(c.frame);
    HGDIOBJ old = SelectObject(mem, bm);
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 29; ++x) SetPixel(mem, x, y, RGB(x * 8, y * 13, 77));
    SelectObject(mem, old);
    DeleteDC(mem);
    HBRUSH b = CreatePatternBrush(bm);
    SetBrushOrgEx(c.child, 5, 2, nullptr);
    RECT r{0, 0, 300, 200};
    FillRect(c.child, &r, b);
    DeleteObject(b);
    DeleteObject(bm);
  };
  const Step hatch = [](const Contexts& c) {
    HBRUSH b = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 90));
    SetBkMode(c.frame, TRANSPARENT);
    RECT r{0, 0, kWidth, kHeight};
    FillRect(c.frame, &r, b);
    SetBkMode(c.frame, OPAQUE);
    SetBkColor(c.frame, RGB(9, 9, 9));
    r = RECT{60, 30, 400, 280};
    FillRect(c.frame, &r, b);
    DeleteObject(b);
  };
  return {
      {"nothing drawn: the white", {}, true},
      {"background under a child", {background, childBackground, picture, smallFill, text}, true},
      {"combined with what lies under", {background, invert, ellipse, childBackground, invert}, false},
      {"a clip of many rectangles", {background, invert, clipped, picture}, true},
      {"copied within the image", {background, childBackground, scroll, scroll, clipped}, true},
      {"fill over fill", {black, background, clipped, childBackground, black, smallFill}, true},
      {"pixels read and set", {background, childBackground, pixel, text}, false},
      {"a tiled picture over what waits", {background, tiled, picture}, true},
      {"a hatch over what waits", {background, hatch}, false},
      {"what waits over a tiled picture", {tiled, clipped, tiled}, true},
  };
}

struct Image {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  Contexts dcs{};
  Image() {
    tv::SetImageWhite(image, nullptr);
    dcs.frame = tv::CreateSurfaceDC(image, POINT{0, 0}, nullptr);
    const RECT childPart{0, 0, 300, 200};
    dcs.child = tv::CreateSurfaceDC(image, POINT{30, 40}, &childPart);
  }
  ~Image() {
    tv::DestroySurfaceDC(dcs.frame);
    tv::DestroySurfaceDC(dcs.child);
    cairo_surface_destroy(image);
  }
};

TEST(PendingFills, EveryReaderSeesTheBytesOfFillsWrittenAtOnce) {
  for (const Case& c : Cases()) {
    Image waiting, written;
    tv::SettleImage(written.image);
    for (const Step& step : c.steps) {
      step(waiting.dcs);
      step(written.dcs);
      tv::SettleImage(written.image);
    }
    // Nothing is pending on an image settled after each step; the same
    // steps leave fills pending on the other.
    ASSERT_FALSE(tv::gdi::HasPendingFills(written.image)) << c.name;
    ASSERT_EQ(tv::gdi::HasPendingFills(waiting.image), c.waits) << c.name;
    // Read through a context: a pixel under the child's picture, and a
    // copy of the whole image.
    EXPECT_EQ(GetPixel(waiting.dcs.child, 299, 199), GetPixel(written.dcs.child, 299, 199)) << c.name;
    HDC mem = CreateCompatibleDC(waiting.dcs.frame);
    HBITMAP bm = CreateCompatibleBitmap(waiting.dcs.frame, kWidth, kHeight);
    HGDIOBJ old = SelectObject(mem, bm);
    BitBlt(mem, 0, 0, kWidth, kHeight, waiting.dcs.frame, 0, 0, SRCCOPY);
    std::vector<COLORREF> copied;
    for (int y = 0; y < kHeight; y += 7)
      for (int x = 0; x < kWidth; x += 3) copied.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    std::vector<COLORREF> expected;
    for (int y = 0; y < kHeight; y += 7)
      for (int x = 0; x < kWidth; x += 3) expected.push_back(GetPixel(written.dcs.frame, x, y));
    EXPECT_EQ(copied, expected) << c.name;
    // The image itself, byte for byte, once the back end has settled it.
    EXPECT_FALSE(tv::gdi::HasPendingFills(waiting.image)) << c.name << ": a copy reads all of it";
    EXPECT_EQ(Bytes(waiting.image), Bytes(written.image)) << c.name;
  }
}

// A large fill waits; the image handed to a caller (GetDCSurface) holds it.
TEST(PendingFills, TheSurfaceHandedOutHoldsTheFills) {
  Image image;
  Fill(image.dcs.frame, RECT{0, 0, kWidth, kHeight}, RGB(1, 2, 3));
  EXPECT_TRUE(tv::gdi::HasPendingFills(image.image));
  POINT origin{};
  ASSERT_EQ(tv::GetDCSurface(image.dcs.frame, &origin), image.image);
  EXPECT_FALSE(tv::gdi::HasPendingFills(image.image));
  const auto bytes = Bytes(image.image);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x010203u), std::ptrdiff_t{kWidth} * kHeight);
}

// The white of a new image is what cairo's own white paint writes.
TEST(PendingFills, ANewImagesWhiteIsCairosWhite) {
  Image image;
  cairo_surface_t* painted = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(painted);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  tv::SettleImage(image.image);
  EXPECT_EQ(Bytes(image.image), Bytes(painted));
  cairo_surface_destroy(painted);
}

}  // namespace
