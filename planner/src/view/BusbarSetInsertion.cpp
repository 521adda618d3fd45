// The symbols of a confirmed busbar set: the assembly and its accessory
// names, the bar set with the model's values, the intermediate supports.
#include "BusbarSetInsertion.h"

#include <cstdlib>
#include <memory>

#include "layout/TovrenLayout.h"
#include "select/BusBar.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "symbols/SymbolBusBar.h"

namespace {

constexpr const char* kFictitiousGroup = "-GrpFict";
constexpr const char* kEndSupports[] = {"-SupJBLG", "-SupJBLI"};
constexpr const char* kHolders[] = {"TrHJB250", "TrHJB500"};
constexpr int kProfileKinds = 10;
// Compared after narrowing to 16 bits, so an id of -1 matches as well.
constexpr unsigned short kNoReference = 0xFFFF;
// The bars reach a little beyond the mechanism's connection (millimetres).
constexpr int kBarOverhang = 50;
// Catalogue rule type "equal": the group must hold exactly this many.
constexpr short kRuleEqual = 2;
// AddProfile asks the group for this many and adds each profile name twice to agree with it.
constexpr WORD kProfilesPerSet = 2;
// Model values in millimetres are kept in tenths of a millimetre.
constexpr int kTenths = 10;

CString ProfileName(int nKind) {
  CString name;
  name.Format("TrPrfT%d", nKind);
  return name;
}

bool HasAnyBehaviour(CReference& reference, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (reference.IsBehavPresent(name)) return true;
  return false;
}

// The group of a fictitious article alone, with the accessories the
// catalogue makes mandatory for it.
std::unique_ptr<CFunctGrp> GroupOf(CReference& reference) {
  CString label;
  label.Format("%s:%d", static_cast<LPCSTR>(reference.GetName()), 1);
  auto group = std::make_unique<CFunctGrp>(reference.GetProviderName(), reference.GetCatalogName(), "", label, 1, -1);
  group->AddAccessoireObligatoire(&reference);
  return group;
}

// fn(name, accessory) for each accessory of the group, in group order.
template <class Fn>
void ForEachAccessory(CFunctGrp& group, Fn fn) {
  for (POSITION pos = group.GetAccessStartPosition(); pos;) {
    CString name;
    CReference* accessory = nullptr;
    group.GetNextAccess(pos, name, accessory);
    // Entries without an accessory are skipped, so the callbacks can take a reference without
    // testing it.
    if (accessory) fn(name, *accessory);
  }
}

// Ceiling of a positive quotient in whole numbers.
int CeilDiv(int nDividend, int nDivisor) { return (nDividend + nDivisor - 1) / nDivisor; }

}  // namespace

CBusbarSetInsertion::CBusbarSetInsertion(const CBusBar& busBar) : m_busBar(busBar) {}

// Deletes only what was not taken: each Take function clears its pointer, which leaves the symbol
// to the caller and makes a second take return null.
CBusbarSetInsertion::~CBusbarSetInsertion() {
  delete m_pAssembly;
  delete m_pBusBar;
}

CSymbolBusbarMecanique* CBusbarSetInsertion::TakeAssembly() {
  CSymbolBusbarMecanique* assembly = m_pAssembly;
  m_pAssembly = nullptr;
  return assembly;
}

CSymbolBusBar* CBusbarSetInsertion::TakeBusBar() {
  CSymbolBusBar* busBar = m_pBusBar;
  m_pBusBar = nullptr;
  return busBar;
}

// A length of 1050 at a distance of 400 makes 3 sections, so 2 supports stand between the ends, or
// 3 with one extra. A distance of zero or less gives 0 before it can divide, whatever the extras.
// A length of 0 leaves the extras minus one, which can be -1, so callers must test for a positive
// result.
int CBusbarSetInsertion::SupportCount(int nLength, int nDistance, int nExtraSupports) {
  if (nDistance <= 0) return 0;
  return (nLength > 0 ? CeilDiv(nLength, nDistance) : 0) + nExtraSupports - 1;
}

// The order matters: BuildSupports hangs its symbols on the assembly and reads the length and the
// extra supports that BuildAssembly stores. Both numbers are reset first because BuildAssembly can
// return early without setting them.
void CBusbarSetInsertion::Build() {
  m_nSupportLength = 0;
  m_nExtraSupports = 0;
  BuildAssembly();
  BuildBusBar();
  BuildSupports();
}

void CBusbarSetInsertion::CollectGroupAccessories(CFunctGrp& group, CStringArray& names) {
  ForEachAccessory(group, [&](const CString& name, CReference& accessory) {
    for (int i = 0; i < static_cast<int>(accessory.GetCount()); ++i) names.Add(name);
  });
}

