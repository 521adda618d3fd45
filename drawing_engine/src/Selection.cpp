// Selecting, unselecting, fixing and marking objects.
#include "Geometry.h"
#include "Guard.h"
#include "Hits.h"
#include "Window.h"
#include "grafex/SkSelection.h"

#include <algorithm>
#include <set>
#include <string_view>

using namespace grafex;

namespace {

// What one call changes: the area and whether it selected or unselected.
struct Change {
  // Grows with each object touched and becomes the last-changed rectangle and the area to redraw.
  RECT area{};
  WORD lastSelected = 0;
  bool unselected = false;
};

// The selection list and the flag in the entry are changed together; other code here tests only
// one of them, so they must agree.
void SelectEntryOnly(WORD offset, Change& c) {
  ObjectEntry e = ReadEntry(offset);
  SelectObjectEntry(nullptr, e.label, offset, false);
  e.selected = 1;
  WriteEntry(offset, e);
  RectUnion(c.area, ObjectRect(e));
}

// The record's first byte is the group's state, and 1 makes the redraw frame the group. Members
// whose label finds no object are skipped, as are those already selected, which would otherwise be
// listed twice.
void SelectMembers(WORD recordOffset, Change& c) {
  Block(kMObjects).SetU8(recordOffset, 1);
  const MObjectHead m = ReadMObject(recordOffset);
  for (WORD i = 0; i < m.count; ++i) {
    const WORD o = FindObject(MemberLabel(recordOffset, i));
    if (o != SK_NOLABEL && !ReadEntry(o).selected) SelectEntryOnly(o, c);
  }
}

// The descendants of a multi-object, in the order the passes find them.
std::vector<WORD> Descendants(WORD label) {
  // A child may stand before its parent in the table, so passes repeat until one adds nothing.
  // With C (parent B) stored before B (parent A), starting from A, the first pass finds B, the
  // second C and the third ends the loop. The set also stops a cycle of parents from looping for
  // ever. The result holds record offsets, not labels, and leaves out the starting group.
  std::set<WORD> set{label};
  std::vector<WORD> found;
  for (bool added = true; added;) {
    added = false;
    ForEachMObject([&](WORD o, const MObjectHead& m) {
      if (m.label != 0 && m.state != SK_STATE_DESTROYED && set.count(m.parent) && !set.count(m.label)) {
        set.insert(m.label);
        found.push_back(o);
        added = true;
      }
    });
  }
  return found;
}

// Selecting one object selects its group and every group below it.
void SelectOne(WORD offset, Change& c) {
  SelectEntryOnly(offset, c);
  const ObjectEntry e = ReadEntry(offset);
  // Set here and not in the member loops, so that the caller gets the label of the object chosen,
  // not that of a group member drawn in with it.
  c.lastSelected = e.label;
  if (!e.owner) return;
  const WORD owner = FindMObject(e.owner);
  if (owner == SK_NOLABEL) return;
  SelectMembers(owner, c);
  for (WORD d : Descendants(e.owner)) SelectMembers(d, c);
}

// The mirror of SelectEntryOnly: list and flag change together, and the area grows because the old
// frame has to be redrawn.
void UnselectEntryOnly(WORD offset, Change& c) {
  ObjectEntry e = ReadEntry(offset);
  RemoveFromSelection(e.label);
  e.selected = 0;
  WriteEntry(offset, e);
  RectUnion(c.area, ObjectRect(e));
}

// The group's state goes back to 0 and the first run of selection entries
// whose objects it owns leaves the selection.
void UnselectGroup(WORD recordOffset, Change& c) {
  const MObjectHead m = ReadMObject(recordOffset);
  // Only the selected state is reset; a destroyed group keeps its state.
  if (m.state == 1) Block(kMObjects).SetU8(recordOffset, 0);
  bool inRun = false;
  for (auto [label, o] : SelectionEntries()) {
    (void)o;
    // With 4, 7, 8, 5, 9 selected and 7, 8 and 9 owned by the group, 7 and 8 leave, 5 ends the run
    // and 9 stays selected.
    const WORD at = FindObject(label);
    const bool owned = at != SK_NOLABEL && ReadEntry(at).owner == m.label;
    if (owned) UnselectEntryOnly(at, c), inRun = true;
    else if (inRun) break;
  }
}

void UnselectOne(WORD offset, Change& c, bool withDescendants) {
  UnselectEntryOnly(offset, c);
  // Lets SK_GetObject report a change when nothing was newly selected.
  c.unselected = true;
  const ObjectEntry e = ReadEntry(offset);
  if (!e.owner) return;
  const WORD owner = FindMObject(e.owner);
  if (owner == SK_NOLABEL) return;
  UnselectGroup(owner, c);
  if (withDescendants)
    for (WORD d : Descendants(e.owner)) UnselectGroup(d, c);
}

bool Fixed(const ObjectEntry& e) { return e.state == SK_STATE_FIXED; }

// Modes '#' and '%': repeated clicks at one point go up through the objects
// there, wrapping round; '%' stops at the first unselected object hit.
void SelectAtPoint(const std::vector<WORD>& walk, POINT p, bool firstOnly, bool toggle, bool clearFirst,
                   HWND window, Change& c, bool& cleared) {
  const HitTester tester;
  // Wider than an offset, so that -1 can mean none while offset 0 remains a valid candidate.
  long candidate = -1;
  const auto select = [&](WORD o) {
    // Clearing waits until an object has been chosen, because the walk needs the old selection to
    // know where the last click stopped.
    if (clearFirst) ClearSelection(window), cleared = true;
    // Read again, since the object may have been cleared or changed with its group since the walk
    // saw it.
    if (!ReadEntry(o).selected) SelectOne(o, c);
  };
  // Take ungrouped A, B and C from top to bottom under the point, with '#'. With none selected,
  // each replaces the candidate and C is selected. The next click meets A and B first, unselects C
  // and selects B; the one after selects A. Then A is unselected as the first hit, the walk runs
  // on to the bottom and C is selected again.
  for (WORD o : walk) {
    const ObjectEntry e = ReadEntry(o);
    if (Fixed(e) || !tester.Hits(e, p)) continue;
    // With toggle only the topmost object hit counts, and the walk ends there.
    if (toggle) {
      if (e.selected) UnselectOne(o, c, false);
      else select(o);
      return;
    }
    if (!e.selected) {
      candidate = o;
      if (firstOnly) break;
      continue;
    }
    UnselectOne(o, c, false);
    if (candidate >= 0) {
      select(static_cast<WORD>(candidate));
      return;
    }
    // Selected but with nothing above it: it stays the candidate, so an object alone at the point
    // is selected again.
    candidate = o;
  }
  if (candidate >= 0) select(static_cast<WORD>(candidate));
}

}  // namespace

