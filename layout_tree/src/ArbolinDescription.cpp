// The layout tree description: construction, nodes, queries and layout.
#include "arbolin/ArbolinDescription.h"

#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinNodeText.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/DrawList.h"
#include "arbolin/Exceptions.h"
#include "arbolin/LayoutProcess.h"

#include "vostic/BkGnd.h"
#include "vostic/Sym.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace {

// An inside-out rectangle in y-up terms: left and bottom at the largest int, right and top at the
// smallest. The first real rectangle merged by min and max replaces all four edges, for example
// min(2147483647, 10) gives left 10. The smallest value is written as a subtraction because
// 2147483648 does not fit an int.
const CRect kEmptyRectangle(2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647);

// A static inside a function is built on first use, so the name is ready even if it is asked for
// during the start-up of other static objects. The setter and the getter share it through the
// reference.
std::string& DefaultPortrait() {
  static std::string name = "PgVisuV";
  return name;
}

std::string& DefaultLandscape() {
  static std::string name = "PgVisuH";
  return name;
}

const char* Text(const char* s) { return s ? s : ""; }

// Rotation that a child takes over from its father. The father's own turn does not pass down, so
// it is taken out of the total and the descendants' turn is put in: cumulated 90, own 90,
// descendants 180 gives 180.
int RotationInherited(const CArbolinSymbol* payload) {
  const auto* v = dynamic_cast<const CArbolinVignette*>(payload);
  // Also catches a null payload, for which dynamic_cast gives null.
  if (!v) return 0;
  return v->Cumulated_Rotation - int(v->symbol_rotation) + int(v->a_symbol_and_descendants_rotation);
}

}  // namespace

// Copies the text; null becomes an empty name. Trees already built keep their sheet, since the
// name is read when a description is constructed.
void CArbolinDescription::Set_Default_Portrait_Background(const char* name) { DefaultPortrait() = Text(name); }
void CArbolinDescription::Set_Default_Landscape_Background(const char* name) { DefaultLandscape() = Text(name); }
// The pointer belongs to the stored string, so it is good only until the next call of the setter.
const char* CArbolinDescription::Get_Default_Portrait_Background() { return DefaultPortrait().c_str(); }
const char* CArbolinDescription::Get_Default_Landscape_Background() { return DefaultLandscape().c_str(); }

// Shared start of the two constructors that build a new tree. It refuses texts that are too long
// before changing any member, and it makes sure a library is open, which the root's symbol needs.
// It must therefore run before Insert_Root.
void CArbolinDescription::Clear(CalqueOrientation orientation, const char* logo, const char* local_library_path,
                                const char* second_text) {
  // The sheet's texts are refused whole when they do not fit, never cut.
  if (std::strlen(Text(logo)) > 254 || std::strlen(Text(second_text)) > 254 ||
      std::strlen(Text(local_library_path)) > 255)
    ARBOLIN_THROW(X_Memory_Use, "CArbolinDescription::CArbolinDescription - text too long");
  m_fileName.Empty();
  m_saved = m_backgroundImposed = m_laidOut = false;
  m_layoutRectangle = kEmptyRectangle;
  // Makes the root, which is the first node to be set, receive identifier 1. Identifier 0 stays
  // free to mean no node.
  m_tree.Restart_Identifiers();
  m_orientation = orientation;
  m_logo = Text(logo);
  m_localLibraryPath = Text(local_library_path);
  m_secondText = Text(second_text);
  // A second tree shares the main library already open.
  if (!CBib_InterfaceVisu::LockedBib() && !CBib_InterfaceVisu::OpenedBib()) CBib_InterfaceVisu::Open_Bib(nullptr);
}

CArbolinDescription::CArbolinDescription(char* label, char* location_name, CalqueOrientation orientation, char* logo,
                                         char* local_library_path, char* second_text) {
  Clear(orientation, logo, local_library_path, second_text);
  // Set before Insert_Root, so the default sheet is not looked up among symbols loaded from a
  // file.
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(false);
  Insert_Root(location_name, label, DefaultPortrait().c_str(), 0, 0, orientation, logo, second_text);
}

