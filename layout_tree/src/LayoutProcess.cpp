// The layout run: placement of every node and the exchange of the sheet.
#include "arbolin/LayoutProcess.h"

#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/Exceptions.h"
#include "arbolin/Tree.h"

#include "vostic/Sym.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// An inside-out rectangle (y up): every side holds the extreme that the first Grow replaces, so no
// "still empty" flag is needed.
constexpr RECT kEmptyExtent{0x7FFFFFFF, -2147483647 - 1, -2147483647 - 1, 0x7FFFFFFF};

// Takes the smaller and larger of each pair of sides, so r may come with its sides swapped, as can
// happen after a rotation.
void Grow(RECT& into, const RECT& r) {
  into.left = std::min(into.left, std::min(r.left, r.right));
  into.right = std::max(into.right, std::max(r.left, r.right));
  into.top = std::max(into.top, std::max(r.top, r.bottom));
  into.bottom = std::min(into.bottom, std::min(r.top, r.bottom));
}

RECT Moved(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

// The symbol's rectangle relative to its fixing point.
RECT Relative_Bounds(const CArbolinSymbol* p) {
  RECT r{};
  p->Bounding_Rectangle(&r, 0xFFFFFFFF);
  const POINT f = p->Fixing_Point();
  return Moved(r, -f.x, -f.y);
}

// Only axial and rectangular zones can hold a centred group; for any other kind the answer is no,
// whatever the rules say.
bool Is_Centred(const CArbolinVignette* v, DWORD kind) {
  if (kind == CArbolinFemaleZonesList::E_Axial) return v->axial_fixation_rule.axial_direction == 2;
  if (kind == CArbolinFemaleZonesList::E_Rectangular)
    return v->rectangular_fixation_rule.horizontal_rule == 2 || v->rectangular_fixation_rule.vertical_rule == 2;
  return false;
}

bool Starts_With(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

}  // namespace

// Construction performs the entire run. Placing a node reads its father's implantation and zone
// list, and for nodes directly under the root also those of earlier siblings, so Walk has to visit
// fathers before children and siblings in order.
CArbolinLayoutProcess::CArbolinLayoutProcess(CArbolinDescription& description, bool backgroundImposed,
                                             unsigned moduleWidth, unsigned doorGridWidth, unsigned doorGridHeight)
    : tree(description),
      extent(kEmptyExtent),
      module_width(moduleWidth),
      door_grid_width(doorGridWidth),
      door_grid_height(doorGridHeight) {
  try {
    Free_Lists();
    extent = kEmptyExtent;
    Walk(&tree.Tree(), [this](C_Node* node) { return layout_symbol_for_a_node(node); });
    // Has to follow the walk, because the choice of sheet may depend on the finished extent.
    if (!backgroundImposed && tree.Tree().payload) Exchange_Background();
  } catch (...) {
    // A throwing constructor never reaches its destructor, so the lists collected so far are freed
    // here.
    Free_Lists();
    ARBOLIN_THROW(X_Function_Fails, "CArbolinLayoutProcess fails");
  }
}

CArbolinLayoutProcess::~CArbolinLayoutProcess() { Free_Lists(); }

// The array owns the lists; lists_by_node refers to the same objects and is cleared along with it
// so that no stale pointer remains. Null entries, added for symbols without a list, are harmless
// here.
void CArbolinLayoutProcess::Free_Lists() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CArbolinFemaleZonesList*>(GetAt(i));
  RemoveAll();
  lists_by_node.clear();
}

CArbolinFemaleZonesList* CArbolinLayoutProcess::Get_List_For_Node(std::uint32_t id) const {
  if (auto it = lists_by_node.find(id); it != lists_by_node.end()) return it->second;
  ARBOLIN_THROW(X_Function_Fails, "Get_List_For_Node - Can not localize female zones list");
}

