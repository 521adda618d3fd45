// Female zones: building, election, start areas and placement of areas.
#include "arbolin/FemaleZonesList.h"

#include "arbolin/Exceptions.h"
#include "arbolin/SymbolCategory.h"

#include "vostic/Sym.h"

#include <numbra/Numbra.h>
#include <pavesa/Pavesa.h>
#include <pelmic/LogFile.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Slack in coordinate units: areas may intrude on each other or stick out of a zone by a few units
// before Overlaps or Place_Area objects.
constexpr int kTolerance = 5;

std::uint32_t& ZoneSerialCounter() {
  // Starts at 1 because the layout stores serial 0 for a symbol that sits in no zone. The counter
  // is shared by all lists, so zones of different fathers never get the same serial until it
  // wraps.
  static std::uint32_t next = 1;
  return next;
}

// Brings any angle into 0 to 3, negative ones included: -90 gives -1, then 3, and 450 gives 5,
// then 1. Angles between quarter turns are cut towards zero, so 45 gives 0.
int QuarterTurns(int degrees) { return ((degrees / 90) % 4 + 4) % 4; }

void Turn(RECT* r, int turns) {
  for (int i = 0; i < turns; ++i) ZN_Rotate90(r);
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The child's hook: its first connection of both hook bits.
const CCnct* MaleConnection(const CSym* child) {
  if (!child) return nullptr;
  const CListCnct* list = child->GetListCnct(nullptr);
  POSITION pos = list->GetHead();
  CCnct* cnct = nullptr;
  while (list->GetNextCnct(pos, &cnct)) {
    const CCnctType* type = cnct->GetType();
    // Both bits must be set, hence the comparison with the full mask; a connection with only one
    // of them is passed over.
    if (type && (type->GetBehavior() & CNCT_BEHAVIOR_HOOK) == CNCT_BEHAVIOR_HOOK) return cnct;
  }
  return nullptr;
}

// Whether the ordering strictly prefers a to b.
bool Prefers(int order, const RECT& a, const RECT& b) {
  // The y axis points up, so "top down" prefers the larger top. Every case is strict: two equal
  // rectangles are never preferred to each other, which lets Sort leave an ordered list untouched.
  switch (order) {
    case E_Left_To_Right_Top_Down:
      return a.left != b.left ? a.left < b.left : a.top > b.top;
    case E_Top_Down_Right_To_Left:
      return a.top != b.top ? a.top > b.top : a.left > b.left;
    case E_Right_To_Left_Top_Down:
      return a.left != b.left ? a.left > b.left : a.top > b.top;
    case E_Left_To_Right_Bottom_Up:
      return a.left != b.left ? a.left < b.left : a.top < b.top;
    case E_Bottom_Up_Left_To_Right:
      return a.top != b.top ? a.top < b.top : a.left < b.left;
    case E_Right_To_Left_Bottom_Up:
      return a.left != b.left ? a.left > b.left : a.top < b.top;
    case E_Bottom_Up_Right_To_Left:
      return a.top != b.top ? a.top < b.top : a.left > b.left;
    default:  // E_Top_Down_Left_To_Right
      if (a.top != b.top) return a.top > b.top;
      if (a.left != b.left) return a.left < b.left;
      // Only this default order has a third key: with the same top left corner, the zone with the
      // higher bottom, that is the shorter one, comes first.
      return a.bottom > b.bottom;
  }
}

bool Overlaps(const RECT& b, const RECT& r) {
  // The rectangles must share at least the tolerance on every side to count as overlapping. With
  // r.left at 100, a neighbour ending at 104 is accepted and one ending at 105 collides.
  return b.right >= r.left + kTolerance && b.left <= r.right - kTolerance && b.bottom <= r.top - kTolerance &&
         b.top >= r.bottom + kTolerance;
}

}  // namespace

// ---------------------------------------------------------------- zones

CArbolinFemaleZonesList::CFemaleZone::CFemaleZone(const CCnct* cnct, const RECT& r)
    : connection(cnct), rect(r), serial(ZoneSerialCounter()++) {}

void CArbolinFemaleZonesList::CFemaleZone::Clear_Areas() {
  areas.clear();
  // Emptying the zone also makes it electable again, undoing an earlier Mark_Used.
  free = true;
}

