// Attraction zones: containment, snap candidates and their order.
#include "AttrZone.h"

#include <algorithm>
#include <set>
#include <string>

#include "LibraryUnits.h"
#include "pavesa/Pavesa.h"
#include "pelmic/LogFile.h"
#include "vostic/Cnct.h"

// CopyZones creates its copies through the runtime class, so each zone class needs dynamic
// creation and a default constructor.
IMPLEMENT_DYNCREATE(CAttrZone, CObject)
IMPLEMENT_DYNCREATE(CAttrZoneSegmented, CAttrZone)

namespace {

constexpr DWORD kKindMask = 0x000F0000;
// The kind sits above the low word, which holds the step: 0x00040019 is a segmented zone with step
// 25, stored as 250.
constexpr DWORD kSegmented = 0x00040000;

DWORD BehaviourOf(const CCnct* pCnct) {
  // A missing connection or type reads as 0, which FromConnection turns into no zone.
  return pCnct && pCnct->GetType() ? pCnct->GetType()->GetBehavior() : 0;
}

CRect ZoneRect(const CCnct* pCnct) {
  RECT r{};
  pCnct->GetRect(&r, 0, nullptr);
  CRect rect = FromLibrary(r);
  rect.NormalizeRect();
  return rect;
}

// The zone with its right and bottom edges counted in.
CRect Inclusive(CRect rect) {
  // PtInRect leaves out the right and bottom edges and IntersectRect finds nothing in a rectangle
  // without height, so a flat zone would never match without the extra unit.
  rect.right += 1, rect.bottom += 1;
  return rect;
}

// The first grid line at or before `from`, counted from `start`.
long FirstLine(long start, long from, long step) { return start + (from - start) / step * step; }

void LogPlainZoneOnce(const char* pszOwner) {
  static std::set<std::string> logged;
  const std::string owner = pszOwner ? pszOwner : "";
  // The set lives as long as the process, so a symbol loaded again does not repeat the message; a
  // null owner counts as an empty name.
  if (!logged.insert(owner).second) return;
  CString text;
  text.Format("Segmented zone without a step in symbol %s: taken as a plain zone", owner.c_str());
  CLogFile::LevelLogLine(text, LogAlways, static_cast<DWORD>(-1));
}

}  // namespace

CAttrZone::CAttrZone(CCnct* pCnct) : m_rect(ZoneRect(pCnct)), m_pCnct(pCnct) {}

CAttrZone* CAttrZone::FromConnection(CCnct* pCnct, const char* pszOwner) {
  const DWORD kind = BehaviourOf(pCnct) & kKindMask;
  if (kind == kSegmented) {
    auto* pZone = new CAttrZoneSegmented(pCnct);
    if (pZone->GetStep() != 0) return pZone;
    delete pZone;
    LogPlainZoneOnce(pszOwner);
    return new CAttrZone(pCnct);
  }
  if (kind == 0x00010000 || kind == 0x00020000 || kind == 0x00080000) return new CAttrZone(pCnct);
  return nullptr;
}

void CAttrZone::CopyFrom(const CAttrZone& source) {
  m_rect = source.m_rect;
  // The connection is shared, not copied; it must outlive both zones.
  m_pCnct = source.m_pCnct;
}

bool CAttrZone::Accepts(const CCnct* pSymbolCnct) const {
  const CTypeZone zone(m_pCnct), hook(pSymbolCnct);
  return zone.IsCompatible(hook) != 0;
}

// Zones with equal bottom and left compare false both ways, as a sort requires.
bool CAttrZone::ComesBefore(const CAttrZone& a, const CAttrZone& b) {
  if (a.m_rect.bottom != b.m_rect.bottom) return a.m_rect.bottom > b.m_rect.bottom;
  return a.m_rect.left < b.m_rect.left;
}

bool CAttrZone::Contains(POINT point, int* pA, int* pB) {
  if (!Inclusive(m_rect).PtInRect(point)) return false;
  if (pA) *pA = point.x;
  if (pB) *pB = point.y;
  return true;
}

