#pragma once
// The drawing the drawing engine's fuzz seeds are made from: one object of
// most kinds on two layers, a multi-object among them.
#include "grafex/Grafex.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace grafexfuzz {

inline WORD Add(HMGU d, BYTE type, std::vector<POINT> points, const char* text = nullptr) {
  std::string copy = text ? text : "";
  return SK_CreateObject(d, type, static_cast<WORD>(points.size()), points.data(), text ? copy.data() : nullptr, 0,
                         nullptr, 0);
}

inline HMGU SeedDrawing() {
  HMGU d = SK_CreateBrisel(0);
  BYTE layer = 0;
  SK_SetDefault(d, 10, &layer);
  Add(d, SK_LINE, {{10, 20}, {110, -20}});
  Add(d, SK_POLYLINE, {{0, 0}, {40, 10}, {80, -30}, {120, 0}});
  Add(d, SK_RECTANGLE, {{0, 100}, {50, 60}});
  layer = 3;
  SK_SetDefault(d, 10, &layer);
  Add(d, SK_ROUNDRECT, {{200, 300}, {260, 240}, {8, 8}});
  Add(d, SK_ELLIPSE, {{-100, 50}, {-20, 0}});
  Add(d, SK_POLYGON, {{300, 0}, {340, 60}, {380, 0}});
  Add(d, SK_TEXT, {{-40, -50}}, "Tavle \xe6\xf8\xe5");
  return d;
}

inline void PutFile(const std::string& path, const void* bytes, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace grafexfuzz
