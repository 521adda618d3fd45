// The layout's drawing: the worksheet, the edit zone's draw list (fitted to
// the page for a zoomed print) and the selection marks on screen.
#include <cstdlib>

#include "TovrenLayout.h"
#include "numbra/Numbra.h"
#include "symbols/DrawList.h"
#include "symbols/GdiSelection.h"
#include "symbols/SymbolWorksheet.h"

namespace {

constexpr int kPrintMargin = 40;        // device pixels kept clear round a zoomed print
constexpr COLORREF kSelectionRed = 0x0000FF;

// Layer mask 0 and both passes: the draw list sets them per entry.
SSymbolDrawContext MakeContext(CDC* pDC, void* pContainer, float fScale, RECT* pClip, POINT* pOrigin) {
  SSymbolDrawContext context;
  context.pDC = pDC;
  context.pContainer = pContainer;
  context.dwLayerMask = 0;
  context.nMode = 2;
  context.fScale = fScale;
  context.pClip = pClip;
  context.pOrigin = pOrigin;
  return context;
}

// The visible part of the zone, widened along one side so that it has the
// zone's proportions; the device context's window is set to it.
CRect FitZoomedWindow(CDC* pDC, const CRect& zone, const RECT* pVisible) {
  CRect v;
  ZN_IntersectionRect(&v, pVisible, &zone);
  const double zw = std::abs(zone.Width()), zh = std::abs(zone.Height());
  const double vw = std::abs(v.Width()), vh = std::abs(v.Height());
  if (vw > 0 && vh > 0) {
    const double rx = zw / vw, ry = zh / vh;
    if (ry > rx) {
      const int grow = static_cast<int>((zh - rx * vh) / 2);
      v.top -= grow, v.bottom += grow;
    } else {
      const int grow = static_cast<int>((zw - ry * vw) / 2);
      v.left -= grow, v.right += grow;
    }
  }
  pDC->SetWindowOrg(v.left, v.top);
  pDC->SetWindowExt(v.Width(), v.Height());
  CRect clip = zone;
  pDC->LPtoDP(&clip);
  clip.NormalizeRect();
  clip.DeflateRect(kPrintMargin, kPrintMargin);
  pDC->DPtoLP(&clip);
  pDC->IntersectClipRect(&clip);
  return v;
}

}  // namespace

void CTovrenLayout::Draw(CDC* pDC, void* pContainer, int nLevel, RECT* pClip, BOOL bZoomedPrint, RECT* pVisible,
                         BOOL bOutput) {
  (void)bOutput;  // the symbols tell printing from the screen by the device context
  if (!m_pRoot || !pDC) return;
  POINT origin{0, 0};
  const float fScale = m_pRoot->GetScale();
  SSymbolDrawContext context = MakeContext(pDC, pContainer, fScale, pClip, &origin);
  m_pRoot->Draw(&context);

  CRect zone;
  if (!m_pRoot->FindConnectionRect("ZONEDIT", &zone, nullptr)) return;
  CDrawList list;
  m_pRoot->AddToDrawList(&list, nLevel);
  RECT listClip{};
  RECT* pListClip = pClip;
  if (bZoomedPrint && pVisible) {
    zone.NormalizeRect();
    listClip = FitZoomedWindow(pDC, zone, pVisible);
    pListClip = &listClip;
  }
  SSymbolDrawContext listContext = MakeContext(pDC, pContainer, fScale, pListClip, &origin);
  list.Draw(&listContext);
  list.RemoveAll();

  if (!pDC->IsPrinting() && !m_selection.IsEmpty()) DrawSelectionMarks(pDC);
}

void CTovrenLayout::DrawSelectionMarks(CDC* pDC) {
  const float fScale = m_pRoot->GetScale();
  CRect all;
  for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
    auto* pSymbol = static_cast<CSymbol*>(m_selection.GetNext(pos));
    pSymbol->DrawSelection(pDC, fScale);
    CRect extent;
    pSymbol->GetRect(&extent);
    POINT at{};
    pSymbol->LocalToAbsolute(&at, 0, 0);
    extent.OffsetRect(at.x, at.y);
    extent.NormalizeRect();
    if (all.IsRectEmpty()) all = extent;
    else all.UnionRect(&all, &extent);
  }
  ApplyScale(&all, fScale);
  pDC->LPtoDP(&all);
  all.NormalizeRect();
  all.left -= 2, all.top -= 2, all.right += 3, all.bottom += 3;
  pDC->DPtoLP(&all);
  all.NormalizeRect();
  CPen dotted(PS_DOT, 0, kSelectionRed);
  CGdiSelection selection(pDC, dotted.GetSafeHandle(), ::GetStockObject(NULL_BRUSH),
                          RGB(255, 255, 255));
  pDC->Rectangle(&all);
}
