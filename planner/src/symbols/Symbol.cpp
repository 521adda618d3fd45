// The symbol's fields, its place in the tree, its extent and overlap tests,
// and its archive record.
#include "Symbol.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "ArchiveNumbers.h"
#include "framework/ArchiveRecord.h"
#include "BibInterface.h"
#include "DrawList.h"
#include "LibraryUnits.h"
#include "app/DocVersion.h"
#include "grafex/SkPacked.h"
#include "numbra/Numbra.h"
#include "pavesa/Pavesa.h"
#include "tovreninterface/TovrenInterface.h"
#include "vostic/Sym.h"

IMPLEMENT_SERIAL(CSymbol, CObject, 2)

namespace {

// The extents' margin: two symbols may share a strip of twice this width.
constexpr int kOverlapMargin = 5;
// Categories whose index bit is in this mask keep their orientation.
constexpr DWORD kFixedOrientationMask = 0x01F51E01;
constexpr unsigned kNoCategory = 32;

// Both rectangles shrunk by the margin meet (touching is no meeting).
bool MeetWithMargins(CRect a, CRect b) {
  a.DeflateRect(kOverlapMargin, kOverlapMargin);
  b.DeflateRect(kOverlapMargin, kOverlapMargin);
  CRect common;
  return common.IntersectRect(&a, &b) != FALSE;
}

// The layer values a depth kind draws.
std::vector<int> PassLayers(int kind) {
  switch (kind) {
    case 1: return {2};
    case 2:
    case 5: return {2, 5};
    case 3: return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    case 4: return {2, 3, 4, 5};
    default: return {};
  }
}

}  // namespace

CSymbol::CSymbol() : m_lId(ULVARN_ID_UNDEFINED) {}

CSymbol::CSymbol(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider,
                 const CStringArray* pAccessories)
    : m_strSymbolName(strSymbolName),
      m_strReferenceName(strReferenceName),
      m_strProvider(strProvider),
      m_lId(ULVARN_ID_UNDEFINED) {
  if (pAccessories) m_accessories.Copy(*pAccessories);
}

CSymbol::~CSymbol() = default;

bool CSymbol::IsKindOfName(const char* pszClass) const {
  for (const CRuntimeClass* pClass = GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass)
    if (std::strcmp(pClass->m_lpszClassName, pszClass) == 0) return true;
  return false;
}

// ---- Copy and traversal ----

void CSymbol::CopyFrom(const CSymbol& source) {
  m_strSymbolName = source.m_strSymbolName;
  m_strReferenceName = source.m_strReferenceName;
  m_strProvider = source.m_strProvider;
  m_position = source.m_position;
  m_nRotation = source.m_nRotation;
  m_hookPoint = source.m_hookPoint;
  m_pParent = source.m_pParent;
  m_pSym = source.m_pSym;
  m_pHookCnct = source.m_pHookCnct;
  m_nBibGeneration = source.m_nBibGeneration;
  m_lHalfModules = source.m_lHalfModules;
  m_lSecondHalfModules = source.m_lSecondHalfModules;
  m_accessories.Copy(source.m_accessories);
  m_strLabel.Empty();
  m_lId = ULVARN_ID_UNDEFINED;
  m_bLocked = false;
}

void CSymbol::ForEach(ForEachFn fn, void* pArg) { fn(this, pArg); }

bool CSymbol::IsLocked() const { return m_bLocked; }

int CSymbol::GetBoardWidth() { return m_pParent ? m_pParent->GetBoardWidth() : -1; }

int CSymbol::GetEnclosureDepth() { return m_pParent ? m_pParent->GetEnclosureDepth() : -1; }

// ---- Category ----

unsigned CSymbol::GetCategory() {
  const CSym* pSym = GetLibrarySymbol();
  return pSym ? ::GetCategory(pSym) : kNoCategory;
}

bool CSymbol::HasFixedOrientation() { return (CATtoIDX(GetCategory()) & kFixedOrientationMask) != 0; }

int CSymbol::GetDepthKind() {
  const unsigned c = GetCategory();
  if (c == 1) return 2;
  if ((c >= 2 && c <= 9) || (c >= 14 && c <= 26) || c == 29 || c == 30) return 1;
  if (c >= 10 && c <= 13) return 5;
  if (c == 27) return 4;
  if (c == 28 || c == 31) return 3;
  return 0;
}