CArbolinDescription::CArbolinDescription(char* label, char* location_name, const char* background, char* logo,
                                         char* local_library_path, char* second_text) {
  Clear(E_Undefined_Orientation, logo, local_library_path, second_text);
  // Stays undefined when the symbol gives no format information, because portrait is looked at
  // only after GetFormatInfo succeeds.
  CalqueOrientation orientation = E_Undefined_Orientation;
  int portrait = 0;
  if (CBkGnd(CBib_InterfaceVisu::Get_Symbol(background)).GetFormatInfo(nullptr, &portrait))
    orientation = portrait ? E_Portrait : E_Landscape;
  m_orientation = orientation;
  // Has to follow Clear, which sets the flag to false. Layout hands it to the layout process.
  m_backgroundImposed = true;
  Insert_Root(location_name, label, background, 0, 0, orientation, logo, second_text);
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(false);
}

CArbolinDescription::~CArbolinDescription() {
  CBib_InterfaceVisu::Delete_Local_Symbols_Lists();
  CBib_InterfaceVisu::Close_Local_Bib(true);
  CBib_InterfaceVisu::Close_Bib(true);
  m_tree.Destroy_Children();
  m_texts.clear();
  delete m_tree.payload;
  // Nulled because m_tree is a member: its own destructor runs after this body and would otherwise
  // meet a pointer already deleted.
  m_tree.payload = nullptr;
}

// Puts the sheet into the root node that is part of the description. The two int parameters are
// ignored.
std::uint32_t CArbolinDescription::Insert_Root(const char* location_name, const char* label, const char* symbol, int,
                                               int, CalqueOrientation orientation, const char* logo,
                                               const char* second_text) {
  m_laidOut = false;
  CArbolinBackground* background = nullptr;
  // If the background cannot be made, the root is still set up, with a null payload. Code that
  // uses the root's payload must therefore allow for null, as Background() and Payload_Of do.
  try {
    background = new CArbolinBackground(location_name, label, symbol, orientation, logo, second_text);
  } catch (const XExceptions&) {
  } catch (const std::bad_alloc&) {
  }
  try {
    m_tree.Set_Node(&m_tree, background);
  } catch (const XExceptions&) {
    // The tree did not take the payload, so it still belongs to this method.
    delete background;
  }
  return m_tree.identifier;
}

// Searches the whole tree in pre-order, so the cost grows with the number of nodes. Answering 2
// stops the walk, and Walk then returns that node; with no match it returns null. 0 is answered at
// once, as it stands for no node.
C_Node* CArbolinDescription::Find_Node(std::uint32_t id) {
  if (id == 0) return nullptr;
  return Walk(&m_tree, [id](C_Node* node) { return node->identifier == id ? 2 : 0; });
}

// Null when the root has no payload or one of another class; callers have to test it.
CArbolinBackground* CArbolinDescription::Background() const {
  return dynamic_cast<CArbolinBackground*>(m_tree.payload);
}

// Finds a node or throws, naming the query that asked. The result is never null, so callers use it
// without a check.
C_Node* CArbolinDescription::Existing_Node(std::uint32_t id, const char* operation) {
  C_Node* node = Find_Node(id);
  if (!node)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::%s(node=%d) - node does not exist", operation, int(id));
  return node;
}

// Besides an unknown identifier this refuses a node without data, which can be the root when its
// background could not be made.
CArbolinSymbol* CArbolinDescription::Payload_Of(std::uint32_t id, const char* operation) {
  C_Node* node = Existing_Node(id, operation);
  if (!node->payload)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::%s(node=%d) - No data on node", operation, int(id));
  return node->payload;
}

// The vignette fields of the root's background read as a reset vignette's.
CArbolinVignette* CArbolinDescription::Vignette_Of(std::uint32_t id, const char* operation) {
  // One instance shared by all trees and calls, so what is returned here is for reading only: a
  // write would show up in later answers for other roots.
  static CArbolinVignette noVignette;
  auto* vignette = dynamic_cast<CArbolinVignette*>(Payload_Of(id, operation));
  return vignette ? vignette : &noVignette;
}

// ---------------------------------------------------------------- insertion

