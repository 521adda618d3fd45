// The Zelvor configurator: the configurations of an enclosure size, the
// user's choice among them and the catalogue searches of the class.
#include <afxwin.h>

#include <memory>

#include "../../resources/TovrenIds.h"
#include "CatalogueSearch.h"
#include "OptionMapZelvor.h"
#include "RefInConfList.h"
#include "SisterRefInConfList.h"
#include "SymbolConfigZelvor.h"
#include "TovrenEnvelopeDlg1.h"
#include "select/ExtendedReference.h"

namespace {

// GetRefId answers this for a depth, variant and door kind that the rows do not hold;
// BuildConfigurations skips such combinations.
constexpr std::uint16_t kNoArticle = 0xFFFF;
constexpr int kTessikPlus = 8;
constexpr int kZelvor = 4;

bool IsAccessoryOf(CExtendedReference& enclosure, WORD nId) {
  CWordArray ids;
  enclosure.GetAccessIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ids[i] == nId) return true;
  return false;
}

// Compares the depth alone: a coupled enclosure may differ from its assembly in IP, variant or
// door, but not in depth.
bool OffersDepth(const CConfigDescriptorList& list, std::int32_t lDepth) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (list.GetNext(pos).lDepth == lDepth) return true;
  return false;
}

// A row descriptor names an article where a configuration names its plinth:
// the two meet in the fields they share.
CRefInConfDescriptor AsRow(const CConfigDescriptor& d) {
  // The plinth kind is lost here, so a caller that needs it again must hand it to AsConfiguration
  // itself.
  CRefInConfDescriptor row;
  row.nIPBase = d.nIPBase, row.nIP1 = d.nIP1, row.nIPMax = d.nIPMax;
  row.lDepth = d.lDepth, row.lVariant = d.lVariant, row.lDoorKind = d.lDoorKind;
  return row;
}

CConfigDescriptor AsConfiguration(const CRefInConfDescriptor& row, std::int32_t lPlinthKind) {
  CConfigDescriptor d;
  d.nIPBase = row.nIPBase, d.nIP1 = row.nIP1, d.nIPMax = row.nIPMax;
  d.lDepth = row.lDepth, d.lVariant = row.lVariant, d.lDoorKind = row.lDoorKind;
  d.lPlinthKind = lPlinthKind;
  return d;
}

}  // namespace

// ---- Configurations ----

std::vector<int> CSymbolConfigZelvor::OfferedPlinthKinds(CExtendedReference& enclosure, int nDepth) {
  // An integrated plinth rules out every other choice, even having none: the answer is that single
  // kind, without 0.
  for (int kind = 1; kind <= 3; ++kind)
    if (enclosure.IsBehavPresent(PlinthBehaviour(kind))) return {kind};  // an integrated plinth
  // Kind 0 stands for no plinth; MountParts mounts one only for kinds above 0.
  std::vector<int> kinds = {0};
  const int width = enclosure.GetShortCharact("Largeur");
  for (int kind = 1; kind <= 3; ++kind) {
    if (FindPlinth(kind, width, nDepth, &enclosure) == -1) continue;
    kinds.push_back(kind);
    // Two 100 mm plinths stand in for a 200 mm one.
    if (GetSystemType() == kTessikPlus && kind == 1) kinds.push_back(3);
  }
  return kinds;
}

