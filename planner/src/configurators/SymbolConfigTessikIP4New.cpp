// The Tessik IP4 configurator: construction, the height table, the sizing
// of a row, the catalogue searches, the door modules and the
// configurations a mounting offers.
#include "SymbolConfigTessikIP4New.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>

#include "../../resources/TovrenIds.h"
#include "CatalogueSearch.h"
#include "app/XException.h"
#include "document/DocumentFiles.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "vostic/Sym.h"

// Turns the contents of a Tessik IP4 board into a row height, a list of catalogue configurations
// and rail positions for its mounting. PrepareMount first levels the row, each board handing the
// running maximum of steps to its right neighbour, then reads the height table that FindHeights
// searches. Coupled boards only borrow that table, so EndMount clears their pointers before
// freeing it. Child positions go through DepthsOf, which turns worksheet coordinates into depths
// below the upper edge; steps and parts are worked out from those depths.
IMPLEMENT_SERIAL(CSymbolConfigTessikIP4New, CSymbolConfigBoard, 2)

namespace {
// One span; steps of 25 mm.
constexpr long kSpanWidth = -1;
constexpr long kStepHeight = 250;

constexpr long kTessikIP4 = 260;
constexpr int kNoMountingType = -1;
// The file error's message is cut there.
constexpr UINT kMaxErrorText = 255;
// The parts' rails in the layout tree start this far below the part's top
// (7.5 mm): a kit's fixing point lies as far below its upper edge.
constexpr long kRailOffset = 150;

// Divisions of possibly negative lengths by a positive step.
long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Rounds up through the floor of the negated value: a depth of 600 at 250 a step gives 3, and an
// exact 500 gives 2.
long CeilDiv(long a, long b) { return -FloorDiv(-a, b); }
// Nearest multiple, halves going up: 375 at 250 a step becomes FloorDiv(1000, 500) = 2.
long RoundDiv(long a, long b) { return FloorDiv(2 * a + b, 2 * b); }

// A field of a line of the Tessik file, read as atoi reads it; the text
// after its comma is left for the next field.
int NextField(CString& rest) {
  const int comma = rest.Find(',');
  const CString field = comma < 0 ? rest : rest.Left(comma);
  // Once the last comma is used up the rest is empty, so fields absent from a short line read as
  // 0.
  rest = comma < 0 ? CString() : rest.Mid(comma + 1);
  return std::atoi(field);
}
}  // namespace

// Serialization creates boards through this constructor, so it must set the step height as well:
// the depth conversions divide by it.
CSymbolConfigTessikIP4New::CSymbolConfigTessikIP4New() {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigTessikIP4New::CSymbolConfigTessikIP4New(const CString& strSymbolName, const CString& strReferenceName,
                                                     const CString& strProvider)
    : CSymbolConfigBoard(strSymbolName, strReferenceName, strProvider) {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigTessikIP4New::~CSymbolConfigTessikIP4New() = default;

void CSymbolConfigTessikIP4New::ThrowMount(const CString& message, int nLine) {
  throw XMount(message, "SymbolConfigTessikIP4New", nLine, __TIMESTAMP__);
}

void CSymbolConfigTessikIP4New::ThrowMount(UINT nMessageId, int nLine) {
  CString message;
  message.LoadString(nMessageId);
  ThrowMount(message, nLine);
}

int CSymbolConfigTessikIP4New::GetWidth() { return GetAttributeInt("Largeur"); }

CSymbolConfigTessikIP4New* CSymbolConfigTessikIP4New::ParentIP4() {
  return dynamic_cast<CSymbolConfigTessikIP4New*>(GetParent());
}

// Null also when the neighbour is a board of another class, which ends the walks of
// EqualizeRowHeight and EndMount there.
CSymbolConfigTessikIP4New* CSymbolConfigTessikIP4New::RightNeighbourIP4() {
  return dynamic_cast<CSymbolConfigTessikIP4New*>(FindRightNeighbour());
}

// ---- The height table ----

long CSymbolConfigTessikIP4New::CHeightTable::GetSharedNumber(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_sharedNumbers.size())) return -1;
  return m_sharedNumbers[nIndex];
}

void CSymbolConfigTessikIP4New::CHeightTable::SetSharedNumber(int nIndex, long lNumber) {
  if (nIndex < 0) return;
  // Indexes skipped by the growth hold -1: storing at 4 in a table of two leaves 2 and 3 reading
  // as not stored.
  if (nIndex >= static_cast<int>(m_sharedNumbers.size())) m_sharedNumbers.resize(nIndex + 1, -1);
  m_sharedNumbers[nIndex] = lNumber;
}

