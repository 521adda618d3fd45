// Mounting sample Zelvor projects built through the document, on the sample
// library and catalogue, with the wiring and envelope dialogs answered as a
// user answers them: one enclosure, two side by side, two stacked, three
// spans with side panels and devices across their boundaries. Their record
// trees, bills of materials and layout trees (the ".vis" of a save, read
// back by the layout engine) are compared, as text, with the stored
// zelvor-mounting.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MountTestSupport.h"
#include "PlannerTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "RecordDump.h"
#include "SymbolTestSupport.h"
#include "app/TovrenCatalog.h"
#include "arbolin/Arbolin.h"
#include "arbolin/BibInterfaceVisu.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/SymbolConfigZelvor.h"
#include "configurators/TovrenEnvelopeDlg1.h"
#include "layout/MountArbolin.h"
#include "layout/MountFacts.h"
#include "controls/DialogDriver.h"
#include "testsupport/ReviewCopy.h"
#include "windows/DialogEntries.h"

namespace plannertest::zelvormounting {

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";

// Family 1 offers the three Zelvor N boards.
constexpr const char* kTables =
    "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n"
    "V2=1;ZELVORN-2;Zelvor N, 2 felt;1\nV3=1;ZELVORN-3;Zelvor N, 3 felt;1\n[TABLETTE]\nT1=1;Vern\n";
constexpr int kDepths = 27075, kNumber = 1134, kClass1 = 27083, kFullDoor = 27086, kPlinth150 = 27090;

// Where a coupled board lies against its parent, in the parent's units.
constexpr int kBeside = 2520, kAbove = -8100;

using Answer = std::function<void(HWND)>;

Answer Click(int id) {
  return [id](HWND dialog) { ASSERT_TRUE(tv::ClickControl(dialog, id)) << id; };
}
// OK as the user presses it: a disabled button does nothing.
const Answer kOk = Click(IDOK);
// The depth list's next line.
const Answer kNextDepth = [](HWND dialog) {
  SetFocus(GetDlgItem(dialog, kDepths));
  tv::PressDialogKey(VK_DOWN);
};

class ZelvorMountingProjects : public MountedProjects {
 protected:
  void SetUp() override {
    MountedProjects::SetUp();
    InstallFamilies(kTables);
  }
  // A board placed on the parent, at (x, y) of it.
  static CSymbolConfigZelvor* Board(ProjectDoc& doc, CSymbolParent* parent, const char* vignette, int x = 0,
                                    int y = 0) {
    auto* board = new CSymbolConfigZelvor(vignette, "", "Quenor");
    board->LoadFromLibrary();
    doc.PlaceSymbol(parent, board, x, y, 0);
    return board;
  }
  // A device on the board's rail, its hook at (x, y); labelled already, so
  // that no label is asked for.
  static void AddDevice(ProjectDoc& doc, CSymbolParent& board, int x, int y) {
    AddDevice(doc, board, "QDISJ1M", "Q60C16-1", x, y);
  }
  static void AddDevice(ProjectDoc& doc, CSymbolParent& board, const char* symbol, const char* reference, int x,
                        int y) {
    auto* device = new CSymbol(symbol, reference, "Quenor", nullptr);
    device->LoadFromLibrary();
    device->SetLabel("Q1");
    doc.PlaceSymbol(&board, device, x, y, 0);
  }
  // The dialogs of the enclosures, in the order they open: each a list of
  // answers, the last of which ends it.
  void Answers(const std::vector<std::vector<Answer>>& dialogs) {
    QueueWiringAnswer();
    for (const auto& answers : dialogs)
      for (const Answer& answer : answers) tv::QueueDialogAction(kEnvelope, answer);
  }
  // The project mounted under a heading of its own: its records, the
  // cabinet's dimensions, the bill's lines and the layout tree saved with
  // the project and read back.
  void Mount(const char* title, ProjectDoc& doc) {
    tv::ResetMessageBoxes();
    doc.Mount();
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{}) << title;
    CMountingInfo* root = doc.GetMountingInfo();
    ASSERT_NE(root, nullptr) << title;
    dump_ << "# " << title << "\n";
    RecordLines(*root, 0, dump_);
    // The cabinet's dimensions: boards beside add their widths, stacked
    // ones their heights.
    CMountFacts facts;
    dump_ << CMountArbolin::DimensionsText(root, TRUE, facts).GetString() << "\n";
    doc.FillBillOfMaterials();
    dump_ << "bill:";
    for (const auto& [reference, count] : BillLines(doc)) dump_ << " " << reference << " x" << count;
    dump_ << "\n";
    dump_ << "layout tree:\n" << SavedTree(doc, title);
  }
  // The nodes below the root of the ".vis" a save writes, as the layout
  // engine reads it back.
  std::string SavedTree(ProjectDoc& doc, const std::string& title) {
    const std::string project = Path(title + ".qtv");
    EXPECT_TRUE(doc.DoSave(project.c_str(), TRUE)) << title;
    const std::string vis = Path(title + ".vis");
    EXPECT_TRUE(std::filesystem::exists(vis)) << title;
    const SLayoutTreeFile read = ReadLayoutTree(vis);
    return read.lines + std::to_string(read.nodes) + " nodes\n";
  }

