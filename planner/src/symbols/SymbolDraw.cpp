// The symbol's drawing: its packed drawing turned and scaled on a
// duplicate, its reference and label texts, and the selection and outline
// frames.
#include <algorithm>
#include <cstdlib>

#include "AttributeLayout.h"
#include "GdiSelection.h"
#include "LibraryUnits.h"
#include "Symbol.h"
#include "export/ExtendedDC.h"
#include "grafex/SkPacked.h"
#include "grafex/SkRender.h"
#include "numbra/Numbra.h"
#include "ostrel/FormatText.h"
#include "vostic/Att.h"

namespace {

// A device rectangle below this size draws as a framed white box.
constexpr int kSmallestDrawing = 8;

// The rectangle's smaller side in device pixels.
int SmallerDeviceSide(CDC* pDC, CRect rect) {
  C_extended_dc::lPtoDP(pDC, &rect);
  // The mapping may turn an axis round and give a negative side, which would always count as too
  // small.
  rect.NormalizeRect();
  return std::min(rect.Width(), rect.Height());
}

}  // namespace

CRect CSymbol::ScreenRect(float fScale, const POINT* pOrigin) {
  CRect extent;
  GetRect(&extent);
  return ScreenRectOf(extent, fScale, pOrigin);
}

POINT CSymbol::ScreenOrigin(const SSymbolDrawContext* pContext) {
  POINT origin{};
  LocalToAbsolute(&origin, 0, 0);
  // The scale comes before the shift, as pOrigin is already in scaled units: at scale 0.5 with
  // pOrigin (100, 0), an absolute (400, 200) becomes (300, 100). ScreenRectOf keeps the same
  // order, so frame and drawing stay together.
  ApplyScale(&origin, pContext->fScale);
  if (pContext->pOrigin) origin.x += pContext->pOrigin->x, origin.y += pContext->pOrigin->y;
  return origin;
}

CRect CSymbol::RectToAbsolute(const RECT& local) {
  return TransformCorners(local, [this](POINT* p, int x, int y) { LocalToAbsolute(p, x, y); });
}

CRect CSymbol::ScreenRectOf(const CRect& local, float fScale, const POINT* pOrigin) {
  CRect screen = RectToAbsolute(local);
  ApplyScale(static_cast<RECT*>(&screen), fScale);
  if (pOrigin) screen.OffsetRect(*pOrigin);
  return screen;
}

void CSymbol::Draw(SSymbolDrawContext* pContext) {
  if (!GetSymPacked()) return;
  const POINT origin = ScreenOrigin(pContext);
  const CRect screen = ScreenRect(pContext->fScale, pContext->pOrigin);
  // A symbol whose rectangle misses the clip is left out with its texts, wherever they lie.
  if (!MeetsClip(screen, pContext->pClip)) return;
  // Mode 1 draws the drawing alone, 0 the texts alone, and 2 both, with the texts on top.
  if (pContext->nMode == 1 || pContext->nMode == 2) DrawPacked(pContext, screen, origin);
  if (pContext->nMode == 0 || pContext->nMode == 2) {
    DrawAttributeText("REFMAT", m_strReferenceName, pContext, origin);
    DrawAttributeText("FUNCNAME", m_strLabel, pContext, origin);
  }
}

