// A device taken from a real tablet and placed on the rail of a kit on the
// Zelvor N board, as a user does it: a click on the tablet's cell, the
// pointer over the view, a click where the rail takes the device. The
// board itself takes no device narrower than its span, and says why. The
// sample tablets and their pictures are the installation's.
#include <gtest/gtest.h>

#include <string>

#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonConfig.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::tabletdrop {



class TabletDrop : public worksheet::CWorksheetTest {
 protected:
  void SetUp() override {
    // The fixture's installation holds the sample tablets.
    CWorksheetTest::SetUp();
    if (HasFatalFailure()) return;
    // The fixture's tables offer tablets to the plain Zelvor N range only:
    // show those, as for a project of that range.
    app_.GetMainFrame()->FilterTablets(CTovrenMainFrame::FamilyKey(doc_->GetFamilyId(), FALSE));
    app_.GetMainFrame()->RecalcLayout();
    // The kit at the top of the board's first span, whose rail takes the
    // modular devices.
    kit_ = new CSymbolParent("ZNSETT1", "ZN-SETT1", "Quenor", nullptr);
    kit_->LoadFromLibrary();
    kit_->SetLabel("S1");
    doc_->PlaceSymbol(Board(), kit_, 0, kKitTop, 0);
    Pump();
    Repaint();
  }
  void TearDown() override {
    for (int i = 0; i < 4 && view_ && TopDrag(); ++i) Key(VK_ESCAPE);
    CWorksheetTest::TearDown();
  }
  CTabulonConfig* Config(const char* name) const {
    CTabulonCheckListDlg* chooser = app_.GetMainFrame()->GetTabletChooser();
    return chooser ? chooser->GetConfig(name) : nullptr;
  }
  CBitmapTablet* Tablet(const char* name) const {
    CTabulonConfig* config = Config(name);
    return config ? config->m_pTablet : nullptr;
  }
  // The screen centre of a shown picture's cell.
  CPoint CellCentre(const char* name, int index) const {
    CTabulonConfig* config = Config(name);
    CPoint origin;
    if (!config || !config->m_pTablet || !config->m_pTablet->GetSelectedBitmap(&origin, index)) return CPoint(-1, -1);
    CPoint centre = origin + CSize(config->m_wCellWidth / 2, config->m_wCellHeight / 2);
    config->m_pTablet->ClientToScreen(&centre);
    return centre;
  }
  // The kit's rail in the kit's coordinates, normalised.
  CRect KitRail() const {
    CRect rail(0, 0, 0, 0);
    const CAttrZoneArray& zones = kit_->GetZones();
    if (zones.GetSize() > 0) rail = zones[0]->GetRect();
    rail.NormalizeRect();
    return rail;
  }
  // The kit's rail in the board's coordinates.
  CRect Rail() const {
    CRect rail = KitRail();
    rail.OffsetRect(kit_->GetPosition());
    return rail;
  }
  // A point of the rail's middle on the worksheet, x along it.
  CPoint RailOnSheet(int x) const {
    POINT sheet{0, 0};
    board_->LocalToAbsolute(&sheet, Rail().left + x, Rail().CenterPoint().y);
    return sheet;
  }
  CTovrenCursorDrag* TopDrag() const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor()); }
  CSymbolParent* Board() const { return static_cast<CSymbolParent*>(board_); }
  // The pointer from the tablet onto the view, over the rail: the tool
  // finds its place there (the grab point is the device's centre).
  CTovrenCursorDrag* CarryToRail(int x) {
    CTovrenCursorDrag* drag = TopDrag();
    if (!drag) return nullptr;
    CRect extent;
    drag->GetLeader()->GetRect(&extent);
    const CPoint grab((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
    POINT grabOnSheet{0, 0};
    board_->LocalToAbsolute(&grabOnSheet, grab.x, grab.y);
    POINT origin{0, 0};
    board_->LocalToAbsolute(&origin, 0, 0);
    const CPoint target = RailOnSheet(x) + (CPoint(grabOnSheet) - CPoint(origin));
    Enter(target + CPoint(-300, 200));
    MoveTo(Screen(target) + CPoint(-2, 0));
    carried_ = Screen(target);
    MoveTo(carried_);
    return drag;
  }
  CPoint carried_;  // where CarryToRail left the pointer
  static constexpr int kKitTop = 7500;  // the board's top step line
  CSymbolParent* kit_ = nullptr;
};

TEST_F(TabletDrop, ADeviceFromTheTabletLandsOnTheRailOfTheKit) {
  CBitmapTablet* vern = Tablet("Vern");
  ASSERT_NE(vern, nullptr);
  ASSERT_TRUE(vern->IsWindowVisible());
  ASSERT_EQ(vern->GetBitmapInfo(0), "Quenor,Q60C10-1,QDISJ1M,,0");
  const int kitChildren = static_cast<int>(kit_->GetChildren().GetCount());
  const INT_PTR labels = doc_->GetUsedLabels().GetCount();
  doc_->SetModifiedFlag(FALSE);
  doc_->GetLayout()->SetBillMountingValid(TRUE);
  doc_->GetLayout()->SetTreeMountingValid(TRUE);
  Repaint();
  const std::vector<std::uint32_t> before = worksheet::ClientImage(view_);

  // The press and the release on the tablet's first picture.
  const CPoint cell = CellCentre("Vern", 0);
  ASSERT_NE(cell, CPoint(-1, -1));
  Press(cell);
  Release(cell);
  EXPECT_FALSE(CBitmapTablet::m_bPressed);  // drawn released again
  ASSERT_EQ(view_->GetCursorCount(), 2);
  CTovrenCursorDrag* drag = CarryToRail(800);
  ASSERT_NE(drag, nullptr);
  CSymbol* device = drag->GetLeader();
  EXPECT_EQ(device->GetSymbolName(), "QDISJ1M");
  EXPECT_EQ(device->GetReferenceName(), "Q60C10-1");
  EXPECT_EQ(device->GetRotation(), 0);
  ASSERT_TRUE(drag->IsPlaceValid());
  SavePng(app_.GetMainFrame(), "tablet_drag.png");
  // Where the tool found the place is where the device goes.
  ASSERT_EQ(drag->GetResults().GetCount(), 1);
  const auto* result = static_cast<CDragResult*>(drag->GetResults().GetHead());
  ASSERT_EQ(result->m_pParent, kit_);
  const CPoint place(result->m_x, result->m_y);
  EXPECT_EQ(std::string(drag->GetPlaceText()), "Slipp for å plassere i ZN-SETT1");

  Release(carried_);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  ASSERT_EQ(static_cast<int>(kit_->GetChildren().GetCount()), kitChildren + 1);
  EXPECT_EQ(kit_->GetChildren().GetTail(), device);
  EXPECT_EQ(device->GetParent(), kit_);
  EXPECT_EQ(device->GetPosition(), place);
  // Its hook (the origin) sits on the rail.
  const CRect rail = KitRail();
  ASSERT_FALSE(rail.IsRectNull());
  EXPECT_GE(place.y, rail.top);
  EXPECT_LE(place.y, rail.bottom);
  EXPECT_GE(place.x, rail.left);
  EXPECT_LE(place.x, rail.right);
  // A breaker asks no label; the project has new material.
  EXPECT_EQ(doc_->GetUsedLabels().GetCount(), labels);
  EXPECT_TRUE(device->GetLabel().IsEmpty());
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(doc_->GetLayout()->IsBillMountingValid());
  EXPECT_FALSE(doc_->GetLayout()->IsTreeMountingValid());
  EXPECT_FALSE(doc_->GetBillOfMaterials()->IsFilled());
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);
  EXPECT_FALSE(view_->IsInsertionInProgress() && TopDrag());

  Repaint();
  SavePng(app_.GetMainFrame(), "tablet_drop.png");
  // The device is drawn where it hangs.
  CRect extent;
  device->GetRect(&extent);
  CRect onSheet = device->RectToAbsolute(extent);
  onSheet.NormalizeRect();
  CRect onClient(view_->WorksheetToClient(onSheet.TopLeft()), view_->WorksheetToClient(onSheet.BottomRight()));
  onClient.NormalizeRect();
  ASSERT_FALSE(onClient.IsRectEmpty());
  const std::vector<std::uint32_t> after = worksheet::ClientImage(view_);
  CRect client;
  view_->GetClientRect(&client);
  int changed = 0;
  for (int y = std::max(0, int(onClient.top)); y < std::min(int(client.bottom), int(onClient.bottom)); ++y)
    for (int x = std::max(0, int(onClient.left)); x < std::min(int(client.right), int(onClient.right)); ++x)
      changed += after[y * client.right + x] != before[y * client.right + x];
  EXPECT_GT(changed, 0);
}

