/*
 * Answers questions about cables from two levels of cached data: the distinct combinations of
 * style, type and material, and the cable rows of each combination. Both levels are read from the
 * Cable table only when an operation needs them, and are then kept in one static object until
 * Reset replaces it. A lookup goes through Find, which loads the groups, picks one and loads its
 * rows; the public methods then filter those rows in memory. The single-cable lookups return
 * pointers into that cache, so a caller must not use them after Reset.
 */
#include "select/Cable.h"

#include "Rows.h"
#include "select/Connection.h"

#include <algorithm>
#include <set>

using namespace selectlib;

namespace {

// One combination of style, type and material with its cables. toRead stays 1 until the rows have
// been read completely, so an empty rows vector alone does not tell whether the group was loaded.
struct CCablesCharges {
  int style = 0;
  CString type, material;
  int toRead = 1;
  std::vector<CCaracteristiquesDeCable> rows;
};

// The groups, read on the first use of any operation.
struct CCables {
  bool read = false;
  // Groups are held by pointer, so their addresses stay fixed while the vector grows.
  std::vector<std::unique_ptr<CCablesCharges>> groups;

  // Starts from an empty list because an earlier attempt may have failed halfway. The read flag is
  // set only when the walk succeeds, so a failed read is tried again by the next operation.
  int ReadGroups() {
    groups.clear();
    CScan scan(GetConnection(), "Cable");
    if (!OpenScan(scan, "SELECT DISTINCT CableStyle, CableTyp, CableMaterial FROM Cable ORDER BY CableStyle, "
                        "CableTyp, CableMaterial"))
      return 0;
    short style = 0;
    TextBuf type, material;
    const int ok = WalkScan(
        scan,
        [&] {
          auto g = std::make_unique<CCablesCharges>();
          g->style = style, g->type = Cut(type.s, 22), g->material = Cut(material.s, 22);
          groups.push_back(std::move(g));
          return true;
        },
        &style, type.s, material.s);
    read = ok != 0;
    return ok;
  }

  bool Ensure() { return read || ReadGroups(); }

  // Loads the rows of one group once; later calls return 1 straight away. On failure toRead stays
  // 1, and the next call clears whatever part was collected and reads again.
  static int ReadRows(CCablesCharges& g) {
    if (!g.toRead) return 1;
    g.rows.clear();
    CString text;
    // The sort order matters to callers: a search for the first match meets cables with fewer
    // wires first, then smaller sections. The variables passed to WalkScan must follow the order
    // of this column list, with CableTyp last.
    text.Format("SELECT szCableName, szCableLabel, CableStyle, CableMaterial, Insulator, Sheath, NbrWire, "
                "WireSection, NeutralWireSection, PEWireSection, IbCableBuried, IbCable, Numbering, CableTyp FROM "
                "Cable WHERE CableStyle = %d AND CableTyp = #ST AND CableMaterial = #ST ORDER BY NbrWire, "
                "WireSection",
                g.style);
    CScan scan(GetConnection(), "Cable");
    if (!OpenScan(scan, text, Arg(g.type), Arg(g.material))) return 0;
    TextBuf name, label, material, insulator, sheath, type;
    short style = 0;
    LONG wires = 0, numbering = 0;
    float section = 0, neutral = 0, pe = 0, buried = 0, air = 0;
    if (!WalkScan(
            scan,
            [&] {
              CCaracteristiquesDeCable c;
              c.m_csName = Cut(name.s, 22), c.m_csLabel = Cut(label.s, 22), c.m_csType = Cut(type.s, 22);
              c.m_nStyle = style, c.m_csMaterial = Cut(material.s, 22);
              c.m_csInsulator = Cut(insulator.s, 32), c.m_csSheath = Cut(sheath.s, 22), c.m_nNbrWire = wires;
              c.m_fWireSection = section, c.m_fNeutralWireSection = neutral, c.m_fPEWireSection = pe;
              c.m_fIbBuried = buried, c.m_fIb = air, c.m_nNumbering = numbering;
              g.rows.push_back(c);
              return true;
            },
            name.s, label.s, &style, material.s, insulator.s, sheath.s, &wires, &section, &neutral, &pe, &buried,
            &air, &numbering, type.s))
      return 0;
    g.toRead = 0;
    return 1;
  }

  // Returns the group with its rows loaded. Null covers three cases alike: the groups could not be
  // read, no group has this combination, or its rows could not be read.
  CCablesCharges* Find(int style, const CString& type, const CString& material) {
    if (!Ensure()) return nullptr;
    for (auto& g : groups) {
      if (g->style == style && g->type.Compare(type) == 0 && g->material.Compare(material) == 0)
        return ReadRows(*g) ? g.get() : nullptr;
    }
    return nullptr;
  }
};

CCables& Cables() {
  static CCables cables;
  return cables;
}

// Without earth the PE section must be exactly 0, with earth it must be above 0: a PE section of
// 2.5 passes only when withEarth is nonzero.
bool EarthMatches(const CCaracteristiquesDeCable& c, int withEarth) {
  return withEarth ? c.m_fPEWireSection > 0 : c.m_fPEWireSection == 0;
}

// The section is compared for exact float equality, so pass a value taken from one of the section
// lists rather than one computed or rounded elsewhere. Null means that the group or the section
// was not found.
const CCaracteristiquesDeCable* FirstWithSection(int style, const CString& type, const CString& material,
                                                 float section) {
  CCablesCharges* g = Cables().Find(style, type, material);
  if (!g) return nullptr;
  for (const auto& c : g->rows) {
    if (c.m_fWireSection == section) return &c;
  }
  return nullptr;
}

// Appends one value per row without clearing out or removing repeats. Rows with 1 wire at 1.5 and
// 2.5 and 2 wires at 1.5 give 1.5, 2.5, 1.5, so the list need not ascend.
int AllSections(int style, const CString& type, const CString& material, CArray<float, const float&>& out,
                bool neutral) {
  CCablesCharges* g = Cables().Find(style, type, material);
  if (!g) return 0;
  for (const auto& c : g->rows) out.Add(neutral ? c.m_fNeutralWireSection : c.m_fWireSection);
  return 1;
}

}  // namespace

