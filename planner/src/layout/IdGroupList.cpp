#include "IdGroupList.h"

#include "ItemCounter.h"
#include "select/Reference.h"

CIdGroupList& CIdGroupList::Get() {
  static CIdGroupList list;
  return list;
}

void CIdGroupList::Reset() { Get().m_items.RemoveAll(); }

int CIdGroupList::GetItemNumber(CReference& reference) {
  return GetItemNumber(reference.GetName(), static_cast<int>(reference.GetQtyInRef()));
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