// Fills the map and the list side by side from the same descriptor: the list is what the dialog
// offers, the map leads from a choice back to its article. The rows must be loaded and filtered
// beforehand. Each depth is tried with two variants and three door kinds, so two depths make
// twelve lookups.
void CSymbolConfigZelvor::BuildConfigurations(const CRefInConfList& rows, COptionMapZelvor& map,
                                              CConfigDescriptorList& list) {
  CArray<long, long> depths;
  // A fixed depth replaces those of the rows, and -1 means there is none. If the rows lack the
  // fixed depth, the lookups below find no article and the list stays empty.
  if (const int fixed = GetFixedDepth(); fixed != -1) depths.Add(fixed);
  else rows.GetDepths(depths);
  for (INT_PTR i = 0; i < depths.GetSize(); ++i) {
    const long depth = depths[i];
    for (long variant = 0; variant <= 1; ++variant) {
      for (long door = 0; door <= 2; ++door) {
        const std::uint16_t article = rows.GetRefId(depth, variant, door);
        if (article == kNoArticle) continue;
        CSisterRefInConfList sisters;
        sisters.Load(article);
        const std::unique_ptr<CExtendedReference> enclosure(sisters.GetFirstReference());
        if (!enclosure) continue;
        CConfigDescriptor d;
        d.nIPBase = rows.GetIPBase(depth, variant, door);
        d.nIP1 = rows.GetIP1(depth, variant, door);
        d.nIPMax = rows.GetIPMax(depth, variant, door);
        d.lDepth = depth, d.lVariant = variant, d.lDoorKind = door;
        // The plinth does not change the article: kinds 0 and 1 give two entries that share one
        // enclosure.
        for (const int kind : OfferedPlinthKinds(*enclosure, depth)) {
          d.lPlinthKind = kind;
          // An identifier above 32767 turns negative as a short, and the cast back to 16 unsigned
          // bits in ChooseConfiguration restores it: 40000 is passed as -25536 and read as 40000
          // again.
          map.AddItem(d.nIPBase, d.nIP1, d.nIPMax, d.lDepth, d.lVariant, d.lDoorKind, d.lPlinthKind,
                      static_cast<short>(article));
          list.AddTail(d);
        }
      }
    }
  }
}

CConfigDescriptor CSymbolConfigZelvor::FindBest(const CRefInConfList& rows, const CConfigDescriptor& wanted) const {
  // The rows know no plinth: the wanted one is kept for the dialog to
  // offer, or to replace by one the configuration has.
  return AsConfiguration(rows.FindBest(AsRow(wanted)), wanted.lPlinthKind);
}

// Settles a preselection, lets the user change it and returns the cable plate choice. The current
// configuration is both input and output and may already be adjusted before the dialog opens; the
// article is written only after OK.
int CSymbolConfigZelvor::ChooseConfiguration(CConfigDescriptor& current, std::uint16_t* pArticleId) {
  CWaitCursor wait;
  CRefInConfList rows;
  const int cableMode =
      rows.Load(GetSystemType(), GetIP(), GetConfigRowCount(), GetSteps(), GetVignetteMountingType());
  // Has to come before BuildConfigurations, or rows for another duct side would be offered too.
  rows.FilterMontDV(GetDuctSide());

  COptionMapZelvor map;
  CConfigDescriptorList list;
  BuildConfigurations(rows, map, list);
  if (list.IsEmpty()) ThrowMount(IDS_TOVREN_NO_CONFIGURATION, __LINE__);

  const bool root = IsRootBoard();
  const CSymbolConfigZelvor* pParent = ParentZelvor();
  const CConfigDescriptor assembly = pParent ? pParent->GetCurrentConfiguration() : CConfigDescriptor{};
  if (current.IsUnset() && root) current = list.GetHead();
  // A coupled enclosure starts from the assembly's configuration, whatever it held before.
  if (!root) current = FindBest(rows, assembly);
  if (!list.Find(current)) {
    // FindBest may answer with another depth. The root board accepts that, a coupled enclosure
    // does not, so the depth asked for is kept for comparison.
    const std::int32_t depth = current.lDepth;
    current = FindBest(rows, current);
    if (!root && current.lDepth != depth) ThrowMount(IDS_TOVREN_NOT_DEEP_ENOUGH, __LINE__);
  }
  // A coupled enclosure keeps the depth of its assembly: when none of its
  // configurations has it, there is nothing the user could choose.
  if (!root && !assembly.IsUnset() && !OffersDepth(list, assembly.lDepth))
    ThrowMount(IDS_TOVREN_NOT_DEEP_ENOUGH, __LINE__);

  CTovrenEnvelopeDlg1 dialog(&list, current, root, static_cast<int>(GetSystemType()), cableMode);
  if (dialog.DoModal() != IDOK) ThrowMount(IDS_TOVREN_CONFIGURATION_CANCELLED, __LINE__);
  // The lookup uses all seven fields that BuildConfigurations stored, plinth included.
  current = dialog.GetChoice();
  *pArticleId = static_cast<std::uint16_t>(map.FindValue(current.nIPBase, current.nIP1, current.nIPMax, current.lDepth,
                                                         current.lVariant, current.lDoorKind, current.lPlinthKind));
  return dialog.GetCablePlateChoice();
}