// Places one node, adds it to the extent and creates the zone list its children will need. It
// returns 0 when done and 3 for a payload that is no vignette or that must not be calculated and
// has no position yet.
int CArbolinLayoutProcess::layout_symbol_for_a_node(C_Node* node) {
  if (!node->father) {
    if (node->payload) node->payload->Reset_Calculation();
    return 0;
  }
  auto* p = dynamic_cast<CArbolinVignette*>(node->payload);
  if (!p) return 3;
  if (p->must_not_been_calculated && !p->calculated) return 3;
  const RECT bounds = [&] {
    RECT r{};
    p->Bounding_Rectangle(&r, 0xFFFFFFFF);
    return r;
  }();
  // A vignette with a fixed position skips the placement but still goes through the end of the
  // method, so it counts in the extent and offers zones to its children.
  if (!p->must_not_been_calculated) {
    CArbolinSymbol* fp = node->father->payload;
    if (!fp) ARBOLIN_THROW(X_Function_Fails, "layout_symbol_for_a_node fails");
    p->Reset_Calculation();
    Result result{0, 0, 0};
    CArbolinFemaleZonesList* list = nullptr;
    int k = -1;
    DWORD kind = 0;
    // Directly under the root, the first child is put on the sheet itself and each later one is
    // attached to an earlier sibling next to it in the grid.
    if (!node->father->father) {
      if (node->father->first_child == node) {
        result = layout_symbol_on_background(p, fp, nullptr, nullptr, &k);
      } else {
        for (C_Node* s = node->father->first_child;; s = s->next_sibling) {
          if (!s) ARBOLIN_THROW(X_Function_Fails, "layout_symbol_for_a_node - Can not find where to merge %s with.",
                                p->function_name);
          // Reaching the node itself asks for its own list, which does not exist yet.
          if (s == node) Get_List_For_Node(node->identifier);
          const auto* v = dynamic_cast<const CArbolinVignette*>(s->payload);
          if (!v) continue;
          // Neighbours differ by exactly one step on one axis and by none on the other: (2,1) is
          // beside (3,1) and (2,2), but not beside (3,2).
          const bool besideX = std::abs(v->X_Position - p->X_Position) == 1 && v->Y_Position == p->Y_Position;
          const bool besideY = std::abs(v->Y_Position - p->Y_Position) == 1 && v->X_Position == p->X_Position;
          if (!besideX && !besideY) continue;
          list = Get_List_For_Node(s->identifier);
          result = layout_symbol_on_background(p, fp, const_cast<CArbolinVignette*>(v), list, &k);
          kind = list->Kind(k);
          break;
        }
      }
    } else {
      list = Get_List_For_Node(node->father->identifier);
      T_Female_Zones_Rules rules = p->fixation_election_rule;
      // Tries one compatible zone after another until one has room. The loop ends by a successful
      // placement or by the exception Get_Compatible_Female_Zone throws when no zone is left.
      for (;;) {
        k = list->Get_Compatible_Female_Zone(p->Symbol(), rules);
        kind = list->Kind(k);
        const UINT c = p->Category(), fc = fp->Category();
        const char* fatherName = fp->Symbol_Name();
        const bool f = !(fc == 9 || (fc == 1 && (Starts_With(fatherName, "F1") || Starts_With(fatherName, "F2") ||
                                                  Starts_With(fatherName, "FM") || Starts_With(fatherName, "V"))));
        const bool asAxial = c == 10 || c == 12 || c == 13 || c == 17 || c == 19 || c == 21 || c == 22 || c == 23 ||
                             c == 24;
        // For these child categories a segmented zone is filled like an axial one, without its
        // step, unless the father is of category 9 or is a category 1 symbol with one of the
        // listed name prefixes.
        if (kind == CArbolinFemaleZonesList::E_Segmented && f && asAxial) kind = CArbolinFemaleZonesList::E_Axial;
        switch (kind) {
          case CArbolinFemaleZonesList::E_Axial: result = layout_symbol_on_axial_zone(p, fp, list, k); break;
          case CArbolinFemaleZonesList::E_Rectangular: result = layout_symbol_on_rectangular_zone(p, fp, list, k); break;
          case CArbolinFemaleZonesList::E_Segmented:
            result = layout_symbol_on_segmented_axial_zone(p, fp, list, k);
            break;
          case CArbolinFemaleZonesList::E_Ponctual: result = layout_symbol_on_ponctual_zone(p, fp, list, k); break;
          default:
            ARBOLIN_THROW(X_Function_Fails, "layout_symbol_for_a_node - Unknown female zone type to fix %s on.",
                          p->function_name);
        }
        // Status 0 means the zone had no room, 1 that the child is placed, and 2 that it is placed
        // and its earlier centred neighbours must move as well.
        if (result.status != 0) break;
        // The next compatible zone after the one just tried.
        rules = T_Female_Zones_Rules{rules.zones_order, E_From_Last_Position_Excluded, 0, 0};
      }
    }
    if (result.status != 1 && result.status != 2) ARBOLIN_THROW(X_Function_Fails, "layout_symbol_for_a_node fails");
    // The serial is stored rather than k because a later search may sort the zones differently and
    // change their indices.
    p->zone_serial = list && k >= 0 ? list->Serial(k) : 0;
    if (result.status == 2) {
      // Making room in a centred group shifts the whole group, so the earlier siblings in the same
      // zone follow by the same amount. Siblings in other zones, or placed there without centring,
      // stay put.
      for (C_Node* s = node->previous_sibling; s; s = s->previous_sibling) {
        auto* v = dynamic_cast<CArbolinVignette*>(s->payload);
        if (!v || v->zone_serial != p->zone_serial || !Is_Centred(v, kind)) continue;
        v->X_Implantation += result.dx;
        v->Y_Implantation += result.dy;
      }
    }
  }
  const POINT f = p->Fixing_Point();
  // The offset that carries the symbol's own coordinates to the sheet: its fixing point lands on
  // the implantation.
  const int dx = p->X_Implantation - f.x, dy = p->Y_Implantation - f.y;
  Grow(extent, Moved(bounds, dx, dy));
  RECT texts{};
  if (p->Attribute_Rectangle(&texts)) Grow(extent, Moved(texts, dx, dy));
  CArbolinFemaleZonesList* own = p->Create_Female_Female_Zone_List(node->identifier, p->Cumulated_Rotation);
  // A null list is added too, but only real ones enter the map, so asking for the list of such a
  // node throws.
  Add(own);
  if (own) lists_by_node.emplace(own->Node_Identifier(), own);
  p->calculated = true;
  return 0;
}

