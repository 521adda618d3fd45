// The tablet window in a real frame: pressing, announcing and releasing
// pictures, the status-bar texts, scrolling by the caption's buttons, the
// context menu, the inner edge and the window's picture.
#include "TabletTestSupport.h"

#include <cairo.h>

#include "win32/WinMenu.h"

namespace tabulontest {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Adds sizing, aiming and pixel probes for cells of 40 x 40, the default of MakeConfig; a test
// using other cell sizes could not rely on Cell or the Looks functions.
class TabletWindowTest : public TabletTest {
 protected:
  // Resizes the frame until the tablet's placement is `height` high.
  void SetPlacementHeight(CBitmapTablet* tablet, int height) {
    CRect frame;
    m_pFrame->GetWindowRect(frame);
    // A tablet docked left or right spans the frame's free height, so the frame's change in height
    // reaches it one to one and a single resize is enough.
    const int delta = height - tablet->GetPlacement().Height();
    m_pFrame->MoveWindow(0, 0, frame.Width(), frame.Height() + delta);
    Pump();
    tablet->UpdateWindow();
  }
  // Meant for a tablet docked at the top or bottom; at the sides the width follows from the number
  // of columns, not from the frame.
  void SetPlacementWidth(CBitmapTablet* tablet, int width) {
    CRect frame;
    m_pFrame->GetWindowRect(frame);
    const int delta = width - tablet->GetPlacement().Width();
    m_pFrame->MoveWindow(0, 0, frame.Width() + delta, frame.Height());
    Pump();
    tablet->UpdateWindow();
  }
  // The point lies above the client area, in the caption: a window 43 wide gives (33, -6), and
  // LeftButton gives (23, -6).
  static CPoint RightButton(CBitmapTablet* tablet) {
    CRect w;
    tablet->GetWindowRect(w);
    return CPoint(w.Width() - 8 - 2, 7 - 13);
  }
  static CPoint LeftButton(CBitmapTablet* tablet) {
    CRect w;
    tablet->GetWindowRect(w);
    return CPoint(w.Width() - 18 - 2, 7 - 13);
  }
  // Centre of a cell counted from 0 among those shown: Cell(0, 1) is (20, 60), whichever picture
  // scrolling has put there.
  static CPoint Cell(int column, int row) { return CPoint(column * 40 + 20, row * 40 + 20); }
  // Both probes sit near the cell's border, clear of the coloured square that starts 10 pixels in.
  // For cell (0, 1) they read (1, 45) and (5, 40); LooksRaised reads (0, 45) and (5, 79) instead,
  // where a raised cell has its highlight and its black bottom line.
  static bool LooksPressed(CBitmapTablet* tablet, int column, int row) {
    return ClientPixel(tablet, column * 40 + 1, row * 40 + 5) == ::GetSysColor(COLOR_BTNSHADOW) &&
           ClientPixel(tablet, column * 40 + 5, row * 40) == kBlack;
  }
  static bool LooksRaised(CBitmapTablet* tablet, int column, int row) {
    return ClientPixel(tablet, column * 40, row * 40 + 5) == ::GetSysColor(COLOR_BTNHIGHLIGHT) &&
           ClientPixel(tablet, column * 40 + 5, row * 40 + 39) == kBlack;
  }
};

TEST_F(TabletWindowTest, APressAndReleaseOnACellAnnouncesThatPicture) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 5));
  EXPECT_EQ(tablet->GetNbBitmapX(), 1);
  EXPECT_TRUE(LooksRaised(tablet, 0, 1));
  PressAt(tablet, Cell(0, 1));
  EXPECT_TRUE(LooksPressed(tablet, 0, 1));
  // The picture line's fields P;R2;S;Null;0 come back joined by commas, with Null as an empty
  // field.
  EXPECT_EQ(m_pFrame->StatusText(), "P,R2,S,,0");  // the info string while pressed
  ReleaseAt(tablet, Cell(0, 1));
  // Stops the test here if nothing was announced, since the next lines index the first drop. The
  // index counts from 0, so the second picture, R2, is 1.
  ASSERT_EQ(m_pFrame->m_drops.size(), 1u);
  EXPECT_EQ(m_pFrame->m_drops[0].nBitmapIndex, 1);
  EXPECT_EQ(m_pFrame->m_drops[0].pTablet, tablet);
  EXPECT_EQ(m_pFrame->m_drops[0].csInfo, "P,R2,S,,0");
  // The handler's ReleasedEffect drew the cell raised again.
  EXPECT_TRUE(LooksRaised(tablet, 0, 1));
  EXPECT_FALSE(CBitmapTablet::m_bPressed);
  EXPECT_EQ(m_pFrame->StatusText(), "Klar");
  MoveTo(tablet, Cell(0, 3));
  EXPECT_EQ(m_pFrame->StatusText(), "Tip 4");
  MoveTo(tablet, CPoint(20, 5 * 40 + 20));  // below the pictures: the name
  EXPECT_EQ(m_pFrame->StatusText(), "Vern");
}

