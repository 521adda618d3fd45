// The layout tree facade: construction, rules and settings, the refusals
// while the viewer runs, preparation (layout and save) and forwarding.
#include "arbolin/Arbolin.h"

#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/Exceptions.h"

#include "vostic/Cnct.h"
#include "vostic/Sym.h"

#include <cstring>
#include <memory>

namespace {

// Turns null into an empty string, because passing null to a %s conversion or to a std::string is
// undefined.
const char* Text(const char* s) { return s ? s : ""; }

// Compares field by field, since the bytes between the fields of a struct are not defined. The
// setter uses the result to decide whether the layout has to be made again.
bool Same(const T_Female_Zones_Rules& a, const T_Female_Zones_Rules& b) {
  return a.zones_order == b.zones_order && a.start_mode == b.start_mode && a.zones_to_skip == b.zones_to_skip &&
         a.count_already_used_zones_when_skipping == b.count_already_used_zones_when_skipping;
}

}  // namespace

// Starts a tree on the default sheet for the orientation. The three rules are copied into members,
// where they serve as the defaults for later Insert_Node calls.
CArbolin::CArbolin(char* label, char* location_name, const T_Female_Zones_Rules& female,
                   const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial,
                   CalqueOrientation orientation, char* logo, char* local_library_path, char* second_text)
    : m_description(std::make_unique<CArbolinDescription>(label, location_name, orientation, logo,
                                                          local_library_path, second_text)),
      m_female(female),
      m_rectangular(rectangular),
      m_axial(axial) {}

// Starts a tree on a named sheet. No orientation is taken, because the description reads it from
// the background symbol, and it marks the sheet as imposed for the layout run.
CArbolin::CArbolin(char* label, char* location_name, const char* background, const T_Female_Zones_Rules& female,
                   const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial, char* logo,
                   char* local_library_path, char* second_text)
    : m_description(std::make_unique<CArbolinDescription>(label, location_name, background, logo,
                                                          local_library_path, second_text)),
      m_female(female),
      m_rectangular(rectangular),
      m_axial(axial) {}

// Builds the tree from a path instead of inserting a root. The rules are still needed, as defaults
// for nodes inserted afterwards.
CArbolin::CArbolin(char* path, bool read_extensions, const T_Female_Zones_Rules& female,
                   const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial)
    : m_description(std::make_unique<CArbolinDescription>(path, read_extensions)),
      m_female(female),
      m_rectangular(rectangular),
      m_axial(axial) {}

// Takes no zone rules, unlike the other constructors. The archive must be in loading mode.
CArbolin::CArbolin(CArchive& ar, bool read_extensions) {
  // Checked before the description exists, so a refused archive has not been read from.
  if (ar.IsStoring()) ARBOLIN_THROW(X_Function_Use, "CArbolin::CArbolin(CArchive) storing mode !");
  m_description = std::make_unique<CArbolinDescription>(ar, read_extensions);
}

// Defined here, where the full type of the description is known, because deleting it through its
// smart pointer needs the complete class.
CArbolin::~CArbolin() = default;

// Writes only; reading goes through the archive constructor. The bool parameter is ignored and the
// description is given true.
void CArbolin::Serialize(CArchive& ar, bool) {
  if (!ar.IsStoring()) ARBOLIN_THROW(X_Function_Use, "CArbolin::Serialize only storing mode allowed");
  m_description->Serialize(ar, true);
}

// ---------------------------------------------------------------- statics

