// The Zelvor configurator's parts besides the frame: side panels, doors,
// back panel, cabinet body, plinth, joints, partitions, cable plates and
// screw kits, each found among the enclosure's sister rows, its
// accessories or by a catalogue search.
#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CatalogueSearch.h"
#include "SymbolConfigTessikIP5.h"
#include "SymbolConfigZelvor.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"
#include "sqelta/Query.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolBusBar.h"
#include "pavesa/Pavesa.h"

namespace {

constexpr const char* kMaker = "Quenor";
constexpr long kTessikPlusSystem = 8;
constexpr int kPlinthZone = CMountingInfo::kSpecialZone;
// Log lines without a duration.
constexpr DWORD kNoDuration = static_cast<DWORD>(-1);

// The cable plates an accessory brings per end of a stack.
constexpr const char* kCablePlateQuery =
    " SELECT nQte  FROM Behav  INNER JOIN ((Ref INNER JOIN BehFam ON Ref.nIdBehFamPro = BehFam.nIdBehFam)  "
    "INNER JOIN BehFamComp ON BehFam.nIdBehFam = BehFamComp.nIdBehFam)  ON Behav.nIdBehav = BehFamComp.nIdBehav  "
    "WHERE ((Behav.szBehavName ='PlaCablH') AND (Ref.nIdRef=%d))";

int QuantityOf(CExtendedReference& article) { return static_cast<int>(article.GetQtyInRef()); }

// The parts that are counted rather than identified one by one.
void HangCounted(CMountingInfo* pNode, CExtendedReference& article, int nQuantity) {
  pNode->AddChild(CSymbolConfigBoard::NewPartNode("", article, -1, nQuantity), CMountingInfo::kNoZone, 0, 0);
}

// A part of its own: its first panel name, the next identifier, one.
void HangPart(CMountingInfo* pNode, CExtendedReference& article, int nZone) {
  pNode->AddChild(CSymbolConfigBoard::NewPartNode(CSymbolConfigBoard::PanelNameOf(article, 0), article,
                                                  CItemCounter::Next(), 1),
                  nZone, 0, 0);
}

unsigned CategoryOfPanel(const CString& panelName) {
  const CSym* pSym = CBibInterface::GetSymbol(panelName);
  return pSym ? GetCategory(pSym) : 0;
}

bool IsDoorPanel(const CString& panelName) {
  const unsigned category = CategoryOfPanel(panelName);
  return category >= 21 && category <= 24;
}

// The rounded-up quotient, for the counts of packed parts.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// The cells of a child on the board's grid, its extent on every layer.
struct SCells {
  long lSpan = 0, lStep = 0, lWidth = 0, lHeight = 0;
};

}  // namespace

// ---- Panels, doors and the cabinet body ----

void CSymbolConfigZelvor::MountSidePanels(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  if (!pNode || GetAttributeValue("AddOn") != "Pano_Lat") return;
  const bool bLeft = IsInFirstColumn(), bRight = IsLastInRow();
  if (!bLeft && !bRight) return;
  const std::unique_ptr<CExtendedReference> pPanel(rows.FindSidePanel());
  if (!pPanel) return;
  // A pack of two is one item: the left panel of the row's first enclosure
  // and the right one of its last.
  const int perArticle = QuantityOf(*pPanel);
  if (bLeft && (perArticle == 1 || perArticle == 2)) {
    const int id = CItemCounter::Next();
    if (perArticle == 2) SetSidePanelId(GetRow(), id);
    pNode->AddChild(NewPartNode(PanelNameOf(*pPanel, 0), *pPanel, id, 1), 0, 0, 0);
  }
  if (bRight && perArticle == 1)
    pNode->AddChild(NewPartNode(PanelNameOf(*pPanel, 0), *pPanel, CItemCounter::Next(), 1), 1, 0, 0);
  if (bRight && perArticle == 2)
    pNode->AddChild(NewPartNode(PanelNameOf(*pPanel, 1), *pPanel, GetSidePanelId(GetRow()), 1), 1, 0, 0);
}

