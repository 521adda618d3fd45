// The board's wiring accessories: what the assembly's wiring options and
// the kits placed in an enclosure add to its record. The articles are
// found in the catalogue by what they are, never chosen by the user; a
// missing one is logged and the mounting goes on without it.
#include <afxwin.h>

#include <algorithm>
#include <memory>

#include "CatalogueSearch.h"
#include "SymbolConfigBoard.h"
#include "TovrenFilerieDlg.h"
#include "layout/MountingInfo.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/SymbolBusBar.h"

namespace {

// Each option is 1 (none) until the user chooses in the wiring dialog.
int g_nHorizontalWiring = 1;
int g_nVerticalWiring = 1;

constexpr int kNoWiring = 1, kDucts = 2, kWireGuides = 3;
constexpr int kCovers = 2;
constexpr long kZelvorSystem = 4;

// A duct of s spans is s × 250 long.
constexpr long kDuctLengthPerSpan = 250;

// The catalogue facts of one child that the counting reads; the article
// is opened for them and freed at once.
struct SKitFacts {
  bool bKit = false;          // "-ModKit"
  bool bOwnTrunking = false;  // "-WithTrk"
  bool bCover = false;        // "-CF_Gcp"
  int nSpans = -1;            // "-NbTravL"
  int nRails = -1;            // "-NbRailM"
  int nRows = -1;             // "-NbrRow"
  int nSteps = -1;            // "-NbPasH"
};

bool IsModKit(const CSymbol& symbol) {
  return CSymbolConfigBoard::OpenArticleOf(symbol)->IsBehavProPresent("-ModKit") != FALSE;
}

// Boards and busbars are never kits, whatever their article says.
SKitFacts KitFactsOf(CSymbol& child) {
  SKitFacts facts;
  if (dynamic_cast<CSymbolConfigBoard*>(&child) || dynamic_cast<CSymbolBusBar*>(&child)) return facts;
  const auto pArticle = CSymbolConfigBoard::OpenArticleOf(child);
  facts.bKit = pArticle->IsBehavProPresent("-ModKit") != FALSE;
  if (!facts.bKit) return facts;
  facts.bOwnTrunking = pArticle->IsBehavProPresent("-WithTrk") != FALSE;
  facts.bCover = pArticle->IsBehavProPresent("-CF_Gcp") != FALSE;
  facts.nSpans = pArticle->GetShortCharact("-NbTravL");
  facts.nRails = pArticle->GetShortCharact("-NbRailM");
  facts.nRows = pArticle->GetShortCharact("-NbrRow");
  facts.nSteps = pArticle->GetShortCharact("-NbPasH");
  return facts;
}

bool IsSpanCount(int nSpans) { return nSpans >= 1 && nSpans <= 3; }

// The quotient rounded up for positive values; anything else gives no
// positive count, so adds no record (a missing "-LENMAX" reads as -1).
int CeilDiv(int a, int b) {
  if (a <= 0 || b <= 0) return 0;
  return (a + b - 1) / b;
}

int QuantityOf(CExtendedReference& article) { return static_cast<int>(article.GetQtyInRef()); }

// The article found for one accessory, under the rule of the system type.
std::unique_ptr<CExtendedReference> FindAccessory(const char* pszBehaviour, long lSystemType,
                                                  const char* pszMissing, long lLength = 0) {
  CCatalogueSearch search(pszBehaviour);
  search.Equal("-TypSys", lSystemType);
  if (lLength) search.Equal("-LENMAX", lLength);
  return search.OpenFirstMatch(pszMissing);
}

// n records of the article under the node, each one piece at no place.
void AddNodes(CMountingInfo& node, CExtendedReference& article, int n) {
  for (int i = 0; i < n; ++i) {
    auto* pChild = new CMountingInfo("", article.GetName(), article.GetProviderName(), -1, 0, 0, 1,
                                     ULVARN_ID_UNDEFINED, "", nullptr);
    node.AddChild(pChild, CMountingInfo::kNoZone, 0, 0);
  }
}

// ceil(count / pieces per article) records; an article sold by none adds
// nothing.
void AddPacked(CMountingInfo& node, CExtendedReference& article, int nCount) {
  const int nQuantity = QuantityOf(article);
  if (nQuantity > 0) AddNodes(node, article, CeilDiv(nCount, nQuantity));
}

}  // namespace

int CSymbolConfigBoard::GetHorizontalWiring() { return g_nHorizontalWiring; }

int CSymbolConfigBoard::GetVerticalWiring() { return g_nVerticalWiring; }

void CSymbolConfigBoard::SetWiringOptions(int nHorizontal, int nVertical) {
  g_nHorizontalWiring = nHorizontal;
  g_nVerticalWiring = nVertical;
}

void CSymbolConfigBoard::ResetWiringOptions() { SetWiringOptions(kNoWiring, kNoWiring); }

// Whatever closed the dialog, its modes become the options: a close box
// after a click keeps the click.
void CSymbolConfigBoard::ShowWiringDialog() {
  if (!IsRootBoard()) return;
  CTovrenFilerieDlg dialog(static_cast<int>(m_lSystemType), nullptr);
  dialog.DoModal();
  SetWiringOptions(dialog.GetHorizontalMode(), dialog.GetVerticalMode());
}

// ---- Counting the kits ----

