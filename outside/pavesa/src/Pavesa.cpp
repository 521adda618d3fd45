#include "pavesa/Pavesa.h"

#include <cstring>

UINT GetCategory(const CSym* sym) { return sym ? sym->GetCategoryCode() : 0; }

DWORD CATtoIDX(UINT category) { return category >= 1 && category <= 32 ? DWORD(1) << (category - 1) : 0; }

BOOL GetPositiveFixationPoint(const CSym* sym, POINT* point) {
  POINT origin{};
  if (sym) sym->GetOrigin(&origin);
  if (point) *point = origin;
  return sym != nullptr;
}

CTypeZone::CTypeZone(const CCnct* cnct) : m_pType(cnct ? cnct->GetType() : nullptr) {
  if (!m_pType) return;
  m_famSup.dwFlags = m_pType->GetSupportFlags();
  m_famSup.dwFamily = m_famSup.dwFlags & 0xFFFF;
}

int CTypeZone::IsCompatible(const CTypeZone* hook) const {
  if (!m_pType || !hook || !hook->m_pType) return 0;
  for (const CString& accepted : m_pType->GetAcceptedHooks())
    if (std::strcmp(accepted, hook->m_pType->GetType()) == 0) return 1;
  return 0;
}

const SFamSup* CTypeZone::GetFamSup(int index) const { return m_pType && index == 0 ? &m_famSup : nullptr; }

namespace {

// Our table of depths, back to front: the rank of a category's group, then
// the layer inside it.
int CategoryRank(UINT category) {
  if (category == 1) return 0;                       // cabinet
  if (category >= 10 && category <= 13) return 1;    // plates and uprights
  if (category == 16 || category == 14) return 2;    // busbars and rails
  if (category == 23 || category == 24) return 5;    // doors
  if (category == 17 || category == 27) return 4;    // covers
  return 3;                                          // devices, terminals and the rest
}

bool IsCover(UINT category) { return category == 17 || category == 27; }

bool IsBusbarSystem(UINT category) { return category == 16 || category == 18 || category == 19; }

bool ViewShows(int view, UINT category) {
  if (view == PAVESA_VIEW_WITHOUT_COVERS) return !IsCover(category);
  // The enclosure stays as the frame the bars are seen in.
  if (view == PAVESA_VIEW_BUSBARS) return category == 1 || IsBusbarSystem(category);
  return true;
}

}  // namespace

int PavesaGetLevelLayer(int view, int layer, UINT category, UINT, int, BOOL hasObjects) {
  if (!hasObjects || layer < 0 || layer > 31 || !ViewShows(view, category)) return 0;
  return 1 + CategoryRank(category) * 32 + layer;
}
