// The terminal post: its range, support and functions, and the checks each
// change passes first.
#include "select/UtPoste.h"
#include "UtRows.h"

#include "select/UtFonction.h"
#include "select/UtGamme.h"
#include "select/UtSupport.h"

#include <memory>

using namespace selectui;

CUtPoste::~CUtPoste() {
  delete m_pGamme;
  delete m_pSupport;
  for (POSITION pos = m_lstFonctions.GetHeadPosition(); pos;) delete static_cast<CUtFonction*>(m_lstFonctions.GetNext(pos));
  m_lstFonctions.RemoveAll();
}

BOOL CUtPoste::SetSupport(int supportId) {
  if (m_pGamme && !m_pGamme->IsCompatibleWithSupport(supportId)) {
    UtLog(0, "CUtposte : Le support %d n'est pas compatible avec la gamme %s", supportId,
          static_cast<const char*>(m_pGamme->GetName()));
    return FALSE;
  }
  delete m_pSupport;
  m_pSupport = new CUtSupport(supportId);
  return TRUE;
}

BOOL CUtPoste::SetGamme(int rangeId) {
  if (m_pSupport && !m_pSupport->IsCompatibleWithGamme(rangeId)) {
    UtLog(0, "CUtposte : La gamme n'est pas compatible avec le support %s",
          static_cast<const char*>(m_pSupport->GetName()));
    return FALSE;
  }
  auto range = std::make_unique<CUtGamme>(rangeId);
  int units = 0;
  for (POSITION pos = m_lstFonctions.GetHeadPosition(); pos;) {
    auto* function = static_cast<CUtFonction*>(m_lstFonctions.GetNext(pos));
    if (!function->IsCompatibleWithGamme(rangeId)) {
      UtLog(0, "CUtposte : La fonction %s n'est pas compatible avec la gamme %s",
            static_cast<const char*>(function->GetName()), static_cast<const char*>(range->GetName()));
      return FALSE;
    }
    // A function without its unit count in the range cannot be counted: the
    // post keeps its range rather than a count that is off by one.
    const int functionUnits = function->GetNbUnit(rangeId);
    if (functionUnits < 0) return FALSE;
    units += functionUnits;
  }
  delete m_pGamme;
  m_pGamme = range.release();
  m_nNbUnit = units;
  return TRUE;
}

BOOL CUtPoste::AddFonction(int functionId) {
  if (m_pGamme && !m_pGamme->IsCompatibleWithFonction(functionId)) return FALSE;
  m_lstFonctions.AddTail(new CUtFonction(functionId));
  return TRUE;
}
