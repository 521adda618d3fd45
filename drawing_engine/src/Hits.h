#pragma once
// Walks in hit-test order and the hit test of one object at a point.
#include "Geometry.h"
#include "Tables.h"

#include <vector>

namespace grafex {

// Table offsets topmost first: layers 255 down to 0 (or one layer), each
// chain from last to first.
std::vector<WORD> TopmostFirst();
std::vector<WORD> TopmostFirstOnLayer(int layer);
// Drawing order: layers 0 to 255, each chain first to last; only visible
// layers when asked.
std::vector<WORD> DrawingOrder(bool visibleOnly);

// The hit tolerance of the current container: PROX device pixels in
// logical units on the screen's context with the container's mapping.
class HitTester {
 public:
  HitTester();
  bool Hits(const ObjectEntry& e, POINT p) const;

 private:
  int base_;
};

HitShape ShapeOf(const ObjectEntry& e);

}  // namespace grafex
