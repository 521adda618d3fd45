// Vignettes and dynamic vignettes: rules, rotations, geometry and records.
#include "arbolin/ArbolinVignette.h"

#include "PayloadRecords.h"
#include "arbolin/Exceptions.h"
#include "arbolin/SymbolCategory.h"

#include "vostic/Sym.h"

#include <numbra/Numbra.h>
#include <ostrel/FormatText.h>

#include <algorithm>
#include <memory>
#include <cstring>

using namespace arbolin;

namespace {

// Maps an angle in degrees to 0 to 3 quarter turns, negative and multiple turns included: -90
// gives -1 and then 3, 450 gives 5 and then 1. The division drops anything short of a full
// quarter, so 89 counts as 0.
int QuarterTurns(int degrees) { return ((degrees / 90) % 4 + 4) % 4; }

// The pivot is shifted onto the origin, the rectangle turned there in steps of 90 degrees and then
// shifted back. Without the two shifts the rectangle would swing round the origin instead of
// turning in place.
void TurnAbout(RECT* r, POINT pivot, int turns) {
  if (turns == 0) return;
  OffsetRect(r, -pivot.x, -pivot.y);
  for (int i = 0; i < turns; ++i) ZN_Rotate90(r);
  OffsetRect(r, pivot.x, pivot.y);
}

bool RotPmpIsOne(const CSym* sym) {
  CAtt* att = nullptr;
  if (!sym || !sym->GetListAtt()->GetAtt("RotPMP", &att)) return false;
  // The buffer starts at zero, so bytes that GetValue leaves alone count as 0 in the comparison
  // below.
  BYTE value[8] = {};
  att->GetValue(value, sizeof value, nullptr);
  // The first four bytes are joined as a little-endian number: 1, 0, 0, 0 matches, while the
  // character "1" would give 49 and does not.
  return (DWORD(value[0]) | DWORD(value[1]) << 8 | DWORD(value[2]) << 16 | DWORD(value[3]) << 24) == 1;
}

// The y axis points up here, so the top is the larger value: tops 10 and 25 with bottoms 0 and 5
// give top 25 and bottom 0. Both rectangles must already be ordered that way, with left not above
// right.
void Union(RECT& into, const RECT& r) {
  into.left = std::min(into.left, r.left);
  into.top = std::max(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::min(into.bottom, r.bottom);
}

}  // namespace

CArbolinVignette::CArbolinVignette() { Reset_Vignette_Fields(); }

CArbolinVignette::CArbolinVignette(const char* symbolName, const char* functionName, const char* materialReference,
                                   const T_Female_Zones_Rules& femaleRules,
                                   const T_Rectangular_Zones_Rules& rectangularRules,
                                   const T_Axial_Zones_Rules& axialRules, int xPosition, int yPosition,
                                   T_Rotation_Value symbolRotation, T_Rotation_Value descendantsRotation,
                                   int cumulatedRotation, int x, int y, bool notCalculated,
                                   CArbolinSymbolDescriptionExtension* ext, BYTE isCalculated, bool displayed)
    : CArbolinSymbol(symbolName, functionName, materialReference, x, y, notCalculated, ext, isCalculated, displayed) {
  fixation_election_rule = femaleRules;
  rectangular_fixation_rule = rectangularRules;
  axial_fixation_rule = axialRules;
  X_Position = xPosition;
  Y_Position = yPosition;
  symbol_rotation = symbolRotation;
  a_symbol_and_descendants_rotation = descendantsRotation;
  Cumulated_Rotation = cumulatedRotation;
  // The base constructor has set the symbol by now, so its type can be checked. A symbol that is
  // not a vignette makes construction fail, for dynamic vignettes too, as they are built through
  // this constructor.
  if (!(symbol->GetType() & SYM_TYPE_VIGNETTE)) {
    // The names are copied before Reset(), so the message does not depend on what the reset leaves
    // in the fields. Inside a constructor the call reaches this class's Reset(), even when a
    // derived object is being built.
    const std::string name = Symbol_Name();
    const std::string function = function_name;
    Reset();
    ARBOLIN_THROW(X_Bib_Use, "CArbolinVignette::CArbolinVignette(sym=%s,funcname=%s) is not a VIGNETTE", name.c_str(),
                  function.c_str());
  }
}

// Holds the defaults of the fields this class adds. They are not all zero: the second rectangular
// rule and the first axial rule start at 2. The default constructor needs only this part, as its
// base is already constructed.
void CArbolinVignette::Reset_Vignette_Fields() {
  fixation_election_rule = T_Female_Zones_Rules{};
  rectangular_fixation_rule = T_Rectangular_Zones_Rules{0, 2};
  axial_fixation_rule = T_Axial_Zones_Rules{2, 0};
  symbol_rotation = a_symbol_and_descendants_rotation = E_Rotation_0;
  X_Position = Y_Position = Cumulated_Rotation = 0;
}

void CArbolinVignette::Reset() {
  CArbolinSymbol::Reset();
  Reset_Vignette_Fields();
}

void CArbolinVignette::Reset_Calculation() {
  CArbolinSymbol::Reset_Calculation();
  Reload_Symbol();
}

bool CArbolinVignette::Turns_About_Fixing_Point() const {
  return Fixing_Point_Test(Category()) || RotPmpIsOne(symbol);
}

// The base class supplies the rectangle, and the cumulated rotation, not the symbol's own
// rotation, then turns it. At 0 quarter turns the base result stands as it is.
void CArbolinVignette::Bounding_Rectangle(RECT* out, DWORD layerMask) const {
  if (!out) return;
  CArbolinSymbol::Bounding_Rectangle(out, layerMask);
  const int turns = QuarterTurns(Cumulated_Rotation);
  if (turns == 0) return;
  // The pivot is either the fixing point or the middle of the rectangle. The middle is in whole
  // units: left 0 and right 5 give 2.
  const POINT pivot = Turns_About_Fixing_Point()
                          ? Fixing_Point()
                          : POINT{(out->left + out->right) / 2, (out->top + out->bottom) / 2};
  TurnAbout(out, pivot, turns);
}

// The point is taken relative to the turned fixing point, scaled, and then placed relative to the
// unturned one. When the category fails the fixing point test the two are the same, and the fixing
// point is simply the centre of the scaling.
void CArbolinVignette::Transform_Attribute_Point(POINT* point, const POINT* offset, float scale) const {
  if (!point) return;
  const POINT fixing = Fixing_Point();
  POINT turned = fixing;
  if (Fixing_Point_Test(Category()))
    for (int i = QuarterTurns(Rotation()); i > 0; --i) ZN_Rotate90(&turned);
  POINT p{point->x - turned.x, point->y - turned.y};
  ApplyScale(&p, scale);
  *point = POINT{p.x + fixing.x, p.y + fixing.y};
  // The offset is added after the scaling, so it is not itself scaled.
  if (offset) point->x += offset->x, point->y += offset->y;
}

// The method is const for the vignette, yet it changes the attributes of the symbol it points to.
// No symbol, or a symbol lacking an attribute, is not a failure.
bool CArbolinVignette::Set_Attribute_Angles(int rotation) const {
  if (!symbol) return true;
  for (const char* model : {"FUNCNAME", "REFMAT"}) {
    CAtt* att = nullptr;
    if (!symbol->GetListAtt()->GetAtt(model, &att)) continue;
    att->SetAngle(rotation);
    POINT pos{};
    int angle = 0;
    long format = 0;
    // Only the success of the call counts; the position, angle and format it yields are dropped.
    // On a failure the angles set so far stay set.
    if (!att->GetAttPos(&pos, &angle, &format)) return false;
  }
  return true;
}

// Joins the extents of the function name and material reference texts, both laid out at offset 0
// and scale 1. With no text at all the result is false and the output is left untouched; a null
// output just asks whether there is one.
bool CArbolinVignette::Attribute_Rectangle(RECT* out) const {
  if (!symbol) return false;
  bool any = false;
  RECT all{};
  const struct {
    const char* model;
    const char* text;
  } attributes[] = {{"FUNCNAME", function_name}, {"REFMAT", material_reference}};
  for (const auto& a : attributes) {
    const POINT origin{0, 0};
    std::unique_ptr<CFormatText> text = Attribute_Text(a.model, a.text, &origin, 1.0f);
    if (!text) continue;
    RECT r{};
    text->GetEncombreText(&r);
    // Union() compares edges by their role, so each rectangle is put in order before it is joined.
    ZN_CorrectRect(&r);
    if (any)
      Union(all, r);
    else
      all = r;
    any = true;
  }
  if (any && out) *out = all;
  return any;
}

void CArbolinVignette::Serialize_Vignette_Words(CArchive& ar) {
  // The order of this table is the record's format: eleven words, 44 bytes. Storing and loading
  // share it, so the two cannot drift apart, but moving or adding an entry changes the files. The
  // casts need the rotation enumerations to be four bytes wide.
  std::int32_t* words[] = {reinterpret_cast<std::int32_t*>(&symbol_rotation),
                           reinterpret_cast<std::int32_t*>(&a_symbol_and_descendants_rotation),
                           &X_Position,
                           &Y_Position,
                           &fixation_election_rule.zones_order,
                           &fixation_election_rule.start_mode,
                           reinterpret_cast<std::int32_t*>(&fixation_election_rule.zones_to_skip),
                           &rectangular_fixation_rule.horizontal_rule,
                           &rectangular_fixation_rule.vertical_rule,
                           &axial_fixation_rule.axial_unit,
                           &axial_fixation_rule.axial_direction};
  for (std::int32_t* word : words) {
    if (ar.IsStoring())
      ar << *word;
    else
      ar >> *word;
  }
}

void CArbolinVignette::Serialize(CArchive& ar) {
  // The symbol's record comes first and the vignette's words follow it; a dynamic vignette appends
  // its length after both.
  Serialize_Symbol_Record(ar);
  Serialize_Vignette_Words(ar);
}

// ---------------------------------------------------------------- dynamic vignettes

CArbolinDynamicVignette::CArbolinDynamicVignette() = default;

CArbolinDynamicVignette::CArbolinDynamicVignette(
    const char* symbolName, const char* functionName, const char* materialReference,
    const T_Female_Zones_Rules& femaleRules, const T_Rectangular_Zones_Rules& rectangularRules,
    const T_Axial_Zones_Rules& axialRules, int xPosition, int yPosition, std::uint32_t symbolLength,
    T_Rotation_Value symbolRotation, T_Rotation_Value descendantsRotation, int cumulatedRotation, int x, int y,
    bool notCalculated, CArbolinSymbolDescriptionExtension* ext, BYTE isCalculated, bool displayed)
    : CArbolinVignette(symbolName, functionName, materialReference, femaleRules, rectangularRules, axialRules,
                       xPosition, yPosition, symbolRotation, descendantsRotation, cumulatedRotation, x, y,
                       notCalculated, ext, isCalculated, displayed),
      length(symbolLength) {}

void CArbolinDynamicVignette::Reset() {
  CArbolinVignette::Reset();
  length = 0;
}

// Turns the rectangle a quarter about the fixing point, sets its extent along x from the length,
// and then applies the cumulated rotation about the same point.
void CArbolinDynamicVignette::Stretch_Rectangle(RECT* r) const {
  if (!r) return;
  const POINT p = Fixing_Point();
  OffsetRect(r, -p.x, -p.y);
  ZN_Rotate90(r);
  // The right edge lies half the length from the left one: left -10 and length 500 give 240. The
  // sum is unsigned, so a negative left wraps round and comes back to the right value. An odd
  // length loses its half unit, 501 counting as 250.
  r->right = LONG(std::uint32_t(r->left) + length / 2);
  for (int i = QuarterTurns(Cumulated_Rotation); i > 0; --i) ZN_Rotate90(r);
  OffsetRect(r, p.x, p.y);
}

void CArbolinDynamicVignette::Bounding_Rectangle(RECT* out, DWORD layerMask) const {
  if (!out) return;
  // The call skips CArbolinVignette on purpose: its version already applies the cumulated
  // rotation, which Stretch_Rectangle() applies too, and the rectangle would be turned twice.
  CArbolinSymbol::Bounding_Rectangle(out, layerMask);
  Stretch_Rectangle(out);
}

void CArbolinDynamicVignette::Serialize(CArchive& ar) {
  // The length must stay last: a plain vignette's record is the same up to this point, and the
  // reader picks the class before it reads.
  CArbolinVignette::Serialize(ar);
  if (ar.IsStoring())
    ar << DWORD(length);
  else
    length = arbolin::ReadWord(ar);
}
