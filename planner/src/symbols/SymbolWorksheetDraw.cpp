// The worksheet's drawing: the background's frame, the title-block texts
// and the firm's logo.
#include <algorithm>
#include <cstring>
#include <windows.h>

#include "SymbolWorksheet.h"
#include "app/TovrenInstallation.h"
#include "export/ExtendedDC.h"
#include "grafex/SkPacked.h"
#include "grafex/SkRender.h"
#include "numbra/Numbra.h"
#include "ostrel/DMetafile.h"
#include "pelmic/Registry.h"
#include "pixlor/Dib.h"
#include "vostic/BkGnd.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

namespace {

// Inside the logo zone a margin of 5 is kept on every side.
constexpr int kLogoMargin = 5;
// AdjustRect: stretched, keeping the proportions.
constexpr short kFitProportional = 48;

CString LogoPath() {
  CRegistry machine(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "");
  CString dataPath;
  machine.GetString("DataPath", dataPath);
  return TovrenJoinPath(dataPath, "Logo.bmp");
}

bool IsBitmapName(const CString& path) {
  if (path.GetLength() < 3) return false;
  CString last = path.Right(3);
  last.MakeUpper();
  return last == "BMP";
}

}  // namespace

CRect CSymbolWorksheet::LogoRect(const CRect& zone, long w, long h) {
  if (w <= 0 || h <= 0) return CRect();
  const long roomWidth = zone.Width() - 2 * kLogoMargin;
  const long roomHeight = zone.top - zone.bottom - 2 * kLogoMargin;
  long width = roomWidth, height = roomWidth * h / w;
  long shiftX = 0, shiftY = 0;
  if (height <= roomHeight) {
    shiftY = (roomHeight - height) / 2;  // letterbox: centred vertically
  } else {
    height = roomHeight;
    width = roomHeight * w / h;
    shiftX = (roomWidth - width) / 2;  // pillarbox: centred horizontally
  }
  const long left = zone.left + kLogoMargin + shiftX, bottom = zone.bottom + kLogoMargin + shiftY;
  return CRect(left, bottom + height, left + width, bottom);
}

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
  HPACKED copy = SK_DuplicatePacked(packed, 0, POINT{0, 0});
  if (!copy) return;
  SK_ModifyPacked(copy, '6', 2.0, POINT{0, 0}, POINT{0, 0});
  RECT page{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  SK_DrawPacked(static_cast<HMGU>(pContext->pContainer), copy, C_extended_dc::get_hdc(pContext->pDC), 10, 1, 0,
                0.0, &page);
  SK_DestroyPacked(copy);
}

void CSymbolWorksheet::DrawTitleBlock(SSymbolDrawContext* pContext) {
  SetAttributeText("PROJNAME", m_strProjectName);
  // The title block belongs to the sheet: drawn at the sheet's own size.
  SSymbolDrawContext sheet = *pContext;
  sheet.fScale = 1.0f;
  sheet.pOrigin = nullptr;
  for (POSITION pos = m_attributes.GetHeadPosition(); pos;) {
    const CAttribut* pAttribute = m_attributes.GetNext(pos);
    const CString& text = pAttribute->GetUserText().IsEmpty() ? pAttribute->GetDefaultText() : pAttribute->GetUserText();
    DrawAttributeText(pAttribute->GetName(), text, &sheet, POINT{0, 0});
  }
}

void CSymbolWorksheet::DrawLogo(CDC* pDC) {
  CSym* pSym = GetBackground();
  const CString path = LogoPath();
  const CListCnct* pList = pSym->GetListCnct(nullptr);
  CCnct* pCnct = nullptr;
  for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
    if (std::strcmp(pCnct->GetTypeName(), "ZONELOGO") != 0) continue;
    RECT rect{};
    pCnct->GetRect(&rect, 0, nullptr);
    // y up: the zone's top lies above its bottom.
    CRect zone(rect.left * 2, std::max(rect.top, rect.bottom) * 2, rect.right * 2, std::min(rect.top, rect.bottom) * 2);
    if (IsBitmapName(path)) {
      CFile file;
      CDib dib;
      if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite) || !dib.OpenDIB(file)) return;
      DWORD w = 0, h = 0;
      dib.GetDIBSize(&w, &h);
      CRect target = LogoRect(zone, static_cast<long>(w), static_cast<long>(h));
      RECT source{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
      dib.PaintDIB(pDC, &target, &source);
      continue;
    }
    CDMetafile metafile;
    if (!metafile.GetFromFile(path)) continue;
    CRect fitted;
    CRect normal = zone;
    normal.NormalizeRect();
    metafile.AdjustRect(normal, &fitted, kFitProportional);
    ZN_InflateRect(&fitted, -10);
    ::PlayEnhMetaFile(C_extended_dc::get_hdc(pDC), metafile.m_hEnhMetaFile, &fitted);
  }
}
