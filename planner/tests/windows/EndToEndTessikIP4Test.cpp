// The Tessik IP4 range from a new user's first project to the project
// opened again, on a copy of the sample installation: a breaker from the
// "Vern" tablet and a terminal from "Klemmer" on the enclosure's rail, a
// text beside it, the bill mounted with the plinth part chosen in the
// envelope dialog and an auxiliary contact added for the breaker, prints,
// mail, the spreadsheet, the preview and the saved files read back. The
// range has no busbar set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../ProjectFileTestSupport.h"
#include "../RecordDump.h"
#include "../../resources/TovrenIds.h"
#include "CommandState.h"
#include "DrawnInside.h"
#include "EndToEnd.h"
#include "app/TovrenMainFrame.h"
#include "app/XException.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "document/TovrenDoc.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolParent.h"
#include "tabulon/BitmapTablet.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenView.h"

namespace plannertest::endtoend {
namespace {

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";
constexpr int kUpperPart = 27076, kPlinthPart = 27077, kFullDoor = 27086, kTransparentDoor = 27087;

// The part each envelope dialog proposed when it opened, in order.
std::vector<std::string> proposedParts;

SRange TessikIP4() {
  SRange range;
  range.family = "Tessik IP4";
  range.project = "Tavle Tessik";
  range.bodies = 2;  // an upper part over a lower one
  range.devices = {{"Vern", 0, "Q60C10-1", {400, kOnRail}}, {"Klemmer", 0, "QT4", {1600, kOnRail}}};
  range.text = "Underfordeling kjeller";
  range.textAt = {6600, 1500};
  // The devices hang twenty steps down: a cabinet of two parts, for which
  // the sample has no door; the plinth part is chosen.
  range.mountingAnswers = WiringAnswers(1, 1);
  range.mountingAnswers.push_back({kEnvelope, [](HWND dialog) {
                                     const bool upper =
                                         ::SendDlgItemMessage(dialog, kUpperPart, BM_GETCHECK, 0, 0) == BST_CHECKED;
                                     proposedParts.push_back(upper ? "upper" : "plinth");
                                     EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kFullDoor)));
                                     EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kTransparentDoor)));
                                     tv::ClickControl(dialog, kPlinthPart);
                                   }});
  range.mountingAnswers.push_back(EnvelopeOk());
  range.accessory = {"Q60C10-1", "QH11", 1};
  return range;
}

class EndToEndTessikIP4 : public CEndToEnd {
 protected:
  EndToEndTessikIP4() : CEndToEnd(TessikIP4()) { proposedParts.clear(); }
};

TEST_F(EndToEndTessikIP4, ANewProjectFromTheTabletsToItsFilesAndBack) {
  ASSERT_NO_FATAL_FAILURE(StartNewProject());
  ASSERT_NE(dynamic_cast<CSymbolConfigTessikIP4New*>(Board()), nullptr) << "the range's configurator";
  EXPECT_EQ(Doc()->GetSystemType(), 260);
  ASSERT_NO_FATAL_FAILURE(PlaceDevices());
  EXPECT_FALSE(CommandStateOf(AfxGetMainWnd(), ID_TOVREN_BUSBAR_SET).enabled) << "no busbar set in this range";
  ASSERT_NO_FATAL_FAILURE(AddText());
  ASSERT_NO_FATAL_FAILURE(OpenBillOfMaterials());
  EXPECT_EQ(static_cast<CSymbolConfigTessikIP4New*>(Board())->GetChoice(), (CConfigDescriptorTessikIP4{1, 0}));
  ASSERT_NO_FATAL_FAILURE(PrintWorksheet());
  ASSERT_NO_FATAL_FAILURE(ShowPreview());
  ASSERT_NO_FATAL_FAILURE(SaveProject());
  ASSERT_NO_FATAL_FAILURE(CloseAndReopen());
  ASSERT_NO_FATAL_FAILURE(ReadProducts());
  // The choice is not kept in the project: opened again, the enclosure's
  // dialog proposes the first configuration once more.
  EXPECT_EQ(proposedParts, (std::vector<std::string>{"upper", "upper"}));
  // Unlike a Zelvor frame, the enclosure carries the devices itself: the
  // breaker and the terminal are lines of the bill. An upper part of 12
  // steps stands on a lower one of 8, each with its pack of side panels,
  // the plinth part's junction duct over both.
  for (const char* reference : {"Q60C10-1", "QT4", "QH11", "TS-600-12", "TS-600-8", "TS-600-40"})
    EXPECT_EQ(bill_.count(reference), 1u) << reference;
  const SLayoutTreeFile tree = ReadLayoutTree(Products().vis);
  EXPECT_EQ(tree.dimensions, "H\xF8yde 675 mm, Bredde 600 mm, Dybde 250 mm");
  std::ostringstream bill;
  for (const auto& [reference, count] : bill_) bill << reference << " x" << count << "\n";
  ExpectStoredDump("e2e-tessik-ip4.txt", dump_ + "bill:\n" + bill.str());
}