// End supports and holders come in pairs, one at each end of the bars;
// end supports beyond the pair stand between them as extra supports.
void CBusbarSetInsertion::WalkAccessories(CFunctGrp& group, SAccessories& accessories) {
  ForEachAccessory(group, [&](const CString& name, CReference& accessory) {
    const int nCount = static_cast<int>(accessory.GetCount());
    if (HasAnyBehaviour(accessory, {kEndSupports[0], kEndSupports[1]})) {
      accessories.names.Add(name);
      accessories.names.Add(name);
      // The names list receives just the end pair. With a count of 4, the other 2 are carried as a
      // number and become intermediate symbols in BuildSupports.
      accessories.nExtraSupports = nCount - 2;
    } else if (HasAnyBehaviour(accessory, {kHolders[0], kHolders[1]})) {
      accessories.names.Add(name);
      accessories.names.Add(name);
    } else {
      for (int i = 0; i < nCount; ++i) accessories.names.Add(name);
      // The flag is tested before each kind, so once a profile is found the later accessories skip
      // the search and cannot clear it.
      for (int kind = 1; kind <= kProfileKinds && !accessories.bProfilePresent; ++kind)
        accessories.bProfilePresent = accessory.IsBehavPresent(ProfileName(kind)) != 0;
    }
  });
}

// The lowest-numbered kind wins. An empty string means that no kind matched, and AddProfile then
// adds neither rule nor names.
CString CBusbarSetInsertion::FirstProfileOf(CReference& reference) {
  for (int kind = 1; kind <= kProfileKinds; ++kind) {
    const CString name = ProfileName(kind);
    if (reference.IsBehavProPresent(name)) return name;
  }
  return CString();
}

CString CBusbarSetInsertion::FirstPanelOf(CFunctGrp& group) {
  CStringArray panels;
  group.GetPanelNames(panels);
  return panels.GetSize() > 0 ? panels[0] : CString();
}

void CBusbarSetInsertion::AddProfile(CFunctGrp& group, CReference& mechanism, SAccessories& accessories,
                                     CString& panel) {
  const CString profile = FirstProfileOf(mechanism);
  // A mechanism of no profile kind has no rule to ask for.
  if (!profile.IsEmpty()) group.AddBehavRule(kRuleEqual, kProfilesPerSet, profile);
  group.Complete();
  group.AddAccessoireObligatoire(&mechanism);
  if (!profile.IsEmpty()) {
    // The first walk has already named the group's earlier accessories, so this pass adds only
    // those that match the profile, twice each whatever their count.
    ForEachAccessory(group, [&](const CString& name, CReference& accessory) {
      if (!accessory.IsBehavPresent(profile)) return;
      accessories.names.Add(name);
      accessories.names.Add(name);
    });
  }
  // The group may have gained accessories since the caller read its panel, so the first panel name
  // is read again and replaces the caller's.
  panel = FirstPanelOf(group);
}

void CBusbarSetInsertion::BuildAssembly() {
  const auto nMechanism = static_cast<unsigned short>(m_busBar.GetIdRefMecanique());
  if (nMechanism == kNoReference) return;
  CExtendedReference mechanism(static_cast<short>(nMechanism), 1, GetConnection());
  // Both early returns leave the assembly null, and BuildSupports then makes no supports; the bar
  // set is still built.
  if (!mechanism.IsBehavPresent(kFictitiousGroup)) return;
  const std::unique_ptr<CFunctGrp> group = GroupOf(mechanism);
  CString panel = FirstPanelOf(*group);
  SAccessories accessories;
  WalkAccessories(*group, accessories);
  const int nDistance = m_busBar.GetDistIcc();
  if (m_busBar.GetIdRefSupportInt() > 0 && nDistance > 0) {
    // Computed only when there is a support reference and a positive distance; otherwise the
    // length stays 0. A bar length of 1000 gives 1050.
    m_nSupportLength = CTovrenLayout::GetBarLength(&mechanism) + kBarOverhang;
    // Counts from the spacing alone, without the group's extra supports: 1050 at 400 gives 3 - 1 =
    // 2. A length within one distance gives 0, and no profile is then asked for.
    const int nSupports = CeilDiv(m_nSupportLength, nDistance) - 1;
    if (nSupports > 0 && !accessories.bProfilePresent) AddProfile(*group, mechanism, accessories, panel);
  }
  m_pAssembly = new CSymbolBusbarMecanique(panel, mechanism.GetName(), mechanism.GetProviderName(),
                                           &accessories.names);
  m_pAssembly->LoadFromLibrary();
  m_pAssembly->SetRotation(0);
  m_pAssembly->SetEnvelopeDepth(std::atol(m_busBar.GetProfondeurEnveloppe()));
  m_nExtraSupports = accessories.nExtraSupports;
}

