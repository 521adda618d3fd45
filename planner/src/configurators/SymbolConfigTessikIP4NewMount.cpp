// The Tessik IP4 configurator's mounting: the user's choice, the records of
// the enclosure's parts, door, door modules and junction duct, the contents
// placed in the part they hang in, and the enclosure to the right.
#include <afxwin.h>

#include <optional>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "RefInConfList.h"
#include "SymbolConfigTessikIP4New.h"
#include "TovrenEnvelopeDlg2.h"
#include "document/DocumentFiles.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/SymbolBusBar.h"

namespace {

// Where a part's own records hang that hold no zone of their parent.
constexpr int kSpecialPlacement = -3;
// The side flags of MountLateralPanels.
constexpr int kLeftSide = 1, kRightSide = 2;
constexpr int kUpperPartMode = 0, kLowerPartMode = 1, kSinglePartMode = 2;
// A child that passes the split by no more than this lies in one part.
constexpr long kSplitMargin = 5;
// From this height on an enclosure takes two horizontal accessories.
constexpr int kTwoAccessoriesSteps = 66;

// Driven by the product family, the planner asks nothing of the user and
// leaves the wiring to the caller.
bool InServiceMode() { return tovrendoc::ServiceMode() == 1; }

// Hangs the record under the node, or drops it when there is no node.
void Hang(CMountingInfo* pUnder, CMountingInfo* pNode, int nZone, int x, int y) {
  if (pUnder) pUnder->AddChild(pNode, nZone, x, y);
  else delete pNode;
}

// A part's record: its first panel name (or the one asked for).
CMountingInfo* PartNode(CExtendedReference& article, int nId, int nQuantity = 1, int nPanel = 0) {
  return CSymbolConfigBoard::NewPartNode(CSymbolConfigBoard::PanelNameOf(article, nPanel), article, nId, nQuantity);
}

// The score of a configuration against the one wanted: a point for the
// door, one for part and protection.
int Score(const CConfigDescriptorTessikIP4& d, const CConfigDescriptorTessikIP4& wanted) {
  return ((d.lDoorKind == wanted.lDoorKind) + (d.lPartAndProtection == wanted.lPartAndProtection)) * 10;
}

CConfigDescriptorTessikIP4 BestMatch(const CConfigDescriptorTessikIP4List& list,
                                     const CConfigDescriptorTessikIP4& wanted) {
  CConfigDescriptorTessikIP4 best;
  int bestScore = -1;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CConfigDescriptorTessikIP4& d = list.GetNext(pos);
    if (const int score = Score(d, wanted); score > bestScore) best = d, bestScore = score;
  }
  return best;
}

// The enclosure article of a part of that many steps: the first sister row
// of the configuration's article of class I without a door (the door is an
// article of its own); the sister rows go into `sisters`.
std::unique_ptr<CExtendedReference> LoadPart(int nTypeSys, int nIP, int nWidth, int nSteps,
                                             CSisterRefInConfList& sisters) {
  CRefInConfList rows;
  rows.Load(nTypeSys, nIP, nWidth, nSteps, -1);
  sisters.Load(rows.GetRefId(-1, 0, 0));
  return std::unique_ptr<CExtendedReference>(sisters.GetFirstReference());
}

}  // namespace

void CSymbolConfigTessikIP4New::Choose(int nUpperSteps, int nBottomHeight, int nTopHeight) {
  CConfigDescriptorTessikIP4List list;
  BuildDescriptors(GetWidth(), static_cast<int>(GetSteps()), nBottomHeight, nTopHeight, list);
  if (list.IsEmpty()) ThrowMount(IDS_TOVREN_NO_CONFIGURATION, __LINE__);
  if (!InServiceMode()) ShowWiringDialog();

  const bool root = IsRootBoard();
  if (m_choice == CConfigDescriptorTessikIP4{} && root) m_choice = list.GetHead();
  if (!root) {
    const CSymbolConfigTessikIP4New* pParent = ParentIP4();
    m_choice = BestMatch(list, pParent ? pParent->GetChoice() : CConfigDescriptorTessikIP4{});
  }
  if (!list.Find(m_choice)) m_choice = BestMatch(list, m_choice);

  std::uint16_t ipBase = 0, ipMax = 0;
  QueryIP(&ipBase, &ipMax, nUpperSteps);
  CTovrenEnvelopeDlg2 dialog(ipBase, ipMax, &list, m_choice, root);
  if (dialog.DoModal() != IDOK) ThrowMount(IDS_TOVREN_CONFIGURATION_CANCELLED, __LINE__);
  m_choice = dialog.GetChoice();
}

