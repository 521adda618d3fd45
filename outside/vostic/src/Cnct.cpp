// Connections, connection types and their lists.
#include "vostic/Cnct.h"

#include "Records.h"
#include "vostic/Bib.h"

#include <numbra/Numbra.h>

#include <cstring>

namespace {

// Turns an angle into 0 to 3 quarter turns: 450 gives 1 and -90 gives 3. An angle that is no
// multiple of 90 gives 0, so the geometry stays unturned.
int QuarterTurns(int angle) {
  if (angle % 90 != 0) return 0;
  return ((angle / 90) % 4 + 4) % 4;
}

// Index plus one, so that the first item's position differs from null, the end of the list.
POSITION ToPosition(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }
std::size_t FromPosition(POSITION pos) { return reinterpret_cast<std::size_t>(pos) - 1; }

}  // namespace

CCnctType::CCnctType(const char* name, DWORD behavior, DWORD color, DWORD supportFlags)
    : m_strName(name ? name : ""), m_dwBehavior(behavior), m_dwColor(color), m_dwSupportFlags(supportFlags) {}

void CCnctType::CopyFrom(const CCnctType& other) {
  m_strName = other.m_strName;
  m_dwBehavior = other.m_dwBehavior;
  m_dwColor = other.m_dwColor;
  m_dwSupportFlags = other.m_dwSupportFlags;
  m_acceptedHooks = other.m_acceptedHooks;
}

void CCnctType::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strName << m_dwBehavior << m_dwColor << m_dwSupportFlags << DWORD(m_acceptedHooks.size());
    for (const CString& hook : m_acceptedHooks) ar << hook;
    return;
  }
  ar >> m_strName >> m_dwBehavior >> m_dwColor >> m_dwSupportFlags;
  m_acceptedHooks.assign(vostic::ReadCount(ar), CString());
  for (CString& hook : m_acceptedHooks) ar >> hook;
}

CCnct::CCnct(const char* typeName, const RECT& rect, const POINT& point)
    : m_strType(typeName ? typeName : ""), m_rect(rect), m_point(point) {}

// The stored rectangle is never changed; the caller's copy is turned once for each quarter of the
// angle.
void CCnct::GetRect(RECT* rect, int angle, void*) const {
  if (!rect) return;
  *rect = m_rect;
  for (int i = QuarterTurns(angle); i > 0; --i) ZN_Rotate90(rect);
}

void CCnct::GetPoint(POINT* point, int angle, void*) const {
  if (!point) return;
  *point = m_point;
  for (int i = QuarterTurns(angle); i > 0; --i) ZN_Rotate90(point);
}

void CCnct::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strType << m_rect << m_point;
  else
    ar >> m_strType >> m_rect >> m_point;
}

POSITION CListCnct::GetHead() const { return m_items.empty() ? nullptr : ToPosition(0); }

// Returns 1 with the next connection that passes both filters, or 0 at the end; a null filter lets
// everything through. The rectangle filter is tested against the unturned rectangle.
int CListCnct::GetNextCnct(POSITION& pos, CCnct** cnct, const char* typeFilter, const RECT* rectFilter) const {
  while (pos) {
    const std::size_t index = FromPosition(pos);
    if (index >= m_items.size()) {
      pos = nullptr;
      break;
    }
    // Moved on before the filters run, so that a skipped item cannot be met again. The position
    // left behind is simply the next item, which may itself fail the filters: a non-null position
    // does not promise another match.
    pos = index + 1 < m_items.size() ? ToPosition(index + 1) : nullptr;
    CCnct* item = m_items[index].get();
    if (typeFilter && std::strcmp(item->GetTypeName(), typeFilter) != 0) continue;
    if (rectFilter) {
      RECT r{};
      item->GetRect(&r, 0, nullptr);
      if (!ZN_IsIntersectionRect(&r, rectFilter)) continue;
    }
    if (cnct) *cnct = item;
    return 1;
  }
  return 0;
}

int CListCnctType::DBInit(long) { return m_pBib && m_pBib->ReadDescription(false, true); }

// The whole description is rewritten, models included, so both lists must be loaded before a save.
int CListCnctType::DBSave() { return m_pBib && m_pBib->WriteDescription(); }

const CCnctType* CListCnctType::Find(const char* name) const {
  if (!name) return nullptr;
  for (const auto& type : m_items)
    if (std::strcmp(type->GetType(), name) == 0) return type.get();
  return nullptr;
}

// A known name keeps its first definition, and that one is returned. Otherwise the list owns a
// copy, so the caller's type may go away afterwards.
const CCnctType* CListCnctType::Add(const CCnctType& type) {
  if (const CCnctType* known = Find(type.GetType())) return known;
  auto copy = std::make_unique<CCnctType>();
  copy->CopyFrom(type);
  m_items.push_back(std::move(copy));
  return m_items.back().get();
}
