// The parent symbol: its children and zones, their copy and traversal, the
// hit test and the placement search, and its archive record.
#include "SymbolParent.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ArchiveNumbers.h"
#include "ReadingNest.h"
#include "TreeTally.h"
#include "app/DocVersion.h"
#include "pelmic/LogFile.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

// Holds an owned list of child symbols and an owned set of zones, and carries drawing, copying,
// traversal and mount records down the tree by calling the same method on the children. Placement
// asks nested parents first and then snaps to the candidates its own zones offer. Reading restores
// the own record, then each child, which is linked and placed before its library data is loaded.
// The last methods let a symbol look itself up among its parent's zones.
IMPLEMENT_SERIAL(CSymbolParent, CSymbol, 2)

namespace {

// The parents being read; a child already in the tree is refused by its
// parent link.
using CParentNest = CReadingNest<CSymbol>;

void LogDroppedBusbar(const CSymbol& busbar, const CSymbol& board) {
  CString text;
  text.Format("Samleskinne %s \"%s\" utelatt ved lesing fra tavle %s",
              static_cast<const char*>(busbar.GetReferenceName()), static_cast<const char*>(busbar.GetLabel()),
              static_cast<const char*>(board.GetSymbolName()));
  CLogFile::LevelLogLine(text, LogAlways, static_cast<DWORD>(-1));
}

}  // namespace

CSymbolParent::CSymbolParent() = default;

CSymbolParent::CSymbolParent(const CString& strSymbolName, const CString& strReferenceName,
                             const CString& strProvider, const CStringArray* pAccessories)
    : CSymbol(strSymbolName, strReferenceName, strProvider, pAccessories) {}

CSymbolParent::~CSymbolParent() {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) delete m_children.GetNext(pos);
  m_children.RemoveAll();
  // The left-out busbars are in no child list, so this is the only place that frees them.
  for (POSITION pos = m_dropped.GetHeadPosition(); pos;) delete m_dropped.GetNext(pos);
  m_dropped.RemoveAll();
  DeleteZones(m_zones);
}

// ---- Children ----

bool CSymbolParent::RemoveChild(CSymbol* pSymbol) {
  POSITION pos = m_children.Find(pSymbol);
  if (!pos) return false;
  // The destructor no longer frees the symbol after this, so the caller takes it over. Its parent
  // link still points here until it is set anew.
  m_children.RemoveAt(pos);
  return true;
}

CSymbolList& CSymbolParent::GetChildren() { return m_children; }

BOOL CSymbolParent::LoadFromLibrary() {
  CSymbol::LoadFromLibrary();
  CSym* pSym = GetLibrarySymbol();
  if (!pSym) return 0;
  try {
    const CListCnct* pList = pSym->GetListCnct(nullptr);
    CCnct* pCnct = nullptr;
    for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
      const CCnctType* pType = pCnct->GetType();
      // Only connections whose type carries this behaviour bit can become zones. FromConnection
      // may still return null, and then nothing is added.
      if (!pType || !(pType->GetBehavior() & 0x20000000)) continue;
      if (CAttrZone* pZone = CAttrZone::FromConnection(pCnct, GetSymbolName())) m_zones.Add(pZone);
    }
  } catch (...) {
    // A failure half way must not leave a partial set of zones, so those added so far are deleted
    // before the exception goes on.
    DeleteZones(m_zones);
    throw;
  }
  return 1;
}

void CSymbolParent::CopyFrom(const CSymbol& source) {
  CSymbol::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CSymbolParent*>(&source);
  // A source that holds no children gives only its base data; the children and zones here stay as
  // they are.
  if (!pSource) return;
  for (POSITION pos = pSource->m_children.GetHeadPosition(); pos;) {
    const CSymbol* pChild = pSource->m_children.GetNext(pos);
    // The object is made from the child's runtime class, so the copy keeps its real type. The
    // unique_ptr frees it if CopyFrom throws; release then hands it to AddChild.
    std::unique_ptr<CSymbol> copy(static_cast<CSymbol*>(pChild->GetRuntimeClass()->CreateObject()));
    copy->CopyFrom(*pChild);
    const CPoint at = copy->GetPosition();
    AddChild(copy.release(), at.x, at.y);
  }
  CopyZones(m_zones, pSource->m_zones);
}

