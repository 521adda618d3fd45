// The configurator board base: its library values, own zones and texts.
#include "SymbolConfigBoard.h"

#include <algorithm>

#include "pavesa/Pavesa.h"
#include "symbols/LibraryUnits.h"
#include "symbols/SymbolText.h"
#include "vostic/Sym.h"

IMPLEMENT_SERIAL(CSymbolConfigBoard, CSymbolParent, 2)

namespace {

// Zones of this support family are the enclosure's own, not its devices'.
constexpr DWORD kOwnZoneFlag = 0x80000;

bool IsOwnZone(const CAttrZone* pZone) {
  if (!pZone->GetConnection()) return false;
  const CTypeZone type(pZone->GetConnection());
  const SFamSup* pFamily = type.GetFamSup(0);
  return pFamily && (pFamily->dwFlags & kOwnZoneFlag);
}

// The enclosure's own drawing, its children left out: the assembly's
// neighbours are told apart by the enclosures alone, so a wide neighbour of
// an upper enclosure does not move that one's centre past its parent.
CRect OwnExtent(CSymbol& board) {
  CRect extent;
  board.GetRect(&extent, 0xFFFFFFFF);
  return extent;
}

// The centre of the board's own extent in its parent's coordinates, each
// coordinate halved toward zero.
CPoint CentreInParent(CSymbol& board) {
  const CRect extent = OwnExtent(board) + board.GetPosition();
  const auto half = [](long a, long b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); };
  return CPoint(half(extent.left, extent.right), half(extent.top, extent.bottom));
}

}  // namespace

CSymbolConfigBoard::CSymbolConfigBoard() = default;

CSymbolConfigBoard::CSymbolConfigBoard(const CString& strSymbolName, const CString& strReferenceName,
                                       const CString& strProvider)
    : CSymbolParent(strSymbolName, strReferenceName, strProvider, nullptr) {}

CSymbolConfigBoard::~CSymbolConfigBoard() {
  DeleteZones(m_ownZones);
  m_texts.RemoveAll();
}

void CSymbolConfigBoard::CopyFrom(const CSymbol& source) {
  CSymbolParent::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CSymbolConfigBoard*>(&source);
  if (!pSource) return;
  m_lSystemType = pSource->m_lSystemType;
  m_lIP = pSource->m_lIP;
  m_origin = pSource->m_origin;
  CopyZones(m_ownZones, pSource->m_ownZones);
}

BOOL CSymbolConfigBoard::LoadFromLibrary() {
  CSymbolParent::LoadFromLibrary();
  const CSym* pSym = GetLibrarySymbol();
  if (!pSym) return 1;
  m_lSystemType = GetAttributeInt("TypSys");
  m_lIP = GetAttributeInt("IP");
  POINT origin{};
  pSym->GetOrigin(&origin);
  m_origin = FromLibrary(origin);
  CAttrZoneArray& zones = GetZones();
  for (INT_PTR i = 0; i < zones.GetSize();) {
    if (!IsOwnZone(zones[i])) {
      ++i;
      continue;
    }
    m_ownZones.Add(zones[i]);
    zones.RemoveAt(i);
  }
  return 1;
}

int CSymbolConfigBoard::GetBoardWidth() { return GetWidth(); }

int CSymbolConfigBoard::GetEnclosureDepth() { return static_cast<int>(m_lDepth); }

int CSymbolConfigBoard::GetWidth() { return -1; }

// The placement rules, the grid and the neighbours: their bodies follow.
bool CSymbolConfigBoard::IntersectsRect(RECT rect) { return CSymbolParent::IntersectsRect(rect); }

bool CSymbolConfigBoard::Intersects(CSymbol* pOther, int dx, int dy) { return CSymbolParent::Intersects(pOther, dx, dy); }

bool CSymbolConfigBoard::CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pAskingChild) {
  return CSymbolParent::CanPlace(pSymbol, x, y, pAskingChild);
}

void CSymbolConfigBoard::PrepareMount() {}

void CSymbolConfigBoard::EndMount() {}

bool CSymbolConfigBoard::CanOverlap(CSymbol*, CSymbol*) { return false; }

CSymbol* const CSymbolConfigBoard::kOutside = reinterpret_cast<CSymbol*>(-1);

void CSymbolConfigBoard::BuildOccupancyGrid() {}

