// The symbols' mount records on the sample catalogue: item numbers of
// packaged references, where records hang, the parent's and the text's
// records, the worksheet around its configurator board, the layout's
// mounting, and the bar set's choice of bar article and quantity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MountTestSupport.h"
#include "SymbolTestSupport.h"
#include "app/XException.h"
#include "symbols/SymbolText.h"

namespace plannertest::symbolmounttest {

class SymbolMount : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    CItemCounter::Reset();
    CIdGroupList::Reset();
  }
  void TearDown() override {
    CItemCounter::Reset();
    CIdGroupList::Reset();
    SampleSymbols::TearDown();
  }
  MountLayout sheet_;
};

// ---------------------------------------------------------------- item numbers

TEST_F(SymbolMount, APackageOfFourPlacedSixTimesTakesTwoNumbers) {
  for (int i = 0; i < 6; ++i) sheet_.Add(Device("BOM-PAKKE4"));
  EXPECT_EQ(ItemNumbers(*sheet_.Mount()), (std::vector<int>{1, 1, 1, 1, 2, 2}));
}

// Each unit counts against its own reference's package (BOM-PAKKE25 holds
// 2.5, so two units); an article sold alone, or one the catalogue lacks,
// takes a number of its own.
TEST_F(SymbolMount, PackagedReferencesAlternatingCountApart) {
  for (int i = 0; i < 3; ++i) {
    sheet_.Add(Device("BOM-PAKKE4"));
    sheet_.Add(Device("BOM-PAKKE25"));
    sheet_.Add(Device(i == 1 ? "FINNES-IKKE" : "TP-V1"));
  }
  EXPECT_EQ(ItemNumbers(*sheet_.Mount()), (std::vector<int>{1, 2, 3, 1, 2, 4, 1, 5, 6}));
}

// Each mounting numbers from 1 again, whatever an earlier one left open.
TEST_F(SymbolMount, EveryMountingNumbersAfresh) {
  for (int i = 0; i < 3; ++i) sheet_.Add(Device("BOM-PAKKE4"));
  sheet_.Add(Device("TP-V1"));
  for (int i = 0; i < 5; ++i) CItemCounter::Next();
  CIdGroupList::Get().GetItemNumber("BOM-PAKKE4", 4);
  EXPECT_EQ(ItemNumbers(*sheet_.Mount()), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(ItemNumbers(*sheet_.Mount()), (std::vector<int>{1, 1, 1, 2}));
}

// ---------------------------------------------------------------- records

TEST_F(SymbolMount, TheRootRecordIsTheWorksheetsPage) {
  const auto root = sheet_.Mount();
  EXPECT_EQ(Fields(*root), "PgTovTaV|Worksheet|Quenor|#0|r0|l0|x1|id-1||");
  EXPECT_EQ(root->IsPlaced(), 0);
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_EQ(root->GetSymbol(), nullptr);
  EXPECT_TRUE(root->GetChildren().IsEmpty());
}

TEST_F(SymbolMount, ALayoutWithoutWorksheetGivesTheRootAlone) {
  CTovrenLayout layout;
  const std::unique_ptr<CMountingInfo> root(layout.Mount());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetReferenceName(), "Worksheet");
  EXPECT_TRUE(root->GetChildren().IsEmpty());
}