// Door modules carried onto the enclosure by the drag a tablet's picture
// starts, as on the screen: one on the top rail let go 15 mm right of the
// plate's first column, one on the segmented rail with its upper edge ten
// steps below the board's (the configurator counts the steps from that
// edge). Each lands on the plate's first column, on the plate as wide as
// it; the mounting sizes the enclosure to the twelve steps they reach and
// takes them as its top and bottom door modules, with the door of the
// eight steps between. Saved, the layout tree through the viewer's DXF
// export draws each module as far along the enclosure as the worksheet
// has it.
class DoorModules : public CEndToEnd {
 protected:
  DoorModules() : CEndToEnd(TessikIP4()) {}
  // The board's segmented rail (the plate's grid), or its top rail (the
  // line across above it; the board's own zone is a point).
  CRect Zone(bool plate) const {
    const CAttrZoneArray& zones = Board()->GetZones();
    for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
      CRect zone = zones[i]->GetRect();
      zone.NormalizeRect();
      if (zone.Width() > 0 && (zone.Height() > 0) == plate) return zone;
    }
    ADD_FAILURE() << "the board has no " << (plate ? "segmented" : "top") << " rail";
    return CRect(0, 0, 0, 0);
  }
  // A door module let go with its upper edge (its hook) at that height of
  // the board, `along` right of the plate's first column; where it lands.
  CSymbol* Drop(long top, long along, CPoint* pPlace) {
    SPanelDragInfo record;
    record.csInfo = "Quenor,TS-MODDOR,TSMODDOR,,0";
    App().GetMainFrame()->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &record, nullptr);
    auto* drag = dynamic_cast<CTovrenCursorDrag*>(View()->GetCurentCursor());
    EXPECT_NE(drag, nullptr);
    if (!drag) return nullptr;
    CSymbol* module = drag->GetLeader();
    CRect extent;
    module->GetRect(&extent, 0xFFFFFFFF);
    *pPlace = CPoint(Zone(true).left, top - extent.bottom);
    CarryAndDrop(drag, OnSheet(*pPlace + CPoint(along, 0)));
    return module;
  }
};

TEST_F(DoorModules, DoorModulesDroppedOnTheRailsAreTheEnclosuresTopAndBottomModules) {
  ASSERT_NO_FATAL_FAILURE(StartNewProject());
  auto* board = dynamic_cast<CSymbolConfigTessikIP4New*>(Board());
  ASSERT_NE(board, nullptr);
  CRect own;
  board->GetRect(&own, 0xFFFFFFFF);
  constexpr long kStep = 250;
  CPoint below, above;
  CSymbol* bottom = Drop(own.bottom - 10 * kStep, 0, &below);
  CSymbol* top = Drop(Zone(false).bottom, 150, &above);
  ASSERT_TRUE(bottom && top);
  for (CSymbol* module : {bottom, top}) EXPECT_EQ(module->GetParent(), board);
  // Each on the plate's first column of its rail, the top one 15 mm left
  // of where the pointer let it go.
  EXPECT_EQ(bottom->GetPosition(), below);
  EXPECT_EQ(top->GetPosition(), above);

  for (const SAnswer& answer : WiringAnswers(1, 1)) tv::QueueDialogAction(answer.caption, answer.action);
  tv::QueueDialogAction(EnvelopeOk().caption, EnvelopeOk().action);
  std::unique_ptr<CMountingInfo> mounted;
  try {
    mounted.reset(Doc()->GetLayout()->Mount());
  } catch (const XMount& e) {
    FAIL() << "the mounting refuses: " << e.GetMessage();
  }
  ASSERT_NE(mounted, nullptr);
  EXPECT_EQ(board->GetSteps(), 12);
  EXPECT_EQ(board->FindBottomDoorModule(), bottom);
  EXPECT_EQ(board->FindTopDoorModule(), top);
  std::ostringstream records;
  RecordLines(*mounted, 0, records);
  const std::string dump = records.str();
  size_t modules = 0;
  for (size_t at = dump.find("TS-MODDOR"); at != std::string::npos; at = dump.find("TS-MODDOR", at + 1)) ++modules;
  EXPECT_EQ(modules, 2u) << dump;
  EXPECT_NE(dump.find("TS-DOR-8"), std::string::npos) << dump;

  // The layout tree's DXF: each module's drawing (an insert with its
  // reference, as wide as the plate) as far from the enclosure's left and
  // right edges, a share of its width, as the one let go on the top rail
  // on the worksheet.
  for (const SAnswer& answer : WiringAnswers(1, 1)) tv::QueueDialogAction(answer.caption, answer.action);
  tv::QueueDialogAction(EnvelopeOk().caption, EnvelopeOk().action);
  Doc()->Mount();
  ASSERT_NE(Doc()->GetMountingInfo(), nullptr);
  const std::string qtv = tvtest::Folder("door-modules") + "/Dorer.qtv";
  ASSERT_TRUE(Doc()->DoSave(qtv.c_str(), TRUE));
  const std::string base = qtv.substr(0, qtv.size() - 4);
  const std::string exported = ExportDxf(base + ".vis", base + ".dxf");
  ASSERT_TRUE(std::filesystem::exists(base + ".dxf")) << exported;
  const drawninside::SDxfInserts inserts = drawninside::DxfInserts(base + ".dxf");
  ASSERT_FALSE(inserts.outermostBoxes.empty()) << inserts.report;
  const drawninside::SDrawnBox& body = inserts.outermostBoxes.front();
  const double width = body.right - body.left;
  size_t drawn = 0;
  for (const drawninside::SDrawnBox& box : inserts.labelled) {
    if (!box.Carries("TS-MODDOR") || box.right - box.left < width / 2) continue;
    ++drawn;
    CRect extent;
    top->GetRect(&extent, 0xFFFFFFFF);
    extent.OffsetRect(top->GetPosition());
    EXPECT_NEAR((box.left - body.left) / width, double(extent.left - own.left) / own.Width(), 0.002)
        << inserts.report;
    EXPECT_NEAR((body.right - box.right) / width, double(own.right - extent.right) / own.Width(), 0.002)
        << inserts.report;
  }
  EXPECT_EQ(drawn, 2u) << inserts.report;
}

}  // namespace
}  // namespace plannertest::endtoend