std::uint32_t CArbolinDescription::Insert_Node(T_Insertion_Location location, std::uint32_t reference,
                                               const char* symbol, const char* function_name,
                                               const char* material_reference, const T_Female_Zones_Rules& female_rule,
                                               const T_Rectangular_Zones_Rules& rectangular_rule,
                                               const T_Axial_Zones_Rules& axial_rule, int x, int y, unsigned length,
                                               T_Rotation_Value rotation, T_Rotation_Value descendants_rotation,
                                               bool not_calculated, CArbolinSymbolDescriptionExtension* extension,
                                               int implantation_x, int implantation_y, bool calculated,
                                               bool displayed) {
  // The tree owns the extension from here: a refusal deletes it.
  std::unique_ptr<CArbolinSymbolDescriptionExtension> owned(extension);
  // From here on sym and fn are never null, so they can go into the messages below.
  const char* sym = Text(symbol);
  const char* fn = Text(function_name);
  // The rules matter only for a node that the layout will place. For the others one combination is
  // refused: displayed but without calculated coordinates, since there would be no place to show
  // it.
  if (!not_calculated) {
    if (axial_rule.axial_direction == 2 && axial_rule.axial_unit != 2)
      ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Incorrect axial rule", sym,
                    fn);
    if (rectangular_rule.horizontal_rule == 2 && rectangular_rule.vertical_rule == 2)
      ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Incorrect rectangular rule",
                    sym, fn);
  } else if (displayed && !calculated) {
    ARBOLIN_THROW(X_Function_Use,
                  "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - incorrect calculation condition", sym, fn);
  }
  // Cleared before the reference is looked up, so a refusal further down also leaves the tree
  // marked as not saved and not laid out.
  m_saved = m_laidOut = false;
  C_Node* ref = Find_Node(reference);
  if (!ref)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Unknown referenced node", sym,
                  fn);
  if (location < E_First_In_Childs || location > E_After_Node_In_Childs)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Don't know where to insert",
                  sym, fn);
  int inherited = 0;
  // After a node, the new one becomes its sibling, so the rotation comes from the reference's
  // father. In the other two cases the reference is itself the father. The root adds no rotation.
  if (location == E_After_Node_In_Childs) {
    if (!ref->father)
      ARBOLIN_THROW(X_Function_Use,
                    "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - No parent on E_After_Node_In_Childs", sym, fn);
    if (ref->father != &m_tree) inherited = RotationInherited(ref->father->payload);
  } else if (ref != &m_tree) {
    inherited = RotationInherited(ref->payload);
  }
  // Keeps the total within 0 to 359: an inherited 270 plus an own 180 makes 450, stored as 90.
  unsigned cumulated = unsigned(inherited + int(rotation)) % 360;
  std::unique_ptr<CArbolinVignette> payload;
  try {
    if (CArbolinSymbol::Is_Dynamic_Symbol(sym)) {
      // A dynamic symbol is drawn to the given length, so 0 is refused. For other symbols the
      // length is not used.
      if (length == 0)
        ARBOLIN_THROW(X_Function_Use,
                      "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Null length for dynamic symbol", sym, fn);
      // Dynamic symbols other than those starting with "Terminal" are stored as 270 when 90 is
      // asked for. The total is moved by the same half turn to stay in step: with nothing
      // inherited 90 becomes 270, and with 180 inherited 270 becomes 450, so 90.
      if (rotation == E_Rotation_90 && std::strncmp(sym, "Terminal", 8) != 0) {
        rotation = E_Rotation_270;
        cumulated = (cumulated + 180) % 360;
      }
      payload.reset(new CArbolinDynamicVignette(sym, fn, material_reference, female_rule, rectangular_rule, axial_rule,
                                                x, y, length, rotation, descendants_rotation, int(cumulated),
                                                implantation_x, implantation_y, not_calculated, extension,
                                                calculated ? 1 : 0, displayed));
    } else {
      payload.reset(new CArbolinVignette(sym, fn, material_reference, female_rule, rectangular_rule, axial_rule, x, y,
                                         rotation, descendants_rotation, int(cumulated), implantation_x,
                                         implantation_y, not_calculated, extension, calculated ? 1 : 0, displayed));
    }
  } catch (const std::bad_alloc&) {
    // Only running out of memory is reworded here. The refusals thrown inside the try block and
    // those of the vignette constructors pass through.
    ARBOLIN_THROW(X_Memory_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Null pointer", sym, fn);
  }
  // Done before the node is linked, so a rotation that is not allowed leaves the links untouched
  // and the vignette is freed on the way out.
  if (!payload->Set_Attribute_Angles(int(cumulated)))
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Rotation not allowed", sym,
                  fn);
  // Only a plain pointer is lent: if the insertion throws, payload and owned still free the
  // vignette and the extension.
  const std::uint32_t id = Insert_Not_A_Root(location, sym, fn, reference, not_calculated, payload.get());
  // Ownership changes hands once the node is in the tree. The vignette adopts the extension first,
  // then owned lets go of it, so that it is deleted neither twice nor not at all.
  payload.release()->Adopt_Extension();
  owned.release();
  return id;
}