// ---- Traversal ----

void CSymbolParent::ForEach(ForEachFn fn, void* pArg) {
  fn(this, pArg);
  // The position has already moved on when a child is visited: the callback may detach that child,
  // but not its next sibling, whose node is held here.
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->ForEach(fn, pArg);
}

void CSymbolParent::AddToDrawList(CDrawList* pList, int nLevel) {
  CSymbol::AddToDrawList(pList, nLevel);
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->AddToDrawList(pList, nLevel);
}

void CSymbolParent::DrawSelection(CDC* pDC, float fScale) {
  CSymbol::DrawSelection(pDC, fScale);
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->DrawSelection(pDC, fScale);
}

void CSymbolParent::DrawOutline(CDC* pDC, float fScale) {
  CSymbol::DrawOutline(pDC, fScale);
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->DrawOutline(pDC, fScale);
}

void CSymbolParent::AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) {
  // The children hang under this new node, not under pParentNode. Without a parent record no node
  // is made and the whole subtree is skipped.
  CMountingInfo* pNode = AddOwnMountInfo(pParentNode, nZone, x, y);
  if (!pNode) return;
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->AddMountInfo(pNode, 0, 0, 0);
}

// One locked child is enough to lock the parent; the own state is asked only when no child is
// locked.
bool CSymbolParent::IsLocked() const {
  for (POSITION pos = m_children.GetHeadPosition(); pos;)
    if (m_children.GetNext(pos)->IsLocked()) return true;
  return CSymbol::IsLocked();
}

CRect CSymbolParent::UnionWithChildren(CRect extent) {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CSymbol* pChild = m_children.GetNext(pos);
    CRect child;
    pChild->GetRect(&child);
    // A child's extent is relative to its own origin. One of (0, 0)-(10, 20) for a child at (100,
    // 50) counts as (100, 50)-(110, 70).
    child.OffsetRect(pChild->GetPosition());
    if (child.IsRectEmpty()) continue;
    if (extent.IsRectEmpty())
      extent = child;
    else
      extent.UnionRect(&extent, &child);
  }
  return extent;
}

CRect* CSymbolParent::GetRect(CRect* pRect) {
  CRect own;
  CSymbol::GetRect(&own, 0xFFFFFFFF);
  *pRect = UnionWithChildren(own);
  return pRect;
}

bool CSymbolParent::Collides(CSymbol* pOther, int dx, int dy) {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CSymbol* pChild = m_children.GetNext(pos);
    const CPoint at = pChild->GetPosition();
    // The offset is carried into the child's coordinates: dx = 30 for a child at x = 10 becomes
    // 20. The parent's own shape is not tested, only its children.
    if (pChild->Collides(pOther, dx - at.x, dy - at.y)) return true;
  }
  return false;
}

CSymbol* CSymbolParent::HitTest(int x, int y, int nLevel, CSymbol* pExclude, bool bClimb) {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CSymbol* pChild = m_children.GetNext(pos);
    if (!pChild->IsKindOfName("CSymbolText")) continue;
    // Children are asked without climbing, otherwise a miss would come straight back to this
    // parent.
    if (CSymbol* pHit = pChild->HitTest(x, y, nLevel, pExclude, false)) return pHit;
  }
  // Start just after the excluded child and wrap round to it.
  POSITION start = pExclude ? m_children.Find(pExclude) : nullptr;
  // When the excluded child is the last one, start becomes null here and the next line takes the
  // head.
  if (start) m_children.GetNext(start);
  if (!start) start = m_children.GetHeadPosition();
  POSITION pos = start;
  // The wrapping position never becomes null in a filled list, so the counter ends the loop after
  // one round. With children A, B, C and B excluded, C is asked, then A, and B is skipped.
  for (INT_PTR asked = 0; pos && asked < m_children.GetCount(); ++asked) {
    CSymbol* pChild = m_children.GetNext(pos);
    if (!pos) pos = m_children.GetHeadPosition();
    if (pChild == pExclude) continue;
    if (CSymbol* pHit = pChild->HitTest(x, y, nLevel, pExclude, false)) return pHit;
  }
  if (CSymbol* pOwn = CSymbol::HitTest(x, y, nLevel, pExclude, false)) return pOwn;
  // The parent gets this symbol as the excluded one, so it skips the subtree just searched and
  // goes on with the next sibling.
  if (bClimb && GetParent()) return GetParent()->HitTest(x, y, nLevel, this, true);
  return nullptr;
}

