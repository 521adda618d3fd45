// The Tessik IP5 range from a new user's first project to the project
// opened again, on a copy of the sample installation: three breakers from
// the "Vern" tablet on the enclosure's rails, a load switch on crossbars
// from the "Tessik" tablet, the range's busbar set on the wall mechanism,
// a text, the bill with the joint set added to the enclosure's line,
// prints, mail, the spreadsheet, the preview and the saved files read back.
#include <gtest/gtest.h>

#include "../RecordDump.h"
#include "EndToEnd.h"
#include "configurators/SymbolConfigTessikIP5.h"

namespace plannertest::endtoend {
namespace {

SRange TessikIP5() {
  SRange range;
  range.family = "Tessik IP5";
  range.project = "Tavle IP5";
  range.devices = {{"Vern", 0, "Q60C10-1", {500, kOnRail}},
                   {"Vern", 15, "QR40-2-30", {900, kOnRail}},
                   {"Vern", 9, "Q60C16-3", {500, 6000}},
                   {"Tessik", 0, "TS-LAST63", {3000, 6200}}};
  // The mechanism's hook on a step of the segmented rail, below the
  // breakers; the bars on its bar zone.
  range.busbarSet = SBusbarSet{"600", "<= 25 kA", {1700, 1200}, {0, 600}};
  range.text = "Underfordeling verksted";
  range.textAt = {4000, 7000};
  range.drawnInRows = true;
  range.mountingAnswers = WiringAnswers(1, 1);
  range.mountingAnswers.push_back(EnvelopeOk());
  range.accessory = {"TS5-6032-250", "TS-JOINT", 1};
  return range;
}

class EndToEndTessikIP5 : public CEndToEnd {
 protected:
  EndToEndTessikIP5() : CEndToEnd(TessikIP5()) {}
};

TEST_F(EndToEndTessikIP5, ANewProjectFromTheTabletsToItsFilesAndBack) {
  ASSERT_NO_FATAL_FAILURE(WorkAsANewUser());
  EXPECT_NE(dynamic_cast<CSymbolConfigTessikIP5*>(Board()), nullptr);
  EXPECT_STREQ(Board()->GetSymbolName(), "TESSIKIP5");
  // The wall mechanism was found on the plate's grid and hangs in the
  // layout tree's panel on the column and at the step of its hook; it is a
  // group of its two wall holders, which the bill lists in its place.
  EXPECT_NE(dump_.find("TS5-MEK zone 6 at 28,"), std::string::npos) << dump_;
  EXPECT_EQ(bill_.count("TS5-MEK"), 0u);
  EXPECT_EQ(bill_["TS5-SKH"], 2);
  // The load switch hangs on crossbars above and below it, sold by two:
  // each pair shares its item number.
  EXPECT_EQ(bill_["TS5-TRAV150"], 4);
  EXPECT_NE(dump_.find("TS5-TRAV150 zone 0 at 8,0 turn 0 #7 x1\n  TS5-TRAV150 zone 1 at 8,0 turn 0 #7 x1\n"),
            std::string::npos)
      << dump_;
  // The wall mechanism hangs where the worksheet has its hook (1700,
  // 1200, half that in the library's units), not centred on the plate.
  EXPECT_NE(layoutTree_.lines.find("TSMEKG TS5-MEK at 850,600\n"), std::string::npos) << layoutTree_.lines;
  EXPECT_EQ(layoutTree_.dimensions, "H\xf8yde 800 mm, Bredde 600 mm, Dybde 250 mm");
  ExpectStoredDump("e2e-tessik-ip5.txt", RunLines());
}

}  // namespace
}  // namespace plannertest::endtoend