void CArbolin::Set_BibDBPath_Key_Path(const char* key) { CBib_InterfaceVisu::Set_BibDBPath_Key_Path(key); }
void CArbolin::Set_Main_Bib_Path(const char* path) { CBib_InterfaceVisu::Set_Main_Bib_Path(path); }
void CArbolin::Open_Bib() { CBib_InterfaceVisu::Open_Bib(nullptr); }
void CArbolin::Close_Bib() { CBib_InterfaceVisu::Close_Bib(false); }
void CArbolin::Lock_Bib(CBib* bib) { CBib_InterfaceVisu::Lock_Bib(bib); }
void CArbolin::Unlock_Bib() { CBib_InterfaceVisu::Unlock_Bib(); }
// The names are kept as copies by the description: the caller's text may go.
const char* CArbolin::Get_Default_Landscape_Background() {
  return CArbolinDescription::Get_Default_Landscape_Background();
}
const char* CArbolin::Get_Default_Portrait_Background() {
  return CArbolinDescription::Get_Default_Portrait_Background();
}
void CArbolin::Set_Default_Landscape_Background(const char* name) {
  CArbolinDescription::Set_Default_Landscape_Background(name);
}
void CArbolin::Set_Default_Portrait_Background(const char* name) {
  CArbolinDescription::Set_Default_Portrait_Background(name);
}

// ---------------------------------------------------------------- changes

void CArbolin::Refuse_While_Viewer(const char* message) const {
  // The text goes through "%s" rather than as the format itself, so a percent sign in it would be
  // printed and not interpreted.
  if (m_viewerRunning) ARBOLIN_THROW(X_Function_Use, "%s", message);
}

// Common path of the three Insert_Node overloads. The variant number serves only the error texts:
// 1 for the tree's own rules, 2 for a caller's rectangular rule, 4 for a caller's axial rule. The
// female rule comes from the tree in all three cases.
std::uint32_t CArbolin::Insert(int variant, T_Insertion_Location location, std::uint32_t reference,
                               const char* symbol, const char* function_name, const char* material_reference,
                               const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial, int x,
                               int y, unsigned length, T_Rotation_Value rotation,
                               T_Rotation_Value descendants_rotation, bool hidden,
                               CArbolinSymbolDescriptionExtension* extension, bool position_imposed) {
  // The tree owns the extension from the call on, also when it is refused.
  std::unique_ptr<CArbolinSymbolDescriptionExtension> owned(extension);
  // Written out instead of using Refuse_While_Viewer, because the message carries the variant and
  // the names.
  if (m_viewerRunning)
    ARBOLIN_THROW(X_Function_Use, "CArbolin::Insert_Node(%d)(sym=%s,funcname=%s) - viewer is invoked", variant,
                  Text(symbol), Text(function_name));
  // Hidden and imposed position exclude each other: a hidden node drops its coordinates, while an
  // imposed one depends on them.
  if (hidden && position_imposed)
    ARBOLIN_THROW(X_Function_Use, "CArbolin::Insert_Node(%d)(sym=%s,funcname=%s) - unknown symbol category", variant,
                  Text(symbol), Text(function_name));
  // Decides which pair of arguments receives x and y. With x=30, y=40 a plain node passes position
  // 30,40 and implantation 0,0; an imposed one passes position 0,0 and implantation 30,40; a
  // hidden one passes zeros for both. The last two are also marked as not to be calculated.
  const bool plain = !hidden && !position_imposed;
  const int px = plain ? x : 0, py = plain ? y : 0;
  const int ix = position_imposed ? x : 0, iy = position_imposed ? y : 0;
  // The release is matched by Insert_Node of the description, which puts the pointer into its own
  // unique_ptr before its first check. So the extension has one owner throughout, and a refusal
  // there still deletes it.
  return m_description->Insert_Node(location, reference, symbol, function_name, material_reference, m_female,
                                    rectangular, axial, px, py, length, rotation, descendants_rotation, !plain,
                                    owned.release(), ix, iy, position_imposed, !hidden);
}

// Uses the tree's current rectangular and axial rules. They are read at the time of the call, so a
// later change of the defaults is not what this call passed on.
std::uint32_t CArbolin::Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                                    const char* function_name, const char* material_reference, int x, int y,
                                    unsigned length, T_Rotation_Value rotation, T_Rotation_Value descendants_rotation,
                                    bool hidden, CArbolinSymbolDescriptionExtension* extension,
                                    bool position_imposed) {
  return Insert(1, location, reference, symbol, function_name, material_reference, m_rectangular, m_axial, x, y,
                length, rotation, descendants_rotation, hidden, extension, position_imposed);
}

