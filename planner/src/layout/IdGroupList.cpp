#include "IdGroupList.h"

#include <climits>
#include <cmath>

#include "ItemCounter.h"
#include "select/Reference.h"

namespace {

// The quantity per package truncated to whole units. It comes from the
// catalogue: a value beyond the range of int (or no number at all) must not
// reach the conversion, which would be undefined.
int PackageCapacity(float fQuantity) {
  if (std::isnan(fQuantity) || fQuantity < 1.0f) return 0;
  if (fQuantity >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(fQuantity);
}

}  // namespace

CIdGroupList& CIdGroupList::Get() {
  static CIdGroupList list;
  return list;
}

void CIdGroupList::Reset() { Get().m_items.RemoveAll(); }

int CIdGroupList::GetItemNumber(CReference& reference) {
  return GetItemNumber(reference.GetName(), PackageCapacity(reference.GetQtyInRef()));
}

int CIdGroupList::GetItemNumber(const CString& strReference, int nCapacity) {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CRefItem& item = m_items.GetNext(pos);
    if (item.m_strReference != strReference) continue;
    if (++item.m_nCount <= item.m_nCapacity) return item.m_nItemNumber;
    // The package is full: this unit opens the next one.
    m_items.RemoveAt(at);
    break;
  }
  CRefItem item;
  item.m_nCount = 1;
  item.m_strReference = strReference;
  item.m_nCapacity = nCapacity;
  item.m_nItemNumber = CItemCounter::Next();
  m_items.AddTail(item);
  return item.m_nItemNumber;
}
