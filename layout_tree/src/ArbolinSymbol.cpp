// The payload base: construction, symbol substitution, records, geometry.
#include "arbolin/ArbolinSymbol.h"

#include "ArbolinResources.h"
#include "PayloadRecords.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/Exceptions.h"
#include "arbolin/FemaleZonesList.h"

#include "grafex/SkPacked.h"
#include "vostic/Sym.h"

#include <numbra/Numbra.h>
#include <pavesa/Pavesa.h>

#include <cstdlib>
#include <cstring>
#include <new>

using namespace arbolin;

namespace {
// Lengths are tested with >=, so a name of nine characters passes and one of ten is refused.
constexpr std::size_t kNameField = 10;  // a symbol name and its NUL
}

CArbolinSymbol::CArbolinSymbol() {
  material_reference[0] = function_name[0] = '\0';
}

// Delegating to the default constructor means the object already counts as constructed when the
// body throws, so the destructor still runs. Both error paths therefore reset the fields first. A
// null symbol name becomes an empty one and still goes through the library lookup. The extension
// pointer is stored without setting owns_extension, so passing it here does not hand over
// ownership.
CArbolinSymbol::CArbolinSymbol(const char* symbolName, const char* functionName, const char* materialReference,
                               int x, int y, bool notCalculated, CArbolinSymbolDescriptionExtension* ext,
                               BYTE isCalculated, bool displayed)
    : CArbolinSymbol() {
  const char* name = symbolName ? symbolName : "";
  if (std::strlen(name) >= kNameField || !Fits(function_name, functionName) ||
      !Fits(material_reference, materialReference)) {
    CArbolinSymbol::Reset();
    ARBOLIN_THROW(X_Memory_Use, "CArbolinSymbol::CArbolinSymbol(sym=%s funcname=%s) : Naming is too long", name,
                  functionName ? functionName : "");
  }
  CopyField(function_name, functionName);
  CopyField(material_reference, materialReference);
  X_Implantation = x;
  Y_Implantation = y;
  must_not_been_calculated = notCalculated;
  calculated = isCalculated != 0;
  must_not_been_displayed = !displayed;
  extension = ext;
  symbol = CBib_InterfaceVisu::Get_Symbol(name);
  if (!symbol) {
    CArbolinSymbol::Reset();
    ARBOLIN_THROW(X_Bib_Use, " CArbolinSymbol::CArbolinSymbol can not get symbol %s in lib.", name);
  }
}

CArbolinSymbol::~CArbolinSymbol() { Drop_Extension(); }

// Deletes the extension only if this object owns it. Clearing both the pointer and the flag makes
// a repeated call harmless, which matters because Reset and the destructor can both come here.
void CArbolinSymbol::Drop_Extension() {
  if (owns_extension) delete extension;
  extension = nullptr;
  owns_extension = false;
}

void CArbolinSymbol::Reset() {
  material_reference[0] = function_name[0] = '\0';
  X_Implantation = Y_Implantation = 0;
  calculated = false;
  symbol = nullptr;
  Drop_Extension();
}

// Unlike Reset, this keeps the symbol, both names and the extension, and it also clears
// zone_serial.
void CArbolinSymbol::Reset_Calculation() {
  calculated = false;
  X_Implantation = Y_Implantation = 0;
  zone_serial = 0;
}

const char* CArbolinSymbol::Symbol_Name() const { return symbol ? symbol->GetName() : "???"; }

POINT CArbolinSymbol::Fixing_Point() const {
  POINT p{};
  GetPositiveFixationPoint(symbol, &p);
  return p;
}

// A null symbol, function or material argument keeps the current value. The two failures differ:
// an overlong name resets the whole object before throwing, while an unknown symbol throws with
// the object unchanged, because the lookup comes before any field is written.
void CArbolinSymbol::SubstituteSymbolName(const char* symbolName, const char* functionName,
                                          const char* materialReference) {
  if ((symbolName && std::strlen(symbolName) >= kNameField) || !Fits(function_name, functionName) ||
      !Fits(material_reference, materialReference)) {
    Reset();
    ARBOLIN_THROW(X_Memory_Use, "CArbolinSymbol::SubstituteSymbolName(sym=%s) : Naming is too long",
                  symbolName ? symbolName : Symbol_Name());
  }
  if (symbolName) {
    const CSym* found = CBib_InterfaceVisu::Get_Symbol(symbolName);
    if (!found)
      ARBOLIN_THROW(X_Bib_Use, " CArbolinSymbol::SubstituteSymbolName can not get symbol %s in lib.", symbolName);
    symbol = found;
  }
  if (materialReference) CopyField(material_reference, materialReference);
  if (functionName) CopyField(function_name, functionName);
}