CSymbol* CSymbolConfigBoard::GetCell(int nSpan, int nStep) const {
  if (nSpan < 0 || nSpan >= kMaxSpans || nStep < 0 || nStep >= kMaxSteps) return kOutside;
  return m_occupancy[nSpan][nStep];
}

// ---- The enclosure in its assembly ----

void CSymbolConfigBoard::UpdateGridPosition() {
  auto* pParent = dynamic_cast<CSymbolConfigBoard*>(GetParent());
  if (!pParent) {
    m_lColumn = m_lRow = 0;
    return;
  }
  if (IsRightOf(this, pParent)) {
    m_lColumn = pParent->m_lColumn + 1;
    m_lRow = pParent->m_lRow;
  } else if (IsAbove(this, pParent)) {
    m_lColumn = pParent->m_lColumn;
    m_lRow = pParent->m_lRow + 1;
  }
}

void CSymbolConfigBoard::GetContentExtent(int* pRight, int* pBottom) {
  *pRight = *pBottom = 0;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (dynamic_cast<CSymbolConfigBoard*>(pChild)) continue;
    CRect extent;
    pChild->GetRect(&extent);
    extent.OffsetRect(pChild->GetPosition() - m_origin);
    *pRight = std::max(*pRight, static_cast<int>(extent.right));
    *pBottom = std::max(*pBottom, static_cast<int>(extent.bottom));
  }
}

bool CSymbolConfigBoard::IsRightOf(CSymbolConfigBoard* pBoard, CSymbolConfigBoard* pParent) {
  if (!pBoard || !pParent || pBoard->GetParent() != pParent) return false;
  return CentreInParent(*pBoard).x > OwnExtent(*pParent).right;
}

bool CSymbolConfigBoard::IsAbove(CSymbolConfigBoard* pBoard, CSymbolConfigBoard* pParent) {
  if (!pBoard || !pParent || pBoard->GetParent() != pParent) return false;
  return CentreInParent(*pBoard).y < OwnExtent(*pParent).top;
}

CSymbolConfigBoard* CSymbolConfigBoard::FindRightNeighbour() { return FindChildBoard(IsRightOf); }

CSymbolConfigBoard* CSymbolConfigBoard::FindUpperNeighbour() { return FindChildBoard(IsAbove); }

CSymbolConfigBoard* CSymbolConfigBoard::FindChildBoard(bool (*lies)(CSymbolConfigBoard*, CSymbolConfigBoard*)) {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    if (pBoard && lies(pBoard, this)) return pBoard;
  }
  return nullptr;
}

bool CSymbolConfigBoard::IsRootBoard() { return !dynamic_cast<CSymbolConfigBoard*>(GetParent()); }

bool CSymbolConfigBoard::IsInFirstColumn() {
  auto* pParent = dynamic_cast<CSymbolConfigBoard*>(GetParent());
  if (!pParent) return true;
  return pParent->IsInFirstColumn() && IsAbove(this, pParent);
}

bool CSymbolConfigBoard::IsLastInRow() {
  if (FindRightNeighbour()) return false;
  // Up the stack this board sits on: the row goes on right of any board
  // below it.
  for (CSymbolConfigBoard* pBoard = this;;) {
    auto* pParent = dynamic_cast<CSymbolConfigBoard*>(pBoard->GetParent());
    if (!pParent || !IsAbove(pBoard, pParent)) return true;
    if (pParent->FindRightNeighbour()) return false;
    pBoard = pParent;
  }
}

void CSymbolConfigBoard::AddText(CSymbolText* pText) { m_texts.AddTail(pText); }

BOOL CSymbolConfigBoard::RemoveText(CSymbolText* pText) {
  POSITION pos = m_texts.Find(pText);
  if (!pos) return 0;
  m_texts.RemoveAt(pos);
  return 1;
}

CSymbolTextList& CSymbolConfigBoard::GetTexts() { return m_texts; }

bool CSymbolConfigBoard::AreBoardsListed(const CStringList& names) {
  bool listed = false;
  for (POSITION pos = names.GetHeadPosition(); pos && !listed;) listed = names.GetNext(pos) == GetSymbolName();
  if (!listed) return false;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    if (pBoard && !pBoard->AreBoardsListed(names)) return false;
  }
  return true;
}
