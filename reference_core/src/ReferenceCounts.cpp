// The counts of a reference under its parents (parent id -1: no parent).
#include "kelvane/FunctGrp.h"
#include "kelvane/Reference.h"

namespace {

// Callers that lock do so after this call, so the parent is asked for its id while this reference
// is not locked.
short IdOf(CReference* parent) { return parent ? parent->GetRefId() : static_cast<short>(-1); }

}  // namespace

// The entry with id -1 is counted like the others, so 1 does not prove that there is a real
// parent.
int CReference::GetParentCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_mapParents.GetCount());
}

POSITION CReference::GetParentStartPosition() {
  CSingleLock lock(&m_lock, TRUE);
  return m_mapParents.GetStartPosition();
}

void CReference::GetNextParent(POSITION& pos, short& parentId, WORD& count) {
  CSingleLock lock(&m_lock, TRUE);
  m_mapParents.GetNextAssoc(pos, parentId, count);
}

void CReference::GetNextParent(POSITION& pos, CReference*& parent, WORD& count) {
  short parentId = -1;
  CFunctGrp* group = nullptr;
  {
    // The lock covers the map and the group pointer; the group is searched after it is released.
    CSingleLock lock(&m_lock, TRUE);
    m_mapParents.GetNextAssoc(pos, parentId, count);
    group = m_pContainerGroup;
  }
  // The parent is a member of the container group; without a group (or
  // for the count without parent) only the count is given.
  parent = group && parentId != -1 ? group->GetReferenceById(parentId) : nullptr;
}

// A null parent asks for the total over all entries, not for the entry with id -1. With {-1: 2, 5:
// 3} the result is 5 for null, 3 for parent 5 and 0 for an unknown parent.
WORD CReference::GetCount(CReference* parent) {
  const short parentId = parent ? IdOf(parent) : static_cast<short>(-1);
  CSingleLock lock(&m_lock, TRUE);
  if (parent) {
    WORD count = 0;
    return m_mapParents.Lookup(parentId, count) ? count : static_cast<WORD>(0);
  }
  unsigned total = 0;
  POSITION pos = m_mapParents.GetStartPosition();
  while (pos) {
    short id = -1;
    WORD count = 0;
    m_mapParents.GetNextAssoc(pos, id, count);
    total += count;
  }
  return static_cast<WORD>(total);
}

CString CReference::GetStringCount(CReference* parent) {
  CString text;
  text.Format("%d", static_cast<int>(GetCount(parent)));
  return text;
}

void CReference::SetCount(short parentId, WORD count) {
  CSingleLock lock(&m_lock, TRUE);
  // Setting the count without parent replaces the whole distribution: from {5: 3, 8: 1},
  // SetCount(-1, 4) leaves {-1: 4}. Any other id changes its own entry alone.
  if (parentId == -1) m_mapParents.RemoveAll();
  m_mapParents.SetAt(parentId, count);
}

void CReference::SetCount(CReference* parent, WORD count) { SetCount(IdOf(parent), count); }

WORD CReference::IncrementReference(CReference* parent, WORD count) {
  const short parentId = IdOf(parent);
  CSingleLock lock(&m_lock, TRUE);
  // A failed lookup leaves this 0 in place, so a new parent starts at the given count.
  WORD stored = 0;
  m_mapParents.Lookup(parentId, stored);
  stored = static_cast<WORD>(stored + count);
  m_mapParents.SetAt(parentId, stored);
  return stored;
}

WORD CReference::DecrementReference(CReference* parent, WORD count) {
  const short parentId = IdOf(parent);
  CSingleLock lock(&m_lock, TRUE);
  WORD stored = 0;
  if (!m_mapParents.Lookup(parentId, stored)) return 0;
  stored = static_cast<WORD>(stored - count);
  // An entry that reaches zero is removed, so GetParentCount and IsChildOf no longer see that
  // parent.
  if (stored == 0) {
    m_mapParents.RemoveKey(parentId);
    return 0;
  }
  m_mapParents.SetAt(parentId, stored);
  return stored;
}

// Drops the parent's entry whatever its count, and returns FALSE if there was none.
BOOL CReference::RemoveReference(CReference* parent) {
  const short parentId = IdOf(parent);
  CSingleLock lock(&m_lock, TRUE);
  return m_mapParents.RemoveKey(parentId);
}

BOOL CReference::ReplaceParent(short oldId, short newId) {
  // The 1 stands when the old id has no entry. Replacing 3 by 8 turns {3: 4} into {8: 4}, but an
  // empty map into {8: 1}. A count already stored under the new id is overwritten, not added to.
  WORD count = 1;
  if (m_mapParents.Lookup(oldId, count)) m_mapParents.RemoveKey(oldId);
  m_mapParents.SetAt(newId, count);
  return TRUE;
}

BOOL CReference::ReplaceParent(CReference* oldParent, CReference* newParent) {
  return ReplaceParent(IdOf(oldParent), IdOf(newParent));
}

// A null parent asks whether there is a count without parent.
BOOL CReference::IsChildOf(CReference* parent) {
  WORD count = 0;
  return m_mapParents.Lookup(IdOf(parent), count);
}