void CSymbolConfigZelvor::MountDoors(const CSisterRefInConfList& rows, CExtendedReference* pEnclosure,
                                     CMountingInfo* pNode) {
  if (!pNode || !pEnclosure) return;
  // A five-span enclosure takes its second door in the zone past the middle.
  const auto doorZone = [this](int i) { return i == 1 && GetSpans() == 5 ? 2 : i; };
  // The enclosure's own door panels stand in the drawing until a door
  // article takes their places.
  struct SPlaceholder {
    CString name;
    int nZone;
  };
  std::vector<SPlaceholder> placeholders;
  CStringArray panels;
  pEnclosure->GetPanelNames(panels);
  for (INT_PTR i = 0; i < panels.GetSize() && placeholders.size() < 2; ++i)
    if (IsDoorPanel(panels[i]))
      placeholders.push_back({panels[i], doorZone(static_cast<int>(placeholders.size()))});

  const std::unique_ptr<CExtendedReference> pDoor(rows.FindDoor());
  CStringArray doorPanels;
  if (pDoor) pDoor->GetPanelNames(doorPanels);
  const int nDoorPanels = pDoor ? static_cast<int>(std::min<INT_PTR>(doorPanels.GetSize(), 2)) : 0;
  const int id = pDoor ? CItemCounter::Next() : 0;

  // One door panel replaces the last placeholder, two replace both.
  std::vector<int> doorZones;
  if (nDoorPanels == 1) {
    doorZones.push_back(GetSpans() == 5 ? 2 : placeholders.empty() ? 0 : placeholders.back().nZone);
    if (!placeholders.empty()) placeholders.pop_back();
  } else if (nDoorPanels == 2) {
    doorZones = {doorZone(0), doorZone(1)};
    placeholders.clear();
  }
  for (const SPlaceholder& p : placeholders)
    pNode->AddChild(NewPartNode(p.name, *pEnclosure, pNode->GetItemNumber(), 0), p.nZone, 0, 0);
  for (std::size_t i = 0; i < doorZones.size(); ++i)
    pNode->AddChild(NewPartNode(doorPanels[static_cast<INT_PTR>(i)], *pDoor, id, 1), doorZones[i], 0, 0);
}

void CSymbolConfigZelvor::MountBackPanel(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  if (!pNode) return;
  if (const std::unique_ptr<CExtendedReference> pPanel(rows.FindBackPanel()); pPanel) HangPart(pNode, *pPanel, 0);
}

void CSymbolConfigZelvor::MountMountingPlate(const CSisterRefInConfList&, CMountingInfo*) {}
void CSymbolConfigZelvor::MountOptions(CExtendedReference*, CMountingInfo*) {}

void CSymbolConfigZelvor::MountFormPart(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  if (!pNode) return;
  if (const std::unique_ptr<CExtendedReference> pForm(rows.FindForm()); pForm) HangPart(pNode, *pForm, 0);
}

void CSymbolConfigZelvor::MountRoof(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  if (!pNode) return;
  if (const std::unique_ptr<CExtendedReference> pRoof(rows.FindRoofType()); pRoof) HangPart(pNode, *pRoof, 0);
}

// The fronts of a body are one item, a record per panel.
void CSymbolConfigZelvor::MountFronts(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  if (!pNode) return;
  const std::unique_ptr<CExtendedReference> pFront(rows.FindFrontType());
  if (!pFront) return;
  const int id = CItemCounter::Next();
  CStringArray panels;
  pFront->GetPanelNames(panels);
  for (INT_PTR i = 0; i < panels.GetSize(); ++i) pNode->AddChild(NewPartNode(panels[i], *pFront, id, 1), 0, 0, 0);
}

// ---- Plinth ----

void CSymbolConfigZelvor::MountPlinth(CExtendedReference* pEnclosure, CMountingInfo* pNode, int nPlinthKind) {
  if (!pNode || !pEnclosure) return;
  const CString behaviour = PlinthBehaviour(nPlinthKind);
  if (!behaviour.IsEmpty() && pEnclosure->IsBehavPresent(behaviour)) {
    // An integrated plinth is drawn but bought with the enclosure.
    CStringArray panels;
    pEnclosure->GetPanelNames(panels);
    CString plinthPanel;
    for (INT_PTR i = 0; i < panels.GetSize() && plinthPanel.IsEmpty(); ++i)
      if (CategoryOfPanel(panels[i]) == 6) plinthPanel = panels[i];
    pNode->AddChild(NewPartNode(plinthPanel, *pEnclosure, pNode->GetItemNumber(), 0), kPlinthZone, 0, 0);
    return;
  }
  const int width = pEnclosure->GetShortCharact("Largeur");
  const int depth = static_cast<int>(GetDepth());
  const auto plinthNode = [](int nId) {
    const std::unique_ptr<CExtendedReference> pPlinth(OpenConfigArticle(static_cast<std::uint16_t>(nId)));
    return NewPartNode(PanelNameOf(*pPlinth, 0), *pPlinth, CItemCounter::Next(), 1);
  };
  if (const int id = FindPlinth(nPlinthKind, width, depth, pEnclosure); id != -1) {
    pNode->AddChild(plinthNode(id), kPlinthZone, 0, 0);
    return;
  }
  // Two 100 mm plinths, one on the other, make the 200 mm one.
  if (GetSystemType() != kTessikPlusSystem || nPlinthKind != 3) return;
  const int id = FindPlinth(1, width, depth, pEnclosure);
  if (id == -1) return;
  CMountingInfo* pLower = plinthNode(id);
  pLower->AddChild(plinthNode(id), kPlinthZone, 0, 0);
  pNode->AddChild(pLower, kPlinthZone, 0, 0);
}

