// The configurator board base: its library values, own zones and texts,
// the placement rules inside the enclosure, its place in the assembly and
// the occupancy grid.
#include "SymbolConfigBoard.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "pavesa/Pavesa.h"
#include "symbols/LibraryUnits.h"
#include "symbols/SymbolText.h"
#include "vostic/Sym.h"

// The schema number 2 is stored with archived objects and compared on loading, so a changed
// archive form needs a new number.
IMPLEMENT_SERIAL(CSymbolConfigBoard, CSymbolParent, 2)

namespace {

// Zones of this support family are the enclosure's own, not its devices'.
constexpr DWORD kOwnZoneFlag = 0x80000;

// Judges by the zone type's first support family only. A zone without a connection, or a type
// without a family, counts as not the enclosure's own and stays in the common zone array.
bool IsOwnZone(const CAttrZone* pZone) {
  if (!pZone->GetConnection()) return false;
  const CTypeZone type(pZone->GetConnection());
  const SFamSup* pFamily = type.GetFamSup(0);
  return pFamily && (pFamily->dwFlags & kOwnZoneFlag);
}

// The system type whose grid is also divided across its width; the others have a single span.
constexpr long kZelvorSystem = 4;
// The extents' margin of the symbols' overlap tests.
constexpr int kOverlapMargin = 5;

// The enclosure's own drawing, its children left out: the edges a symbol
// may not straddle, and what tells the assembly's neighbours apart (a wide
// neighbour of an upper enclosure must not move that one's centre past its
// parent's edge).
CRect OwnExtent(CSymbol& board) {
  CRect extent;
  board.GetRect(&extent, 0xFFFFFFFF);
  return extent;
}

// The centre of the board's own extent in its parent's coordinates, each
// coordinate halved toward zero.
CPoint CentreInParent(CSymbol& board) {
  const CRect extent = OwnExtent(board) + board.GetPosition();
  // Added in 64 bits so that large coordinates cannot overflow. Toward zero means that -3 and 0
  // give -1, not -2.
  const auto half = [](long a, long b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); };
  return CPoint(half(extent.left, extent.right), half(extent.top, extent.bottom));
}

// Both rectangles shrunk by the margin meet, as two symbols' extents do.
bool MeetsWithMargins(CRect a, CRect b) {
  // Each side gives way by 5, so two rectangles must overlap by more than 10: a right edge at 100
  // against a left edge at 90 does not meet, against 89 it does. A rectangle 10 or less wide or
  // high shrinks to nothing and meets none.
  a.DeflateRect(kOverlapMargin, kOverlapMargin);
  b.DeflateRect(kOverlapMargin, kOverlapMargin);
  CRect common;
  return common.IntersectRect(&a, &b) != FALSE;
}

// Whether the placed extent reaches across an edge of the enclosure's by
// more than a margin on both sides of it; the bottom edge has 4 inside and
// 6 outside.
bool StraddlesAnEdge(const CRect& placed, const CRect& enclosure) {
  // With an edge at 0 and margins of 5, an extent from -6 to 6 is across and one from -5 to 6 is
  // not. An extent wholly beyond the edge is not across either, which lets a neighbouring
  // enclosure be placed outside this one.
  const auto across = [](long low, long high, long edge, long marginBefore, long marginAfter) {
    return low < edge - marginBefore && high > edge + marginAfter;
  };
  return across(placed.left, placed.right, enclosure.left, 5, 5) ||
         across(placed.left, placed.right, enclosure.right, 5, 5) ||
         across(placed.top, placed.bottom, enclosure.top, 5, 5) ||
         across(placed.top, placed.bottom, enclosure.bottom, 4, 6);
}

}  // namespace

CSymbolConfigBoard::CSymbolConfigBoard() = default;

CSymbolConfigBoard::CSymbolConfigBoard(const CString& strSymbolName, const CString& strReferenceName,
                                       const CString& strProvider)
    : CSymbolParent(strSymbolName, strReferenceName, strProvider, nullptr) {}

CSymbolConfigBoard::~CSymbolConfigBoard() {
  // These zones were taken out of the common array by LoadFromLibrary or copied by CopyFrom, so
  // this board has to delete them.
  DeleteZones(m_ownZones);
  m_texts.RemoveAll();
}

void CSymbolConfigBoard::CopyFrom(const CSymbol& source) {
  CSymbolParent::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CSymbolConfigBoard*>(&source);
  // A source of another class gives its base part only. The texts and the occupancy grid are not
  // copied here, so a copy needs its own BuildOccupancyGrid().
  if (!pSource) return;
  m_lSystemType = pSource->m_lSystemType;
  m_lIP = pSource->m_lIP;
  m_origin = pSource->m_origin;
  // The zones are copied rather than their pointers shared, because each board deletes its own in
  // the destructor.
  CopyZones(m_ownZones, pSource->m_ownZones);
}