// Drops groups and rows together; the next operation reads the table again.
void CInterfaceCable::Reset() { Cables() = CCables(); }

int CInterfaceCable::GetListeTypes(int style, CStringArray& types) {
  if (!Cables().Ensure()) return 0;
  std::set<std::string> seen;
  for (const auto& g : Cables().groups) {
    // A type comes back once for each of its materials, so the set lets only the first through.
    // Groups A/Cu, A/Al and B/Cu give A, B, in the order of the groups.
    if (g->style == style && seen.insert(g->type.str()).second) types.Add(g->type);
  }
  return 1;
}

// Needs no set, since the groups come from a SELECT DISTINCT. An unknown style or type still
// returns 1 and adds nothing; 0 means the groups could not be read.
int CInterfaceCable::GetListeNatures(int style, const CString& type, CStringArray& materials) {
  if (!Cables().Ensure()) return 0;
  for (const auto& g : Cables().groups) {
    if (g->style == style && g->type.Compare(type) == 0) materials.Add(g->material);
  }
  return 1;
}

const CCaracteristiquesDeCable* CInterfaceCable::GetFil(const CString& type, const CString& material, float section) {
  return FirstWithSection(SINGLE_WIRE, type, material, section);
}

const CCaracteristiquesDeCable* CInterfaceCable::GetCableMultipolaire(const CString& type, const CString& material,
                                                                      int wires, float section, int withEarth) {
  CCablesCharges* g = Cables().Find(MULTI_CORE, type, material);
  if (!g) return nullptr;
  for (const auto& c : g->rows) {
    if (c.m_nNbrWire == wires && c.m_fWireSection == section && EarthMatches(c, withEarth)) return &c;
  }
  return nullptr;
}

const CCaracteristiquesDeCable* CInterfaceCable::GetCableMultipolaireANeutreReduit(const CString& type,
                                                                                   const CString& material,
                                                                                   float section) {
  return FirstWithSection(MULTI_CORE_REDUCED_NEUTRAL, type, material, section);
}

const CCaracteristiquesDeCable* CInterfaceCable::GetCableUnipolaire(const CString& type, const CString& material,
                                                                    float section) {
  return FirstWithSection(SINGLE_CORE, type, material, section);
}

int CInterfaceCable::GetListeNombresConducteursMultipolaire(const CString& type, const CString& material, int minimum,
                                                            int withEarth, CArray<int, const int&>& counts) {
  CCablesCharges* g = Cables().Find(MULTI_CORE, type, material);
  if (!g) return 0;
  std::set<int> found;
  for (const auto& c : g->rows) {
    // The set removes repeats and sorts: with minimum 3, matching rows of 5, 3, 3, 2 and 4 wires
    // give 3, 4, 5.
    if (c.m_nNbrWire >= minimum && EarthMatches(c, withEarth)) found.insert(c.m_nNbrWire);
  }
  for (int n : found) counts.Add(n);
  return 1;
}

int CInterfaceCable::GetListeSectionsMultipolaire(const CString& type, const CString& material, int wires,
                                                  int withEarth, CArray<float, const float&>& sections) {
  CCablesCharges* g = Cables().Find(MULTI_CORE, type, material);
  if (!g) return 0;
  std::set<float> found;
  for (const auto& c : g->rows) {
    // Rows with a section of 0 are left out here, unlike in the lists built by AllSections.
    if (c.m_nNbrWire == wires && EarthMatches(c, withEarth) && c.m_fWireSection > 0) found.insert(c.m_fWireSection);
  }
  for (float s : found) sections.Add(s);
  return 1;
}

int CInterfaceCable::GetListeSectionsFil(const CString& type, const CString& material,
                                         CArray<float, const float&>& sections) {
  return AllSections(SINGLE_WIRE, type, material, sections, false);
}

int CInterfaceCable::GetListeSectionsUnipolaire(const CString& type, const CString& material,
                                                CArray<float, const float&>& sections) {
  return AllSections(SINGLE_CORE, type, material, sections, false);
}

int CInterfaceCable::GetListeSectionsMultipolaireANeutreReduit(const CString& type, const CString& material,
                                                               CArray<float, const float&>& sections) {
  return AllSections(MULTI_CORE_REDUCED_NEUTRAL, type, material, sections, false);
}

// Walks the same rows in the same order as GetListeSectionsMultipolaireANeutreReduit, so when both
// arrays start empty, entry i of each describes the same cable.
int CInterfaceCable::GetListeSectionsNeutreReduit(const CString& type, const CString& material,
                                                  CArray<float, const float&>& sections) {
  return AllSections(MULTI_CORE_REDUCED_NEUTRAL, type, material, sections, true);
}
