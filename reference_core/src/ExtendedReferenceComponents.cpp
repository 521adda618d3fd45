// The relations of an extended reference to other articles: its
// components (RefComp), its accesses (BehFamAccess of its family), the
// articles it is an access of, and the one article made of given
// components.
#include "Scans.h"
#include "framework/Exception.h"
#include "kelvane/ExtendedReference.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The single id goes by address, as the value for the one #SI in the statement; GetUnicReferences,
// whose statement has no placeholder, passes a null pointer to the same reader instead.
BOOL ReadIds(CSqlUser* connection, const char* cursor, const CString& statement, int id,
             CArray<short, short>& ids) {
  return kelvane::ReadShorts(connection, cursor, statement, &id, ids);
}

}  // namespace

// ---- Components ----

BOOL CExtendedReference::GetComponents(CWordArray& ids, CWordArray& quantities) {
  // Sorting by nOrder fixes the order in which BuildComponents creates the components, and so what
  // GetComponentAt(0) returns. The two arrays run in parallel: quantities[i] belongs to ids[i].
  return kelvane::ReadShortPairs(GetConnection(), "Components",
                                 "SELECT nIdRef, nQte FROM RefComp WHERE nIdRefParent = #SI ORDER BY nOrder",
                                 GetRefId(), ids, quantities);
}

// Turns each RefComp row into a loaded CExtendedReference held by this object. Its counts are
// worked out once per parent of this article, so they depend on the parents registered at the time
// of the call.
BOOL CExtendedReference::BuildComponents() {
  if (IsLoaded(LOADED_COMPONENTS)) return TRUE;
  // The part is marked before the rows are read, so a later call returns TRUE at the test above
  // and does not add the components a second time.
  MarkLoaded(LOADED_COMPONENTS);
  CWordArray ids, quantities;
  if (!GetComponents(ids, quantities)) return FALSE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    auto* component = new CExtendedReference(GetConnection(), static_cast<short>(ids[i]));
    POSITION pos = GetParentStartPosition();
    while (pos) {
      short parentId = -1;
      WORD count = 0;
      GetNextParent(pos, parentId, count);
      // The count under a parent is the quantity per article times the number of articles in that
      // parent: 2 per article and 3 articles give 6. The product is cut to a WORD. With no parent
      // registered the loop sets no count.
      component->SetCount(parentId, static_cast<WORD>(quantities[i] * count));
    }
    component->Get();
    // A repeated id: the map names the newest, the ordered list (which owns
    // them) keeps both.
    CSingleLock lock(&m_lock, TRUE);
    m_mapComponents.SetAt(static_cast<int>(ids[i]), component);
    m_aComponents.Add(component);
  }
  return TRUE;
}

// Builds the components on first use, then starts a walk over the map. A walk therefore meets a
// repeated id once and follows the map's order, not nOrder; use GetComponentAt for the ordered
// list.
POSITION CExtendedReference::GetComponentStartPosition() {
  if (!IsLoaded(LOADED_COMPONENTS)) BuildComponents();
  CSingleLock lock(&m_lock, TRUE);
  return m_mapComponents.GetStartPosition();
}

// The position must come from GetComponentStartPosition and be non-null; MFC sets it to null once
// the last entry has been handed out. The component stays owned by this object.
void CExtendedReference::GetNextComponent(POSITION& pos, int& componentId, CReference*& component) {
  CSingleLock lock(&m_lock, TRUE);
  m_mapComponents.GetNextAssoc(pos, componentId, component);
}

CReference* CExtendedReference::GetComponentAt(int index) {
  // Nothing is loaded here, so before the components are built every index is out of range and
  // throws.
  if (index < 0 || index >= m_aComponents.GetSize()) AfxThrowInvalidArgException();
  return m_aComponents[index];
}

// ---- Accesses ----