BOOL CSymbolConfigBoard::LoadFromLibrary() {
  CSymbolParent::LoadFromLibrary();
  const CSym* pSym = GetLibrarySymbol();
  // Without a library symbol the values keep what they had, and the answer is still 1.
  if (!pSym) return 1;
  m_lSystemType = GetAttributeInt("TypSys");
  m_lIP = GetAttributeInt("IP");
  POINT origin{};
  pSym->GetOrigin(&origin);
  m_origin = FromLibrary(origin);
  CAttrZoneArray& zones = GetZones();
  // The index moves on only past a zone that stays: RemoveAt shifts the next zone into the same
  // place.
  for (INT_PTR i = 0; i < zones.GetSize();) {
    if (!IsOwnZone(zones[i])) {
      ++i;
      continue;
    }
    // Stored before it is removed, so the pointer passes from the common array to m_ownZones
    // without being lost.
    m_ownZones.Add(zones[i]);
    zones.RemoveAt(i);
  }
  return 1;
}

int CSymbolConfigBoard::GetBoardWidth() { return GetWidth(); }

int CSymbolConfigBoard::GetEnclosureDepth() { return static_cast<int>(m_lDepth); }

int CSymbolConfigBoard::GetWidth() { return -1; }

// ---- Placement inside the enclosure ----

bool CSymbolConfigBoard::IntersectsRect(RECT rect) {
  // The rectangle is in this board's coordinates. Its own drawing is tested first, then the
  // children, each with the rectangle moved into its coordinates: a left edge at 120 becomes 20
  // for a child at 100.
  if (MeetsWithMargins(OwnExtent(*this), rect)) return true;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    CRect inChild(rect);
    inChild.OffsetRect(-pChild->GetPosition());
    if (pChild->IntersectsRect(inChild)) return true;
  }
  return false;
}

bool CSymbolConfigBoard::Intersects(CSymbol* pOther, int dx, int dy) {
  CRect own = OwnExtent(*this);
  // dx and dy are the other symbol's place in this board's coordinates. Subtracting them moves
  // this extent into the other's coordinates: with dx 300, an extent from 0 to 600 becomes -300 to
  // 300.
  own.OffsetRect(-dx, -dy);
  if (pOther->IntersectsRect(own)) return true;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    const CPoint at = pChild->GetPosition();
    // The same offset seen from the child: 300 becomes 200 for a child at 100.
    if (pChild->Intersects(pOther, dx - at.x, dy - at.y)) return true;
  }
  return false;
}

// Tests the enclosure's edges, then its children, and for another enclosure also the boards
// further up. The unnamed last argument is not used here.
bool CSymbolConfigBoard::CanPlace(CSymbol* pSymbol, int x, int y, CSymbol*) {
  CRect placed;
  pSymbol->GetRect(&placed);
  placed.OffsetRect(x, y);
  if (StraddlesAnEdge(placed, OwnExtent(*this))) return false;
  if (OverlapsAChild(pSymbol, x, y)) return false;
  // The next enclosure of the assembly must fit every enclosure it joins.
  auto* pParent = dynamic_cast<CSymbolParent*>(GetParent());
  // A device is judged within this enclosure alone; only a board is passed on to the parent.
  if (!pParent || !dynamic_cast<CSymbolConfigBoard*>(pSymbol)) return true;
  const CPoint at = GetPosition();
  // Turned into the parent's coordinates: x 600 in a board that itself lies at 600 is 1200 there.
  // Parent boards repeat this, so the test climbs the whole chain.
  return pParent->CanPlace(pSymbol, at.x + x, at.y + y, this);
}

bool CSymbolConfigBoard::OverlapsAChild(CSymbol* pSymbol, int x, int y) {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    // A symbol being moved is still a child at its old place.
    if (pChild == pSymbol) continue;
    const CPoint at = pChild->GetPosition();
    // Asked both ways round because CanOverlap is not symmetric; one permission is enough.
    if (pChild->Intersects(pSymbol, x - at.x, y - at.y) && !CanOverlap(pSymbol, pChild) &&
        !CanOverlap(pChild, pSymbol))
      return true;
  }
  return false;
}

// Decides by the category of pA, with pB's category or attributes as the condition, so the order
// of the arguments counts. Category 7 may overlap 10, but 10 asked first has no case and is
// refused. Pairs that rest on "Chevau" need the attribute on both symbols.
bool CSymbolConfigBoard::CanOverlap(CSymbol* pA, CSymbol* pB) {
  const unsigned a = pA->GetCategory(), b = pB->GetCategory();
  const auto bIsOneOf = [b](std::initializer_list<unsigned> categories) {
    return std::find(categories.begin(), categories.end(), b) != categories.end();
  };
  const bool aChevau = pA->HasAttribute("Chevau"), bChevau = pB->HasAttribute("Chevau");
  switch (a) {
    case 16: return pB->HasAttribute("PsgJdB");
    case 17: return bIsOneOf({10, 12, 16, 8});
    case 11: return bIsOneOf({16, 8}) || (aChevau && b == 10 && bChevau);
    case 12: return aChevau && b == 12 && bChevau;
    case 7: return bIsOneOf({10, 11});
    default: return false;
  }
}