void CSymbolConfigTessikIP4New::AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) {
  if (GetSteps() == 0) ThrowMount(IDS_TOVREN_NO_SYSTEM_MODULES, __LINE__);
  if (!m_pHeightTable)
    if (CSymbolConfigTessikIP4New* pParent = ParentIP4()) m_pHeightTable = pParent->m_pHeightTable;

  // The heights, the door modules and the user's choice.
  std::optional<CWaitCursor> wait(std::in_place);
  const CHeightTriple heights = FindHeights(GetSteps());
  const int H1 = heights.lUpperSteps, H2 = heights.lLowerSteps;
  // Without a height for these steps there is no enclosure to mount: every
  // device would drop out of the cabinet unseen.
  if (H1 + H2 <= 0) ThrowMount(IDS_TOVREN_NO_CONFIGURATION, __LINE__);
  SetSteps(H1 + H2);
  CSymbol* pBottom = FindBottomDoorModule();
  CSymbol* pTop = FindTopDoorModule();
  const int hB = pBottom ? HeightInSteps(*pBottom) : 0;
  const int hT = pTop ? HeightInSteps(*pTop) : 0;
  Choose(H1, hB, hT);
  wait.reset();

  // The parts: the upper one always, the lower one below it when the table
  // splits the enclosure.
  const int sides = (IsInFirstColumn() ? kLeftSide : 0) | (IsLastInRow() ? kRightSide : 0);
  const int typeSys = static_cast<int>(GetSystemType()), ip = static_cast<int>(GetIP());
  CSisterRefInConfList upperSisters;
  std::unique_ptr<CExtendedReference> pUpper = LoadPart(typeSys, ip, GetWidth(), H1, upperSisters);
  std::unique_ptr<CMountingInfo> pN1;
  if (pUpper) {
    SetDepth(pUpper->GetShortCharact("Prof"));
    SetHeightInSteps(pUpper->GetShortCharact("-NbPasH"));
    pN1.reset(PartNode(*pUpper, CItemCounter::Next()));
    pN1->SetSymbol(this);
    if (sides) MountLateralPanels(upperSisters, pN1.get(), H2 > 0 ? kUpperPartMode : kSinglePartMode, sides);
  }
  std::unique_ptr<CExtendedReference> pLowerOwn;
  std::unique_ptr<CMountingInfo> pN2Own;
  CExtendedReference* pLower = pUpper.get();
  if (H2 > 0) {
    CSisterRefInConfList lowerSisters;
    if (H2 == H1) lowerSisters.AddTail(&upperSisters);
    pLowerOwn = H2 == H1 ? std::unique_ptr<CExtendedReference>(lowerSisters.GetFirstReference())
                         : LoadPart(typeSys, ip, GetWidth(), H2, lowerSisters);
    pLower = pLowerOwn.get();
    if (pLower) {
      pN2Own.reset(PartNode(*pLower, CItemCounter::Next()));
      pN2Own->SetSymbol(this);
      MountVerticalAccessory(*pLower, pN2Own.get());
      if (sides) MountLateralPanels(lowerSisters, pN2Own.get(), kLowerPartMode, sides);
    }
  }
  CMountingInfo* pN1Node = pN1.get();
  CMountingInfo* pN2Node = H2 > 0 ? pN2Own.get() : pN1Node;

  // The lower part carries the upper one; nothing hangs without a parent.
  if (pN2Node && pParentNode) {
    pParentNode->AddChild(H2 > 0 ? pN2Own.release() : pN1.release(), nZone, x, y);
    if (H2 > 0 && pN1Node) pN2Node->AddChild(pN1.release(), 1, 0, 0);
  }

  MountDoorAndDuct(pN1Node, pN2Node, pBottom, pTop, H1);
  MountChildren(pN1Node, pN2Node, pBottom, pTop, H1);
  if (!InServiceMode()) AddWiringAccessories(pN1Node);

  // The enclosure to the right hangs under this one's lower part.
  if (CSymbolConfigBoard* pRight = FindRightNeighbour()) {
    if (pUpper) MountHorizontalAccessories(*pUpper, pN1Node, H1);
    if (H2 > 0 && pLower) MountHorizontalAccessories(*pLower, pN2Node, H2);
    if (pLower) pRight->AddMountInfo(pN2Node, 0, 0, 0);
  }
}

// The door between the door modules, the modules, and the junction duct:
// counted once, at the bottom of the upper part and the top of the lower one.
void CSymbolConfigTessikIP4New::MountDoorAndDuct(CMountingInfo* pUpper, CMountingInfo* pLower, CSymbol* pBottom,
                                                 CSymbol* pTop, int nUpperSteps) {
  const int width = GetWidth();
  if (m_choice.lDoorKind != 0) {
    const int steps = static_cast<int>(GetSteps()) - (pTop ? HeightInSteps(*pTop) : 0) -
                      (pBottom ? HeightInSteps(*pBottom) : 0);
    const int doorId = FindDoorId(width, steps, m_choice.lDoorKind);
    if (doorId != -1) {
      const std::unique_ptr<CExtendedReference> pDoor(OpenConfigArticle(static_cast<std::uint16_t>(doorId)));
      Hang(pLower, PartNode(*pDoor, CItemCounter::Next()), pBottom ? 1 : 0, 0, 0);
    }
  }
  // Each door module on the rail of the part it lies in, at its own step.
  for (CSymbol* pModule : {pBottom, pTop}) {
    if (!pModule) continue;
    const SPlace place = PlaceOf(*pModule, nUpperSteps, static_cast<int>(GetSteps()) - nUpperSteps);
    Hang(place.nPart == 1 ? pLower : pUpper, PartNode(*OpenArticleOf(*pModule), CItemCounter::Next()), 0,
         place.nStep, 0);
  }
  const int ductId = FindJunctionDuctId(width, m_choice.lPartAndProtection);
  if (ductId == -1) return;
  const std::unique_ptr<CExtendedReference> pDuct(OpenConfigArticle(static_cast<std::uint16_t>(ductId)));
  const int m = CItemCounter::Next();
  Hang(pLower, PartNode(*pDuct, m, 1, 0), 0, 0, 0);
  Hang(pUpper, PartNode(*pDuct, m, 0, 1), kSpecialPlacement, 0, 0);
}