bool CSymbol::AnswersLevel(int nLevel) {
  const unsigned c = GetCategory();
  if (c >= 10 && c <= 13) return nLevel >= 0 && nLevel <= 4;
  if (c == 17) return nLevel >= 0 && nLevel <= 3;
  return true;
}

// ---- Coordinates ----

void CSymbol::LocalToAbsolute(POINT* pOut, int x, int y) {
  if (!m_pParent) {
    pOut->x = m_position.x + x, pOut->y = m_position.y + y;
    return;
  }
  m_pParent->LocalToAbsolute(pOut, m_position.x, m_position.y);
  pOut->x += x, pOut->y += y;
}

void CSymbol::AbsoluteToLocal(POINT* pOut, int x, int y) {
  if (m_pParent)
    m_pParent->AbsoluteToLocal(pOut, x, y);
  else
    pOut->x = x, pOut->y = y;
  pOut->x -= m_position.x, pOut->y -= m_position.y;
}

CPoint CSymbol::GetHookPoint() {
  CPoint hook = m_hookPoint;
  if (!HasFixedOrientation()) TurnPoint(&hook, GetQuarterTurns());
  return hook;
}

// ---- Extent and overlap ----

CRect* CSymbol::GetRect(CRect* pRect, DWORD dwLayers) {
  CRect rect;
  if (void* pPacked = GetSymPacked()) SK_GetPackedSize(static_cast<HPACKED>(pPacked), &rect, dwLayers);
  rect = FromLibrary(rect);
  if (!HasFixedOrientation()) rect = TurnedRect(rect, GetQuarterTurns());
  rect.NormalizeRect();
  *pRect = rect;
  return pRect;
}

CRect* CSymbol::GetRect(CRect* pRect) { return GetRect(pRect, 0xFFFFFFFF); }

int CSymbol::GetHeight() {
  CRect rect;
  return GetRect(&rect)->Height();
}

bool CSymbol::IntersectsRect(RECT rect) {
  CRect extent;
  GetRect(&extent);
  return MeetWithMargins(extent, rect);
}

bool CSymbol::Intersects(CSymbol* pOther, int dx, int dy) {
  CRect extent;
  GetRect(&extent);
  extent.OffsetRect(-dx, -dy);
  return pOther->IntersectsRect(extent);
}

bool CSymbol::Collides(CSymbol* pOther, int dx, int dy) {
  if (pOther->IsKindOfName("CSymbolParent")) return pOther->Collides(this, -dx, -dy);
  if (GetHookFamily() != pOther->GetHookFamily()) return false;
  CRect own, other;
  GetRect(&own);
  pOther->GetRect(&other);
  other.OffsetRect(dx, dy);
  return MeetWithMargins(own, other);
}

CSymbol* CSymbol::HitTest(int x, int y, int nLevel, CSymbol* pExclude, bool bClimb) {
  if (this != pExclude && AnswersLevel(nLevel)) {
    POINT local{};
    AbsoluteToLocal(&local, x, y);
    CRect extent;
    GetRect(&extent);
    if (extent.PtInRect(local)) return this;
  }
  if (bClimb && m_pParent) return m_pParent->HitTest(x, y, nLevel, this, true);
  return nullptr;
}

// ---- Drawing passes ----

void CSymbol::AddToDrawList(CDrawList* pList, int nLevel) {
  const unsigned category = GetCategory();
  const unsigned parentCategory = m_pParent ? m_pParent->GetCategory() : kNoCategory;
  for (int v : PassLayers(GetDepthKind())) {
    const DWORD position = ZN_LayerValueToPosition(v);
    CRect onLayer;
    GetRect(&onLayer, position);
    // The zone library is told whether the pass has anything to draw.
    const int depth = PavesaGetLevelLayer(nLevel, v, category, parentCategory, 1, !onLayer.IsRectEmpty());
    if (depth == 0) continue;
    pList->Insert(this, position, 1, depth);
    if (DrawsAttributesAt(position)) pList->Insert(this, position, 0, depth);
  }
}

bool CSymbol::DrawsAttributesAt(DWORD dwLayerPosition) {
  switch (GetDepthKind()) {
    case 1: return dwLayerPosition == ZN_LayerValueToPosition(2);
    case 2:
    case 5: return dwLayerPosition == ZN_LayerValueToPosition(5);
    case 3:
    case 4: {
      if (dwLayerPosition != ZN_LayerValueToPosition(5)) return false;
      CRect onLayer;
      GetRect(&onLayer, dwLayerPosition);
      return GetCategory() == 28 || !onLayer.IsRectEmpty();
    }
    default: return false;
  }
}