// Takes the first match in file order, so thresholds must ascend in the file for the tightest line
// to win. With thresholds 30 and 40, 33 steps get the second line. A blank line reads as threshold
// 0 and can never match.
CSymbolConfigTessikIP4New::CHeightTriple CSymbolConfigTessikIP4New::FindHeights(long lSteps) const {
  if (!m_pHeightTable || lSteps < 1) return {};
  const auto& triples = m_pHeightTable->m_triples;
  for (INT_PTR i = 0; i < triples.GetSize(); ++i)
    if (triples[i].lThreshold >= lSteps) return triples[i];
  return {};
}

// ---- Around the mounting ----

void CSymbolConfigTessikIP4New::PrepareMount() {
  int maxSteps = 0;
  // Sizing comes first because it also makes the boards to the right drop any table borrowed
  // earlier, before the assignment below frees the old one.
  EqualizeRowHeight(&maxSteps);
  m_pOwnHeightTable = std::make_unique<CHeightTable>();
  m_pHeightTable = m_pOwnHeightTable.get();
  // Fills the table through m_pHeightTable, which must therefore be set by now.
  ReadHeightTable();
}

void CSymbolConfigTessikIP4New::ReadHeightTable() {
  CStdioFile file;
  CFileException error;
  if (!file.Open(tovrendoc::Installation().m_strTessikFile, CFile::modeRead | CFile::typeText, &error)) {
    CString text;
    text.LoadString(IDS_TOVREN_READ_ERROR);
    char reason[kMaxErrorText + 1] = "";
    error.GetErrorMessage(reason, kMaxErrorText);
    AfxMessageBox(text + reason, MB_OK);
    // The table stays empty, so FindHeights answers zeros and AddMountInfo stops with an exception
    // instead of mounting.
    return;
  }
  CString line;
  while (file.ReadString(line)) {
    CHeightTriple triple;
    // The three calls consume the line from left to right, so their order is the file's column
    // order: "40,24,16" means up to 40 steps, 24 over 16.
    triple.lThreshold = NextField(line);
    triple.lUpperSteps = NextField(line);
    triple.lLowerSteps = NextField(line);
    m_pHeightTable->m_triples.Add(triple);
  }
}

void CSymbolConfigTessikIP4New::EndMount() {
  // The coupled boards borrowed the table: none of them keeps it once freed.
  for (CSymbolConfigTessikIP4New* pRight = RightNeighbourIP4(); pRight; pRight = pRight->RightNeighbourIP4())
    if (!pRight->m_pOwnHeightTable) pRight->m_pHeightTable = nullptr;
  m_pHeightTable = nullptr;
  m_pOwnHeightTable.reset();
}

void CSymbolConfigTessikIP4New::EqualizeRowHeight(int* pMaxSteps) {
  // A coupled board borrows the root's table only during its mounting.
  m_pHeightTable = m_pOwnHeightTable.get();
  int width = 0, height = 0;
  GetContentExtent(&width, &height);
  SetEmpty(width == 0 || height == 0);
  // Every step a child reaches into: one that ends a little into a step
  // needs that step of its part.
  *pMaxSteps = std::max<int>(*pMaxSteps, StepsReached());
  do {
    // Repeats when a board further right raised the maximum. For needs of 10, 14 and 12 steps, the
    // first board sets 10, gets 14 back from the recursion and goes round once more, so that all
    // three end at 14.
    SetSteps(*pMaxSteps);
    SetSpans(1);
    if (CSymbolConfigTessikIP4New* pRight = RightNeighbourIP4()) pRight->EqualizeRowHeight(pMaxSteps);
  } while (*pMaxSteps > GetSteps());
}

// ---- Catalogue searches ----

int CSymbolConfigTessikIP4New::FindJunctionDuctId(int nWidth, int nPartAndProtection) {
  CWordArray ids;
  CCatalogueSearch((nPartAndProtection & 1) ? "TS_Tsk:1" : "TB_Tsk:1")
      .AlsoWith("GoulJonc", 1)
      .Equal("-TypSys", kTessikIP4)
      .Equal("IP", (nPartAndProtection & 2) ? 43 : 40)
      .Equal("Largeur", nWidth)
      .GetMatchingIds(ids);
  return ids.GetSize() > 0 ? ids[0] : -1;
}

