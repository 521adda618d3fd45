// Walk orders and hit tests.
#include "Hits.h"

#include "Window.h"

#include <algorithm>
#include <cstdlib>

namespace grafex {

// Turns the per-layer object chains into flat lists of table offsets, back to front for drawing or
// front to back for picking, and tests one object against a point. A HitTester converts the pick
// distance to logical units once, in its constructor, using the container current at that moment.
// Each Hits call then widens that distance for the object's line and hands a ShapeOf snapshot to
// HitObject.
std::vector<WORD> TopmostFirstOnLayer(int layer) {
  std::vector<WORD> entries = ChainEntries(layer);
  std::reverse(entries.begin(), entries.end());
  return entries;
}

std::vector<WORD> TopmostFirst() {
  std::vector<WORD> all;
  for (int layer = 255; layer >= 0; --layer) {
    const auto entries = TopmostFirstOnLayer(layer);
    all.insert(all.end(), entries.begin(), entries.end());
  }
  return all;
}

std::vector<WORD> DrawingOrder(bool visibleOnly) {
  std::vector<WORD> all;
  for (int layer = 0; layer < 256; ++layer) {
    if (visibleOnly && Header().U8(hdr::kLayers + layer) == 0) continue;
    const auto entries = ChainEntries(layer);
    all.insert(all.end(), entries.begin(), entries.end());
  }
  return all;
}

HitTester::HitTester() {
  HDC dc = AcquireDC(nullptr);
  POINT p[2] = {{0, 0}, {Header().U8(hdr::kProx), Header().U8(hdr::kProx)}};
  if (dc) {
    ApplyContainerMapping(dc);
    DPtoLP(dc, p, 2);
    ReleaseAcquiredDC(nullptr, dc);
  }
  base_ = std::abs(p[1].x - p[0].x);
}

HitShape ShapeOf(const ObjectEntry& e) {
  HitShape s;
  s.type = e.type;
  s.rect = ObjectRect(e);
  if (e.type != SK_TEXT && e.type != SK_BITMAP) {
    const ObjectRecord r = ReadRecord(e.record);
    s.lineWidth = r.width(), s.lineStyle = r.style(), s.brush = r.brush();
  }
  s.points = ObjectPoints(e);
  return s;
}

bool HitTester::Hits(const ObjectEntry& e, POINT p) const {
  if (e.type == SK_MOBJECT || e.state == SK_STATE_DESTROYED) return false;
  const HitShape s = ShapeOf(e);
  int a = base_;
  // Half the width of a style 0 line is added: a base of 3 and a width of 10 reach 8. The floor
  // below keeps the tolerance at 1 when both parts come to 0.
  if (e.type != SK_TEXT && e.type != SK_BITMAP && s.lineStyle == 0) a += s.lineWidth / 2;
  if (a == 0) a = 1;
  return HitObject(p, s, a) != 0;
}

}  // namespace grafex
