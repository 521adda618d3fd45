// The Zelvor configurator's frame (built by CZelvorFrame) and the
// identifiers of its crossbars.
#include <afxwin.h>

#include <cmath>

#include "SymbolConfigZelvor.h"
#include "ZelvorFrame.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/ExtendedReference.h"

namespace {

// Crossbars sold several to a package: per length in spans (2 to 5), how
// many more crossbars the open package holds and its identifier.
struct SCrossbarPack {
  long lRemaining = 0;
  int nId = -1;
};
constexpr int kFirstPackedLength = 2;
constexpr int kLastPackedLength = 5;
SCrossbarPack g_crossbarPacks[kLastPackedLength + 1];

}  // namespace

void CSymbolConfigZelvor::MountFrame(const CSisterRefInConfList&, CMountingInfo* pNode) {
  CZelvorFrame(*this, pNode).Mount();
}

void CSymbolConfigZelvor::ResetCrossbarPacks() {
  for (SCrossbarPack& pack : g_crossbarPacks) pack = SCrossbarPack();
}

int CSymbolConfigZelvor::TakeCrossbarIdentifier(CExtendedReference& crossbar) {
  const float quantity = crossbar.GetQtyInRef();
  if (quantity == 1.0f) return CItemCounter::Next();
  // A new assembly opens new packages; the enclosures coupled to it share
  // them.
  if (IsUnderWorksheet()) {
    ClearUnderWorksheet();
    ResetCrossbarPacks();
  }
  const int length = crossbar.GetShortCharact("-NbTravL");
  if (length < kFirstPackedLength || length > kLastPackedLength) return -1;
  SCrossbarPack& pack = g_crossbarPacks[length];
  // A quantity below one fills its package at once: every crossbar takes
  // one of its own, instead of one package never filling.
  if (pack.lRemaining <= 0) {
    pack.lRemaining = std::lround(quantity - 1.0f);
    pack.nId = CItemCounter::Next();
  } else {
    --pack.lRemaining;
  }
  return pack.nId;
}