// Returns the index of the new area. It leaves the free flag alone, so a zone can take several
// children until something marks it used.
int CArbolinFemaleZonesList::CFemaleZone::Insert_Area(const RECT& area) {
  try {
    areas.push_back(area);
  } catch (const std::bad_alloc&) {
    ARBOLIN_THROW(X_Function_Fails, "CArbolinFemaleZonesList::CFemaleZone::Insert_Area - Area extension failed");
  }
  return int(areas.size()) - 1;
}

// Plain zones know no redirection: the index comes back unchecked and the rectangle is not
// written. Find_Start_Area reads an unchanged index as the end of the chain.
int CArbolinFemaleZonesList::CFemaleZone::Resolve_Area(int index, RECT*) const { return index; }

void CArbolinFemaleZonesList::CRectangularFemaleZone::Clear_Areas() {
  CFemaleZone::Clear_Areas();
  area_map.clear();
}

// Keeps area_map in step with areas. Each new entry holds its own index, which means "not
// redirected" until Redirect_Area changes it.
int CArbolinFemaleZonesList::CRectangularFemaleZone::Insert_Area(const RECT& area) {
  const int index = CFemaleZone::Insert_Area(area);
  try {
    area_map.push_back(index);
  } catch (const std::bad_alloc&) {
    ARBOLIN_THROW(X_Function_Fails, "CArbolinFemaleZonesList::CRectangularFemaleZone::Insert_Area - fails");
  }
  return index;
}

// Follows a single redirection and hands out the rectangle of the target, not of the index asked
// for. With area_map {1, 1}, index 0 resolves to 1 and index 1 to itself. Walking a longer chain
// is left to Find_Start_Area.
int CArbolinFemaleZonesList::CRectangularFemaleZone::Resolve_Area(int index, RECT* out) const {
  if (index < 0 || std::size_t(index) >= area_map.size()) AfxThrowInvalidArgException();
  const int j = area_map[std::size_t(index)];
  if (j < 0 || std::size_t(j) >= areas.size()) AfxThrowInvalidArgException();
  if (out) *out = areas[std::size_t(j)];
  return j;
}

// Only the index is checked here; a target out of range shows up as an exception when Resolve_Area
// next reads the entry.
void CArbolinFemaleZonesList::CRectangularFemaleZone::Redirect_Area(int index, int target) {
  if (index < 0 || std::size_t(index) >= area_map.size()) AfxThrowInvalidArgException();
  area_map[std::size_t(index)] = target;
}

// ---------------------------------------------------------------- the list