int CSymbolConfigTessikIP4New::FindDoorId(int nWidth, int nSteps, int nDoorKind) {
  // A kind other than 1 or 2 leaves the behaviour empty; callers here skip the search for kind 0,
  // which stands for no door.
  const CString behaviours = nDoorKind == 1 ? "Ful_door:1" : nDoorKind == 2 ? "Tr_door:1" : "";
  CWordArray ids;
  CCatalogueSearch(behaviours)
      .Equal("-TypSys", kTessikIP4)
      .Equal("-NbPasH", nSteps)
      .Equal("Largeur", nWidth)
      .GetMatchingIds(ids);
  return ids.GetSize() > 0 ? ids[0] : -1;
}

// The inner SELECT keeps configurations made of a single article; the outer conditions then match
// the board's width against nNbRows and the steps against nNbStepsByRow.
void CSymbolConfigTessikIP4New::QueryIP(std::uint16_t* pIPBase, std::uint16_t* pIPMax, int nStepsByRow) {
  CString statement;
  // Every value is an integer of ours: nothing of the user's reaches the text.
  statement.Format(
      " SELECT EnclosureConfig.nIPBase, EnclosureConfig.nIPMax  FROM (RefInConf INNER JOIN EnclosureConfig ON "
      "RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = "
      "FamEnclosure.nIdEnclosureFamily WHERE RefInConf.nIdConf IN ( SELECT RefInConf.nIdConf FROM (RefInConf INNER "
      "JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON "
      "EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily GROUP BY RefInConf.nIdConf, "
      "EnclosureConfig.szConfLabel, FamEnclosure.nIPMax, FamEnclosure.nTypSys HAVING Count(RefInConf.nPosInConf)=1 "
      "AND FamEnclosure.nIPMax=%d AND FamEnclosure.nTypSys=%d ) AND RefInConf.nNbRows=%d AND "
      "RefInConf.nNbStepsByRow=%d AND EnclosureConfig.nTypeMontageVignette=%d",
      static_cast<int>(GetIP()), static_cast<int>(GetSystemType()), GetWidth(), nStepsByRow, kNoMountingType);
  short base = 0, max = 0;
  CQuery query(GetConnection());
  // Unless the query reports exactly 1, both values are reset, so a partly filled pair never gets
  // out.
  if (query.SelectOne(statement, &base, &max) != 1) base = max = 0;
  *pIPBase = static_cast<std::uint16_t>(base);
  *pIPMax = static_cast<std::uint16_t>(max);
}

// ---- Door modules ----

bool CSymbolConfigTessikIP4New::IsDoorModule(CSymbol& child) {
  return !dynamic_cast<CSymbolConfigBoard*>(&child) && child.HasAttribute("ModDoor");
}

long CSymbolConfigTessikIP4New::TopEdge() {
  CRect own;
  GetRect(&own, 0xFFFFFFFF);
  // With y pointing up, the rectangle's bottom member holds the larger y and is thus the upper
  // edge.
  return own.bottom - GetOrigin().y;
}

// Moves the child's extent into the board's frame, then measures down from the upper edge. With
// that edge at 5000, an extent from y 4000 to 4500 has depths 500 and 1000. A child sticking out
// above gets a negative top depth.
void CSymbolConfigTessikIP4New::DepthsOf(CSymbol& child, long* pTop, long* pBottom) {
  CRect extent;
  child.GetRect(&extent, 0xFFFFFFFF);
  extent.OffsetRect(child.GetPosition() - GetOrigin());
  const long top = TopEdge();
  *pTop = top - extent.bottom;
  *pBottom = top - extent.top;
}

int CSymbolConfigTessikIP4New::StepsReached() {
  long reach = 0;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    // Nested boards are sized by their own turn in EqualizeRowHeight and must not add to this
    // board's height.
    if (dynamic_cast<CSymbolConfigBoard*>(pChild)) continue;
    long top = 0, bottom = 0;
    DepthsOf(*pChild, &top, &bottom);
    reach = std::max(reach, bottom);
  }
  // Rounded up, so a child ending at depth 1010 needs 5 steps; without children the result is 0.
  return static_cast<int>(CeilDiv(reach, m_lStepHeight));
}

int CSymbolConfigTessikIP4New::StepOf(CSymbol& child) {
  long top = 0, bottom = 0;
  DepthsOf(child, &top, &bottom);
  return static_cast<int>(top / m_lStepHeight);
}