void CArbolinSymbol::Reload_Symbol() {
  if (!symbol) ARBOLIN_THROW(X_Bib_Use, "CArbolinSymbol::Reload_Symbol - Try to reload NULL symbol");
  // The name is copied because Reset clears the symbol before the error message is built.
  const std::string name = symbol->GetName();
  const CSym* found = CBib_InterfaceVisu::Get_Symbol(name.c_str());
  if (!found) {
    Reset();
    ARBOLIN_THROW(X_Bib_Use, "CArbolinSymbol::Reload_Symbol - Can nort reload symbol %s", name.c_str());
  }
  symbol = found;
}

// The qualified call uses this class's own bounds even if a derived class overrides them.
// Subtracting in 64 bits avoids overflow: right 2000000000 and left -2000000000 give 4000000000,
// which fits the unsigned result but not a 32-bit int.
unsigned CArbolinSymbol::Length() const {
  RECT r{};
  CArbolinSymbol::Bounding_Rectangle(&r, 0xFFFFFFFF);
  return unsigned(std::abs(std::int64_t(r.right) - r.left));
}

// The output is zeroed first, so a missing symbol or drawing yields an empty rectangle instead of
// stale values.
void CArbolinSymbol::Bounding_Rectangle(RECT* out, DWORD layerMask) const {
  if (!out) return;
  *out = RECT{};
  HPACKED drawing = symbol ? symbol->GetGraphic()->GetSymPacked() : nullptr;
  if (drawing) SK_GetPackedSize(drawing, out, layerMask);
}

UINT CArbolinSymbol::Category() const { return GetCategory(symbol); }

// Scaling comes before the offset, so the offset itself is not scaled and must already be in the
// target units.
void CArbolinSymbol::Transform_Attribute_Point(POINT* point, const POINT* offset, float scale) const {
  if (!point) return;
  ApplyScale(point, scale);
  if (offset) point->x += offset->x, point->y += offset->y;
}

// Returns a list allocated with new. Allocation failures and XExceptions are rethrown as errors
// naming the symbol and function; other exception types pass through unchanged.
CArbolinFemaleZonesList* CArbolinSymbol::Create_Female_Female_Zone_List(std::uint32_t nodeIdentifier,
                                                                        int rotation) const {
  RECT bounds{};
  Bounding_Rectangle(&bounds, 0xFFFFFFFF);
  const POINT fixing = Fixing_Point();
  try {
    return new CArbolinFemaleZonesList(symbol, nodeIdentifier, rotation, &fixing, &bounds);
  } catch (const std::bad_alloc&) {
    ARBOLIN_THROW(X_Memory_Use, "CArbolinSymbol::Create_Female_Female_Zone_List - NULL pointer for %s, %s",
                  Symbol_Name(), function_name);
  } catch (const XExceptions&) {
    ARBOLIN_THROW(X_Function_Fails, "CArbolinSymbol::Create_Female_Female_Zone_List - Can not create list for %s, %s",
                  Symbol_Name(), function_name);
  }
}

// ---------------------------------------------------------------- records

void CArbolinSymbol::Serialize(CArchive& ar) { Serialize_Symbol_Record(ar); }

// The record holds three lengths, then the marker and three texts, the coordinates and the flags.
// Each length counts the closing NUL and the first also counts the marker, so a three-letter name
// is stored as 3 + 3 + 1 = 7. Reading must follow exactly this order.
void CArbolinSymbol::Serialize_Symbol_Record(CArchive& ar) {
  if (ar.IsStoring()) {
    const char* name = Symbol_Name();
    WriteWord(ar, std::uint32_t(3 + std::strlen(name) + 1));
    WriteWord(ar, std::uint32_t(std::strlen(function_name) + 1));
    WriteWord(ar, std::uint32_t(std::strlen(material_reference) + 1));
    ar.Write("@B@", 3);
    WriteText(ar, name);
    WriteText(ar, function_name);
    WriteText(ar, material_reference);
    ar << std::int32_t(X_Implantation) << std::int32_t(Y_Implantation);
    WriteWord(ar, calculated ? 1 : 0);
    WriteWord(ar, must_not_been_calculated ? 1 : 0);
    WriteWord(ar, must_not_been_displayed ? 1 : 0);
    return;
  }
  // Declarators are initialised from left to right, so the lengths are read in the order they were
  // written.
  const std::uint32_t l1 = ReadWord(ar), l2 = ReadWord(ar), l3 = ReadWord(ar);
  // The marker tells the form; without one the three bytes begin the name.
  std::string head;
  char form = 0;
  if (l1 >= 3) {
    head = std::string(3, '\0');
    ar.EnsureRead(head.data(), 3);
    if (head == "@B@" || head == "@A@") {
      form = head[1];
      head.clear();
    }
  }
  // With a marker, a first length of 7 leaves 4 name bytes, all still to be read. Without one, a
  // length of 4 means head already holds 3 of them and only 1 remains.
  const std::uint32_t nameBytes = form ? l1 - 3 : l1;
  // The lengths come from the archive, so they are bounded before being used to read the texts.
  if (nameBytes > kNameField || l2 >= 256 || l3 >= 256) {
    Reset();
    ARBOLIN_THROW(X_File_Use, "CArbolinSymbol::Serialize - Naming is too long");
  }
  std::string name = head + ReadText(ar, nameBytes - std::uint32_t(head.size()));
  // The stored length includes the NUL, which must be cut off before the name is used for the
  // lookup.
  if (const std::size_t end = name.find('\0'); end != std::string::npos) name.resize(end);
  CopyField(function_name, ReadText(ar, l2).c_str());
  CopyField(material_reference, ReadText(ar, l3).c_str());
  std::int32_t x = 0, y = 0;
  ar >> x >> y;
  X_Implantation = x;
  Y_Implantation = y;
  // Form B carries three flag words. Form A carries two, the second setting both must_not flags
  // alike. An unmarked record has none, so fixed values are used and any extension is dropped. A
  // flag is true only when its word equals 1.
  if (form == 'B') {
    calculated = ReadWord(ar) == 1;
    must_not_been_calculated = ReadWord(ar) == 1;
    must_not_been_displayed = ReadWord(ar) == 1;
  } else if (form == 'A') {
    calculated = ReadWord(ar) == 1;
    must_not_been_calculated = must_not_been_displayed = ReadWord(ar) == 1;
  } else {
    calculated = must_not_been_displayed = true;
    must_not_been_calculated = false;
    Drop_Extension();
  }
  // The lookup waits until the whole record has been consumed. If it fails, the user sees a
  // message box before the object is reset and the exception is thrown.
  symbol = CBib_InterfaceVisu::Get_Symbol(name.c_str());
  if (!symbol) {
    const CString text = LoadOwnString(IDS_ARBOLIN_SYMBOL_MISSING);
    MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONWARNING);
    Reset();
    ARBOLIN_THROW(X_File_Use, "CArbolinSymbol::Serialize - Can not load %s symbol", name.c_str());
  }
}