// Replaces the rectangular rule for this node and keeps the tree's axial rule.
std::uint32_t CArbolin::Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                                    const char* function_name, const char* material_reference,
                                    const T_Rectangular_Zones_Rules& rectangular, int x, int y, unsigned length,
                                    T_Rotation_Value rotation, T_Rotation_Value descendants_rotation, bool hidden,
                                    CArbolinSymbolDescriptionExtension* extension, bool position_imposed) {
  return Insert(2, location, reference, symbol, function_name, material_reference, rectangular, m_axial, x, y,
                length, rotation, descendants_rotation, hidden, extension, position_imposed);
}

// Replaces the axial rule for this node and keeps the tree's rectangular rule.
std::uint32_t CArbolin::Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                                    const char* function_name, const char* material_reference,
                                    const T_Axial_Zones_Rules& axial, int x, int y, unsigned length,
                                    T_Rotation_Value rotation, T_Rotation_Value descendants_rotation, bool hidden,
                                    CArbolinSymbolDescriptionExtension* extension, bool position_imposed) {
  return Insert(4, location, reference, symbol, function_name, material_reference, m_rectangular, axial, x, y,
                length, rotation, descendants_rotation, hidden, extension, position_imposed);
}

// Does not set m_relayout: the description clears its own laid-out flag when the symbol changes,
// and Prepare_Tree_For_User_Action looks at both flags.
void CArbolin::SubstituteSymbolNameForANode(std::uint32_t id, const char* symbol, const char* function_name,
                                            const char* material_reference) {
  Refuse_While_Viewer("CArbolin::SubstituteSymbolNameForANode() - viewer is invoked");
  m_description->SubstituteSymbolNameForANode(id, symbol, function_name, material_reference);
}

// Here too the description drops its laid-out state itself, so the next draw or save makes a new
// layout.
void CArbolin::DeleteNodeAndItsSons(std::uint32_t id) {
  Refuse_While_Viewer("CArbolin::DeleteNodeAndItsSons() - viewer is invoked");
  m_description->DeleteNodeAndItsSons(id);
}

void CArbolin::Set_Female_Zones_Use_Rules(const T_Female_Zones_Rules& rule) {
  Refuse_While_Viewer("CArbolin::Set_Female_Zones_Use_Rules - viewer is invoked");
  // Only the low byte of the counting flag is looked at. Counting used zones makes sense only when
  // some are skipped: flag 1 with 0 to skip is refused, flag 1 with 2 to skip is accepted.
  if ((rule.count_already_used_zones_when_skipping & 0xFF) && rule.zones_to_skip == 0)
    ARBOLIN_THROW(X_Function_Use,
                  "CArbolin::Set_Female_Zones_Use_Rules - count_already_used_zones_when_skipping set with 0 to skip");
  // An unchanged rule returns before m_relayout is set, so repeating a setting does not cost a new
  // layout.
  if (Same(rule, m_female)) return;
  m_female = rule;
  m_relayout = true;
}

void CArbolin::Set_Rectangular_Female_Zones_Use_Rules(const T_Rectangular_Zones_Rules& rule) {
  Refuse_While_Viewer("CArbolin::Set_Rectangular_Female_Zones_Use_Rules - viewer is invoked");
  // The value 2 means centring on either axis, and only one axis may be centred. Rule 2 with 1
  // passes, 2 with 2 throws. The check comes before the comparison, so a refused rule leaves the
  // stored one untouched.
  if (rule.horizontal_rule == 2 && rule.vertical_rule == 2)
    ARBOLIN_THROW(X_Function_Use,
                  "CArbolin::Set_Rectangular_Female_Zones_Use_Rules - horizontal centering used with vertical centering");
  if (rule.horizontal_rule == m_rectangular.horizontal_rule && rule.vertical_rule == m_rectangular.vertical_rule)
    return;
  m_rectangular = rule;
  m_relayout = true;
}