CArbolinFemaleZonesList::CArbolinFemaleZonesList(const CSym* owner, std::uint32_t nodeIdentifier, int rotation,
                                                 const POINT* fixingPoint, const RECT* boundingRectangle)
    : symbol(owner), node_identifier(nodeIdentifier) {
  const POINT fp = fixingPoint ? *fixingPoint : POINT{};
  const RECT br = boundingRectangle ? *boundingRectangle : RECT{};
  try {
    if (owner) {
      const UINT category = GetCategory(owner);
      const int turns = QuarterTurns(rotation);
      const CListCnct* list = owner->GetListCnct(nullptr);
      POSITION pos = list->GetHead();
      CCnct* cnct = nullptr;
      while (list->GetNextCnct(pos, &cnct)) {
        const CCnctType* type = cnct->GetType();
        const DWORD behavior = type ? type->GetBehavior() : 0;
        if (!(behavior & CNCT_BEHAVIOR_FEMALE)) continue;
        RECT r{};
        cnct->GetRect(&r, 0, nullptr);
        if (!owner->IsDynamic()) {
          if (turns) {
            // Static symbols turn about their fixing point or about the centre of their bounding
            // rectangle, depending on the category. The pivot is moved to the origin for the turn
            // and back afterwards.
            const POINT pivot = arbolin::Fixing_Point_Test(category) ? fp : Centre(br);
            OffsetRect(&r, -pivot.x, -pivot.y);
            Turn(&r, turns);
            OffsetRect(&r, pivot.x, pivot.y);
          }
          // Zones are stored relative to the fixing point, so the layout only has to add the
          // father's implantation to get sheet coordinates.
          OffsetRect(&r, -fp.x, -fp.y);
          Insert(cnct, r);
          continue;
        }
        OffsetRect(&r, -fp.x, -fp.y);
        // Dynamic symbols get one fixed quarter turn first, so that the zone's length runs along x
        // when it is replaced just below. The symbol's own rotation is applied only after that.
        Turn(&r, 1);
        // The zone takes the length of the symbol as drawn: the width of its bounding rectangle
        // for an even number of quarter turns, the height for an odd one. For a rectangle 200 wide
        // and 40 high, rotation 90 gives 40.
        const std::int64_t length =
            turns % 2 == 0 ? std::llabs(std::int64_t(br.right) - br.left) : std::llabs(std::int64_t(br.top) - br.bottom);
        r.right = LONG(r.left + length);
        const bool terminal = category == 14 || (category == 28 && std::strcmp(owner->GetName(), "Terminal") == 0);
        const bool projected = (behavior & CNCT_BEHAVIOR_PROJECTION) && (behavior & E_Ponctual);
        // An ordinary dynamic symbol keeps every female connection. A terminal keeps only those
        // with hook A on an axial or segmented zone, and the projected ones.
        if (!terminal || ((behavior & CNCT_BEHAVIOR_HOOK_A) && (behavior & (E_Axial | E_Segmented))) || projected) {
          Turn(&r, turns);
          Insert(cnct, r);
        }
        // A projected connection of a terminal yields two zones. It has always passed the test
        // above, so r is already turned here, and the side to replace is chosen by the same number
        // of turns.
        if (terminal && projected) {
          RECT second = r;
          switch (turns) {
            case 0: second.left = br.right; break;
            case 1: second.bottom = br.top; break;
            case 2: second.right = br.left; break;
            default: second.top = br.bottom; break;
          }
          Insert(cnct, second);
        }
      }
    }
    // Marks that no search has run yet; the two "from last position" modes refuse to start in this
    // state.
    last_position = -1;
  } catch (...) {
    // The destructor does not run when a constructor throws, and the base array would only drop
    // the pointers, so the zones are deleted here.
    Delete_Zones();
    CLogFile::LogLine(arbolin::Format("ARBOLIN - CArbolinFemaleZonesList::CArbolinFemaleZonesList(%s) - fails to "
                                      "create female zones list",
                                      owner ? owner->GetName() : "???")
                          .c_str(),
                      0xFFFFFFFF);
    throw;
  }
}

CArbolinFemaleZonesList::~CArbolinFemaleZonesList() { Delete_Zones(); }

void CArbolinFemaleZonesList::Delete_Zones() {
  // The array stores void pointers, so each one needs the cast back to be destroyed as a zone.
  // Empty slots are harmless to delete.
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CFemaleZone*>(GetAt(i));
  RemoveAll();
}

void CArbolinFemaleZonesList::Insert(const CCnct* cnct, const RECT& rect) {
  const DWORD behavior = cnct->GetType() ? cnct->GetType()->GetBehavior() : 0;
  std::unique_ptr<CFemaleZone> zone;
  try {
    // The kind bits choose the class. A kind outside these four leaves zone null and ends in the
    // exception below.
    switch (behavior & CNCT_BEHAVIOR_KIND) {
      case E_Rectangular: zone = std::make_unique<CRectangularFemaleZone>(cnct, rect); break;
      case E_Axial: zone = std::make_unique<CAxialFemaleZone>(cnct, rect); break;
      case E_Segmented:
        // The step bits count tens: a masked value of 3 gives a step of 30.
        zone = std::make_unique<CSegmentedAxialFemaleZone>(cnct, rect, int(behavior & CNCT_BEHAVIOR_STEP) * 10);
        break;
      case E_Ponctual: zone = std::make_unique<CPonctualFemaleZone>(cnct, rect); break;
      default: break;
    }
  } catch (...) {
    ARBOLIN_THROW(X_Memory_Use, "CArbolinFemaleZones::Insert - Zone instantiation failed");
  }
  if (!zone) ARBOLIN_THROW(X_Memory_Use, "CArbolinFemaleZones::Insert - NULL pointer");
  try {
    Add(zone.get());
  } catch (CException* e) {
    // MFC exceptions caught by pointer must be released with Delete() before another one is
    // thrown.
    e->Delete();
    ARBOLIN_THROW(X_Memory_Use, "CArbolinFemaleZones::Insert - CMemoryException exception");
  }
  // Ownership passes to the array only once Add has succeeded; until then the unique_ptr frees the
  // zone on any exception.
  zone.release();
}

