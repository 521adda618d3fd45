/*
 * Reads the name, label and quantity of one behaviour within one family by joining Behav to
 * BehFamComp, and keeps them in the object.
 */
#include "kelvane/FamilyBehav.h"

#include "Columns.h"
#include "sqelta/Query.h"

using namespace kelvane;

// Registered with CObject as its base, as the library always did: a family
// member does not answer IsKindOf(CKelBehav).
IMPLEMENT_DYNAMIC(CFamilyBehav, CObject)

CFamilyBehav::CFamilyBehav(CSqlUser* connection, short behaviourId, short familyId, BOOL main)
    : CKelBehav(connection, behaviourId, 0), m_nIdBehFam(familyId), m_wMain(main ? 1 : 0) {}

long CFamilyBehav::Load() {
  if (!m_pConnection) return 0;
  TextColumn name, label;
  short count = 0;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(
      "SELECT Behav.szBehavName, Behav.szBehavLabel, BehFamComp.nQte FROM Behav, BehFamComp  WHERE "
      "Behav.nIdBehav = BehFamComp.nIdBehav    AND Behav.nIdBehav = #SI    AND BehFamComp.nIdBehFam = #SI",
      static_cast<int>(m_nIdBehav), static_cast<int>(m_nIdBehFam), name.s, label.s, &count);
  // Any result but 1 leaves the fields as they were. A 0 also stands for a missing connection, so
  // callers compare the result with 1.
  if (rc == 1) m_sName = name.Text(10), m_sLabel = label.Text(42), m_wCount = static_cast<WORD>(count);
  return rc;
}
