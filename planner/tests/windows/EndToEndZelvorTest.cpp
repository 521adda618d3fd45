// The Zelvor N range from a new user's first project to the project opened
// again, on a copy of the sample installation: three breakers from the
// "Vern" tablet on the one-field board's rail, a text beside the board,
// the bill with an auxiliary contact for the three-pole breaker, prints,
// mail, the spreadsheet, the preview and the saved files read back.
#include <gtest/gtest.h>

#include <sstream>

#include "../RecordDump.h"
#include "EndToEnd.h"
#include "document/TovrenDoc.h"

namespace plannertest::endtoend {
namespace {

SRange ZelvorN() {
  SRange range;
  range.family = "Zelvor N";
  range.project = "Tavle Zelvor";
  range.zelvorHs = 0;
  range.devices = {{"Vern", 0, "Q60C10-1", {500, kOnRail}},
                   {"Vern", 15, "QR40-2-30", {900, kOnRail}},
                   {"Vern", 9, "Q60C16-3", {500, 5500}}};
  range.text = "Hovedtavle 1. etasje";
  range.textAt = {4500, 1500};
  range.mountingAnswers = WiringAnswers(1, 1);
  range.mountingAnswers.push_back(EnvelopeOk());
  range.accessory = {"ZN-1F400-I0", "ZN-KABELPL", 1};
  return range;
}

class EndToEndZelvor : public CEndToEnd {
 protected:
  EndToEndZelvor() : CEndToEnd(ZelvorN()) {}
};

TEST_F(EndToEndZelvor, ANewProjectFromTheTabletsToItsFilesAndBack) {
  ASSERT_NO_FATAL_FAILURE(StartNewProject());
  ASSERT_NO_FATAL_FAILURE(PlaceDevices());
  ASSERT_NO_FATAL_FAILURE(AddText());
  ASSERT_NO_FATAL_FAILURE(OpenBillOfMaterials());
  ASSERT_NO_FATAL_FAILURE(PrintWorksheet());
  ASSERT_NO_FATAL_FAILURE(ShowPreview());
  ASSERT_NO_FATAL_FAILURE(SaveProject());
  ASSERT_NO_FATAL_FAILURE(CloseAndReopen());
  ASSERT_NO_FATAL_FAILURE(ReadProducts());
  // The breakers are narrower than a span: they take no cell of the
  // board's grid, and the frame, through which a Zelvor cabinet's devices
  // are mounted, does not carry them.
  for (const char* reference : {"Q60C10-1", "QR40-2-30", "Q60C16-3"}) EXPECT_EQ(bill_.count(reference), 0u) << reference;
  std::ostringstream bill;
  for (const auto& [reference, count] : bill_) bill << reference << " x" << count << "\n";
  ExpectStoredDump("e2e-zelvor-n.txt", dump_ + "bill:\n" + bill.str());
}

}  // namespace
}  // namespace plannertest::endtoend