// Checked access used by the methods that take a zone index: a bad index or an empty slot throws
// instead of returning null.
CArbolinFemaleZonesList::CFemaleZone* CArbolinFemaleZonesList::Zone(int index) const {
  if (index < 0 || index >= GetSize() || !GetAt(index)) AfxThrowInvalidArgException();
  return static_cast<CFemaleZone*>(GetAt(index));
}

bool CArbolinFemaleZonesList::Is_Compatible(const CFemaleZone* zone, const CCnct* hook) const {
  // A child without hook fits nowhere; the zone library never sees a null.
  if (!hook || !zone->connection) return false;
  const CTypeZone zoneType(zone->connection);
  const CTypeZone hookType(hook);
  return zoneType.IsCompatible(&hookType) == 1;
}

// A selection sort in place that moves empty slots to the end. It changes zone indices, so an
// index from one search may name another zone after a search with a different order; the serial
// stays with the zone. Sorting again in the same order swaps nothing, which is what allows a
// search to resume from last_position.
void CArbolinFemaleZonesList::Sort(int order) {
  const INT_PTR n = GetSize();
  for (INT_PTR i = 0; i + 1 < n; ++i) {
    INT_PTR best = i;
    for (INT_PTR j = i + 1; j < n; ++j) {
      const auto* candidate = static_cast<CFemaleZone*>(GetAt(j));
      const auto* current = static_cast<CFemaleZone*>(GetAt(best));
      if (candidate && (!current || Prefers(order, candidate->rect, current->rect))) best = j;
    }
    if (best != i) {
      void* keep = GetAt(i);
      SetAt(i, GetAt(best));
      SetAt(best, keep);
    }
  }
}

// Sorts the zones, then walks them from the start position and returns the first free compatible
// one after the requested skips. The result stays in last_position, from which a later call can
// resume. There is no "not found" return value: running out of zones throws.
int CArbolinFemaleZonesList::Get_Compatible_Female_Zone(const CSym* child, T_Female_Zones_Rules rules) {
  const char* name = child ? child->GetName() : "???";
  const int n = int(GetSize());
  if (rules.start_mode == E_From_Last_Position_Included) {
    if (last_position < 0)
      ARBOLIN_THROW(X_Function_Fails,
                    "CArbolinFemaleZonesList::Get_Compatible_Female_Zone(%s,E_From_Last_Position_Included) without "
                    "last pos. defined",
                    name);
    if (last_position >= n)
      ARBOLIN_THROW(X_Function_Fails,
                    "CArbolinFemaleZonesList::Get_Compatible_Female_Zone(%s,E_From_Last_Position_Included) not found",
                    name);
  } else if (rules.start_mode == E_From_Last_Position_Excluded) {
    if (last_position < 0)
      ARBOLIN_THROW(X_Function_Fails,
                    "CArbolinFemaleZonesList::Get_Compatible_Female_Zone(%s,E_From_Last_Position_Excluded) without "
                    "last pos. defined",
                    name);
    // Steps past the zone returned last time. The new position is kept even if it lies beyond the
    // end and the call throws.
    ++last_position;
    if (last_position >= n)
      ARBOLIN_THROW(X_Function_Fails,
                    "CArbolinFemaleZonesList::Get_Compatible_Female_Zone(%s,E_From_Last_Position_Excluded) not found",
                    name);
  } else {
    last_position = 0;
  }
  // An order outside 0 to 7 falls back to 0.
  Sort(rules.zones_order >= 0 && rules.zones_order <= 7 ? rules.zones_order : 0);
  const CCnct* hook = MaleConnection(child);
  // Only the low byte of the flag is looked at; higher bits do not switch the counting on.
  const bool countUsed = (rules.count_already_used_zones_when_skipping & 0xFF) != 0;
  std::uint32_t counter = 0;
  for (int i = last_position; i < n; ++i) {
    last_position = i;
    const auto* zone = static_cast<CFemaleZone*>(GetAt(i));
    if (!zone || !Is_Compatible(zone, hook)) continue;
    if (counter >= rules.zones_to_skip) {
      if (zone->free) return i;
      // When used zones count as skipped, the requested place is an exact one, so finding it
      // occupied is an error. In the other cases the search goes on to the next zone.
      if (rules.zones_to_skip > 0 && countUsed)
        ARBOLIN_THROW(X_Function_Use, "CArbolinFemaleZonesList::Get_Compatible_Female_Zone selected zone is not usable");
      continue;
    }
    // Say A is used, B and C are free, all compatible, and two are to be skipped. Counting used
    // zones, A and B are skipped and C is returned. Without it only B and C count, so a further
    // free zone is needed.
    if (zone->free || countUsed) ++counter;
  }
  ARBOLIN_THROW(X_Function_Fails, "CArbolinFemaleZonesList::Get_Compatible_Female_Zone can not find compatible zone for %s",
                name);
}

