// Drawing packed drawings: filters, offsets, ghosts and cursors.
#include "Geometry.h"
#include "Guard.h"
#include "Render.h"
#include "export/ExtendedDC.h"
#include "grafex/SkRender.h"

#include <cstdlib>

using namespace grafex;

namespace {

// Which objects of a packed drawing a call draws.
struct Filter {
  BYTE filter = 10;
  bool mask = false;  // the layer DWORD form ('+' in device pixels)
  BYTE layer = 0;
  DWORD layers = 0;
  double limit = 0;
  const RECT* clip = nullptr;
  HDC dc = nullptr;
};

// Runs before the first object is read, so an unknown filter raises even when the packed drawing
// is empty.
void CheckFilter(BYTE filter) {
  if (filter != 10 && filter != '$' && filter != '&' && filter != '*' && filter != '+') Raise(SK_ERR_OPTION);
}

// The rectangle comes by value, so converting it to device pixels leaves the object as it was. One
// side over the limit is enough, and the comparison is strict: with a limit of 5, a side of 5
// fails and one of 6 passes.
bool Larger(const Filter& f, RECT r) {
  if (f.mask) C_extended_dc::lPtoDP(f.dc, &r);
  return std::labs(r.right - r.left) > f.limit || std::labs(r.top - r.bottom) > f.limit;
}

// Without a clip rectangle the clip test is always met, so '$' then passes everything and '&'
// comes down to the layer test.
bool Passes(const Filter& f, const PackedObject& o) {
  const RECT& r = o.rect.rect;
  const bool onLayer = f.mask ? (LayerBit(o.rect.layer) & f.layers) != 0 : o.rect.layer == f.layer;
  const bool meets = !f.clip || RectsMeet(*f.clip, r);
  switch (f.filter) {
    case 10: return true;
    case '$': return meets;
    case '&': return onLayer && meets;
    case '*': return onLayer;
    case '+': return Larger(f, r);
    default: Raise(SK_ERR_OPTION);
  }
}

// How the chosen objects are drawn.
struct Drawing {
  bool styled = true;
  bool textStyled = true;
  int mode = 0;
  const SIZE* offset = nullptr;
};

// Calls `body` for each object that passes; texts only with a container.
template <typename F>
void ForEachPassing(HMGU container, HPACKED packed, const Filter& filter, F&& body) {
  CheckFilter(filter.filter);
  const PackedView view(packed);
  for (std::size_t i = 0; i < view.count(); ++i) {
    PackedObject o = ReadPackedObject(view, i);
    // Tested ahead of the filter, so a multi-object raises even where the filter would have left
    // it out; the objects before it have been handled by then.
    if (o.entry.type == SK_MOBJECT) Raise(SK_ERR_OPTION);
    if (o.entry.type == SK_TEXT && !container) continue;
    // A body that returns false ends the walk.
    if (Passes(filter, o) && !body(o)) return;
  }
}

void DrawPassing(HMGU container, HPACKED packed, HDC dc, const Filter& filter, const Drawing& how) {
  ForEachPassing(container, packed, filter, [&](PackedObject& o) {
    // The move comes after the filter, so clip and layer tests see the object where the packed
    // drawing has it, not where it is drawn.
    if (how.offset) MovePackedPoints(o, *how.offset);
    const bool text = o.entry.type == SK_TEXT;
    // Texts need both style flags, and only they receive the mode; other objects are drawn with
    // mode 0.
    DrawPackedObject(dc, o, text ? how.styled && how.textStyled : how.styled, text ? how.mode : 0);
    return true;
  });
}

// With a container it is locked for the call (texts read its font table).
template <typename F>
int OnPacked(HMGU container, F&& body) {
  // The comma turns a body that ran to its end into the result 1.
  if (!container) return Guarded(0, [&] { return body(), 1; });
  return WithContainer(container, 0, [&] { return body(), 1; });
}

// The offset that puts the centre of the packed bounding rectangle on `centre`.
SIZE GhostOffset(HPACKED packed, SIZE centre) {
  // With the rectangle's centre at (50, 20) and a wanted centre of (200, 100), the offset is (150,
  // 80).
  const POINT c = RectCentre(PackedView(packed).rect());
  return SIZE{centre.cx - c.x, centre.cy - c.y};
}

// Unlike the plain drawing calls, a ghost needs a container. The drawing options are a copy, so
// they can point at the local offset, which lives until the drawing is done.
int DrawGhost(HMGU container, HPACKED packed, HDC dc, const Filter& filter, Drawing how, SIZE centre) {
  if (!container || !dc) return 0;
  return WithContainer(container, 0, [&] {
    const SIZE offset = GhostOffset(packed, centre);
    how.offset = &offset;
    DrawPassing(container, packed, dc, filter, how);
    return 1;
  });
}

}  // namespace

