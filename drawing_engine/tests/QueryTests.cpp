// Questions about objects and multi-objects, tool points, grouping and
// ungrouping, and the engine's error box.
#include "EngineTestSupport.h"
#include "Lists.h"
#include "Window.h"
#include "win32/WinMessageBox.h"

#include <array>

using namespace grafextest;
using namespace grafex;

namespace {

using Entry = std::array<WORD, 4>;

// The entries of a list the engine filled; the list is freed.
std::vector<Entry> Entries(tagBLOCK& list) {
  std::vector<Entry> out;
  if (list.handle) {
    const grafex::Bytes b(EngineLock(list.handle), EngineSize(list.handle));
    // Each entry is four words, eight bytes, and only the used part is read: 24 used bytes give
    // three entries even if the block is larger.
    for (std::size_t o = 0; o + 8 <= list.used; o += 8) out.push_back({b.U16(o), b.U16(o + 2), b.U16(o + 4), b.U16(o + 6)});
    SK_GlobalFree(list.handle);
  }
  list = tagBLOCK{};
  return out;
}

// A multi-object of the objects with the labels.
WORD Group(HMGU d, std::initializer_list<WORD> members, WORD kind = 0, WORD parent = 0, int select = 0) {
  tagBLOCK list{};
  for (WORD m : members) AddToList(list, SK_KIND_OBJECT, m, 0, 0);
  // Label 0 asks for a new record; the call writes the label it gave back through the reference,
  // and Group answers 0 if the call fails.
  WORD label = 0;
  const int ok = SK_SetMObject(d, label, &list, kind, parent, select, nullptr);
  if (list.handle) SK_GlobalFree(list.handle);
  return ok ? label : 0;
}

WORD Owner(HMGU d, WORD label) {
  WORD owner = 0;
  // The entry functions take no drawing, so the lookup runs inside the one given.
  Inside(d, [&] { owner = ReadEntry(FindObject(label)).owner; });
  return owner;
}

void Select(HMGU d, WORD label, int clearFirst = 0) {
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, label, 0, clearFirst, 0);
}

// First words of the expected entries. An object entry then holds its label, a third word and its
// owner; a multi-object entry its label, its kind and its parent.
constexpr WORD X = SK_KIND_OBJECT, V = SK_KIND_MOBJECT;

}  // namespace

TEST(Queries, SelectedListsObjectsAndMultiObjectsByTheirFlags) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 10}), b = Line(d, {20, 0}, {30, 10}), c = Line(d, {40, 0}, {50, 10});
  const WORD g = Group(d, {a, b}, 5, 0, 1);
  // Object c is selected after the group, because making a group with the select flag clears the
  // earlier selection.
  Select(d, c);
  struct Case {
    WORD withObjects, mask;
    std::vector<Entry> expected;
  };
  // The mask is tested bit by bit against the kind of the multi-object: 5 is binary 101, so mask 4
  // lists the group and mask 2 does not. Objects depend only on the first flag.
  for (const Case& k : {Case{0, 0xFFFF, {{V, g, 5, 0}}},
                        Case{1, 0, {{X, a, 0, g}, {X, b, 0, g}, {X, c, 0, 0}}},
                        Case{0, 2, {}},
                        Case{1, 4, {{X, a, 0, g}, {X, b, 0, g}, {X, c, 0, 0}, {V, g, 5, 0}}}}) {
    tagBLOCK list{};
    const WORD n = SK_GetSetSelected(d, k.withObjects, k.mask, &list);
    EXPECT_EQ(k.expected, Entries(list)) << k.withObjects << "/" << k.mask;
    EXPECT_EQ(k.expected.size(), n);
  }
}