// One release on a set's picture gives two symbols: the first to place,
// then the second; Escape gives up the second, which is deleted.
TEST_F(TabletDrop, TheSecondSymbolWaitsUntilTheFirstIsPlaced) {
  SPanelDragInfo record;
  record.nBitmapIndex = 24;
  record.pTablet = Tablet("Vern");
  record.csInfo = "Quenor,QSETT-C16,QDISJ3M,BUSBAR,90";
  ASSERT_NE(record.pTablet, nullptr);
  EXPECT_EQ(record.pTablet->GetBitmapInfo(24), record.csInfo);
  const int kitChildren = static_cast<int>(kit_->GetChildren().GetCount());
  app_.GetMainFrame()->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &record, nullptr);
  ASSERT_EQ(view_->GetCursorCount(), 3);
  CTovrenCursorDrag* first = CarryToRail(1200);
  ASSERT_NE(first, nullptr);
  CSymbol* breaker = first->GetLeader();
  EXPECT_EQ(breaker->GetSymbolName(), "QDISJ3M");
  EXPECT_EQ(breaker->GetRotation(), 1);
  ASSERT_TRUE(first->IsPlaceValid());
  Release(carried_);
  ASSERT_EQ(view_->GetCursorCount(), 2);
  EXPECT_EQ(breaker->GetParent(), kit_);
  CTovrenCursorDrag* second = TopDrag();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetLeader()->GetSymbolName(), "BUSBAR");
  EXPECT_EQ(second->GetLeader()->GetRotation(), 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(static_cast<int>(kit_->GetChildren().GetCount()), kitChildren + 1);
  EXPECT_EQ(kit_->GetChildren().GetTail(), breaker);
}

