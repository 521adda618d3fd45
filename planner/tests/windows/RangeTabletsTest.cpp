// Every picture of every tablet a range offers, on a copy of the sample
// installation: for each picture a new project of the range, the picture
// dropped from its tablet on the first place the cabinet offers it (its
// rows scanned from the top down, each from the left, as the drag tool
// searches), the project mounted with the range's dialogs answered, and
// the picture's article found in the bill and in the mount-info list; or,
// when the cabinet offers it no place, the drag refused with the reason in
// the status bar and a release that drops nothing. A second symbol of a
// picture (a set's comb busbar) is placed the same way when the cabinet
// takes it.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../PlannerTestSupport.h"
#include "../ProjectFileTestSupport.h"
#include "EndToEnd.h"
#include "app/TovrenMainFrame.h"
#include "document/TovrenDoc.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonConfig.h"
#include "tovreninterface/TovrenInterface.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenView.h"

namespace plannertest::endtoend {
namespace {

constexpr int kZelvorSystem = 4;
constexpr int kZelvorSearch = 600, kOtherSearch = 240;
// The scan's step over the enclosure, in worksheet units.
constexpr int kScanStep = 125;

bool Inside(const CSymbol* symbol, const CSymbol* board) {
  while (symbol && symbol != board) symbol = symbol->GetParent();
  return symbol == board;
}

// The first record of that reference in the tree below the record.
const CMountingInfo* Find(const CMountingInfo& record, const std::string& reference) {
  for (POSITION pos = record.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo* child = record.GetChildren().GetNext(pos);
    if (child->GetReferenceName() == reference.c_str()) return child;
    if (const CMountingInfo* found = Find(*child, reference)) return found;
  }
  return nullptr;
}

SRange Range(const char* family, int zelvorHs) {
  SRange range;
  range.family = family;
  range.project = "Tavle";
  range.zelvorHs = zelvorHs;
  range.mountingAnswers = WiringAnswers(1, 1);
  range.mountingAnswers.push_back(EnvelopeOk());
  return range;
}

class CRangeTablets : public CEndToEnd {
 protected:
  explicit CRangeTablets(SRange range) : CEndToEnd(std::move(range)) {}

  CTovrenCursorDrag* TopDrag() const { return dynamic_cast<CTovrenCursorDrag*>(View()->GetCurentCursor()); }
  CSymbolWorksheet* Root() const { return Doc()->GetLayout()->GetRoot(); }

  // Where the first place the cabinet offers puts the symbol's origin on
  // the sheet; none when the cabinet has no place for it.
  std::optional<CPoint> FirstPlace(CSymbol* symbol) const {
    CRect extent;
    Board()->GetRect(&extent);
    extent.NormalizeRect();
    const int search = Doc()->GetSystemType() == kZelvorSystem ? kZelvorSearch : kOtherSearch;
    for (int y = extent.bottom; y >= extent.top; y -= kScanStep)
      for (int x = extent.left; x <= extent.right; x += kScanStep) {
        const CPoint wanted = OnSheet(CPoint(x, y));
        CSymbolParent* parent = nullptr;
        POINT at{0, 0};
        if (!Root()->FindPlace(symbol, wanted.x, wanted.y, &parent, &at, search) || !Inside(parent, Board())) continue;
        POINT onSheet{0, 0};
        parent->LocalToAbsolute(&onSheet, at.x, at.y);
        return CPoint(onSheet);
      }
    return std::nullopt;
  }

