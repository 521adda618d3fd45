// The tooltip bubble: its timers (driven by WM_TIMER, never by waiting),
// the "Vis info" switch, the outdated article's colour and its placement.
#include "TabletTestSupport.h"

#include "tabulon/WndInfoBulle.h"

namespace tabulontest {
namespace {

class InfoBulleTest : public TabletTest {
 protected:
  void SetUp() override {
    TabletTest::SetUp();
    CBitmapTablet::m_bInfoBulleOn = TRUE;
    CTabulonConfig* config = MakeConfig("Vern", 4);
    config->ReadPicture("u.bmp;Quenor;QSP-25X;QCONT4M;Null;0;|Utgått", m_folder.c_str());
    m_pTablet = MakeTablet(config);
    ASSERT_NE(CBitmapTablet::m_pInfoBulle, nullptr);
  }
  // Rests on a cell until the delay timer fires.
  void RestOn(int row) {
    MoveTo(m_pTablet, CPoint(20, row * 40 + 20));
    m_pTablet->SendMessage(WM_TIMER, CBitmapTablet::kToolTipTimer);
  }
  CWndInfoBulle* Bubble() { return CBitmapTablet::m_pInfoBulle; }
  CBitmapTablet* m_pTablet = nullptr;
};

TEST_F(InfoBulleTest, RestingShowsTheTooltipAndTheNeighbourComesQuickly) {
  EXPECT_FALSE(CBitmapTablet::m_bInfoBulleIsDisplayed);
  RestOn(0);
  EXPECT_TRUE(CBitmapTablet::m_bInfoBulleIsDisplayed);
  EXPECT_TRUE(Bubble()->IsWindowVisible());
  EXPECT_EQ(Bubble()->GetText(), "Tip 1");
  EXPECT_EQ(CBitmapTablet::m_ptCrtToolTipFatherWnd, m_pTablet);
  // The neighbour hides it, and the next bubble may come after 30 ms.
  MoveTo(m_pTablet, CPoint(20, 60));
  EXPECT_FALSE(Bubble()->IsWindowVisible());
  EXPECT_TRUE(CBitmapTablet::m_bCanToolTipBeDisplayedImmediatly);
  RestOn(1);
  EXPECT_EQ(Bubble()->GetText(), "Tip 2");
  EXPECT_TRUE(Bubble()->IsWindowVisible());
  // The 700 ms period ends with timer 2.
  Bubble()->SendMessage(WM_TIMER, CWndInfoBulle::kQuickTimer);
  EXPECT_FALSE(CBitmapTablet::m_bCanToolTipBeDisplayedImmediatly);
  // Timer 1 hides the bubble once the pointer has left its picture.
  CPoint away(100, 100);
  m_pFrame->ClientToScreen(&away);
  tv::headless::MoveMouse(away.x, away.y);
  Bubble()->SendMessage(WM_TIMER, CWndInfoBulle::kCheckTimer);
  EXPECT_FALSE(CBitmapTablet::m_bInfoBulleIsDisplayed);
  EXPECT_FALSE(Bubble()->IsWindowVisible());
}

TEST_F(InfoBulleTest, WithVisInfoOffNoBubbleShowsButTheStatusBarDoes) {
  CBitmapTablet::m_bInfoBulleOn = FALSE;
  RestOn(2);
  EXPECT_TRUE(CBitmapTablet::m_bInfoBulleIsDisplayed);
  EXPECT_FALSE(Bubble()->IsWindowVisible());
  EXPECT_EQ(m_pFrame->StatusText(), "Tip 3");
}

TEST_F(InfoBulleTest, AnOutdatedArticleIsShownWithoutItsBarInDarkRed) {
  RestOn(4);
  ASSERT_TRUE(Bubble()->IsWindowVisible());
  EXPECT_EQ(Bubble()->GetText(), "|Utgått");
  Bubble()->Invalidate();
  SavePng(Bubble(), "bubble_outdated");
  CRect client;
  Bubble()->GetClientRect(client);
  int red = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      // The text is smoothed: its core pixels are the dark red.
      const COLORREF c = ClientPixel(Bubble(), x, y);
      red += GetRValue(c) > 120 && GetGValue(c) < 90 && GetBValue(c) < 90;
    }
  EXPECT_GT(red, 10);
}

TEST_F(InfoBulleTest, APictureWithoutTooltipShowsNoBubble) {
  CTabulonConfig* config = MakeConfig("Uten", 0);
  config->ReadPicture("a.bmp;P;R;S;Null;0", m_folder.c_str());
  CBitmapTablet* tablet = MakeTablet(config, ID_TABULON_FIRST_TABLET + 1);
  MoveTo(tablet, CPoint(20, 20));
  EXPECT_EQ(m_pFrame->StatusText(), "Klar");
  tablet->SendMessage(WM_TIMER, CBitmapTablet::kToolTipTimer);
  EXPECT_FALSE(CBitmapTablet::m_bInfoBulleIsDisplayed);
  EXPECT_FALSE(Bubble()->IsWindowVisible());
}

TEST_F(InfoBulleTest, TabletsTolerateTheBubbleDeletedBySaving) {
  RestOn(0);
  CBitmapTablet::DeleteInfoBulle();
  ASSERT_EQ(CBitmapTablet::m_pInfoBulle, nullptr);
  MoveTo(m_pTablet, CPoint(20, 60));
  m_pTablet->SendMessage(WM_TIMER, CBitmapTablet::kToolTipTimer);
  ClickAt(m_pTablet, CPoint(20, 60));
  EXPECT_EQ(CBitmapTablet::m_pInfoBulle, nullptr);
  EXPECT_EQ(m_pFrame->m_drops.size(), 1u);
  // The next tablet window brings a new bubble.
  MakeTablet(MakeConfig("Ny", 2), ID_TABULON_FIRST_TABLET + 1);
  EXPECT_NE(CBitmapTablet::m_pInfoBulle, nullptr);
}

struct PlaceCase {
  CPoint cursor;
  CSize text;
  CRect expected;
};

TEST(InfoBulle, PlacementCapsTheWidthAndFlipsAtTheEdges) {
  // A screen of 1280 x 1024 and a cursor 32 high: below the pointer by 19.
  const PlaceCase cases[] = {
      {{100, 100}, {200, 16}, {100, 119, 313, 137}},
      // 700 wide: 4 x 700 / 1280 = 2 rest 240, so 3 lines of the capped 320.
      {{100, 100}, {700, 16}, {100, 119, 433, 169}},
      {{1200, 100}, {200, 16}, {1072, 119, 1285, 137}},  // shifted left
      {{100, 1010}, {200, 16}, {100, 990, 313, 1008}},   // above the pointer
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(CWndInfoBulle::Placement(c.cursor, c.text, 1280, 1024, 32), c.expected) << c.cursor.x;
}

}  // namespace
}  // namespace tabulontest
