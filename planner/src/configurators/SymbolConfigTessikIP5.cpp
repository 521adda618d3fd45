// The Tessik IP5 configurator: construction and the sizing of a Tessik
// enclosure, whose width is its vignette's.
#include "SymbolConfigTessikIP5.h"

#include "app/XException.h"
#include "symbols/AttrZone.h"

// Sizes a Tessik IP5 enclosure from its vignette's attributes and its own zones. The width is read
// from "Largeur" wherever one is needed, while heights are expressed in steps of m_lStepHeight,
// which both constructors set before GetCandidateSizes divides by it.
IMPLEMENT_SERIAL(CSymbolConfigTessikIP5, CSymbolConfigZelvor, 2)

namespace {
constexpr long kSpanWidth = 1;
constexpr long kStepHeight = 250;
}  // namespace

CSymbolConfigTessikIP5::CSymbolConfigTessikIP5() {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigTessikIP5::CSymbolConfigTessikIP5(const CString& strSymbolName, const CString& strReferenceName,
                                               const CString& strProvider)
    : CSymbolConfigZelvor(strSymbolName, strReferenceName, strProvider) {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigTessikIP5::~CSymbolConfigTessikIP5() = default;

void CSymbolConfigTessikIP5::ThrowTessikMount(const CString& message, int nLine) {
  throw XMount(message, "SymbolConfigTessikIP5", nLine, __TIMESTAMP__);
}

void CSymbolConfigTessikIP5::ThrowTessikMount(UINT nMessageId, int nLine) {
  CString message;
  message.LoadString(nMessageId);
  ThrowTessikMount(message, nLine);
}

int CSymbolConfigTessikIP5::GetWidth() { return GetAttributeInt("Largeur"); }

void CSymbolConfigTessikIP5::GetContentExtent(int* pRight, int* pBottom) {
  // The base call has to come first: it fills both values, and only the right extent is then
  // replaced, so wide contents cannot widen the enclosure.
  CSymbolConfigZelvor::GetContentExtent(pRight, pBottom);
  *pRight = GetAttributeInt("Largeur");
}

int CSymbolConfigTessikIP5::GetFixedDepth() {
  const int depth = GetAttributeInt("Profond");
  // A depth of 0 is passed on as -1, so callers never receive 0.
  return depth == 0 ? -1 : depth;
}

void CSymbolConfigTessikIP5::GetCandidateSizes(CEnvelopeSizeArray& sizes) {
  const long width = GetAttributeInt("Largeur");
  const CAttrZoneArray& zones = GetOwnZones();
  const CPoint origin = GetOrigin();
  // Each zone proposes one size, its height cut to whole steps: a top at 2100 over an origin at
  // 100 gives 8. Sorting waits until all are added.
  for (INT_PTR i = 0; i < zones.GetSize(); ++i)
    sizes.Add({width, (zones[i]->GetRect().top - origin.y) / m_lStepHeight});
  SortCandidateSizes(sizes);
}

int CSymbolConfigTessikIP5::GetConfigRowCount() { return GetBoardWidth(); }

CString CSymbolConfigTessikIP5::GetDuctSide() { return GetAttributeValue("Gaine"); }

// Adds no record to the node.
void CSymbolConfigTessikIP5::MountPartitions(CMountingInfo*) {}
