// The compound shapes of the symbol sources (see Shapes.h). Proportions
// follow a modular device's front: terminal bands at top and bottom, the
// raised front of about half the height in the middle, a label field at
// its top and the handles below it.
#include "Shapes.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace bibgen {
namespace {

constexpr Colour kBlack{0, 0, 0};
constexpr long kModule = 175;  // a module's width in the library's units

Colour Grey(std::uint8_t level) { return Colour{level, level, level}; }

Box Normalised(Box b) {
  if (b.left > b.right) std::swap(b.left, b.right);
  if (b.bottom > b.top) std::swap(b.bottom, b.top);
  return b;
}

long Number(const ShapeOptions& options, const std::string& key, long fallback) {
  auto it = options.find(key);
  if (it == options.end()) return fallback;
  char* end = nullptr;
  const long value = std::strtol(it->second.c_str(), &end, 0);
  if (it->second.empty() || *end) throw ShapeError("not a number: " + key + "=" + it->second);
  return value;
}

Colour ColourOption(const ShapeOptions& options, const std::string& key, Colour fallback) {
  auto it = options.find(key);
  return it == options.end() ? fallback : ParseColour(it->second);
}

// The shapes of one entry, collected in drawing order (later ones on top).
class Shapes {
 public:
  std::vector<Primitive> Take() { return std::move(out_); }

  void Rect(Box b, Colour pen, std::optional<Colour> fill, int style = 0) {
    out_.push_back({Primitive::Kind::Rect, Normalised(b), pen, fill, style});
  }
  void Line(long x1, long y1, long x2, long y2, Colour pen, int style = 0) {
    out_.push_back({Primitive::Kind::Line, Box{x1, y1, x2, y2}, pen, std::nullopt, style});
  }
  // A circle of diameter d about (x, y).
  void Circle(long x, long y, long d, Colour pen, std::optional<Colour> fill) {
    const long r = std::max(1L, d / 2);
    out_.push_back({Primitive::Kind::Ellipse, Box{x - r, y + r, x + r, y - r}, pen, fill, 0});
  }

