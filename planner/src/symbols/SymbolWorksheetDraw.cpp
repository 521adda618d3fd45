// The worksheet's drawing: the background's frame, the title-block texts
// and the firm's logo.
#include <algorithm>
#include <cstring>
#include <vector>
#include <windows.h>

#include "BibInterface.h"
#include "LibraryUnits.h"
#include "SymbolWorksheet.h"
#include "WorksheetLogo.h"
#include "app/TovrenInstallation.h"
#include "export/ExtendedDC.h"
#include "grafex/SkPacked.h"
#include "grafex/SkRender.h"
#include "pelmic/Registry.h"
#include "vostic/BkGnd.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

namespace {

// The path is put together from the machine's registry at every call, so a changed data path takes
// effect at the next paint.
CString LogoPath() {
  CRegistry machine(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "");
  CString dataPath;
  machine.GetString("DataPath", dataPath);
  return TovrenJoinPath(dataPath, "Logo.bmp");
}

}  // namespace

// Mode 1 draws the frame only, mode 0 the texts and the logo only, mode 2 both, the frame first so
// that the rest lies on top of it. The test for a background also covers DrawLogo, which
// dereferences it untested.
void CSymbolWorksheet::Draw(SSymbolDrawContext* pContext) {
  if (!GetBackground()) return;
  if (pContext->nMode == 1 || pContext->nMode == 2) DrawBackground(pContext);
  if (pContext->nMode == 0 || pContext->nMode == 2) {
    DrawTitleBlock(pContext);
    DrawLogo(pContext->pDC);
  }
}

void CSymbolWorksheet::DrawBackground(SSymbolDrawContext* pContext) {
  auto packed = static_cast<HPACKED>(GetSymPacked());
  if (!packed) return;
  long width = 0, height = 0;
  CBkGnd(GetBackground()).GetPageSize(&width, &height, 1);
  // The scaling by 2.0 changes the picture itself, so it is done on a copy; on the symbol's own
  // picture it would add up from paint to paint: 2, 4, 8 times.
  HPACKED copy = SK_DuplicatePacked(packed, 0, POINT{0, 0});
  if (!copy) return;
  SK_ModifyPacked(copy, '6', 2.0, POINT{0, 0}, POINT{0, 0});
  RECT page{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  SK_DrawPacked(static_cast<HMGU>(pContext->pContainer), copy, C_extended_dc::get_hdc(pContext->pDC), 10, 1, 0,
                0.0, &page);
  SK_DestroyPacked(copy);
}

void CSymbolWorksheet::LayOutProjectName() {
  const CAttribut* pAttribute = nullptr;
  for (POSITION pos = m_attributes.GetHeadPosition(); pos && !pAttribute;) {
    const CAttribut* pNext = m_attributes.GetNext(pos);
    if (pNext->GetName() == "PROJNAME") pAttribute = pNext;
  }
  if (!pAttribute) return;
  // Laying the same text out again into the same attribute of the same
  // background would give the same rectangle.
  const SLaidOutName& last = m_laidOutName;
  // The remembered pointer is only compared, never dereferenced, so it may outlive its attribute.
  // The rectangle is compared as well, because it can have changed while the text stayed equal.
  if (pAttribute == last.pAttribute && pAttribute->GetUserText() == m_strProjectName &&
      pAttribute->GetRect() == last.rect && GetSymbolName() == last.strBackground &&
      CBibInterface::GetGeneration() == last.nBibGeneration)
    return;
  SetAttributeText("PROJNAME", m_strProjectName);
  ++m_lProjectNameLayouts;
  // Recorded after SetAttributeText, so that the rectangle kept is the one the layout left behind;
  // an earlier one could make the next paint lay the name out again.
  m_laidOutName = SLaidOutName{pAttribute, pAttribute->GetRect(), GetSymbolName(), CBibInterface::GetGeneration()};
}

void CSymbolWorksheet::DrawTitleBlock(SSymbolDrawContext* pContext) {
  LayOutProjectName();
  // The title block belongs to the sheet: drawn at the sheet's own size.
  SSymbolDrawContext sheet = *pContext;
  // Only the local copy is changed, so the caller's context keeps its scale and origin.
  sheet.fScale = 1.0f;
  sheet.pOrigin = nullptr;
  for (POSITION pos = m_attributes.GetHeadPosition(); pos;) {
    const CAttribut* pAttribute = m_attributes.GetNext(pos);
    // An attribute without user text shows its default text; this includes PROJNAME while the
    // project name is empty.
    const CString& text = pAttribute->GetUserText().IsEmpty() ? pAttribute->GetDefaultText() : pAttribute->GetUserText();
    DrawAttributeText(pAttribute->GetName(), text, &sheet, POINT{0, 0});
  }
}

void CSymbolWorksheet::DrawLogo(CDC* pDC) {
  std::vector<CRect> zones;
  const CListCnct* pList = GetBackground()->GetListCnct(nullptr);
  CCnct* pCnct = nullptr;
  for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
    if (std::strcmp(pCnct->GetTypeName(), "ZONELOGO") != 0) continue;
    RECT rect{};
    pCnct->GetRect(&rect, 0, nullptr);
    // y up: the zone's top lies above its bottom.
    const CRect zone = FromLibrary(rect);
    // A zone with top 10 and bottom 40 becomes top 40 and bottom 10; one already in that order
    // stays as it is.
    zones.push_back(CRect(zone.left, std::max(zone.top, zone.bottom), zone.right, std::min(zone.top, zone.bottom)));
  }
  if (!m_pLogo) m_pLogo = std::make_unique<CWorksheetLogo>();
  m_pLogo->Draw(pDC, LogoPath(), zones);
}