void CArbolin::Set_Axial_Female_Zones_Use_Rules(const T_Axial_Zones_Rules& rule) {
  Refuse_While_Viewer("CArbolin::Set_Axial_Female_Zones_Use_Rules - viewer is invoked");
  // Direction 2, centring, is accepted only together with unit 2. Direction 2 with unit 1 throws,
  // while direction 1 goes with either unit. CArbolinDescription::Insert_Node applies the same
  // condition to the rule of a single node, so the two must be changed together.
  if (rule.axial_direction == 2 && rule.axial_unit != 2)
    ARBOLIN_THROW(X_Function_Use,
                  "CArbolin::Set_Axial_Female_Zones_Use_Rules - horizontaly centered used with juxtaposition");
  if (rule.axial_unit == m_axial.axial_unit && rule.axial_direction == m_axial.axial_direction) return;
  m_axial = rule;
  m_relayout = true;
}

void CArbolin::Set_Module_Width(unsigned width) {
  Refuse_While_Viewer("CArbolin::Set_Module_Width - viewer is invoked");
  // The width is not used until Layout passes it to the description, so storing it and asking for
  // a new layout is enough.
  if (width == m_moduleWidth) return;
  m_moduleWidth = width;
  m_relayout = true;
}

void CArbolin::Set_Grid_Size_For_Door(unsigned x, unsigned y) {
  Refuse_While_Viewer("CArbolin::Set_Grid_Size_For_Door - viewer is invoked");
  // The grid is compared as a pair: a change in one direction alone is enough to call for a new
  // layout.
  if (x == m_doorGridX && y == m_doorGridY) return;
  m_doorGridX = x, m_doorGridY = y;
  m_relayout = true;
}

void CArbolin::Define_Bib_To_Use(T_Bib_To_Use choice) {
  Refuse_While_Viewer("CArbolin::Define_Bib_To_Use  - viewer is invoked");
  // Takes effect at the next layout, where the choice is turned into the description's flag for
  // using symbols loaded from the file.
  if (choice == m_bibToUse) return;
  m_bibToUse = choice;
  m_relayout = true;
}

// Callable while the viewer runs, unlike the setters above. The anchor is passed as 0,0, and the
// text counts towards the layout rectangle from the next layout run.
void CArbolin::AddTextInArbolin(std::uint32_t id, CFormatText* text, double x, double y) {
  m_description->AddTextInArbolin(id, text, x, y, 0, 0);
}
void CArbolin::ChangeLocationNameAndLabel(const char* location_name, const char* label) {
  m_description->ChangeLocationNameAndLabel(location_name, label);
}
void CArbolin::Reset_All_Nodes_As_Not_Calculated() { m_description->Reset_All_Nodes_As_Not_Calculated(); }
void CArbolin::UseSymbolLoadedFromFile(bool use) {
  if (m_description) m_description->UseSymbolLoadedFromFile(use);
}

// ---------------------------------------------------------------- reading

