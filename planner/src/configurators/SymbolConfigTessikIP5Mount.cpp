// The Tessik IP5 configurator's mounting: devices and busbar supports on
// the enclosure's record, the crossbars the devices ask for, the mounting
// plate and the joint accessories.
#include <afxwin.h>

#include <algorithm>
#include <memory>

#include "../../resources/TovrenIds.h"
#include "CatalogueSearch.h"
#include "SymbolConfigTessikIP5.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "pelmic/LogFile.h"
#include "select/ExtendedReference.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolBusBar.h"

namespace {

constexpr int kCrossbarHeight = 50;
// The crossbars run front to back inside the enclosure's walls.
constexpr int kCrossbarClearance = 100;
constexpr DWORD kNoDuration = static_cast<DWORD>(-1);

// The busbar dialog's "Dybde": the bar set lies in depth.
constexpr long kInDepth = 0;

CSymbolBusBar* FirstBarSetOf(CSymbolBusbarMecanique& support) {
  CSymbolList& children = support.GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    if (auto* pBars = dynamic_cast<CSymbolBusBar*>(children.GetNext(pos))) return pBars;
  return nullptr;
}

// Packs of crossbars share their identifier: an article that claims less
// than one crossbar is taken as sold one by one.
int CrossbarsPerPack(CExtendedReference& article) {
  const int quantity = static_cast<int>(article.GetQtyInRef());
  if (quantity >= 1) return quantity;
  CString line;
  line.Format("TOVREN - ERREUR: La traverse %s a une quantit\xe9 par article de %d, compt\xe9" "e 1",
              article.GetName().GetString(), quantity);
  CLogFile::LevelLogLine(line, 0, kNoDuration);
  return 1;
}

}  // namespace

long CSymbolConfigTessikIP5::StepOf(CSymbol& child) {
  return GetSteps() - (child.GetHookPoint().y + child.GetPosition().y - GetOrigin().y) / m_lStepHeight;
}

namespace {

bool IsPlateGrid(const CAttrZone& zone) {
  const auto* pGrid = dynamic_cast<const CAttrZoneSegmented*>(&zone);
  CRect rect = zone.GetRect();
  rect.NormalizeRect();
  return pGrid && pGrid->GetStep() > 0 && rect.Width() > 0 && rect.Height() > 0;
}

}  // namespace

CSymbolConfigTessikIP5::SPanelPlace CSymbolConfigTessikIP5::PanelPlaceOf(CSymbol& support, const CAttrZone& zone) {
  const int step = static_cast<int>(StepOf(support));
  if (IsPlateGrid(zone)) return {ColumnOf(support), step};
  // The board's rails in the order FindZoneIndex counts them, less the
  // plate's grid, whose place the columns take.
  std::vector<const CAttrZone*> rails;
  const CAttrZoneArray& zones = GetZones();
  for (INT_PTR i = 0; i < zones.GetSize(); ++i)
    if (zones[i]->Accepts(support.GetHookConnection()) && !IsPlateGrid(*zones[i])) rails.push_back(zones[i]);
  std::stable_sort(rails.begin(), rails.end(),
                   [](const CAttrZone* a, const CAttrZone* b) { return CAttrZone::ComesBefore(*a, *b); });
  // The layout tree counts the panel's zones from the top: a rail along
  // the height starts where the columns do, above the rails across.
  std::stable_partition(rails.begin(), rails.end(), [](const CAttrZone* z) { return z->GetRect().Width() == 0; });
  const auto rail = std::find(rails.begin(), rails.end(), &zone) - rails.begin();
  const int panelZone = static_cast<int>(GetPlateColumns().lCount + rail);
  const bool alongHeight = zone.GetRect().Width() == 0;
  return {panelZone, alongHeight ? step : ColumnOf(support)};
}

// ---- Frame ----

void CSymbolConfigTessikIP5::MountFrame(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  CTravInfoArray positions;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (dynamic_cast<CSymbolConfigBoard*>(pChild)) continue;
    if (auto* pSupport = dynamic_cast<CSymbolBusbarMecanique*>(pChild)) MountSupport(*pSupport, pNode);
    else MountDevice(*pChild, pNode, positions);
  }
  MountCrossbars(rows, pNode, positions);
}

void CSymbolConfigTessikIP5::MountDevice(CSymbol& device, CMountingInfo* pNode, CTravInfoArray& positions) {
  const long step = StepOf(device);
  device.AddMountInfo(pNode, ColumnOf(device), static_cast<int>(step), 0);
  if (device.GetAttributeValue("AddOn") != "Traverse") return;
  const long height = device.GetHeight() / m_lStepHeight;
  positions.push_back({step, &device});
  positions.push_back({step + height - 2, nullptr});
}

