// tvshot: the X screen, or the window whose title contains a text, as PNG.
//
//   tvshot [--title TEXT] [--wait SECONDS] OUT.png
//
// The title is matched in UTF-8 against _NET_WM_NAME, else WM_NAME; the
// window is taken as it shows on the screen, with what lies above it. With
// --wait it waits up to that long for such a window to be shown. Exit code
// 0 when the picture was written, 1 when there was no display or window, 2
// for a wrong command line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

int Usage() {
  std::fputs("usage: tvshot [--title TEXT] [--wait SECONDS] OUT.png\n", stderr);
  return 2;
}

std::optional<std::string> TextProperty(Display* dpy, Window w, Atom property, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) != Success ||
      !data)
    return std::nullopt;
  std::string text(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
  XFree(data);
  if (actual != type) return std::nullopt;
  return text;
}

std::string TitleOf(Display* dpy, Window w) {
  if (auto name = TextProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False)))
    return *name;
  return TextProperty(dpy, w, XA_WM_NAME, XA_STRING).value_or("");
}

bool Viewable(Display* dpy, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

// Depth first, topmost first: the first shown window whose title matches.
Window FindWindow(Display* dpy, Window parent, const std::string& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = count; i-- > 0 && !found;) {
    if (!Viewable(dpy, children[i])) continue;
    if (TitleOf(dpy, children[i]).find(title) != std::string::npos) found = children[i];
    else found = FindWindow(dpy, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

// The pixels of a 24- or 32-bit TrueColor image, by its channel masks.
bool WritePng(XImage* image, const char* path) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
  auto* data = cairo_image_surface_get_data(out);
  const int stride = cairo_image_surface_get_stride(out);
  auto channel = [](unsigned long pixel, unsigned long mask) -> unsigned {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long v = (pixel & mask) >> shift, max = mask >> shift;
    return static_cast<unsigned>(v * 255 / max);
  };
  for (int y = 0; y < image->height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    for (int x = 0; x < image->width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      row[x] = (channel(p, image->red_mask) << 16) | (channel(p, image->green_mask) << 8) |
               channel(p, image->blue_mask);
    }
  }
  cairo_surface_mark_dirty(out);
  const bool ok = cairo_surface_write_to_png(out, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string title;
  bool byTitle = false;
  double wait = 0;
  const char* out = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--title" && i + 1 < argc) title = argv[++i], byTitle = true;
    else if (a == "--wait" && i + 1 < argc) wait = std::atof(argv[++i]);
    else if (!a.empty() && a[0] != '-' && !out) out = argv[i];
    else return Usage();
  }
  if (!out) return Usage();
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fputs("tvshot: cannot open the X display\n", stderr);
    return 1;
  }
  Window target = DefaultRootWindow(dpy);
  if (byTitle) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    while (!(target = FindWindow(dpy, DefaultRootWindow(dpy), title)) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!target) {
      std::fprintf(stderr, "tvshot: no shown window has \"%s\" in its title\n", title.c_str());
      XCloseDisplay(dpy);
      return 1;
    }
  }
  XWindowAttributes a{};
  XGetWindowAttributes(dpy, target, &a);
  XImage* image = XGetImage(dpy, target, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (!image) {
    std::fputs("tvshot: the window's pixels cannot be read\n", stderr);
    XCloseDisplay(dpy);
    return 1;
  }
  if (target != DefaultRootWindow(dpy)) {
    // The window as a person sees it: its part on the screen read from the
    // screen, with what lies above it (its own pop-ups, a floating bar),
    // whose pixels a window's own image leaves undefined.
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, target, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + a.width, DisplayWidth(dpy, DefaultScreen(dpy)));
    const int y1 = std::min(y + a.height, DisplayHeight(dpy, DefaultScreen(dpy)));
    if (x1 > x0 && y1 > y0)
      XGetSubImage(dpy, DefaultRootWindow(dpy), x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                   AllPlanes, ZPixmap, image, x0 - x, y0 - y);
  }
  const bool ok = WritePng(image, out);
  XDestroyImage(image);
  XCloseDisplay(dpy);
  if (!ok) std::fprintf(stderr, "tvshot: cannot write %s\n", out);
  return ok ? 0 : 1;
}
