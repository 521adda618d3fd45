#include "SymbolConfigTessikIP5.h"

IMPLEMENT_SERIAL(CSymbolConfigTessikIP5, CSymbolConfigZelvor, 2)
IMPLEMENT_SERIAL(CSymbolConfigTessikPlus, CSymbolConfigTessikIP5, 2)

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

int CSymbolConfigTessikIP5::GetWidth() { return GetAttributeInt("Largeur"); }

CSymbolConfigTessikPlus::CSymbolConfigTessikPlus() = default;

CSymbolConfigTessikPlus::CSymbolConfigTessikPlus(const CString& strSymbolName, const CString& strReferenceName,
                                                 const CString& strProvider)
    : CSymbolConfigTessikIP5(strSymbolName, strReferenceName, strProvider) {}

CSymbolConfigTessikPlus::~CSymbolConfigTessikPlus() = default;