 private:
  std::vector<Primitive> out_;
};

// A modular device seen from the front, `modules` wide.
void Device(Shapes& s, const Box& b, const ShapeOptions& o) {
  const long modules = std::max(1L, Number(o, "modules", std::max(1L, (b.Width() + kModule / 2) / kModule)));
  const long handles = std::clamp(Number(o, "handles", modules), 0L, modules);
  const long w = b.Width(), h = b.Height(), mw = w / modules;
  s.Rect(b, kBlack, ColourOption(o, "body", Colour{0xF4, 0xF4, 0xEE}));
  for (long i = 1; i < modules; ++i) s.Line(b.left + i * w / modules, b.top, b.left + i * w / modules, b.bottom, Grey(0xA0));

  // Terminal bands with a screw a module.
  const long band = h * 15 / 100;
  if (Number(o, "bands", 1)) {
    for (const long edge : {b.top, b.bottom + band}) {
      s.Rect(Box{b.left, edge, b.right, edge - band}, Grey(0x80), Grey(0xD6));
      const long screw = std::min(mw * 45 / 100, band * 70 / 100);
      for (long i = 0; i < modules && screw >= 4; ++i) {
        const long cx = b.left + (2 * i + 1) * w / (2 * modules), cy = edge - band / 2;
        s.Circle(cx, cy, screw, Grey(0x60), Grey(0xA8));
        s.Line(cx - screw * 35 / 100, cy, cx + screw * 35 / 100, cy, Grey(0x60));
      }
    }
  }

  // The raised front, its label field and what it shows.
  const long inset = std::max(2L, std::min(mw, w) * 6 / 100);
  const Box front{b.left + inset, b.top - h * 27 / 100, b.right - inset, b.bottom + h * 27 / 100};
  const long fh = front.Height();
  s.Rect(front, Grey(0x40), Grey(0xFF));
  s.Rect(Box{front.left + inset, front.top - fh * 8 / 100, front.right - inset, front.top - fh * 30 / 100}, Grey(0x90),
         Colour{0xFF, 0xF8, 0xC8});
  if (Number(o, "window", 0))
    s.Rect(Box{front.left + inset, front.top - fh * 40 / 100, front.right - inset, front.bottom + fh * 12 / 100},
           Grey(0x20), Colour{0x2F, 0x4F, 0x3F});
  if (Number(o, "knob", 0)) {
    const long d = std::min(front.Width(), fh * 60 / 100) * 80 / 100;
    const long cx = (front.left + front.right) / 2, cy = front.bottom + fh * 36 / 100;
    s.Circle(cx, cy, d, kBlack, Colour{0xD0, 0x30, 0x20});
    s.Rect(Box{cx - d * 45 / 100, cy + d / 10, cx + d * 45 / 100, cy - d / 10}, kBlack, Colour{0x90, 0x18, 0x10});
  }
  const long hw = std::max(4L, mw * 36 / 100);
  const long handleTop = front.bottom + fh * 58 / 100, handleBottom = front.bottom + fh * 10 / 100;
  for (long i = 0; i < handles; ++i) {
    const long cx = b.left + (2 * i + 1) * w / (2 * modules);
    s.Rect(Box{cx - hw / 2, handleTop, cx + hw / 2, handleBottom}, kBlack, Grey(0x30));
  }
  if (handles > 1 && Number(o, "tie", 1)) {
    const long first = b.left + w / (2 * modules) - hw / 2, last = b.left + (2 * handles - 1) * w / (2 * modules) + hw / 2;
    s.Rect(Box{first, handleTop, last, handleTop - fh * 10 / 100}, kBlack, Grey(0x30));
  }
  if (Number(o, "test", 0)) {
    // The test button of a residual-current device, in its last module.
    const long side = std::max(4L, std::min(mw * 30 / 100, fh * 20 / 100));
    const long cx = b.left + (2 * modules - 1) * w / (2 * modules);
    const long top = handles < modules ? handleTop : front.top - fh * 34 / 100;
    s.Rect(Box{cx - side / 2, top, cx + side / 2, top - side}, Grey(0x40), Colour{0xF0, 0xC0, 0x00});
  }
}

// A top-hat rail: its flanges and its slots.
void Rail(Shapes& s, const Box& b, const ShapeOptions& o) {
  const long h = b.Height();
  s.Rect(b, Grey(0x60), Grey(0xC4));
  s.Line(b.left, b.bottom + h * 22 / 100, b.right, b.bottom + h * 22 / 100, Grey(0x80));
  s.Line(b.left, b.top - h * 22 / 100, b.right, b.top - h * 22 / 100, Grey(0x80));
  const long pitch = std::max(20L, Number(o, "pitch", 250));
  const long length = pitch * 60 / 100, half = h * 9 / 100, mid = (b.top + b.bottom) / 2;
  if (half < 2) return;
  for (long x = b.left + (pitch - length) / 2; x + length <= b.right; x += pitch)
    s.Rect(Box{x, mid + half, x + length, mid - half}, Grey(0x6A), Grey(0x8A));
}

// A mounting plate with its fixing holes.
void Plate(Shapes& s, const Box& b, const ShapeOptions& o) {
  s.Rect(b, Grey(0x70), ColourOption(o, "fill", Colour{0xDC, 0xE4, 0xEC}));
  const long d = std::min({60L, b.Width() / 10, b.Height() / 10});
  if (d < 8) return;
  for (const long x : {b.left + d, b.right - d})
    for (const long y : {b.top - d, b.bottom + d}) s.Circle(x, y, d, Grey(0x70), Grey(0xFF));
}

// The steps of a segmented zone: ticks on both edges at every step, longer
// ones every `major` steps, counted from the zone's top (from=top, the way
// the placing counts them) or its bottom; axis=x ticks the top and bottom
// edges of a zone whose steps run across.
void Steps(Shapes& s, const Box& b, const ShapeOptions& o) {
  const long step = Number(o, "step", 0);
  if (step <= 0) throw ShapeError("steps need step= above 0");
  const long major = std::max(1L, Number(o, "major", 4));
  const bool fromTop = o.count("from") == 0 || o.at("from") == "top";
  if (!fromTop && o.at("from") != "bottom") throw ShapeError("from= is top or bottom");
  const bool across = o.count("axis") && o.at("axis") == "x";
  const long depth = across ? b.Height() : b.Width();
  const long tick = std::max(2L, std::min(Number(o, "tick", 60), depth / 4));
  const Colour pen = ColourOption(o, "pen", Colour{0x5A, 0x6A, 0x7A});
  const long span = across ? b.Width() : b.Height();
  for (long k = 0; k * step <= span; ++k) {
    const long len = k % major == 0 ? std::min(2 * tick, depth / 2) : tick;
    if (across) {
      const long x = b.left + k * step;
      s.Line(x, b.top, x, b.top - len, pen);
      s.Line(x, b.bottom + len, x, b.bottom, pen);
    } else {
      const long y = fromTop ? b.top - k * step : b.bottom + k * step;
      s.Line(b.left, y, b.left + len, y, pen);
      s.Line(b.right - len, y, b.right, y, pen);
    }
  }
}

// The fields of an enclosure: a dashed border every `span` from the left.
void Fields(Shapes& s, const Box& b, const ShapeOptions& o) {
  const long span = Number(o, "span", 0);
  if (span <= 0) throw ShapeError("fields need span= above 0");
  const Colour pen = ColourOption(o, "pen", Colour{0x6A, 0x7A, 0x8A});
  for (long x = b.left + span; x < b.right; x += span) s.Line(x, b.top, x, b.bottom, pen, 1);
}

// A busbar support: an insulating block with a slot for each bar.
void Support(Shapes& s, const Box& b, const ShapeOptions& o) {
  const long bars = std::max(1L, Number(o, "bars", 3));
  s.Rect(b, kBlack, ColourOption(o, "fill", Colour{0x4A, 0x4A, 0x52}));
  const bool across = b.Width() >= b.Height();
  const long length = across ? b.Width() : b.Height(), depth = across ? b.Height() : b.Width();
  const long slot = std::max(2L, length / (2 * bars + 1)), margin = depth / 5;
  if (depth < 10) return;
  for (long i = 0; i < bars; ++i) {
    const long a = (2 * i + 1) * slot;
    if (across)
      s.Rect(Box{b.left + a, b.top - margin, b.left + a + slot, b.bottom + margin}, Colour{0x8B, 0x45, 0x13},
             Colour{0xC8, 0x75, 0x33});
    else
      s.Rect(Box{b.left + margin, b.top - a, b.right - margin, b.top - a - slot}, Colour{0x8B, 0x45, 0x13},
             Colour{0xC8, 0x75, 0x33});
  }
}

std::optional<Colour> FillOption(const ShapeOptions& o) {
  auto it = o.find("fill");
  if (it == o.end()) return std::nullopt;
  return ParseColour(it->second);
}

}  // namespace