void CSymbolConfigTessikIP5::MountSupport(CSymbolBusbarMecanique& support, CMountingInfo* pNode) {
  const CAttrZone* pZone = support.FindZone();
  if (!pZone) ThrowTessikMount(CString("Unable to locate attraction zone on parent"), __LINE__);
  const bool vertical = pZone->GetRect().Width() == 0;
  if (CSymbolBusBar* pBars = FirstBarSetOf(support); pBars && pBars->GetValues().lMounting[0] == kInDepth) {
    if (support.GetEnvelopeDepth() > GetDepth()) ThrowTessikMount(IDS_TOVREN_SUPPORT_TOO_DEEP, __LINE__);
    // Bars lying flat need a zone along the height of the enclosure.
    if (pBars->GetQuarterTurns() % 2 == 0 && !vertical) ThrowTessikMount(IDS_TOVREN_CHECK_BAR_POSITION, __LINE__);
  }
  // Whether the bars lie across or in depth, on the wall or not, the panel
  // hangs the assembly where its hook is on the board.
  const SPanelPlace place = PanelPlaceOf(support, *pZone);
  support.AddMountInfo(pNode, place.nZone, place.nPosition, 0);
}

// ---- Crossbars ----

// Where the crossbar under one device is the one above the next, the two
// share it: the lone top position gives way to the device's, and that one
// moves between the two devices.
std::vector<long> CSymbolConfigTessikIP5::AdjustedSteps(const CTravInfoArray& positions) {
  std::vector<long> steps;
  for (const CTravInfo& p : positions) {
    long step = p.lStep;
    bool dropped = false;
    for (const CTravInfo& other : positions) {
      if (!p.pDevice && other.pDevice && other.lStep == p.lStep + 2) dropped = true;
      if (p.pDevice && !other.pDevice && other.lStep == p.lStep - 2) {
        step = other.lStep + 1;
        break;
      }
    }
    // -1: the top position of a one-step device at the very top.
    steps.push_back(dropped || step == -1 ? -1 : step);
  }
  return steps;
}

void CSymbolConfigTessikIP5::MountCrossbars(const CSisterRefInConfList&, CMountingInfo* pNode,
                                            CTravInfoArray& positions) {
  if (positions.empty()) return;
  CWordArray ids;
  CCatalogueSearch("-Travers:1")
      .Equal("-TypSys", GetSystemType())
      .Equal("Hauteur", kCrossbarHeight)
      .Equal("Long_mm", GetDepth() - kCrossbarClearance)
      .GetMatchingIds(ids);
  if (ids.GetSize() == 0) {
    AfxMessageBox(IDS_TOVREN_ARTICLE_NOT_FOUND, MB_OK);
    return;
  }
  const std::unique_ptr<CExtendedReference> article(OpenConfigArticle(ids[0]));
  const int perPack = CrossbarsPerPack(*article);
  const CString symbolName = PanelNameOf(*article, 0);
  int count = 0, id = -1;
  for (const long step : AdjustedSteps(positions)) {
    if (step == -1) continue;
    // A front and a back crossbar.
    for (int zone = 0; zone < 2; ++zone, ++count) {
      if (count % perPack == 0) id = CItemCounter::Next();
      if (pNode) pNode->AddChild(NewPartNode(symbolName, *article, id, 1), zone, static_cast<int>(step), 0);
    }
  }
}

// ---- Parts ----

void CSymbolConfigTessikIP5::MountMountingPlate(const CSisterRefInConfList& rows, CMountingInfo* pNode) {
  const std::unique_ptr<CExtendedReference> plate(rows.FindMountingPlate());
  if (!plate || !pNode) return;
  pNode->AddChild(NewPartNode(PanelNameOf(*plate, 0), *plate, CItemCounter::Next(), 1), 0, 0, 0);
}

void CSymbolConfigTessikIP5::MountCountedAccessory(CExtendedReference* pEnclosure, CMountingInfo* pNode,
                                                   const char* pszBehaviour) {
  if (!pEnclosure || !pNode) return;
  const std::unique_ptr<CExtendedReference> accessory = OpenAccessoryWith(*pEnclosure, pszBehaviour);
  if (!accessory) return;
  const int quantity = static_cast<int>(accessory->GetQtyInRef());
  pNode->AddChild(NewPartNode("", *accessory, -1, quantity), CMountingInfo::kNoZone, 0, 0);
}

void CSymbolConfigTessikIP5::MountHorizontalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode) {
  CSymbolConfigZelvor::MountHorizontalJoint(pEnclosure, pNode);
  MountCountedAccessory(pEnclosure, pNode, "JointAcc");
}
