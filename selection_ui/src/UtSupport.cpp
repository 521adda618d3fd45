// A support: its texts read once, its pairing with ranges.
#include "select/UtSupport.h"
#include "UtRows.h"

#include "select/Connection.h"
#include "sqelta/Query.h"

using namespace selectui;

// Describes one support from its catalogue row. Name, label and order arrive in one query, run
// when either text is first asked for, while the pairing with a range is asked of the database
// each time.
void CUtSupport::Load() {
  char name[kUtText] = {}, label[kUtText] = {};
  short order = 0;
  if (CQuery(GetConnection()).SelectOne("SELECT szName, szLabel, nOrder FROM UtSupport WHERE nIdSupport= #LI",
                                        m_nIdSupport, name, label, &order) == 1) {
    m_csName = TextOf(name);
    m_csLabel = TextOf(label);
    // Assigned only when a row was found; otherwise the order keeps its earlier value.
    m_nOrder = order;
  }
  m_nLoaded = 1;
}

CString CUtSupport::GetName() {
  if (!m_nLoaded) Load();
  return m_csName;
}

CString CUtSupport::GetLabel() {
  if (!m_nLoaded) Load();
  return m_csLabel;
}

BOOL CUtSupport::IsCompatibleWithGamme(int rangeId) {
  const int id = UtReadId("SELECT nIdSupport FROM UtGammeSupport WHERE (nIdSupport= #LI) AND (nIdGamme= #LI)",
                        m_nIdSupport, rangeId);
  if (id == -1) UtLog(1, "CUtSupport: Le support n'est pas compatible avec la gamme %d", rangeId);
  return id != -1 && id == m_nIdSupport;
}
