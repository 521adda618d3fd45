// The busbar symbols' mount records: the bar article a bar set orders and
// the support's place along the bars.
#include <cstdint>

#include "SymbolBusBar.h"
#include "document/DocumentFiles.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"

namespace {

constexpr const char* kMaker = "Quenor";
constexpr short kEqual = 2;
// A support's offset counts in these steps along the bars.
constexpr long kSupportStep = 250;

// Bars to order for a length when each bar is barLength long: enough
// whole bars for every bar of every pole.
long BarsFor(long length, std::int64_t barsOfSet, int barLength) {
  const std::int64_t total = length * barsOfSet;
  std::int64_t bars = total / barLength;
  if (bars * barLength < total) ++bars;
  return static_cast<long>(bars);
}

}  // namespace

// ---- Bar set ----

void CSymbolBusBar::AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) {
  if (!pParentNode) return;
  CWordArray ids;
  FindBarArticles(ids);
  if (ids.GetSize() == 0) return;
  ChooseBarArticle(ids);
  auto* pNode = new CMountingInfo(GetSymbolName(), GetReferenceName(), GetProvider(), CItemCounter::Next(),
                                  static_cast<int>(GetRotation()), static_cast<int>(GetLength()),
                                  static_cast<int>(m_values.lQuantity), ULVARN_ID_UNDEFINED, GetLabel(), nullptr);
  pNode->SetSymbol(this);
  const bool bNoZone = IsOnWorksheet() || pParentNode->GetZone() == CMountingInfo::kNoZone;
  HangMountNode(pParentNode, pNode, bNoZone, nZone, x, y);
}

void CSymbolBusBar::FindBarArticles(CWordArray& ids) const {
  CFunctGrp group(kMaker, kMaker, "-BusBar:1", "", TRUE, -1);
  group.AddCharactRule("-TypSys", kEqual, static_cast<float>(m_values.wSystemType));
  group.AddCharactRule("-TypBar", kEqual, static_cast<float>(m_values.wBarType));
  group.AddCharactRule("-HautJB", kEqual, static_cast<float>(m_values.wHeight / 10));
  group.AddCharactRule("-LargJB", kEqual, static_cast<float>(m_values.wWidth / 10));
  group.GetMatchingRefEx(&ids);
}

// An article as long as the set is taken at once, one bar per bar of the
// set. Otherwise the maker's own articles are weighed apart: the longest
// of them wins once it is longer than the set; until then the longest of
// the rest does (a maker's article no longer than the maker's best so far
// counts among the rest). The bars are then counted from the winner's
// length, except in service mode 1 (one per bar of the set). Nothing won:
// the set keeps its article and quantity.
void CSymbolBusBar::ChooseBarArticle(const CWordArray& ids) {
  const long length = GetLength() / 10;  // millimetres, as the articles'
  const std::int64_t barsOfSet = std::int64_t{m_values.wPoles} * m_values.wBarsPerPole;
  int best = 0;
  int bestOfMaker = 0;
  CString nameOfMaker;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    CExtendedReference article(static_cast<short>(ids[i]), 1, GetConnection());
    const int maximum = article.GetShortCharact("-LENMAX");
    if (maximum == length) {
      TakeArticle(article);
      m_values.lQuantity = static_cast<long>(barsOfSet);
      return;
    }
    if (article.GetProviderName() == kMaker && maximum > bestOfMaker) {
      bestOfMaker = maximum;
      nameOfMaker = article.GetName();
    } else if (maximum > best) {
      best = maximum;
      TakeArticle(article);
    }
    if (bestOfMaker > length) {
      best = bestOfMaker;
      SetProvider(kMaker);
      SetReferenceName(nameOfMaker);
    }
  }
  if (best == 0) return;
  m_values.lQuantity = tovrendoc::ServiceMode() == 1 ? static_cast<long>(barsOfSet) : BarsFor(length, barsOfSet, best);
}

void CSymbolBusBar::TakeArticle(CReference& article) {
  SetProvider(article.GetProviderName());
  SetReferenceName(article.GetName());
}

// ---- Support ----

void CSymbolBusbarSupport::AddMountInfo(CMountingInfo* pParentNode, int nZone, int, int y) {
  AddOwnMountInfo(pParentNode, nZone, static_cast<int>(m_lOffset / kSupportStep), y);
}
