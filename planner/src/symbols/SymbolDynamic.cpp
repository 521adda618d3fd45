// The variable-length symbol: its extent, its drawing and its record.
#include "SymbolDynamic.h"

#include "ArchiveNumbers.h"
#include "GdiSelection.h"
#include "LibraryUnits.h"
#include "grafex/DataObject.h"
#include "grafex/SkPacked.h"

// Draws a symbol whose size along one axis is its own length, not that of its library drawing.
// Stretched is the common step: GetRect applies it to the whole drawing's extent and
// StretchedScreenRect to each object's rectangle, and both then turn the result unless the
// orientation is fixed. Draw paints those rectangles one by one and leaves the texts to CSymbol.
// The length follows the base symbol's fields in the record.
IMPLEMENT_SERIAL(CSymbolDynamic, CSymbol, 2)

namespace {

// The rectangle doubled, with its top moved so that its height is the
// length (the bottom stays).
CRect Stretched(CRect rect, long lLength) {
  // Normalised so that the bottom is the larger y, from which the length is measured. A rectangle
  // from 0 to 50 with length 2000 becomes -1900 to 100.
  rect.NormalizeRect();
  rect = FromLibrary(rect);
  rect.top = rect.bottom - lLength;
  return rect;
}

// The object's brush: solid (0), hollow (1) or hatched (2 and above, the
// hatch being the value less 2).
HBRUSH MakeBrush(const CDataObject& object) {
  if (object.brushStyle == 1) return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  if (object.brushStyle == 0) return ::CreateSolidBrush(object.brushColour);
  // Style 2 gives hatch 0, horizontal lines, and style 3 gives hatch 1, vertical ones.
  return ::CreateHatchBrush(object.brushStyle - 2, object.brushColour);
}

}  // namespace

CSymbolDynamic::CSymbolDynamic(const CString& strSymbolName, const CString& strReferenceName,
                               const CString& strProvider, long lLength)
    : CSymbol(strSymbolName, strReferenceName, strProvider, nullptr), m_lLength(lLength) {}

CSymbolDynamic::~CSymbolDynamic() = default;

void CSymbolDynamic::CopyFrom(const CSymbol& source) {
  CSymbol::CopyFrom(source);
  if (const auto* pSource = dynamic_cast<const CSymbolDynamic*>(&source)) m_lLength = pSource->m_lLength;
}

CRect* CSymbolDynamic::GetRect(CRect* pRect, DWORD dwLayers) {
  CRect rect;
  if (void* pPacked = GetSymPacked()) SK_GetPackedSize(static_cast<HPACKED>(pPacked), &rect, dwLayers);
  rect = Stretched(rect, m_lLength);
  if (!HasFixedOrientation()) rect = TurnedRect(rect, GetQuarterTurns());
  rect.NormalizeRect();
  *pRect = rect;
  return pRect;
}

CRect CSymbolDynamic::StretchedScreenRect(RECT object, float fScale, const POINT* pOrigin) {
  // Each object gets the full length whatever its own height, measured from its own bottom.
  CRect rect = Stretched(object, m_lLength);
  if (!HasFixedOrientation()) rect = TurnedRect(rect, GetQuarterTurns());
  return ScreenRectOf(rect, fScale, pOrigin);
}

void CSymbolDynamic::Draw(SSymbolDrawContext* pContext) {
  if (!GetSymPacked()) return;
  if (pContext->nMode == 1 || pContext->nMode == 2) DrawObjects(pContext);
  if (pContext->nMode == 0 || pContext->nMode == 2) {
    const POINT origin = ScreenOrigin(pContext);
    DrawAttributeText("REFMAT", GetReferenceName(), pContext, origin);
    DrawAttributeText("FUNCNAME", GetLabel(), pContext, origin);
  }
}

void CSymbolDynamic::DrawObjects(SSymbolDrawContext* pContext) {
  auto packed = static_cast<HPACKED>(GetSymPacked());
  // The mask is reduced to one layer value, and only that layer's objects are asked for.
  const auto layer = static_cast<BYTE>(ZN_PositionToValueLayer(pContext->dwLayerMask));
  CDC* pDC = pContext->pDC;
  CDataObject object;
  for (UINT n = 0; SK_GetObjectPacked(packed, &object, layer, n); ++n) {
    const CRect screen = StretchedScreenRect(object.rect, pContext->fScale, pContext->pOrigin);
    // Tested before the pen and brush are made, so a skipped object leaves nothing to free.
    if (!MeetsClip(screen, pContext->pClip)) continue;
    CPen pen(object.penStyle, object.lineWidth, object.lineColour);
    HBRUSH brush = MakeBrush(object);
    {
      // The inner block ends the selection before the brush is deleted, as GDI does not delete a
      // brush still selected in a device context.
      CGdiSelection selected(pDC, pen.GetSafeHandle(), brush, object.backgroundColour);
      const int oldMode = C_extended_dc::setBkMode(pDC, object.backgroundMode);
      C_extended_dc::rectangle(pDC, &screen);
      C_extended_dc::setBkMode(pDC, oldMode);
    }
    // The hollow brush is a stock object and was not created here; the others would leak if not
    // deleted for each object.
    if (object.brushStyle != 1) ::DeleteObject(brush);
  }
}

void CSymbolDynamic::Serialize(CArchive& ar) {
  CSymbol::Serialize(ar);
  if (ar.IsStoring())
    WriteInt32(ar, m_lLength);
  else
    m_lLength = ReadInt32(ar);
}