BOOL CExtendedReference::LoadAccessIds() {
  // The other access queries test this bit before calling, so the database is read on first use
  // only.
  if (IsLoaded(LOADED_ACCESS_IDS)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  m_aAccessIds.RemoveAll();
  const BOOL ok = ReadIds(m_pConnection, "Access Ids",
                          "SELECT BehFamAccess.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = "
                          "BehFamAccess.nIdBehFam  AND Ref.nIdRef = #SI",
                          m_nId, m_aAccessIds);
  // The bit is set whatever the read returned. The result of the read reaches only the caller that
  // triggered it; later callers work from the ids now in the list.
  m_wLoaded |= LOADED_ACCESS_IDS;
  return ok;
}

BOOL CExtendedReference::GetAccessIds(CWordArray& ids) {
  ids.RemoveAll();
  if (!IsLoaded(LOADED_ACCESS_IDS) && !LoadAccessIds()) return FALSE;
  CSingleLock lock(&m_lock, TRUE);
  // The ids change to WORD for CWordArray, and GetAccesses casts them back to short. The round
  // trip loses nothing: -1 travels as 65535 and returns as -1.
  for (INT_PTR i = 0; i < m_aAccessIds.GetSize(); ++i) ids.Add(static_cast<WORD>(m_aAccessIds[i]));
  return TRUE;
}

BOOL CExtendedReference::GetAccessIds(CWordArray* ids) { return ids && GetAccessIds(*ids); }

// Creates a new object for each access id. The caller owns them and must delete them, as Complete
// does, even when the result is FALSE.
BOOL CExtendedReference::GetAccesses(CArray<CReference*, CReference*>& accesses) {
  accesses.RemoveAll();
  CWordArray ids;
  if (!GetAccessIds(ids)) return FALSE;
  BOOL result = TRUE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    auto* access = new CExtendedReference(GetConnection(), static_cast<short>(ids[i]));
    // An access that cannot be loaded makes the result FALSE but stays in the array, so the array
    // keeps one entry per id and the caller still has every object to delete.
    if (!access->Get()) result = FALSE;
    access->SetCount(static_cast<short>(-1), 1);
    accesses.Add(access);
  }
  return result;
}

// Compares ids only, so a different object for the same article also counts. FALSE can also mean a
// null reference or ids that could not be loaded.
BOOL CExtendedReference::IsAccess(CReference* reference) {
  if (!reference) return FALSE;
  if (!IsLoaded(LOADED_ACCESS_IDS) && !LoadAccessIds()) return FALSE;
  const short id = reference->GetRefId();
  CSingleLock lock(&m_lock, TRUE);
  for (INT_PTR i = 0; i < m_aAccessIds.GetSize(); ++i) {
    if (m_aAccessIds[i] == id) return TRUE;
  }
  return FALSE;
}

BOOL CExtendedReference::HasAccess() {
  if (!IsLoaded(LOADED_ACCESS_IDS) && !LoadAccessIds()) return FALSE;
  CSingleLock lock(&m_lock, TRUE);
  return m_aAccessIds.GetSize() > 0;
}

// The reverse of LoadAccessIds: there this article's family is looked up to find accesses, here
// this article is the access and the articles whose family lists it are returned. The result is
// not cached, so each call queries the database.
BOOL CExtendedReference::GetMainReferenceIds(CWordArray& ids) {
  ids.RemoveAll();
  CArray<short, short> found;
  CSingleLock lock(&m_lock, TRUE);
  const BOOL ok = ReadIds(m_pConnection, "Main references",
                          "SELECT Ref.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  "
                          "AND BehFamAccess.nIdRef = #SI",
                          m_nId, found);
  for (INT_PTR i = 0; i < found.GetSize(); ++i) ids.Add(static_cast<WORD>(found[i]));
  return ok;
}

// ---- The one article made of given components ----