CArbolinLayoutProcess::Result CArbolinLayoutProcess::layout_symbol_on_background(CArbolinVignette* p,
                                                                                   CArbolinSymbol* fp,
                                                                                   CArbolinVignette* s,
                                                                                   CArbolinFemaleZonesList* list,
                                                                                   int* zone) {
  if (!s) {
    // With no neighbour to attach to, the child goes to the sheet's implantation less its own
    // fixing point.
    const POINT f = p->Fixing_Point();
    p->X_Implantation = fp->X_Implantation - f.x;
    p->Y_Implantation = fp->Y_Implantation - f.y;
    *zone = -1;
    return {1, 0, 0};
  }
  // The side of the neighbour on which the child lies decides the order in which the neighbour's
  // zones are tried. X is compared first; Y matters only when both stand in the same column.
  int ordering = 0;
  if (s->X_Position < p->X_Position)
    ordering = 3;
  else if (s->X_Position > p->X_Position)
    ordering = 1;
  else
    ordering = s->Y_Position < p->Y_Position ? 5 : 0;
  const T_Female_Zones_Rules rules{ordering, p->fixation_election_rule.start_mode,
                                   p->fixation_election_rule.zones_to_skip,
                                   p->fixation_election_rule.count_already_used_zones_when_skipping};
  const int k = list->Get_Compatible_Female_Zone(p->Symbol(), rules);
  const DWORD kind = list->Kind(k);
  if (kind != CArbolinFemaleZonesList::E_Rectangular && kind != CArbolinFemaleZonesList::E_Axial &&
      kind != CArbolinFemaleZonesList::E_Segmented && kind != CArbolinFemaleZonesList::E_Ponctual)
    ARBOLIN_THROW(X_Function_Fails, "layout_symbol_on_background - layouting %s on %s", p->function_name,
                  s->function_name);
  // The child's fixing point goes to the middle of the zone: with s at 100 and a zone from -40 to
  // 0, X becomes 80.
  const RECT z = list->Rect(k);
  p->X_Implantation = s->X_Implantation + (z.left + z.right) / 2;
  p->Y_Implantation = s->Y_Implantation + (z.top + z.bottom) / 2;
  // The connection to a neighbour is exclusive, so the zone is taken out of later searches.
  list->Mark_Used(k);
  *zone = k;
  return {1, 0, 0};
}