// Writes a presence word, followed by the object if there is one. Serialize does not call this, so
// callers must invoke it separately and in the same place for storing and loading. A failed store
// leaves the symbol intact, whereas a failed load resets it.
void CArbolinSymbol::Serialize_Extension(CArchive& ar) {
  if (ar.IsStoring()) {
    try {
      WriteWord(ar, extension ? 1 : 0);
      if (extension) ar.WriteObject(extension);
    } catch (CException* e) {
      e->Delete();
      ARBOLIN_THROW(X_File_Use, "CArbolinSymbol::Serialize - Fails for extension description");
    }
    return;
  }
  Drop_Extension();
  try {
    if (ReadWord(ar) != 1) return;
    // Passing the runtime class makes MFC throw if the archived object is of another type, which
    // is what justifies the static_cast below.
    CObject* read = ar.ReadObject(RUNTIME_CLASS(CArbolinSymbolDescriptionExtension));
    extension = static_cast<CArbolinSymbolDescriptionExtension*>(read);
    // An extension read from the archive belongs to this object, unlike one passed to the
    // constructor.
    owns_extension = true;
  } catch (CException* e) {
    // MFC exceptions caught by pointer must be released with Delete, and this happens before the
    // library's own exception replaces them.
    e->Delete();
    Reset();
    ARBOLIN_THROW(X_File_Use, "CArbolinSymbol::Serialize - Fails for extension description");
  }
}

// ---------------------------------------------------------------- library helpers

bool CArbolinSymbol::Is_Dynamic_Symbol(const char* name) {
  if (!name || std::strlen(name) >= kNameField) return false;
  const CSym* sym = CBib_InterfaceVisu::Get_Symbol(name);
  return sym && sym->IsDynamic();
}

// Returns a fifth of the drawing's width, rounded down, or -1 when the name, symbol or drawing is
// missing. Bounds of 10 and 112 give 102 / 5 = 20. The mask covers only the low 16 layer bits,
// whereas Length passes all 32.
long CArbolinSymbol::Largeur_Vignette(const char* name) {
  const CSym* sym = name ? CBib_InterfaceVisu::Get_Symbol(name) : nullptr;
  HPACKED drawing = sym ? sym->GetGraphic()->GetSymPacked() : nullptr;
  if (!drawing) return -1;
  RECT r{};
  SK_GetPackedSize(drawing, &r, 0xFFFF);
  return long(std::abs(std::int64_t(r.right) - r.left) / 5);
}

// Accepts categories 10 to 13, both ends included; a null name is passed on to GetCategory as a
// null symbol.
bool CArbolinSymbol::Is_Plate_On_Frame_Or_Upright(const char* name) {
  const UINT c = GetCategory(name ? CBib_InterfaceVisu::Get_Symbol(name) : nullptr);
  return c >= 10 && c <= 13;
}

bool CArbolinSymbol::Is_Cabinet_Door(const char* name) {
  const UINT c = GetCategory(name ? CBib_InterfaceVisu::Get_Symbol(name) : nullptr);
  return c == 23 || c == 24;
}
