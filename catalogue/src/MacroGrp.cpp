/*
 * Loads one group of a macro: its own row from MacroGrp, then its articles as CSimpleReference
 * objects. The main reference comes first in the list and the accessories read from MacroComp
 * follow it. Load reads the row first because the references depend on its main reference and
 * composition ids; a caller that gave those ids to the constructor can call LoadReferences
 * directly. The group owns the references and deletes them with itself.
 */
#include "select/MacroGrp.h"

#include "Rows.h"
#include "select/SimpleReference.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

using namespace selectlib;

IMPLEMENT_DYNAMIC(CMacroGrp, CObject)

namespace {

// Status of the articles of a group: main, selected; accessory, selected.
constexpr unsigned short kMainSelected = 17;
constexpr unsigned short kAccessorySelected = 18;

}  // namespace

CMacroGrp::CMacroGrp(CSqlUser* connection, short id, short composition, short mainRef, short quantity)
    : m_pConnection(connection),
      m_nId(id),
      m_nCompositionId(composition),
      m_nMainRefId(mainRef),
      m_nQuantity(quantity) {}

CMacroGrp::~CMacroGrp() {
  for (INT_PTR i = m_aReferences.GetSize() - 1; i >= 0; --i) delete static_cast<CSimpleReference*>(m_aReferences[i]);
  m_aReferences.RemoveAll();
}

CSimpleReference* CMacroGrp::GetReferenceAt(int index) const {
  if (index < 0 || index >= GetReferenceCount()) return nullptr;
  return static_cast<CSimpleReference*>(m_aReferences[index]);
}

void CMacroGrp::Load() {
  if (Get() == 1) LoadReferences();
}

int CMacroGrp::Get() {
  if (!m_pConnection) return 0;
  // Read into locals, so a failed query leaves the values from the constructor unchanged.
  short composition = 0, mainRef = 0, quantity = 0;
  CQuery query(m_pConnection);
  if (query.SelectOne("SELECT nIdMacroComp, nIdMainRef, nQte FROM MacroGrp  WHERE nIdMacroGrp = #SI",
                      static_cast<int>(m_nId), &composition, &mainRef, &quantity) != 1)
    return 0;
  m_nCompositionId = composition, m_nMainRefId = mainRef, m_nQuantity = quantity;
  return 1;
}

CSimpleReference* CMacroGrp::AddReference(short id, unsigned short status) {
  auto* ref = new CSimpleReference(m_pConnection, id);
  m_aReferences.Add(ref);
  ref->SetStatus(status);
  ref->LoadProvider();
  return ref;
}

int CMacroGrp::LoadReferences() {
  // Added before the query, so the main reference is in the list even when the scan can't be
  // opened and 0 is returned.
  AddReference(m_nMainRefId, kMainSelected);
  CScan scan(m_pConnection, "Composition");
  if (!OpenScan(scan, "SELECT nIdRef, nQte FROM MacroComp WHERE nIdMacroComp = #SI",
                static_cast<int>(m_nCompositionId)))
    return 0;
  short id = 0, quantity = 0;
  return WalkScan(
      scan,
      [&] {
        CSimpleReference* ref = AddReference(id, kAccessorySelected);
        ref->SetCount(static_cast<unsigned short>(quantity));
        return true;
      },
      &id, &quantity);
}
