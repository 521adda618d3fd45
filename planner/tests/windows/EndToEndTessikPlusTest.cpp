// The Tessik Plus range from a new user's first project to the project
// opened again, on a copy of the sample installation: three breakers from
// the "Vern" tablet on the enclosure's rails, a load switch on crossbars
// from the "Tessik" tablet, the range's busbar set lying in the depth, a
// text, the lower cable entry closed in the envelope dialog, the bill with
// the cover plate added to the enclosure's line, prints, mail, the
// spreadsheet, the preview and the saved files read back.
#include <gtest/gtest.h>

#include "../RecordDump.h"
#include "../../resources/TovrenIds.h"
#include "EndToEnd.h"
#include "configurators/SymbolConfigTessikIP5.h"

namespace plannertest::endtoend {
namespace {

// The lower entry closed, as the user ticks it where it is not ticked yet
// (the dialog proposes the last choice again).
SAnswer LowerEntryClosed() {
  return {"Utvalg av skapegenskaper", [](HWND dialog) {
            if (SendDlgItemMessage(dialog, IDC_TOVREN_ENVELOPE_LOWER_CLOSED, BM_GETCHECK, 0, 0) != BST_CHECKED)
              tv::ClickControl(dialog, IDC_TOVREN_ENVELOPE_LOWER_CLOSED);
          }};
}

SRange TessikPlus() {
  SRange range;
  range.family = "Tessik Plus";
  range.project = "Tavle Plus";
  range.devices = {{"Vern", 0, "Q60C10-1", {500, kOnRail}},
                   {"Vern", 15, "QR40-2-30", {900, kOnRail}},
                   {"Vern", 9, "Q60C16-3", {500, 6000}},
                   {"Tessik", 0, "TS-LAST63", {3000, 6200}}};
  range.busbarSet = SBusbarSet{"600", "<= 25 kA", {1700, 1200}, {0, 600}};
  range.text = "Fordeling lager";
  range.textAt = {4000, 7000};
  range.drawnInRows = true;
  range.mountingAnswers = WiringAnswers(1, 1);
  // The click is handled before the OK.
  range.mountingAnswers.push_back(LowerEntryClosed());
  range.mountingAnswers.push_back(EnvelopeOk());
  range.accessory = {"TSP-6032-600", "TSP-DEKKPL", 1};
  return range;
}

class EndToEndTessikPlus : public CEndToEnd {
 protected:
  EndToEndTessikPlus() : CEndToEnd(TessikPlus()) {}
};

TEST_F(EndToEndTessikPlus, ANewProjectFromTheTabletsToItsFilesAndBack) {
  ASSERT_NO_FATAL_FAILURE(WorkAsANewUser());
  EXPECT_NE(dynamic_cast<CSymbolConfigTessikPlus*>(Board()), nullptr);
  EXPECT_STREQ(Board()->GetSymbolName(), "TESSIKPL");
  // Bars in the depth: the enclosure's configuration is the one for that
  // mounting. The closed
  // lower entry is the configurator's bottom plate; the side panels are
  // the enclosure's own.
  EXPECT_EQ(bill_["ZN-HOLD250"], 2);
  EXPECT_EQ(bill_["TSP-BUNNPL"], 1);
  EXPECT_EQ(bill_.count("TSP-BUNNPLA"), 0u);
  EXPECT_EQ(bill_["TSP-SIDE"], 2);
  // The load switch's crossbars, above and below it.
  EXPECT_EQ(bill_["TSP-TRAV500"], 4);
  // The mechanism hangs in the panel where the worksheet has its hook
  // (1700, 1200; the library's units are half the worksheet's): on the
  // plate's column 6 at step 28, not on the first column nor counted from
  // the plate's rail.
  EXPECT_NE(dump_.find("TSP-MEK zone 6 at 28,"), std::string::npos) << dump_;
  EXPECT_NE(layoutTree_.lines.find("TSMEK TSP-MEK at 850,600\n"), std::string::npos) << layoutTree_.lines;
  EXPECT_EQ(layoutTree_.dimensions, "H\xf8yde 800 mm, Bredde 600 mm, Dybde 600 mm");
  ExpectStoredDump("e2e-tessik-plus.txt", RunLines());
}

}  // namespace
}  // namespace plannertest::endtoend