// ---- Catalogue searches ----

int CSymbolConfigZelvor::FindUpright(int nSteps) {
  if (nSteps < 1) return -1;
  CWordArray ids;
  CCatalogueSearch("-UpRight:1").AtLeast("-NbPasH", nSteps).Equal("-TypSys", GetSystemType()).GetMatchingIds(ids);
  // The exact length at once; else the shortest not above the enclosure.
  int answer = -1;
  // The bound starts at the enclosure's height and drops to each accepted length. For 20 steps in
  // an enclosure of 36, candidates of 33, 27 and 42 give 33, then 27, and 42 is passed over.
  long bound = GetSteps();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const std::unique_ptr<CExtendedReference> upright(OpenConfigArticle(ids[i]));
    const long length = upright->GetShortCharact("-NbPasH");
    if (length == nSteps) return ids[i];
    if (length <= bound) answer = ids[i], bound = length;
  }
  return answer;
}

// Only an exact number of spans will do, unlike the uprights; among several matches the first is
// taken.
int CSymbolConfigZelvor::FindCrossbar(int nSpans) {
  if (nSpans < 1) return -1;
  CWordArray ids;
  CCatalogueSearch("Tr_Mt:1").Equal("-NbTravL", nSpans).Equal("-TypSys", GetSystemType()).GetMatchingIds(ids);
  return ids.GetSize() > 0 ? ids[0] : -1;
}

// The empty string for kind 0 or an unknown kind makes FindPlinth answer -1 without searching.
CString CSymbolConfigZelvor::PlinthBehaviour(int nKind) {
  switch (nKind) {
    case 1: return "Socle100";
    case 2: return "Socle150";
    case 3: return "Socle200";
    default: return CString();
  }
}

// Width and depth must match the catalogue, and candidates are then tried in the order the search
// gives them. The narrower Tessik Plus width is tried only when the exact one finds nothing: 600,
// then 599.
int CSymbolConfigZelvor::FindPlinth(int nKind, int nWidth, int nDepth, CExtendedReference* pEnclosure) {
  const CString behaviour = PlinthBehaviour(nKind);
  if (behaviour.IsEmpty()) return -1;
  const auto search = [&](int width, CWordArray& ids) {
    CCatalogueSearch(behaviour + ":1")
        .Equal("-TypSys", GetSystemType())
        .Equal("Largeur", width)
        .Equal("Prof", nDepth)
        .GetMatchingIds(ids);
  };
  CWordArray ids;
  search(nWidth, ids);
  // The Tessik Plus plinths are a millimetre narrower than their enclosure.
  if (ids.GetSize() == 0 && GetSystemType() == kTessikPlus) search(nWidth - 1, ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const std::unique_ptr<CExtendedReference> plinth(OpenConfigArticle(ids[i]));
    if (plinth->IsBehavProPresent("-Cabinet")) continue;
    // Outside the Zelvor system the first remaining candidate is enough. Within it the plinth must
    // also be among the enclosure's accessories, so a null enclosure there always ends in -1.
    if (GetSystemType() != kZelvor) return ids[i];
    if (pEnclosure && IsAccessoryOf(*pEnclosure, ids[i])) return ids[i];
  }
  return -1;
}