// A point zone has no extent to share: the child's fixing point goes to its left top corner and
// the zone is used up by one child.
CArbolinLayoutProcess::Result CArbolinLayoutProcess::layout_symbol_on_ponctual_zone(CArbolinVignette* p,
                                                                                     CArbolinSymbol* fp,
                                                                                     CArbolinFemaleZonesList* list,
                                                                                     int k) {
  const RECT z = list->Rect(k);
  p->X_Implantation = fp->X_Implantation + z.left;
  p->Y_Implantation = fp->Y_Implantation + z.top;
  list->Mark_Used(k);
  return {1, 0, 0};
}

// Final step for children with an explicit position. The area is recorded relative to the father
// without testing for room or overlap, so the status is always 1.
CArbolinLayoutProcess::Result CArbolinLayoutProcess::Positioned(CArbolinVignette* p, CArbolinSymbol* fp,
                                                                 CArbolinFemaleZonesList* list, int k, const RECT& r,
                                                                 int x, int y) {
  list->Insert_Area(k, Moved(r, x, y));
  p->X_Implantation = fp->X_Implantation + x;
  p->Y_Implantation = fp->Y_Implantation + y;
  return {1, 0, 0};
}

// Places the child at the distance its rule gives, or else packs it against the children already
// there. Packing grows one area along the zone and refuses the zone when that area no longer fits.
CArbolinLayoutProcess::Result CArbolinLayoutProcess::layout_symbol_on_axial_zone(CArbolinVignette* p,
                                                                                  CArbolinSymbol* fp,
                                                                                  CArbolinFemaleZonesList* list,
                                                                                  int k) {
  const RECT z = list->Rect(k);
  // A square zone counts as vertical.
  const bool horizontal = (z.top - z.bottom) < (z.right - z.left);
  const RECT r = Relative_Bounds(p);
  const int unit = p->axial_fixation_rule.axial_unit;
  int dir = p->axial_fixation_rule.axial_direction;
  // Unit 0 always means an explicit distance, even at X 0; unit 1 does so only for a nonzero X.
  // Everything else is packed.
  if (unit == 0 || (unit == 1 && p->X_Position != 0)) {
    if (dir == 2)
      ARBOLIN_THROW(X_Function_Fails,
                    "layout_symbol_on_axial_zone - layouting %s on %s : Half or mm unit with E_Horizontaly_Centered",
                    p->function_name, fp->function_name);
    std::int64_t d = p->X_Position;
    // A negative distance is measured from the opposite end of the zone, so the sign is dropped
    // and the direction reversed.
    if (d < 0) {
      d = -d;
      dir = dir == 1 ? 0 : 1;
    }
    // Modules are numbered from 1, so the first one lies at distance 0. For X 3 and a module width
    // of 36, d becomes 2 * 36 / 2 = 36 and h is 18.
    if (unit == 1) d = std::uint32_t(std::uint32_t(d - 1) * module_width) / 2;
    const int h = int(d / 2);
    int x, y;
    if (horizontal) {
      // Subtracting the child's own side puts its edge, not its fixing point, at the distance:
      // with z.left 0, h 18 and r.left -10, x is 28 and the left edge lies at 18.
      x = dir == 1 ? z.right - h - r.right : z.left + h - r.left;
      y = (z.top + z.bottom) / 2;
    } else {
      x = (z.left + z.right) / 2;
      y = dir == 1 ? z.bottom + h - r.bottom : z.top - h - r.top;
    }
    return Positioned(p, fp, list, k, r, x, y);
  }
  // Picks the end from which the group is extended. Find_Start_Area numbers the directions: right
  // or bottom for dir 1, left or top by default, and the area across the centre line when
  // centring.
  int direction;
  if (dir == 1)
    direction = horizontal ? 0 : 5;
  else if (dir == 2)
    direction = horizontal ? 8 : 11;
  else
    direction = horizontal ? 1 : 2;
  RECT a{};
  const int start = list->Find_Start_Area(k, direction, &a);
  int x = 0, y = 0, dx = 0, dy = 0;
  if (dir == 1) {
    if (horizontal) {
      // The child is set against the left side of the group, which then grows to include it. The
      // other branches mirror this; the default one turns a group 0 to 50 and a child -10 to 30
      // into x 60 and a group 0 to 90.
      x = a.left - r.right, y = (a.top + a.bottom) / 2, a.left = r.left + x;
    } else {
      y = a.top - r.bottom, x = (a.left + a.right) / 2, a.top = r.top + y;
    }
  } else if (dir == 2) {
    if (horizontal) {
      // The group grows by half the child's width on both sides. A group from 80 to 120 and a
      // child 40 wide give 60 to 140: the child takes 100 to 140 and the earlier ones move by -20
      // to 60 to 100.
      const int w = std::abs(r.right - r.left) / 2;
      x = a.right - w - r.left, y = (a.top + a.bottom) / 2;
      a.left -= w, a.right += w;
      dx = -w;
    } else {
      // Centred in a vertical zone, y up: the group widens by half the
      // child's height both ways and the earlier children move up.
      const int h2 = std::abs(r.top - r.bottom) / 2;
      x = (a.left + a.right) / 2, y = a.bottom + h2 - r.top;
      a.top += h2, a.bottom -= h2;
      dy = h2;
    }
  } else {
    if (horizontal) {
      x = a.right - r.left, y = (a.top + a.bottom) / 2, a.right = r.right + x;
    } else {
      y = a.bottom - r.top, x = (a.left + a.right) / 2, a.bottom = r.bottom + y;
    }
  }
  // A refusal comes before any implantation is written, so the caller can try the next zone with
  // nothing to undo.
  if (list->Place_Area(k, start, &a, horizontal, true) != 0) return {0, 0, 0};
  p->X_Implantation = fp->X_Implantation + x;
  p->Y_Implantation = fp->Y_Implantation + y;
  return dir == 2 ? Result{2, dx, dy} : Result{1, 0, 0};
}