void CSymbolConfigBoard::CountDuctsAndSteps(int* pDucts1, int* pDucts2, int* pDucts3, int* pSteps) {
  int* ducts[] = {nullptr, pDucts1, pDucts2, pDucts3};
  *pDucts1 = *pDucts2 = *pDucts3 = *pSteps = 0;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    const SKitFacts kit = KitFactsOf(*pChild);
    if (!kit.bKit) continue;
    if (!kit.bOwnTrunking && IsSpanCount(kit.nSpans)) *ducts[kit.nSpans] += std::min(kit.nRails, kit.nRows);
    // A busbar mechanism is as high as it is drawn.
    int nHeight = kit.nSteps;
    if (pChild->IsKindOfName("CSymbolBusbarMecanique")) {
      CRect extent;
      pChild->GetRect(&extent);
      nHeight = m_lStepHeight ? static_cast<int>(extent.Height() / m_lStepHeight) : 0;
    }
    *pSteps += nHeight;
    if (IsFollowedByNonKit(pChild, kit.nSpans, nHeight) && IsSpanCount(kit.nSpans)) ++*ducts[kit.nSpans];
  }
}

bool CSymbolConfigBoard::IsFollowedByNonKit(CSymbol* pChild, int nSpans, int nSteps) {
  BuildOccupancyGrid();
  const int nGridSpans = static_cast<int>(std::clamp(m_lSpans, 0L, long{kMaxSpans}));
  const int nGridSteps = static_cast<int>(std::clamp(m_lSteps, 0L, long{kMaxSteps}));
  for (int span = 0; span < nGridSpans; ++span) {
    for (int step = 0; step < nGridSteps; ++step) {
      if (GetCell(span, step) != pChild) continue;
      for (int k = 0; k < nSpans; ++k) {
        CSymbol* pNext = GetCell(span + k, step + nSteps);
        if (pNext && pNext != kOutside && !IsModKit(*pNext)) return true;
      }
      return false;
    }
  }
  return false;
}

int CSymbolConfigBoard::CountLyres() {
  int nLyres = 0;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    const SKitFacts kit = KitFactsOf(*children.GetNext(pos));
    if (kit.bKit && kit.bOwnTrunking) nLyres += 2 * kit.nSpans * kit.nRails;
  }
  return nLyres;
}

int CSymbolConfigBoard::CountCoverSteps() {
  int nSteps = 0;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (pChild->IsKindOfName("CSymbolBusbarMecanique")) continue;
    const SKitFacts kit = KitFactsOf(*pChild);
    if (kit.bKit && kit.bCover) nSteps += kit.nSteps;
  }
  return nSteps;
}

// ---- The accessories ----

void CSymbolConfigBoard::AddWiringAccessories(CMountingInfo* pNode) {
  // Without a record there is nothing to hang the accessories under.
  if (!pNode) return;
  const int H = g_nHorizontalWiring, V = g_nVerticalWiring;
  const long T = m_lSystemType;
  const int P = static_cast<int>(m_lHeightInSteps);

  // 1. Counts.
  int ducts[4] = {}, nKitSteps = 0, nLyres = 0, nSupports = 0, nVerticalLength = 0;
  if (H != kNoWiring || V != kNoWiring) {
    CountDuctsAndSteps(&ducts[1], &ducts[2], &ducts[3], &nKitSteps);
    const int a = H == kDucts ? 2 * (ducts[1] + ducts[2] + ducts[3]) : 0;
    nLyres = CountLyres();
    int b = 0;
    if (V == kCovers) {
      nVerticalLength = P * 50;
      // Two supports per 300 of the height the kits leave free, and two more.
      const int q = H == kDucts ? (P * 25 - nKitSteps * 25) / 300 : (P * 25) / 300;
      b = 2 * q + 2;
    }
    nSupports = a + b;
  }

  // 2. Horizontal ducts, one article per span count.
  if (H == kDucts) {
    static const char* const missing[] = {nullptr, "Pas de produit goulotte 1 travée dans la base",
                                          "Pas de produit goulotte 2 travées dans la base",
                                          "Pas de produit goulotte 3 travées dans la base"};
    for (int s = 1; s <= 3; ++s) {
      if (!ducts[s]) continue;
      const auto pDuct = FindAccessory("-TrunkH:1", T, missing[s], s * kDuctLengthPerSpan);
      if (pDuct) AddPacked(*pNode, *pDuct, ducts[s]);
    }
  }

  // 3. Wire guides with their supports: no guide without its support.
  if (H == kWireGuides && nLyres) {
    const auto pGuide = FindAccessory("-Lyre:1", T, "Pas de produit bracelet guide fil dans la base");
    const auto pSupport = FindAccessory("-SupLyre:1", T, "Pas de produit support de bracelet dans la base");
    if (pSupport && QuantityOf(*pSupport) != 0) {
      if (pGuide) AddPacked(*pNode, *pGuide, nLyres);
      AddPacked(*pNode, *pSupport, nLyres);
    }
  }

  // 4. Vertical: covers over the kits that take one (Zelvor), else ducts
  // the enclosure's height.
  if (V == kCovers) {
    const bool bZelvor = T == kZelvorSystem;
    const int L = bZelvor ? CountCoverSteps() * 150 : nVerticalLength;
    if (L != 0) {
      const auto pArticle =
          FindAccessory(bZelvor ? "-Cover:1" : "-VTrunk:1", T, "Pas de produit couvercle dans la base");
      const int m = pArticle ? pArticle->GetShortCharact("-LENMAX") : 0;
      if (m != 0) {
        // A tenth more for cutting.
        const int e = static_cast<int>(static_cast<float>(L) * 0.1f);
        const int n = CeilDiv(L + e, m);
        if (n > 0) AddNodes(*pNode, *pArticle, n);
      }
    }
  }

  // 5. Duct supports; Zelvor enclosures carry their ducts themselves.
  if (nSupports != 0 && T != kZelvorSystem) {
    const auto pSupport = FindAccessory("-TrunkBs:1", T, "Pas de produit support de goulotte dans la base");
    if (pSupport) AddPacked(*pNode, *pSupport, nSupports);
  }
}
