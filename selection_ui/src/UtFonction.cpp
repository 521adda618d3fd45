// A terminal function: its texts read once, its units and pairing per range.
#include "select/UtFonction.h"
#include "UtRows.h"

#include "select/Connection.h"
#include "sqelta/Query.h"

using namespace selectui;

// Answers questions about one function from its catalogue rows. Both texts come from a single
// query, run when either is first asked for, and stay in the object afterwards. Pairing and unit
// count depend on the range passed in, so they are queried again at each call and nothing of them
// is kept.
void CUtFonction::Load() {
  char name[kUtText] = {}, label[kUtText] = {};
  if (CQuery(GetConnection()).SelectOne("SELECT szName, szLabel FROM UtFonction WHERE ( nIdFonction = #LI) ",
                                        m_nIdFonction, name, label) == 1) {
    m_csName = TextOf(name);
    m_csLabel = TextOf(label);
  }
  // Set even when no row came back, so an unknown function keeps its texts as they stood and is
  // not queried again.
  m_nLoaded = 1;
}

CString CUtFonction::GetName() {
  if (!m_nLoaded) Load();
  return m_csName;
}

CString CUtFonction::GetLabel() {
  if (!m_nLoaded) Load();
  return m_csLabel;
}

BOOL CUtFonction::IsCompatibleWithGamme(int rangeId) {
  const int id = UtReadId("SELECT nIdFonction FROM UtGammeFonction WHERE ( nIdGamme = #LI and nIdFonction = #LI) ",
                        rangeId, m_nIdFonction);
  if (id == -1) UtLog(0, "CUtFonction: Les données pour la fonction %d n'a pas été trouvé", m_nIdFonction);
  return id != -1 && id == m_nIdFonction;
}

int CUtFonction::GetNbUnit(int rangeId) {
  // A pair without a count of units has none: it is not read as 0.
  short units = -1;
  if (CQuery(GetConnection())
          .SelectOne("SELECT nNbUnit  FROM UtGammeFonction  WHERE (((nIdGamme)=#LI) AND ((nIdFonction)=#LI)) AND "
                     "nNbUnit IS NOT NULL",
                     rangeId, m_nIdFonction, &units) != 1) {
    UtLog(0, "CUtFonction: Les données pour la fonction %d n'a pas été trouvé", m_nIdFonction);
    // -1 covers a missing pair and a null count alike; CUtPoste::SetGamme refuses the range on a
    // negative count.
    return -1;
  }
  return units;
}