TEST(Queries, GetSetAtAPointListsTheOwnerWhenItsKindMatches) {
  Drawing d;
  Line(d, {0, 100}, {100, 100});
  const WORD member = Line(d, {0, 0}, {100, 0});
  const WORD g = Group(d, {member}, 5, 9);
  POINT on{50, 0};
  struct Case {
    WORD kind;
    std::vector<Entry> expected;
  };
  // Here the kind is compared as a whole: 3 shares a bit with 5, yet the owner is left out. A kind
  // of 0 sets no condition and lets the owner through.
  for (const Case& k : {Case{3, {{X, member, 89, g}}}, Case{0, {{X, member, 89, g}, {V, g, 5, 9}}},
                        Case{5, {{X, member, 89, g}, {V, g, 5, 9}}}}) {
    tagBLOCK list{};
    EXPECT_EQ(k.expected.size(), SK_GetSet(d, '#', &on, nullptr, 0, k.kind, &list));
    EXPECT_EQ(k.expected, Entries(list)) << k.kind;
  }
  POINT off{50, 50};
  tagBLOCK list{};
  EXPECT_EQ(0, SK_GetSet(d, '#', &off, nullptr, 0, 0, &list));
  EXPECT_EQ(0, SK_GetSet(d, '?', &on, nullptr, 0, 0, &list));
}

TEST(Queries, AnOwnerIsListedEvenWhenAnObjectCarriesItsLabel) {
  Drawing d;
  const WORD member = Line(d, {0, 0}, {100, 0});
  const WORD g = Group(d, {member}, 5);
  ASSERT_EQ(member, g);  // objects and multi-objects count from 1 each
  POINT on{50, 0};
  tagBLOCK list{};
  EXPECT_EQ(2, SK_GetSet(d, '#', &on, nullptr, 0, 0, &list));
  // The two entries share a label and differ in kind, so a duplicate check on the label alone
  // would lose the owner.
  EXPECT_EQ((std::vector<Entry>{{X, member, 89, g}, {V, g, 5, 0}}), Entries(list));
}

TEST(Queries, GetSetInARectangleListsEveryObjectInsideAndEachOwnerOnce) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 10}), b = Line(d, {20, 0}, {30, 10});
  Line(d, {0, 0}, {300, 300});  // reaches outside
  const WORD g = Group(d, {a, b}, 2);
  // R takes left, top, right and bottom, and top is the larger y. The line to {300, 300} starts
  // inside this box but ends outside, so it is not listed.
  RECT box = R(-5, 50, 50, -5);
  tagBLOCK list{};
  EXPECT_EQ(3, SK_GetSet(d, '$', nullptr, &box, 0, 0, &list));
  // Topmost first: the later line, then its owner, then the earlier one.
  EXPECT_EQ((std::vector<Entry>{{X, b, 89, g}, {V, g, 2, 0}, {X, a, 89, g}}), Entries(list));
}

TEST(Queries, GetSetByLabelGivesTheOwnerRecordWhateverItsKind) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 10});
  const WORD loose = Line(d, {0, 0}, {20, 20});
  const WORD g = Group(d, {a}, 7, 3);
  tagBLOCK list{};
  EXPECT_EQ(1, SK_GetSet(d, 'W', nullptr, nullptr, a, 1, &list));
  EXPECT_EQ((std::vector<Entry>{{V, g, 7, 3}}), Entries(list));
  EXPECT_EQ(0, SK_GetSet(d, 'W', nullptr, nullptr, loose, 0, &list));
  EXPECT_EQ(0, SK_GetSet(d, 'W', nullptr, nullptr, 900, 0, &list));  // outside the labels: error 13
  EXPECT_EQ(nullptr, list.handle);
}

TEST(Queries, LabelOfMultiObjectAtAPointStopsAtAFixedObjectOfItsLayer) {
  Drawing d;
  const WORD grouped = Line(d, {0, 0}, {100, 0});
  const WORD g = Group(d, {grouped});
  POINT on{50, 0};
  EXPECT_EQ(g, SK_GetLabelMObject(d, &on));
  const WORD cover = Line(d, {0, 0}, {100, 0});  // above it, no owner: passed over
  EXPECT_EQ(g, SK_GetLabelMObject(d, &on));
  // Fixing the covering line turns it from one that is passed over into one that ends the search,
  // so the group below is no longer reached.
  ASSERT_EQ(1, SK_SetStateObject(d, nullptr, cover, SK_STATE_FIXED));
  EXPECT_EQ(0, SK_GetLabelMObject(d, &on));
  EXPECT_EQ(0, SK_GetLabelMObject(d, nullptr));
}

