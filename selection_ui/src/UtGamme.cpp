// A range of terminal blocks: its texts read once, its pairing with
// functions and supports.
#include "select/UtGamme.h"
#include "UtRows.h"

#include "select/Connection.h"
#include "sqelta/Query.h"

using namespace selectui;

// Supplies one range's texts and tells whether the range goes with a function or a support. A row
// in the pair table is the whole answer: the query selects the range's own id, which is then
// compared with the member. The texts are read once on first need, the pairings at each call.
void CUtGamme::Load() {
  char name[kUtText] = {}, label[kUtText] = {}, image[kUtImage] = {};
  if (CQuery(GetConnection()).SelectOne("SELECT szName, szLabel, szImageFileName FROM UtGamme WHERE nIdGamme = #LI",
                                        m_nIdGamme, name, label, image) == 1) {
    m_csName = TextOf(name);
    m_csLabel = TextOf(label);
    m_csImageFileName = TextOf(image);
  }
  // A read that finds nothing also counts as loaded, which spares a query at each later call.
  m_nLoaded = 1;
}

CString CUtGamme::GetName() {
  if (!m_nLoaded) Load();
  return m_csName;
}

BOOL CUtGamme::IsCompatibleWithFonction(int functionId) {
  const int id = UtReadId(
      "SELECT UtGammeFonction.nIdGamme  FROM UtGammeFonction  WHERE (((UtGammeFonction.nIdGamme)= #LI) AND "
      "((UtGammeFonction.nIdFonction)= #LI))",
      m_nIdGamme, functionId);
  if (id == -1) UtLog(1, "CUtGamme: La gamme %d n'est pas compatible avec la fonction %d ", m_nIdGamme, functionId);
  return id != -1 && id == m_nIdGamme;
}

BOOL CUtGamme::IsCompatibleWithSupport(int supportId) {
  // The arguments follow the markers in the text: support first, then range, the reverse of the
  // function query above.
  const int id = UtReadId("SELECT nIdGamme FROM UtGammeSupport WHERE (((nIdSupport)= #LI) AND ((nIdGamme)= #LI))",
                        supportId, m_nIdGamme);
  if (id == -1) UtLog(1, "CUtGamme: La gamme %d n'est pas compatible avec le support %d ", m_nIdGamme, supportId);
  return id != -1 && id == m_nIdGamme;
}

