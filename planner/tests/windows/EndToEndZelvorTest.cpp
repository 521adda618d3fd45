// The Zelvor N range from a new user's first project to the project opened
// again, on a copy of the sample installation: a kit from the "Byggesett"
// tablet at the top of the one-field board and three devices from the
// "Vern" tablet on the kit's rail, a text beside the board,
// the bill with an auxiliary contact for the three-pole breaker, prints,
// mail, the spreadsheet, the preview and the saved files read back.
#include <gtest/gtest.h>

#include <sstream>

#include "../RecordDump.h"
#include "../SymbolTestSupport.h"
#include "EndToEnd.h"
#include "document/TovrenDoc.h"

namespace plannertest::endtoend {
namespace {

SRange ZelvorN() {
  SRange range;
  range.family = "Zelvor N";
  range.project = "Tavle Zelvor";
  range.zelvorHs = 0;
  // The kit takes the first span's top four steps; its rail lies 1500
  // below its top.
  range.devices = {{"Byggesett", 0, "ZN-SETT1", {100, 7400}},
                   {"Vern", 0, "Q60C10-1", {150, 6000}},
                   {"Vern", 15, "QR40-2-30", {550, 6000}},
                   {"Vern", 9, "Q60C16-3", {1300, 6000}}};
  range.busbarSet = SBusbarSet{"500", "<= 25 kA", {600, 1500}, {0, 600}};
  range.text = "Hovedtavle 1. etasje";
  range.textAt = {4500, 1500};
  range.mountingAnswers = WiringAnswers(1, 1);
  range.mountingAnswers.push_back(EnvelopeOk());
  range.accessory = {"ZN-1F400-I0", "ZN-KABELPL", 1};
  // Not yet: the layout tree draws the uprights and crossbars (fixed
  // symbols, turned where the layout stretches them) and the busbar
  // assembly beside and above the cabinet.
  range.layoutInsideCabinet = false;
  return range;
}

// Zelvor S: the same work on its one-field board, without a busbar set.
SRange ZelvorS() {
  SRange range = ZelvorN();
  range.family = "Zelvor S";
  range.project = "Tavle Zelvor S";
  range.busbarSet.reset();
  range.accessory = {"ZS-1F400-I0", "ZN-KABELPL", 1};
  return range;
}

class EndToEndZelvor : public CEndToEnd {
 protected:
  EndToEndZelvor() : CEndToEnd(ZelvorN()) {}
};

TEST_F(EndToEndZelvor, ANewProjectFromTheTabletsToItsFilesAndBack) {
  ASSERT_NO_FATAL_FAILURE(WorkAsANewUser());
  // The frame carries the kit, the kit the devices on its rail: every one
  // of them is a line of the bill.
  for (const char* reference : {"ZN-SETT1", "Q60C10-1", "QR40-2-30", "Q60C16-3"})
    EXPECT_EQ(bill_.count(reference), 1u) << reference;
  EXPECT_EQ(layoutTree_.dimensions, "H\xF8yde 800 mm, Bredde 250 mm, Dybde 400 mm");
  // The enclosure's label in Windows-1252 in the file, read back as such.
  EXPECT_NE(ReadText(Products().txt).find("uten d\xF8r\tQuenor"), std::string::npos);
  EXPECT_NE(txtReport_.find("ZN-1F400-I0 1 Quenor Zelvor N skap 1 felt, dybde 400, klasse I, uten d\xC3\xB8r\n"),
            std::string::npos)
      << txtReport_;
  std::ostringstream bill;
  for (const auto& [reference, count] : bill_) bill << reference << " x" << count << "\n";
  ExpectStoredDump("e2e-zelvor-n.txt", dump_ + "bill:\n" + bill.str());
}

}  // namespace
}  // namespace plannertest::endtoend

namespace plannertest::endtoend {
namespace {

class EndToEndZelvorS : public CEndToEnd {
 protected:
  EndToEndZelvorS() : CEndToEnd(ZelvorS()) {}
};

TEST_F(EndToEndZelvorS, ANewProjectFromTheTabletsToItsFilesAndBack) {
  ASSERT_NO_FATAL_FAILURE(WorkAsANewUser());
  for (const char* reference : {"ZN-SETT1", "Q60C10-1", "QR40-2-30", "Q60C16-3"})
    EXPECT_EQ(bill_.count(reference), 1u) << reference;
}

}  // namespace
}  // namespace plannertest::endtoend