// ---- Placement ----

bool CSymbolParent::CanPlace(CSymbol* pSymbol, int x, int y, CSymbol*) {
  const bool busbar = pSymbol->IsKindOfName("CSymbolBusBar");
  // Overlap matters here only between two busbars; any other symbol is accepted at once.
  if (!busbar) return true;
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CSymbol* pChild = m_children.GetNext(pos);
    if (pChild == pSymbol || !pChild->IsKindOfName("CSymbolBusBar")) continue;
    const CPoint at = pChild->GetPosition();
    if (pChild->Intersects(pSymbol, x - at.x, y - at.y)) return false;
  }
  return true;
}

BOOL CSymbolParent::FindPlaceInChildren(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                                        int nTolerance) {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    auto* pChild = dynamic_cast<CSymbolParent*>(m_children.GetNext(pos));
    // The symbol itself may be among the children and must not be placed inside itself.
    if (pChild && pChild != pSymbol && pChild->FindPlace(pSymbol, x, y, ppParent, pPosition, nTolerance))
      return TRUE;
  }
  return FALSE;
}

BOOL CSymbolParent::FindPlace(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                              int nTolerance) {
  // Depth comes before distance: a nested parent that accepts wins even when a zone here has a
  // nearer candidate.
  if (FindPlaceInChildren(pSymbol, x, y, ppParent, pPosition, nTolerance)) return TRUE;
  *ppParent = this;
  // On failure the caller is left with this parent and the unsnapped local position. This also
  // overwrites what a nested parent wrote during its own failed search.
  AbsoluteToLocal(pPosition, x, y);
  const CPoint hook = pSymbol->GetHookPoint();
  POINT origin{};
  LocalToAbsolute(&origin, 0, 0);
  CPointArray candidates;
  for (INT_PTR i = 0; i < m_zones.GetSize(); ++i)
    m_zones[i]->CollectCandidates(candidates, POINT{x + hook.x, y + hook.y}, origin, pSymbol->GetHookConnection(),
                                  nTolerance);
  const std::int64_t tolerance = nTolerance;
  // Distances are compared as squares, in 64 bits because the square of anything above 46340 does
  // not fit in 32. A tolerance of 10 gives 100, so a candidate 6 across and 8 down just passes.
  std::int64_t best = tolerance * tolerance;
  BOOL found = FALSE;
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
    // Zones snap the hook, so the hook is taken off again to get the origin: a candidate at (105,
    // 40) with a hook of (5, 0) gives (100, 40).
    const CPoint p = candidates[i] - hook;
    const std::int64_t dx = p.x - x, dy = p.y - y;
    const std::int64_t distance = dx * dx + dy * dy;
    // Equal distances go through, so of two equally near candidates that can be placed the later
    // one wins.
    if (distance > best) continue;
    POINT local{};
    AbsoluteToLocal(&local, p.x, p.y);
    // Tested before best is lowered, so that a near but blocked candidate does not push out a free
    // one farther away.
    if (!CanPlace(pSymbol, local.x, local.y, nullptr)) continue;
    best = distance;
    *pPosition = local;
    found = TRUE;
  }
  return found;
}

// ---- Archive ----

bool CSymbolParent::DropsBusbarOnReading(int nVersion) const {
  // Version numbers run downwards: a file of version -4 keeps its busbars, one of -5 loses them. A
  // board that also answers to the second name is exempt.
  return nVersion < -4 && IsKindOfName("CSymbolConfigBoard") && !IsKindOfName("CSymbolConfigZelvor");
}

void CSymbolParent::Serialize(CArchive& ar) {
  CSymbol::Serialize(ar);
  if (ar.IsLoading()) {
    ReadChildren(ar);
    return;
  }
  // The count must come before the children, as ReadChildren reads it first to know how many
  // objects follow.
  WriteInt32(ar, static_cast<long>(m_children.GetCount()));
  for (POSITION pos = m_children.GetHeadPosition(); pos;) ar << static_cast<const CObject*>(m_children.GetNext(pos));
}