// ---- Joints between coupled enclosures ----

void CSymbolConfigZelvor::MountHorizontalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode) {
  if (!pNode || !pEnclosure) return;
  const auto pJoint = OpenAccessoryWith(*pEnclosure, "AccH_ARM");
  if (!pJoint) return;
  int quantity = QuantityOf(*pJoint);
  // Deep Tessik Plus enclosures are joined at front and back.
  if (dynamic_cast<CSymbolConfigTessikPlus*>(this) && pEnclosure->GetShortCharact("Prof") >= 600) quantity *= 2;
  HangCounted(pNode, *pJoint, quantity);
}

void CSymbolConfigZelvor::MountVerticalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode) {
  if (!pNode || !pEnclosure) return;
  if (const auto pJoint = OpenAccessoryWith(*pEnclosure, "AccV_ARM")) HangCounted(pNode, *pJoint, 1);
}

// ---- Partitions ----

namespace {

// Whether the child is a device or kit of the enclosure's own, not a
// coupled enclosure or a bar.
bool IsContent(CSymbol& child) {
  return !dynamic_cast<CSymbolConfigBoard*>(&child) && !dynamic_cast<CSymbolBusBar*>(&child);
}

}  // namespace

void CSymbolConfigZelvor::MountPartitions(CMountingInfo* pNode) {
  if (!pNode || GetSpanWidth() == 0 || GetStepHeight() == 0) return;
  const auto cellsOf = [this](CSymbol& child) {
    const CPoint hook = child.GetHookPoint(), at = child.GetPosition();
    CRect extent;
    child.GetRect(&extent);
    SCells c;
    c.lSpan = (hook.x + at.x - GetOrigin().x) / GetSpanWidth();
    c.lStep = GetSteps() - (hook.y + at.y - GetOrigin().y) / GetStepHeight();
    c.lWidth = extent.Width() / GetSpanWidth();
    c.lHeight = extent.Height() / GetStepHeight();
    return c;
  };
  std::vector<SCells> kits;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol& child = *children.GetNext(pos);
    if (IsContent(child) && OpenArticleOf(child)->IsBehavProPresent("KitCpt")) kits.push_back(cellsOf(child));
  }
  if (kits.empty()) return;
  BuildOccupancyGrid();

  // Along a row or column of cells beside a kit: whether its first device
  // is of that kind.
  const auto firstDeviceIs = [this](long lSpan, long lStep, long dSpan, long dStep, long lCount,
                                    const auto& isKind) {
    for (long i = 0; i < lCount; ++i) {
      CSymbol* pDevice = GetCell(static_cast<int>(lSpan + i * dSpan), static_cast<int>(lStep + i * dStep));
      if (!pDevice || pDevice == kOutside) continue;
      if (isKind(*pDevice)) return true;
    }
    return false;
  };
  const auto isSmall = [](CSymbol& device) { return OpenArticleOf(device)->IsBehavPresent("-SmallBd") != FALSE; };
  const auto isFullKit = [this](CSymbol& device) {
    CRect extent;
    device.GetRect(&extent);
    return extent.Height() / GetStepHeight() == 1 && OpenArticleOf(device)->IsBehavPresent("-FullKit");
  };
  // Lengths in millimetres, from the grid's tenths.
  long length = 0;
  for (const SCells& k : kits) {
    const long across = GetSpanWidth() * k.lWidth / 10, along = GetStepHeight() * k.lHeight / 10;
    if (k.lStep != 0 && firstDeviceIs(k.lSpan, k.lStep - 1, 1, 0, k.lWidth, isSmall)) length += across;
    if (firstDeviceIs(k.lSpan, k.lStep + k.lHeight, 1, 0, k.lWidth, isSmall)) length += across;
    if (k.lSpan != 0 && firstDeviceIs(k.lSpan - 1, k.lStep, 0, 1, k.lHeight, isSmall)) length += along;
    if (firstDeviceIs(k.lSpan + k.lWidth, k.lStep, 0, 1, k.lHeight, isSmall)) length += along;
  }
  for (const SCells& k : kits) {
    if (k.lStep == 0) continue;
    const long across = GetSpanWidth() * k.lWidth / 10;
    if (firstDeviceIs(k.lSpan, k.lStep - 1, 1, 0, k.lWidth, isFullKit)) length += across;
    if (firstDeviceIs(k.lSpan, k.lStep + k.lHeight, 1, 0, k.lWidth, isFullKit)) length += across;
  }
  if (length == 0) return;

  const auto pPartition = CCatalogueSearch("CloisonS:1")
                              .Equal("-TypSys", GetSystemType())
                              .OpenFirstMatch("Pas de produit cloison de séparation dans la base");
  if (!pPartition) return;
  const int maxLength = pPartition->GetShortCharact("-LENMAX");
  if (maxLength <= 0) return;
  for (int i = CeilDiv(static_cast<int>(length), maxLength); i > 0; --i) HangCounted(pNode, *pPartition, 1);
}