CArbolinLayoutProcess::Result CArbolinLayoutProcess::layout_symbol_on_segmented_axial_zone(
    CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list, int k) {
  const int dir = p->axial_fixation_rule.axial_direction;
  // Steps are counted from the left or top end only, so centring, the reversed direction and
  // negative positions are rejected.
  if (dir == 2 || dir == 1 || p->X_Position < 0)
    ARBOLIN_THROW(X_Function_Fails,
                  "layout_symbol_on_segmented_axial_zone - layouting %s on %s : E_Horizontaly_Centered or "
                  "E_Right_To_Left or X<0",
                  p->function_name, fp->function_name);
  const RECT z = list->Rect(k);
  const bool horizontal = (z.top - z.bottom) < (z.right - z.left);
  const RECT r = Relative_Bounds(p);
  // Positions count half steps: a step of 30 and X 3 give 45. The product is formed in 64 bits
  // before halving.
  const int o = int((std::int64_t(list->Step(k)) * p->X_Position) / 2);
  // The child's fixing point goes to the step itself; unlike in an axial zone, its edge is not
  // taken into account.
  if (horizontal) return Positioned(p, fp, list, k, r, z.left + o, (z.top + z.bottom) / 2);
  return Positioned(p, fp, list, k, r, (z.left + z.right) / 2, z.top - o);
}