WORD SK_GetObject(HMGU container, BYTE mode, HWND window, POINT* point, RECT* rect, WORD label, BYTE layer,
                  int clearFirst, int toggle) {
  return WithContainer<WORD>(container, 0, [&]() -> WORD {
    if (mode == 0 || std::string_view("!\"#$%&*").find(static_cast<char>(mode)) == std::string_view::npos)
      Raise(SK_ERR_OPTION);
    if ((mode == '#' || mode == '%') && !point) Raise(SK_ERR_OPTION);
    if ((mode == '$' || mode == '&') && !rect) Raise(SK_ERR_OPTION);
    bool cleared = false;
    // The two point modes do their own clearing in SelectAtPoint.
    if (clearFirst && mode != '#' && mode != '%') ClearSelection(window), cleared = true;
    Change c;
    if (mode == '!' || mode == '%' || mode == '&' || mode == '*') c.area = HeaderRect(hdr::kSelRect);
    switch (mode) {
      case '!':
        for (WORD o : TopmostFirst()) {
          // Entries are read inside the loop because selecting one object may already have
          // selected later ones through their group.
          const ObjectEntry e = ReadEntry(o);
          if (!e.selected && e.state != SK_STATE_FIXED && e.state != SK_STATE_TEMPORARY) SelectOne(o, c);
        }
        break;
      case '"': {
        const WORD o = FindObject(label);
        if (o == SK_NOLABEL || Fixed(ReadEntry(o))) break;
        if (!ReadEntry(o).selected) SelectOne(o, c);
        // The label is reported even if the object was selected before, so the caller sees
        // success.
        c.lastSelected = label;
        break;
      }
      case '#': SelectAtPoint(TopmostFirst(), *point, false, false, clearFirst, window, c, cleared); break;
      case '%': SelectAtPoint(TopmostFirstOnLayer(layer), *point, true, toggle, clearFirst, window, c, cleared); break;
      case '$':
      case '&':
        for (WORD o : mode == '$' ? TopmostFirst() : TopmostFirstOnLayer(layer)) {
          const ObjectEntry e = ReadEntry(o);
          if (Fixed(e) || !RectInRect(*rect, ObjectRect(e))) continue;
          if (toggle) {
            // Grouped objects are left out of toggling: the first member would select the whole
            // group and the second, by then selected, would unselect it again.
            if (e.owner) continue;
            if (e.selected) UnselectOne(o, c, false);
            else SelectOne(o, c);
          } else if (!e.selected) {
            SelectOne(o, c);
          }
        }
        break;
      case '*':
        for (WORD o : TopmostFirstOnLayer(layer)) {
          const ObjectEntry e = ReadEntry(o);
          if (!e.selected && !Fixed(e)) SelectOne(o, c);
        }
        break;
    }
    // The label of the last object selected, 1 if objects were only unselected, 0 if nothing
    // changed.
    const WORD result = c.lastSelected ? c.lastSelected : c.unselected ? 1 : 0;
    if (result) SelectionRect();
    // Reached by a point mode that selected nothing: a click on an empty place still clears the
    // selection.
    if (clearFirst && !cleared) ClearSelection(window);
    SetHeaderRect(hdr::kLastChanged, c.area);
    if (result) InvalidateArea(window, c.area);
    return result;
  });
}

