/*
 * Loads a macro group from the database and owns the reference objects it is made of. Load reads
 * the group's row first, then appends the main reference and after it the rows of MacroComp with
 * the group's composition id. LoadReferences therefore depends on the ids that Get stores.
 */
#include "kelvane/MacroGrp.h"

#include "framework/Exception.h"
#include "kelvane/SimpleReference.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

IMPLEMENT_DYNAMIC(CMacroGrp, CObject)

CMacroGrp::CMacroGrp(CSqlUser* connection, short id)
    : m_pConnection(connection), m_nId(id), m_nCompositionId(-1), m_nMainRefId(-1), m_wCount(0) {}

CMacroGrp::CMacroGrp(CSqlUser* connection, short id, short compositionId, short mainReferenceId, short count)
    : m_pConnection(connection),
      m_nId(id),
      m_nCompositionId(compositionId),
      m_nMainRefId(mainReferenceId),
      m_wCount(static_cast<WORD>(count)) {}

CMacroGrp::~CMacroGrp() {
  for (INT_PTR i = m_aReferences.GetSize() - 1; i >= 0; --i) delete m_aReferences[i];
}

// An index outside the array throws instead of giving null. The object returned still belongs to
// the group.
CSimpleReference* CMacroGrp::GetReferenceAt(int i) const {
  if (i < 0 || i >= GetReferenceCount()) AfxThrowInvalidArgException();
  return m_aReferences[i];
}

// The order matters: when the group's own row cannot be read, no reference is loaded.
BOOL CMacroGrp::Load() { return Get() && LoadReferences(); }

BOOL CMacroGrp::Get() {
  if (!m_pConnection) return FALSE;
  short composition = -1, mainRef = -1, count = 0;
  CQuery query(m_pConnection);
  const long rc =
      query.SelectOne("SELECT nIdMacroComp, nIdMainRef, nQte FROM MacroGrp  WHERE nIdMacroGrp = #SI",
                      static_cast<int>(m_nId), &composition, &mainRef, &count);
  if (rc != 1) return FALSE;
  // Reached only when a row was found, so a failed read leaves the former values in place.
  m_nCompositionId = composition, m_nMainRefId = mainRef, m_wCount = static_cast<WORD>(count);
  return TRUE;
}

// The reference's own results are not looked at: a component whose row is
// missing stays in the group with its id.
CSimpleReference* CMacroGrp::AppendReference(short id, WORD count) {
  auto* reference = new CSimpleReference(m_pConnection, id);
  m_aReferences.Add(reference);
  reference->SetCount(static_cast<short>(-1), count);
  reference->Get();
  reference->LoadProvider();
  return reference;
}

BOOL CMacroGrp::LoadReferences() {
  // The main reference is appended with a count of 1; the other components take theirs from nQte.
  AppendReference(m_nMainRefId, 1);
  CScan scan(m_pConnection, "Composition");
  // A cursor that cannot be opened is a failure, shown like one that fails
  // while it is read.
  if (!scan.Init("SELECT nIdRef, nQte \tFROM MacroComp\t WHERE nIdMacroComp = #SI",
                 static_cast<int>(m_nCompositionId))) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    short id = -1, count = 0;
    const long rc = scan.Get(GET_NEXT, &id, &count);
    if (rc == 1) {
      AppendReference(id, static_cast<WORD>(count));
      continue;
    }
    // 100 marks the end of the rows and is the normal way out. After an error the components read
    // so far stay in the array.
    if (rc == 100) return scan.Free();
    scan.ShowError();
    scan.Free();
    return FALSE;
  }
}