void CSymbolConfigBoard::PrepareMount() {}

void CSymbolConfigBoard::EndMount() {}

// ---- The occupancy grid ----

CSymbol* const CSymbolConfigBoard::kOutside = reinterpret_cast<CSymbol*>(-1);

void CSymbolConfigBoard::BuildOccupancyGrid() {
  // A cell has three states: kOutside for no place in this enclosure, null for free, or the child
  // that takes it. kOutside is a marker to compare with and must not be dereferenced.
  for (auto& span : m_occupancy) std::fill(std::begin(span), std::end(span), kOutside);
  const bool bZelvor = m_lSystemType == kZelvorSystem;
  // Clamped to the array's size, so a larger or negative count cannot write outside it.
  const long lSpans = bZelvor ? std::clamp(m_lSpans, 0L, long{kMaxSpans}) : 1;
  const long lSteps = std::clamp(m_lSteps, 0L, long{kMaxSteps});
  for (long span = 0; span < lSpans; ++span) std::fill_n(m_occupancy[span], lSteps, nullptr);
  // Without a grid size there are no cells to place into.
  if (m_lStepHeight == 0 || (bZelvor && m_lSpanWidth == 0)) return;
  // The grid is a snapshot: children added, moved or removed later show only after it is built
  // again.
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (dynamic_cast<CSymbolConfigBoard*>(pChild) || pChild->IsKindOfName("CSymbolBusbarMecanique")) continue;
    Occupy(pChild, bZelvor);
  }
}

void CSymbolConfigBoard::Occupy(CSymbol* pChild, bool bZelvor) {
  const CPoint hook = pChild->GetHookPoint();
  const CPoint at = pChild->GetPosition();
  CRect extent;
  pChild->GetRect(&extent);
  // 64-bit: a child far off the enclosure must not wrap into the grid.
  using Cell = long long;
  Cell span = 0, width = 1;
  if (bZelvor) {
    // Whole spans from the origin to the hook: with a span width of 200, a hook 450 to the right
    // lies in span 2.
    span = (Cell{at.x} - m_origin.x + hook.x) / m_lSpanWidth;
    width = Cell{extent.Width()} / m_lSpanWidth;
  }
  // Steps are counted upward while y grows downward. With 12 steps of 150, a hook 750 below the
  // origin gives 12 - 5 = 7, and an extent 450 high takes steps 7, 8 and 9.
  const Cell step = m_lSteps - (Cell{hook.y} - m_origin.y + at.y) / m_lStepHeight;
  const Cell height = Cell{extent.Height()} / m_lStepHeight;
  // Cells beyond the grid are left out; those inside it are taken.
  const Cell firstSpan = std::max<Cell>(span, 0), endSpan = std::min<Cell>(span + width, kMaxSpans);
  const Cell firstStep = std::max<Cell>(step, 0), endStep = std::min<Cell>(step + height, kMaxSteps);
  // Where two children share a cell, the later one in the child list keeps it.
  for (Cell s = firstSpan; s < endSpan; ++s)
    for (Cell k = firstStep; k < endStep; ++k) m_occupancy[s][k] = pChild;
}

// Finds symbols too small for the grid, using the whole division of Occupy: a width of 180 on
// spans of 200 gives 0 spans and so no cell. Boards and the symbol classes named below answer
// false whatever their size.
bool CSymbolConfigBoard::TakesNoCell(CSymbol* pSymbol) const {
  if (m_lSystemType != kZelvorSystem || m_lSpanWidth <= 0 || m_lStepHeight <= 0 || !pSymbol) return false;
  if (dynamic_cast<CSymbolConfigBoard*>(pSymbol)) return false;
  for (const char* pszMountedOtherwise : {"CSymbolBusbarMecanique", "CSymbolBusBar", "CSymbolText"})
    if (pSymbol->IsKindOfName(pszMountedOtherwise)) return false;
  CRect extent;
  pSymbol->GetRect(&extent);
  return std::abs(extent.Width()) / m_lSpanWidth == 0 || std::abs(extent.Height()) / m_lStepHeight == 0;
}

CSymbol* CSymbolConfigBoard::GetCell(int nSpan, int nStep) const {
  // Indexes off the array answer like cells outside the enclosure, so a caller can probe
  // neighbouring cells without a range test.
  if (nSpan < 0 || nSpan >= kMaxSpans || nStep < 0 || nStep >= kMaxSteps) return kOutside;
  return m_occupancy[nSpan][nStep];
}