// ---- Archive ----

void CSymbol::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsLoading()) {
    ReadSerialized(ar);
    return;
  }
  if (WriteInPlace(ar)) return;
  ar << m_strSymbolName << m_strReferenceName << m_strProvider << m_strLabel;
  WritePoint32(ar, m_position);
  WriteInt32(ar, m_nRotation);
  WriteInt32(ar, m_lId);
  WriteInt32(ar, static_cast<long>(m_accessories.GetSize()));
  for (INT_PTR i = 0; i < m_accessories.GetSize(); ++i) ar << m_accessories[i];
}

// The record's fields in their order, for sizing and for writing.
template <class Out>
void CSymbol::RecordFields(Out& out) const {
  out.String(m_strSymbolName);
  out.String(m_strReferenceName);
  out.String(m_strProvider);
  out.String(m_strLabel);
  out.I32(static_cast<std::int32_t>(m_position.x));
  out.I32(static_cast<std::int32_t>(m_position.y));
  out.I32(static_cast<std::int32_t>(m_nRotation));
  out.I32(static_cast<std::int32_t>(m_lId));
  out.I32(static_cast<std::int32_t>(m_accessories.GetSize()));
  for (INT_PTR i = 0; i < m_accessories.GetSize(); ++i) out.String(m_accessories[i]);
}

// The record of short names written into the archive's buffer at once,
// the same bytes as field by field.
bool CSymbol::WriteInPlace(CArchive& ar) const {
  tv::ArchiveRecordSize size;
  RecordFields(size);
  BYTE* pRoom = size.inPlace ? ar.BeginWrite(size.bytes) : nullptr;
  if (!pRoom) return false;
  tv::ArchiveRecordWriter writer(pRoom);
  RecordFields(writer);
  ar.EndWrite(writer.end());
  return true;
}

// The record of the current versions (-2 on) parsed where the archive read
// it ahead; false, with nothing taken, when it is not all there or holds a
// long name. Inline, as the read below: a project's symbols are read
// through them tens of thousands of times without the calls.
inline bool CSymbol::ReadInPlace(CArchive& ar) {
  const BYTE* pEnd = nullptr;
  const BYTE* pBegin = ar.BeginRead(&pEnd);
  tv::ArchiveRecordReader reader(pBegin, pEnd);
  reader.String(m_strSymbolName);
  reader.String(m_strReferenceName);
  reader.String(m_strProvider);
  reader.String(m_strLabel);
  const std::int32_t x = reader.I32(), y = reader.I32();
  const std::int32_t rotation = reader.I32(), id = reader.I32();
  const auto count = static_cast<std::uint32_t>(reader.I32());
  // Each name takes at least its length byte.
  if (!reader.ok() || count > reader.remaining()) return false;
  if (!m_accessories.IsEmpty()) m_accessories.RemoveAll();
  for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
    CString name;
    reader.String(name);
    m_accessories.Add(name);
  }
  if (!reader.ok()) return false;
  m_position = CPoint(x, y);
  m_nRotation = rotation;
  m_lId = id;
  ar.EndRead(reader.position());
  return true;
}

inline void CSymbol::ReadSerialized(CArchive& ar) {
  const int version = CDocVersion::Get();
  if (version <= -2 && ReadInPlace(ar)) return;
  ar >> m_strSymbolName >> m_strReferenceName;
  if (version <= -2)
    ar >> m_strProvider;
  else
    m_strProvider = "quenor";
  ar >> m_strLabel;
  m_position = ReadPoint32(ar);
  // Kept as read: a turn outside 0..3 counts modulo 4 and is written back
  // unchanged.
  m_nRotation = ReadInt32(ar);
  m_accessories.RemoveAll();
  if (version > -2) return;
  m_lId = ReadInt32(ar);
  // Each name takes at least its length byte, so a count beyond the record
  // ends at the archive's end of file without reserving anything.
  const auto count = static_cast<std::uint32_t>(ReadInt32(ar));
  for (std::uint32_t i = 0; i < count; ++i) {
    CString name;
    ar >> name;
    m_accessories.Add(name);
  }
}
