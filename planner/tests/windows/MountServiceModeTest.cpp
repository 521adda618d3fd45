// The mounting in service mode 1, with the planner started in the test's
// process: unlabelled bar sets stop it before anything is built, and the
// bar sets order one bar per bar of the set.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../MountTestSupport.h"
#include "../SymbolTestSupport.h"
#include "PlannerApp.h"
#include "win32/WinMessageBox.h"

namespace plannertest::mountservicemodetest {

class MountServiceMode : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInstallation();
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
    const std::string caller = tvtest::Folder("caller");
    WriteFile(caller + "/TovrenInput.txt", "family=1\nproject=Skap\n");
    GetCurrentDirectory(MAX_PATH, previous_);
    SetCurrentDirectory(caller.c_str());
    // Without library and exchange folder the order is refused and the
    // start-up ends there; the tests mount worksheets of their own in the
    // service mode that stays.
    EXPECT_FALSE(app_.Start({"/servmode=1", "/clienthwnd=0", "/noimage"}));
    ASSERT_EQ(app_.GetServiceMode(), 1);
    AddOtherMakersBars();
    tv::ResetMessageBoxes();
    CItemCounter::Reset();
    CIdGroupList::Reset();
  }
  void TearDown() override {
    app_.Stop();
    SetCurrentDirectory(previous_);
    CItemCounter::Reset();
    CIdGroupList::Reset();
  }

  char previous_[MAX_PATH] = {};
  CPlannerApp app_;
};

// A class of its own derived from the bar set is not checked.
class CLabelledElsewhere : public CSymbolBusBar {
  DECLARE_DYNAMIC(CLabelledElsewhere)
};
IMPLEMENT_DYNAMIC(CLabelledElsewhere, CSymbolBusBar)

// Nothing is built: the board is not prepared, no number is taken, and
// the message is the exception's alone.
TEST_F(MountServiceMode, AnUnlabelledBarSetStopsTheMountingBeforeAnythingIsBuilt) {
  std::vector<std::string> journal;
  MountLayout sheet;
  sheet.Add(new CJournalDevice(journal, "TP-V1"));
  CJournalBoard* board = sheet.Add(new CJournalBoard(journal, "ZN-1F400-I0"));
  board->AddChild(BarSet(91, 2000, 3, 1), 0, 0);
  board->AddChild(BarSet(91, 2000, 3, 1), 0, 0);
  board->GetChildren().GetTail()->SetLabel("");
  CItemCounter::Next();
  const XMount failure = MountingFailure(sheet);
  EXPECT_STREQ(failure.GetClass(), "XMount");
  EXPECT_STREQ(failure.GetMessage(), "Det mangler betegnelse for noen samleskinner, vennligst kontroller");
  EXPECT_STREQ(failure.GetFile(), "TovrenLayout");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(CItemCounter::Peek(), 2);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// Only a bar set without label stops it: its assembly, its supports and
// devices need none, nor does a class derived from the bar set.
TEST_F(MountServiceMode, OnlyTheBarSetNeedsItsLabel) {
  MountLayout sheet;
  auto* assembly = sheet.Add(new CSymbolBusbarMecanique("ZNMEK10", "ZN-MEK1000", "Quenor"));
  assembly->AddChild(BarSet(91, 2000, 3, 1), 0, 0);
  assembly->AddChild(new CSymbolBusbarSupport("ZNSINT", "ZN-MELLOM", "Quenor"), 0, 0);
  sheet.Add(new CLabelledElsewhere);
  sheet.Add(Device("TP-V1"));
  EXPECT_EQ(Dump(*sheet.Mount()), (std::vector<std::string>{"ZN-MEK1000 -1 0,0 #1 x1", "  QSK-200 -1 0,0 #2 x3",
                                                           "  ZN-MELLOM 0 0,0 #3 x1 placed", "TP-V1 -1 0,0 #4 x1"}));
}

// Whatever article wins, the set orders one bar per bar of the set; an
// article as long as the set did so anyway.
TEST_F(MountServiceMode, TheBarsAreOnePerBarOfTheSet) {
  struct Case {
    const char* what;
    WORD barType;
    long length;
    WORD poles, barsPerPole;
    const char* reference;
    long quantity;
  } const cases[] = {
      {"another maker's only", 92, 25000, 4, 1, "EVK-1000", 4},
      {"the maker's longer", 93, 25000, 3, 2, "QSK-3000", 6},
      {"as long as the set", 91, 2000, 3, 2, "QSK-200", 6},
  };
  for (const Case& c : cases) {
    MountLayout sheet;
    CSymbolBusBar* bars = sheet.Add(BarSet(c.barType, c.length, c.poles, c.barsPerPole));
    const auto root = sheet.Mount();
    EXPECT_EQ(bars->GetReferenceName(), c.reference) << c.what;
    EXPECT_EQ(bars->GetValues().lQuantity, c.quantity) << c.what;
    ASSERT_EQ(root->GetChildren().GetCount(), 1) << c.what;
    EXPECT_EQ(root->GetChildren().GetHead()->GetQuantity(), c.quantity) << c.what;
  }
}

}  // namespace plannertest::mountservicemodetest