std::uint32_t CArbolin::Root_Identifier() { return m_description->root_identifier(); }
unsigned CArbolin::Number_Of_Nodes_In_Tree() { return m_description->number_of_nodes(); }
// The three link getters answer 0 when there is no such relative, and throw X_Function_Use when
// the identifier itself is unknown. A loop over siblings can therefore end on 0.
std::uint32_t CArbolin::First_Child_Identifier(std::uint32_t id) { return m_description->first_child_identifier(id); }
std::uint32_t CArbolin::Next_Sibling_Identifier(std::uint32_t id) { return m_description->next_sibling_identifier(id); }
std::uint32_t CArbolin::Father_Identifier(std::uint32_t id) { return m_description->father_identifier(id); }
CString CArbolin::Name_Of_Symbol(std::uint32_t id) { return m_description->Name_Of_Symbol(id); }
// Needs a laid-out tree: the description throws X_Function_Use until a layout has succeeded.
// X_Position and Y_Position, the values given at insertion, can be read at any time.
int CArbolin::X_Implantation(std::uint32_t id) { return m_description->X_Implantation(id); }
int CArbolin::Y_Implantation(std::uint32_t id) { return m_description->Y_Implantation(id); }
unsigned CArbolin::Symbol_Length(std::uint32_t id) { return m_description->Symbol_Length(id); }
int CArbolin::Cumulated_Rotation(std::uint32_t id) { return m_description->Cumulated_Rotation(id); }
int CArbolin::X_Position(std::uint32_t id) { return m_description->X_Position(id); }
int CArbolin::Y_Position(std::uint32_t id) { return m_description->Y_Position(id); }
const CSym* CArbolin::Symbol(std::uint32_t id) { return m_description->Symbol(id); }
CString CArbolin::material_reference(std::uint32_t id) { return m_description->material_reference(id); }
CArbolinSymbolDescriptionExtension* CArbolin::Description_Extension(std::uint32_t id) {
  return m_description->Description_Extension(id);
}
const T_Female_Zones_Rules& CArbolin::fixation_election_rule(std::uint32_t id) {
  return m_description->fixation_election_rule(id);
}
const T_Rectangular_Zones_Rules& CArbolin::rectangular_fixation_rule(std::uint32_t id) {
  return m_description->rectangular_fixation_rule(id);
}
const T_Axial_Zones_Rules& CArbolin::axial_fixation_rule(std::uint32_t id) {
  return m_description->axial_fixation_rule(id);
}
T_Rotation_Value CArbolin::symbol_rotation(std::uint32_t id) { return m_description->symbol_rotation(id); }
T_Rotation_Value CArbolin::a_symbol_and_descendants_rotation(std::uint32_t id) {
  return m_description->a_symbol_and_descendants_rotation(id);
}
void CArbolin::embedding_rectangle(std::uint32_t id, CRect& out) { m_description->embedding_rectangle(id, out); }
bool CArbolin::View_Is_Valid_For_Tree(unsigned view) { return m_description->is_valid_for_view(view); }

// The four edge getters each search the node and compute the rectangle again. A caller that needs
// more than one edge does better with embedding_rectangle, which fills all four at once.
long CArbolin::EmbeddingRectTop(std::uint32_t id) {
  CRect r;
  embedding_rectangle(id, r);
  return r.top;
}
long CArbolin::EmbeddingRectBottom(std::uint32_t id) {
  CRect r;
  embedding_rectangle(id, r);
  return r.bottom;
}
long CArbolin::EmbeddingRectLeft(std::uint32_t id) {
  CRect r;
  embedding_rectangle(id, r);
  return r.left;
}
long CArbolin::EmbeddingRectRight(std::uint32_t id) {
  CRect r;
  embedding_rectangle(id, r);
  return r.right;
}

namespace {

// The first connection whose type has both bits 24 and 28: the mounting point.
bool MountingPoint(const CSym* sym, POINT& out) {
  // A missing symbol counts as having no mounting point. Whenever the answer is false, out is left
  // as the caller set it.
  if (!sym) return false;
  const CListCnct* cncts = sym->GetListCnct();
  for (POSITION pos = cncts->GetHead(); pos;) {
    CCnct* cnct = nullptr;
    // A failed step or a null entry ends the search instead of being skipped, so the loop cannot
    // go on with a position that was not advanced.
    if (!cncts->GetNextCnct(pos, &cnct) || !cnct) break;
    const DWORD both = (1u << 24) | (1u << 28);
    // Comparing with the whole mask demands both bits. The mask is 0x11000000; a behaviour of
    // 0x01000000 leaves only bit 24, differs from the mask and is passed over, as is a connection
    // without a type.
    if (!cnct->GetType() || (cnct->GetType()->GetBehavior() & both) != both) continue;
    cnct->GetPoint(&out, 0, nullptr);
    return true;
  }
  return false;
}

}  // namespace

// Answers 0 when the symbol has no mounting point, which looks the same as a point at x 0. An
// unknown identifier throws instead.
long CArbolin::PointMontageX(std::uint32_t id) {
  POINT p{};
  return MountingPoint(Symbol(id), p) ? p.x : 0;
}
long CArbolin::PointMontageY(std::uint32_t id) {
  POINT p{};
  return MountingPoint(Symbol(id), p) ? p.y : 0;
}
// The description takes a CString here, so null is turned into an empty name first.
long CArbolin::GetLargeurVignette(const char* symbol) { return m_description->GetLargeurVignette(Text(symbol)); }
bool CArbolin::IsPlatineSurOssatureOuMontant(const char* symbol) {
  return m_description->IsPlatineSurOssatureOuMontant(symbol);
}
bool CArbolin::IsPorteArmoire(const char* symbol) { return m_description->IsPorteArmoire(symbol); }