TEST_F(SymbolMount, ADevicesRecordCarriesItsFields) {
  CStringArray accessories;
  accessories.Add("QH11");
  accessories.Add("QH12");
  auto* device = sheet_.Add(new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", &accessories));
  device->SetRotation(2);
  device->SetId(12);
  device->SetLabel("Q1");
  const auto root = sheet_.Mount();
  ASSERT_EQ(root->GetChildren().GetCount(), 1);
  const CMountingInfo* record = root->GetChildren().GetHead();
  EXPECT_EQ(Fields(*record), "QDISJ1M|Q60C10-1|Quenor|#1|r2|l0|x1|id12|Q1|QH11,QH12");
  EXPECT_EQ(record->GetSymbol(), device);
  EXPECT_EQ(record->GetParent(), root.get());
}

// A device on the worksheet hangs in no zone at (0, 0); under any other
// parent at the zone and position it is given.
TEST_F(SymbolMount, ADeviceHangsByItsParent) {
  struct Case {
    const char* what;
    bool onWorksheet;
    int zone, x, y;
    std::string expected;
  } const cases[] = {
      {"on the worksheet", true, 3, 40, 50, "TP-V1 -1 0,0 #1 x1"},
      {"under a parent", false, 3, 40, 50, "TP-V1 3 40,50 #1 x1 placed"},
      {"under a parent, no zone", false, -1, 40, 50, "TP-V1 -1 40,50 #1 x1"},
  };
  for (const Case& c : cases) {
    CItemCounter::Reset();
    MountLayout sheet;
    CSymbolParent* parent = sheet.Add(new CSymbolParent("QDISJ1M", "TP-DEKSEL", "Quenor", nullptr));
    CSymbol* device = Device("TP-V1");
    if (c.onWorksheet)
      sheet.Add(device);
    else
      parent->AddChild(device, 0, 0);
    CMountingInfo root("P", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    device->AddMountInfo(&root, c.zone, c.x, c.y);
    EXPECT_EQ(Dump(root), (std::vector<std::string>{c.expected})) << c.what;
  }
}

// Without a parent node nothing is made and no number is taken.
TEST_F(SymbolMount, NoParentNodeNoRecord) {
  CSymbolParent* parent = sheet_.Add(new CSymbolParent("QDISJ1M", "TP-DEKSEL", "Quenor", nullptr));
  parent->AddChild(Device("BOM-PAKKE4"), 0, 0);
  auto* bars = new CSymbolBusBar("SKINNE", "ZN400", "Quenor", 2000);
  parent->AddChild(bars, 0, 0);
  auto* support = new CSymbolBusbarSupport("STOTTE", "ZN-MELLOM", "Quenor");
  parent->AddChild(support, 0, 0);
  for (CSymbol* symbol : std::vector<CSymbol*>{parent, bars, support, &sheet_.Worksheet()})
    symbol->AddMountInfo(nullptr, 0, 0, 0);
  EXPECT_EQ(CItemCounter::Peek(), 1);
  EXPECT_EQ(CIdGroupList::Get().GetCount(), 0);
}

// The parent's record first, then its children's under it in zone 0 at
// (0, 0); a text makes no record and takes no number.
TEST_F(SymbolMount, AParentHangsItsChildrenUnderItsRecord) {
  auto* text = new CSymbolText();
  sheet_.Add(text, 10, 10);
  CSymbolParent* parent = sheet_.Add(new CSymbolParent("QDISJ1M", "TP-DEKSEL", "Quenor", nullptr), 100, 200);
  parent->AddChild(Device("TP-V1"), 30, 40);
  parent->AddChild(new CSymbolText(), 0, 0);
  CSymbolParent* inner = new CSymbolParent("QDISJ1M", "TP-V2", "Quenor", nullptr);
  parent->AddChild(inner, 60, 0);
  inner->AddChild(Device("BOM-PAKKE4"), 5, 5);
  sheet_.Add(Device("TP-V1"));
  EXPECT_EQ(Dump(*sheet_.Mount()), (std::vector<std::string>{
                                        "TP-DEKSEL -1 0,0 #1 x1",
                                        "  TP-V1 0 0,0 #2 x1 placed",
                                        "  TP-V2 0 0,0 #3 x1 placed",
                                        "    BOM-PAKKE4 0 0,0 #4 x1 placed",
                                        "TP-V1 -1 0,0 #5 x1",
                                    }));
}

TEST_F(SymbolMount, ATextAddsNothing) {
  CSymbolText text;
  CMountingInfo root("P", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
  text.AddMountInfo(&root, 0, 0, 0);
  EXPECT_TRUE(root.GetChildren().IsEmpty());
  EXPECT_EQ(CItemCounter::Peek(), 1);
}

// ---------------------------------------------------------------- worksheet and board

// The board is prepared before any child's records and ended after all of
// them; every child gets the worksheet's zone and position.
TEST_F(SymbolMount, TheWorksheetPreparesItsBoardBeforeAndEndsItAfter) {
  std::vector<std::string> journal;
  sheet_.Worksheet().SetPosition(7, 9);
  sheet_.Add(new CJournalDevice(journal, "TP-V1"));
  CJournalBoard* board = sheet_.Add(new CJournalBoard(journal, "ZN-1F400-I0"), 500, 500);
  board->AddChild(new CJournalDevice(journal, "TP-V2"), 0, 0);
  sheet_.Add(new CJournalDevice(journal, "BOM-PAKKE4"));
  const auto root = sheet_.Mount();
  EXPECT_EQ(journal, (std::vector<std::string>{"ZN-1F400-I0 prepare", "TP-V1 mount", "ZN-1F400-I0 mount 0 7,9",
                                               "TP-V2 mount", "BOM-PAKKE4 mount", "ZN-1F400-I0 end"}));
  EXPECT_EQ(Dump(*root), (std::vector<std::string>{"TP-V1 -1 0,0 #1 x1", "ZN-1F400-I0 -1 0,0 #2 x1",
                                                   "  TP-V2 0 0,0 #3 x1 placed", "BOM-PAKKE4 -1 0,0 #4 x1"}));
}

TEST_F(SymbolMount, ASecondBoardStopsTheMountingBeforeAnyPreparation) {
  std::vector<std::string> journal;
  sheet_.Add(new CJournalDevice(journal, "TP-V1"));
  sheet_.Add(new CJournalBoard(journal, "ZN-1F400-I0"));
  sheet_.Add(new CJournalBoard(journal, "ZN-2F400-I0"));
  const XMount failure = MountingFailure(sheet_);
  EXPECT_STREQ(failure.GetClass(), "XMount");
  EXPECT_STREQ(failure.GetMessage(), "Det er ikke mulig å konfigurere mer");
  EXPECT_STREQ(failure.GetFile(), "SymbolWorksheet");
  EXPECT_EQ(failure.GetLine(), 652);
  EXPECT_TRUE(journal.empty());
}

// A mounting that fails, while preparing the board or while mounting the
// records, still ends the board: nothing its preparation took is kept.
TEST_F(SymbolMount, AFailedMountingStillEndsTheBoard) {
  struct Case {
    const char* what;
    bool failPreparing;
    std::vector<std::string> journal;
  } const cases[] = {
      {"while mounting", false, {"ZN-1F400-I0 prepare", "TP-V1 mount", "ZN-1F400-I0 mount 0 0,0", "ZN-1F400-I0 end"}},
      {"while preparing", true, {"ZN-1F400-I0 prepare", "ZN-1F400-I0 end"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> journal;
    MountLayout sheet;
    sheet.Add(new CJournalDevice(journal, "TP-V1"));
    CJournalBoard* board = sheet.Add(new CJournalBoard(journal, "ZN-1F400-I0"));
    sheet.Add(new CJournalDevice(journal, "TP-V2"));
    if (c.failPreparing)
      board->FailPreparing();
    else
      board->FailMounting();
    EXPECT_THROW(sheet.Mount(), XMount) << c.what;
    EXPECT_EQ(journal, c.journal) << c.what;
    EXPECT_EQ(CJournalBoard::Tables(), 0) << c.what;
  }
}

// ---------------------------------------------------------------- bar sets

class BarSetMount : public SymbolMount {
 protected:
  void SetUp() override {
    SymbolMount::SetUp();
    AddOtherMakersBars();
  }
};

// The chosen article, its maker and the quantity of bars; the record is
// made of them.
TEST_F(BarSetMount, TheBarArticleByItsLength) {
  struct Case {
    const char* what;
    WORD barType;
    long length;  // tenths of a millimetre
    WORD poles, barsPerPole;
    long quantityBefore;
    const char *reference, *provider;
    long quantity;
  } const cases[] = {
      {"as long as the set, after a longer one", 91, 2000, 3, 2, -1, "QSK-200", "Quenor", 6},
      {"another maker's only, counted by length", 92, 25000, 4, 1, -1, "EVK-1000", "Elvik", 10},
      {"the maker's longer than the set wins", 93, 25000, 4, 1, -1, "QSK-3000", "Quenor", 4},
      {"the maker's longer, counted by its length", 93, 25000, 3, 2, -1, "QSK-3000", "Quenor", 5},
      {"the maker's all shorter: nothing chosen", 94, 25000, 4, 1, 7, "ZN400", "Quenor", 7},
      {"the maker's all shorter, never counted", 94, 25000, 4, 1, -1, "ZN400", "Quenor", -1},
  };
  for (const Case& c : cases) {
    CItemCounter::Reset();
    MountLayout sheet;
    CSymbolBusBar* bars = sheet.Add(BarSet(c.barType, c.length, c.poles, c.barsPerPole, c.quantityBefore));
    bars->SetRotation(1);
    bars->SetId(33);
    const auto root = sheet.Mount();
    EXPECT_EQ(bars->GetReferenceName(), c.reference) << c.what;
    EXPECT_EQ(bars->GetProvider(), c.provider) << c.what;
    EXPECT_EQ(bars->GetValues().lQuantity, c.quantity) << c.what;
    ASSERT_EQ(root->GetChildren().GetCount(), 1) << c.what;
    const CMountingInfo* record = root->GetChildren().GetHead();
    EXPECT_EQ(Fields(*record), "SKINNE|" + std::string(c.reference) + "|" + c.provider + "|#1|r1|l" +
                                   std::to_string(c.length) + "|x" + std::to_string(c.quantity) + "|id-1|L1|")
        << c.what;
    EXPECT_EQ(record->GetSymbol(), bars) << c.what;
  }
}

// Any rule unmet (bar type, system type, height, width): no article, no
// record, no number, the set unchanged.
TEST_F(BarSetMount, NoMatchingArticleNoRecord) {
  struct Case {
    const char* what;
    void (*change)(CSymbolBusBar::SValues&);
  } const cases[] = {
      {"bar type", [](CSymbolBusBar::SValues& v) { v.wBarType = 95; }},
      {"system type", [](CSymbolBusBar::SValues& v) { v.wSystemType = 5; }},
      {"height", [](CSymbolBusBar::SValues& v) { v.wHeight = 500; }},
      {"width", [](CSymbolBusBar::SValues& v) { v.wWidth = 100; }},
  };
  for (const Case& c : cases) {
    MountLayout sheet;
    CSymbolBusBar* bars = sheet.Add(BarSet(91, 2000, 3, 1));
    CSymbolBusBar::SValues values = bars->GetValues();
    c.change(values);
    bars->SetValues(values);
    const auto root = sheet.Mount();
    EXPECT_TRUE(root->GetChildren().IsEmpty()) << c.what;
    EXPECT_EQ(CItemCounter::Peek(), 1) << c.what;
    EXPECT_EQ(bars->GetReferenceName(), "ZN400") << c.what;
    EXPECT_EQ(bars->GetValues().lQuantity, -1) << c.what;
  }
}

// In its assembly: the bar set hangs in no zone when the assembly's record
// does; the supports along the bars by their offsets.
TEST_F(BarSetMount, AnAssemblyHangsItsBarsAndSupports) {
  auto* assembly = sheet_.Add(new CSymbolBusbarMecanique("ZNMEK10", "ZN-MEK1000", "Quenor"));
  assembly->AddChild(BarSet(91, 2000, 3, 1), 0, 0);
  for (long offset : {0L, 1999L, 5000L}) {
    auto* support = new CSymbolBusbarSupport("ZNSINT", "ZN-MELLOM", "Quenor");
    support->SetOffset(offset);
    assembly->AddChild(support, 0, 0);
  }
  EXPECT_EQ(Dump(*sheet_.Mount()), (std::vector<std::string>{
                                        "ZN-MEK1000 -1 0,0 #1 x1",
                                        "  QSK-200 -1 0,0 #2 x3",
                                        "  ZN-MELLOM 0 0,0 #3 x1 placed",
                                        "  ZN-MELLOM 0 7,0 #4 x1 placed",
                                        "  ZN-MELLOM 0 20,0 #5 x1 placed",
                                    }));
}

// The bar set and the support in an assembly whose record hangs in a zone
// (as in an enclosure) or in none, and directly on the worksheet.
TEST_F(BarSetMount, BarsAndSupportsHangByTheirParents) {
  struct Case {
    const char* what;
    bool onWorksheet;
    int assemblyZone;
    std::vector<std::string> expected;
  } const cases[] = {
      {"assembly in a zone", false, 2, {"QSK-200 1 30,40 #1 x3 placed", "ZN-MELLOM 1 7,40 #2 x1 placed"}},
      {"assembly in no zone", false, -1, {"QSK-200 -1 0,0 #1 x3", "ZN-MELLOM 1 7,40 #2 x1 placed"}},
      {"on the worksheet", true, 2, {"QSK-200 -1 0,0 #1 x3", "ZN-MELLOM -1 0,0 #2 x1"}},
  };
  for (const Case& c : cases) {
    CItemCounter::Reset();
    MountLayout sheet;
    auto* assembly = sheet.Add(new CSymbolBusbarMecanique("ZNMEK10", "ZN-MEK1000", "Quenor"));
    CSymbolParent& parent = c.onWorksheet ? static_cast<CSymbolParent&>(sheet.Worksheet()) : *assembly;
    CSymbolBusBar* bars = BarSet(91, 2000, 3, 1);
    parent.AddChild(bars, 0, 0);
    auto* support = new CSymbolBusbarSupport("ZNSINT", "ZN-MELLOM", "Quenor");
    support->SetOffset(1999);
    parent.AddChild(support, 0, 0);
    CMountingInfo root("P", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    auto* assemblyNode = new CMountingInfo("ZNMEK10", "ZN-MEK1000", "Quenor", 9, 0, 0, 1, ULVARN_ID_UNDEFINED, "",
                                           nullptr);
    root.AddChild(assemblyNode, c.assemblyZone, 0, 0);
    bars->AddMountInfo(assemblyNode, 1, 30, 40);
    support->AddMountInfo(assemblyNode, 1, 30, 40);
    EXPECT_EQ(Dump(*assemblyNode), c.expected) << c.what;
  }
}

// Outside service mode an unlabelled bar set is mounted like any other.
TEST_F(BarSetMount, AnUnlabelledBarSetIsMountedOutsideServiceMode) {
  sheet_.Add(BarSet(91, 2000, 3, 1))->SetLabel("");
  sheet_.Add(Device("TP-V1"));
  EXPECT_EQ(Dump(*sheet_.Mount()), (std::vector<std::string>{"QSK-200 -1 0,0 #1 x3", "TP-V1 -1 0,0 #2 x1"}));
}

}  // namespace plannertest::symbolmounttest