CSymbolConfigTessikIP4New::SPlace CSymbolConfigTessikIP4New::PlaceOf(CSymbol& child, int nUpperSteps,
                                                                     int nLowerSteps) {
  long top = 0, bottom = 0;
  DepthsOf(child, &top, &bottom);
  const long split = nUpperSteps * m_lStepHeight;
  SPlace place;
  if (nLowerSteps > 0) {
    // Each share is the overlap of the child with one side of the split, never below 0. With 24
    // upper steps the split lies at 6000, and a child from 5800 to 6500 has 200 above and 500
    // below, so it goes to the lower part.
    const long inUpper = std::max(0L, std::min(bottom, split) - top);
    const long inLower = std::max(0L, bottom - std::max(top, split));
    place.nPart = inLower > inUpper ? 1 : 0;
  }
  const long partTop = place.nPart == 1 ? split : 0;
  const long partHeight = (place.nPart == 1 ? nLowerSteps : nUpperSteps) * m_lStepHeight;
  // The layout tree hangs the child by its fixing point (the library
  // symbol's origin) on the part's rail.
  POINT origin{0, 0};
  if (CSym* pSym = child.GetLibrarySymbol()) pSym->GetOrigin(&origin);
  const long fixing = TopEdge() - (child.GetPosition().y - GetOrigin().y + 2 * origin.y) - partTop;
  const long aboveFixing = fixing - (top - partTop), belowFixing = bottom - top - aboveFixing;
  // The smallest step that keeps the child's top inside the part: 400 above the fixing point needs
  // step 1, since 150 + 250 reaches 400.
  const long first = std::max(0L, CeilDiv(aboveFixing - kRailOffset, m_lStepHeight));
  // The largest step that keeps its bottom inside: in a part of 2000 with 700 below the fixing
  // point, (2000 - 150 - 700) / 250 gives 4.
  const long last = FloorDiv(partHeight - kRailOffset - belowFixing, m_lStepHeight);
  const long wanted = RoundDiv(fixing - kRailOffset, m_lStepHeight);
  // With a fixing depth of 1300 the nearest step is 5, which the limit of 4 above cuts back. When
  // the child is taller than the part, first wins, so the step is never negative and the excess
  // hangs out below.
  place.nStep = static_cast<int>(std::max(first, std::min(wanted, last)));
  return place;
}

int CSymbolConfigTessikIP4New::HeightInSteps(CSymbol& symbol) {
  CRect extent;
  symbol.GetRect(&extent);
  // Whole steps only: a height of 1240 counts as 4.
  return static_cast<int>(extent.Height() / m_lStepHeight);
}

CSymbol* CSymbolConfigTessikIP4New::FindBottomDoorModule() { return FindDoorModule(true); }

CSymbol* CSymbolConfigTessikIP4New::FindTopDoorModule() { return FindDoorModule(false); }

// The last module of that end in child order. A module filling the whole
// height is a bottom module; one that touches neither end is misplaced.
CSymbol* CSymbolConfigTessikIP4New::FindDoorModule(bool bBottom) {
  CSymbol* pFound = nullptr;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (!IsDoorModule(*pChild)) continue;
    const int top = StepOf(*pChild);
    // Compares with the board's current steps, so AddMountInfo sets the height from the table
    // before it searches. In 10 steps, a module at step 8 that is 2 high is a bottom one.
    if (top + HeightInSteps(*pChild) == GetSteps()) {
      if (bBottom) pFound = pChild;
      // Skipping the top test keeps a module of full height from being returned for both ends,
      // which would subtract its height from the door twice.
      continue;
    }
    // Checked whichever end is asked for, so the first search already rejects a misplaced module.
    if (top != 0) ThrowMount(IDS_TOVREN_DOOR_MODULE_MISPLACED, __LINE__);
    if (!bBottom) pFound = pChild;
  }
  return pFound;
}

// ---- Configurations ----

void CSymbolConfigTessikIP4New::BuildDescriptors(int nWidth, int nSteps, int nBottomHeight, int nTopHeight,
                                                 CConfigDescriptorTessikIP4List& list) {
  // The index is the part-and-protection code itself, bit 1 meaning IP 43; the four ducts are
  // looked up once and reused for each door kind.
  int junction[4];
  for (int k = 0; k < 4; ++k) junction[k] = FindJunctionDuctId(nWidth, k);
  const bool modules = nBottomHeight != 0 || nTopHeight != 0;
  // The order matters: Choose takes the head of the list as the root board's default and BestMatch
  // keeps the earliest of equal scores, so the doorless entries come first when offered.
  for (int door = 0; door <= 2; ++door) {
    if (door == 0 && modules) continue;
    // The door fills what the modules leave free: 40 steps with modules of 4 and 6 need a door of
    // 30. MountDoorAndDuct repeats the same subtraction.
    if (door != 0 && FindDoorId(nWidth, nSteps - nBottomHeight - nTopHeight, door) == -1) continue;
    for (int k = 0; k < 4; ++k)
      if (junction[k] != -1 && (door != 0 || (k & 2) == 0)) list.AddTail({k, door});
  }
}