Colour ParseColour(const std::string& text) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw ShapeError("a colour is RRGGBB: " + text);
  const unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
  return Colour{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

std::vector<Primitive> ExpandShape(const std::string& shape, const Box& points, const ShapeOptions& options) {
  Shapes s;
  const Colour pen = ColourOption(options, "pen", kBlack);
  const int style = int(Number(options, "style", 0));
  if (shape == "rect") {
    s.Rect(points, pen, FillOption(options), style);
  } else if (shape == "line") {
    s.Line(points.left, points.top, points.right, points.bottom, pen, style);
  } else if (shape == "ellipse") {
    const Box b = Normalised(points);
    Primitive e{Primitive::Kind::Ellipse, b, pen, FillOption(options), style};
    return {e};
  } else {
    static const std::map<std::string, std::function<void(Shapes&, const Box&, const ShapeOptions&)>> compound = {
        {"device", Device}, {"rail", Rail},     {"plate", Plate},
        {"steps", Steps},   {"fields", Fields}, {"support", Support}};
    auto it = compound.find(shape);
    if (it == compound.end()) throw ShapeError("unknown shape " + shape);
    const Box b = Normalised(points);
    if (b.Width() <= 0 || b.Height() <= 0) throw ShapeError(shape + " needs a rectangle with an area");
    it->second(s, b, options);
  }
  return s.Take();
}

}  // namespace bibgen