int SK_DrawPacked(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, BYTE layer, double limit,
                  RECT* clip) {
  if (!dc) return 0;
  // The form with one layer number: layers are compared for equality and the limit is in logical
  // units.
  const Filter f{filter, false, layer, 0, limit, clip, dc};
  return OnPacked(container, [&] { DrawPassing(container, packed, dc, f, Drawing{styled != 0, true, 0, nullptr}); });
}

int SK_DrawPackedEx(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, DWORD layers, double limit,
                    RECT* clip, SIZE* offset, TYPEDRAW mode) {
  if (!dc) return 0;
  const Filter f{filter, true, 0, layers, limit, clip, dc};
  // A second filter that differs only in its '+' code, so that the size limit can be applied on
  // top of the filter asked for.
  Filter size = f;
  size.filter = '+';
  return OnPacked(container, [&] {
    const Drawing how{styled != 0, true, mode, offset};
    ForEachPassing(container, packed, f, [&](PackedObject& o) {
      // A limit of 0 switches the extra size test off. Both tests use the unmoved rectangle.
      if (limit != 0 && !Passes(size, o)) return true;
      if (offset) MovePackedPoints(o, *offset);
      DrawPackedObject(dc, o, how.styled, o.entry.type == SK_TEXT ? how.mode : 0);
      return true;
    });
  });
}

int SK_IsDrawingPacked(HMGU container, HPACKED packed, HDC dc, BYTE filter, int, BYTE layer, double limit,
                       RECT* clip) {
  // The context is read only by the device-pixel form of the size test, which this filter does not
  // use.
  const Filter f{filter, false, layer, 0, limit, clip, dc};
  int found = 0;
  OnPacked(container, [&] {
    // The first object that passes settles the answer, so the walk stops there. Only this line
    // sets the result, which is why the value of the call around it can be ignored.
    ForEachPassing(container, packed, f, [&](PackedObject&) { return found = 1, false; });
  });
  return found;
}

int SK_DrawPackedGhost(HMGU container, HPACKED packed, HDC dc, int styled, double, SIZE centre, RECT*) {
  // The default filter passes every object; the limit and the rectangle of this call are not used.
  return DrawGhost(container, packed, dc, Filter{}, Drawing{styled != 0, true, 0, nullptr}, centre);
}

int SK_DrawPackedGhostEx(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, DWORD layers,
                         double limit, SIZE centre, RECT* clip) {
  // The clip applies to the positions in the packed drawing, before the ghost is moved to its
  // centre.
  const Filter f{filter, true, 0, layers, limit, clip, dc};
  return DrawGhost(container, packed, dc, f, Drawing{styled != 0, true, 0, nullptr}, centre);
}

int SK_DrawPackedCursor(HMGU container, HPACKED packed, HDC dc, int styled, double, SIZE centre, RECT*,
                        int textStyled) {
  return DrawGhost(container, packed, dc, Filter{}, Drawing{styled != 0, textStyled != 0, 0, nullptr}, centre);
}