// The sample's mechanism SBM-MEK, a fictitious group, brings its mandatory
// accessories with it: QSB-1 twice (the group counts two) and QH11.
TEST_F(TabletDrop, TheSampleMechanismBringsItsAccessoriesInGroupOrder) {
  CTabulonConfig* bars = Config("Samleskinner");
  ASSERT_NE(bars, nullptr);
  SPanelDragInfo record;
  for (INT_PTR i = 0; i < bars->m_csaInfo.GetSize(); ++i)
    if (bars->m_csaInfo[i].Find(",SBM-MEK,") >= 0) {
      record.nBitmapIndex = static_cast<int>(i);
      record.csInfo = bars->m_csaInfo[i];
    }
  ASSERT_EQ(record.csInfo, "Quenor,SBM-MEK,SBMMEK,,0");
  app_.GetMainFrame()->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &record, nullptr);
  ASSERT_NE(TopDrag(), nullptr);
  CSymbol* mechanism = TopDrag()->GetLeader();
  EXPECT_EQ(mechanism->GetSymbolName(), "SBMMEK");
  const CStringArray& accessories = mechanism->GetAccessories();
  ASSERT_EQ(accessories.GetSize(), 3);
  EXPECT_EQ(accessories[0], "QSB-1");
  EXPECT_EQ(accessories[1], "QSB-1");
  EXPECT_EQ(accessories[2], "QH11");
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
}