// Fills the zone in lines: rows side by side normally, columns when centred horizontally. A child
// that no longer fits starts a new line, and the old line is redirected to it.
CArbolinLayoutProcess::Result CArbolinLayoutProcess::layout_symbol_on_rectangular_zone(
    CArbolinVignette* p, CArbolinSymbol* fp, CArbolinFemaleZonesList* list, int k) {
  int h = p->rectangular_fixation_rule.horizontal_rule, v = p->rectangular_fixation_rule.vertical_rule;
  if (h == 2 && v == 2)
    ARBOLIN_THROW(X_Function_Fails,
                  "layout_symbol_on_rectangular_zone - layouting %s on %s : E_Verticaly_Centered with "
                  "E_Horizontaly_Centered",
                  p->function_name, fp->function_name);
  // Both positions zero asks for automatic packing and both positive for a grid place; a mixture
  // or a negative value is rejected.
  if ((p->X_Position == 0) != (p->Y_Position == 0) || p->X_Position < 0 || p->Y_Position < 0)
    ARBOLIN_THROW(X_Function_Fails, "layout_symbol_on_rectangular_zone - layouting %s on %s : wrong x,y position",
                  p->function_name, fp->function_name);
  const RECT z = list->Rect(k);
  const RECT r = Relative_Bounds(p);
  if (p->X_Position != 0) {
    // The grid turns with the child, so an odd number of quarter turns swaps its width and height.
    // Positions count half cells: X 3 on a grid 50 wide gives 75.
    const bool straight = p->Cumulated_Rotation % 180 == 0;
    const std::int64_t gx = straight ? door_grid_width : door_grid_height;
    const std::int64_t gy = straight ? door_grid_height : door_grid_width;
    return Positioned(p, fp, list, k, r, int(z.left + (p->X_Position * gx) / 2), int(z.top - (p->Y_Position * gy) / 2));
  }
  // Remembered before h may be reset below, because the zone keeps stacking in columns even after
  // its centring is switched off.
  const bool hc = h == 2;
  // Once a line has overflowed, the group can no longer stay centred and later children use rule 0
  // on that axis.
  if (list->Centring_Off(k)) {
    if (v == 2)
      v = 0;
    else if (h == 2)
      h = 0;
  }
  // Translates the two rules into the corner or centre of the zone that the first line starts
  // from, in the numbering of Find_Start_Area.
  int direction;
  if (h == 2)
    direction = v == 1 ? 9 : 8;
  else if (v == 2)
    direction = h == 1 ? 10 : 11;
  else if (v == 1)
    direction = h == 1 ? 7 : 6;
  else
    direction = h == 1 ? 4 : 3;
  RECT a{};
  const int start = list->Find_Start_Area(k, direction, &a);
  const POINT c{(a.left + a.right) / 2, (a.top + a.bottom) / 2};
  int x, y;
  // In a column the child goes below the line, or above it when v is 1. In a row it goes to the
  // right, or to the left when h is 1. The other axis follows the centre or the side of the line.
  if (hc) {
    x = h == 2 ? c.x : a.left - r.left;
    y = v == 0 ? a.bottom - r.top : a.top - r.bottom;
  } else {
    x = h == 0 ? a.right - r.left : a.left - r.right;
    y = v == 0 ? a.top - r.top : v == 2 ? c.y : a.bottom - r.bottom;
  }
  RECT u = Moved(r, x, y);
  // The stored area covers the whole line, old part and new child together, so room and overlap
  // are tested for both.
  Grow(u, a);
  if (list->Place_Area(k, start, &u, !hc, true) == 0) {
    p->X_Implantation = fp->X_Implantation + x;
    p->Y_Implantation = fp->Y_Implantation + y;
    return {1, 0, 0};
  }
  // An empty zone that cannot take the child on its first try cannot take
  // it on a new row either: the next zone is tried.
  if (start < 0) return {0, 0, 0};
  int dx = 0, dy = 0;
  // The first overflow of a centred group ends its centring. The existing line is moved to the top
  // or the left border to leave room for further lines; with z.top at 100 and a.top at 70, dy is
  // 30.
  if (v == 2 || h == 2) {
    list->Set_Centring_Off(k, true);
    if (v == 2) {
      dy = z.top - a.top;
      OffsetRect(&a, 0, dy);
      v = 0;
    } else {
      dx = z.left - a.left;
      OffsetRect(&a, dx, 0);
      h = 0;
    }
    // The moved line has to be stored before the new one is built, since the code below takes its
    // position from a.
    if (list->Place_Area(k, start, &a, !hc, true) != 0) return {0, 0, 0};
  }
  // Starts the new line next to the full one. A column begins to its right, level with its top or
  // bottom. A row begins below it, or above it when v is 1: with a.bottom at 60 and r.top at 10, y
  // is 50 and the child's top touches 60.
  if (hc) {
    x = a.right - r.left;
    y = v == 0 ? a.top - r.top : a.bottom - r.bottom;
  } else {
    x = h == 0 ? a.left - r.left : a.right - r.right;
    y = v == 0 ? a.bottom - r.top : a.top - r.bottom;
  }
  const int n = list->Insert_Area(k, Moved(r, x, y));
  // Find_Start_Area still picks the first line by its position in the zone; the redirection leads
  // it on to the newest one.
  list->Redirect_Area(k, start, n);
  p->X_Implantation = fp->X_Implantation + x;
  p->Y_Implantation = fp->Y_Implantation + y;
  // Only a line that has really moved makes the caller shift the earlier siblings.
  return dx == 0 && dy == 0 ? Result{1, 0, 0} : Result{2, dx, dy};
}