void CSymbol::DrawPacked(SSymbolDrawContext* pContext, const CRect& screen, POINT origin) {
  HPACKED library = static_cast<HPACKED>(GetSymPacked());
  // The library's drawing is shared by the symbols of that name, so turning and scaling are done
  // on a duplicate. If none can be made, the library's own is drawn, unturned and unscaled.
  HPACKED copy = SK_DuplicatePacked(library, 0, POINT{0, 0});
  if (copy) {
    const int turns = GetQuarterTurns();
    for (int i = 0; i < turns; ++i) SK_ModifyPacked(copy, '7', 0.0, POINT{0, 0}, POINT{0, 0});
    if (HasFixedOrientation()) {
      // Turned about its centre: the turned centre goes back where it was
      // (halved: the drawing is still in library units).
      CRect extent;
      GetRect(&extent);
      const POINT centre{(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2};
      POINT turned = centre;
      TurnPoint(&turned, turns);
      // The move must come before the scaling below, which then scales it with the drawing. A
      // centre 30 units off in the symbol's extent is moved by 15 library units.
      SK_ModifyPacked(copy, '5', 0.0, POINT{0, 0}, POINT{(centre.x - turned.x) / 2, (centre.y - turned.y) / 2});
    }
    // The 2 takes library units to the symbol's own, so at scale 0.5 the factor is 1 and the step
    // is left out.
    const double factor = 2.0 * pContext->fScale;
    if (factor != 1.0) SK_ModifyPacked(copy, '6', factor, POINT{0, 0}, POINT{0, 0});
  }
  CDC* pDC = pContext->pDC;
  if (SmallerDeviceSide(pDC, screen) >= kSmallestDrawing) {
    SIZE offset{origin.x, origin.y};
    SK_DrawPackedEx(static_cast<HMGU>(pContext->pContainer), copy ? copy : library, C_extended_dc::get_hdc(pDC),
                    '*', 1, pContext->dwLayerMask, 4.0, nullptr, &offset, SK_TYPEDRAW_NORMAL);
  } else {
    CGdiSelection framed(pDC, ::GetStockObject(BLACK_PEN), ::GetStockObject(WHITE_BRUSH),
                      C_extended_dc::getBkColor(pDC));
    C_extended_dc::rectangle(pDC, &screen);
  }
  // Only the duplicate is destroyed; the packed drawing from GetSymPacked belongs to the library
  // symbol.
  if (copy) SK_DestroyPacked(copy);
}

void CSymbol::DrawAttributeText(const char* pszModel, const CString& text, SSymbolDrawContext* pContext,
                                POINT origin) {
  CAtt* pAtt = FindAttribute(pszModel);
  if (!pAtt || !pAtt->GetModel()) return;
  // The attribute belongs to the library symbol and may still have the angle of the last symbol
  // drawn, so it is set on each draw, before the layout is taken from it.
  pAtt->SetAngle(HasFixedOrientation() ? 0 : GetQuarterTurns() * 90);
  const SAttributeLayout layout(pAtt);
  POINT at = FromLibrary(layout.pos);
  ApplyScale(&at, pContext->fScale);
  // The origin is already scaled, so it is added only after the text's own position has been.
  at.x += origin.x, at.y += origin.y;
  CPoint anchor(at);
  CFormatText formatted(layout.style, static_cast<long>(2 * layout.size * pContext->fScale), layout.face,
                        layout.textColour, layout.backColour, layout.format, text, layout.angle, nullptr, &anchor);
  RECT enclosing{};
  formatted.GetEncombreText(&enclosing);
  // The text is tested by its own enclosing rectangle, since it can lie outside the symbol's.
  if (MeetsClip(enclosing, pContext->pClip)) formatted.Paint(pContext->pDC, &at);
}

void CSymbol::DrawSelection(CDC* pDC, float fScale) {
  if (IsKindOfName("CSymbolBusbarSupport")) return;
  CRect frame = ScreenRect(fScale, nullptr);
  // The margin is added in device pixels, so it looks the same at any scale. The rectangle is
  // normalised first, because inflating one with swapped sides would shrink it.
  C_extended_dc::lPtoDP(pDC, &frame);
  frame.NormalizeRect();
  frame.InflateRect(2, 2, 3, 3);
  C_extended_dc::dPtoLP(pDC, &frame);
  // Width 0 gives a pen one pixel wide under any mapping; GDI draws wider pens of this style
  // solid.
  CPen pen(PS_DOT, 0, RGB(255, 0, 0));
  CGdiSelection dotted(pDC, pen.GetSafeHandle(), ::GetStockObject(NULL_BRUSH), RGB(255, 255, 255));
  C_extended_dc::rectangle(pDC, &frame);
}

void CSymbol::DrawOutline(CDC* pDC, float fScale) {
  if (IsKindOfName("CSymbolBusbarSupport")) return;
  const CRect frame = ScreenRect(fScale, nullptr);
  SIZE width{2, 0};
  // Two device pixels are turned into logical units to keep the line's thickness on screen. The
  // result can be negative when the axis is turned round, hence the absolute value below.
  C_extended_dc::dPtoLP(pDC, &width);
  CPen pen(PS_INSIDEFRAME, std::abs(width.cx), RGB(0x80, 0x80, 0x80));
  CGdiSelection outline(pDC, pen.GetSafeHandle(), ::GetStockObject(NULL_BRUSH), RGB(255, 255, 255));
  C_extended_dc::rectangle(pDC, &frame);
}
