// The Zelvor configurator's mounting: the driver that turns the chosen
// configuration into the enclosure's record and calls the operations of
// its parts in order, and the coupled enclosures.
#include <afxwin.h>

#include "../../resources/TovrenIds.h"
#include "SymbolConfigZelvor.h"
#include "document/DocumentFiles.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/ExtendedReference.h"

namespace {

constexpr const char* kWorksheetReference = "Worksheet";

// The articles of the first group of sister rows, freed however the
// mounting ends.
class CArticleListOwner {
 public:
  explicit CArticleListOwner(CExtendedReferenceList& list) : m_list(list) {}
  ~CArticleListOwner() {
    while (!m_list.IsEmpty()) delete m_list.RemoveHead();
  }
  CArticleListOwner(const CArticleListOwner&) = delete;
  CArticleListOwner& operator=(const CArticleListOwner&) = delete;

 private:
  CExtendedReferenceList& m_list;
};

int QuantityOf(CExtendedReference& article) { return static_cast<int>(article.GetQtyInRef()); }

// Driven by the product family, the planner asks nothing of the user and
// leaves the wiring to the caller.
bool InServiceMode() { return tovrendoc::ServiceMode() == 1; }

}  // namespace

void CSymbolConfigZelvor::AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) {
  // Coupled enclosures share the identifiers of the assembly's side panels.
  if (!m_pSidePanelIds)
    if (CSymbolConfigZelvor* pParent = ParentZelvor()) m_pSidePanelIds = pParent->m_pSidePanelIds;
  if (!InServiceMode()) ShowWiringDialog();

  std::uint16_t article = 0xFFFF;
  const int cablePlateChoice = ChooseConfiguration(m_current, &article);
  SetDepth(m_current.lDepth);
  m_lUnderWorksheet = pParentNode && pParentNode->GetReferenceName() == kWorksheetReference;

  CSisterRefInConfList rows;
  rows.Load(article);
  // A choice the map does not know, or an article without its rows, leaves
  // nothing to mount: the user is told as for no configuration at all.
  if (rows.IsEmpty()) ThrowMount(IDS_TOVREN_NO_CONFIGURATION, __LINE__);
  CExtendedReferenceList firstGroup;
  const CArticleListOwner owner(firstGroup);
  rows.GetFirstGroupArticles(firstGroup);
  CExtendedReference& enclosure = *firstGroup.GetHead();

  CMountingInfo* pNode = MountEnclosure(rows, enclosure, pParentNode, nZone, x, y);
  MountFirstGroup(firstGroup, pNode);
  MountParts(rows, enclosure, pNode, cablePlateChoice);
}

CMountingInfo* CSymbolConfigZelvor::MountEnclosure(const CSisterRefInConfList& rows, CExtendedReference& enclosure,
                                                   CMountingInfo* pParentNode, int nZone, int x, int y) {
  SetHeightInSteps(enclosure.GetShortCharact("-NbPasH"));
  const int id = CItemCounter::Next();
  // An enclosure with its duct on the left is drawn turned half round.
  const int rotation = GetAttributeValue("Gaine") == "Gauche" ? 2 : 0;
  const CString symbolName = rows.GetFirstGroupPanelName();
  if (!pParentNode) return nullptr;
  auto* pNode = new CMountingInfo(symbolName, enclosure.GetName(), enclosure.GetProviderName(), id, rotation, 0,
                                  QuantityOf(enclosure), ULVARN_ID_UNDEFINED, "", nullptr);
  pParentNode->AddChild(pNode, nZone, x, y);
  pNode->SetSymbol(this);
  return pNode;
}

// The other articles of the enclosure's own set (its uprights among them)
// are counted with the enclosure, under its identifier.
void CSymbolConfigZelvor::MountFirstGroup(CExtendedReferenceList& firstGroup, CMountingInfo* pNode) {
  if (!pNode) return;
  POSITION pos = firstGroup.GetHeadPosition();
  firstGroup.GetNext(pos);  // the enclosure
  while (pos) {
    CExtendedReference& article = *firstGroup.GetNext(pos);
    if (article.IsBehavProPresent("Montant")) SetHeightInSteps(article.GetShortCharact("-NbPasH"));
    auto* pChild = new CMountingInfo("", article.GetName(), article.GetProviderName(), pNode->GetItemNumber(), 0, 0,
                                     QuantityOf(article), ULVARN_ID_UNDEFINED, "", nullptr);
    pNode->AddChild(pChild, CMountingInfo::kNoZone, 0, 0);
  }
}

void CSymbolConfigZelvor::MountParts(const CSisterRefInConfList& rows, CExtendedReference& enclosure,
                                     CMountingInfo* pNode, int nCablePlateChoice) {
  const bool serviceMode = InServiceMode();
  if (enclosure.IsBehavPresent("-CabUnim")) MountCabinetBody(rows, pNode);
  MountSidePanels(rows, pNode);
  MountFrame(rows, pNode);
  if (m_current.lDoorKind > 0) MountDoors(rows, &enclosure, pNode);
  MountBackPanel(rows, pNode);
  MountMountingPlate(rows, pNode);
  MountOptions(&enclosure, pNode);
  if (m_current.lPlinthKind > 0 && !FindUpperNeighbour()) MountPlinth(&enclosure, pNode, m_current.lPlinthKind);
  if (!serviceMode) {
    AddWiringAccessories(pNode);
    MountPartitions(pNode);
  }
  if (nCablePlateChoice != 0) MountCablePlates(pNode, nCablePlateChoice);
  if (!serviceMode) MountScrewKits(pNode);
  MountCoupledBoards(&enclosure, pNode);
}

void CSymbolConfigZelvor::MountCoupledBoards(CExtendedReference* pEnclosure, CMountingInfo* pNode) {
  UpdateGridPosition();
  if (GetColumn() > 0) MountHorizontalJoint(pEnclosure, pNode);
  if (GetRow() > 0) MountVerticalJoint(pEnclosure, pNode);
  if (CSymbolConfigBoard* pRight = FindRightNeighbour()) pRight->AddMountInfo(pNode, 0, 0, 0);
  if (CSymbolConfigBoard* pUpper = FindUpperNeighbour()) pUpper->AddMountInfo(pNode, 1, 0, 0);
}

void CSymbolConfigZelvor::MountCabinetBody(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  MountFormPart(rows, pNode);
  MountRoof(rows, pNode);
  MountFronts(rows, pNode);
}