std::uint32_t CArbolinDescription::Insert_Not_A_Root(T_Insertion_Location location, const char* sym, const char* fn,
                                                     std::uint32_t reference, bool not_calculated,
                                                     CArbolinVignette* payload) {
  C_Node* ref = Find_Node(reference);
  if (!ref)
    ARBOLIN_THROW(X_Function_Use,
                  "CArbolinDescription::Insert_Not_A_Root(sym=%s,funcname=%s) - Unknown referenced node", sym, fn);
  auto node = std::unique_ptr<C_Node>(new (std::nothrow) C_Node);
  if (!node)
    ARBOLIN_THROW(X_Memory_Use, "CArbolinDescription::Insert_Not_A_Root(sym=%s,funcname=%s) - Null pointer", sym, fn);
  C_Node* before = nullptr;  // insert before this sibling; null: after `after`
  C_Node* after = nullptr;
  C_Node* father = nullptr;
  // With the root as reference a calculated node ignores the requested location and is sorted by
  // its position. A node inserted after a given sibling, or one that is not calculated, takes its
  // place from the location.
  if (ref == &m_tree && !not_calculated) {
    // The root's children stay in ascending y, then x.
    father = &m_tree;
    // Goes through all children even after the place is found, because a duplicate position may
    // still follow. With children at x,y 10,0 and 0,50, a new one at 20,0 goes before the second,
    // whose y is greater.
    for (C_Node* child = m_tree.first_child; child; child = child->next_sibling) {
      const auto* v = dynamic_cast<const CArbolinVignette*>(child->payload);
      if (!v) continue;
      if (v->Y_Position == payload->Y_Position && v->X_Position == payload->X_Position)
        ARBOLIN_THROW(X_Function_Use,
                      "CArbolinDescription::Insert_Not_A_Root(sym=%s,funcname=%s) - X,Y position already used", sym, fn);
      // The test on before keeps the first greater child; later ones must not replace it.
      if (!before && (v->Y_Position > payload->Y_Position ||
                      (v->Y_Position == payload->Y_Position && v->X_Position > payload->X_Position)))
        before = child;
    }
    // No greater child, so the new one goes last. With no children at all this is null too, and
    // the final branch below makes it the first child.
    if (!before) after = m_tree.Last_Child();
  } else if (location == E_First_In_Childs) {
    father = ref;
    before = ref->first_child;
  } else if (location == E_Last_In_Childs) {
    father = ref;
    after = ref->Last_Child();
  } else if (location == E_After_Node_In_Childs) {
    // Insert_Node has already refused a reference without a father, and the depth below is
    // computed from it.
    father = ref->father;
    after = ref;
  } else {
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Insert_Node(sym=%s,funcname=%s) - Don't know where to insert",
                  sym, fn);
  }
  // Can throw when the identifiers are used up, so it comes before any link of the tree is
  // changed.
  m_tree.Set_Node(node.get(), payload);
  C_Node* n = node.release();
  n->father = father;
  n->depth = father->depth + 1;
  // The old previous sibling must be read before before->previous_sibling is overwritten.
  // Otherwise the left neighbour would not learn about the new node, and a forward walk would miss
  // it.
  if (before) {
    n->next_sibling = before;
    n->previous_sibling = before->previous_sibling;
    if (before->previous_sibling) before->previous_sibling->next_sibling = n;
    before->previous_sibling = n;
    // The new node now stands first, so the father must point to it.
    if (father->first_child == before) father->first_child = n;
  } else if (after) {
    n->previous_sibling = after;
    // Takes over the old next link before it is replaced two lines further down; the other order
    // would cut off the remaining siblings.
    n->next_sibling = after->next_sibling;
    if (after->next_sibling) after->next_sibling->previous_sibling = n;
    after->next_sibling = n;
  } else {
    father->first_child = n;
  }
  return n->identifier;
}

