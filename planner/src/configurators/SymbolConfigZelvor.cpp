#include "SymbolConfigZelvor.h"

IMPLEMENT_SERIAL(CSymbolConfigZelvor, CSymbolConfigBoard, 2)

namespace {
constexpr long kSpanWidth = 2500;
constexpr long kStepHeight = 750;
}  // namespace

CSymbolConfigZelvor::CSymbolConfigZelvor() {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigZelvor::CSymbolConfigZelvor(const CString& strSymbolName, const CString& strReferenceName,
                                         const CString& strProvider)
    : CSymbolConfigBoard(strSymbolName, strReferenceName, strProvider) {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigZelvor::~CSymbolConfigZelvor() = default;
