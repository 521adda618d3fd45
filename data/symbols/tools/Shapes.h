#pragma once
// The drawing shapes of the symbol sources: the engine's own (rect, line,
// ellipse) and the compound shapes the library repeats (a modular device's
// front, a rail, a mounting plate, the steps of a segmented zone, the
// fields of an enclosure), each expanded into plain objects that lie inside
// the rectangle given, so that a compound shape never widens its symbol.
//
// Coordinates are the library's: y up, a rectangle written left,top,right,
// bottom with top above bottom (either order is taken).
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bibgen {

// A colour as written in the sources: RRGGBB in hexadecimal.
struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Colour&) const = default;
};

struct Box {
  long left = 0, top = 0, right = 0, bottom = 0;  // top >= bottom
  long Width() const { return right - left; }
  long Height() const { return top - bottom; }
  bool Contains(const Box& inner) const {
    return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
  }
};

// One object of the drawing engine: its kind, its two points, its pen and
// (for a closed shape) its solid fill, none meaning hollow.
struct Primitive {
  enum class Kind { Rect, Line, Ellipse } kind = Kind::Rect;
  Box box;  // a line runs from (left, top) to (right, bottom)
  Colour pen;
  std::optional<Colour> fill;
  int penStyle = 0;  // 0 solid, 2 dotted (the engine's pen styles)
};

struct ShapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using ShapeOptions = std::map<std::string, std::string>;

// The objects of one `draw` entry: `shape` is its first word, `points` the
// four numbers, `options` its key=value words (pen=, fill=, and the
// compound shape's own). Throws ShapeError on an unknown shape or option
// value. Every object of a compound shape lies inside `points`.
std::vector<Primitive> ExpandShape(const std::string& shape, const Box& points, const ShapeOptions& options);

// RRGGBB; throws ShapeError otherwise.
Colour ParseColour(const std::string& text);

}  // namespace bibgen