TEST(Queries, SonsParentsMembersRectangleAndLayerOfMultiObjects) {
  Drawing d;
  SetDefaultByte(d, 10, 4);
  const WORD a = Line(d, {0, 0}, {10, 10}), b = Line(d, {20, 5}, {30, 40});
  const WORD parent = Group(d, {a}, 1);
  const WORD son1 = Group(d, {b}, 2, parent), son2 = Group(d, {b}, 3, parent);
  tagBLOCK list{};
  EXPECT_EQ(2, SK_GetSonsMob(d, parent, &list));
  EXPECT_EQ((std::vector<Entry>{{V, son1, 2, parent}, {V, son2, 3, parent}}), Entries(list));
  // Despite its name the call looks downwards: given the parent it answers the first son, and
  // given son2, which has no sons, it answers 0.
  EXPECT_EQ(son1, SK_GetParentMob(d, parent, &list));
  EXPECT_EQ((std::vector<Entry>{{V, son1, 2, parent}}), Entries(list));
  EXPECT_EQ(0, SK_GetParentMob(d, son2, &list));
  Entries(list);

  const WORD both = Group(d, {a, b});
  EXPECT_EQ(2, SK_GetObjectsMob(d, both, &list));
  EXPECT_EQ((std::vector<Entry>{{X, a, 89, both}, {X, b, 89, both}}), Entries(list));
  RECT r{};
  EXPECT_EQ(1, SK_GetRectMob(d, both, &r));
  EXPECT_EQ(R(0, 40, 30, 0), r);
  EXPECT_EQ(4, SK_GetLayerMObject(d, both));

  ASSERT_EQ(1, SK_DestroyObject(d, '"', a, nullptr));
  ASSERT_EQ(1, SK_DestroyObject(d, '"', b, nullptr));
  // With both members destroyed there is nothing to enclose: the call answers 0 and still
  // overwrites r with zeros, so the earlier rectangle does not linger.
  EXPECT_EQ(0, SK_GetRectMob(d, both, &r));
  EXPECT_EQ(R(0, 0, 0, 0), r);
  EXPECT_EQ(SK_NOLABEL, SK_GetLayerMObject(d, both));
  EXPECT_EQ(0, SK_GetObjectsMob(d, both, &list));
}

TEST(Queries, ViewListsByTypeOnVisibleLayersAndCountsWithoutFilling) {
  Drawing d;
  Line(d, {0, 0}, {10, 10});
  Shape(d, SK_RECTANGLE, {{0, 10}, {10, 0}});
  SetDefaultByte(d, 10, 2);
  const WORD hidden = Line(d, {0, 0}, {20, 20});
  BYTE layers[256];
  // The 256 layer flags are read, changed and written back whole, so only layer 2 is switched off.
  SK_GetView(d, 9, layers);
  layers[2] = 0;
  SK_SetView(d, 9, layers);
  struct Case {
    BYTE type;
    WORD layer;
    WORD count;
  };
  // '!' counts the two objects on visible layers, while '*' takes the layer by number even though
  // it is hidden. 258 is 256 + 2: cut to a byte it would match layer 2, so the count of 0 shows
  // the whole word is compared.
  for (const Case& k : {Case{SK_LINE, 0, 1}, Case{'!', 0, 2}, Case{'*', 2, 1}, Case{'*', 258, 0}, Case{SK_MOBJECT, 0, 0},
                        Case{0, 0, 0}}) {
    tagBLOCK list{};
    EXPECT_EQ(k.count, SK_GetSetView(d, k.type, k.layer, 1, &list)) << int(k.type);
    EXPECT_EQ(k.count, Entries(list).size()) << int(k.type);
  }
  tagBLOCK untouched{reinterpret_cast<HGLOBAL>(0x1234), 8, 16};
  // With the fill flag 0 the call only counts. The handle is made up, so the call must not lock,
  // free or replace it.
  EXPECT_EQ(2, SK_GetSetView(d, '!', 0, 0, &untouched));
  EXPECT_EQ(reinterpret_cast<HGLOBAL>(0x1234), untouched.handle);
  EXPECT_EQ(8, untouched.used);
  tagBLOCK one{};
  SK_GetSetView(d, '*', 2, 1, &one);
  EXPECT_EQ((std::vector<Entry>{{X, hidden, 0, 0}}), Entries(one));
}