void CSymbolParent::ReadChildren(CArchive& ar) {
  // A parent gets its own parent link only after it has been read completely. Until then this
  // registration is what lets ReadChild recognise a reference back to it.
  CParentNest nest(this, kMaxNesting);
  // Each child takes at least its tag, so a count beyond the file ends at
  // the archive's end of file; nothing is reserved for it.
  const auto count = static_cast<std::uint32_t>(ReadInt32(ar));
  // Asked once for all the children: a board of many devices asks its
  // classes' names for none of them.
  const bool bDropsBusbars = DropsBusbarOnReading(CDocVersion::Get());
  CTreeTally* pTally = CTreeTally::Reading();
  for (std::uint32_t i = 0; i < count; ++i) {
    // Taken before the child is read, because reading it may bring in a whole subtree that has to
    // be dropped or counted with it.
    const CTreeTally::SMark mark = pTally ? pTally->Here() : CTreeTally::SMark{};
    CSymbol* pChild = ReadChild(ar);
    if (bDropsBusbars && pChild->IsKindOfName("CSymbolBusBar")) {
      if (pTally) pTally->DropSince(mark);
      LogDroppedBusbar(*pChild, *this);
      // Kept out of the tree but not freed: the archive still knows it,
      // and a later reference to it must not reach freed memory. As its
      // parent is set, such a reference is refused as a child.
      pChild->SetParent(this);
      m_dropped.AddTail(pChild);
      continue;
    }
    const CPoint at = pChild->GetPosition();
    AddChild(pChild, at.x, at.y);
    pChild->LoadFromLibrary();
    if (pTally) pTally->Take(mark, *pChild);
  }
}

// Inline: asked for every child read.
inline CSymbol* CSymbolParent::ReadChild(CArchive& ar) {
  CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CSymbol));
  // A null child, or a back reference to a symbol already placed (or left
  // out) or being read, is a damaged file.
  auto* pChild = static_cast<CSymbol*>(pObject);
  if (!pChild || pChild->GetParent() || CParentNest::IsBeingRead(pChild))
    AfxThrowArchiveException(CArchiveException::badIndex);
  return pChild;
}

// ---- The symbol's zone in its parent ----

CAttrZone* CSymbol::FindZone() {
  auto* pParent = dynamic_cast<CSymbolParent*>(GetParent());
  if (!pParent) return nullptr;
  // Zones lie in the parent's coordinates, and it is the hook, not the origin, that has to be
  // inside one.
  const CPoint at = GetPosition() + GetHookPoint();
  const CAttrZoneArray& zones = pParent->GetZones();
  for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
    int a = 0, b = 0;
    // The first match in the parent's order wins; the two inner values are not used here.
    if (zones[i]->Accepts(GetHookConnection()) && zones[i]->Contains(at, &a, &b)) return zones[i];
  }
  return nullptr;
}

void CSymbol::FindZoneIndex(int* pIndex, int* pA, int* pB) {
  *pIndex = -1;
  auto* pParent = dynamic_cast<CSymbolParent*>(GetParent());
  if (!pParent) return;
  std::vector<CAttrZone*> taking;
  const CAttrZoneArray& zones = pParent->GetZones();
  // The index counts only the zones that accept the connection, in sorted order, so it is no index
  // into GetZones. If zones 0, 2 and 3 accept, sort in that order and the hook lies in zone 3, the
  // result is 2. It stays -1 when none holds the hook.
  for (INT_PTR i = 0; i < zones.GetSize(); ++i)
    if (zones[i]->Accepts(GetHookConnection())) taking.push_back(zones[i]);
  // A stable sort keeps the parent's order among zones that compare equal, so the same zones give
  // the same index each time.
  std::stable_sort(taking.begin(), taking.end(),
                   [](const CAttrZone* a, const CAttrZone* b) { return CAttrZone::ComesBefore(*a, *b); });
  const CPoint at = GetPosition() + GetHookPoint();
  for (std::size_t i = 0; i < taking.size(); ++i) {
    if (!taking[i]->Contains(at, pA, pB)) continue;
    *pIndex = static_cast<int>(i);
    return;
  }
}

void CSymbol::Detach() {
  if (auto* pParent = dynamic_cast<CSymbolParent*>(GetParent())) pParent->RemoveChild(this);
}