void CBusbarSetInsertion::BuildBusBar() {
  // The model's millimetres become tenths here, so 1000 is passed on as 10000; the same value
  // serves the constructor and both reference lengths.
  const long lLength = static_cast<long>(m_busBar.GetBarLength()) * kTenths;
  m_pBusBar = new CSymbolBusBar(m_busBar.GetPanel(), m_busBar.GetReferenceName(), m_busBar.GetConstructeur(), lLength);
  CSymbolBusBar::SValues values;
  values.wSystemType = static_cast<WORD>(m_busBar.GetSysType());
  values.wHeight = static_cast<WORD>(m_busBar.GetBarHeight() * kTenths);
  values.wWidth = static_cast<WORD>(m_busBar.GetBarWidth() * kTenths);
  values.wFirstReferenceLength = static_cast<WORD>(lLength);
  values.wSecondReferenceLength = static_cast<WORD>(lLength);
  values.lMounting[0] = m_busBar.GetBusBarMounting();
  values.lMounting[1] = m_busBar.GetBarMounting();
  values.lMounting[2] = m_busBar.GetFix();
  values.wPoles = static_cast<WORD>(m_busBar.GetPoles());
  values.wBarsPerPole = static_cast<WORD>(m_busBar.GetBarByPole());
  values.wCentreDistance = static_cast<WORD>(m_busBar.GetEntreAxe());
  values.wShortCircuitCurrent = static_cast<WORD>(m_busBar.GetIcc());
  values.wSupportDistance = static_cast<WORD>(m_busBar.GetDistIcc() * kTenths);
  values.wBarType = static_cast<WORD>(m_busBar.GetType());
  m_pBusBar->SetValues(values);
  m_pBusBar->SetLabel(m_busBar.GetLandmark());
  // Orientation 0 gives 1 and orientation 1 gives 0.
  m_pBusBar->SetRotation(RotationOf(m_busBar.GetOrientation()));
  m_pBusBar->LoadFromLibrary();
}

// The supports stand between the ends at equal steps along the bars, each
// a child of the assembly at its origin, placed by its offset.
void CBusbarSetInsertion::BuildSupports() {
  const int nSupportId = m_busBar.GetIdRefSupportInt();
  // Without an assembly there is no parent to hang the supports on.
  if (nSupportId <= 0 || !m_pAssembly) return;
  // With an assembly, a support reference and a positive distance, BuildAssembly has already set
  // the length. Without a positive distance the count is 0 and the next line returns.
  const int nSupports = SupportCount(m_nSupportLength, m_busBar.GetDistIcc(), m_nExtraSupports);
  if (nSupports <= 0) return;
  CExtendedReference support(static_cast<short>(nSupportId), 1, GetConnection());
  CStringArray names;
  // A support that is not a fictitious group keeps an empty list of names. The temporary group
  // lives until the call has finished, long enough for its accessories to be walked.
  if (support.IsBehavPresent(kFictitiousGroup)) CollectGroupAccessories(*GroupOf(support), names);
  // N supports divide the length into N + 1 gaps. For 1050 and 2 supports the step is 350, with
  // offsets of 3500 and 7000 tenths. The division drops the remainder, which widens the last gap:
  // 3 supports give steps of 262 and a last gap of 264.
  const int nStep = m_nSupportLength / (nSupports + 1);
  const CString panel = CTovrenLayout::GetPanelName(&support, 0);
  // Counting starts at 1 because offset 0 is the end of the bars, where no intermediate support
  // stands.
  for (int i = 1; i <= nSupports; ++i) {
    auto* symbol = new CSymbolBusbarSupport(panel, support.GetName(), support.GetProviderName(), &names);
    symbol->SetOffset(static_cast<long>(i) * nStep * kTenths);
    symbol->LoadFromLibrary();
    symbol->SetRotation(0);
    m_pAssembly->AddChild(symbol, 0, 0);
  }
}

// Ask before TakeBusBar: once the bar set is taken, or before Build, the answer is the origin. The
// midpoint comes out the same whichever of top and bottom is larger.
CPoint CBusbarSetInsertion::GetGrabPoint() const {
  if (!m_pBusBar) return CPoint(0, 0);
  CRect extent;
  m_pBusBar->GetRect(&extent);
  return CPoint((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
}