// Leaving the pressed cell raises it and resets the status text at once, before the button is
// released; the release then finds the pointer on another cell and no drop is recorded.
TEST_F(TabletWindowTest, ReleasingOverAnotherCellAnnouncesNothing) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 5));
  PressAt(tablet, Cell(0, 0));
  MoveTo(tablet, Cell(0, 1));
  EXPECT_TRUE(LooksRaised(tablet, 0, 0));
  EXPECT_EQ(m_pFrame->StatusText(), "Klar");
  ReleaseAt(tablet, Cell(0, 1));
  EXPECT_TRUE(m_pFrame->m_drops.empty());
}

// The press stays tied to its cell while the button is down, so coming back presses the same cell
// again and the release counts as a normal click on picture 3.
TEST_F(TabletWindowTest, OutAndBackInDrawsReleasedThenPressedAndAnnounces) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 5));
  PressAt(tablet, Cell(0, 2));
  MoveTo(tablet, Cell(0, 4));
  EXPECT_TRUE(LooksRaised(tablet, 0, 2));
  MoveTo(tablet, Cell(0, 2));
  EXPECT_TRUE(LooksPressed(tablet, 0, 2));
  ReleaseAt(tablet, Cell(0, 2));
  ASSERT_EQ(m_pFrame->m_drops.size(), 1u);
  EXPECT_EQ(m_pFrame->m_drops[0].nBitmapIndex, 2);
}

TEST_F(TabletWindowTest, APressOnASecondTabletReleasesTheFirst) {
  CTabulonConfig* left = MakeConfig("Venstre", 4);
  // The tablets dock on opposite sides, so both are visible and their pixels can be probed
  // independently.
  left->m_wSide = ID_TABULON_LEFT;
  CBitmapTablet* first = MakeTablet(left, ID_TABULON_FIRST_TABLET);
  CBitmapTablet* second = MakeTablet(MakeConfig("Hoyre", 4), ID_TABULON_FIRST_TABLET + 1);
  CPoint origin(0, 40);
  // The first tablet is put into its pressed state by direct calls, as a mouse release would end
  // it before the second press. The origin (0, 40) is the top left corner of row 1, matching index
  // 1.
  first->SetIndexEnfonce(1);
  first->PressedEffect(&origin, TRUE);
  EXPECT_TRUE(LooksPressed(first, 0, 1));
  PressAt(second, Cell(0, 0));
  EXPECT_TRUE(LooksRaised(first, 0, 1));
  EXPECT_TRUE(LooksPressed(second, 0, 0));
  EXPECT_EQ(CBitmapTablet::m_pPressedWnd, second);
  ReleaseAt(second, Cell(0, 0));
}

TEST_F(TabletWindowTest, TwentyFivePicturesInTenRowsScrollByOneColumn) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 25));
  // 434 pixels less the caption's 14 leave 420, which is 10 whole cells and 20 pixels to spare, so
  // small differences in the frame do not change the row count.
  SetPlacementHeight(tablet, 10 * 40 + 14 + 20);
  ASSERT_EQ(tablet->GetNbBitmapY(), 10);
  ASSERT_TRUE(tablet->NeedsScrollButtons());
  EXPECT_TRUE(tablet->IsLeftScrollGrayed());
  EXPECT_FALSE(tablet->IsRightScrollGrayed());
  // One column holds 10 pictures, so a step moves the first one shown by 10: 1, 11, 21. The column
  // from 21 reaches the last picture, 25, which grays the right button.
  const int expected[] = {11, 21};
  for (int first : expected) {
    ClickAt(tablet, RightButton(tablet));
    EXPECT_EQ(tablet->GetFirstShown(), first);
    // The tooltip of the top cell confirms that hit testing follows the scroll position, not just
    // the counter.
    MoveTo(tablet, Cell(0, 0));
    EXPECT_EQ(m_pFrame->StatusText(), CString("Tip ") + std::to_string(first).c_str());
  }
  EXPECT_TRUE(tablet->IsRightScrollGrayed());
  ClickAt(tablet, RightButton(tablet));  // grayed: stays
  EXPECT_EQ(tablet->GetFirstShown(), 21);
  // Picture 25 is the fifth cell; the sixth is empty.
  MoveTo(tablet, Cell(0, 4));
  EXPECT_EQ(m_pFrame->StatusText(), "Tip 25");
  ClickAt(tablet, Cell(0, 4));
  ASSERT_EQ(m_pFrame->m_drops.size(), 1u);
  // Row 4 with 21 shown first is picture 25, announced with its index from 0 in the whole list,
  // not its place in the column.
  EXPECT_EQ(m_pFrame->m_drops[0].nBitmapIndex, 24);
  ClickAt(tablet, LeftButton(tablet));
  EXPECT_EQ(tablet->GetFirstShown(), 11);
  SavePng(tablet, "tablet_scrolled");
}