// Finds the area lying furthest in direction d: 0 right, 1 left, 2 top, 5 bottom, with 3, 4, 6 and
// 7 adding a left or right tie-break for the corners. Directions 8 to 11 mean top, bottom, right
// and left among areas that strictly contain the centre line. It returns -1 and leaves out
// unwritten if none qualifies; on a full tie the earlier area stays.
int CArbolinFemaleZonesList::Select_Extreme_Area(int zoneIndex, int d, POINT c, RECT* out) const {
  const CFemaleZone* zone = Zone(zoneIndex);
  int best = -1;
  auto qualifies = [&](const RECT& a) {
    if (d >= 0 && d <= 7) return true;
    if (d == 8 || d == 9) return a.left < c.x && c.x < a.right;
    if (d == 10 || d == 11) return a.bottom < c.y && c.y < a.top;
    return false;
  };
  for (std::size_t i = 0; i < zone->areas.size(); ++i) {
    const RECT& a = zone->areas[i];
    // Until a first area qualifies there is nothing to compare with, so best has to be settled
    // before the switch is reached.
    if (best < 0) {
      if (qualifies(a)) best = int(i);
      continue;
    }
    const RECT& b = zone->areas[std::size_t(best)];
    bool replaces = false;
    switch (d) {
      case 0: replaces = a.right > b.right; break;
      case 1: replaces = a.left < b.left; break;
      case 2: replaces = a.top > b.top; break;
      case 3: replaces = a.top > b.top || (a.top == b.top && a.left < b.left); break;
      case 4: replaces = a.top > b.top || (a.top == b.top && a.right > b.right); break;
      case 5: replaces = a.bottom < b.bottom; break;
      case 6: replaces = a.bottom < b.bottom || (a.bottom == b.bottom && a.left < b.left); break;
      case 7: replaces = a.bottom < b.bottom || (a.bottom == b.bottom && a.right > b.right); break;
      case 8: replaces = qualifies(a) && a.top > b.top; break;
      case 9: replaces = qualifies(a) && a.bottom < b.bottom; break;
      case 10: replaces = qualifies(a) && a.right > b.right; break;
      case 11: replaces = qualifies(a) && a.left < b.left; break;
      default: break;
    }
    if (replaces) best = int(i);
  }
  if (best >= 0 && out) *out = zone->areas[std::size_t(best)];
  return best;
}