// Replaces the sheet by a default one. A sheet already marked portrait or landscape keeps that
// orientation; otherwise the drawing's extent is compared with the sheet's editing zone. A root
// payload of another type is left alone.
void CArbolinLayoutProcess::Exchange_Background() {
  C_Tree& root = tree.Tree();
  auto* old = dynamic_cast<CArbolinBackground*>(root.payload);
  if (!old) return;
  std::string name;
  CalqueOrientation orientation = old->orientation;
  if (orientation == E_Portrait) {
    name = CArbolinDescription::Get_Default_Portrait_Background();
  } else if (orientation == E_Landscape) {
    name = CArbolinDescription::Get_Default_Landscape_Background();
  } else {
    const CSym* sheet = old->Symbol();
    CCnct* edit = nullptr;
    POSITION pos = sheet ? sheet->GetListCnct(nullptr)->GetHead() : nullptr;
    if (!sheet || !sheet->GetListCnct(nullptr)->GetNextCnct(pos, &edit, "ZONEDIT"))
      ARBOLIN_THROW(X_Function_Fails, "CArbolinLayoutProcess - No ZONEDIT known on %s", old->Symbol_Name());
    RECT e{};
    edit->GetRect(&e, 0, nullptr);
    // Computed in 64 bits because an extent that never grew spans 4294967295 both ways, which
    // overflows 32 bits. Width and height are then equal, so the sheet stays.
    const std::int64_t W = std::llabs(std::int64_t(extent.right) - extent.left);
    const std::int64_t H = std::llabs(std::int64_t(extent.top) - extent.bottom);
    const std::int64_t w = std::llabs(std::int64_t(e.right) - e.left), h = std::llabs(std::int64_t(e.top) - e.bottom);
    // The sheet changes only if drawing and editing zone clearly disagree: a drawing of 300 by 200
    // on a zone of 180 by 260 asks for landscape. Equal sides on either one leave the sheet as it
    // is.
    if (W > H && w < h) {
      name = CArbolinDescription::Get_Default_Landscape_Background();
      orientation = E_Landscape;
    } else if (W < H && w > h) {
      name = CArbolinDescription::Get_Default_Portrait_Background();
      orientation = E_Portrait;
    } else {
      return;
    }
  }
  CArbolinBackground* replacement = nullptr;
  try {
    // Built while the old sheet still exists, because its texts and logo are taken from there. If
    // this fails, the tree still has its old sheet.
    replacement = new CArbolinBackground(old->location_name, old->label, name.c_str(), orientation, old->logo_file,
                                         old->info_text);
  } catch (const std::bad_alloc&) {
    ARBOLIN_THROW(X_Function_Fails, "CArbolinLayoutProcess - - NULL pointer changing background");
  }
  // The root lets go of the old sheet before it is deleted, so a failure in Set_Node cannot leave
  // it pointing to freed memory.
  root.payload = nullptr;
  delete old;
  try {
    root.Set_Node(&root, replacement);
  } catch (...) {
    delete replacement;
    throw;
  }
}