TEST_F(TabletWindowTest, AWideTabletScrollsRowsWithItsUpAndDownArrows) {
  CTabulonConfig* config = MakeConfig("Topp", 25);
  config->m_wSide = ID_TABULON_TOP;
  CBitmapTablet* tablet = MakeTablet(config);
  // 423 pixels are 10 cells, the 3 a placement has beyond its cells (43 for one column) and 20 to
  // spare.
  SetPlacementWidth(tablet, 10 * 40 + 3 + 20);
  ASSERT_EQ(tablet->GetNbBitmapX(), 10);
  ASSERT_EQ(tablet->GetNbBitmapY(), 1);
  // The buttons swap direction compared with a tall tablet: here the right one goes back, so it is
  // the grayed one at the first row.
  EXPECT_TRUE(tablet->IsRightScrollGrayed());
  ClickAt(tablet, LeftButton(tablet));  // arrow down: the next row
  EXPECT_EQ(tablet->GetFirstShown(), 11);
  // The third cell of a row that starts at picture 11 is picture 13.
  MoveTo(tablet, Cell(2, 0));
  EXPECT_EQ(m_pFrame->StatusText(), "Tip 13");
  ClickAt(tablet, RightButton(tablet));  // arrow up: back
  EXPECT_EQ(tablet->GetFirstShown(), 1);
  EXPECT_TRUE(tablet->IsRightScrollGrayed());
}

TEST_F(TabletWindowTest, AccessorsAnswerKlarOutsideTheirListsAndTooltipKeysMatchWholeFields) {
  CTabulonConfig* config = MakeConfig("Vern", 0);
  // The longer key Q60C16-10 comes first on purpose of the check below: a search by prefix for
  // Q60C16-1 would stop here and answer "Ti" instead of "En".
  config->ReadPicture("a.bmp;Quenor;Q60C16-10;QDISJ1M;Null;0;Ti", m_folder.c_str());
  config->ReadPicture("b.bmp;Quenor;Q60C16-1;QDISJ1M;Null;0;En", m_folder.c_str());
  // This line ends after its second text field, so picture index 2 has neither a tooltip nor an
  // info string.
  config->ReadPicture("c.bmp;Quenor;Q60C16-3", m_folder.c_str());
  CBitmapTablet* tablet = MakeTablet(config);
  EXPECT_EQ(tablet->GetBitmapToolTips(-1), "Klar");
  EXPECT_EQ(tablet->GetBitmapToolTips(2), "Klar");  // a line without tooltip
  EXPECT_EQ(tablet->GetBitmapInfo(7), "Klar");
  CString tip;
  EXPECT_TRUE(tablet->FindTooltip("Quenor", "Q60C16-1", tip));
  EXPECT_EQ(tip, "En");
  EXPECT_FALSE(tablet->FindTooltip("Quenor", "", tip));
  // A picture without an info string announces nothing.
  ClickAt(tablet, Cell(0, 2));
  EXPECT_TRUE(m_pFrame->m_drops.empty());
}

TEST_F(TabletWindowTest, TheMenuMovesTheTabletToTheTopAndLukkClosesIt) {
  CTabulonConfig* config = MakeConfig("Vern", 25);
  config->m_nColumns = 2;
  CBitmapTablet* tablet = MakeTablet(config);
  EXPECT_EQ(tablet->GetLineCount(), 2);
  CRect w;
  tablet->GetWindowRect(w);
  tv::ResetPopupMenus();
  // The choice must be queued before the menu opens, because the menu is shown and answered while
  // WM_CONTEXTMENU is being handled. The reset before it makes the count of one menu below hold.
  tv::QueuePopupMenuChoice(ID_TABULON_TOP);
  tablet->SendMessage(WM_CONTEXTMENU, (WPARAM)tablet->m_hWnd, MAKELPARAM(w.left + 20, w.top + 30));
  Pump();
  EXPECT_EQ(tablet->GetSide(), ID_TABULON_TOP);
  // Going from a side to the top changes the orientation, so the two columns are not carried over:
  // the tablet restarts with one row, 40 high plus the 14 of the caption.
  EXPECT_EQ(tablet->GetLineCount(), 1);
  EXPECT_EQ(tablet->GetPlacement().top, 0);
  EXPECT_EQ(tablet->GetPlacement().Height(), 40 + 14);
  EXPECT_EQ(m_pFrame->m_nMoved, 1);
  const std::vector<tv::TrackedPopupMenu> menus = tv::TrackedPopupMenus();
  ASSERT_EQ(menus.size(), 1u);
  // The routed commands start disabled; the scroll items follow the buttons.
  for (const tv::ShownMenuItem& item : menus[0].items[0].subItems) {
    if (item.id == ID_TABULON_DELETE || item.id == ID_TABULON_MODIFY || item.id == ID_TABULON_RESTORE) {
      EXPECT_TRUE(item.state & MF_GRAYED) << item.text;
    }
    if (item.id == ID_TABULON_SCROLL_BOTTOMLEFT) {
      EXPECT_FALSE(item.state & MF_GRAYED);
    }
    if (item.id == ID_TABULON_SCROLL_TOPRIGHT) {
      EXPECT_TRUE(item.state & MF_GRAYED);
      EXPECT_EQ(item.text, "Høyre bildeliste");  // still tall when the menu was shown
    }
  }
  tv::QueuePopupMenuChoice(ID_TABULON_CLOSE);
  // The handle is kept apart because the tablet must not be used once the menu has closed it.
  const HWND hWnd = tablet->m_hWnd;
  tablet->SendMessage(WM_CONTEXTMENU, (WPARAM)hWnd, MAKELPARAM(w.left + 20, 30));
  Pump();
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(m_pFrame->m_nDestroyed, 1);
  // The configuration lives until TearDown, so its pointer to the closed tablet is cleared here.
  config->m_pTablet = nullptr;
}