BOOL CExtendedReference::GetUnicReferences(CSqlUser* connection, short componentId, short quantity,
                                           CArray<short, short>& parents) {
  parents.RemoveAll();
  CString statement;
  // Both the component and its quantity must match exactly: a parent holding 3 of the component is
  // not returned for a quantity of 2.
  statement.Format("SELECT nIdRefParent FROM RefComp WHERE nIdRef = %d AND nQte = %d", componentId, quantity);
  return kelvane::ReadShorts(connection, "Unic", statement, nullptr, parents);
}

// Intersects, component by component, the parents that hold each given quantity. Take 10 x 1 and
// 20 x 2: if 10 x 1 gives parents 5, 7 and 9, and 7 has three rows, then 5 and 9 stay; if 20 x 2
// gives 7 and 9, the answer is 9. No match, several matches, empty input or arrays of different
// sizes give -1.
short CExtendedReference::GetUnicReferenceId(CSqlUser* connection, CArray<short, short>& componentIds,
                                             CArray<short, short>& quantities) {
  if (componentIds.GetSize() != quantities.GetSize()) return -1;
  std::vector<short> candidates;
  for (INT_PTR i = 0; i < componentIds.GetSize(); ++i) {
    CArray<short, short> parents;
    if (!GetUnicReferences(connection, componentIds[i], quantities[i], parents) || parents.IsEmpty()) return -1;
    std::vector<short> next;
    for (INT_PTR p = 0; p < parents.GetSize(); ++p) {
      // The row count is checked only in the first round, since later rounds can only shrink the
      // candidates. It drops parents that have further components besides the given ones.
      if (i == 0) {
        CString text;
        text.Format("SELECT count(*) FROM RefComp WHERE nIdRefParent = %d", parents[p]);
        LONG count = -1;
        CQuery query(connection);
        if (query.SelectOne(text, &count) == 1 && count == componentIds.GetSize()) next.push_back(parents[p]);
      } else if (std::find(candidates.begin(), candidates.end(), parents[p]) != candidates.end()) {
        next.push_back(parents[p]);
      }
    }
    candidates = std::move(next);
    // Once no candidate is left, later components cannot bring one back, so the remaining queries
    // are spared.
    if (candidates.empty()) return -1;
  }
  return candidates.size() == 1 ? candidates.front() : static_cast<short>(-1);
}

// Reads a text such as "10:1,20:2" as alternating ids and quantities, here ids 10 and 20 with
// quantities 1 and 2. Comma and colon are treated alike; only the position of a piece decides what
// it is.
short CExtendedReference::GetUnicReferenceId(CSqlUser* connection, CString list) {
  CArray<short, short> ids, quantities;
  int start = 0, piece = 0;
  for (;;) {
    int end = start;
    while (end < list.GetLength() && list[end] != ',' && list[end] != ':') ++end;
    // An empty piece reads as 0. An empty list or a trailing separator thus adds an id without a
    // quantity, and the size test in the array overload answers -1.
    const short value = static_cast<short>(std::atoi(list.Mid(start, end - start)));
    (piece++ % 2 == 0 ? ids : quantities).Add(value);
    if (end >= list.GetLength()) break;
    start = end + 1;
  }
  return GetUnicReferenceId(connection, ids, quantities);
}

// Returns a new object that the caller owns, or null when no single article matches. The result of
// Get is not passed on, so a non-null pointer says that the id was found, not that the row was
// loaded.
CExtendedReference* CExtendedReference::GetUnicReference(CSqlUser* connection, CArray<short, short>& componentIds,
                                                         CArray<short, short>& quantities) {
  const short id = GetUnicReferenceId(connection, componentIds, quantities);
  if (id == -1) return nullptr;
  auto* reference = new CExtendedReference(connection, id);
  reference->Get();
  return reference;
}

CExtendedReference* CExtendedReference::GetUnicReference(CSqlUser* connection, CString list) {
  const short id = GetUnicReferenceId(connection, list);
  if (id == -1) return nullptr;
  auto* reference = new CExtendedReference(connection, id);
  reference->Get();
  return reference;
}