// ---- Cable plates ----

std::unique_ptr<CExtendedReference> CSymbolConfigZelvor::OpenGroupAccessory(CMountingInfo* pNode,
                                                                            const char* pszBehaviour) {
  if (!pNode) return nullptr;
  CFunctGrp group(kMaker, kMaker, "", pNode->GetReferenceName() + ":1", TRUE, -1);
  group.AddBehavRule(2, 1, pszBehaviour);
  group.Complete();
  CString name;
  CReference* pAccessory = nullptr;
  for (POSITION pos = group.GetAccessStartPosition(); pos;) {
    group.GetNextAccess(pos, name, pAccessory);
    // The group owns its references; the caller gets its own copy.
    if (pAccessory && pAccessory->IsBehavPresent(pszBehaviour))
      return std::make_unique<CExtendedReference>(GetConnection(), pAccessory->GetRefId());
  }
  return nullptr;
}

void CSymbolConfigZelvor::MountCablePlates(CMountingInfo* pNode, int) {
  const auto pPlate = OpenGroupAccessory(pNode, "PlaCablH");
  if (!pPlate) return;
  CString statement;
  statement.Format(kCablePlateQuery, static_cast<int>(pPlate->GetRefId()));
  // nQte is a SMALLINT; a failing query counts no plate.
  short nQte = 0;
  CQuery query(GetConnection());
  const int perEnd = query.SelectOne(statement, &nQte) == 1 ? nQte / 2 : 0;
  // A stack is closed at its bottom and its top.
  auto* pParentBoard = dynamic_cast<CSymbolConfigBoard*>(GetParent());
  int ends = pParentBoard && pParentBoard->FindUpperNeighbour() == this ? 0 : 1;
  if (!FindUpperNeighbour()) ++ends;
  pNode->AddChild(NewPartNode("", *pPlate, CItemCounter::Next(), ends * perEnd), CMountingInfo::kNoZone, 0, 0);
}

// ---- Screw kits ----

void CSymbolConfigZelvor::MountScrewKits(CMountingInfo* pNode) {
  if (!pNode) return;
  int screws = 0;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol& child = *children.GetNext(pos);
    if (!IsContent(child)) continue;
    if (const int n = OpenArticleOf(child)->GetShortCharact("-NbScrew"); n > 0) screws += n;
  }
  const auto pKit = CCatalogueSearch("VisKit").AlsoWith("-Enclosu", 1).OpenFirstMatch("Pas de produit vis dans la base");
  if (!pKit) return;
  int perKit = QuantityOf(*pKit);
  if (perKit < 1) {
    // Catalogue data that would divide by zero: each kit counts alone.
    CLogFile::LevelLogLine("TOVREN - ERREUR: Quantité par article du kit de vis inférieure à 1, 1 retenu", 0,
                           kNoDuration);
    perKit = 1;
  }
  for (int i = CeilDiv(screws, perKit); i > 0; --i) HangCounted(pNode, *pKit, 1);
}