TEST_F(TabletWindowTest, TheInnerEdgeGrowsTheTabletByOneCell) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 25));
  SetPlacementHeight(tablet, 10 * 40 + 14 + 20);
  const int left = 0, y = 200;
  // One pixel left of the client area is the inner edge of a tablet docked right; pressing there
  // starts a resize instead of a cell press.
  PressAt(tablet, CPoint(left - 1, y));
  ASSERT_TRUE(tablet->IsDraggingEdge());
  MoveTo(tablet, CPoint(left - 1 - 20, y));  // less than a cell: nothing
  EXPECT_EQ(tablet->GetPlacement().Width(), 43);
  // MoveTo converts from the tablet's current position on each call, so once the edge has moved,
  // the same client point means another place on the screen.
  MoveTo(tablet, CPoint(left - 1 - 95, y));  // two cells at once: one
  EXPECT_EQ(tablet->GetPlacement().Width(), 83);
  // Released within a cell of the new edge: no further step.
  ReleaseAt(tablet, CPoint(left - 1 - 45, y));
  EXPECT_FALSE(tablet->IsDraggingEdge());
  EXPECT_EQ(tablet->GetLineCount(), 2);
  EXPECT_EQ(tablet->GetNbBitmapX(), 2);
  EXPECT_EQ(tablet->GetPlacement().Width(), 83);
}

// The picture: raised cells, one pressed, the caption with its name and
// the scroll arrows; compared with the stored one pixel by pixel.
TEST_F(TabletWindowTest, TheTabletsPictureMatchesTheStoredOne) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 12));
  // 224 less 14 leaves 210, so 5 rows. Twelve pictures then start at 1, 6 or 11, and the single
  // step to 6 leaves room to scroll both ways.
  SetPlacementHeight(tablet, 5 * 40 + 14 + 10);
  // One step right: the caption shows both arrows, the right one pressed.
  ClickAt(tablet, RightButton(tablet));
  MoveTo(tablet, CPoint(20, 20));
  ASSERT_EQ(tablet->GetFirstShown(), 6);
  CPoint origin(0, 40);
  // Index 6 is picture 7; with picture 6 in the top row it sits in row 1, which is why the origin
  // is (0, 40). The two values must agree for the right cell to be drawn pressed.
  tablet->SetIndexEnfonce(6);
  tablet->PressedEffect(&origin, TRUE);
  ASSERT_TRUE(SavePng(tablet, "tablet"));
  const std::string stored = tvtest::TestData("bitmap_tablets") + "/tablet.png";
  const std::string made = tvtest::Folder("png") + "/tablet.png";
  cairo_surface_t* a = cairo_image_surface_create_from_png(stored.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(made.c_str());
  // Cairo returns a surface object even when a file cannot be read, so the status is what tells a
  // missing picture from a loaded one.
  ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS) << stored;
  ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS);
  // Equal sizes are required before the loop, which uses the bounds of the first surface to read
  // both.
  ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
  ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  // Counts pixels, not the size of their difference. The limit below is one pixel in 50: a picture
  // of 43 x 224 may differ in 192 of its 9632 pixels.
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    // Rows are found by each surface's own stride in bytes, and the mask leaves out the top byte,
    // so only red, green and blue are compared.
    auto* pa = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
    auto* pb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
    for (int x = 0; x < w; ++x) differing += (pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF);
  }
  // The caption's text may be antialiased differently by another font set.
  EXPECT_LE(differing, w * h / 50);
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
}

}  // namespace
}  // namespace tabulontest