// ---------------------------------------------------------------- using the tree

void CArbolin::Layout() {
  // Cleared before the attempt and not restored on failure. That loses nothing, because a failed
  // layout leaves the description not laid out, and this alone makes Prepare_Tree_For_User_Action
  // try again.
  m_relayout = false;
  // The description reports failure as false, having caught the exceptions of the run. Here that
  // becomes an exception, so no caller goes on with a tree that is not laid out.
  if (!m_description->Layout(m_moduleWidth, m_doorGridX, m_doorGridY, m_bibToUse == E_Use_Symbols_Loaded_From_File))
    ARBOLIN_THROW(X_Layout_Fails, "CArbolin::Layout fails");
}

// Brings the tree into the state that an action needs: laid out under the current settings and, on
// request, written. Layout comes first because the file is to hold the new positions. The caller's
// name goes into the error texts.
void CArbolin::Prepare_Tree_For_User_Action(const char* caller, const char* path, bool save) {
  // Two flags are needed: the description knows about changed nodes, m_relayout about changed
  // settings. Either one alone calls for a layout.
  if (!m_description->is_layouted() || m_relayout) {
    try {
      Layout();
    } catch (const X_Layout_Fails&) {
      // Thrown again to name the action that needed the layout. Exceptions of other classes pass
      // through unchanged.
      ARBOLIN_THROW(X_Layout_Fails, "Layout failed when %s", caller);
    }
  }
  if (save) {
    try {
      // A null path selects the overload without a path; it is not handed on as a name.
      if (path)
        m_description->Save(path);
      else
        m_description->Save();
    } catch (const X_File_Use&) {
      // Only file errors are reworded with the caller's name; others from the save leave as they
      // are.
      ARBOLIN_THROW(X_File_Use, "Save failed when %s", caller);
    }
  }
  // Checks the outcome through the description's own flags, so a step that returned without an
  // exception but did not reach its goal is still reported. The saved flag counts only when a save
  // was asked for.
  if (!m_description->is_layouted() || (save && !m_description->is_saved()))
    ARBOLIN_THROW(X_Function_Fails, "Prepare failed when %s", caller);
}

CRect CArbolin::layout_rectangle() {
  Refuse_While_Viewer("CArbolin::layout_rectangle  - viewer is invoked");
  // May run a complete layout, so asking for the rectangle can throw X_Layout_Fails.
  Prepare_Tree_For_User_Action("layout_rectangle", nullptr, false);
  return m_description->layout_rectangle();
}

void CArbolin::Save(const char* path, bool) {
  // With the file locked the call returns quietly, before the viewer check: there is no exception,
  // no layout and no write.
  if (m_fileLocked) return;
  Refuse_While_Viewer("CArbolin::Save - viewer is invoked");
  Prepare_Tree_For_User_Action("Save", path, true);
}

void CArbolin::Save(bool) {
  // Same order as in the overload with a path: the lock wins over the viewer refusal.
  if (m_fileLocked) return;
  Refuse_While_Viewer("CArbolin::Save - viewer is invoked");
  Prepare_Tree_For_User_Action("Save", nullptr, true);
}

void CArbolin::Draw(CDC* dc, void* handle, const CPoint& origin, float zoom, T_Pavesa_View_Type view,
                    const CRect& clip, const CRect& unused) {
  Refuse_While_Viewer("CArbolin::Draw - viewer is invoked");
  // Drawing relies on current positions, so a stale tree is laid out first. Nothing is written,
  // since save is false.
  Prepare_Tree_For_User_Action("layout_Draw", nullptr, false);
  m_description->Draw(dc, handle, origin, zoom, view, clip, unused);
}
