// The Tessik Plus configurator: the Tessik IP5 one with its own rows for
// bar sets lying in depth, its cover joint and its cable plates.
#include <afxwin.h>

#include <memory>

#include "SymbolConfigTessikIP5.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/ExtendedReference.h"
#include "symbols/SymbolBusBar.h"

IMPLEMENT_SERIAL(CSymbolConfigTessikPlus, CSymbolConfigTessikIP5, 2)

namespace {

constexpr unsigned kBarSetCategory = 16;

// A bar set lying in depth ("Dybde"), turned a quarter.
bool LiesInDepth(CSymbol& symbol) {
  const auto* pBars = dynamic_cast<const CSymbolBusBar*>(&symbol);
  return pBars && symbol.GetCategory() == kBarSetCategory && pBars->GetValues().lMounting[0] == 0 &&
         symbol.GetRotation() == 1;
}

bool HoldsBarsInDepth(CSymbolBusbarMecanique& support) {
  CSymbolList& children = support.GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    if (LiesInDepth(*children.GetNext(pos))) return true;
  return false;
}

// The cable-plate choices of the envelope dialog that have a plate here.
const char* CablePlateBehaviour(int nChoice) {
  switch (nChoice) {
    case 2: return "PanBTF";
    case 3: return "PanBTA";
    default: return nullptr;
  }
}

}  // namespace

CSymbolConfigTessikPlus::CSymbolConfigTessikPlus() = default;

CSymbolConfigTessikPlus::CSymbolConfigTessikPlus(const CString& strSymbolName, const CString& strReferenceName,
                                                 const CString& strProvider)
    : CSymbolConfigTessikIP5(strSymbolName, strReferenceName, strProvider) {}

CSymbolConfigTessikPlus::~CSymbolConfigTessikPlus() = default;

int CSymbolConfigTessikPlus::GetVignetteMountingType() {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (dynamic_cast<CSymbolConfigBoard*>(pChild)) continue;
    if (auto* pSupport = dynamic_cast<CSymbolBusbarMecanique*>(pChild); pSupport && HoldsBarsInDepth(*pSupport))
      return 1;
  }
  return -1;
}

void CSymbolConfigTessikPlus::MountHorizontalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode) {
  CSymbolConfigTessikIP5::MountHorizontalJoint(pEnclosure, pNode);
  MountCountedAccessory(pEnclosure, pNode, "PlaqCouv");
}

void CSymbolConfigTessikPlus::MountCablePlates(CMountingInfo* pNode, int nCablePlateChoice) {
  const char* pszBehaviour = CablePlateBehaviour(nCablePlateChoice);
  if (!pszBehaviour || !pNode) return;
  const std::unique_ptr<CExtendedReference> plate = OpenGroupAccessory(pNode, pszBehaviour);
  if (!plate) return;
  pNode->AddChild(NewPartNode("", *plate, CItemCounter::Next(), 1), CMountingInfo::kNoZone, 0, 0);
}
