/*
 * Writes a small symbol library to disk, opens it as the process's main library and offers short
 * forms for building trees on it. TestTypes and TestSymbols feed OpenTestLibrary, which a test
 * calls before NewTree; Insert then turns a NodeArgs into the long Insert_Node call and returns
 * the node's identifier. The library access is shared by the whole process, so its state is reset
 * before each case. MessageOf turns a refusal into text that a test can compare.
 */
#pragma once
// Fixtures of the layout tree's tests: a small symbol library made in the
// test's folder, opened as the main library, and trees built on it.
#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/Exceptions.h"

#include "testsupport/TestEnv.h"
#include "vostic/TestLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arbolintest {

// Compares the edges as stored, without normalizing: two rectangles with top and bottom exchanged
// are different.
inline bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Rectangles are given as left, top, right, bottom with y growing upwards, so top is the larger
// number. The default type is that of ordinary symbols; Sheet passes 0x02 instead.
inline vostic::TestSymbol Symbol(const char* name, UINT category, RECT drawing, std::vector<vostic::TestCnct> cncts,
                                 DWORD type = 0x04) {
  vostic::TestSymbol s;
  s.name = name, s.category = category, s.drawing = drawing, s.cncts = std::move(cncts), s.type = type;
  return s;
}

// Makes a numeric attribute: the `word` flag marks that `value` counts. Text leaves the flag alone
// and sets a position.
inline vostic::TestAtt Word(const char* model, long value) {
  vostic::TestAtt a;
  a.model = model, a.word = true, a.value = value;
  return a;
}

inline vostic::TestAtt Text(const char* model, POINT pos) {
  vostic::TestAtt a;
  a.model = model, a.pos = pos;
  return a;
}

// The hook of every child and the zone types of every kind.
inline std::vector<CCnctType> TestTypes() {
  std::vector<CCnctType> types;
  for (auto [name, behavior] : std::vector<std::pair<const char*, DWORD>>{
           {"AX", 0x20020000}, {"RC", 0x20010000}, {"SG", 0x2004000A}, {"PC", 0x20080000}}) {
    // Each of the four zone types accepts the hook named HOOK and no other. A symbol whose
    // connector is OTHER, such as NOHOOK, therefore finds no zone that lists its hook, although
    // both hook types have the same behavior word.
    CCnctType zone(name, behavior);
    zone.AddAcceptedHook("HOOK");
    types.push_back(zone);
  }
  types.emplace_back("HOOK", 0x11000000);
  types.emplace_back("OTHER", 0x11000000);
  types.emplace_back("ZONEDIT", 0);
  return types;
}

// The ZONEDIT rectangle lies inside the sheet: for 4200 by 2970 it runs from 100 to 4100 across
// and from 400 up to 2870.
inline vostic::TestSymbol Sheet(const char* name, LONG w, LONG h) {
  vostic::TestSymbol s = Symbol(name, 32, {0, h, w, 0}, {{"ZONEDIT", {100, h - 100, w - 100, 400}, {}}}, 0x02);
  s.atts = {Word("PAGE_W", w), Word("PAGE_H", h)};
  return s;
}

// A child of width w and height h fixed at its left end, middle height.
inline vostic::TestSymbol Child(const char* name, LONG w, LONG h = 100, UINT category = 2) {
  // Width 60 and height 100 give the drawing {0, 50, 60, -50} and the hook {0, 10, 60, -10}. An
  // odd height loses one unit to the integer division: 25 gives 12 and -12.
  return Symbol(name, category, {0, h / 2, w, -h / 2}, {{"HOOK", {0, 10, w, -10}, {}}});
}