  // The pointer where the tool holds the symbol with its origin there;
  // the pointer's screen point.
  CPoint Carry(CTovrenCursorDrag* drag, CPoint origin) {
    CRect extent;
    drag->GetLeader()->GetRect(&extent);
    const CPoint grab((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
    Enter(origin + grab + CPoint(-300, 200));
    MoveTo(Screen(origin + grab) + CPoint(-2, 0));
    MoveTo(Screen(origin + grab));
    return Screen(origin + grab);
  }

  void Escape() {
    App().GiveMouseFocus(View()->m_hWnd);
    View()->SetFocus();
    tv::headless::PressKey(VK_ESCAPE);
    tv::headless::ReleaseKey(VK_ESCAPE);
    Pump();
  }

  // Each symbol the picture gives, on its first place or refused there:
  // the references placed.
  std::vector<std::string> PlaceOrRefuse(const std::string& picture) {
    std::vector<std::string> placed;
    for (int guard = 0; guard < 4 && View()->GetCursorCount() > 1; ++guard) {
      CTovrenCursorDrag* drag = TopDrag();
      if (!drag) break;
      CSymbol* symbol = drag->GetLeader();
      const std::string reference = symbol->GetReferenceName().GetString();
      if (const std::optional<CPoint> place = FirstPlace(symbol)) {
        const CPoint pointer = Carry(drag, *place);
        EXPECT_TRUE(drag->IsPlaceValid()) << picture << ": " << symbol->GetSymbolName().GetString();
        EXPECT_FALSE(drag->GetPlaceText().IsEmpty()) << picture;
        Release(pointer);
        EXPECT_NE(TopDrag(), drag) << picture << ": dropped";
        EXPECT_TRUE(Inside(symbol, Board())) << picture << ": in the cabinet";
        placed.push_back(reference);
        continue;
      }
      // Refused: over the enclosure the pointer and the status bar say so
      // before the click, and the click drops nothing.
      CRect extent;
      Board()->GetRect(&extent);
      extent.NormalizeRect();
      POINT centre{0, 0};
      Board()->LocalToAbsolute(&centre, extent.CenterPoint().x, extent.CenterPoint().y);
      const CPoint pointer = Carry(drag, CPoint(centre));
      EXPECT_FALSE(drag->IsPlaceValid()) << picture;
      const std::string why = drag->GetPlaceText().GetString();
      EXPECT_NE(why.find(reference.empty() ? std::string(symbol->GetSymbolName()) : reference), std::string::npos)
          << picture << ": " << why;
      EXPECT_EQ(std::string(App().GetMainFrame()->GetStatusBar().GetPaneText(0)), why) << picture;
      refusals_ << picture << " " << symbol->GetSymbolName().GetString() << ": " << why << "\n";
      Release(pointer);
      EXPECT_EQ(TopDrag(), drag) << picture << ": nothing dropped";
      Escape();
    }
    EXPECT_EQ(View()->GetCursorCount(), 1) << picture;
    return placed;
  }

  // The project mounted with the range's answers: every reference placed
  // is a line of the bill and an entry of the mount-info list.
  void ExpectMountedAndBilled(const std::string& picture, const std::vector<std::string>& references) {
    if (references.empty()) return;
    QueueMountingAnswers();
    tv::ResetMessageBoxes();
    Doc()->Mount();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << picture;
    tv::ResetDialogDriver();
    CMountingInfo* root = Doc()->GetMountingInfo();
    ASSERT_NE(root, nullptr) << picture;
    Doc()->FillBillOfMaterials();
    const std::map<std::string, int> bill = BillLines(*Doc());
    CTovrenMountInfoList infos;
    root->FillMountInfoList(infos);
    for (const std::string& reference : references) {
      EXPECT_EQ(bill.count(reference), 1u) << picture << ": " << reference << " in the bill";
      // A record placed in a zone reaches the family side through the
      // layout tree, with its mount info; one placed in none through the
      // mount-info list.
      const CMountingInfo* record = Find(*root, reference);
      ASSERT_NE(record, nullptr) << picture << ": " << reference << " mounted";
      bool listed = false;
      for (POSITION pos = infos.GetHeadPosition(); pos;) listed |= infos.GetNext(pos).m_strReference == reference.c_str();
      EXPECT_TRUE(record->IsPlaced() || listed) << picture << ": " << reference << " in the mount-info list";
    }
  }

  // Every picture of the range's tablet of that index, in the order the
  // range offers its tablets; the last index also finds no tablet beyond.
  void DropEveryPicture(int nTablet) {
    ASSERT_NO_FATAL_FAILURE(StartNewProject());
    CStringArray tablets;
    tablets.Copy(App().GetMainFrame()->GetTabletFilter());
    ASSERT_GT(tablets.GetSize(), 0) << "the range offers tablets";
    ASSERT_LE(tablets.GetSize(), kTablets) << "a tablet beyond the tests' count would be left out";
    if (nTablet >= tablets.GetSize()) GTEST_SKIP() << "the range offers " << tablets.GetSize() << " tablets";
    CTabulonCheckListDlg* chooser = App().GetMainFrame()->GetTabletChooser();
    ASSERT_NE(chooser, nullptr);
    CTabulonConfig* config = chooser->GetConfig(tablets[nTablet]);
    ASSERT_NE(config, nullptr) << tablets[nTablet].GetString();
    ASSERT_GT(config->m_csaInfo.GetSize(), 0) << tablets[nTablet].GetString();
    for (INT_PTR i = 0; i < config->m_csaInfo.GetSize(); ++i) {
      const std::string picture = std::string(tablets[nTablet]) + " " + std::to_string(i + 1);
      if (i > 0) {
        ASSERT_NO_FATAL_FAILURE(NewProjectAgain()) << picture;
      }
      SPanelDragInfo record;
      record.nBitmapIndex = static_cast<int>(i);
      record.pTablet = config->m_pTablet;
      record.csInfo = config->m_csaInfo[i];
      App().GetMainFrame()->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &record, nullptr);
      Pump();
      ASSERT_NE(TopDrag(), nullptr) << picture << " gives a symbol to place";
      const std::vector<std::string> placed = PlaceOrRefuse(picture + " (" + record.csInfo.GetString() + ")");
      ASSERT_NO_FATAL_FAILURE(ExpectMountedAndBilled(picture, placed));
    }
    // What was refused, and why, for the record of the run.
    std::cout << "Refused in " << range_.family << ":\n" << refusals_.str();
  }

  // The most tablets a range offers (Zelvor N: five).
  static constexpr int kTablets = 6;
  std::ostringstream refusals_;
};

// One test a tablet of the range (each a planner run of its own, so that
// none runs long), by the tablet's place among those the range offers.
#define RANGE_TABLET_TEST(Fixture, n) \
  TEST_F(Fixture, EveryPictureOfTablet##n##IsBilledOrRefusedVisibly) { ASSERT_NO_FATAL_FAILURE(DropEveryPicture(n)); }
#define RANGE_TABLETS_TEST(Fixture, family, zelvorHs)     \
  class Fixture : public CRangeTablets {                  \
   protected:                                             \
    Fixture() : CRangeTablets(Range(family, zelvorHs)) {} \
  };                                                      \
  RANGE_TABLET_TEST(Fixture, 0)                           \
  RANGE_TABLET_TEST(Fixture, 1)                           \
  RANGE_TABLET_TEST(Fixture, 2)                           \
  RANGE_TABLET_TEST(Fixture, 3)                           \
  RANGE_TABLET_TEST(Fixture, 4)                           \
  RANGE_TABLET_TEST(Fixture, 5)

RANGE_TABLETS_TEST(ZelvorNTablets, "Zelvor N", 0)
RANGE_TABLETS_TEST(ZelvorSTablets, "Zelvor S", 0)
RANGE_TABLETS_TEST(TessikIP4Tablets, "Tessik IP4", -1)
RANGE_TABLETS_TEST(TessikIP5Tablets, "Tessik IP5", -1)
RANGE_TABLETS_TEST(TessikPlusTablets, "Tessik Plus", -1)

}  // namespace
}  // namespace plannertest::endtoend
