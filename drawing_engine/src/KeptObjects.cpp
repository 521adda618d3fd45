// Pens and brushes kept by attribute set.
#include "KeptObjects.h"

#include "Render.h"

#include <map>
#include <tuple>

namespace grafex {

namespace {

// A drawing has few attribute sets; a cache that passes this many starts
// over rather than grow without bound.
constexpr std::size_t kKeptLimit = 256;

struct Kept {
  std::map<std::tuple<int, int, COLORREF>, HPEN> pens;
  std::map<std::pair<BYTE, COLORREF>, HBRUSH> brushes;

  void Clear() {
    // A kept object still selected in a context stays usable there until the
    // context selects another one.
    for (auto& [key, pen] : pens) DeleteObject(pen);
    for (auto& [key, brush] : brushes) DeleteObject(brush);
    pens.clear();
    brushes.clear();
  }
  void MakeRoom() {
    if (pens.size() + brushes.size() >= kKeptLimit) Clear();
  }
};

Kept& TheKept() {
  static Kept kept;
  return kept;
}

}  // namespace

bool DrawsWithKeptObjects(HDC dc) {
  const DWORD type = GetObjectType(dc);
  return type == OBJ_DC || type == OBJ_MEMDC;
}

HPEN KeptPen(int style, int width, COLORREF colour) {
  Kept& kept = TheKept();
  const auto key = std::make_tuple(style, width, colour);
  if (auto it = kept.pens.find(key); it != kept.pens.end()) return it->second;
  kept.MakeRoom();
  HPEN pen = CreatePen(style, width, colour);
  if (pen) kept.pens.emplace(key, pen);
  return pen;
}

HBRUSH KeptBrush(BYTE style, COLORREF colour) {
  Kept& kept = TheKept();
  const auto key = std::make_pair(style, colour);
  if (auto it = kept.brushes.find(key); it != kept.brushes.end()) return it->second;
  bool owned = false;
  HBRUSH brush = BrushFromStyle(style, colour, owned);
  if (!owned) return brush;  // the stock hollow brush
  kept.MakeRoom();
  kept.brushes.emplace(key, brush);
  return brush;
}

void ForgetKeptObjects() { TheKept().Clear(); }

}  // namespace grafex
