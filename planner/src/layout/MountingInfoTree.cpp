// A record tree into the layout tree: one node per placed record, each with
// a CTovrenMountInfo of the record as its extension and the zone rule that
// elects its zone in the parent's symbol.
#include <afxwin.h>

#include "MountingInfo.h"
#include "arbolin/Arbolin.h"
#include "configurators/SymbolConfigBoard.h"
#include "ostrel/FormatText.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"

namespace {

// Busbars whose mounting values are (1, 1, 0) hang in the first zone.
bool HangsInFirstZone(const CSymbolBusBar& bar) {
  const long* mounting = bar.GetValues().lMounting;
  return mounting[0] == 1 && mounting[1] == 1 && mounting[2] == 0;
}

T_Female_Zones_Rules FemaleRuleFor(int nZone, bool bBusBar) {
  T_Female_Zones_Rules rule{E_Top_Down_Left_To_Right, E_From_First_Zone, 0, false};
  if (nZone > 0) {
    rule.zones_to_skip = static_cast<std::uint32_t>(nZone);
    rule.count_already_used_zones_when_skipping = true;
  } else if (nZone == CMountingInfo::kSpecialZone) {
    rule.zones_order = E_Bottom_Up_Right_To_Left;
  }
  if (bBusBar) rule.zones_order = E_Left_To_Right_Top_Down;
  return rule;
}

}  // namespace

void CMountingInfo::InsertIntoTree(CArbolin* pArbolin, std::uint32_t nParentNode) {
  if (!pArbolin) return;
  // A record without a symbol name stands for nothing the tree can draw.
  if (m_nPlaced && !m_strSymbolName.IsEmpty()) InsertOwnNode(pArbolin, nParentNode);
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->InsertIntoTree(pArbolin, nParentNode);
}

// The record's node under the parent node; the parent node becomes it.
void CMountingInfo::InsertOwnNode(CArbolin* pArbolin, std::uint32_t& nParentNode) {
  auto* pBar = m_pSymbol && m_pSymbol->IsKindOf(RUNTIME_CLASS(CSymbolBusBar)) ? static_cast<CSymbolBusBar*>(m_pSymbol)
                                                                             : nullptr;
  if (pBar && HangsInFirstZone(*pBar)) m_nZone = 0;
  pArbolin->Set_Female_Zones_Use_Rules(FemaleRuleFor(m_nZone, pBar != nullptr));
  auto* pInfo = new CTovrenMountInfo(MakeMountInfo(m_nPlaced));
  const std::uint32_t nNode = pArbolin->Insert_Node(
      E_Last_In_Childs, nParentNode, m_strSymbolName, m_strLabel, m_strReferenceName, m_nX, m_nY,
      static_cast<unsigned>(m_nLength), static_cast<T_Rotation_Value>(GetDegrees()), E_Rotation_0, false, pInfo,
      false);
  AttachBoardTexts(pArbolin, nNode);
  nParentNode = nNode;
}

void CMountingInfo::AttachBoardTexts(CArbolin* pArbolin, std::uint32_t nNode) {
  CSymbolConfigBoard* pBoard = GetBoard();
  if (!pBoard) return;
  CSymbolTextList& texts = pBoard->GetTexts();
  // The layout tree places a node's text from the lower left corner of the
  // node's drawing in heights of the text: the text's ratios, its offset
  // from the board's origin over its height (its worksheet position taken
  // as heights put it hundreds of cabinets away, and the cabinet, fitted
  // to the sheet with it, shrank to a few hundredths of its size).
  for (POSITION pos = texts.GetHeadPosition(); pos;) {
    CSymbolText* pText = texts.GetNext(pos);
    pArbolin->AddTextInArbolin(nNode, &pText->GetText(), pText->GetHorizontalRatio(), pText->GetVerticalRatio());
  }
}

CSymbolConfigBoard* CMountingInfo::GetBoard() const {
  if (!m_pSymbol || !m_pSymbol->IsKindOf(RUNTIME_CLASS(CSymbolConfigBoard))) return nullptr;
  return static_cast<CSymbolConfigBoard*>(m_pSymbol);
}