// Each child in the part that holds it, at the step of the part's rail
// where the worksheet has it (counted from the part's top, as the rail
// counts), so that the layout tree shows it there and inside its part.
void CSymbolConfigTessikIP4New::MountChildren(CMountingInfo* pUpper, CMountingInfo* pLower, CSymbol* pBottom,
                                              CSymbol* pTop, int nUpperSteps) {
  const int H1 = nUpperSteps, H2 = static_cast<int>(GetSteps()) - nUpperSteps;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (dynamic_cast<CSymbolConfigBoard*>(pChild) || pChild == pBottom || pChild == pTop) continue;
    if (H2 > 0 && pChild->HasAttribute("NoChevau")) {
      long top = 0, bottom = 0;
      DepthsOf(*pChild, &top, &bottom);
      const long split = H1 * m_lStepHeight;
      if (top < split - kSplitMargin && bottom > split + kSplitMargin) {
        CString message;
        message.Format(IDS_TOVREN_KIT_ACROSS_ENCLOSURES, pChild->GetReferenceName().GetString());
        ThrowMount(message, __LINE__);
      }
    }
    const SPlace place = PlaceOf(*pChild, H1, H2);
    CMountingInfo* pPart = place.nPart == 1 ? pLower : pUpper;
    int zone = ColumnOf(*pChild);
    auto* pMechanism = dynamic_cast<CSymbolBusbarMecanique*>(pChild);
    if (pMechanism && pMechanism->HasAttribute("MtgGaDr")) {
      int a = 0, b = 0;
      pMechanism->FindZoneIndex(&zone, &a, &b);
    }
    pChild->AddMountInfo(pPart, zone, place.nStep, 0);
  }
}

void CSymbolConfigTessikIP4New::MountLateralPanels(const CSisterRefInConfList& sisters, CMountingInfo* pNode,
                                                   int nMode, int nSides) {
  CExtendedReferenceList panels;
  sisters.GetSidePanels(panels);
  int p = 0, j = 0;
  while (!panels.IsEmpty()) {
    const std::unique_ptr<CExtendedReference> pPanel(panels.RemoveHead());
    const int q = static_cast<int>(pPanel->GetQtyInRef());
    const int k = nMode == kSinglePartMode ? j : nMode;
    if ((nSides & kLeftSide) && (q == 1 || q == 2)) {
      const int id = CItemCounter::Next();
      if (q == 2 && m_pHeightTable) m_pHeightTable->SetSharedNumber(k, id);
      Hang(pNode, PartNode(*pPanel, id), p, 0, 0);
    }
    if ((nSides & kRightSide) && (q == 1 || q == 2)) {
      long id = q == 2 && m_pHeightTable ? m_pHeightTable->GetSharedNumber(k) : -1;
      // A pack whose left panel stored no number is counted here.
      if (id == -1) id = CItemCounter::Next();
      Hang(pNode, PartNode(*pPanel, static_cast<int>(id), 1, 1), p + 1, 0, 0);
    }
    p += 2;
    ++j;
  }
}

void CSymbolConfigTessikIP4New::MountVerticalAccessory(CExtendedReference& article, CMountingInfo* pNode) {
  if (const std::unique_ptr<CExtendedReference> pAccessory = OpenAccessoryWith(article, "AccV_ARM"))
    Hang(pNode, NewPartNode("", *pAccessory, -1, 1), CMountingInfo::kNoZone, 0, 0);
}

void CSymbolConfigTessikIP4New::MountHorizontalAccessories(CExtendedReference& article, CMountingInfo* pNode,
                                                           int nSteps) {
  std::vector<std::unique_ptr<CExtendedReference>> accessories;
  CWordArray ids;
  article.GetAccessIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    auto pAccessory = std::make_unique<CExtendedReference>(GetConnection(), static_cast<short>(ids[i]));
    if (pAccessory->IsBehavProPresent("AccH_ARM")) accessories.push_back(std::move(pAccessory));
  }
  if (accessories.empty()) return;
  const int count = nSteps >= kTwoAccessoriesSteps ? 2 : 1;
  for (int k = 0; k < count; ++k) {
    CExtendedReference& accessory = *accessories[k < static_cast<int>(accessories.size()) ? k : 0];
    Hang(pNode, NewPartNode("", accessory, -1, 1), CMountingInfo::kNoZone, 0, 0);
  }
}
