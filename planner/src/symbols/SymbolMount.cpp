// The symbol's mount record: its item number and where it hangs in the
// record tree.
#include "Symbol.h"

#include "CatalogueArticles.h"
#include "layout/IdGroupList.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/ExtendedReference.h"

// Builds a symbol's mount record and hangs it under the record of its parent. AddOwnMountInfo
// takes an item number, creates the node, links it to the symbol and attaches it. It returns the
// node so that a caller can hang further records below it, or null when there is no parent record.
void CSymbol::AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) {
  AddOwnMountInfo(pParentNode, nZone, x, y);
}

CMountingInfo* CSymbol::AddOwnMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) {
  if (!pParentNode) return nullptr;
  auto* pNode = new CMountingInfo(m_strSymbolName, m_strReferenceName, m_strProvider, TakeItemNumber(),
                                  static_cast<int>(m_nRotation), 0, 1, m_lId, m_strLabel, &m_accessories);
  pNode->SetSymbol(this);
  HangMountNode(pParentNode, pNode, IsOnWorksheet(), nZone, x, y);
  return pNode;
}

int CSymbol::TakeItemNumber() const {
  const auto article = CCatalogueArticles::Find(m_strProvider, m_strReferenceName);
  CExtendedReference& reference = article->GetReference();
  // A quantity above 1 takes the number the group list gives for this reference; at exactly 1.0
  // the counter gives the next one.
  if (reference.GetQtyInRef() > 1.0f) return CIdGroupList::Get().GetItemNumber(reference);
  return CItemCounter::Next();
}

bool CSymbol::IsOnWorksheet() const { return m_pParent && m_pParent->IsKindOfName("CSymbolWorksheet"); }

void CSymbol::HangMountNode(CMountingInfo* pParentNode, CMountingInfo* pNode, bool bNoZone, int nZone, int x,
                            int y) {
  // Directly on the worksheet the passed zone and coordinates are ignored.
  if (bNoZone)
    pParentNode->AddChild(pNode, CMountingInfo::kNoZone, 0, 0);
  else
    pParentNode->AddChild(pNode, nZone, x, y);
}