TEST_F(TabletDrop, EscapeBeforeThePlaceLeavesTheTreeAndThePictureAsTheyWere) {
  ASSERT_NE(Tablet("Vern"), nullptr);
  const int boardChildren = static_cast<int>(Board()->GetChildren().GetCount());
  Enter(BoardOnSheet().CenterPoint());
  Repaint();
  const std::vector<std::uint32_t> before = worksheet::ClientImage(view_);
  const CPoint cell = CellCentre("Vern", 0);
  Press(cell);
  Release(cell);
  ASSERT_NE(CarryToRail(600), nullptr);
  EXPECT_NE(worksheet::ClientImage(view_), before);  // the outline under the pointer
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(static_cast<int>(Board()->GetChildren().GetCount()), boardChildren);
  Pump();
  EXPECT_EQ(worksheet::ClientImage(view_), before);
}

// Below the kit the board's own rail is under the pointer: a breaker there
// would take no cell of the board's grid, so the frame would not carry it
// and the bill would not list it. The place is refused, and the pointer
// and the status bar say so before the button is let go; a release does
// nothing. On the title block nothing is taken, and the status bar says
// that too. Beside the cabinet, on the free sheet, the breaker is taken as
// a loose article, which the status bar announces.
TEST_F(TabletDrop, APlaceThatWouldLeaveTheDeviceOutOfTheBillIsRefusedVisibly) {
  // The whole sheet in the view, so that the pointer reaches its title block.
  view_->SendMessage(WM_COMMAND, 32780);  // Zoom alt
  Pump();
  const CPoint cell = CellCentre("Vern", 0);
  ASSERT_NE(cell, CPoint(-1, -1));
  Press(cell);
  Release(cell);
  CTovrenCursorDrag* drag = TopDrag();
  ASSERT_NE(drag, nullptr);
  CSymbol* breaker = drag->GetLeader();
  CRect extent;
  breaker->GetRect(&extent);
  const CPoint grab = extent.CenterPoint();
  const auto carryTo = [&](CPoint origin) {
    Enter(origin + grab + CPoint(-300, 200));
    MoveTo(Screen(origin + grab) + CPoint(-2, 0));
    MoveTo(Screen(origin + grab));
  };

  POINT below{0, 0};
  board_->LocalToAbsolute(&below, 600, 2500);
  carryTo(below);
  EXPECT_FALSE(drag->IsPlaceValid());
  EXPECT_EQ(std::string(drag->GetPlaceText()),
            "Q60C10-1 er smalere enn ett felt og kan ikke henge i skapets ramme: plasser et byggesett i skapet, og "
            "utstyret på byggesettets skinne");
  EXPECT_EQ(std::string(app_.GetMainFrame()->GetStatusBar().GetPaneText(0)), std::string(drag->GetPlaceText()));
  Release(Screen(below + grab));
  EXPECT_EQ(TopDrag(), drag) << "the drag goes on";

  CRect edit;
  doc_->GetLayout()->GetRoot()->GetEditZone(&edit);
  edit.NormalizeRect();
  carryTo(CPoint(edit.right - 200, edit.top + 1500));
  EXPECT_FALSE(drag->IsPlaceValid());
  EXPECT_EQ(std::string(drag->GetPlaceText()),
            "Q60C10-1 kan ikke plasseres her: utenfor tegneområdet (tittelfelt eller marg)");

  const CRect board = BoardOnSheet();
  carryTo(CPoint(board.right + 1500, board.CenterPoint().y));
  EXPECT_TRUE(drag->IsPlaceValid());
  EXPECT_EQ(std::string(drag->GetPlaceText()),
            "Slipp for å plassere Q60C10-1 løst på arket, utenfor skapet (det kommer med i stykklisten)");
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
}

}  // namespace plannertest::tabletdrop
