// The mount record itself, and the two lists filled from a record tree:
// the bill of materials and the service-mode mount-info list.
#include "MountingInfo.h"

#include "MountFacts.h"
#include "bom/TovrenNomenclatureDoc.h"

CMountingInfo::CMountingInfo(const CString& symbolName, const CString& referenceName, const CString& provider,
                             int itemNumber, int rotation, int length, int quantity, long id, const CString& label,
                             const CStringArray* pAccessories)
    : m_strReferenceName(referenceName),
      m_strSymbolName(symbolName),
      m_strProvider(provider),
      m_nRotation(rotation),
      m_nLength(length),
      m_strLabel(label),
      m_lId(id),
      m_nItemNumber(itemNumber),
      m_nQuantity(quantity) {
  // Copied, so the caller's array may change or go away afterwards; null leaves the list empty.
  if (pAccessories) m_accessories.Copy(*pAccessories);
}

CMountingInfo::~CMountingInfo() {
  while (!m_children.IsEmpty()) delete m_children.RemoveHead();
}

// From here on this record deletes the child, so a child must not be added to two parents. Only
// kNoZone (-1) leaves it unplaced: kSpecialZone (-3) counts as placed, like 0 and above.
void CMountingInfo::AddChild(CMountingInfo* pChild, int nZone, int x, int y) {
  if (!pChild) return;
  m_children.AddTail(pChild);
  pChild->m_nZone = nZone;
  pChild->m_nX = x;
  pChild->m_nY = y;
  pChild->m_pParent = this;
  pChild->m_nPlaced = nZone != kNoZone ? 1 : 0;
}

// A length other than 0 marks a lengthwise item. Rotation 1 gives 90 degrees with length 0, but 0
// degrees with length 500; rotation 0 gives 0 and 270. A rotation outside 0 to 3 gives 0 in both
// cases.
int CMountingInfo::GetDegrees() const {
  if (m_nRotation < 0 || m_nRotation > 3) return 0;
  static constexpr int kPlain[4] = {0, 90, 180, 270};
  static constexpr int kLengthwise[4] = {270, 0, 90, 180};
  return m_nLength == 0 ? kPlain[m_nRotation] : kLengthwise[m_nRotation];
}

CTovrenMountInfo CMountingInfo::MakeMountInfo(int nPlaced) const {
  return CTovrenMountInfo(m_strReferenceName, m_strLabel, m_lId, m_nItemNumber, m_nQuantity, nPlaced, m_strProvider);
}

// ---------------------------------------------------------------- bill

void CMountingInfo::FillBillOfMaterials(CTovrenNomenclatureDoc* pBill) {
  if (!pBill) return;
  // A record without an item number or with no quantity adds nothing itself, but its children are
  // still visited below.
  if (m_nItemNumber != 0 && m_nQuantity > 0) {
    pBill->AddArticle(m_strProvider, m_strReferenceName, m_nQuantity);
    // Each accessory entry is added with quantity 1, so a name held twice is passed to the bill
    // twice.
    for (INT_PTR i = 0; i < m_accessories.GetSize(); ++i) pBill->AddArticle(m_strProvider, m_accessories[i], 1);
  }
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->FillBillOfMaterials(pBill);
}

// ---------------------------------------------------------------- mount-info list

void CMountingInfo::FillMountInfoList(CTovrenMountInfoList& list) {
  // One object serves the whole walk, so records of the same provider and reference share one
  // loaded article.
  CMountFacts facts;
  FillMountInfoList(list, facts);
}

void CMountingInfo::FillMountInfoList(CTovrenMountInfoList& list, CMountFacts& facts) {
  // Placed records reach the family side through the layout tree.
  if (!m_nPlaced && m_nItemNumber != 0) {
    CTovrenMountInfo info = MakeMountInfo(0);
    list.AddTail(info);
  }
  // Checked for placed records too, since the test above covers only the record's own entry.
  if (facts.HasBehaviour(*this, "-GrpFict")) AppendAccessoryGroups(list);
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->FillMountInfoList(list, facts);
}

// One entry per distinct accessory name with its count, in the order of
// the names' first occurrence.
void CMountingInfo::AppendAccessoryGroups(CTovrenMountInfoList& list) const {
  // Names are removed as they are counted, so the work is done on a copy and the record keeps its
  // accessories.
  CStringArray remaining;
  remaining.Copy(m_accessories);
  while (remaining.GetSize() > 0) {
    const CString name = remaining[0];
    int nCount = 0;
    // Runs backwards because RemoveAt shifts the later entries down. Entry 0 always matches its
    // own name, so each round shortens the list and the outer loop ends: A, B, A gives A with 2,
    // then B with 1.
    for (INT_PTR i = remaining.GetSize() - 1; i >= 0; --i) {
      if (remaining[i] != name) continue;
      remaining.RemoveAt(i);
      ++nCount;
    }
    // The group's entry carries the record's item number and provider, but no label and an
    // undefined id, because it stands for several accessories.
    CTovrenMountInfo info(name, "", ULVARN_ID_UNDEFINED, m_nItemNumber, nCount, 0, m_strProvider);
    list.AddTail(info);
  }
}