TEST(Queries, FixedAndTemporaryListsTakeOneStateEach) {
  Drawing d;
  const WORD normal = Line(d, {0, 0}, {10, 10}), fixed = Line(d, {0, 0}, {20, 20});
  const WORD temporary = Line(d, {0, 0}, {30, 30}), destroyed = Line(d, {0, 0}, {40, 40});
  SK_SetStateObject(d, nullptr, fixed, SK_STATE_FIXED);
  SK_SetStateObject(d, nullptr, temporary, SK_STATE_TEMPORARY);
  SK_DestroyObject(d, '"', destroyed, nullptr);
  tagBLOCK list{};
  EXPECT_EQ(1, SK_GetSetFix(d, 0, &list));
  EXPECT_EQ((std::vector<Entry>{{X, normal, 89, 0}}), Entries(list));
  EXPECT_EQ(1, SK_GetSetFix(d, 1, &list));
  EXPECT_EQ((std::vector<Entry>{{X, fixed, 89, 0}}), Entries(list));
  EXPECT_EQ(1, SK_GetSetTemporary(d, 1, &list));
  EXPECT_EQ((std::vector<Entry>{{X, temporary, 89, 0}}), Entries(list));
}

TEST(ToolPoint, TheNearestCandidateWithinTheRadius) {
  Drawing d;
  Line(d, {0, 0}, {100, 0});
  Line(d, {150, 0}, {245, 0});
  Shape(d, SK_CIRCLE, {{200, 50}, {300, -50}});
  struct Case {
    POINT at;
    UINT radius;
    int found;
    SIZE offset;
  };
  // The limit is inclusive: {3, 4} lies exactly 5 from the end at {0, 0}. For {246, 0} the line
  // end is 1 away and the circle's centre, {250, 0}, is 4 away, yet the centre wins, so distance
  // alone does not decide.
  for (const Case& k : {Case{{3, 4}, 5, 1, {-3, -4}},       // the line's end at the distance itself
                        Case{{3, 4}, 4, 0, {99, 99}},       // just beyond
                        Case{{100, 0}, 0, 1, {0, 0}},       // radius 0: only a coincident one
                        Case{{101, 0}, 0, 0, {99, 99}},
                        Case{{246, 0}, 10, 1, {4, 0}},  // the circle's centre beats the nearer line end
                        Case{{98, 1}, 3, 1, {2, -1}}}) {
    SIZE offset{99, 99};
    POINT p = k.at;
    EXPECT_EQ(k.found, SK_ToolPoint(d, k.radius, &p, &offset)) << k.at.x << "," << k.at.y;
    EXPECT_EQ(k.offset.cx, offset.cx) << k.at.x << "," << k.at.y;
    EXPECT_EQ(k.offset.cy, offset.cy) << k.at.x << "," << k.at.y;
  }
}

TEST(ToolPoint, OfTwoCandidatesAtOneDistanceTheFirstMetStays) {
  Drawing d;
  Line(d, {0, 10}, {0, 50});
  Line(d, {0, -10}, {0, -50});
  POINT p{0, 0};
  SIZE offset{};
  ASSERT_EQ(1, SK_ToolPoint(d, 20, &p, &offset));
  // Both ends lie 10 away, so a later candidate must be strictly nearer to replace an earlier one;
  // the line drawn first gives +10.
  EXPECT_EQ(10, offset.cy);
  EXPECT_EQ(0, SK_ToolPoint(d, 20, nullptr, &offset));
}