void CAttrZone::CollectCandidates(CPointArray& out, POINT point, POINT offset, CCnct* pSymbolCnct, int nTolerance) {
  if (!Accepts(pSymbolCnct)) return;
  // A copy is moved, so the zone itself stays in parent coordinates.
  CRect rect = m_rect;
  rect.OffsetRect(offset);
  const bool near = point.x + nTolerance >= rect.left && point.x - nTolerance <= rect.right &&
                    point.y + nTolerance >= rect.top && point.y - nTolerance <= rect.bottom;
  if (!near) return;
  // A point just outside is pulled to the nearest edge: with a zone from 0 to 100 and tolerance
  // 10, x = 108 snaps to 100.
  out.Add(CPoint(std::clamp<long>(point.x, rect.left, rect.right), std::clamp<long>(point.y, rect.top, rect.bottom)));
}

void CopyZones(CAttrZoneArray& to, const CAttrZoneArray& from) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) {
    const CAttrZone* pZone = from[i];
    // The copy has the source's own class, so the virtual CopyFrom also carries over a segmented
    // zone's step.
    auto* pCopy = static_cast<CAttrZone*>(pZone->GetRuntimeClass()->CreateObject());
    pCopy->CopyFrom(*pZone);
    to.Add(pCopy);
  }
}

void DeleteZones(CAttrZoneArray& zones) {
  for (INT_PTR i = 0; i < zones.GetSize(); ++i) delete zones[i];
  zones.RemoveAll();
}

// ---- Segmented zones ----

CAttrZoneSegmented::CAttrZoneSegmented(CCnct* pCnct)
    : CAttrZone(pCnct), m_lStep(static_cast<long>(BehaviourOf(pCnct) & 0xFFFF) * 10) {}

void CAttrZoneSegmented::CopyFrom(const CAttrZone& source) {
  CAttrZone::CopyFrom(source);
  // A plain source has no step to give, so the present one stays.
  if (const auto* pSegmented = dynamic_cast<const CAttrZoneSegmented*>(&source)) m_lStep = pSegmented->m_lStep;
}

bool CAttrZoneSegmented::Contains(POINT point, int* pA, int* pB) {
  if (!CAttrZone::Contains(point, pA, pB)) return false;
  // Without a step the zone is a plain one.
  if (m_lStep <= 0) return true;
  // A flat zone counts from its left end, any other upwards from its bottom. The base test has
  // already placed the point inside, so the distance is not negative. With bottom 1000, step 250
  // and y 500 the distance is 500 and a becomes segment 2, while b keeps y.
  const unsigned long distance =
      m_rect.bottom == m_rect.top ? point.x - m_rect.left : m_rect.bottom - point.y;
  // The base call has already written a and b, so they mean something only when the result is
  // true.
  if (distance % static_cast<unsigned long>(m_lStep) != 0) return false;
  if (pA) *pA = static_cast<int>(distance / static_cast<unsigned long>(m_lStep));
  return true;
}

void CAttrZoneSegmented::CollectCandidates(CPointArray& out, POINT point, POINT offset, CCnct* pSymbolCnct,
                                           int nTolerance) {
  if (m_lStep <= 0) {
    CAttrZone::CollectCandidates(out, point, offset, pSymbolCnct, nTolerance);
    return;
  }
  if (!Accepts(pSymbolCnct)) return;
  CRect zone = m_rect;
  zone.OffsetRect(offset);
  zone = Inclusive(zone);
  const CRect square(point.x - nTolerance, point.y - nTolerance, point.x + nTolerance, point.y + nTolerance);
  CRect common;
  if (!common.IntersectRect(&zone, &square)) return;
  // The grid starts at the zone's corner, not at the point: top 100, step 50 and a window from 260
  // give a first row at 250, just before the window. The step is positive here, without which the
  // loops would not end.
  for (long row = FirstLine(zone.top, common.top, m_lStep); row <= common.bottom; row += m_lStep)
    for (long column = FirstLine(zone.left, common.left, m_lStep); column <= common.right; column += m_lStep)
      out.Add(CPoint(column, row));
}