void CArbolinDescription::SubstituteSymbolNameForANode(std::uint32_t id, const char* symbol,
                                                       const char* function_name, const char* material_reference) {
  const char* sym = Text(symbol);
  C_Node* node = Find_Node(id);
  if (!node)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::SubstituteSymbolNameForANode(sym=%s) - Unknown referenced node",
                  sym);
  if (!node->payload)
    ARBOLIN_THROW(X_Function_Use,
                  "CArbolinDescription::SubstituteSymbolNameForANode(sym=%s) - no node defined for identifier", sym);
  // The two kinds are held by different payload classes, and the class of an existing node stays
  // as it is, so a change from one kind to the other is refused. A null symbol skips the test.
  if (symbol && CArbolinSymbol::Is_Dynamic_Symbol(symbol) !=
                    CArbolinSymbol::Is_Dynamic_Symbol(node->payload->Symbol_Name()))
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::SubstituteSymbolNameForANode(sym=%s) - dynamic inconsistancy",
                  sym);
  node->payload->SubstituteSymbolName(symbol, function_name, material_reference);
  m_saved = false;
  // A null symbol leaves the layout standing, so changing just the function name or the material
  // reference does not force a new one. The tree counts as unsaved in either case.
  if (symbol) m_laidOut = false;
}

void CArbolinDescription::DeleteNodeAndItsSons(std::uint32_t id) {
  C_Node* node = Find_Node(id);
  if (!node) ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::DeleteNodeAndItsSons() - Unknown referenced node");
  // The root is a member of the description and not allocated on its own, so it must not reach the
  // delete below.
  if (node == &m_tree) ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::DeleteNodeAndItsSons() - No deletion allowed on root");
  // Comes before the delete, so that the father and the siblings do not keep pointers to a freed
  // node.
  node->Unlink();
  delete node;
  // The layout held the deleted nodes: it has to be made again before the tree is written.
  m_laidOut = m_saved = false;
}

// Answers 0 when there is no child. No node has this identifier, and Find_Node treats it as none.
// The next two getters do the same.
std::uint32_t CArbolinDescription::first_child_identifier(std::uint32_t id) {
  C_Node* n = Existing_Node(id, "first_child_identifier")->first_child;
  return n ? n->identifier : 0;
}

std::uint32_t CArbolinDescription::next_sibling_identifier(std::uint32_t id) {
  C_Node* n = Existing_Node(id, "next_sibling_identifier")->next_sibling;
  return n ? n->identifier : 0;
}

std::uint32_t CArbolinDescription::father_identifier(std::uint32_t id) {
  C_Node* n = Existing_Node(id, "father_identifier")->father;
  return n ? n->identifier : 0;
}

unsigned CArbolinDescription::number_of_nodes() {
  unsigned count = 0;
  // Answering 0 throughout makes the walk visit the whole tree. The root is counted as well, so
  // the result is at least 1.
  Walk(&m_tree, [&count](C_Node*) {
    ++count;
    return 0;
  });
  return count;
}

// ---------------------------------------------------------------- queries

int CArbolinDescription::X_Implantation(std::uint32_t id) {
  // The layout writes this value, so an old one is not given out once the tree has changed. The
  // identifier is checked only after this.
  if (!m_laidOut)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::X_Implantation(node=%d) - LAYOUT must be performed first", int(id));
  return Payload_Of(id, "X_Implantation")->X_Implantation;
}

int CArbolinDescription::Y_Implantation(std::uint32_t id) {
  if (!m_laidOut)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Y_Implantation(node=%d) - LAYOUT must be performed first", int(id));
  return Payload_Of(id, "Y_Implantation")->Y_Implantation;
}