  std::ostringstream dump_;
};

TEST_F(ZelvorMountingProjects, TheRecordTreesBillsAndLayoutTreesOfTheSampleProjectsAreTheStoredOnes) {
  {
    // The full door with the 150 mm plinth: ZN-1F400-I1.
    auto doc = Project();
    CSymbolConfigZelvor* board = Board(*doc, doc->GetLayout()->GetRoot(), "ZELVORN-1");
    AddDevice(*doc, *board, 300, 6000);
    Answers({{Click(kFullDoor), Click(kPlinth150), kOk}});
    Mount("one enclosure", *doc);
    EXPECT_EQ(board->GetCurrentConfiguration(), (CConfigDescriptor{3007, 4310, 3010, 400, 0, 1, 2}));
  }
  {
    // Three spans with side panels and their frame: the load switch across
    // the first boundary interrupts its upright, whose lower piece stands on
    // a crossbar; the meter across the second lets its upright pass. Each
    // hangs on the upright at its left edge.
    auto doc = Project();
    CSymbolConfigZelvor* board = Board(*doc, doc->GetLayout()->GetRoot(), "ZELVORN-3");
    AddDevice(*doc, *board, "QBRYT2F", "ZN-BRYTER2F", 200, 5200);  // span 0, steps 4 and 5
    AddDevice(*doc, *board, "QMAAL2F", "ZN-MAALER2F", 2700, 2200);  // span 1, steps 8 and 9
    Answers({{kOk}});
    Mount("three spans with side panels and their frame", *doc);
    EXPECT_EQ(board->GetSpans(), 3);
  }
  {
    // The first configuration on the left (ZN-1F400-I0); on the right the
    // two-span one nearest it, ZN-2F400-I1, its plinth moved to none. The
    // device at the right end of its rail makes the right one two spans.
    auto doc = Project();
    CSymbolConfigZelvor* left = Board(*doc, doc->GetLayout()->GetRoot(), "ZELVORN-1");
    AddDevice(*doc, *left, 300, 2000);
    CSymbolConfigZelvor* right = Board(*doc, left, "ZELVORN-2", kBeside, 0);
    AddDevice(*doc, *right, 4700, 2000);
    std::string number;
    Answers({{kOk},
             {[&number](HWND dialog) {
                number = ItemText(dialog, kNumber);
                const std::string path = tvtest::Folder("png") + "/zelvor_coupled_envelope.png";
                EXPECT_TRUE(tv::SaveDialogPng(dialog, path));
                tvtest::KeepForReview(path);
              },
              kOk}});
    Mount("two side by side", *doc);
    EXPECT_EQ(number, "Skap 2");
    EXPECT_EQ(std::make_pair(left->GetSteps(), right->GetSteps()), std::make_pair(10L, 10L));
    EXPECT_EQ(right->GetSpans(), 2);
  }
  {
    // Depth 250 for the stack, where only the enclosure without a door is
    // offered: ZN-2F250-I0 below, and above it too. The class clicked again
    // offers the doors of the new depth.
    auto doc = Project();
    CSymbolConfigZelvor* lower = Board(*doc, doc->GetLayout()->GetRoot(), "ZELVORN-2");
    AddDevice(*doc, *lower, 4700, 2000);
    CSymbolConfigZelvor* upper = Board(*doc, lower, "ZELVORN-2", 0, kAbove);
    Answers({{kNextDepth, Click(kClass1), kOk}, {kOk}});
    Mount("two stacked", *doc);
    EXPECT_EQ(std::make_pair(lower->GetSpans(), upper->GetSpans()), std::make_pair(2L, 2L));
    EXPECT_EQ(upper->GetDepth(), 250);
  }
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) EXPECT_FALSE(shown.unattended) << shown.caption;

  ExpectStoredDump("zelvor-mounting.txt", dump_.str());
}

