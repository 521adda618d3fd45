// The exported busbar functions: the busbar-set dialog on the caller's
// busbar, and the busbar search for given dimensions, with or without the
// user and the busbar sheet.
#include "select/SelectApi.h"

#include "framework/WaitCursor.h"
#include "select/BusBar.h"
#include "select/BusBarPage.h"
#include "select/BusBarSheet.h"
#include "select/Connection.h"
#include "select/DlgSelectionJDB.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"

#include <cstdint>
#include <memory>

namespace {

constexpr long kUnexpected = static_cast<std::int32_t>(0x8000FFFFu);
constexpr long kFound = 0;
constexpr long kClosed = static_cast<long>(SELECT_CLOSED);
constexpr long kNoMatch = static_cast<long>(0x20000001UL);
constexpr long kError = static_cast<long>(SELECT_ERROR);

// The group's main article, null when it has none.
CReference* MainOf(CFunctGrp* group) {
  CString name;
  CReference* main = nullptr;
  return group && group->GetMainRef(name, main) ? main : nullptr;
}

// A new busbar group: the maker's "-BusBar" articles of the given bar
// height and width (-1: any).
CFunctGrp* NewBusBarGroup(short height, short width) {
  auto* group = new CFunctGrp("Quenor", "Quenor", "-BusBar:1", CString(), TRUE, -1);
  if (height != -1) group->AddCharactRule("-HautJB", 2, static_cast<float>(height));
  if (width != -1) group->AddCharactRule("-LargJB", 2, static_cast<float>(width));
  return group;
}

// Steps 2 and 3: the group matched; kFound with its main article in `main`,
// else the code to return.
long MatchGroup(int interactive, CFunctGrp*& group, short height, short width, CWnd* owner,
                std::unique_ptr<CWaitCursor>& wait, CReference*& main) {
  if (!group) group = NewBusBarGroup(height, width);
  CString name;
  CReference* found = nullptr;
  const long matched = group->GetMatchingRef(name, found);
  const bool error = matched == kUnexpected || matched == MATCH_ERROR;
  if (interactive && matched == MATCH_MANY) {
    wait.reset();
    const unsigned long chosen = Select(0x10003, 0, nullptr, group, owner, 1, nullptr, nullptr, nullptr, 1, 1, 0);
    if (chosen == SELECT_ERROR) return kError;
    if (chosen == SELECT_CLOSED) return kClosed;
    wait = std::make_unique<CWaitCursor>();
  } else if (!interactive && error) {
    return kError;
  } else if (!interactive && matched == MATCH_NONE) {
    return kNoMatch;
  }
  // Nothing matched, or the filter failed: no main article to read.
  main = MainOf(group);
  if (!main) return error ? kError : kNoMatch;
  return kFound;
}

}  // namespace

unsigned long SelectJDB(CBusBar* busBar, CStringList* list) {
  if (!busBar) return 1;
  CDlgSelectionJDB dialog(busBar, list, AfxGetMainWnd());
  return dialog.DoModal() == IDOK ? 0 : 1;
}

long FindBusBar(int showSheet, int interactive, CFunctGrp*& group, short barLength, short& height, short& width,
                short& systemType, short& poles, short& centreDistanceFrom, short& centreDistanceTo,
                int& busBarMounting, int& barMounting, int& busBarValue, short& barsPerPoleFrom, short& barsPerPoleTo,
                int& intensity, CString& panel, short&, short&, short&, short&, short&, CWnd* owner) {
  auto wait = std::make_unique<CWaitCursor>();
  CReference* main = MainOf(group);
  if (!main) {
    const long matched = MatchGroup(interactive, group, height, width, owner, wait, main);
    if (matched != kFound) return matched;
  }
  short value = 0;
  if (main->GetShortCharact("-HautJB", value) == 0) height = value;
  if (main->GetShortCharact("-LargJB", value) == 0) width = value;

  // The page owns the busbar; both go on every return.
  auto* busBar = new CBusBar(GetConnection(), barLength, height, width, systemType, static_cast<short>(busBarMounting),
                             static_cast<short>(barMounting), poles, barsPerPoleFrom, barsPerPoleTo,
                             centreDistanceFrom, centreDistanceTo);
  auto page = std::make_unique<CBusBarPage>(busBar);
  int exists = 0;
  if (busBar->Verify(exists) != 1) return kError;
  if (!exists) return kNoMatch;
  if (showSheet) {
    CBusBarSheet sheet(26321, owner);
    sheet.AddPage(page.get());
    wait.reset();
    if (sheet.DoModal() != IDOK) return kClosed;
  } else {
    const long first = busBar->GetFirstMatching();
    if (first == 100) return kNoMatch;
    if (first != 1) return kError;
  }
  height = busBar->GetBarHeight(), width = busBar->GetBarWidth();
  systemType = busBar->GetSysType();
  busBarMounting = busBar->GetBusBarMounting(), barMounting = busBar->GetBarMounting();
  poles = busBar->GetPoles();
  busBarValue = busBar->IsReduceNeutral();
  barsPerPoleFrom = barsPerPoleTo = busBar->GetBarByPole();
  centreDistanceFrom = centreDistanceTo = busBar->GetEntreAxe();
  intensity = busBar->GetIntensity();
  panel = busBar->GetPanel();
  return kFound;
}