unsigned CArbolinDescription::Symbol_Length(std::uint32_t id) { return Payload_Of(id, "Symbol_Length")->Length(); }
int CArbolinDescription::Cumulated_Rotation(std::uint32_t id) {
  return Vignette_Of(id, "Cumulated_Rotation")->Cumulated_Rotation;
}
CArbolinSymbolDescriptionExtension* CArbolinDescription::Description_Extension(std::uint32_t id) {
  return Payload_Of(id, "Description_Extension")->Extension();
}
int CArbolinDescription::X_Position(std::uint32_t id) { return Vignette_Of(id, "X_Position")->X_Position; }
int CArbolinDescription::Y_Position(std::uint32_t id) { return Vignette_Of(id, "Y_Position")->Y_Position; }
const CSym* CArbolinDescription::Symbol(std::uint32_t id) { return Payload_Of(id, "Symbol")->Symbol(); }
const T_Female_Zones_Rules& CArbolinDescription::fixation_election_rule(std::uint32_t id) {
  return Vignette_Of(id, "fixation_election_rule")->fixation_election_rule;
}
const T_Rectangular_Zones_Rules& CArbolinDescription::rectangular_fixation_rule(std::uint32_t id) {
  return Vignette_Of(id, "rectangular_fixation_rule")->rectangular_fixation_rule;
}
const T_Axial_Zones_Rules& CArbolinDescription::axial_fixation_rule(std::uint32_t id) {
  return Vignette_Of(id, "axial_fixation_rule")->axial_fixation_rule;
}
T_Rotation_Value CArbolinDescription::symbol_rotation(std::uint32_t id) {
  return Vignette_Of(id, "symbol_rotation")->symbol_rotation;
}
T_Rotation_Value CArbolinDescription::a_symbol_and_descendants_rotation(std::uint32_t id) {
  return Vignette_Of(id, "a_symbol_and_descendants_rotation")->a_symbol_and_descendants_rotation;
}
CString CArbolinDescription::Name_Of_Symbol(std::uint32_t id) { return Payload_Of(id, "Name_Of_Symbol")->Symbol_Name(); }
CString CArbolinDescription::material_reference(std::uint32_t id) {
  return Payload_Of(id, "material_reference")->material_reference;
}
bool CArbolinDescription::must_not_been_calculated(std::uint32_t id) {
  return Payload_Of(id, "must_not_been_calculated")->must_not_been_calculated;
}
bool CArbolinDescription::must_not_been_displayed(std::uint32_t id) {
  return Payload_Of(id, "must_not_been_displayed")->must_not_been_displayed;
}

// Moves the symbol's own rectangle so that its fixing point lands on the implantation. With fixing
// point 5,5 and implantation 100,50 the shift is 95,45, and a left edge of 0 becomes 95. There is
// no check for a finished layout here, so before one the result rests on whatever implantation the
// node holds.
void CArbolinDescription::embedding_rectangle(std::uint32_t id, CRect& out) {
  const CArbolinSymbol* p = Payload_Of(id, "embedding_rectangle");
  RECT r{};
  p->Bounding_Rectangle(&r, 0xFFFFFFFF);
  const POINT fixing = p->Fixing_Point();
  OffsetRect(&r, p->X_Implantation - fixing.x, p->Y_Implantation - fixing.y);
  out = r;
}

// ---------------------------------------------------------------- layout

bool CArbolinDescription::Layout(unsigned module_width, unsigned door_grid_x, unsigned door_grid_y,
                                 bool use_loaded_symbols) {
  // The old result is dropped before the run starts, so a failure at any point leaves the tree not
  // laid out and without a usable rectangle.
  m_laidOut = false;
  m_drawList.reset();
  m_layoutRectangle = kEmptyRectangle;
  // Must be set before the layout process is made, because its constructor already does the work
  // with the library's symbols.
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(use_loaded_symbols);
  try {
    CRect rect;
    {
      // The inner block ends the process, and with it the zone lists, before the texts are added.
      // Extent returns a reference into the process, so it is copied to rect first.
      CArbolinLayoutProcess process(*this, m_backgroundImposed, module_width, door_grid_x, door_grid_y);
      rect = process.Extent();
    }
    AddTextToLayoutRectangle(&rect);
    m_layoutRectangle = rect;
    m_drawList.reset();
    // Set last, after everything that can throw, so the flag stands for a complete result.
    m_laidOut = true;
    return true;
  } catch (const XExceptions&) {
  } catch (CException* e) {
    // MFC throws its exceptions as pointers, and the catcher has to free them through Delete. The
    // other two kinds are caught by reference and need nothing.
    e->Delete();
  } catch (const std::exception&) {
  }
  return false;
}

void CArbolinDescription::Reset_All_Nodes_As_Not_Calculated() {
  m_laidOut = false;
  try {
    Walk(&m_tree, [](C_Node* node) {
      // Affects the flag of each payload; the positions themselves stay as they are. Nodes without
      // a payload are passed over.
      if (node->payload) node->payload->calculated = false;
      return 0;
    });
  } catch (...) {
  }
}