// ---- The enclosure in its assembly ----

void CSymbolConfigBoard::UpdateGridPosition() {
  // Builds on the parent's column and row, so parents must be updated before their children. A
  // board right of the root gets (1, 0), and one above that board (1, 1). A board neither right of
  // nor above its parent keeps its old values.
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
    // Measured from the enclosure's origin. As both results start at 0, content wholly left of or
    // above the origin does not make them negative.
    extent.OffsetRect(pChild->GetPosition() - m_origin);
    *pRight = std::max(*pRight, static_cast<int>(extent.right));
    *pBottom = std::max(*pBottom, static_cast<int>(extent.bottom));
  }
}

bool CSymbolConfigBoard::IsRightOf(CSymbolConfigBoard* pBoard, CSymbolConfigBoard* pParent) {
  if (!pBoard || !pParent || pBoard->GetParent() != pParent) return false;
  // The centre decides, not the left edge: beside a parent from 0 to 600, a board at 600 that is
  // 800 wide has its centre at 1000. The same board on top at 0 has it at 400 and is not taken for
  // a right neighbour.
  return CentreInParent(*pBoard).x > OwnExtent(*pParent).right;
}

bool CSymbolConfigBoard::IsAbove(CSymbolConfigBoard* pBoard, CSymbolConfigBoard* pParent) {
  if (!pBoard || !pParent || pBoard->GetParent() != pParent) return false;
  // y grows downward, so above means smaller than the parent's top.
  return CentreInParent(*pBoard).y < OwnExtent(*pParent).top;
}

CSymbolConfigBoard* CSymbolConfigBoard::FindRightNeighbour() { return FindChildBoard(IsRightOf); }

CSymbolConfigBoard* CSymbolConfigBoard::FindUpperNeighbour() { return FindChildBoard(IsAbove); }

// Looks at direct children only; if several lie on that side, the first in child order is
// answered.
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
  // Each link up to the root must be an "above"; one step to the right anywhere on the way makes
  // the answer false.
  return pParent->IsInFirstColumn() && IsAbove(this, pParent);
}

bool CSymbolConfigBoard::IsLastInRow() {
  if (FindRightNeighbour()) return false;
  // Up the stack this board sits on: the row goes on right of any board
  // below it.
  for (CSymbolConfigBoard* pBoard = this;;) {
    auto* pParent = dynamic_cast<CSymbolConfigBoard*>(pBoard->GetParent());
    if (!pParent || !IsAbove(pBoard, pParent)) return true;
    // The parent carries this board on top, so a board to the parent's right continues the row
    // although this board has no right neighbour of its own.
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
  // Stops at the first equal name; the comparison is exact.
  for (POSITION pos = names.GetHeadPosition(); pos && !listed;) listed = names.GetNext(pos) == GetSymbolName();
  if (!listed) return false;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    // One unlisted board anywhere below is enough for false; children that are not boards are
    // passed over.
    if (pBoard && !pBoard->AreBoardsListed(names)) return false;
  }
  return true;
}


CSymbolConfigBoard::SPlateColumns CSymbolConfigBoard::GetPlateColumns() const {
  const CAttrZoneArray& zones = GetZones();
  for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
    const auto* pRail = dynamic_cast<const CAttrZoneSegmented*>(zones[i]);
    // Only the first segmented zone with a positive step counts, which also keeps the division
    // below away from zero.
    if (!pRail || pRail->GetStep() <= 0) continue;
    CRect rail = pRail->GetRect();
    // Makes left the smaller edge and the width non-negative, as the count needs.
    rail.NormalizeRect();
    // Both ends of the rail are columns, hence the 1: a rail from 0 to 500 with step 100 has 6.
    return {rail.left, pRail->GetStep(), rail.Width() / pRail->GetStep() + 1};
  }
  return {};
}

int CSymbolConfigBoard::ColumnOf(CSymbol& child) const {
  const SPlateColumns columns = GetPlateColumns();
  if (columns.lStep <= 0) return 0;
  // A hook off the grid (on a plain rail, or a full-width kit) takes the
  // nearest column.
  const long across = child.GetHookPoint().x + child.GetPosition().x - columns.lLeft;
  // Half a step is added to round to the nearest: with step 100, 149 gives column 1 and 150 gives
  // 2. Anything left of the rail is column 0, as the division alone could go negative.
  const long column = across <= 0 ? 0 : (across + columns.lStep / 2) / columns.lStep;
  // Held to the last column: 900 on a rail of 6 columns with step 100 gives 5, not 9.
  return static_cast<int>(std::min(column, columns.lCount - 1));
}