// A modular device is narrower than a span: it would take no cell of the
// enclosure's grid, and the frame, which carries a Zelvor cabinet's
// devices, would leave it out of the bill. The enclosure refuses it and
// says why; a kit fills whole cells, takes the device on its rail and
// brings it into the bill with itself.
TEST_F(ZelvorMountingProjects, AModularDeviceGoesOnAKitsRailAndIsBilledWithTheKit) {
  auto doc = Project();
  CSymbolWorksheet* root = doc->GetLayout()->GetRoot();
  CRect edit;
  root->GetEditZone(&edit);
  edit.NormalizeRect();
  CSymbolConfigZelvor* board = Board(*doc, root, "ZELVORN-1", edit.left + 1000, edit.top + 1000);
  const auto onSheet = [board](int x, int y) {
    POINT at{0, 0};
    board->LocalToAbsolute(&at, x, y);
    return CPoint(at);
  };
  const auto place = [&](CSymbol* symbol, CPoint wanted, CSymbolParent** parent, POINT* at) {
    return root->FindPlace(symbol, wanted.x, wanted.y, parent, at, 600);
  };
  CSymbolParent* parent = nullptr;
  POINT at{0, 0};

  auto* alone = new CSymbol("QDISJ1M", "Q60C16-1", "Quenor", nullptr);
  alone->LoadFromLibrary();
  EXPECT_TRUE(board->TakesNoCell(alone));
  EXPECT_FALSE(place(alone, onSheet(300, 4000), &parent, &at)) << "on the enclosure's own rail";
  const std::string why = root->GetRefusalText(alone, onSheet(300, 4000).x, onSheet(300, 4000).y).GetString();
  EXPECT_NE(why.find("byggesett"), std::string::npos) << why;
  EXPECT_EQ(why.rfind("Q60C16-1", 0), 0u) << why;
  delete alone;

  auto* kit = new CSymbolParent("ZNSETT1", "ZN-SETT1", "Quenor", nullptr);
  kit->LoadFromLibrary();
  kit->SetLabel("S1");
  EXPECT_FALSE(board->TakesNoCell(kit));
  ASSERT_TRUE(place(kit, onSheet(100, 7400), &parent, &at)) << "the kit at the enclosure's top";
  EXPECT_EQ(parent, board);
  EXPECT_EQ(CPoint(at), CPoint(0, 7500)) << "on the first span's kit zone, at a step";
  doc->PlaceSymbol(parent, kit, at.x, at.y, 0);

  for (int x : {300, 700}) {
    auto* breaker = new CSymbol("QDISJ1M", "Q60C16-1", "Quenor", nullptr);
    breaker->LoadFromLibrary();
    breaker->SetLabel(x == 300 ? "F1" : "F2");
    ASSERT_TRUE(place(breaker, onSheet(x, 6050), &parent, &at)) << x;
    EXPECT_EQ(parent, kit) << x;
    doc->PlaceSymbol(parent, breaker, at.x, at.y, 0);
  }

  // Beside the cabinet, on the free sheet, a breaker is a loose article:
  // taken, and billed with the rest.
  auto* loose = new CSymbol("QDISJ1M", "Q60C16-1", "Quenor", nullptr);
  loose->LoadFromLibrary();
  loose->SetLabel("F3");
  ASSERT_TRUE(place(loose, onSheet(6000, 4000), &parent, &at)) << "beside the cabinet";
  EXPECT_EQ(parent, root);
  EXPECT_NE(std::string(root->GetPlaceText(loose, parent)).find("løst"), std::string::npos);
  doc->PlaceSymbol(parent, loose, at.x, at.y, 0);

  Answers({{kOk}});
  tv::ResetMessageBoxes();
  doc->Mount();
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{});
  doc->FillBillOfMaterials();
  const std::map<std::string, int> bill = BillLines(*doc);
  EXPECT_EQ(bill.count("ZN-SETT1") ? bill.at("ZN-SETT1") : 0, 1);
  EXPECT_EQ(bill.count("Q60C16-1") ? bill.at("Q60C16-1") : 0, 3);
}

}  // namespace plannertest::zelvormounting