// The node identifier is not checked here. A text whose node does not exist, or has been deleted
// since, is skipped when the layout rectangle is built.
void CArbolinDescription::AddTextInArbolin(std::uint32_t node, const CFormatText* text, double x, double y,
                                           int anchor_x, int anchor_y) {
  try {
    m_texts.push_back(std::make_unique<CArbolinNodeText>(node, text, x, y, anchor_x, anchor_y));
  } catch (const std::bad_alloc&) {
  }
}

void CArbolinDescription::AddTextToLayoutRectangle(CRect* rect) {
  for (auto& text : m_texts) {
    C_Node* node = Find_Node(std::uint32_t(text->node_identifier));
    if (!node || !node->payload) continue;
    const CArbolinSymbol* p = node->payload;
    RECT e{};
    p->Bounding_Rectangle(&e, 0xFFFFFFFF);
    const POINT fixing = p->Fixing_Point();
    // Same shift as in embedding_rectangle: it gives the node's rectangle on the sheet, from which
    // the text is placed.
    OffsetRect(&e, p->X_Implantation - fixing.x, p->Y_Implantation - fixing.y);
    RECT own{};
    text->Text_Rectangle(&own);
    // The text's offsets are multiples of its own height, so they scale with the font. With top 0,
    // bottom 10, x 1.25 and a node left edge of 100, the text starts at ceil(112.5), which is 113.
    const double h = double(own.bottom - own.top);
    const int x = int(std::ceil(text->x * h + e.left));
    const int y = int(std::ceil(text->y * h + e.bottom));
    RECT s = own;
    OffsetRect(&s, x, y);
    // The reference corner depends on the angle: left and top for a text turned by 90, left and
    // bottom otherwise. It must be taken before the swap below, which would exchange the two
    // edges.
    if (text->text->Angle() == 90) {
      text->absolute_x = s.left, text->absolute_y = s.top;
    } else {
      text->absolute_x = s.left, text->absolute_y = s.bottom;
    }
    // Brings the rectangle into y-up order, top 0 and bottom 10 becoming top 10 and bottom 0. The
    // min for the bottom and the max for the top would otherwise pick the wrong edges.
    if (s.top < s.bottom) std::swap(s.top, s.bottom);
    rect->left = std::min(rect->left, s.left);
    rect->right = std::max(rect->right, s.right);
    rect->bottom = std::min(rect->bottom, s.bottom);
    rect->top = std::max(rect->top, s.top);
  }
}

// The sheet's page comes first. Without a background the extent of a finished layout takes its
// place, and with neither there is nothing to answer, so it throws.
void CArbolinDescription::get_page_rectangle(CRect& out) {
  if (const CArbolinBackground* background = Background()) {
    RECT r{};
    background->Page_Rectangle(&r);
    out = r;
    return;
  }
  if (m_laidOut) {
    out = m_layoutRectangle;
    return;
  }
  ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::get_page_rectangle() - background does not exist");
}

bool CArbolinDescription::Orientation_Is_Landscape() {
  CRect r;
  // Tested here as well, so that the message names this method and not get_page_rectangle.
  if (!Background() && !m_laidOut)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Orientation_Is_Landscape() - background does not exist");
  get_page_rectangle(r);
  // The absolute values make the order of top and bottom irrelevant. The 64-bit step is needed
  // because the empty rectangle's edges are further apart than an int can hold. A page of 297 by
  // 210 is landscape; a square one is not.
  return std::llabs(std::int64_t(r.right) - r.left) > std::llabs(std::int64_t(r.bottom) - r.top);
}

void CArbolinDescription::ChangeLocationNameAndLabel(const char* location_name, const char* label) {
  // Does nothing when the root has no background.
  if (CArbolinBackground* background = Background()) background->ChangeLocationNameAndLabel(location_name, label);
}

// The switch belongs to CBib_InterfaceVisu and not to this tree, so it also affects other trees.
// Layout sets it again from its own argument.
void CArbolinDescription::UseSymbolLoadedFromFile(bool use) { CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(use); }

long CArbolinDescription::GetLargeurVignette(const CString& symbol) { return CArbolinSymbol::Largeur_Vignette(symbol); }
bool CArbolinDescription::IsPlatineSurOssatureOuMontant(const char* symbol) {
  return CArbolinSymbol::Is_Plate_On_Frame_Or_Upright(symbol);
}
bool CArbolinDescription::IsPorteArmoire(const char* symbol) { return CArbolinSymbol::Is_Cabinet_Door(symbol); }
