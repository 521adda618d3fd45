// Redrawing a container: its visible layers, then the selection frames.
#include "Geometry.h"
#include "Guard.h"
#include "Render.h"
#include "Tables.h"
#include "Window.h"
#include "export/ExtendedDC.h"
#include "grafex/SkRender.h"

#include <string>

using namespace grafex;

namespace {

bool LayerVisible(int layer) { return Header().U8(hdr::kLayers + layer) != 0; }

// The clip in logical units: the device rectangle given, or one that covers
// every 16-bit drawing.
RECT LogicalClip(HDC dc, const RECT* clip) {
  RECT r = clip ? *clip : RECT{-32000, 32000, 32000, -32000};
  C_extended_dc::dPtoLP(dc, &r);
  NormaliseRect(r);
  return r;
}

template <typename F>
void ForEachVisibleObject(const RECT& clip, F&& draw) {
  for (int layer = 0; layer < 256; ++layer) {
    if (!LayerVisible(layer)) continue;
    for (WORD o : ChainEntries(layer)) {
      const ObjectEntry e = ReadEntry(o);
      if (RectsMeet(clip, ObjectRect(e))) draw(o, e);
    }
  }
}

void DrawLabel(HDC dc, WORD label, const RECT& r) {
  const std::string text = std::to_string(label);
  const COLORREF previous = C_extended_dc::setTextColor(dc, ToColorRef(Header().Colour(hdr::kSelC)));
  C_extended_dc::setBkMode(dc, TRANSPARENT);
  RECT place = r;
  C_extended_dc::drawText(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_NOCLIP);
  C_extended_dc::setTextColor(dc, previous);
}

// The pen of a kind of frames, from a header style and colour: one for all
// the frames of a redraw.
HPEN FramePen(std::size_t style, std::size_t colour) {
  return CreatePen(Header().U8(style), 0, ToColorRef(Header().Colour(colour)));
}

// The outline of each selected object's rectangle in SELLINE and SELC.
void DrawSelectionFrames(HDC dc, const RECT& clip) {
  const bool labels = Header().U8(hdr::kLbView) != 0;
  const Chosen pen(dc, FramePen(hdr::kSelLine, hdr::kSelC), true);
  for (auto [label, offset] : SelectionEntries()) {
    (void)label;
    const ObjectEntry e = ReadEntry(offset);
    const RECT r = ObjectRect(e);
    if (!LayerVisible(ObjectLayer(e)) || !RectsMeet(clip, r)) continue;
    if (e.state != SK_STATE_DESTROYED) {
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      DrawFrame(dc, r);
      SetBkMode(dc, oldMode);
    }
    if (labels) DrawLabel(dc, e.label, r);
  }
}

void DrawMObjectFrames(HDC dc) {
  const Chosen pen(dc, FramePen(hdr::kMslLine, hdr::kMslc), true);
  const Chosen hollow(dc, GetStockObject(NULL_BRUSH), false);
  ForEachMObject([&](WORD, const MObjectHead& m) {
    if (m.state != 1) return;
    DrawFrame(dc, m.rect);
  });
}

}  // namespace

int SK_RestoreScreen(HMGU container, HDC dc, RECT* clip) {
  if (!dc) return 0;
  return WithContainer(container, 0, [&] {
    ApplyContainerMapping(dc);
    const RECT logical = LogicalClip(dc, clip);
    ForEachVisibleObject(logical, [&](WORD o, const ObjectEntry& e) {
      if (e.state != SK_STATE_TEMPORARY) DrawObject(dc, o, 0);
    });
    DrawSelectionFrames(dc, logical);
    DrawMObjectFrames(dc);
    return 1;
  });
}

int SK_RestoreSelectScreen(HMGU container, HDC dc, RECT* clip, TYPEDRAW mode) {
  if (!dc) return 0;
  return WithContainer(container, 0, [&] {
    ApplyContainerMapping(dc);
    ForEachVisibleObject(LogicalClip(dc, clip), [&](WORD o, const ObjectEntry& e) {
      if (e.selected == 1) DrawObject(dc, o, mode);
    });
    return 1;
  });
}