TEST(MultiObjects, SetBuildsRebuildsAndRemovesARecord) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 10}), b = Line(d, {20, 5}, {30, 40}), c = Line(d, {50, 0}, {60, 10});
  Select(d, c, 1);
  const WORD g = Group(d, {a, b}, 6, 0, 1);
  ASSERT_EQ(1, g);
  EXPECT_EQ(g, Owner(d, a));
  EXPECT_EQ(g, Owner(d, b));
  EXPECT_EQ((std::vector<WORD>{a, b}), SelectedLabels(d)) << "the selection was cleared first";
  RECT r{};
  SK_GetRectMob(d, g, &r);
  EXPECT_EQ(R(0, 40, 30, 0), r);

  tagBLOCK list{};
  AddToList(list, SK_KIND_OBJECT, c, 0, 0);
  WORD label = g;
  // A known label with a list rebuilds the record under the same label. The owner word of a is not
  // reset, so that word alone does not tell whether an object is in the latest list.
  ASSERT_EQ(1, SK_SetMObject(d, label, &list, 6, 0, 0, nullptr));
  SK_GlobalFree(list.handle);
  EXPECT_EQ(g, Owner(d, c));
  EXPECT_EQ(g, Owner(d, a)) << "a former member keeps the label";
  EXPECT_EQ(0u, SelectedLabels(d).size());

  WORD unknown = 77;
  EXPECT_EQ(0, SK_SetMObject(d, unknown, nullptr, 0, 0, 0, nullptr));
  WORD none = 0;
  EXPECT_EQ(0, SK_SetMObject(d, none, nullptr, 0, 0, 0, nullptr));
  // A null list with a known label removes the record; with an unknown label or 0, as above, the
  // call answers 0.
  ASSERT_EQ(1, SK_SetMObject(d, label, nullptr, 0, 0, 0, nullptr));
  EXPECT_EQ(SK_NOLABEL, SK_GetFirstMObject(d));
}

TEST(MultiObjects, DisconnectUngroupsAndKeepsTheRecordOnlyWhenAsked) {
  for (int keep : {0, 1}) {
    Drawing d;
    const WORD a = Line(d, {0, 0}, {10, 10}), b = Line(d, {20, 5}, {30, 40});
    const WORD g = Group(d, {a, b}, 1, 0, 1);
    std::vector<RECT> invalidated;
    HWND window = reinterpret_cast<HWND>(0x10001);
    // The observer holds a reference to the vector of this round, so it is taken away again before
    // the vector goes out of scope.
    SetInvalidateObserver([&](HWND, const RECT& r) { invalidated.push_back(r); });
    ASSERT_EQ(1, SK_DisconnectMObject(d, g, window, keep));
    SetInvalidateObserver(nullptr);
    EXPECT_EQ(0, Owner(d, a));
    EXPECT_EQ(0, Owner(d, b));
    EXPECT_EQ((std::vector<WORD>{a, b}), SelectedLabels(d)) << "members keep their selection";
    EXPECT_EQ(1u, invalidated.size()) << "the selected group's area";
    EXPECT_EQ(keep ? g : SK_NOLABEL, SK_GetFirstMObject(d));
    tagBLOCK list{};
    EXPECT_EQ(0, SK_GetSetSelected(d, 0, 0xFFFF, &list)) << "no longer selected";
    EXPECT_EQ(0, SK_DisconnectMObject(d, 99, nullptr, 0));
  }
}

TEST(ShowError, ShowsTheTextOfTheIdUnderTheEngineCaption) {
  tv::ResetMessageBoxes();
  struct Case {
    WORD id;
    std::string text;
  };
  // The hex escape ends before the p, which is not a hex digit, so the string holds the single
  // byte E5.
  for (const Case& k : {Case{13, "Feil identifikator!"}, Case{6, "Kan ikke \xE5pne!"},
                        Case{20, "Grafikkprogrammets lagringskapasitet er overskredet!"}}) {
    SK_ShowError(k.id);
    const auto shown = tv::ShownMessageBoxes();
    // An assertion, not an expectation, since back() needs at least one box. Boxes are not reset
    // between cases, so the newest is the last one.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(k.text, shown.back().text);
    EXPECT_EQ("Feil i bibliotek BRISEL32", shown.back().caption);
    EXPECT_EQ(UINT{MB_ICONWARNING}, shown.back().type & MB_ICONMASK);
  }
}
