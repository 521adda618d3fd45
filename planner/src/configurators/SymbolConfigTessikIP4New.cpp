#include "SymbolConfigTessikIP4New.h"

IMPLEMENT_SERIAL(CSymbolConfigTessikIP4New, CSymbolConfigBoard, 2)

namespace {
// One span; steps of 25 mm.
constexpr long kSpanWidth = -1;
constexpr long kStepHeight = 250;
}  // namespace

CSymbolConfigTessikIP4New::CSymbolConfigTessikIP4New() {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigTessikIP4New::CSymbolConfigTessikIP4New(const CString& strSymbolName, const CString& strReferenceName,
                                                     const CString& strProvider)
    : CSymbolConfigBoard(strSymbolName, strReferenceName, strProvider) {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigTessikIP4New::~CSymbolConfigTessikIP4New() = default;

int CSymbolConfigTessikIP4New::GetWidth() { return GetAttributeInt("Largeur"); }