// Finds what the next child has to be set against. The result is either the index and rectangle of
// an existing area to extend, or -1 with a zero-width line or point on the zone's border, where a
// new area starts. Place_Area accepts both kinds of index.
int CArbolinFemaleZonesList::Find_Start_Area(int zoneIndex, int d, RECT* out) {
  const CFemaleZone* zone = Zone(zoneIndex);
  const RECT z = zone->rect;
  const POINT c = Centre(z);
  RECT a{};
  const int idx = Select_Extreme_Area(zoneIndex, d, c, &a);
  if (idx >= 0) {
    int current = idx;
    int next = zone->Resolve_Area(current, nullptr);
    // A redirected area is a full row whose successor has to be used. With area_map {1, 2, 2},
    // area 0 leads to 1 and then to 2, which points to itself and is returned.
    if (next != current) {
      // Follow the chain of redirections to the newest row; a chain never
      // loops longer than there are areas.
      for (std::size_t steps = 0; next != current && steps <= zone->areas.size(); ++steps) {
        current = next;
        next = zone->Resolve_Area(current, nullptr);
      }
      zone->Resolve_Area(current, out);
      return current;
    }
  }
  // An unknown direction has no border to start from, so the index goes back without a rectangle.
  if (d < 0 || d > 11) return idx;
  // An area is continued only if it reaches the border the children are packed from. For d = 1
  // with z.left at 0, an area starting at 0 is extended; one starting at 40 is ignored, and the
  // new area begins at the left border.
  bool used = false;
  if (idx >= 0) {
    switch (d) {
      case 0: used = a.right >= z.right; break;
      case 1: used = a.left <= z.left; break;
      case 2: used = a.top >= z.top; break;
      case 3: used = a.top > z.top || (a.top == z.top && a.left <= z.left); break;
      case 4: used = a.top > z.top || (a.top == z.top && a.right >= z.right); break;
      case 5: used = a.bottom <= z.bottom; break;
      case 6: used = a.bottom < z.bottom || (a.bottom == z.bottom && a.left <= z.left); break;
      case 7: used = a.bottom < z.bottom || (a.bottom == z.bottom && a.right >= z.right); break;
      case 8: used = a.top >= z.top; break;
      case 9: used = a.bottom <= z.bottom; break;
      case 10: used = a.right >= z.right; break;
      default: used = a.left <= z.left; break;
    }
  }
  if (used) {
    if (out) *out = a;
    return idx;
  }
  // Sides give a line across the zone, corners and centres a single point. The zero extent lets
  // the caller use the same arithmetic as for an existing area.
  RECT edge{};
  switch (d) {
    case 0: edge = RECT{z.right, z.top, z.right, z.bottom}; break;
    case 1: edge = RECT{z.left, z.top, z.left, z.bottom}; break;
    case 2: edge = RECT{z.left, z.top, z.right, z.top}; break;
    case 3: edge = RECT{z.left, z.top, z.left, z.top}; break;
    case 4: edge = RECT{z.right, z.top, z.right, z.top}; break;
    case 5: edge = RECT{z.left, z.bottom, z.right, z.bottom}; break;
    case 6: edge = RECT{z.left, z.bottom, z.left, z.bottom}; break;
    case 7: edge = RECT{z.right, z.bottom, z.right, z.bottom}; break;
    case 8: edge = RECT{c.x, z.top, c.x, z.top}; break;
    case 9: edge = RECT{c.x, z.bottom, c.x, z.bottom}; break;
    case 10: edge = RECT{z.right, c.y, z.right, c.y}; break;
    default: edge = RECT{z.left, c.y, z.left, c.y}; break;
  }
  if (out) *out = edge;
  return -1;
}

// Stores r as a new area (negative index) or in place of an existing one. It returns 0 on success,
// 1 for an overlap, and 2, 3, 4 or 5 when r sticks out at the right, left, top or bottom. Every
// test comes before the write, so a refusal leaves the zone as it was.
int CArbolinFemaleZonesList::Place_Area(int zoneIndex, int area, RECT* r, bool horizontal, bool check) {
  CFemaleZone* zone = Zone(zoneIndex);
  if (!r) AfxThrowInvalidArgException();
  const RECT z = zone->rect;
  if (check) {
    // Only the direction in which the children are lined up is limited; sticking out sideways is
    // accepted. With z.left at 0, a left side of -5 still fits and -6 returns 3.
    if (horizontal) {
      if (r->left + kTolerance < z.left) return 3;
      if (r->right - kTolerance > z.right) return 2;
    } else {
      if (r->top - kTolerance > z.top) return 4;
      if (r->bottom + kTolerance < z.bottom) return 5;
    }
  }
  // A new area is not compared with the others; the overlap test below applies to growing areas
  // only.
  if (area < 0) {
    zone->Insert_Area(*r);
    return 0;
  }
  if (std::size_t(area) >= zone->areas.size()) AfxThrowInvalidArgException();
  // The area being replaced is left out, since its old rectangle would normally collide with its
  // own enlarged version.
  if (check)
    for (std::size_t b = 0; b < zone->areas.size(); ++b)
      if (int(b) != area && Overlaps(zone->areas[b], *r)) return 1;
  zone->areas[std::size_t(area)] = *r;
  return 0;
}
