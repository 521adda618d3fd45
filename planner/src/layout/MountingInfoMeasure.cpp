// The cabinet's height, width and depth from the record tree: the
// enclosure articles' "Hauteur", "Largeur" and "Prof" (millimetres), with
// the side panels, uprights, roofs and plinths some systems add. Boards
// side by side add their widths, stacked boards their heights.
#include <algorithm>

#include "MountFacts.h"
#include "MountingInfo.h"
#include "configurators/SymbolConfigBoard.h"

namespace {

constexpr long kTessikPlus = 8;
constexpr long kTessikIP4 = 260;
constexpr int kTopBoxHeight = 50;      // "TB_Tsk"
constexpr int kTopSocketHeight = 175;  // "TS_Tsk"

}  // namespace

void CMountingInfo::GetHeight(int* pHeight) {
  CMountFacts facts;
  GetHeight(pHeight, facts);
}

void CMountingInfo::GetWidth(int* pWidth) {
  CMountFacts facts;
  GetWidth(pWidth, facts);
}

void CMountingInfo::GetDepth(int* pDepth) {
  CMountFacts facts;
  GetDepth(pDepth, facts);
}

bool CMountingInfo::IsWorksheet() const { return m_strReferenceName == "Worksheet"; }

namespace {

// Where the child record's board lies in this record's board: a coupled
// board is a child symbol, placed in its neighbour's coordinates; a record
// of the same board (a Tessik IP4 upper part under its lower part) lies on
// it, wherever that board sits on the sheet.
CPoint OffsetIn(const CSymbolConfigBoard& board, const CSymbolConfigBoard& childBoard) {
  return &childBoard == &board ? CPoint(0, 0) : CPoint(childBoard.GetPosition());
}

}  // namespace

// The child board's horizontal centre right of this board's extent.
bool CMountingInfo::IsRightOf(const CMountingInfo& child, CMountFacts& facts) const {
  CSymbolConfigBoard* pBoard = GetBoard();
  CSymbolConfigBoard* pChildBoard = child.GetBoard();
  if (!pBoard || !pChildBoard) return false;
  const int nCentre = facts.GetExtent(*pChildBoard).CenterPoint().x + OffsetIn(*pBoard, *pChildBoard).x;
  return nCentre > facts.GetExtent(*pBoard).right;
}

// The child board's vertical centre below this board's extent.
bool CMountingInfo::IsBelow(const CMountingInfo& child, CMountFacts& facts) const {
  CSymbolConfigBoard* pBoard = GetBoard();
  CSymbolConfigBoard* pChildBoard = child.GetBoard();
  if (!pBoard || !pChildBoard) return false;
  const int nCentre = facts.GetExtent(*pChildBoard).CenterPoint().y + OffsetIn(*pBoard, *pChildBoard).y;
  return nCentre < facts.GetExtent(*pBoard).top;
}

void CMountingInfo::GetDepth(int* pDepth, CMountFacts& facts) {
  if (!pDepth) return;
  if (GetBoard()) *pDepth = std::max(*pDepth, facts.GetShortCharact(*this, "Prof"));
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CMountingInfo* pChild = m_children.GetNext(pos);
    if (pChild->GetBoard()) pChild->GetDepth(pDepth, facts);
  }
}

void CMountingInfo::GetWidth(int* pWidth, CMountFacts& facts) {
  if (!pWidth) return;
  if (CSymbolConfigBoard* pBoard = GetBoard()) {
    *pWidth += facts.GetShortCharact(*this, "Largeur");
    if (facts.GetSystemType(*pBoard) == kTessikPlus) {
      for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        CMountingInfo* pChild = m_children.GetNext(pos);
        if (facts.HasBehaviour(*pChild, "Pano_Lat")) *pWidth += facts.GetShortCharact(*pChild, "Largeur");
      }
    }
  }
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CMountingInfo* pChild = m_children.GetNext(pos);
    if (pChild->GetBoard() && (IsWorksheet() || IsRightOf(*pChild, facts))) pChild->GetWidth(pWidth, facts);
  }
}

void CMountingInfo::GetHeight(int* pHeight, CMountFacts& facts) {
  if (!pHeight) return;
  if (GetBoard()) *pHeight += GetOwnHeight(facts) + GetSocleHeight(facts);
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CMountingInfo* pChild = m_children.GetNext(pos);
    if (pChild->GetBoard() && (IsWorksheet() || IsBelow(*pChild, facts))) pChild->GetHeight(pHeight, facts);
  }
}

// The enclosure's own height with what its system puts on it: the
// uprights of a Tessik Plus; one roof box or socket (whichever comes
// first) and the cabinets of a Tessik IP4.
int CMountingInfo::GetOwnHeight(CMountFacts& facts) {
  int nHeight = facts.GetShortCharact(*this, "Hauteur");
  const long nSystemType = facts.GetSystemType(*GetBoard());
  bool bRoofCounted = false;
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CMountingInfo& child = *m_children.GetNext(pos);
    if (nSystemType == kTessikPlus) {
      if (facts.HasBehaviour(child, "Montant")) nHeight += facts.GetShortCharact(child, "Hauteur");
    } else if (nSystemType == kTessikIP4) {
      if (!bRoofCounted && facts.HasBehaviour(child, "TB_Tsk")) {
        nHeight += kTopBoxHeight;
        bRoofCounted = true;
      } else if (!bRoofCounted && facts.HasBehaviour(child, "TS_Tsk")) {
        nHeight += kTopSocketHeight;
        bRoofCounted = true;
      } else if (facts.HasBehaviour(child, "-Cabinet")) {
        nHeight += facts.GetShortCharact(child, "Hauteur");
      }
    }
  }
  return nHeight;
}

// The plinths among the children and grandchildren.
int CMountingInfo::GetSocleHeight(CMountFacts& facts) {
  auto socleHeight = [&facts](const CMountingInfo& record) {
    const bool bSocle = facts.HasBehaviour(record, "Socle100") || facts.HasBehaviour(record, "Socle150") ||
                        facts.HasBehaviour(record, "Socle200");
    return bSocle && !facts.HasBehaviour(record, "-Cabinet") ? facts.GetShortCharact(record, "Hauteur") : 0;
  };
  int nHeight = 0;
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CMountingInfo* pChild = m_children.GetNext(pos);
    nHeight += socleHeight(*pChild);
    for (POSITION inner = pChild->m_children.GetHeadPosition(); inner;)
      nHeight += socleHeight(*pChild->m_children.GetNext(inner));
  }
  return nHeight;
}
