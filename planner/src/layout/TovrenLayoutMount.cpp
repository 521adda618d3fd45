// The layout's mounting: the worksheet's record tree under a new root
// record.
#include <memory>

#include "../../resources/TovrenIds.h"
#include "IdGroupList.h"
#include "ItemCounter.h"
#include "MountingInfo.h"
#include "TovrenLayout.h"
#include "app/XException.h"
#include "document/DocumentFiles.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolWorksheet.h"

namespace {

constexpr const char* kSource = "TovrenLayout";
constexpr const char* kRootReference = "Worksheet";
constexpr const char* kRootProvider = "Quenor";

// The bar set's class itself, not a class derived from it.
void FindUnlabelledBusbar(CSymbol* pSymbol, void* pArg) {
  if (pSymbol->GetRuntimeClass() == RUNTIME_CLASS(CSymbolBusBar) && pSymbol->GetLabel().IsEmpty())
    *static_cast<bool*>(pArg) = true;
}

}  // namespace

bool CTovrenLayout::AllBusbarsLabelled() const {
  bool bUnlabelled = false;
  if (m_pRoot) m_pRoot->ForEach(FindUnlabelledBusbar, &bUnlabelled);
  return !bUnlabelled;
}

CMountingInfo* CTovrenLayout::Mount() {
  // The calling product receives every bar set under its label.
  if (tovrendoc::ServiceMode() == 1 && !AllBusbarsLabelled()) {
    CString text;
    text.LoadString(IDS_TOVREN_BUSBAR_LABELS_MISSING);
    throw XMount(text, kSource, __LINE__, __TIMESTAMP__);
  }
  CItemCounter::Reset();
  CIdGroupList::Reset();
  auto root = std::make_unique<CMountingInfo>(m_strPageModel, kRootReference, kRootProvider, 0, 0, 0, 1,
                                              ULVARN_ID_UNDEFINED, "", nullptr);
  if (m_pRoot) m_pRoot->AddMountInfo(root.get(), 0, 0, 0);
  return root.release();
}
