// Mounting sample Zelvor projects through the layout, on the sample library
// and catalogue, with the envelope dialog answered as a user answers it:
// one enclosure, two side by side, two stacked. Their record trees are
// compared, as text, with the stored zelvor-mounting.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MountTestSupport.h"
#include "SymbolTestSupport.h"
#include "configurators/SymbolConfigZelvor.h"
#include "configurators/TovrenEnvelopeDlg1.h"
#include "layout/MountArbolin.h"
#include "layout/MountFacts.h"
#include "controls/DialogDriver.h"
#include "testsupport/ReviewCopy.h"
#include "windows/DialogEntries.h"

namespace plannertest::zelvormounting {

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";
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

class ZelvorMountingProjects : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
    CTovrenEnvelopeDlg1::ResetCounter();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    SampleSymbols::TearDown();
  }

  static CSymbolConfigZelvor* Board(const char* vignette) {
    auto* board = new CSymbolConfigZelvor(vignette, "", "Quenor");
    board->LoadFromLibrary();
    return board;
  }
  // A device on the board's rail, its hook at (x, y).
  static void AddDevice(CSymbolParent& board, int x, int y) {
    CSymbol* device = Device("Q60C16-1");
    device->LoadFromLibrary();
    board.AddChild(device, x, y);
  }
  // The dialogs of the enclosures, in the order they open: each a list of
  // answers, the last of which ends it.
  void Answers(const std::vector<std::vector<Answer>>& dialogs) {
    QueueWiringAnswer();
    for (const auto& answers : dialogs)
      for (const Answer& answer : answers) tv::QueueDialogAction(kEnvelope, answer);
  }
  // The project mounted, under a heading of its own.
  void Mount(const char* title, MountLayout& project) {
    std::unique_ptr<CMountingInfo> root;
    try {
      root = project.Mount();
    } catch (const XException& e) {
      FAIL() << title << ": " << e.GetMessage() << " (" << e.GetFile() << " " << e.GetLine() << ")";
    }
    ASSERT_NE(root, nullptr) << title;
    dump_ << "# " << title << "\n";
    RecordLines(*root, 0, dump_);
    // The cabinet's dimensions: boards beside add their widths, stacked
    // ones their heights.
    CMountFacts facts;
    dump_ << CMountArbolin::DimensionsText(root.get(), TRUE, facts).GetString() << "\n";
  }

  std::ostringstream dump_;
};

TEST_F(ZelvorMountingProjects, TheRecordTreesOfOneTwoBesideAndTwoStackedAreTheStoredOnes) {
  {
    // The full door with the 150 mm plinth: ZN-1F400-I1.
    MountLayout project;
    CSymbolConfigZelvor* board = project.Add(Board("ZELVORN-1"));
    AddDevice(*board, 300, 6000);
    Answers({{Click(kFullDoor), Click(kPlinth150), kOk}});
    Mount("one enclosure", project);
    EXPECT_EQ(board->GetCurrentConfiguration(), (CConfigDescriptor{3007, 4310, 3010, 400, 0, 1, 2}));
  }
  {
    // The first configuration on the left (ZN-1F400-I0); on the right the
    // two-span one nearest it, ZN-2F400-I1, its plinth moved to none. The
    // device at the right end of its rail makes the right one two spans.
    MountLayout project;
    CSymbolConfigZelvor* left = project.Add(Board("ZELVORN-1"));
    AddDevice(*left, 300, 2000);
    CSymbolConfigZelvor* right = Board("ZELVORN-2");
    left->AddChild(right, kBeside, 0);
    AddDevice(*right, 4700, 2000);
    std::string number;
    Answers({{kOk},
             {[&number](HWND dialog) {
                number = ItemText(dialog, kNumber);
                const std::string path = tvtest::Folder("png") + "/zelvor_coupled_envelope.png";
                EXPECT_TRUE(tv::SaveDialogPng(dialog, path));
                tvtest::KeepForReview(path);
              },
              kOk}});
    Mount("two side by side", project);
    EXPECT_EQ(number, "Skap 2");
    EXPECT_EQ(std::make_pair(left->GetSteps(), right->GetSteps()), std::make_pair(10L, 10L));
    EXPECT_EQ(right->GetSpans(), 2);
  }
  {
    // Depth 250 for the stack, where only the enclosure without a door is
    // offered: ZN-2F250-I0 below, and above it too. The class clicked again
    // offers the doors of the new depth.
    MountLayout project;
    CSymbolConfigZelvor* lower = project.Add(Board("ZELVORN-2"));
    AddDevice(*lower, 4700, 2000);
    CSymbolConfigZelvor* upper = Board("ZELVORN-2");
    lower->AddChild(upper, 0, kAbove);
    Answers({{kNextDepth, Click(kClass1), kOk}, {kOk}});
    Mount("two stacked", project);
    EXPECT_EQ(std::make_pair(lower->GetSpans(), upper->GetSpans()), std::make_pair(2L, 2L));
    EXPECT_EQ(upper->GetDepth(), 250);
  }
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) EXPECT_FALSE(shown.unattended) << shown.caption;

  const std::string stored = tvtest::TestData("planner") + "/zelvor-mounting.txt";
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1')
    WriteFile(stored, dump_.str());
  EXPECT_EQ(dump_.str(), ReadText(stored));
}

}  // namespace plannertest::zelvormounting
