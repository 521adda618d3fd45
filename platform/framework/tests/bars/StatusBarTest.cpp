// CStatusBar: indicator panes, their texts, widths and styles, the message
// pane, and the indicators' states at idle.
#include "BarsTestSupport.h"

namespace barstest {
namespace {

// Builds a real status bar in a real frame and reads it back through CStatusBar. A test calls
// MakeBar itself rather than getting the bar from SetUp, so the one about a missing string can
// create the bar with a different indicator list.
class StatusBarTest : public BarsTest {
 protected:
  CStatusBar m_bar;
  void MakeBar() {
    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(m_bar.Create(m_pFrame));
    // The order here fixes the pane indexes used below: 0 is the message pane, 1 is ID_PANE_X, 2
    // is CAPS and 3 is NUM.
    const UINT indicators[] = {ID_SEPARATOR, ID_PANE_X, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    ASSERT_TRUE(m_bar.SetIndicators(indicators, 4));
    // The layout pass gives the bar its place and size in the frame; the tests that compare
    // rectangles depend on it.
    m_pFrame->RecalcLayout();
  }
};

TEST_F(StatusBarTest, IndicatorsTakeTheirStringsAndTheFirstPaneStretches) {
  MakeBar();
  EXPECT_EQ(m_bar.GetCount(), 4);
  EXPECT_EQ(m_bar.GetPaneText(1), "Klemme");
  EXPECT_EQ(m_bar.GetPaneText(2), "CAP");
  EXPECT_EQ(m_bar.CommandToIndex(ID_INDICATOR_NUM), 3);
  EXPECT_EQ(m_bar.GetItemID(1), (UINT)ID_PANE_X);
  UINT nID = 0, nStyle = 0;
  int cx = 0;
  m_bar.GetPaneInfo(0, nID, nStyle, cx);
  EXPECT_EQ(nID, (UINT)ID_SEPARATOR);
  EXPECT_TRUE(nStyle & SBPS_STRETCH);
  // The stretching pane takes what the indicators leave.
  CRect client, first, last;
  m_bar.GetClientRect(client);
  m_bar.GetItemRect(0, first);
  m_bar.GetItemRect(3, last);
  EXPECT_GT(first.Width(), client.Width() / 2);
  EXPECT_LE(last.right, client.right);
}

// Each indicator's width is its own text's, measured in the bar's font.
TEST_F(StatusBarTest, EachIndicatorIsAsWideAsItsTextInTheBarsFont) {
  MakeBar();
  CClientDC dc(&m_bar);
  // A fresh device context holds the system font, so the bar's own font must be selected before
  // measuring or the extents would not match.
  CFont* old = dc.SelectObject(m_bar.GetFont());
  // Starts at 1 because pane 0 stretches and its width does not come from its text.
  for (int i = 1; i < 4; ++i) {
    UINT nID = 0, nStyle = 0;
    int cx = 0;
    m_bar.GetPaneInfo(i, nID, nStyle, cx);
    EXPECT_GT(cx, 0) << i;
    EXPECT_EQ(cx, dc.GetTextExtent(m_bar.GetPaneText(i)).cx) << i;
  }
  dc.SelectObject(old);
}

TEST_F(StatusBarTest, MissingIndicatorStringFailsAndLeavesAnEmptyPane) {
  m_pFrame = CreateFrame();
  ASSERT_TRUE(m_bar.Create(m_pFrame));
  // No string is expected for 45678. SetIndicators reports that with FALSE, yet both panes exist
  // afterwards and the second has empty text.
  const UINT indicators[] = {ID_SEPARATOR, 45678};
  EXPECT_FALSE(m_bar.SetIndicators(indicators, 2));
  EXPECT_EQ(m_bar.GetCount(), 2);
  EXPECT_EQ(m_bar.GetPaneText(1), "");
}

TEST_F(StatusBarTest, PaneInfoAndTextsRoundTrip) {
  MakeBar();
  m_bar.SetPaneInfo(1, ID_PANE_X, SBPS_NORMAL, 140);
  UINT nID = 0, nStyle = 0;
  int cx = 0;
  m_bar.GetPaneInfo(1, nID, nStyle, cx);
  EXPECT_EQ(cx, 140);
  CRect pane;
  m_bar.GetItemRect(1, pane);
  // The rectangle may be wider than the 140 that was set, because it can include the pane's
  // borders; hence at least, not equal.
  EXPECT_GE(pane.Width(), 140);
  m_bar.SetPaneInfo(2, ID_INDICATOR_CAPS, SBPS_NOBORDERS | SBPS_DISABLED, 80);
  EXPECT_EQ(m_bar.GetPaneStyle(2), (UINT)(SBPS_NOBORDERS | SBPS_DISABLED));
  EXPECT_TRUE(m_bar.SetPaneText(1, "DX = 0000.00 mm"));
  EXPECT_EQ(m_bar.GetPaneText(1), "DX = 0000.00 mm");
  // A disabled pane keeps its text but shows none.
  char shown[64] = {};
  m_bar.SendMessage(SB_GETTEXT, 2, (LPARAM)shown);
  EXPECT_STREQ(shown, "");
  // The bar has panes 0 to 3, so 9 and -1 lie outside on either side: setting a text fails, and
  // reading one gives an empty string.
  EXPECT_FALSE(m_bar.SetPaneText(9, "x"));
  EXPECT_EQ(m_bar.GetPaneText(-1), "");
}

TEST_F(StatusBarTest, WindowTextIsTheMessagePane) {
  MakeBar();
  m_bar.SetWindowText("Klar");
  EXPECT_EQ(m_bar.GetPaneText(0), "Klar");
  CString text;
  m_bar.GetWindowText(text);
  EXPECT_EQ(text, "Klar");
  m_pFrame->SetMessageText(ID_TOOL_A);
  EXPECT_EQ(m_bar.GetPaneText(0), "Gjør A");
  SavePng(m_pFrame->m_hWnd, "statusbar_frame");
}

TEST_F(StatusBarTest, IndicatorsWithoutHandlerKeepTheirState) {
  MakeBar();
  // The idle pass offers each indicator to the command handlers. Nobody answers for ID_PANE_X, and
  // unlike a toolbar button the pane must then stay enabled with its text.
  IdleUpdate(m_pFrame);
  EXPECT_FALSE(m_bar.GetPaneStyle(1) & SBPS_DISABLED);
  EXPECT_EQ(m_bar.GetPaneText(1), "Klemme");
}

TEST_F(StatusBarTest, TakesTheBottomOfTheFrame) {
  MakeBar();
  CRect client;
  m_pFrame->GetClientRect(client);
  const CRect rect = RectInParent(&m_bar);
  EXPECT_EQ(rect.bottom, client.bottom);
  EXPECT_EQ(rect.Width(), client.Width());
  EXPECT_GT(rect.Height(), 12);
}

}  // namespace
}  // namespace barstest