int SK_SetObject(HMGU container, BYTE mode, HWND window, POINT* point, RECT* rect, WORD label, BYTE layer) {
  return WithContainer(container, 0, [&] {
    Change c;
    if (mode == '!') {
      // Returns before the common ending, so the last-changed rectangle is not written here.
      ClearSelection(window);
      return 1;
    }
    if (mode == '"') {
      const WORD o = FindObject(label);
      if (o != SK_NOLABEL && ReadEntry(o).selected) UnselectOne(o, c, true);
    } else if (mode >= '#' && mode <= '&') {
      // Tested before the pointers, so with nothing selected a null point or rectangle gives 0 and
      // does not raise.
      if (Used(kSelection) == 0) return 0;
      if ((mode == '#' || mode == '%') && !point) Raise(SK_ERR_OPTION);
      if ((mode == '$' || mode == '&') && !rect) Raise(SK_ERR_OPTION);
      const HitTester tester;
      for (auto [l, recorded] : SelectionEntries()) {
        (void)recorded;
        const WORD o = FindObject(l);
        if (o == SK_NOLABEL) continue;
        const ObjectEntry e = ReadEntry(o);
        if (!e.selected) continue;  // left the selection with its group
        if ((mode == '%' || mode == '&') && ObjectLayer(e) != layer) continue;
        if (mode == '#' || mode == '%') {
          if (!tester.Hits(e, *point)) continue;
          UnselectOne(o, c, true);
          // A point takes out one object, the first hit in selection order; a rectangle goes on
          // through the list.
          break;
        }
        if (RectInRect(*rect, ObjectRect(e))) UnselectOne(o, c, true);
      }
    } else {
      Raise(SK_ERR_OPTION);
    }
    SelectionRect();
    SetHeaderRect(hdr::kLastChanged, c.area);
    InvalidateArea(window, c.area);
    return 1;
  });
}

namespace {

int ApplyState(HMGU container, BYTE mode, BYTE state, WORD label) {
  return WithContainer(container, 0, [&] {
    // The offsets are gathered first and the states changed afterwards, in one loop shared by the
    // three modes.
    std::vector<WORD> chosen;
    if (mode == '!') {
      ForEachEntry([&](WORD o) { chosen.push_back(o); });
    } else if (mode == 'X') {
      const WORD o = FindObject(label);
      if (o != SK_NOLABEL) chosen.push_back(o);
    } else if (mode == 'V') {
      const WORD at = FindMObject(label);
      // An unknown multi-object raises, whereas an unknown object label in mode 'X' changes
      // nothing and still returns 1.
      if (at == SK_NOLABEL) Raise(SK_ERR_CAPACITY);
      const MObjectHead m = ReadMObject(at);
      if (m.state != SK_STATE_DESTROYED)
        for (WORD i = 0; i < m.count; ++i)
          if (const WORD o = FindObject(MemberLabel(at, i)); o != SK_NOLABEL) chosen.push_back(o);
    } else {
      Raise(SK_ERR_OPTION);
    }
    for (WORD o : chosen) {
      ObjectEntry e = ReadEntry(o);
      if (e.state == SK_STATE_DESTROYED) continue;
      // Any change of state here takes the object out of the selection, even a return to normal.
      if (e.selected) RemoveFromSelection(e.label), e.selected = 0;
      e.state = state;
      WriteEntry(o, e);
    }
    SelectionRect();
    return 1;
  });
}

}  // namespace

int SK_FixObjects(HMGU container, BYTE mode, int fix, WORD label) {
  return ApplyState(container, mode, fix ? SK_STATE_FIXED : SK_STATE_NORMAL, label);
}

int SK_SetTemporaryObjects(HMGU container, BYTE mode, int temporary, WORD label) {
  return ApplyState(container, mode, temporary ? SK_STATE_TEMPORARY : SK_STATE_NORMAL, label);
}

int SK_SetStateObject(HMGU container, HWND window, WORD label, BYTE state) {
  // Destroying goes through SK_DestroyObject, which counts and unlinks.
  if (state != SK_STATE_NORMAL && state != SK_STATE_FIXED && state != SK_STATE_TEMPORARY) return 0;
  return WithContainer(container, 0, [&] {
    const WORD o = FindObject(label);
    if (o == SK_NOLABEL) return 0;
    ObjectEntry e = ReadEntry(o);
    e.state = state;
    // Only fixing drops the object from the selection; a temporary or normal one stays selected.
    // Without a drop nothing is redrawn and the last-changed rectangle stays.
    const bool drop = e.selected && state == SK_STATE_FIXED;
    if (drop) RemoveFromSelection(e.label), e.selected = 0;
    WriteEntry(o, e);
    if (drop) {
      const RECT r = ObjectRect(e);
      SetHeaderRect(hdr::kLastChanged, r);
      InvalidateArea(window, r);
    }
    return 1;
  });
}