// The order matters, because attributes are added below by index. ZONES3 and TIES differ in where
// their AX zones lie: TIES has three zones with the same top left corner, two of them identical.
inline std::vector<vostic::TestSymbol> TestSymbols() {
  std::vector<vostic::TestSymbol> s = {
      Sheet("PgVisuH", 4200, 2970),
      Sheet("PgVisuV", 2970, 4200),
      Symbol("HAX", 15, {0, 100, 1000, -100}, {{"AX", {0, 10, 1000, -10}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("VAX", 15, {0, 1000, 40, 0}, {{"AX", {0, 1000, 20, 0}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("TWO", 15, {0, 100, 1000, -300},
             {{"AX", {0, 10, 300, -10}, {}}, {"AX", {0, -200, 300, -220}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("RECT", 15, {0, 1000, 1000, 0}, {{"RC", {0, 1000, 1000, 0}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("SEGH", 15, {0, 100, 1000, -100}, {{"SG", {0, 10, 1000, -10}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("TWORC", 15, {0, 1000, 1100, 0},
             {{"RC", {0, 100, 50, 0}, {}}, {"RC", {100, 1000, 1100, 0}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("ZONES3", 15, {0, 100, 150, 40},
             {{"AX", {0, 100, 50, 90}, {}}, {"AX", {100, 100, 150, 90}, {}}, {"AX", {0, 50, 50, 40}, {}}}),
      Symbol("TIES", 15, {0, 100, 150, 40},
             {{"AX", {0, 100, 50, 90}, {}}, {"AX", {0, 100, 50, 80}, {}}, {"AX", {0, 100, 50, 80}, {}}}),
      Symbol("PONC", 15, {0, 100, 1000, -100}, {{"PC", {200, 50, 210, 40}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Child("C100", 100),
      Child("C60", 60),
      Child("C400", 400),
      Child("C700", 700),
      Symbol("V100", 2, {0, 50, 20, -50}, {{"HOOK", {0, 10, 20, -10}, {}}}),
      Symbol("V60", 2, {0, 30, 20, -30}, {{"HOOK", {0, 10, 20, -10}, {}}}),
      Symbol("NOHOOK", 2, {0, 50, 100, -50}, {{"OTHER", {0, 10, 100, -10}, {}}}),
      Symbol("BIG1003", 2, {0, 50, 1003, -50}, {{"HOOK", {0, 10, 1003, -10}, {}}}),
      Symbol("NINECHARS", 2, {0, 50, 100, -50}, {{"HOOK", {0, 10, 100, -10}, {}}}),
  };
  // The two dynamic symbols have an empty hook at the origin and take their length from the
  // insertion.
  vostic::TestSymbol dyn = Symbol("DYN", 16, {0, 0, 50, -100}, {{"HOOK", {0, 0, 0, 0}, {}}});
  dyn.dynamic = true;
  vostic::TestSymbol terminal = Symbol("Terminal", 28, {0, 0, 50, -100}, {{"HOOK", {0, 0, 0, 0}, {}}});
  terminal.dynamic = true;
  // A symbol without connectors and without the sheet type, so it is no background.
  vostic::TestSymbol sheetLike = Symbol("NOTBG", 2, {0, 10, 10, 0}, {});
  s.push_back(dyn);
  s.push_back(terminal);
  s.push_back(sheetLike);
  // Index 11 is C100, counted from PgVisuH as 0. A symbol inserted before it would move the two
  // texts to another symbol.
  s[11].atts = {Text("FUNCNAME", {10, 60}), Text("REFMAT", {10, -60})};
  return s;
}

inline std::string TestLibraryPath() { return tvtest::Folder("bib") + "/test.bdb"; }

// Writes the test library and opens it as the main library.
// The main library a case opened, its symbols and paths are the process's:
// the next case of a shared process starts with none open.
inline const bool kLibraryResetEachCase = tvtest::ResetBeforeEachCase(&CBib_InterfaceVisu::ResetState);

// ASSERT_TRUE leaves this function alone, not the calling test; after a failed write no library is
// opened and the test goes on.
inline void OpenTestLibrary() {
  const std::string path = TestLibraryPath();
  ASSERT_TRUE(vostic::WriteTestLibrary(path, "VORTAQ", TestTypes(),
                                       {CModel("FUNCNAME", "F", 0x02, "Arial", 8), CModel("REFMAT", "R", 0x02, "Arial", 8)},
                                       TestSymbols()));
  std::vector<char> p(path.begin(), path.end());
  p.push_back('\0');
  CBib_InterfaceVisu::Open_Bib(p.data());
}

// Opens the test library again (a destroyed tree closes the main library).
inline void ReopenTestLibrary() {
  std::string path = TestLibraryPath();
  CBib_InterfaceVisu::Open_Bib(path.data());
}

// For parameters declared char*. String literals pass through here, so the callee must not write
// to them.
inline char* Mutable(const char* s) { return const_cast<char*>(s); }

// A new tree on the landscape sheet, its orientation left to the layout.
inline std::unique_ptr<CArbolinDescription> NewTree(CalqueOrientation orientation = E_Undefined_Orientation) {
  return std::make_unique<CArbolinDescription>(Mutable("Tavle 1"), Mutable("Anlegg"), orientation, Mutable(""),
                                               Mutable(""), Mutable(""));
}

inline T_Female_Zones_Rules Rules(int order = 0, int start = 0, unsigned skip = 0, int count = 0) {
  return T_Female_Zones_Rules{order, start, skip, count};
}

// Tests fill this by position, as in {"HAX", 1, 0} for symbol, x and y, so the order of the first
// fields is fixed. Left out, the rest append the node as last child without rotation.
struct NodeArgs {
  const char* symbol;
  int x = 0, y = 0;
  T_Axial_Zones_Rules axial{2, 0};
  T_Rectangular_Zones_Rules rectangular{0, 0};
  T_Female_Zones_Rules female{};
  unsigned length = 0;
  T_Rotation_Value rotation = E_Rotation_0;
  T_Rotation_Value descendants = E_Rotation_0;
  T_Insertion_Location location = E_Last_In_Childs;
};

// The texts "F" and "R" are the same for all nodes; tests vary what NodeArgs holds.
inline std::uint32_t Insert(CArbolinDescription& tree, std::uint32_t father, const NodeArgs& a,
                            CArbolinSymbolDescriptionExtension* extension = nullptr) {
  return tree.Insert_Node(a.location, father, a.symbol, "F", "R", a.female, a.rectangular, a.axial, a.x, a.y, a.length,
                          a.rotation, a.descendants, false, extension, 0, 0, false, true);
}

inline NodeArgs Axial(const char* symbol, int unit, int direction, int x = 0) {
  NodeArgs a{symbol, x, 0};
  a.axial = {unit, direction};
  return a;
}

// The message of the layout-tree exception a call throws, empty for none.
template <typename F>
std::string MessageOf(F&& call) {
  // Catches the layout tree's exceptions by reference. Others, such as the CException pointers of
  // MFC, pass through to the test.
  try {
    call();
  } catch (const XExceptions& e) {
    return e.Message();
  }
  return "";
}

}  // namespace arbolintest
